#pragma once
// A round: the bricks as the designer placed them, the background theme it
// is played on, its power-up rules and its thumbnail settings. The layout
// never plays itself: a round start clones its bricks onto the playfield,
// so the same layout can start the same round again unchanged; only the
// level editor puts the layout's own bricks on the playfield.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "foundation/DString.h"
#include "foundation/FrameRect.h"
#include "game/play/PlayRound.h"
#include "objects/CObject.h"
#include "objects/CPointProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/LocalizedStringPair.h"
#include "objects/VirtualArrayOf.h"

class CBrickBase;
class CFrame;
class CFrameInterface;
class CLayeredSprite;
class CPlayfield;
class CSprite;
class MessageStream;

// The most bricks a round's file may lay: the playfield holds about 1,200
// of the smallest bricks side by side and the standard rounds lay at most
// 170, so a file with more is damaged (each brick costs a few hundred bytes
// in play).
inline constexpr uint32_t kMaxBricksPerRound = 5000;

class CBrickLayout : public CObject, public PlayRound
{
    DECLARE_CLASS(CBrickLayout)
public:
    CBrickLayout();
    ~CBrickLayout() override;

    // --- power-up rules ------------------------------------------------------
    // The weight of every "PowerUp" item under this round's rules; each
    // karma class keeps its share of the drops.
    void AssignAutomaticPowerUps();
    // Items 1 on: item 0 is never dropped.
    uint32_t GetTotalPowerUpWeight() const override;
    // The first item from 1 whose running weight sum exceeds value; 0 when
    // none does.
    uint32_t PickWeightedPowerUp(uint32_t value) const override;
    uint32_t GetAdditionalExtraLifeChance() const override { return m_AdditionalExtraLifeChance; }
    // Activates each automatic power-up other than entry 0, quietly.
    void ApplyAutomaticPowerUps(CSprite* target) override;
    const std::vector<uint32_t>& GetPowerUpWeights() const { return m_PowerUpWeights; }

    // --- the playfield ---------------------------------------------------------
    // Clones of the bricks on the brick list (inactive when applyPresence
    // and the brick is absent at round start), then the background.
    void StartRound(bool applyPresence) override;
    // The localized display name, else its text.
    const DString& GetShownName() const override;
    // The theme of "Background Type"; null past the list's end.
    PlayBackground* GetPlayBackground() const override;
    // The layout's own bricks on the brick list, for editing; the bricks
    // on the list before lose their sprites without being deleted.
    void PlaceForEditor(bool applyPresence);
    // Gives the playfield the theme; unless backgroundOnly also its
    // every-level bricks and, at detail level 2, its creatures. Recorded
    // while a demo is recorded.
    static void ApplyBackground(uint32_t backgroundIndex, bool backgroundOnly);
    // Replays a recorded ApplyBackground on an emptied playfield.
    static void ApplyBackgroundThemeFromStream(MessageStream& stream);

    // The automatic power-ups' and the disallowed ones' list indices. The
    // lists, as the bricks below, change only through the round's own
    // methods or its property rows, and whatever changes them tells the
    // round's watchers (objects/ObjectWatchers.h).
    std::span<const uint32_t> GetAutomaticPowerUps() const { return {m_AutomaticPowerUps, m_AutomaticPowerUpCount}; }
    std::span<const uint32_t> GetPowerUpBlackList() const { return {m_PowerUpBlackList, m_PowerUpBlackListCount}; }

    // --- bricks --------------------------------------------------------------
    // The bricks in their drawing order (a later one over an earlier one);
    // an entry may be null while a property row edits its slot.
    std::span<CBrickBase* const> GetBricks() const { return {m_InitialBrickLayout, m_BrickCount}; }
    uint32_t GetBrickCount() const { return m_BrickCount; }
    // The brick's index, or the count when the round holds no such brick.
    uint32_t IndexOfBrick(const CBrickBase* brick) const;
    // Takes the brick (the round owns it from now) at position, past the
    // end appended.
    void InsertBrick(uint32_t position, CBrickBase* brick);
    // Deletes the round's bricks among those given (others are left alone).
    void DeleteBricks(std::span<CBrickBase* const> bricks);
    // The round's bricks in the order given, which holds each of them once;
    // false (nothing changed) for any other list.
    bool ReorderBricks(std::span<CBrickBase* const> order);
    // The brick at index replaced by another (owned from now); the one
    // there deleted. False (the brick deleted) past the count.
    bool ReplaceBrick(uint32_t index, CBrickBase* brick);
    // First brick named so, ignoring case; null when none.
    CBrickBase* FindBrickByName(const DString& name) const;
    // base (or "Brick") + "#" + the next unused id.
    DString NewBrickName(const DString& baseName);
    // Drops empty entries and bricks without a sheet; converts a brick whose
    // class refuses its sheet to the sheet's brick class.
    void RepairBricks();
    // Moves bricks lying wholly outside the play area flush to its edge.
    void KeepBricksInPlayArea();
    // The area the bricks lie in: the playfield beside the score board, or
    // the whole screen on a background that shows no score board.
    FrameRect GetBrickArea() const;
    // Moves the brick the least that puts its whole shape inside the brick
    // area (along an axis where the shape is larger than the area it stays);
    // true when it moved.
    bool MoveBrickWhollyInside(CBrickBase* brick) const;
    // The same for a group moved as a whole, keeping the bricks' places to
    // each other; a brick still partly off (the group is larger than the
    // area) then moves on its own.
    bool MoveBricksWhollyInside(std::span<CBrickBase* const> bricks) const;
    // This is the current set's round at the playfield's round index, it
    // read without warnings and the file that holds it may be written and
    // is not the game's own (IsObjectEditable).
    bool IsWritableRoundOfCurrentSet() const;

