/*
 * Builds the editor's tool palette and keeps it in step with the round being edited. A
 * notification from a control goes through OnChildNotify to HandleControl, which steps the round,
 * sets its background, switches the polygon tool or records the chosen style. Update follows state
 * that changes outside the window and recounts the rings and errors about once a second.
 * m_paletteStyles and m_paletteButtons run in parallel and m_selectedPosition indexes both, so a
 * new background rebuilds them together. The functions ahead of the constructor take a round or a
 * style index as arguments and use no member of the window.
 */
#include "editors/CLevelEditorStatusWindow.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "editors/CLevelEditor.h"
#include "editors/CLevelEditorMenuWindow.h"
#include "editors/CPropertyWindow.h"
#include "editors/CRoundCheck.h"
#include "editors/CSelectedBricks.h"
#include "editors/OwnSheetCopy.h"
#include "editors/RoundAccess.h"
#include "foundation/DString.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/bricks/BrickPolygonEditing.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "images/CFrame.h"
#include "objects/BoundMethodAction.h"
#include "objects/EditorHooks.h"
#include "objects/ObjectWatchers.h"
#include "objects/VirtualArrayBase.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJComboBox.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"
#include "ui/WindowHandle.h"

namespace
{

constexpr int32_t kDefaultPlace = CJWindow::kDefaultOffset;
// The width also sets where the menu entries wrap, so a change here moves both the buttons and the
// menu rows.
constexpr int32_t kPaletteButtonWidth = 41;
constexpr int32_t kPaletteButtonHeight = 25;
// Three buttons a row keep the panel within the room beside the playfield.
constexpr size_t kPaletteRow = 3;

// Gives an empty string rather than null for a missing sheet, class or name, because PaletteStyles
// hands the result straight to strcmp.
const char* BrickClassName(CBrickStyleSheet* sheet)
{
    CClassInfo* brickClass = sheet ? sheet->GetBrickClass() : nullptr;
    return brickClass && brickClass->GetName() ? brickClass->GetName() : "";
}

// The type name a default brick of the sheet's class gives.
DString BrickTypeName(CBrickStyleSheet* sheet)
{
    DString name;
    CClassInfo* brickClass = sheet ? sheet->GetBrickClass() : nullptr;
    // An abstract class can not be created, and the static_cast below holds only for a class
    // derived from CBrickBase, so both are ruled out first and give an empty name.
    if (!brickClass || brickClass->IsAbstract() || !brickClass->IsKindOf(CBrickBase::SGetClassInfo()))
        return name;
    // The name comes from a virtual-style question to a living brick, so a temporary one is made,
    // asked and deleted again within this function.
    CObject* object = brickClass->CreateObject(0, 0xFFFFFFFFu);
    if (auto* brick = static_cast<CBrickBase*>(object))
    {
        if (const char* type = brick->GetTypeDisplayName())
            name = DString(type);
    }
    delete object;
    return name;
}

// Index 0 is refused before the subtraction, which would wrap round to the largest unsigned value.
// The round stepped to must exist: in a set of 5, index 5 may go back to 4, but index 6 may not.
bool MayGoBack(uint32_t index)
{
    return index > 0 && index - 1 < CurrentRoundSet_GetRoundCount();
}

// A round the player has not reached keeps the button enabled: a click on it
// says why the round stays closed.
bool MayGoOn(uint32_t index)
{
    // In a set of 5 rounds index 3 may go on to 4, and index 4 may not. An empty set refuses index
    // 0 as well.
    return index + 1 < CurrentRoundSet_GetRoundCount();
}

// "Ed.Poly": a toggle of its own, not one of a group, so its key turns the
// tool off as well as on, as a click does.
class CPolygonToolToggle : public CJToggleButton
{
public:
    JWINDOW_STILL_STATE(CPolygonToolToggle);
    CPolygonToolToggle(CJWindow* parent, CLevelEditor* editor)
        : CJToggleButton(parent, "Ed.Poly", nullptr), m_editor(editor)
    {}
    // Goes through Click so that the key flips the button just as the mouse does; false tells the
    // caller that a disabled button did nothing.
    bool ActivateByHotKey() override
    {
        if (!IsEnabledFlag())
            return false;
        Click();
        return true;
    }
    // A disabled button's key only sounds an error: this one says why.
    bool OnHotKey(int key) override
    {
        // The test for a hot key of 0 matters: without it a button that has no key would match any
        // key code whose low byte is 0. When SayWhyDisabled has nothing to say, the base class
        // handles the key as usual.
        if (!IsEnabledFlag() && GetHotKey() != 0 && JWindow_ToLower(key & 0xFF) == GetHotKey() && SayWhyDisabled())
            return true;
        return CJToggleButton::OnHotKey(key);
    }

private:
    // The tool stays off for a brick whose polygon is a sheet of the game's
    // rounds: in a round of the designer's own the key offers an own copy,
    // in the game's round it says why instead of doing nothing.
    bool SayWhyDisabled()
    {
        // The offer comes first; the message below is reached only when no offer was made.
        if (OwnSheetCopy_Offer(m_editor))
            return true;
        CSelectedBricks& selection = m_editor->GetSelection();
        // The reason names one sheet, so it needs exactly one selected brick. With none or several
        // the sheet stays null and the function returns false.
        CBrickStyleSheet* sheet =
            selection.GetCount() == 1 ? BrickPolygonEditing_GameSheetOf(selection.GetAt(0)) : nullptr;
        DString path;
        CScreenWindow* screen = GetScreenWindowInstance();
        // The path is filled in by this same condition, so the message is built only once the
        // sheet's file name is known.
        if (!sheet || !screen || !GetObjectFileName(sheet, &path))
            return false;
        DString text;
        text.Format("The brick's style sheet \"%s\" belongs to the game, whose rounds share it: its polygon can "
                    "not be changed here.",
                    path.CStr());
        screen->OpenModalMessageBox(DString("Polygon Editor Off"), text);
        return true;
    }

