/*
 * Builds the level editor's menu bar and carries out its commands on the open editor, its
 * selection and its round. The constructor ties each item to a member command, with an enable test
 * where one applies; the tests read a small state snapshot and judge it in free functions. Most
 * brick commands follow one path: check the editor and selection again, copy the selection into a
 * vector, run a free function on it, then have the editor replace its bricks. The editor and the
 * clipboard are looked up anew on each use, so a command does nothing when no editor is open.
 */
#include "editors/CLevelEditorMenuWindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "editors/CAssetDependencyBrowser.h"
#include "editors/CImageBrowser.h"
#include "editors/CLevelEditor.h"
#include "editors/CListBrowser.h"
#include "editors/CPowerUpWeightsWindow.h"
#include "editors/CPropertyWindow.h"
#include "editors/CRoundListEditor.h"
#include "editors/CSelectedBricks.h"
#include "editors/EditorSave.h"
#include "foundation/DString.h"
#include "foundation/LocalizedText.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/Str.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPlugIn.h"
#include "game/bricks/CBrickPlugInStarFish.h"
#include "game/bricks/CScriptReferenceToTarget.h"
#include "game/frontend/InGameMenu.h"
#include "game/frontend/RoundSetDialogs.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/ChannelSettings.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/play/Tutorial.h"
#include "images/SequenceList.h"
#include "objects/BoundMethodAction.h"
#include "objects/ObjectClipboard.h"
#include "objects/ObjectVisitor.h"
#include "shell/TypedKeys.h"
#include "ui/CJMenuEntry.h"

namespace
{

const LocalizedText s_documentationTitle("Editor Documentation", "title of the message about a bad documentation link");
const LocalizedText s_documentationRefused(
    "The editor documentation address is not a web page (http:// or https://), so it is not opened.",
    "message when the channel settings name something other than a web page");

constexpr int32_t kD = CJWindow::kDefaultOffset;

using Self = CLevelEditorMenuWindow;
using Command = BoundMethodActionOf<Self>;

// Returns a copied list of pointers, so an algorithm can walk it whatever the editor then does
// with its own selection. Without an editor the list is empty. Entries may be null, which is why
// the algorithms below test each one.
std::vector<CBrickBase*> Selection()
{
    CLevelEditor* editor = CLevelEditor::Get();
    return editor ? editor->GetSelection().ToVector() : std::vector<CBrickBase*>();
}

const Vector2D& Position(const CBrickBase* brick)
{
    return brick->m_BrickPosition;
}

// The target index counts in the list after the removal, so the brick ends exactly at that index
// in either direction. With A B C D, moving 0 to 2 erases A, giving B C D, and inserts it at 2,
// giving B C A D. Both indexes must be below the size.
void Move(std::vector<CBrickBase*>& order, size_t from, size_t to)
{
    CBrickBase* brick = order[from];
    order.erase(order.begin() + std::ptrdiff_t(from));
    order.insert(order.begin() + std::ptrdiff_t(to), brick);
}

// Sets the type of each starfish plug-in it meets from the name of that plug-in's image. It keeps
// nothing between visits, so one visitor can serve a whole list of bricks.
class StarfishVisitor final : public ObjectVisitor
{
public:
    explicit StarfishVisitor(const std::function<const char*(uint32_t)>& imageName) : m_imageName(imageName) {}

    void Visit(CObject* object) override
    {
        if (!object || !object->IsKindOf(CBrickPlugInStarFish::SGetClassInfo()))
            return;
        auto* starfish = static_cast<CBrickPlugInStarFish*>(object);
        // An empty name function and an image without a name both give null, and null falls
        // through to the effect-only type.
        const char* name = m_imageName ? m_imageName(starfish->m_Image) : nullptr;
        const bool looksLikeOne = name && Str_FindNoCase(name, "Starfish");
        starfish->m_Type =
            looksLikeOne ? CBrickPlugInStarFish::kActualStarfish : CBrickPlugInStarFish::kJustPlayAnEffect;
    }

private:
    // A reference, not a copy: the function passed to the constructor must live as long as the
    // visitor.
    const std::function<const char*(uint32_t)>& m_imageName;
};

// Collects the bricks whose contents hold a reference to one given brick. A reference object does
// not tell its owner, so the visitor relies on the walk's order: a brick must be visited before
// the objects inside it.
class ReferenceVisitor final : public ObjectVisitor
{
public:
    explicit ReferenceVisitor(const CBrickBase* reference) : m_reference(reference) {}

