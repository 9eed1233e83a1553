/*
 * Runs a placed brick from the moment it joins a sprite until that sprite is flagged dead.
 * AttachToSprite resets the passing state and places the sprite; after that Update drives the
 * script, the image, the nudge drift and the fuse. Hits enter at OnHit, which lets HitReaction
 * decide and hands a fatal hit to Destroy, while blasts either destroy neighbours at once or light
 * fuses that Update counts down. Destruction sets SPRITE_DEAD instead of deleting, so code that
 * calls into other bricks tests that flag again afterwards. Movement goes through
 * MoveWithCollision, where one brick's move can start another's, and m_InMove and m_InDestroy stop
 * such chains from coming back to a brick still at work.
 */
#include "game/bricks/CBrickBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "foundation/Crc32.h"
#include "foundation/DataError.h"
#include "foundation/FrameRect.h"
#include "foundation/Polygon2D.h"
#include "game/play/BrickNameMap.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Tutorial.h"
#include "game/play/Playfield.h"
#include "objects/CBoolProperty.h"
#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CPointProperty.h"
#include "objects/CStringProperty.h"
#include "objects/ObjectWatchers.h"
#include "game/stats/CStats.h"

namespace
{
constexpr float kUpdateSeconds = 1.0f / 60.0f;

// A missing sprite counts as dead, so a brick that was not attached yet is treated as destroyed
// already.
bool SpriteGoneOrDead(const CSprite* sprite)
{
    return !sprite || (sprite->m_Flags & CSprite::SPRITE_DEAD);
}

CSpriteList* BrickList()
{
    CPlayfield* field = GetPlayfield();
    return field ? field->GetList(kListBricks) : nullptr;
}

// Without a playfield the round counts as recorded, which is why Destroy still checks for a
// playfield before it adds score.
bool IsUnrecordedRound()
{
    CPlayfield* field = GetPlayfield();
    return field && field->IsUnrecordedRound();
}

// Whole updates of a delay in seconds, kept within 1..99.
uint32_t ClampedFuse(float delay)
{
    // 0.5 seconds gives 30 updates, 0.01 gives 0.6 and so 1, and 2 seconds gives 120 and so 99.
    const float updates = std::trunc(delay * 60.0f);
    // Written as a negation so that NaN also ends here; converting NaN or a negative value to
    // unsigned would be undefined. The least fuse is 1 because 0 means unlit.
    if (!(updates >= 1.0f))
        return 1;
    return updates > 99.0f ? 99 : uint32_t(updates);
}

// An explosion's fuse: as above, but any negative delay burns longest.
uint32_t ExplosionFuse(float delay)
{
    // A delay of -1 gives 99 updates here, where ClampedFuse alone would give 1.
    return delay < 0.0f ? 99 : ClampedFuse(delay);
}

// While a moving brick walks the brick list it asks for the sheet of every
// brick ahead, nearly always the same few; the sheet last found is kept by
// index for the walk. Nothing between two bumps can change the list, and the
// entry is dropped before each bump hands control to the bricks involved.
struct SheetMemo
{
    // True while a walk is running, even when no sheet is remembered yet; GetStyleSheet stores its
    // result only then.
    bool active = false;
    uint32_t index = 0;
    CBrickStyleSheet* sheet = nullptr;
};
// One entry shared by all bricks. Outside a walk it must stay empty, or GetStyleSheet would keep
// answering with a sheet that has since left the list.
SheetMemo g_sheetMemo;

class SheetMemoScope
{
public:
    // The previous entry is saved and not just cleared, because a bump can move another brick and
    // so start a second walk inside this one. The destructor gives the outer walk its entry back
    // on every way out, early returns included.
    SheetMemoScope() : m_saved(g_sheetMemo) { g_sheetMemo = {true, 0, nullptr}; }
    ~SheetMemoScope() { g_sheetMemo = m_saved; }
    SheetMemoScope(const SheetMemoScope&) = delete;
    SheetMemoScope& operator=(const SheetMemoScope&) = delete;
    // Leaves the walk active, so the next lookup fills the entry again.
    static void Drop() { g_sheetMemo.sheet = nullptr; }

private:
    SheetMemo m_saved;
};

// Whether the placed shapes' bounding boxes come within a pixel of each
// other; shapes whose boxes stay apart cannot touch.
bool BoundsMeet(const Polygon2D& a, const Vector2D& aAt, const Polygon2D& b, const Vector2D& bAt)
{
    // Each axis is tested from both sides. With a right edge at 120, a left edge at 121 still
    // meets it and one at 122 does not.
    return float(a.GetLeft()) + aAt.x <= float(b.GetRight()) + bAt.x + 1.0f &&
           float(b.GetLeft()) + bAt.x <= float(a.GetRight()) + aAt.x + 1.0f &&
           float(a.GetTop()) + aAt.y <= float(b.GetBottom()) + bAt.y + 1.0f &&
           float(b.GetTop()) + bAt.y <= float(a.GetBottom()) + aAt.y + 1.0f;
}

void PlaceSprite(CSprite* sprite, const Vector2D& position)
{
    sprite->SetPosition(position);
}
} // namespace