    CLevelEditor* m_editor;
};

} // namespace

// ---- the round, for the editor's commands and tests ------------------------------------------------

void CLevelEditorStatusWindow::PaletteStyles(uint32_t background, std::vector<uint32_t>* out)
{
    // Collects the indices of the sheets that belong to the given background or to the one named
    // "Common". The output is cleared first, so a caller may reuse its vector.
    out->clear();
    BrickStyleSheetList& sheets = GetStyleSheetList();
    // With no background of that name this is kNoIndex, and the palette then holds the given
    // background's own sheets alone.
    const uint32_t common = GetBackgroundList().Find("Common", VirtualArrayBase::kNoIndex);
    struct Entry
    {
        bool common;
        const char* className;
        uint32_t index;
    };
    std::vector<Entry> entries;
    const uint32_t count = sheets.GetCount();
    // Starts at 1, so the list never holds index 0; GetSelectedStyle can therefore return 0 to
    // mean that no style is selected.
    for (uint32_t i = 1; i < count; ++i)
    {
        CBrickStyleSheet* sheet = sheets.GetAt(i);
        if (!sheet)
            continue;
        // The kNoIndex test keeps a sheet whose theme is itself kNoIndex from counting as common
        // when there is no "Common" background.
        const bool ofCommon = common != VirtualArrayBase::kNoIndex && sheet->m_Theme == common;
        if (sheet->m_Theme == background || ofCommon)
            entries.push_back({ofCommon, BrickClassName(sheet), i});
    }
    // Common sheets come first, then class names in strcmp order, then the sheet index. The index
    // settles every tie, so the order is the same each time although std::sort is not stable. For
    // example common "B" at 7, own "A" at 2 and common "A" at 9 come out as 9, 7, 2.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.common != b.common)
            return a.common;
        if (const int order = std::strcmp(a.className, b.className))
            return order < 0;
        return a.index < b.index;
    });
    for (const Entry& entry : entries)
        out->push_back(entry.index);
}

void CLevelEditorStatusWindow::DescribeStyle(uint32_t style, DString* name, DString* tooltip, CFrameInterface** face)
{
    BrickStyleSheetList& sheets = GetStyleSheetList();
    CBrickStyleSheet* sheet = style < sheets.GetCount() ? sheets.GetAt(style) : nullptr;
    *face = nullptr;
    // The outputs are reset before the sheet is tested, so an index past the end or an empty slot
    // gives blank texts and a null face instead of what the caller held before.
    tooltip->Clear();
    name->Clear();
    if (!sheet)
        return;
    sheets.GetItemDisplayName(name, style);
    *tooltip = BrickTypeName(sheet);
    *face = sheet->GetEditorButtonFrame();
}

