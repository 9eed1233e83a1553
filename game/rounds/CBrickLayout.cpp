/*
 * Describes a round's saved values as named properties, repairs and edits its bricks, and loads
 * rounds from their files through a list that remembers failures. A loaded round first gets its
 * values from the base class, then loses or converts bricks that can not be laid, then has stray
 * bricks pulled to the edge of the play area. Changes to the number of bricks go through the
 * "Bricks" property, so that count, capacity and storage stay in step. Inserting, deleting,
 * reordering and replacing tell the round's watchers once the array is consistent again. Bounds
 * come from a brick's style sheet, so the moving code passes over bricks without one.
 */
#include "game/rounds/CBrickLayout.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "foundation/FrameRect.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/BrickArrayProperty.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "objects/DataErrorPolicy.h"
#include "images/CFrame.h"
#include "objects/CArrayProperty.h"
#include "objects/CBinaryBlobProperty.h"
#include "objects/CBoolProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/ObjectWatchers.h"

namespace
{
constexpr uint32_t kFullRange = 0; // equal bounds: the whole u32 range

// The play area before a playfield exists (tools, fuzzers) and with the
// score board hidden.
constexpr FrameRect kBoardPlayArea{11, 10, 626, 600};
constexpr FrameRect kWholeScreen{0, 0, 800, 600};

// The elements are plain indices into the power-up list, edited as list items. Count, capacity and
// storage must be the three members of one and the same array.
CArrayProperty* NewPowerUpIndexArray(const char* name, const char* elementName, TypedMember<uint32_t> count,
                                     TypedMember<uint32_t> capacity, PropertyMember storage, const char* memberName)
{
    return new CArrayProperty(
        name, count, capacity, storage, memberName, true,
        new CListItemProperty(elementName, BlockMember<uint32_t>(), &GetPowerUpList(), kEditable, nullptr, {}, true),
        kEditable);
}

// How far a rectangle lying wholly outside [low, high] must move to lie
// flush inside; 0 when it overlaps or lies inside.
int32_t MoveInside(int32_t rectLow, int32_t rectHigh, int32_t low, int32_t high)
{
    // With the range 11 to 626, a rectangle from 700 to 740 gives 626 - 740 = -114 and lands on
    // 586 to 626.
    if (rectLow > high)
        return high - rectHigh;
    // A rectangle from -50 to -10 gives 11 + 50 = 61 and lands on 11 to 51.
    if (rectHigh < low)
        return low - rectLow;
    // Both tests are strict, so a rectangle that just touches an edge counts as overlapping and
    // stays.
    return 0;
}

// The bounds of a brick's shape at its starting place; false for a brick
// without a style sheet (or none), which has no shape to keep anywhere.
bool StartingBounds(CBrickBase* brick, FrameRect* bounds)
{
    // The bounds are written only when there is a sheet, so callers must test the result before
    // they read them.
    CBrickStyleSheet* sheet = brick ? brick->GetStyleSheet() : nullptr;
    if (sheet)
        sheet->m_CollisionPoly.GetBoundsAt(brick->GetStartingCentre(), bounds);
    return sheet != nullptr;
}
} // namespace

IMPLEMENT_CLASS(CBrickLayout, CObject, 1.0f, &CBrickLayout::RegisterProperties);