IMPLEMENT_ABSTRACT_CLASS(CBrickBase, CSpriteAI, 0.0f, &CBrickBase::RegisterProperties);

void CBrickBase::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CStringProperty("Name", Member(&CBrickBase::m_Name), kEditable, "", &CBrickBase::SetName));
    info.AddProperty(
        new CBoolProperty("Spawned by Brick Layer", Member(&CBrickBase::m_SpawnedByBrickLayer), kEditable, true, {}));
    info.AddProperty(new CFloatPointProperty("Debug/Brick Position", Member(&CBrickBase::m_BrickPosition), kEditable,
                                             0.0f, 0.0f, {}));
    auto* style = new CListItemProperty("Debug/Style Sheet", Member(&CBrickBase::m_StyleSheetIndex),
                                        &GetStyleSheetList(), kEditable, nullptr, {}, true);
    style->SetItemCheck(&RefuseStyleSheet);
    style->SetKeptNameMember(Member(&CBrickBase::m_MissingStyleSheet));
    info.AddProperty(style);
    auto* plugIns = new CEmbeddedObjectProperty("PlugIns", Member(&CBrickBase::m_PlugIns),
                                                CBrickPlugInSimultaneous::SGetClassInfo(), kEditable);
    plugIns->SetSkipWhenDefault(true);
    info.AddProperty(plugIns);
}

CBrickBase::CBrickBase()
{
    ConstructOwnPropertyValues();
    // The set of named bricks changes with each brick made or destroyed, so lookups held in the
    // map are dropped.
    GetBrickNameMap().Clear();
}

CBrickBase::~CBrickBase()
{
    // Held by the editor as a brick, and found on its sprite by its type.
    ObjectWatchers_TellGoing(this);
    GetBrickNameMap().Clear();
    DestructOwnPropertyValues();
    // The member is cleared before the delete runs, so nothing called from the sheet's destructor
    // can find the dying sheet through this brick.
    delete std::exchange(m_StandInSheet, nullptr);
}

CBrickBase* GetBrickOfSprite(CSprite* sprite)
{
    if (!sprite)
        return nullptr;
    // A sprite carries a chain of behaviours and the brick need not be its head; the first one of
    // brick kind is taken.
    for (CSpriteAI* ai = sprite->m_AI; ai; ai = ai->m_NextAI)
        if (ai->IsKindOf(CBrickBase::SGetClassInfo()))
            return static_cast<CBrickBase*>(ai);
    return nullptr;
}

CBrickBase* GetBrickOf(PlayBrick* brick)
{
    return dynamic_cast<CBrickBase*>(brick);
}

// ---- style sheet -------------------------------------------------------------------------------

CBrickStyleSheet* CBrickBase::GetStyleSheet()
{
    // Answers before the list is touched. The entry is matched by index alone, so it must be
    // dropped before anything may change the list.
    if (g_sheetMemo.sheet && g_sheetMemo.index == m_StyleSheetIndex)
        return g_sheetMemo.sheet;
    BrickStyleSheetList& list = GetStyleSheetList();
    const uint32_t count = list.GetCount();
    if (count == 0)
        return nullptr;
    // Its own stand-in: never remembered by index, which it shares with
    // every brick whose sheet is gone.
    if (m_StyleSheetIndex >= count && m_MissingStyleSheet.IsNotEmpty())
    {
        // Made once and kept until the brick is destroyed. When none can be made, the code goes on
        // to the first sheet.
        if (!m_StandInSheet)
            m_StandInSheet = MakeStyleSheetStandIn(GetStyleSheetClass());
        if (m_StandInSheet)
            return m_StandInSheet;
    }
    // With 10 sheets, index 12 and no missing name, the brick gets sheet 0.
    CBrickStyleSheet* sheet = list.GetAt(m_StyleSheetIndex < count ? m_StyleSheetIndex : 0);
    if (g_sheetMemo.active)
        g_sheetMemo = {true, m_StyleSheetIndex, sheet};
    return sheet;
}