// An index past the end of the list, or one whose slot is empty, opens nothing.
void CLevelEditorStatusWindow::OpenStyle(uint32_t style)
{
    BrickStyleSheetList& sheets = GetStyleSheetList();
    if (CBrickStyleSheet* sheet = style < sheets.GetCount() ? sheets.GetAt(style) : nullptr)
        LevelEditor_OpenPropertyWindow(sheet, sheet);
}

// Changes the round and, if there is one, the playfield. A null round or an index outside the list
// leaves both as they were. Watchers of the round are not told here; ChooseBackground does that
// itself.
void CLevelEditorStatusWindow::SetRoundBackground(CBrickLayout* round, uint32_t background)
{
    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    if (!round || background >= backgrounds.GetCount())
        return;
    round->m_BackgroundType = background;
    if (CPlayfield* field = GetPlayfield())
        field->SetBackground(backgrounds.GetAt(background));
}

// The text is filled in whether or not the check passes, and the return value tells which. Recount
// shows the text and uses the result for its errors line.
bool CLevelEditorStatusWindow::CheckRings(CBrickLayout* round, DString* text)
{
    CRoundRingCheck check;
    const bool ok = check.Run(round);
    *text = check.GetText();
    return ok;
}

bool CLevelEditorStatusWindow::CheckErrors(CBrickLayout* round, DString* text)
{
    CRoundErrorCheck check;
    const bool ok = check.Run(round);
    *text = check.GetText();
    return ok;
}

// ---- the window ------------------------------------------------------------------------------------