// Binds each property name to its member, with a default equal to the member's initializer in the
// class. The names are also lookup keys: ResizeBricks finds the brick array by "Bricks", so
// renaming that row here means changing it there too.
void CBrickLayout::RegisterProperties(CClassInfo& info)
{
    using Self = CBrickLayout;
    const auto text = [&info](const char* name, DString Self::*member) {
        info.AddProperty(new CStringProperty(name, Member(member), kEditable, "", {}));
    };
    const auto flag = [&info](const char* name, bool Self::*member, bool value, const char* help) {
        auto* property = new CBoolProperty(name, Member(member), kEditable, value, {});
        if (help)
            property->SetHelpText(help);
        info.AddProperty(property);
    };
    const auto number = [&info](const char* name, uint32_t Self::*member, uint32_t value, uint32_t low, uint32_t high,
                                uint32_t editor = kEditable) {
        info.AddProperty(new CUIntProperty(name, Member(member), editor, value, {}, low, high));
    };
    // The display name is a LocalizedStringPair, not a DString, so the text helper can not bind
    // it.
    info.AddProperty(new CStringProperty("Display Name", Member(&Self::m_DisplayName), kEditable, "", {}));
    text("Author", &Self::m_Author);
    text("Note 1", &Self::m_Note1);
    text("Note 2", &Self::m_Note2);
    text("Note 3", &Self::m_Note3);
    text("Note 4", &Self::m_Note4);
    text("Note 5", &Self::m_Note5);
    text("Source", &Self::m_Source);
    info.AddProperty(new CListItemProperty("Background Type", Member(&Self::m_BackgroundType), &GetBackgroundList(),
                                           kEditable, nullptr, {}, false));
    number("Last Brick ID Assigned", &Self::m_LastBrickIdAssigned, 100, kFullRange, kFullRange);
    info.AddProperty(NewPowerUpIndexArray(
        "Power-Ups/Automatic Power Ups", "Power-Ups/Automatic", Member(&Self::m_AutomaticPowerUpCount),
        Member(&Self::m_AutomaticPowerUpCapacity), Member(&Self::m_AutomaticPowerUps), "m_AutomaticPowerUps"));
    flag("Power-Ups/Disallow Automatic Power-Ups", &Self::m_DisallowAutomaticPowerUps, true, nullptr);
    flag("Power-Ups/Disallow All Level Breakers", &Self::m_DisallowAllLevelBreakers, false, kLevelBreakerHelp);
    info.AddProperty(NewPowerUpIndexArray(
        "Power-Ups/Disallowed Power-Ups", "Power-Ups/Disallowed", Member(&Self::m_PowerUpBlackListCount),
        Member(&Self::m_PowerUpBlackListCapacity), Member(&Self::m_PowerUpBlackList), "m_PowerUpBlackList"));
    number("Power-Ups/Additional Chance Of Getting Conditional Extra Life", &Self::m_AdditionalExtraLifeChance, 0,
           kFullRange, kFullRange);
    info.AddProperty(NewOwnedBrickArray("Bricks", "Brick", Member(&Self::m_BrickCount), Member(&Self::m_BrickCapacity),
                                        Member(&Self::m_InitialBrickLayout), "m_InitialBrickLayout"));
    // This must directly follow the registration of "Bricks": it acts on whichever property was
    // added last, and the cast is not checked.
    static_cast<CArrayProperty*>(info.GetLastProperty())->SetMaxTextItems(kMaxBricksPerRound);
    info.AddProperty(
        new CPointProperty("Thumbnail/Capture Center", Member(&Self::m_CaptureCenter), kEditable, 318, 240, {}));
    // The lower bound equals kThumbnailWidth, so a capture is at least as wide as the thumbnail
    // made from it.
    number("Thumbnail/Capture Width", &Self::m_CaptureWidth, 615, 105, 615);
    flag("Thumbnail/Show Capture Rect", &Self::m_ShowCaptureRect, false, nullptr);
    flag("Thumbnail/Automatic Thumbnail", &Self::m_AutomaticThumbnail, true,
         "Press F9 during game play to manually force the thumbnail to be captured at a specific time.");
    number("Thumbnail/Thumbnail Quality", &Self::m_ThumbnailQuality, 80, 1, 100);
    // The capture's own record of what it last saw: shown, never typed over.
    number("Thumbnail/CRCOfLayoutAtTimeOfLastCatupre", &Self::m_LayoutCrcAtLastCapture, 0, kFullRange, kFullRange,
           CPropertyDescriptor::kEditorDisabled);
    info.AddProperty(new CBinaryBlobProperty("Thumbnail/Compressed Thumbnail", Member(&Self::m_CompressedThumbnail),
                                             Member(&Self::m_CompressedThumbnailSize), kEditable));
}

CBrickLayout::CBrickLayout()
{
    ConstructOwnPropertyValues();
}

CBrickLayout::~CBrickLayout()
{
    // Held by the editor as a round.
    ObjectWatchers_TellGoing(this);
    // The watchers are told first, while the round still holds its values. The thumbnail frame is
    // no property, so it is deleted separately below.
    DestructOwnPropertyValues();
    delete m_ThumbnailFrame;
}

void CBrickLayout::ResetToDefaults()
{
    CObject::ResetToDefaults();
    // The power-up weights are not a property, so they are worked out again here from the rules
    // just reset.
    AssignAutomaticPowerUps();
}