DString CBrickBase::GetMissingStyleSheetName() const
{
    // The index decides, not the kept name: once a sheet inside the list is chosen the answer is
    // empty, even if the member still holds the old name.
    return m_StyleSheetIndex >= GetStyleSheetList().GetCount() ? m_MissingStyleSheet : DString();
}

CBrickStyleSheet* CBrickBase::GetAcceptedStyleSheet()
{
    CBrickStyleSheet* sheet = GetStyleSheet();
    // GetStyleSheet may fall back to the first sheet, which can be of another class. Casting
    // without this test would read fields the sheet does not have.
    return sheet && AcceptsStyleSheet(sheet) ? sheet : nullptr;
}

bool CBrickBase::AcceptsStyleSheet(CBrickStyleSheet* sheet)
{
    // Refuses when either side is null, so a type without a sheet class accepts no sheet.
    CClassInfo* wanted = GetStyleSheetClass();
    return sheet && wanted && sheet->IsKindOf(wanted);
}

DString CBrickBase::RefuseStyleSheet(CObject* object, uint32_t index)
{
    // An object that is no brick gets no objection, since an empty text means allowed.
    auto* brick = dynamic_cast<CBrickBase*>(object);
    if (!brick)
        return DString();
    BrickStyleSheetList& list = GetStyleSheetList();
    const char* kind = brick->GetTypeDisplayName();
    if (!kind)
        kind = "brick of this kind";
    DString text;
    // Index 0 is the list's "!None".
    if (index == 0 || index >= list.GetCount())
        text.Format("A %s is drawn and shaped by its style sheet: it can not be without one.", kind);
    else if (!brick->AcceptsStyleSheet(list.GetAt(index)))
        text.Format("The style sheet \"%s\" is made for another kind of brick: a %s takes only the style sheets of "
                    "its own kind, which are the ones offered.",
                    list.GetItemName(index), kind);
    return text;
}

bool CBrickBase::SetStyleSheet(uint32_t index)
{
    BrickStyleSheetList& list = GetStyleSheetList();
    // The range is tested first so that GetAt is not asked for an index past the end. On refusal
    // the old index stays.
    if (index >= list.GetCount() || !AcceptsStyleSheet(list.GetAt(index)))
        return false;
    m_StyleSheetIndex = index;
    return true;
}

Polygon2D* CBrickBase::GetCollisionPolygon(CSprite*)
{
    CBrickStyleSheet* sheet = GetStyleSheet();
    // Points into the sheet itself, not to a copy: bricks of one style share this shape, and the
    // pointer is good only as long as the sheet lives.
    return sheet ? &sheet->m_CollisionPoly : nullptr;
}

Polygon2D* CBrickBase::GetGridPolygon()
{
    CBrickStyleSheet* sheet = GetStyleSheet();
    return sheet ? &sheet->m_GridPolygon : nullptr;
}

void CBrickBase::SetPolygon(const Polygon2D& shape)
{
    if (CBrickStyleSheet* sheet = GetStyleSheet())
        sheet->SetCollisionShape(shape);
}

void CBrickBase::SetName(const DString& name)
{
    m_Name = name;
    GetBrickNameMap().Clear();
}

void CBrickBase::AttachToSprite(CLayeredSprite* sprite)
{
    // A brick of another round may come back on a new sprite.
    GetBrickNameMap().Clear();
    // Left over from an earlier sprite, a nudge would drift the brick, a fuse would destroy it,
    // and a set m_InMove would make it ignore every move.
    m_Nudge = {0.0f, 0.0f};
    m_Fuse = 0;
    m_InMove = false;
    m_Sprite = sprite;
    sprite->m_Acceleration = {0.0f, 0.0f};
    sprite->m_Velocity = {0.0f, 0.0f};
    PlaceSprite(sprite, GetStartingCentre());
    sprite->AddAI(this);

    CBrickStyleSheet* sheet = GetStyleSheet();
    // A wrong sheet is reported, but the brick is still attached. Type code that asks
    // GetAcceptedStyleSheet then gets null and has to cope with it.
    if (sheet && !AcceptsStyleSheet(sheet))
    {
        CClassInfo* wanted = GetStyleSheetClass();
        DString text = "The game is trying to create a brick with an incompatible style sheet.\n\n";
        text += "The style sheet trying to be attached to the brick is a: ";
        text += sheet->GetClassInfo()->GetName();
        text += "\nAnd its name is: ";
        text += sheet->m_Name.localized.IsEmpty() ? sheet->m_Name.text : sheet->m_Name.localized;
        text += "\n\nThe correct type of style sheet for this brick is: ";
        text += wanted ? wanted->GetName() : "";
        ShowDataError("Data Error", text.CStr());
    }
    ApplyStyleSheetImage();
    m_PlugIns.SetBrick(this);
}