    void Visit(CObject* object) override
    {
        if (!object)
            return;
        if (object->IsKindOf(CBrickBase::SGetClassInfo()))
        {
            // Whatever comes next is counted as this brick's until another brick is met.
            m_current = static_cast<CBrickBase*>(object);
            return;
        }
        // A reference met before the first brick has no owner to report and is skipped.
        if (!m_current || !object->IsKindOf(CScriptReferenceToTarget::SGetClassInfo()))
            return;
        // A brick with several matching references is added once, at the place of its first match.
        if (static_cast<CScriptReferenceToTarget*>(object)->Matches(m_reference) &&
            std::find(m_found.begin(), m_found.end(), m_current) == m_found.end())
            m_found.push_back(m_current);
    }

    const std::vector<CBrickBase*>& GetFound() const { return m_found; }

private:
    const CBrickBase* m_reference;
    CBrickBase* m_current = nullptr;
    std::vector<CBrickBase*> m_found;
};

// The round-set dialog's listener: it outlives nothing of the menu, which
// the switch it asks for deletes.
class RoundSetChosenAction final : public BoundMethodAction
{
public:
    void Invoke() override
    {
        CRoundSet* set = GetCurrentRoundSet();
        // The switch below goes to round index 0, so a set without rounds leaves everything as it
        // is.
        if (!set || set->GetRoundCount() == 0)
            return;
        // The selection is emptied before the switch is requested, while the editor that holds it
        // still exists.
        if (CLevelEditor* editor = CLevelEditor::Get())
            editor->SelectBrick(nullptr, false);
        // The switch is put off until the current event is over, because it deletes windows that
        // may still be handling that event. The lambda captures nothing and looks up the playfield
        // when it runs, so it does not depend on this action still existing.
        CLevelEditor::SwitchAfterEvent([] {
            if (CPlayfield* field = GetPlayfield())
                field->SetRoundIndex(0, false);
        });
    }
    bool HasTest() const override { return false; }
    bool IsEnabled() override { return true; }
};

} // namespace

// ---- enable tests -------------------------------------------------------------------------------

bool LevelEditorMenu_SelectionExists(const LevelEditorMenuState& state)
{
    // Both parts are needed: commands such as Select Same take the brick at index 0 as their
    // reference, and a positive count alone does not prove that entry is non-null.
    return state.selectedCount > 0 && state.firstSelectedPresent;
}

bool LevelEditorMenu_WritableSelection(const LevelEditorMenuState& state)
{
    return state.writable && LevelEditorMenu_SelectionExists(state);
}

bool LevelEditorMenu_WritableGroup(const LevelEditorMenuState& state)
{
    // Aligning or spacing compares bricks with each other, so one brick is not enough. The first
    // entry may be null here, since the algorithms skip nulls.
    return state.writable && state.selectedCount >= 2;
}

bool LevelEditorMenu_PasteReplacement(const LevelEditorMenuState& state)
{
    // The clipboard flag is filled only by ReadState(true); a state read without the clipboard
    // always fails this test.
    return LevelEditorMenu_WritableSelection(state) && state.clipboardHoldsReplacement;
}

bool LevelEditorMenu_ClipboardHoldsReplacement()
{
    ObjectClipboard& clipboard = ObjectClipboard_Get();
    // These are the kinds LevelEditor_ReplacementSource can take a plug-in from. A kind added to
    // one function must be added to the other, or the item is enabled with nothing to paste or
    // stays disabled with something usable.
    return clipboard.HoldsKindOf(CBrickPlugIn::SGetClassInfo()) || clipboard.HoldsKindOf(CBrickBase::SGetClassInfo()) ||
           clipboard.HoldsKindOf(CSelectedBricks::SGetClassInfo());
}

// ---- brick algorithms ---------------------------------------------------------------------------