CLevelEditorStatusWindow::CLevelEditorStatusWindow(CLevelEditor* editor) : CJToolDialog(editor, 1), m_editor(editor)
{
    const uint32_t index = m_editor->GetRoundIndex();
    SetText(DString("Brick Tool Palette"));

    // The menus in rows as wide as a row of palette buttons.
    auto* menuBar = new CLevelEditorMenuWindow(this);
    // Three buttons and the two gaps between them: with a spacing of 4 that is 3 * 41 + 2 * 4 =
    // 131.
    menuBar->WrapEntries(int32_t(kPaletteRow) * kPaletteButtonWidth + int32_t(kPaletteRow - 1) * GetSpacing());
    m_menuBar = menuBar;
    AddChild(m_menuBar, WindowPlacement::kTopLeft, nullptr, kDefaultPlace, kDefaultPlace, 0);

    DString arrow;
    // The arrow is appended by its Unicode number, a left-pointing triangle, which keeps the
    // source free of non-ASCII characters.
    arrow.AppendRepeated(0x25C4, 1);
    m_previous = new CJButton(this, arrow, nullptr);
    AddChild(m_previous, WindowPlacement::kBelowPrevious, nullptr, 6, kDefaultPlace, 0);
    m_previous->SetHotKey(TypedKey::kLeft);
    m_previous->SetEnabled(MayGoBack(index));

    DString number;
    FormatRoundNumber(number, index);
    m_roundNumber = new CJButton(this, number, nullptr);
    AddChild(m_roundNumber, WindowPlacement::kRightOfPrevious, nullptr, kDefaultPlace, kDefaultPlace, 0);

    arrow.Clear();
    arrow.AppendRepeated(0x25BA, 1);
    m_next = new CJButton(this, arrow, nullptr);
    AddChild(m_next, WindowPlacement::kRightOfPrevious, nullptr, kDefaultPlace, kDefaultPlace, 0);
    m_next->SetHotKey(TypedKey::kRight);
    m_next->SetEnabled(MayGoOn(index));

    m_roundName = new CJStaticText(this, "");
    m_roundName->SetTextQuiet(RoundName());
    AddChild(m_roundName, WindowPlacement::kBelow, m_previous, kDefaultPlace, kDefaultPlace, 0);

    m_backgroundLabel = new CJStaticText(this, "Background:");
    AddChild(m_backgroundLabel, WindowPlacement::kBelow, m_roundName, kDefaultPlace, kDefaultPlace, 0);
    m_background = new CJComboBox(this, &GetBackgroundList(), nullptr, 10);
    // Remembered so that FollowRoundBackground can tell when the list has changed length and the
    // box must read it again.
    m_backgroundCount = GetBackgroundList().GetCount();
    CBrickLayout* round = m_editor->GetRound();
    m_background->SelectItem(round ? round->m_BackgroundType : 0u, true);
    // Spans the row from the left edge of the back button to the right edge of the forward button,
    // so both must already have been placed.
    m_background->SetWidth(m_next->GetRect().right - m_previous->GetRect().left);
    AddChild(m_background, WindowPlacement::kRightOfPreviousCentred, m_backgroundLabel, kDefaultPlace, kDefaultPlace,
             0);

    m_selectedLabel = new CJStaticText(this, "Qty. Selected:");
    AddChild(m_selectedLabel, WindowPlacement::kBelow, m_backgroundLabel, kDefaultPlace, kDefaultPlace, 0);
    m_selectionCount = new CJStaticText(this, "0");
    AddChild(m_selectionCount, WindowPlacement::kRightOfPrevious, m_selectedLabel, kDefaultPlace, kDefaultPlace, 0);

    m_polygonTool = new CPolygonToolToggle(this, m_editor);
    AddChild(m_polygonTool, WindowPlacement::kBelow, m_selectedLabel, kDefaultPlace, kDefaultPlace, 0);
    m_polygonTool->SetShortcutKey('P');
    // A first value only: Update sets it anew from the polygon editor's own enabled state.
    m_polygonTool->SetEnabled(m_editor->GetPolygonEditor() != nullptr);

    // Read before the check box is made, since the box is given the address of m_snap. A settings
    // file without the entry turns the snap on.
    m_snap = Ini_ReadInt(SettingsFile::GetFileName(), "Editor", "Snap", 1) != 0;
    m_snapBox = new CJCheckBox(this, DString("Snap Tool"), &m_snap, nullptr);
    AddChild(m_snapBox, WindowPlacement::kBelow, m_polygonTool, kDefaultPlace, kDefaultPlace, 0);

    // Both status lines start empty and get their text from Recount. They must exist before
    // RebuildPalette, which hangs the first row of buttons below m_errors.
    m_rings = new CJStaticText(this, "");
    AddChild(m_rings, WindowPlacement::kBelow, m_snapBox, kDefaultPlace, kDefaultPlace, 0);
    m_errors = new CJStaticText(this, "");
    AddChild(m_errors, WindowPlacement::kBelow, m_rings, kDefaultPlace, kDefaultPlace, 0);

    RebuildPalette();

    // The widths are taken from the window's own width, so they are set after the palette buttons
    // have been added.
    if (m_menuBar)
        m_menuBar->SetWidth(Width() - 2 * GetMargin());
    // The name gets the width of the window's inside, so that a long name
    // is shortened at a word rather than at its label's first letters.
    m_roundName->SetWidth(std::max(m_roundName->Width(), Width() - GetMargin() - m_roundName->GetRect().left));
    // Not yet among the editor's children: the screen is the top of the parent chain.
    CJWindow* screen = editor;
    // Climbs to the window that has no parent, whose width gives the right edge to align with.
    while (screen && screen->GetParent())
        screen = screen->GetParent();
    // Puts the window in the top right corner: on a screen 1024 wide, a window 150 wide starts at
    // 874. LoadPlacement comes afterwards so that this corner is only the default.
    if (screen)
        SetPosition(screen->Width() - Width(), 0);
    LoadPlacement("Brick Tool Palette", false);
}

// The localized name wins when it is not empty, else the plain text is used. With no round the
// name is empty.
DString CLevelEditorStatusWindow::RoundName() const
{
    DString name;
    if (CBrickLayout* round = m_editor->GetRound())
        name = round->m_DisplayName.localized.IsEmpty() ? round->m_DisplayName.text : round->m_DisplayName.localized;
    return name;
}

// Touches the label only when the name differs from what it shows, and returns whether it did.
bool CLevelEditorStatusWindow::RefreshRoundName()
{
    const DString name = RoundName();
    if (name.Compare(m_roundName->GetText()) == 0)
        return false;
    m_roundName->SetTextQuiet(name);
    return true;
}

// The arrows depend on the index as much as the number does, so all three are brought up to date
// together.
void CLevelEditorStatusWindow::RefreshRoundNumber()
{
    const uint32_t index = m_editor->GetRoundIndex();
    DString number;
    FormatRoundNumber(number, index);
    m_roundNumber->SetText(number);
    m_previous->SetEnabled(MayGoBack(index));
    m_next->SetEnabled(MayGoOn(index));
}