// ---- update ------------------------------------------------------------------------------------

void CBrickBase::Update(CSprite* sprite, uint32_t argument)
{
    m_Sprite = static_cast<CLayeredSprite*>(sprite);
    if (!m_PlugInsStarted)
    {
        // Scripts start at the first update, not when the brick is attached, and they do so even
        // while the brick is held.
        m_PlugIns.Start(&argument);
        m_PlugInsStarted = true;
    }
    CPlayfield* field = GetPlayfield();
    // While held, only the script part waits; the image, the nudge and the fuse below go on.
    const bool held = field && (field->IsBrickLayerBusy() || field->m_RoundComplete);
    if (!held)
    {
        PlugInUpdateInfo info;
        m_PlugIns.Update(&info);
        // The flag also serves as a latch: a brick that starts with it off has its sprite
        // activated once, at the first update that is not held.
        if (!m_SpawnedByBrickLayer)
        {
            m_SpawnedByBrickLayer = true;
            sprite->SetActive(true);
        }
        bool removed = false;
        m_PlugIns.LateUpdate(&removed);
        if (removed)
            return; // this brick may be gone
    }
    AnimateImage();
    // Hands over the member itself, so the damping is kept from one update to the next.
    DampAndMove(&m_Nudge);
    // The count drops before the test, so a fuse of 1 destroys the brick in this update and a fuse
    // of 3 in the third. 0 is unlit and is left alone.
    if (m_Fuse > 0 && --m_Fuse == 0)
        DestroyNow();
    // The chain is passed on by hand: without this call, behaviours after the brick on the same
    // sprite would not be updated from here.
    if (m_NextAI)
        m_NextAI->Update(sprite, argument);
}

void CBrickBase::AfterDraw(CSprite*, CFrameInterface* target)
{
    m_PlugIns.Draw({target});
}

bool CBrickBase::MixStillState(uint64_t& hash)
{
    // One plug-in is enough to answer false; with none, the next behaviour on the sprite decides.
    return m_PlugIns.GetChildCount() == 0 && MixNextStillState(hash);
}

void CBrickBase::OnMessage(CMessage* message)
{
    m_PlugIns.OnMessage(message);
}

void CBrickBase::ReplacePlugIns(CBrickPlugIn* plugIn)
{
    m_PlugIns.ReplacePlugIns(plugIn);
    // Told after the replacement, so that watchers read the new script.
    ObjectWatchers_TellChanged(this);
}

void CBrickBase::PlaceAt(const Vector2D& position)
{
    // Setting the same place again tells no one. Only the starting place is changed here; a sprite
    // already standing somewhere stays there.
    if (m_BrickPosition.x == position.x && m_BrickPosition.y == position.y)
        return;
    m_BrickPosition = position;
    ObjectWatchers_TellChanged(this);
}

void CBrickBase::SetSpawnedByBrickLayer(bool spawned)
{
    if (m_SpawnedByBrickLayer == spawned)
        return;
    m_SpawnedByBrickLayer = spawned;
    ObjectWatchers_TellChanged(this);
}

void CBrickBase::EditWith(ObjectVisitor* visitor)
{
    AcceptVisitor(visitor);
    // What the visitor changed is not known here, so watchers are told every time.
    ObjectWatchers_TellChanged(this);
}

void CBrickBase::DrawPlugInOverlays(const BrickOverlayContext& context)
{
    // Needed because a brick drawn in the editor may not have gone through AttachToSprite, the
    // other place that binds the plug-ins.
    m_PlugIns.SetBrick(this);
    m_PlugIns.DrawEditorOverlay({&context});
}

// ---- hits and destruction ------------------------------------------------------------------

uint32_t CBrickBase::HitReaction(CSpriteAI*, const Vector2D&)
{
    return kHitDestroys;
}