void LevelEditor_Align(const std::vector<CBrickBase*>& bricks, BrickAlignment alignment)
{
    const bool vertical = alignment == BrickAlignment::kTop || alignment == BrickAlignment::kBottom ||
                          alignment == BrickAlignment::kCenterY;
    auto coordinate = [vertical](const CBrickBase* brick) { return vertical ? Position(brick).y : Position(brick).x; };
    // The start values lie outside the expected coordinates, so the first brick replaces both.
    double smallest = 1e9;
    double largest = -1e9;
    double sum = 0.0;
    uint32_t count = 0;
    for (CBrickBase* brick : bricks)
    {
        if (!brick)
            continue;
        const double value = coordinate(brick);
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
        sum += value;
        ++count;
    }
    // Reached with an empty list or one of nulls only; going on would divide by zero for the mean.
    if (count == 0)
        return;
    double target = 0.0;
    switch (alignment)
    {
    case BrickAlignment::kLeft:
    case BrickAlignment::kTop: target = smallest; break;
    case BrickAlignment::kRight:
    case BrickAlignment::kBottom: target = largest; break;
    case BrickAlignment::kCenterX:
    // This is the mean of the positions, not the middle of the span: 0, 10 and 50 give 20, not 25.
    // Halves go to the even neighbour under the default rounding mode, so 10 and 11 (mean 10.5)
    // give 10, while 11 and 12 (mean 11.5) give 12.
    case BrickAlignment::kCenterY: target = std::nearbyint(sum / count); break;
    }
    // Bricks move only after all positions have been read, so no move influences the target. The
    // other coordinate is passed back unchanged.
    for (CBrickBase* brick : bricks)
        if (brick)
            brick->PlaceAt(vertical ? Vector2D{Position(brick).x, float(target)}
                                    : Vector2D{float(target), Position(brick).y});
}

void LevelEditor_SpaceEvenly(const std::vector<CBrickBase*>& input)
{
    std::vector<CBrickBase*> bricks;
    for (CBrickBase* brick : input)
        if (brick)
            bricks.push_back(brick);
    // With one brick the number of steps would be zero and the divisions below would fail.
    if (bricks.size() < 2)
        return;
    float smallestX = 1e9f, yAtSmallestX = 0.0f, largestX = -1e9f, yAtLargestX = 0.0f;
    float smallestY = 1e9f, largestY = -1e9f;
    for (CBrickBase* brick : bricks)
    {
        const Vector2D& p = Position(brick);
        // The strict comparison keeps the y of the first brick at the extreme x. If all bricks
        // share one x, both remembered y values come from the same brick and the y step stays
        // positive.
        if (p.x < smallestX)
        {
            smallestX = p.x;
            yAtSmallestX = p.y;
        }
        if (p.x > largestX)
        {
            largestX = p.x;
            yAtLargestX = p.y;
        }
        smallestY = std::min(smallestY, p.y);
        largestY = std::max(largestY, p.y);
    }
    // N bricks have N - 1 gaps between them, so the last one lands on the far end of the span.
    const float steps = float(bricks.size() - 1);
    const float stepX = (largestX - smallestX) / steps;
    float stepY = (largestY - smallestY) / steps;
    float y = smallestY;
    // The rightmost brick has a smaller y than the leftmost, so y must fall as x grows. Bricks at
    // (0,60), (30,50) and (100,0) give a step of 50 in x and -30 in y from a start of 60, and land
    // on (0,60), (50,30) and (100,0).
    if (yAtLargestX < yAtSmallestX)
    {
        stepY = -stepY;
        y = largestY;
    }
    // A stable sort by the exact coordinate: a comparison of rounded
    // differences would be no ordering for positions under a pixel apart.
    const bool byX = largestX - smallestX > largestY - smallestY;
    std::stable_sort(bricks.begin(), bricks.end(), [byX](CBrickBase* a, CBrickBase* b) {
        return byX ? Position(a).x < Position(b).x : Position(a).y < Position(b).y;
    });
    float x = smallestX;
    for (CBrickBase* brick : bricks)
    {
        // Only the placed position is rounded; x and y keep their fractions, so rounding errors do
        // not add up. Four bricks from 0 to 10 have a step of 3.33 and land on 0, 3, 7 and 10.
        brick->PlaceAt({std::nearbyint(x), std::nearbyint(y)});
        x += stepX;
        y += stepY;
    }
}