void CBrickLayout::OnLoaded(ObjectPointerSink* context)
{
    CObject::OnLoaded(context);
    // Repairing comes first: it removes empty slots and bricks without a sheet and may swap a
    // brick for one of another class, and the bounds used by the next step should be those of the
    // bricks that remain.
    RepairBricks();
    KeepBricksInPlayArea();
    // The setting is a saved property, but a loaded round starts with the outline off whatever its
    // file says.
    m_ShowCaptureRect = false;
}

CBrickBase* CBrickLayout::FindBrickByName(const DString& name) const
{
    for (uint32_t i = 0; i < m_BrickCount; ++i)
    {
        CBrickBase* brick = m_InitialBrickLayout[i];
        if (brick && brick->m_Name.CompareNoCase(name) == 0)
            return brick;
    }
    return nullptr;
}

// The counter rises with every attempt and is saved with the round. With the last id at 100 and no
// base name, the first candidate is "Brick#101"; if a brick has that name in any letter case,
// "Brick#102" is tried next. An id that was passed over is not tried again on the next call.
DString CBrickLayout::NewBrickName(const DString& baseName)
{
    DString base = baseName.IsEmpty() ? DString("Brick") : baseName;
    base += '#';
    for (;;)
    {
        ++m_LastBrickIdAssigned;
        DString candidate = base;
        candidate.AppendFormat("%u", m_LastBrickIdAssigned);
        if (!FindBrickByName(candidate))
            return candidate;
    }
}

void CBrickLayout::ResizeBricks(uint32_t count, uint32_t position)
{
    // The property belongs to the class, not to one round, so it is looked up once and shared; the
    // round to resize is passed with each call.
    static CArrayProperty& property = *static_cast<CArrayProperty*>(SGetClassInfo()->FindProperty("Bricks", nullptr));
    property.SetCount(static_cast<CObject*>(this), count, position);
}

uint32_t CBrickLayout::IndexOfBrick(const CBrickBase* brick) const
{
    // A search that fails ends at the end of the span, which gives the count. A null argument
    // would match the first empty slot, so callers that may hold null must test for it first.
    const std::span<CBrickBase* const> bricks = GetBricks();
    return uint32_t(std::find(bricks.begin(), bricks.end(), brick) - bricks.begin());
}

void CBrickLayout::InsertBrick(uint32_t position, CBrickBase* brick)
{
    // A position past the end is cut to the count, so 9 in a round of 4 bricks appends at index 4.
    position = std::min(position, m_BrickCount);
    ResizeBricks(m_BrickCount + 1, position);
    // The array pointer is read after the resize, since growing may have replaced the storage.
    m_InitialBrickLayout[position] = brick;
    ObjectWatchers_TellChanged(this);
}

void CBrickLayout::DeleteBricks(std::span<CBrickBase* const> bricks)
{
    bool changed = false;
    // The index is looked up afresh for each brick because every removal shifts the later ones
    // down. A brick listed twice is not found the second time, as only pointers are compared. The
    // list given must not be the span from GetBricks(), whose entries move during the loop.
    for (CBrickBase* brick : bricks)
        if (const uint32_t index = brick ? IndexOfBrick(brick) : m_BrickCount; index < m_BrickCount)
        {
            // The slot goes with its brick (the array owns its bricks).
            ResizeBricks(m_BrickCount - 1, index);
            changed = true;
        }
    // Watchers hear once for the whole group, and not at all when none of the bricks belonged to
    // the round.
    if (changed)
        ObjectWatchers_TellChanged(this);
}

bool CBrickLayout::ReorderBricks(std::span<CBrickBase* const> order)
{
    // Requiring a permutation keeps ownership intact: a missing brick would leak and a repeated
    // one would be deleted twice.
    if (order.size() != m_BrickCount ||
        !std::is_permutation(order.begin(), order.end(), m_InitialBrickLayout, m_InitialBrickLayout + m_BrickCount))
        return false;
    // An unchanged order succeeds without telling the watchers.
    if (std::equal(order.begin(), order.end(), m_InitialBrickLayout))
        return true;
    std::copy(order.begin(), order.end(), m_InitialBrickLayout);
    ObjectWatchers_TellChanged(this);
    return true;
}

bool CBrickLayout::ReplaceBrick(uint32_t index, CBrickBase* brick)
{
    if (index >= m_BrickCount)
    {
        // The brick is owned from the call on, even when it is refused, so the caller must not use
        // it after a false result.
        delete brick;
        return false;
    }
    // The slot already holds the new brick when the old one's destructor runs. The new brick must
    // not be the one already there, or the slot would keep a deleted pointer.
    delete std::exchange(m_InitialBrickLayout[index], brick);
    ObjectWatchers_TellChanged(this);
    return true;
}

