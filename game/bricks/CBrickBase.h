#pragma once
// The behaviour of one placed brick: binds itself to its style sheet and
// its sprite, reacts to hits, is destroyed or explodes, moves with
// collision against other bricks and drifts when nudged. Each brick type
// overrides the virtual operations where it differs.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/Vector2D.h"
#include "game/bricks/CBrickPlugIn.h"
#include "game/play/CSpriteAI.h"
#include "game/play/PlayBrick.h"

class CBrickStyleSheet;
class CFloatingBrick;
class CLayeredSprite;
class ObjectVisitor;
struct BrickOverlayContext;

class CBrickBase : public CSpriteAI, public PlayBrick
{
    DECLARE_CLASS(CBrickBase)
public:
    // Where a sprite stands relative to its brick's position.
    static constexpr float kSpriteOffsetX = 34.0f;
    static constexpr float kSpriteOffsetY = 23.0f;

    CBrickBase();
    ~CBrickBase() override;

    // --- sprite behaviour ----------------------------------------------------
    void Update(CSprite* sprite, uint32_t argument) override;
    void SyncWithDemoStream() override {}
    Polygon2D* GetCollisionPolygon(CSprite* sprite) override;
    // Draws the plug-ins' in-game images.
    void AfterDraw(CSprite* sprite, CFrameInterface* target) override;
    // A brick's script plug-ins draw from their own state.
    bool MixStillState(uint64_t& hash) override;

    // --- what the brick types change ------------------------------------------
    void OnAcidContact(BrickAcidContact*) override {}
    void OnShipContact(CSprite* ship) override;
    // Legacy conversion hook; only the power-up brick takes anything over.
    virtual void InitFromFloatingBrick(CFloatingBrick*) {}
    // The editor's outline: the grid shape, and the collision shape of a
    // selected brick.
    virtual void DrawDebugOverlay(const BrickOverlayContext& context);
    // The localised name of the brick's type; null for none.
    virtual const char* GetTypeDisplayName() { return nullptr; }
    // Messages from scripts; the default hands them to the plug-ins.
    virtual void OnMessage(CMessage* message);
    virtual const char* GetCategoryName() { return "Brick"; }
    void OnBallInPlay() override {}
    // The sheet's collision shape becomes the points, its grid shape the
    // same inflated by half a pixel; every brick of the style changes.
    virtual void SetPolygon(const Polygon2D& shape);
    virtual Polygon2D* GetGridPolygon();
    virtual bool IsIndestructible() { return false; }
    virtual bool IsPresentAtRoundStart() { return false; }
    virtual bool CanBeChangedByChangeArea() { return false; }
    bool LetsHitterPass(CSpriteAI*) override { return false; }
    virtual bool CanBeMovedByPlugIns() { return true; }
    bool MustBeDestroyedToCompleteRound() override = 0;
    virtual bool ShouldBeDestroyedByShip() { return false; }
    virtual bool CanBeHitFrom(const Vector2D&) { return true; }
    virtual CClassInfo* GetStyleSheetClass() = 0;
    virtual void ApplyStyleSheetImage() {}
    virtual void AnimateImage() {}
    // What a hit does to the brick (HitReaction).
    enum HitResult : uint32_t
    {
        kHitNoEffect = 0,
        kHitAbsorbed = 1,
        kHitDestroys = 2,
    };
    // A brick's answer to its destruction (OnDestroyed).
    enum DestroyResult : uint32_t
    {
        kDestroyGoesOn = 0,
        kDestroyedWithoutBlast = 1, // destroyed, but no explosion spreads from it
        kDestroyRefused = 2,
    };