void LevelEditor_ChangeOrder(CBrickLayout& round, const std::vector<CBrickBase*>& selection, BrickOrderChange change)
{
    // All moves are made on a copy of the order; the round sees only the final result.
    std::vector<CBrickBase*> order(round.GetBricks().begin(), round.GetBricks().end());
    auto selected = [&selection](CBrickBase* brick) {
        return std::find(selection.begin(), selection.end(), brick) != selection.end();
    };
    // Each move changes the list that the next selected brick is looked up in, so the selection's
    // own order matters. Bringing A, then B to the front in A B C D gives B C D A, then C D A B.
    for (CBrickBase* brick : selection)
    {
        const auto found = std::find(order.begin(), order.end(), brick);
        // A null entry or a brick that is not in this round is passed over, as it has no index to
        // move from.
        if (!brick || found == order.end())
            continue;
        const size_t i = size_t(found - order.begin());
        const size_t last = order.size() - 1;
        switch (change)
        {
        case BrickOrderChange::kBringForward:
        {
            // Steps over selected neighbours to the next unselected brick and lands just in front
            // of it, so selected bricks do not merely trade places. With C and D selected in A B C
            // D, neither finds an unselected brick ahead and both stay.
            size_t j = i + 1;
            while (j < order.size() && selected(order[j]))
                ++j;
            if (j < order.size())
                Move(order, i, j);
            break;
        }
        case BrickOrderChange::kBringToFront:
            if (i != last)
                Move(order, i, last);
            break;
        case BrickOrderChange::kSendToBack:
            if (i != 0)
                Move(order, i, 0);
            break;
        case BrickOrderChange::kSendBackward:
        {
            // The first brick has nothing behind it, and since the index is unsigned, i - 1 would
            // wrap to a huge value.
            if (i == 0)
                break;
            size_t j = i - 1;
            // The test for j > 0 comes first to keep the unsigned index from wrapping when the
            // bricks behind are all selected.
            while (j > 0 && selected(order[j]))
                --j;
            Move(order, i, j);
            break;
        }
        }
    }
    // The list still holds the same bricks as before, each once, in a new order. It is handed over
    // even if no brick moved.
    round.ReorderBricks(order);
}

std::vector<CBrickBase*> LevelEditor_SelectSame(const std::vector<CBrickBase*>& candidates, const CBrickBase* reference,
                                                SameBrickCriterion criterion)
{
    std::vector<CBrickBase*> result;
    if (!reference)
        return result;
    for (CBrickBase* brick : candidates)
    {
        if (!brick)
            continue;
        bool match = false;
        switch (criterion)
        {
        case SameBrickCriterion::kName: match = brick->m_Name.Compare(reference->m_Name) == 0; break;
        case SameBrickCriterion::kStyle: match = brick->m_StyleSheetIndex == reference->m_StyleSheetIndex; break;
        // Compares the exact class: a brick of a derived class does not match a reference of its
        // base class.
        case SameBrickCriterion::kType: match = brick->GetClassInfo() == reference->GetClassInfo(); break;
        case SameBrickCriterion::kPlugIns: match = brick->m_PlugIns.IsEqual(&reference->m_PlugIns); break;
        }
        if (match)
            result.push_back(brick);
    }
    return result;
}

std::vector<CBrickBase*> LevelEditor_FindReferencesTo(CBrickLayout& round, const CBrickBase* reference)
{
    if (!reference)
        return {};
    ReferenceVisitor visitor(reference);
    round.AcceptVisitor(&visitor);
    return visitor.GetFound();
}

// The result points to the object itself or into it, so it is valid only while the object lives
// and must not be deleted on its own: a brick's root plug-in is a member of that brick.
CBrickPlugIn* LevelEditor_ReplacementSource(CObject* object)
{
    if (!object)
        return nullptr;
    if (object->IsKindOf(CBrickPlugIn::SGetClassInfo()))
        return static_cast<CBrickPlugIn*>(object);
    if (object->IsKindOf(CBrickBase::SGetClassInfo()))
        return &static_cast<CBrickBase*>(object)->m_PlugIns;
    if (object->IsKindOf(CSelectedBricks::SGetClassInfo()))
    {
        CBrickBase* first = static_cast<CSelectedBricks*>(object)->GetAt(0);
        return first ? &first->m_PlugIns : nullptr;
    }
    return nullptr;
}

void LevelEditor_ReplacePlugIns(const std::vector<CBrickBase*>& bricks, const CBrickPlugIn* source)
{
    for (CBrickBase* brick : bricks)
    {
        if (!brick)
            continue;
        // The clone is made inside the loop so that no two bricks are handed the same plug-in
        // object.
        CBrickPlugIn* copy = source ? static_cast<CBrickPlugIn*>(source->Clone(0, 0)) : nullptr;
        // A null copy tells ReplacePlugIns to remove everything, so a failed clone must skip the
        // brick or its scripts would be lost.
        if (source && !copy)
            continue;
        brick->ReplacePlugIns(copy);
    }
}

void LevelEditor_SetSpawnedByBrickLayer(const std::vector<CBrickBase*>& bricks, bool spawned)
{
    for (CBrickBase* brick : bricks)
        if (brick)
            brick->SetSpawnedByBrickLayer(spawned);
}