void CBrickLayout::RepairBricks()
{
    // Bricks that can not be laid (none, or no style sheet) go to the end in
    // one pass, keeping the others' order, and are removed there at once.
    CBrickBase** bricks = m_InitialBrickLayout;
    CBrickBase** const end = bricks + m_BrickCount;
    // Slots A, empty, B, C without a sheet, D become A, B, D, empty, C, and three are kept.
    CBrickBase** const firstBad = std::stable_partition(
        bricks, end, [](const CBrickBase* brick) { return brick && brick->m_StyleSheetIndex != 0; });
    const uint32_t kept = uint32_t(firstBad - bricks);
    // A brick left out is damage, never a silent change of the round (an
    // empty slot is no brick).
    const auto sheetless = std::count_if(firstBad, end, [](const CBrickBase* brick) { return brick != nullptr; });
    // The report has to come before the resize below, which deletes the bricks it names.
    if (sheetless > 0)
    {
        DString report;
        report.Format(
            "%s: %u brick(s) of the round \"%s\" have no style sheet (\"!None\") and can not be laid; "
            "the first is \"%s\".",
            CurrentObjectFileName().CStr(), unsigned(sheetless), m_DisplayName.text.CStr(),
            (*std::find_if(firstBad, end, [](const CBrickBase* brick) { return brick != nullptr; }))->m_Name.CStr());
        DataErrors_Warn("Brick Without Style Sheet", report.CStr());
    }
    if (kept != m_BrickCount)
        ResizeBricks(kept, 0xFFFFFFFFu);
    // No slot is empty any more, so the bricks are used without a null test; the sheet is still
    // tested, since a nonzero index alone does not prove there is one.
    for (uint32_t i = 0; i < m_BrickCount; ++i)
    {
        CBrickBase* brick = m_InitialBrickLayout[i];
        CBrickStyleSheet* sheet = brick->GetStyleSheet();
        if (sheet && !brick->AcceptsStyleSheet(sheet))
        {
            CClassInfo* brickClass = sheet->GetBrickClass();
            CObject* made = brickClass ? brickClass->CreateObject(0, 0xFFFFFFFFu) : nullptr;
            // The old brick is deleted only after its values are copied. If the sheet names no
            // class, or one that does not make a brick, the old brick stays in its slot.
            if (auto* replacement = dynamic_cast<CBrickBase*>(made))
            {
                replacement->CopyFrom(brick);
                delete brick;
                m_InitialBrickLayout[i] = replacement;
            }
            else
                delete made;
        }
    }
}

FrameRect CBrickLayout::GetBrickArea() const
{
    FrameRect area = kBoardPlayArea;
    if (CPlayfield* playfield = GetPlayfield())
    {
        const PlayRect& rect = playfield->GetPlayRect();
        area = {rect.left, rect.top, rect.right, rect.bottom};
    }
    // The background has the last word: one without a score board widens the area to the whole
    // screen even when a playfield gave its own rectangle. An index without a background leaves
    // the area as it is.
    CBackgroundDefinition* background = GetBackgroundList().GetAt(m_BackgroundType);
    if (background && !background->GetShowScoreboard())
        area = kWholeScreen;
    return area;
}

bool CBrickLayout::MoveBrickWhollyInside(CBrickBase* brick) const
{
    // A span of one brick skips the group step and goes straight to the single moves.
    return MoveBricksWhollyInside({&brick, 1});
}