// ---- the palette -----------------------------------------------------------------------------------

void CLevelEditorStatusWindow::RebuildPalette()
{
    // Without a round the style list stays empty, and BuildPaletteButtons then just removes the
    // old buttons.
    m_paletteStyles.clear();
    if (CBrickLayout* round = m_editor->GetRound())
        PaletteStyles(round->m_BackgroundType, &m_paletteStyles);
    BuildPaletteButtons();
}

void CLevelEditorStatusWindow::BuildPaletteButtons()
{
    // Deleted from the last to the first, because each button was constructed with a pointer to
    // the one before it; this way none outlives the button it was given.
    while (!m_paletteButtons.empty())
    {
        delete m_paletteButtons.back();
        m_paletteButtons.pop_back();
    }
    // The new list may be shorter or in another order, so an old position means nothing. 0 matches
    // the first button, which is checked at the end.
    m_selectedPosition = 0;
    for (size_t i = 0; i < m_paletteStyles.size(); ++i)
    {
        const uint32_t style = m_paletteStyles[i];
        DString name;
        DString tooltip;
        CFrameInterface* face = nullptr;
        DescribeStyle(style, &name, &tooltip, &face);
        // A style with a picture gets no caption, and one without shows its name. The previous
        // button is passed on to link the palette into one group.
        auto* button = new CJToggleButton(this, face ? DString() : name,
                                          m_paletteButtons.empty() ? nullptr : m_paletteButtons.back());
        if (face)
            button->SetImage(face, false, true);
        button->SetSize(kPaletteButtonWidth, kPaletteButtonHeight);
        if (!tooltip.IsEmpty())
            button->SetTooltip(tooltip, 1);
        // The action carries the position, not the style index; OpenPaletteStyle looks the style
        // up when the double click comes.
        button->SetDoubleClickAction(new BoundMethodActionWithArgument<CLevelEditorStatusWindow, uint32_t>(
            this, &CLevelEditorStatusWindow::OpenPaletteStyle, uint32_t(i)));
        // Button 0 goes below the errors line, button 3 below button 0, and button 4 to the right
        // of button 3. The last case names no neighbour and relies on the child added just before,
        // so no other child may be added inside this loop.
        if (i == 0)
            AddChild(button, WindowPlacement::kBelow, m_errors, kDefaultPlace, kDefaultPlace, 0);
        else if (i % kPaletteRow == 0)
            AddChild(button, WindowPlacement::kBelow, m_paletteButtons[i - kPaletteRow], kDefaultPlace, kDefaultPlace,
                     0);
        else
            AddChild(button, WindowPlacement::kRightOfPreviousBottomAligned, nullptr, kDefaultPlace, kDefaultPlace, 0);
        m_paletteButtons.push_back(button);
    }
    if (!m_paletteButtons.empty())
        m_paletteButtons.front()->SetChecked(1);
}

// Returns 0 when the palette is empty, an index that PaletteStyles never lists.
uint32_t CLevelEditorStatusWindow::GetSelectedStyle() const
{
    return m_selectedPosition < m_paletteStyles.size() ? m_paletteStyles[m_selectedPosition] : 0;
}

// Selects the style as a click on its button would, but from code. A style that is not in the
// current palette returns false and leaves the selection alone.
bool CLevelEditorStatusWindow::SelectStyle(uint32_t styleIndex)
{
    for (size_t i = 0; i < m_paletteStyles.size(); ++i)
    {
        if (m_paletteStyles[i] != styleIndex)
            continue;
        m_paletteButtons[i]->SetChecked(1);
        // Set here directly, so the result does not depend on SetChecked sending a notification.
        m_selectedPosition = uint32_t(i);
        return true;
    }
    return false;
}

void CLevelEditorStatusWindow::OpenPaletteStyle(uint32_t position)
{
    if (position < m_paletteStyles.size())
        OpenStyle(m_paletteStyles[position]);
}

// ---- the controls ----------------------------------------------------------------------------------

void CLevelEditorStatusWindow::OnChildNotify(CJWindow* child, int code)
{
    const bool used = child && child != this && (code == WindowNotify::kChosen || code == WindowNotify::kChanged);
    // HandleControl can switch rounds or rebuild the palette, so the child may be gone when it
    // returns. The handle is tested afterwards instead of the bare pointer.
    const WindowHandle control = child;
    HandleControl(child, code);
    if (used && control)
        LeaveKeysToEditor();
}