void LevelEditor_AutoselectStarfishType(const std::vector<CBrickBase*>& bricks,
                                        const std::function<const char*(uint32_t)>& imageName)
{
    StarfishVisitor visitor(imageName);
    for (CBrickBase* brick : bricks)
        if (brick)
            brick->EditWith(&visitor);
}

bool LevelEditor_OpenWebAddress(const DString& url, bool (*open)(const char* target))
{
    // The setting comes from a data file anyone may edit: only a web page goes to the opener.
    if (!IsOpenableWebAddress(url) || !open)
        return false;
    // The opener's own result is dropped: true means the address was handed over, not that a page
    // appeared.
    open(url.CStr());
    return true;
}

// ---- the menu bar -------------------------------------------------------------------------------

CLevelEditorMenuWindow::CLevelEditorMenuWindow(CJWindow* statusWindow)
    : CJMenuBar(statusWindow), m_statusWindow(statusWindow)
{
    // The menu now being filled. addMenu replaces it, and the helpers below append to it through
    // their reference captures, so addMenu must run before the first item and the order of the
    // calls is the order on screen.
    CJPopupMenu* menu = nullptr;
    auto addMenu = [&](const char* text) {
        auto* entry = new CJMenuItem(this, text, nullptr, 0);
        AddItem(entry);
        menu = new CJPopupMenu(this);
        entry->SetSubMenu(menu, false);
    };
    auto item = [&](const char* text, void (Self::*method)(), bool (Self::*test)() = nullptr, int key = 0) {
        menu->AddItem(new CJMenuItem(menu, text, new Command(this, method, test), key));
    };
    // The test's type follows the method's, so "no test" may be null.
    auto itemWith = [&]<class Arg>(const char* text, void (Self::*method)(Arg), Arg argument,
                                   std::type_identity_t<bool (Self::*)(Arg)> test, int key = 0) {
        // The argument is bound into the command, which lets several items share one method, such
        // as test play with and without markers.
        menu->AddItem(
            new CJMenuItem(menu, text, new CMemberCommandWithArgument<Self, Arg>(this, method, argument, test), key));
    };
    auto separator = [&] { menu->AddSeparator(); };

    addMenu("File");
    item("Select/Create Round Set", &Self::SelectRoundSet);
    separator();
    // Keys written in the label are text only: no key code is passed here, nor for the Ctrl and
    // Del items under Edit. Elsewhere the last argument is the item's key.
    itemWith("Test Play Round (&F6&)", &Self::TestPlay, false, nullptr);
    itemWith("Test Play Round with markers (&F7&)", &Self::TestPlay, true, nullptr);
    separator();
    item("Exit", &Self::Exit);

    addMenu("Edit");
    item("Edit Brick Properties", &Self::EditBrickProperties, &Self::HasSelection, TypedKey::kEnter);
    separator();
    item("Cut &Ctrl+X&", &Self::OfferCut);
    item("Copy &Ctrl+C&", &Self::OfferCopy);
    item("Paste &Ctrl+V&", &Self::OfferPaste);
    item("Delete &Del&", &Self::OfferDelete);
    separator();
    item("Paste Replacement Plug-In ", &Self::PasteReplacementPlugIn, &Self::CanPasteReplacement, '+');
    item("Remove All Plug-Ins ", &Self::RemoveAllPlugIns, &Self::HasWritableSelection);
    // A command with an argument needs a test taking the same argument type, hence the template
    // form of the test, which ignores the value.
    itemWith("Disable Spawning by Brick Layer", &Self::SetSpawning, false, &Self::HasWritableSelectionFor<bool>);
    itemWith("Enable Spawning by Brick Layer", &Self::SetSpawning, true, &Self::HasWritableSelectionFor<bool>);
    item("Autoselect Starfish Type", &Self::AutoselectStarfishType, &Self::HasSelection);
    separator();
    item("Edit Round Set", &Self::EditRoundSet, nullptr, '`');
    separator();
    item("Edit Level Properties", &Self::EditLevelProperties, nullptr, 'M');
    item("Display Power-Up Weight", &Self::DisplayPowerUpWeight, nullptr, 'W');
    separator();
    item("Asset Dependency Browser", &Self::OpenDependencyBrowser, nullptr, 'A');
    item("List Browser", &Self::OpenListBrowserWindow, nullptr, 'L');
    item("Image Browser", &Self::OpenImageBrowserWindow, nullptr, 'B');

    addMenu("Select");
    const auto same = [&](const char* text, SameBrickCriterion criterion, int key) {
        itemWith(text, &Self::SelectSame, criterion, &Self::HasSelectionFor<SameBrickCriterion>, key);
    };
    same("All With Same Name", SameBrickCriterion::kName, 'N');
    same("All With Same Brick Style", SameBrickCriterion::kStyle, 'S');
    same("All With Same Brick Type", SameBrickCriterion::kType, 'T');
    same("All With Same Plug-Ins", SameBrickCriterion::kPlugIns, 'I');
    separator();
    item("All With References to This", &Self::SelectReferencesToThis, &Self::HasSelection, 'R');

    addMenu("Align");
    const auto align = [&](const char* text, BrickAlignment alignment, int key) {
        itemWith(text, &Self::Align, alignment, &Self::HasWritableGroupFor<BrickAlignment>, key);
    };
    align("Align Left", BrickAlignment::kLeft, '4');
    align("Align Right", BrickAlignment::kRight, '6');
    align("Align Center", BrickAlignment::kCenterX, 0);
    separator();
    align("Align Top", BrickAlignment::kTop, '8');
    align("Align Bottom", BrickAlignment::kBottom, '2');
    align("Align Center", BrickAlignment::kCenterY, '5');
    separator();
    item("Space Evenly", &Self::SpaceEvenly, &Self::HasWritableGroup, 'E');
    separator();
    const auto order = [&](const char* text, BrickOrderChange change, int key) {
        itemWith(text, &Self::ChangeOrder, change, &Self::HasWritableSelectionFor<BrickOrderChange>, key);
    };
    order("Bring Forward", BrickOrderChange::kBringForward, TypedKey::kPageUp);
    order("Bring To Front", BrickOrderChange::kBringToFront, TypedKey::kHome);
    order("Send To Back", BrickOrderChange::kSendToBack, TypedKey::kEnd);
    order("Send Backward", BrickOrderChange::kSendBackward, TypedKey::kPageDown);

    addMenu("Help");
    item("Quick Start - Editor Basics", &Self::QuickStart);
    // Decided once, when the bar is built: with an empty address the item is left out, not greyed.
    if (!GetChannelSettings().GetLevelEditorDocumentationUrl().IsEmpty())
        item("Editor Documentation", &Self::EditorDocumentation);
    item("Game Documentation", &Self::GameDocumentation);
}