    // --- the thumbnail ------------------------------------------------------------
    static constexpr uint32_t kThumbnailWidth = 105;
    static constexpr uint32_t kThumbnailHeight = 80;
    // Captures the screen's capture rectangle as the thumbnail and saves the
    // round, when it is the current set's round at the playfield's index and
    // its file may be written; without force only when "Automatic
    // Thumbnail" is on and the layout CRC changed; force switches it off.
    void UpdateThumbnail(bool force) override;
    // Never null: the stored picture, else "Large Folder".
    CFrame* GetThumbnailFrame();
    // The thumbnail shown on the property window's "Thumbnail" page.
    void AddCustomEditorControls(CPropertyWindow* window) override;
    // The capture rectangle's outline, when "Show Capture Rect" is on.
    void DrawCaptureRect(CFrameInterface* frame) const;
    // "Capture Width" wide at "Capture Center", 105:80, pushed inside the
    // play rectangle.
    FrameRect GetCaptureRect() const;
    // The CRC-32 of the capture settings and every brick's place and sheet.
    uint32_t GetLayoutCrc() const;
    // The frame as a JPEG block at "Thumbnail Quality"; false leaves the old block.
    bool CompressThumbnail();
    // The frame rebuilt from the block at the screen's format; none when it
    // does not decode.
    void DecompressThumbnail();

    void OnLoaded(ObjectPointerSink* context) override;
    void ResetToDefaults() override;

    LocalizedStringPair m_DisplayName;
    DString m_Author;
    DString m_Note1;
    DString m_Note2;
    DString m_Note3;
    DString m_Note4;
    DString m_Note5;
    DString m_Source;
    std::vector<uint32_t> m_PowerUpWeights; // not saved; grows, never shrinks
    bool m_DisallowAutomaticPowerUps = true;
    bool m_DisallowAllLevelBreakers = false;
    uint32_t m_AdditionalExtraLifeChance = 0;
    uint32_t m_BackgroundType = 0;
    uint32_t m_LastBrickIdAssigned = 100;
    IntPoint m_CaptureCenter{318, 240};
    uint32_t m_CaptureWidth = 615;
    bool m_ShowCaptureRect = false;
    bool m_AutomaticThumbnail = true;
    uint32_t m_ThumbnailQuality = 80;
    uint32_t m_LayoutCrcAtLastCapture = 0;
    CFrame* m_ThumbnailFrame = nullptr; // owned, made when needed
    // Its file read with a warning (a value or a name stepped over): the
    // game never writes it back (a thumbnail save would lose those lines).
    bool m_ReadWithWarnings = false;
    uint8_t* m_CompressedThumbnail = nullptr;
    uint32_t m_CompressedThumbnailSize = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    // The bricks resized to count through their property (its storage
    // rules), inserting or removing at position (-1: the end).
    void ResizeBricks(uint32_t count, uint32_t position);

    uint32_t* m_AutomaticPowerUps = nullptr;
    uint32_t m_AutomaticPowerUpCount = 0;
    uint32_t m_AutomaticPowerUpCapacity = 0;
    uint32_t* m_PowerUpBlackList = nullptr;
    uint32_t m_PowerUpBlackListCount = 0;
    uint32_t m_PowerUpBlackListCapacity = 0;
    CBrickBase** m_InitialBrickLayout = nullptr; // owned
    uint32_t m_BrickCount = 0;
    uint32_t m_BrickCapacity = 0;

    // Clones (or, for the editor, the bricks themselves) on the brick list,
    // then the background (only the theme for the editor).
    void PutOnPlayfield(bool applyPresence, bool ownBricks);
};

// Takes the first brick behaviour off every sprite of the brick list
// without deleting it, so that deleting the sprites spares the bricks.
void DetachBricksFromPlayfieldSprites();

// The list "Rounds" of the "Pellorin" files.
class RoundList : public VirtualArrayOf<CBrickLayout>
{
public:
    RoundList();

    void Setup(const char* name, const char* folder, uint32_t flags) override;
    // A round whose file does not read (its reader reported why) reads as
    // none until the list is set up again, instead of being read (and
    // reported) at every use.
    CObject* LoadItemFromFile(const char* folder, const char* fileName, CObject** out) override;

private:
    std::set<std::string> m_unreadable; // lower-case paths
};
RoundList& GetRoundList();

// The playfield's current round: the rounds it plays come from the round
// hooks, which hand out layouts only. Null when there is none.
CBrickLayout* GetCurrentLayout(const CPlayfield& field);