// Acts only when the first child's keyboard window takes typed characters. The keys then wait for
// a press in it, so typing reaches the editor instead of the control just used.
void CLevelEditorStatusWindow::LeaveKeysToEditor()
{
    CJWindow* front = GetFirstChild();
    if (front && front->GetKeyboardWindow()->TakesTypedCharacters())
        front->SetKeysWaitForPress(true);
}

// Each control handled here returns at once; a child or code that matches nothing goes on to
// CJToolDialog.
void CLevelEditorStatusWindow::HandleControl(CJWindow* child, int code)
{
    if (child && code == WindowNotify::kChosen)
    {
        if (child == m_roundNumber)
        {
            LevelEditor_EditRoundSet();
            return;
        }
        if (child == m_previous || child == m_next)
        {
            StepRound(child == m_next);
            return;
        }
        if (child == m_snapBox)
        {
            // The check box works on m_snap itself, so the new state is read from the member and
            // stored at once.
            Ini_WriteInt(SettingsFile::GetFileName(), "Editor", "Snap", m_snap ? 1 : 0);
            return;
        }
        if (child == m_polygonTool)
        {
            AttachPolygonTool(m_polygonTool->GetChecked() != 0);
            return;
        }
        for (size_t i = 0; i < m_paletteButtons.size(); ++i)
            if (child == m_paletteButtons[i])
            {
                // Only the position is noted; the style is looked up when GetSelectedStyle is
                // called.
                m_selectedPosition = uint32_t(i);
                return;
            }
    }
    if (child && child == m_background && code == WindowNotify::kChanged)
    {
        ChooseBackground();
        return;
    }
    CJToolDialog::OnChildNotify(child, code);
}

// Turning the tool off closes the editor's current tool window. Turning it on without a polygon
// editor does the same, so no tool is left attached.
void CLevelEditorStatusWindow::AttachPolygonTool(bool on)
{
    CJWindow* polygonEditor = m_editor->GetPolygonEditor();
    if (!on || !polygonEditor)
    {
        m_editor->CloseToolWindow();
        return;
    }
    // Skips attaching a window that is already the current tool.
    if (m_editor->GetToolWindow() != polygonEditor)
        m_editor->AttachToolWindow(polygonEditor);
}

void CLevelEditorStatusWindow::ChooseBackground()
{
    const uint32_t choice = m_background->GetSelectedItemId();
    CBrickLayout* round = m_editor->GetRound();
    // An id outside the list, as when nothing is selected, changes nothing.
    if (choice >= GetBackgroundList().GetCount())
        return;
    // A round that cannot be saved keeps its background, and the box shows it.
    if (round && choice != round->m_BackgroundType && !m_editor->MayChangeRound())
    {
        m_background->SelectItem(round->m_BackgroundType, true);
        return;
    }
    // The order matters: the palette is rebuilt from the round's background, so the round must
    // hold the new one first. Choosing the same background again also comes here, without asking
    // MayChangeRound, and puts the palette back on its first style.
    SetRoundBackground(round, choice);
    ShowPaletteForBackground();
    // A window showing the round shows its new background.
    if (round)
        ObjectWatchers_TellChanged(round);
}

void CLevelEditorStatusWindow::ShowPaletteForBackground()
{
    RebuildPalette();
    // As tall as the new palette needs, as the palette made anew for this
    // background (after a test play, or on the next round) is: a shorter
    // palette shows what lies under it now, not only after a test play.
    SetHeight(0);
    // Starting from height 0, every child stretches the window as far as it needs, so the lowest
    // one decides the final height.
    for (CJWindow* child = GetFirstChild(); child; child = child->GetNextSibling())
        GrowToFit(child, kDefaultOffset);
}