void CLevelEditorMenuWindow::WrapEntries(int32_t width)
{
    CJWindow* first = GetFirstChild();
    if (!first)
        return;
    const FrameRect start = first->GetRect();
    // This padding and the gap are measured before any entry moves and are reused for the new
    // layout, so the menus are expected to stand in a single row when the call starts.
    const int32_t bottomPad = Height() - start.bottom;
    CJWindow* second = first->GetNextSibling();
    const int32_t gap = second ? std::max(second->GetRect().left - start.right, 0) : 0;
    int32_t x = start.left;
    int32_t y = start.top;
    int32_t rowHeight = 0;
    for (CJWindow* entry = first; entry; entry = entry->GetNextSibling())
    {
        // The first condition keeps an entry that already starts a row from wrapping again, so an
        // overly wide one never leaves an empty row. With left 4, width 100, gap 5 and entries 40
        // wide, the second starts at 49 and ends at 89, within 104; the third would end at 134 and
        // starts a new row.
        if (x > start.left && x + entry->Width() > start.left + width)
        {
            x = start.left;
            y += rowHeight;
            rowHeight = 0;
        }
        entry->SetPosition(x, y);
        x += entry->Width() + gap;
        // The tallest entry sets the row's height, and so where the next row starts.
        rowHeight = std::max(rowHeight, entry->Height());
    }
    // The width can shrink but never grow, while the height always follows the rows.
    SetSize(std::min(Width(), start.left + width), y + rowHeight + bottomPad);
}

LevelEditorMenuState CLevelEditorMenuWindow::ReadState(bool withClipboard) const
{
    LevelEditorMenuState state;
    CLevelEditor* editor = CLevelEditor::Get();
    // The default state has no selection and is not writable, so every enable test fails without
    // an editor.
    if (!editor)
        return state;
    state.selectedCount = editor->GetSelection().GetCount();
    state.firstSelectedPresent = editor->GetSelection().GetAt(0) != nullptr;
    state.writable = editor->IsWritable();
    // The clipboard is examined only if the other conditions of the paste test already hold;
    // otherwise its answer could not matter.
    if (withClipboard && LevelEditorMenu_WritableSelection(state))
        state.clipboardHoldsReplacement = LevelEditorMenu_ClipboardHoldsReplacement();
    return state;
}