bool CBrickBase::OnHit(CSpriteAI* hitter, const Vector2D& direction)
{
    CBrickHitByBallOrShotMessage message(hitter);
    // Sent before the reaction is known, so scripts hear of hits that turn out to have no effect,
    // and hear of a fatal one while the brick still stands.
    m_PlugIns.OnMessage(&message);
    const uint32_t reaction = HitReaction(hitter, direction);
    if (!IsUnrecordedRound())
    {
        CBrickStyleSheet* sheet = GetStyleSheet();
        ShowTutorialPage(sheet ? sheet->m_HitTutorial : 0, false);
    }
    if (reaction == kHitDestroys)
    {
        // The result is not used: a brick that refuses its destruction still counts as hit.
        Destroy({hitter, false});
        return true;
    }
    return reaction == kHitAbsorbed;
}

bool CBrickBase::Destroy(const BrickDestroyInfo& info)
{
    // True means there is nothing left to do. It also keeps a brick from scoring twice when
    // several causes reach it, or when its own blast comes back while OnDestroyed runs.
    if (SpriteGoneOrDead(m_Sprite) || m_InDestroy)
        return true;
    m_InDestroy = true;
    // Sent before the brick decides, so a brick that refuses still tells its scripts.
    CMessage message(MessageType_BrickDestroyed());
    m_PlugIns.OnMessage(&message);
    const uint32_t result = OnDestroyed(info);
    // Cleared before the refusal is looked at; otherwise a brick that refused once could not be
    // destroyed later.
    m_InDestroy = false;
    if (result == kDestroyRefused)
        return false;
    if (!IsUnrecordedRound())
    {
        CBrickStyleSheet* sheet = GetStyleSheet();
        if (CPlayfield* field = GetPlayfield())
            field->AddScore(sheet ? sheet->m_Score : 0);
        ++GetStats().GetCurrentGame().m_BricksDestroyed;
        ShowTutorialPage(sheet ? sheet->m_DestroyedTutorial : 0, false);
    }
    // Only the flag is set, the sprite stays in the list, so a loop over the bricks can go on to
    // m_Next after this call.
    m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
    return true;
}

void CBrickBase::DestroyNow()
{
    Destroy({});
}

// Unlike Destroy, this adds no score, counts no destroyed brick and shows no tutorial page. True
// is also the answer for a brick already gone.
bool CBrickBase::Explode(float size, float delay)
{
    if (SpriteGoneOrDead(m_Sprite) || m_InDestroy)
        return true;
    m_InDestroy = true;
    // Scripts hear of an explosion as of any destruction: a starfish hidden
    // in a brick a fire ball breaks must still come out.
    CMessage message(MessageType_BrickDestroyed());
    m_PlugIns.OnMessage(&message);
    const uint32_t result = OnDestroyed({});
    m_InDestroy = false;
    if (result == kDestroyRefused)
        return false;
    // Must come before the blast: m_InDestroy is off again by now, and this brick lies at the
    // centre of its own ellipse. The flag is what makes the loop skip it.
    m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
    if (result == kDestroyedWithoutBlast)
        return true;
    // Size 1 reaches 40 pixels sideways and 24 up or down, size 2 reaches 80 and 48.
    ExplodeBricksInEllipse(m_Sprite, 40.0f * size, 24.0f * size, delay);
    return true;
}

void CBrickBase::ExplodeAround(float radiusX, float radiusY, float delay)
{
    // This brick is at distance 0 from the centre, so unless it is dead already the blast applies
    // to it as well.
    ExplodeBricksInEllipse(m_Sprite, radiusX, radiusY, delay);
}

void ExplodeBricksInEllipse(CSprite* centre, float radiusX, float radiusY, float delay)
{
    CSpriteList* list = BrickList();
    // The zero test also guards the division below.
    if (!centre || !list || radiusY == 0.0f)
        return;
    const uint32_t fuse = ExplosionFuse(delay);
    // Stretches y so the ellipse can be tested as a circle of radiusX. For 40 by 24 the scale is
    // about 1.67: a brick 20 across and 20 down gives 400 + 1111, within 1600, while 30 across and
    // 20 down gives 2011 and is spared.
    const float scale = radiusX / radiusY;
    for (CSprite* sprite = list->GetHead(); sprite; sprite = sprite->m_Next)
    {
        CBrickBase* brick = GetBrickOfSprite(sprite);
        if (!brick || brick->IsDestroyed())
            continue;
        const float dx = centre->m_Position.x - sprite->m_Position.x;
        const float dy = (centre->m_Position.y - sprite->m_Position.y) * scale;
        if (dx * dx + dy * dy > radiusX * radiusX)
            continue;
        // Without delay even an indestructible brick is asked, and its OnDestroyed may refuse.
        // With a delay such bricks are passed over, and a fuse already burning is replaced by the
        // new one.
        if (delay == 0.0f)
            brick->Destroy({});
        else if (!brick->IsIndestructible())
            brick->m_Fuse = fuse;
    }
}