bool CBrickLayout::MoveBricksWhollyInside(std::span<CBrickBase* const> bricks) const
{
    const FrameRect area = GetBrickArea();
    // Into the area along each axis; a shape larger than the area (a bumper
    // wider than the playfield) stays where it is along that axis.
    auto inside = [](int32_t low, int32_t high, int32_t areaLow, int32_t areaHigh) {
        // In an area from 11 to 626, a shape from 600 to 650 moves by 626 - 650 = -24, while one
        // 700 wide does not fit into the 615 available and gives 0.
        if (high - low > areaHigh - areaLow)
            return 0;
        if (low < areaLow)
            return areaLow - low;
        if (high > areaHigh)
            return areaHigh - high;
        return 0;
    };
    auto shift = [](CBrickBase* brick, int32_t dx, int32_t dy) {
        // Bricks already in place are not touched and do not count as moved.
        if (dx == 0 && dy == 0)
            return false;
        brick->PlaceAt({brick->m_BrickPosition.x + float(dx), brick->m_BrickPosition.y + float(dy)});
        return true;
    };
    // The group first, as a whole, so the bricks keep their places to each
    // other; then any brick still partly off (a group larger than the area)
    // on its own.
    bool moved = false;
    FrameRect all{};
    bool any = false;
    for (CBrickBase* brick : bricks)
        if (FrameRect bounds; StartingBounds(brick, &bounds))
        {
            // The first bounds are taken as they are; merging them with the zeroed rectangle would
            // stretch the group to the screen's corner.
            all = any ? FrameRect{std::min(all.left, bounds.left), std::min(all.top, bounds.top),
                                  std::max(all.right, bounds.right), std::max(all.bottom, bounds.bottom)}
                      : bounds;
            any = true;
        }
    if (bricks.size() > 1 && any)
    {
        const int32_t dx = inside(all.left, all.right, area.left, area.right);
        const int32_t dy = inside(all.top, all.bottom, area.top, area.bottom);
        // The shift stands before "|| moved" so that it runs for every brick; the other way round,
        // the first move would stop the rest.
        for (CBrickBase* brick : bricks)
            if (FrameRect bounds; StartingBounds(brick, &bounds))
                moved = shift(brick, dx, dy) || moved;
    }
    // The bounds are asked for again because the group step may have moved the bricks. Take a
    // group from 0 to 700 in an area from 11 to 626: it is too wide to move as a whole, so its
    // brick from 0 to 40 moves by 11 here and the one from 660 to 700 by -74.
    for (CBrickBase* brick : bricks)
        if (FrameRect bounds; StartingBounds(brick, &bounds))
            moved = shift(brick, inside(bounds.left, bounds.right, area.left, area.right),
                          inside(bounds.top, bounds.bottom, area.top, area.bottom)) ||
                    moved;
    return moved;
}

// Milder than MoveBricksWhollyInside: a brick that hangs partly over the edge keeps its place, so
// a round laid out that way loads unchanged. The two axes are judged separately.
void CBrickLayout::KeepBricksInPlayArea()
{
    const FrameRect area = GetBrickArea();
    for (uint32_t i = 0; i < m_BrickCount; ++i)
    {
        CBrickBase* brick = m_InitialBrickLayout[i];
        FrameRect bounds;
        if (!StartingBounds(brick, &bounds))
            continue;
        const int32_t dx = MoveInside(bounds.left, bounds.right, area.left, area.right);
        const int32_t dy = MoveInside(bounds.top, bounds.bottom, area.top, area.bottom);
        if (dx != 0 || dy != 0)
            brick->PlaceAt({brick->m_BrickPosition.x + float(dx), brick->m_BrickPosition.y + float(dy)});
    }
}

RoundList::RoundList() : VirtualArrayOf<CBrickLayout>("Pellorin") {}

void RoundList::Setup(const char* name, const char* folder, uint32_t flags)
{
    // Forgetting the failures before the base class sets up gives every file a new chance,
    // including any read during the setup itself.
    m_unreadable.clear();
    VirtualArrayOf<CBrickLayout>::Setup(name, folder, flags);
}

CObject* RoundList::LoadItemFromFile(const char* folder, const char* fileName, CObject** out)
{
    DString path;
    path.SetPathWithExtension(folder, fileName, FirstExtension().CStr());
    std::string key(path.CStr());
    // Spellings of a path that differ only in case share one entry. The cast is needed because
    // tolower is undefined for negative char values.
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (m_unreadable.count(key))
    {
        if (out)
            *out = nullptr;
        return nullptr;
    }
    // The count is compared before and after the load, so warnings from earlier files do not mark
    // this round.
    const uint32_t warnings = DataErrors_WarningCount();
    CObject* object = VirtualArrayOf<CBrickLayout>::LoadItemFromFile(folder, fileName, out);
    if (!object)
        m_unreadable.insert(key);
    else if (DataErrors_WarningCount() != warnings)
        if (auto* round = dynamic_cast<CBrickLayout*>(object))
            round->m_ReadWithWarnings = true;
    return object;
}

RoundList& GetRoundList()
{
    // Built at the first call, so code that runs during static initialization can use the list
    // too.
    static RoundList list;
    return list;
}