bool CLevelEditorMenuWindow::HasSelection()
{
    return LevelEditorMenu_SelectionExists(ReadState(false));
}

bool CLevelEditorMenuWindow::HasWritableSelection()
{
    return LevelEditorMenu_WritableSelection(ReadState(false));
}

bool CLevelEditorMenuWindow::HasWritableGroup()
{
    return LevelEditorMenu_WritableGroup(ReadState(false));
}

bool CLevelEditorMenuWindow::CanPasteReplacement()
{
    return LevelEditorMenu_PasteReplacement(ReadState(true));
}

CJWindow* CLevelEditorMenuWindow::Host() const
{
    // Null once the palette is closed: nothing opens over a window that is gone.
    CJWindow* statusWindow = m_statusWindow.Get();
    // A status window without a parent serves as host itself. Null comes back only when the status
    // window is gone.
    CJWindow* parent = statusWindow ? statusWindow->GetParent() : nullptr;
    return parent ? parent : statusWindow;
}

// ---- File ---------------------------------------------------------------------------------------

void CLevelEditorMenuWindow::SelectRoundSet()
{
    // The current round is saved before the dialog opens, because choosing a set there leads to a
    // switch away from it.
    if (CLevelEditor* editor = CLevelEditor::Get())
        SaveObjectOrReport(editor->GetObjectHoldingRound(), false);
    CJWindow* host = Host();
    if (!host)
        return;
    auto* dialog = new CSelectRoundSetDialog(host, true);
    dialog->SetListener(new RoundSetChosenAction);
    dialog->SetModal(true);
    host->AddChildInFront(dialog, WindowPlacement::kCentred, nullptr, kD, kD, 0);
}

void CLevelEditorMenuWindow::TestPlay(bool markers)
{
    if (CLevelEditor* editor = CLevelEditor::Get())
        editor->TestPlay(markers);
}

void CLevelEditorMenuWindow::Exit()
{
    if (CLevelEditor* editor = CLevelEditor::Get())
        editor->ExitToMainMenu();
}

// ---- Edit ---------------------------------------------------------------------------------------

void CLevelEditorMenuWindow::EditBrickProperties()
{
    // Like most commands here, it repeats its enable test, so it does not rely on the item having
    // been tested just before.
    if (CLevelEditor* editor = CLevelEditor::Get(); editor && HasSelection())
        editor->OpenPrimaryPropertyWindow();
}

void CLevelEditorMenuWindow::OfferCut()
{
    // Cut, Copy, Paste and Delete go to the root window instead of the brick functions above; this
    // menu neither tests nor touches the selection for them.
    GetRootWindow()->Cut(true);
}

void CLevelEditorMenuWindow::OfferCopy()
{
    GetRootWindow()->Copy(true);
}

void CLevelEditorMenuWindow::OfferPaste()
{
    GetRootWindow()->Paste(true);
}

void CLevelEditorMenuWindow::OfferDelete()
{
    GetRootWindow()->Delete(true);
}

void CLevelEditorMenuWindow::PasteReplacementPlugIn()
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor || !CanPasteReplacement())
        return;
    // This method deletes the returned object itself, so every path from here must reach the
    // delete below.
    CObject* object = ObjectClipboard_Get().GetObject(false);
    if (CBrickPlugIn* source = LevelEditor_ReplacementSource(object))
    {
        // The source may lie inside the clipboard object, so the bricks must get their clones
        // before that object is deleted.
        LevelEditor_ReplacePlugIns(Selection(), source);
        editor->ReplaceBricks();
    }
    delete object;
}

void CLevelEditorMenuWindow::RemoveAllPlugIns()
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor || !HasWritableSelection())
        return;
    // A null source is the request to remove: each brick is left without plug-ins.
    LevelEditor_ReplacePlugIns(Selection(), nullptr);
    editor->ReplaceBricks();
}

void CLevelEditorMenuWindow::SetSpawning(bool spawned)
{
    if (CLevelEditor::Get() && HasWritableSelection())
        LevelEditor_SetSpawnedByBrickLayer(Selection(), spawned);
}