// A negative delay gives the shortest fuse here, not the longest as in an explosion.
void CBrickBase::LightFuse(float delay)
{
    if (!IsIndestructible())
        m_Fuse = ClampedFuse(delay);
}

void CBrickBase::OnShipContact(CSprite*)
{
    // The brick goes at its next Update and not during the contact, so the caller still has a
    // living brick when this returns.
    if (ShouldBeDestroyedByShip() && !IsIndestructible())
        m_Fuse = 1;
}

bool CBrickBase::IsDestroyed() const
{
    return SpriteGoneOrDead(m_Sprite);
}

// ---- movement --------------------------------------------------------------------------------

bool CBrickBase::OnMovedOffPlayfield(bool destroying)
{
    if (destroying)
        Destroy({});
    return true;
}

void CBrickBase::OnBumpIntoBrick(CBrickBase* other, Vector2D* remaining, bool destroying)
{
    if (destroying)
    {
        // The other brick is shoved by the full remaining motion and this one is not slowed; the
        // shove can run on through a row of bricks.
        other->MoveWithCollision(*remaining, destroying, true, nullptr);
        return;
    }
    // A motion of 10 leaves 6 for this brick and nudges the other by 6; a second brick met in the
    // same move gets 3.6.
    remaining->x *= 0.6f;
    remaining->y *= 0.6f;
    other->NudgeMove(*remaining);
}

void CBrickBase::MoveWithCollision(const Vector2D& motion, bool destroying, bool collide, bool* movedFully)
{
    // Assumed true from the start and set to false only at the end, when the motion was cut short.
    if (movedFully)
        *movedFully = true;
    // A brick pushed by this one may push back; without this test the two would call each other
    // without end.
    if (m_InMove)
        return;
    // Every return below has to clear this, or the brick ignores all moves until it is attached
    // again.
    m_InMove = true;
    CSprite* sprite = m_Sprite;
    if (!sprite)
    {
        m_InMove = false;
        return;
    }
    const Vector2D old = sprite->m_Position;
    // The sprite goes to the full target first and is tested there; the last step pulls it back if
    // the motion was reduced.
    PlaceSprite(sprite, {old.x + motion.x, old.y + motion.y});
    if (!collide)
    {
        m_InMove = false;
        return;
    }
    Vector2D remaining = motion;
    Polygon2D* polygon = GetCollisionPolygon(sprite);
    if (polygon)
    {
        FrameRect bounds;
        polygon->GetBoundsAt(sprite->m_Position, &bounds);
        // The limits are half open on the far sides: a left edge at 11 is inside and at 10
        // outside, a right edge at 626 is inside and at 627 outside.
        if (!(bounds.left >= 11 && bounds.top >= 10 && bounds.right < 627 && bounds.bottom < 601))
        {
            // Sends the brick back to where it started. The walk below still uses the full motion,
            // so bricks in the way are bumped all the same.
            if (OnMovedOffPlayfield(destroying))
                remaining = {0.0f, 0.0f};
            if (SpriteGoneOrDead(m_Sprite))
            {
                m_InMove = false;
                return;
            }
        }
    }
    CSpriteList* list = BrickList();
    if (polygon && list && CollidesWithBricks())
    {
        SheetMemoScope memo;
        for (CSprite* otherSprite = list->GetHead(); otherSprite; otherSprite = otherSprite->m_Next)
        {
            // The cheap tests first: every mover walks the whole list.
            if (otherSprite == sprite)
                continue;
            // The sign tells whether the other brick lies ahead of the old position. Moving by {5,
            // 0} from x 100, a brick at x 90 gives -50 and is skipped, so a brick can always leave
            // one it overlaps behind it.
            const float ahead =
                (otherSprite->m_Position.x - old.x) * motion.x + (otherSprite->m_Position.y - old.y) * motion.y;
            if (ahead < 0.0f)
                continue;
            CBrickBase* other = GetBrickOfSprite(otherSprite);
            if (!other || other->IsDestroyed() || !other->CollidesWithBricks())
                continue;
            Polygon2D* otherPolygon = other->GetCollisionPolygon(otherSprite);
            // The box test comes first because it is far cheaper than comparing the outlines.
            if (!otherPolygon || !BoundsMeet(*polygon, sprite->m_Position, *otherPolygon, otherSprite->m_Position) ||
                !polygon->Intersects(sprite->m_Position, *otherPolygon, otherSprite->m_Position))
                continue;
            SheetMemoScope::Drop();
            other->OnBumpedByBrick(this, motion, destroying);
            // The bumped brick may have destroyed this one, so nothing more may be done with it.
            if (SpriteGoneOrDead(m_Sprite))
            {
                m_InMove = false;
                return;
            }
            // A brick that broke at the bump does not slow the mover.
            if (!other->IsDestroyed())
            {
                OnBumpIntoBrick(other, &remaining, destroying);
                if (SpriteGoneOrDead(m_Sprite))
                {
                    m_InMove = false;
                    return;
                }
            }
        }
    }
    if (remaining.x != motion.x || remaining.y != motion.y)
    {
        PlaceSprite(sprite, {old.x + remaining.x, old.y + remaining.y});
        if (movedFully)
            *movedFully = false;
    }
    m_InMove = false;
}