    // A HitResult.
    virtual uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& direction);
    virtual bool CollidesWithBricks() { return true; }
    virtual void OnBumpedByBrick(CBrickBase*, const Vector2D&, bool) {}
    virtual void OnBumpIntoBrick(CBrickBase* other, Vector2D* remaining, bool destroying);
    // True stops the move.
    virtual bool OnMovedOffPlayfield(bool destroying);
    virtual void DampAndMove(Vector2D* motion);
    virtual void DestroyNow();
    // A DestroyResult.
    virtual uint32_t OnDestroyed(const BrickDestroyInfo&) { return kDestroyGoesOn; }

    // --- the protocols --------------------------------------------------------
    // The sheet at the brick's index; past the end the first, or, for a
    // brick whose file named a sheet that is gone, a plain stand-in of its
    // own kind (IsStyleSheetMissing); null for an empty list.
    CBrickStyleSheet* GetStyleSheet();
    // The name of the sheet the brick's file named that the list does not
    // hold, while no sheet was chosen in its place; empty otherwise. The
    // brick is saved with that name, so nothing is lost before it is
    // replaced.
    DString GetMissingStyleSheetName() const;
    bool IsStyleSheetMissing() const { return GetMissingStyleSheetName().IsNotEmpty(); }
    // The brick's sheet when this brick accepts its class, else null: type
    // code reads its own sheet's fields only through this.
    CBrickStyleSheet* GetAcceptedStyleSheet();
    bool SetStyleSheet(uint32_t index);
    bool AcceptsStyleSheet(CBrickStyleSheet* sheet);
    // The "Style Sheet" row's check: why the brick may not take the sheet at
    // the index (none included), or empty.
    static DString RefuseStyleSheet(CObject* object, uint32_t index);
    void AttachToSprite(CLayeredSprite* sprite);
    // The "Name" setter (the editor renames through it): the name cache
    // may hold the old name.
    void SetName(const DString& name);
    // False only when the hit had no effect.
    bool OnHit(CSpriteAI* hitter, const Vector2D& direction) override;
    // False when refused.
    bool Destroy(const BrickDestroyInfo& info) override;
    bool Explode(float size, float delay) override;
    void ExplodeAround(float radiusX, float radiusY, float delay);
    void LightFuse(float delay);
    void MoveWithCollision(const Vector2D& motion, bool destroying, bool collide, bool* movedFully);
    void MoveTo(const Vector2D& target, bool destroying, bool collide, bool* movedFully);
    void NudgeMove(const Vector2D& motion);
    bool IsDestroyed() const override;
    const DString& GetName() const override { return m_Name; }
    Vector2D GetStartingCentre() const;
    // Where the sprite stands becomes the brick's starting place: a brick made
    // in play (a factory's, a splitter's child) keeps its template's place
    // otherwise, and scripts relative to its start would refer to there.
    void StartWhereTheSpriteStands();
    uint32_t FeedLayoutCrc(uint32_t crc) const;
    // The editor's changes of the brick: its script replaced, its starting
    // place, its spawning by a brick layer, the brick and every object it
    // holds handed to a visitor that may change them. Each tells the
    // brick's watchers (a window showing it) once the change is made.
    void ReplacePlugIns(CBrickPlugIn* plugIn);
    void PlaceAt(const Vector2D& position);
    void SetSpawnedByBrickLayer(bool spawned);
    void EditWith(ObjectVisitor* visitor);
    // Hands the brick to its plug-ins and lets them draw their editor aids.
    void DrawPlugInOverlays(const BrickOverlayContext& context);

    CLayeredSprite* m_Sprite = nullptr; // not owned: the sprite owns the brick
    Vector2D m_BrickPosition{0.0f, 0.0f};
    uint32_t m_StyleSheetIndex = 0;
    // The sheet name the file gave when the list did not hold it (see
    // GetMissingStyleSheetName).
    DString m_MissingStyleSheet;
    // Owned: the stand-in for that sheet, made at first use.
    CBrickStyleSheet* m_StandInSheet = nullptr;
    bool m_SpawnedByBrickLayer = true;
    DString m_Name;
    Vector2D m_Nudge{0.0f, 0.0f};
    uint32_t m_Fuse = 0;
    bool m_InMove = false;
    CBrickPlugInSimultaneous m_PlugIns; // the root of the brick's script
    bool m_PlugInsStarted = false;
    // Set while Destroy or Explode runs on this brick, so that an explosion
    // coming back to it ends instead of recursing without end.
    bool m_InDestroy = false;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Destroys (delay 0) or lights the fuses of the bricks whose sprites lie in
// the ellipse around the centre sprite. A y radius of 0 catches nothing.
void ExplodeBricksInEllipse(CSprite* centre, float radiusX, float radiusY, float delay);

// The brick behaviour of a sprite, or null.
CBrickBase* GetBrickOfSprite(CSprite* sprite);
// The brick the playfield hands on as a PlayBrick; null for none (or for a
// PlayBrick that is no brick's).
CBrickBase* GetBrickOf(PlayBrick* brick);