void CLevelEditorMenuWindow::AutoselectStarfishType()
{
    CLevelEditor* editor = CLevelEditor::Get();
    // The item's enable test asks only for a selection; whether the round may be changed is asked
    // here, when the command runs.
    if (!editor || !HasSelection() || !editor->MayChangeRound())
        return;
    LevelEditor_AutoselectStarfishType(Selection(), [](uint32_t image) -> const char* {
        // The index comes from a file: it may be past the list.
        SequenceList& list = GetSequenceList();
        return image < list.GetCount() ? list.GetItemName(image) : nullptr;
    });
    editor->ReplaceBricks();
}

void CLevelEditorMenuWindow::EditRoundSet()
{
    LevelEditor_EditRoundSet();
}

void LevelEditor_EditRoundSet()
{
    if (CLevelEditor* editor = CLevelEditor::Get())
        SaveObjectOrReport(editor->GetObjectHoldingRound(), false);
    OpenRoundListEditor();
}

void CLevelEditorMenuWindow::EditLevelProperties()
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (editor && editor->GetRound())
        LevelEditor_OpenPropertyWindow(editor->GetRound(), editor->GetObjectHoldingRound());
}

void CLevelEditorMenuWindow::DisplayPowerUpWeight()
{
    OpenPowerUpWeightsWindow();
}

void CLevelEditorMenuWindow::OpenDependencyBrowser()
{
    OpenAssetDependencyBrowser(nullptr, VirtualArrayBase::kNoIndex);
}

void CLevelEditorMenuWindow::OpenListBrowserWindow()
{
    OpenListBrowser();
}

void CLevelEditorMenuWindow::OpenImageBrowserWindow()
{
    OpenImageBrowser(DString("Image Browser"), 1, nullptr, nullptr, &GetSequenceList());
}

// ---- Select -------------------------------------------------------------------------------------

void CLevelEditorMenuWindow::SelectSame(SameBrickCriterion criterion)
{
    CLevelEditor* editor = CLevelEditor::Get();
    CPlayfield* field = GetPlayfield();
    if (!editor || !field || !HasSelection())
        return;
    std::vector<CBrickBase*> candidates;
    // The candidates come from the playfield's brick sprites, not from the round's list; a sprite
    // that yields no brick is skipped.
    for (CSprite* sprite = field->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
        if (CBrickBase* brick = GetBrickOfSprite(sprite))
            candidates.push_back(brick);
    // The result replaces the selection in sprite order, so the brick used as reference need not
    // come first in it.
    editor->SetSelection(LevelEditor_SelectSame(candidates, editor->GetSelection().GetAt(0), criterion));
}

void CLevelEditorMenuWindow::SelectReferencesToThis()
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor || !editor->GetRound() || !HasSelection())
        return;
    // The reference itself drops out of the selection unless its own scripts refer to it, and the
    // result is empty when no brick does.
    editor->SetSelection(LevelEditor_FindReferencesTo(*editor->GetRound(), editor->GetSelection().GetAt(0)));
}

// ---- Align --------------------------------------------------------------------------------------

void CLevelEditorMenuWindow::Align(BrickAlignment alignment)
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor || !HasWritableGroup())
        return;
    LevelEditor_Align(Selection(), alignment);
    editor->ReplaceBricks();
}

void CLevelEditorMenuWindow::SpaceEvenly()
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor || !HasWritableGroup())
        return;
    LevelEditor_SpaceEvenly(Selection());
    editor->ReplaceBricks();
}

void CLevelEditorMenuWindow::ChangeOrder(BrickOrderChange change)
{
    CLevelEditor* editor = CLevelEditor::Get();
    // A single brick is enough here, unlike for aligning, but a round is required because the
    // change is made to the round's brick list and not to positions.
    if (!editor || !editor->GetRound() || !HasWritableSelection())
        return;
    LevelEditor_ChangeOrder(*editor->GetRound(), Selection(), change);
    editor->ReplaceBricks();
}

// ---- Help ---------------------------------------------------------------------------------------

void CLevelEditorMenuWindow::QuickStart()
{
    ShowTutorialPageNamed("Editor", true);
}

void CLevelEditorMenuWindow::EditorDocumentation()
{
    // Read again: the file may have changed since the menu was built.
    const DString url = GetChannelSettings().GetLevelEditorDocumentationUrl();
    // The address passes through the web page check on each use, and a refusal is shown to the
    // user in a message box.
    if (!LevelEditor_OpenWebAddress(url, &ShellOpen))
        CJWindow::OpenMessageBox(Host(), s_documentationTitle.GetText(), s_documentationRefused.GetText(), 0);
}

void CLevelEditorMenuWindow::GameDocumentation()
{
    ShellOpen(UserManualPath().c_str());
}