// Brings the box, the playfield and the palette in line when the round's background was changed by
// something other than the box. Returns true only when it had to.
bool CLevelEditorStatusWindow::FollowRoundBackground()
{
    CBrickLayout* round = m_editor->GetRound();
    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    if (!round || round->m_BackgroundType >= backgrounds.GetCount())
        return false;
    // Compared before the list is refreshed, because the refresh selects the round's background
    // and would hide the difference. If the box shows 2, the round has 5 and the list has just
    // grown from 5 to 6, the box is refreshed and the palette is still rebuilt.
    const bool changed = round->m_BackgroundType != m_background->GetSelectedItemId();
    // The list grows as own backgrounds are made or read: the box reads it
    // again, or it could not show one of them.
    if (backgrounds.GetCount() != m_backgroundCount)
    {
        m_backgroundCount = backgrounds.GetCount();
        m_background->RefreshList();
        m_background->SelectItem(round->m_BackgroundType, true);
    }
    if (!changed)
        return false;
    m_background->SelectItem(round->m_BackgroundType, true);
    // The round already holds this value; the call is made for the playfield, which still has to
    // be given it.
    SetRoundBackground(round, round->m_BackgroundType);
    ShowPaletteForBackground();
    return true;
}

void CLevelEditorStatusWindow::StepRound(bool forward)
{
    const uint32_t index = m_editor->GetRoundIndex();
    // Going on is checked for access as well, going back is not. MayGoOn is asked first, so at the
    // last round the access check is not reached and says nothing.
    if (!(forward ? MayGoOn(index) && RoundAccess_CheckOrSay(this, index + 1) : MayGoBack(index)))
        return;
    // Kept as the last step: switching rounds can replace this window, so no member may be used
    // after it.
    m_editor->SwitchToRound(forward ? index + 1 : index - 1);
}

void CLevelEditorStatusWindow::SetSelectionCount(uint32_t count)
{
    DString text;
    text.Format("%u", count);
    m_selectionCount->SetText(text);
}

// ---- the status lines ------------------------------------------------------------------------------

void CLevelEditorStatusWindow::Update(float seconds)
{
    CJToolDialog::Update(seconds);
    // The Background box's list closed, chosen from or not (Escape, a press
    // beside it): the keys are the editor's again.
    const bool listOpen = m_background->GetDropDown() != nullptr;
    // std::exchange stores the new state and returns the old one, so the keys are handed back
    // once, on the update where the list goes from open to closed.
    if (std::exchange(m_backgroundListOpen, listOpen) && !listOpen)
        LeaveKeysToEditor();
    if (CJWindow* polygonEditor = m_editor->GetPolygonEditor())
    {
        // The polygon editor works out its state anew before the flag is read; otherwise the
        // button would follow an outdated one.
        polygonEditor->UpdateEnabledState();
        m_polygonTool->SetEnabled(polygonEditor->IsEnabledFlag());
    }
    else
    {
        m_polygonTool->SetEnabled(false);
    }
    // The first test is needed because with neither a tool nor a polygon editor two null pointers
    // would compare equal.
    const bool polygonToolCurrent =
        m_editor->GetToolWindow() && m_editor->GetToolWindow() == m_editor->GetPolygonEditor();
    // The tool can also be closed or replaced without this button, so its check is taken off to
    // match. Clearing it this way attaches and closes nothing here.
    if (m_polygonTool->GetChecked() && !polygonToolCurrent)
        m_polygonTool->SetChecked(0);
    // Time is counted down in seconds, which spares the two checks from running on every update.
    m_countdown -= seconds;
    if (m_countdown < 0.0f)
        Recount();
}

void CLevelEditorStatusWindow::Recount()
{
    // Restarts the full second whatever the overshoot was, so after a long pause there is one
    // recount, not several to catch up. A direct call also puts off the next one.
    m_countdown = 1.0f;
    CBrickLayout* round = m_editor->GetRound();
    DString rings;
    // No round counts as passed, or the errors line would report missing rings with nothing
    // loaded.
    const bool ringsPassed = round ? CheckRings(round, &rings) : true;
    DString line("Rings:");
    line += rings;
    m_rings->SetText(line);

    DString errors;
    // The result is not needed, since an empty text is what makes the line read "Errors:none".
    if (round)
        CheckErrors(round, &errors);
    // A failed ring check is added to the errors too, so that line can not read "none" while rings
    // are missing.
    if (!ringsPassed)
        errors.AppendWithSeparator(", ", "missing rings");
    line = DString("Errors:");
    line += errors.IsEmpty() ? DString("none") : errors;
    m_errors->SetText(line);

    // Set again after each new text, so both lines keep to the inside of the window whatever their
    // length and follow a change in its width.
    m_rings->SetWidth(Width() - 2 * GetMargin());
    m_errors->SetWidth(Width() - 2 * GetMargin());
}