void CBrickBase::MoveTo(const Vector2D& target, bool destroying, bool collide, bool* movedFully)
{
    // Without a sprite nothing happens, and movedFully keeps the value the caller gave it.
    if (!m_Sprite)
        return;
    MoveWithCollision({target.x - m_Sprite->m_Position.x, target.y - m_Sprite->m_Position.y}, destroying, collide,
                      movedFully);
}

void CBrickBase::NudgeMove(const Vector2D& motion)
{
    const auto sign = [](float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); };
    // Pushes the same way do not add up, the stronger one counts: 2 and 3 give 3, 2 and 1 give 2.
    // Opposite pushes are summed: 2 and -3 give -1. This keeps a brick bumped again and again from
    // gathering speed.
    const auto axis = [&sign](float current, float push) {
        const int s = sign(current);
        if (s == sign(push))
            return float(s) * std::max(std::fabs(current), std::fabs(push));
        return current + push;
    };
    m_Nudge.x = axis(m_Nudge.x, motion.x);
    m_Nudge.y = axis(m_Nudge.y, motion.y);
}

void CBrickBase::DampAndMove(Vector2D* motion)
{
    // Damped before it is used: a nudge of 6 moves the brick 4.2, then 2.94, and about 14 pixels
    // in all if nothing is in the way.
    motion->x *= 0.7f;
    motion->y *= 0.7f;
    // Compares squares, so the drift ends once the step is 0.01 pixel or less.
    if (motion->x * motion->x + motion->y * motion->y <= 0.0001f)
    {
        *motion = {0.0f, 0.0f};
        return;
    }
    // Not a destroying move: by default the bricks it meets are only nudged, and leaving the field
    // just stops it.
    MoveWithCollision(*motion, false, true, nullptr);
}

// ---- layout ------------------------------------------------------------------------------------

Vector2D CBrickBase::GetStartingCentre() const
{
    // A brick at {100, 50} has its sprite at {134, 73}.
    return {m_BrickPosition.x + kSpriteOffsetX, m_BrickPosition.y + kSpriteOffsetY};
}

void CBrickBase::StartWhereTheSpriteStands()
{
    // The reverse of GetStartingCentre; both must use the same offsets or the brick would shift
    // when it is placed again.
    if (m_Sprite)
        m_BrickPosition = {m_Sprite->m_Position.x - kSpriteOffsetX, m_Sprite->m_Position.y - kSpriteOffsetY};
}

uint32_t CBrickBase::FeedLayoutCrc(uint32_t crc) const
{
    // x, y and the sheet index go in as raw bytes, 4 each. Changing their order or size changes
    // the checksum of every layout, while the name and the script do not count.
    uint8_t bytes[12];
    std::memcpy(bytes, &m_BrickPosition.x, 4);
    std::memcpy(bytes + 4, &m_BrickPosition.y, 4);
    std::memcpy(bytes + 8, &m_StyleSheetIndex, 4);
    return Crc32Update(crc, bytes, 12);
}
