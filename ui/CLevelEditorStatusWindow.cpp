/*
 * Builds the level editor's tool panel and keeps it in step with the round being edited. Round
 * data and actions go through one shared LevelEditorStatusSeam, whose callbacks are tested before
 * they are called, so the panel also comes up with none of them set. The constructor places each
 * control against one added earlier, so its order is the layout. Clicks come back through
 * OnChildNotify, which hands them to the seam or records the chosen palette position. Update
 * follows the polygon tool's state and, on a countdown, has Recount rewrite the two status lines.
 */
#include "ui/CLevelEditorStatusWindow.h"

#include <algorithm>

#include "foundation/DString.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "objects/BoundMethodAction.h"
#include "objects/VirtualArrayBase.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJComboBox.h"
#include "ui/CJStaticText.h"
#include "ui/LevelEditorStatusSeam.h"

// The one seam object, built at the first call and kept until the program ends. It is returned by
// reference, so a callback set later is seen by the next method that asks for it.
LevelEditorStatusSeam& LevelEditorStatus_Seam()
{
    static LevelEditorStatusSeam seam;
    return seam;
}

namespace {

constexpr int32_t kD = CJWindow::kDefaultOffset;
constexpr int32_t kPaletteButtonWidth = 41;
constexpr int32_t kPaletteButtonHeight = 25;
// Buttons in one palette row. BuildPaletteButtons uses it both to start a new row and to find the
// button above.
constexpr size_t kPaletteRow = 4;

uint32_t RoundIndex()
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    return seam.getRoundIndex ? seam.getRoundIndex() : 0;
}

// Without a callback there is one round. Together with index 0 from RoundIndex this keeps both
// navigation buttons disabled.
uint32_t RoundCount()
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    return seam.getRoundCount ? seam.getRoundCount() : 1;
}

// The test for 0 must come first, because index - 1 would wrap round to a huge number. An index
// just past the end may still step back: with 3 rounds and index 3, 2 < 3 holds.
bool MayGoBack(uint32_t index)
{
    return index > 0 && index - 1 < RoundCount();
}

// The next round has to exist and the current one has to be completed. With no hasCompletedRound
// callback there is no going on. The constructor and StepRound share this rule, so the button and
// its action agree.
bool MayGoOn(uint32_t index)
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    return index + 1 < RoundCount() && seam.hasCompletedRound && seam.hasCompletedRound(index);
}

// "Ed.Poly": a toggle of its own, not one of a group, so its key turns the
// tool off as well as on, as a click does.
class CPolygonToolToggle : public CJToggleButton
{
public:
    explicit CPolygonToolToggle(CJWindow* parent) : CJToggleButton(parent, "Ed.Poly", nullptr) {}
    // Returns false while disabled, which leaves the key untaken. Otherwise it goes through Click
    // instead of setting the check itself.
    bool ActivateByHotKey() override
    {
        if (!IsEnabledFlag())
            return false;
        Click();
        return true;
    }
};

// The polygon tool's window, or null when there is none. Callers treat null as the tool not being
// available.
CJWindow* PolygonEditor()
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    return seam.getPolygonEditorWindow ? seam.getPolygonEditorWindow() : nullptr;
}

} // namespace

CLevelEditorStatusWindow::CLevelEditorStatusWindow(CJWindow* parent) : CJToolDialog(parent, 1)
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    const uint32_t index = RoundIndex();
    SetText(DString("Brick Tool Palette"));

    // The menu bar is optional. m_menuBar stays null without it, and the width adjustment further
    // down tests for that.
    if (seam.createMenuBar && (m_menuBar = seam.createMenuBar(this)))
        AddChild(m_menuBar, WindowPlacement::kTopLeft, nullptr, kD, kD, 0);

    DString arrow;
    // A single left-pointing triangle, appended by code point. The same string is cleared and
    // reused for the right-pointing one.
    arrow.AppendRepeated(0x25C4, 1);
    m_previous = new CJButton(this, arrow, nullptr);
    AddChild(m_previous, WindowPlacement::kBelowPrevious, nullptr, 6, kD, 0);
    m_previous->SetHotKey(TypedKey::kLeft);
    m_previous->SetEnabled(MayGoBack(index));

    DString number;
    if (seam.formatRoundNumber)
        seam.formatRoundNumber(index, &number);
    m_roundNumber = new CJButton(this, number, nullptr);
    AddChild(m_roundNumber, WindowPlacement::kRightOfPrevious, nullptr, kD, kD, 0);

    arrow.Clear();
    arrow.AppendRepeated(0x25BA, 1);
    m_next = new CJButton(this, arrow, nullptr);
    AddChild(m_next, WindowPlacement::kRightOfPrevious, nullptr, kD, kD, 0);
    m_next->SetHotKey(TypedKey::kRight);
    m_next->SetEnabled(MayGoOn(index));

    DString name;
    if (seam.getRoundName)
        seam.getRoundName(&name);
    m_roundName = new CJStaticText(this, "");
    // The name is set after construction and through SetTextQuiet, the same call RefreshRoundName
    // uses.
    m_roundName->SetTextQuiet(name);
    AddChild(m_roundName, WindowPlacement::kBelow, m_previous, kD, kD, 0);

    m_backgroundLabel = new CJStaticText(this, "Background:");
    AddChild(m_backgroundLabel, WindowPlacement::kBelow, m_roundName, kD, kD, 0);
    // Without a background list there is no combo box and m_background stays null, which is why
    // OnChildNotify checks that child is not null before comparing the two.
    if (VirtualArrayBase* backgrounds = seam.getBackgroundList ? seam.getBackgroundList() : nullptr)
    {
        m_background = new CJComboBox(this, backgrounds, nullptr, 10);
        m_background->SelectItem(seam.getRoundBackground ? seam.getRoundBackground() : 0, true);
        // Spans the navigation row, so both arrow buttons must be placed by now. With the left one
        // starting at 6 and the right one ending at 110, the box is 104 wide.
        m_background->SetWidth(m_next->GetRect().right - m_previous->GetRect().left);
        AddChild(m_background, WindowPlacement::kRightOfPreviousCentred, m_backgroundLabel, kD, kD, 0);
    }

    m_selectedLabel = new CJStaticText(this, "Qty. Selected:");
    AddChild(m_selectedLabel, WindowPlacement::kBelow, m_backgroundLabel, kD, kD, 0);
    m_selectionCount = new CJStaticText(this, "0");
    AddChild(m_selectionCount, WindowPlacement::kRightOfPrevious, m_selectedLabel, kD, kD, 0);

    m_polygonTool = new CPolygonToolToggle(this);
    AddChild(m_polygonTool, WindowPlacement::kBelow, m_selectedLabel, kD, kD, 0);
    m_polygonTool->SetShortcutKey('P');
    m_polygonTool->SetEnabled(PolygonEditor() != nullptr);

    // Read before the check box is made, because the box is given the address of m_snap and works
    // on the member directly. A missing setting means on.
    m_snap = Ini_ReadInt(SettingsFile::GetFileName(), "Editor", "Snap", 1) != 0;
    m_snapBox = new CJCheckBox(this, DString("Snap Tool"), &m_snap, nullptr);
    AddChild(m_snapBox, WindowPlacement::kBelow, m_polygonTool, kD, kD, 0);

    m_rings = new CJStaticText(this, "");
    AddChild(m_rings, WindowPlacement::kBelow, m_snapBox, kD, kD, 0);
    m_errors = new CJStaticText(this, "");
    AddChild(m_errors, WindowPlacement::kBelow, m_rings, kD, kD, 0);

    // Needs m_errors in place, since the first palette button goes below it. It also has to
    // precede the width and position steps below, which depend on the panel's width with the
    // palette in it.
    RebuildPalette();

    if (m_menuBar)
        m_menuBar->SetWidth(Width() - 2 * GetMargin());
    // The name gets the width of the window's inside, so that a long name
    // is shortened at a word rather than at its label's first letters.
    m_roundName->SetWidth(std::max(m_roundName->Width(), Width() - GetMargin() - m_roundName->GetRect().left));
    // Not yet among the parent's children: the screen is the top of the parent chain.
    CJWindow* screen = parent;
    while (screen && screen->GetParent())
        screen = screen->GetParent();
    // Puts the panel in the top right corner: on a screen 800 wide, a panel 190 wide goes to x =
    // 610. LoadPlacement follows, so that it has the last word on the position.
    if (screen)
        SetPosition(screen->Width() - Width(), 0);
    LoadPlacement("Brick Tool Palette", false);
}

// Fetches the name again and touches the label only if it differs. The result tells the caller
// whether the label changed.
bool CLevelEditorStatusWindow::RefreshRoundName()
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    DString name;
    if (seam.getRoundName)
        seam.getRoundName(&name);
    if (name.Compare(m_roundName->GetText()) == 0)
        return false;
    m_roundName->SetTextQuiet(name);
    return true;
}

// ---- the palette -----------------------------------------------------------------------------------

void CLevelEditorStatusWindow::RebuildPalette()
{
    // Emptied first, so a missing callback gives an empty palette and not the styles of the last
    // build.
    m_paletteStyles.clear();
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    if (seam.getPaletteStyles)
        seam.getPaletteStyles(&m_paletteStyles);
    BuildPaletteButtons();
}

// Makes one toggle button for each entry of m_paletteStyles, in the same order. The rest of the
// class relies on m_paletteButtons[i] and m_paletteStyles[i] belonging together, so the two lists
// must change together.
void CLevelEditorStatusWindow::BuildPaletteButtons()
{
    // From the back, because each button was built with a pointer to the one before it. This way
    // none outlives the button it was given.
    while (!m_paletteButtons.empty())
    {
        delete m_paletteButtons.back();
        m_paletteButtons.pop_back();
    }
    // Position 0 matches the first button, which is checked at the end. A rebuild therefore drops
    // the user's earlier choice.
    m_selectedPosition = 0;
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    for (size_t i = 0; i < m_paletteStyles.size(); ++i)
    {
        const uint32_t style = m_paletteStyles[i];
        DString name;
        DString tooltip;
        CFrameInterface* face = nullptr;
        if (seam.describeStyle)
            seam.describeStyle(style, &name, &tooltip, &face);
        // The name is shown only when the style has no picture. Each button gets its predecessor,
        // and the first gets null, which ties them into one group.
        auto* button = new CJToggleButton(this, face ? DString() : name,
                                          m_paletteButtons.empty() ? nullptr : m_paletteButtons.back());
        if (face)
            button->SetImage(face, false, true);
        button->SetSize(kPaletteButtonWidth, kPaletteButtonHeight);
        if (!tooltip.IsEmpty())
            button->SetTooltip(tooltip, 1);
        // The action carries the position and not the style, so OpenPaletteStyle looks the style
        // up when the double click comes.
        button->SetDoubleClickAction(new BoundMethodActionWithArgument<CLevelEditorStatusWindow, uint32_t>(
            this, &CLevelEditorStatusWindow::OpenPaletteStyle, uint32_t(i)));
        // Button 0 goes below the error line. Button 4 starts a row below button 0, button 8 below
        // button 4, and the others follow their predecessor to the right.
        if (i == 0)
            AddChild(button, WindowPlacement::kBelow, m_errors, kD, kD, 0);
        else if (i % kPaletteRow == 0)
            AddChild(button, WindowPlacement::kBelow, m_paletteButtons[i - kPaletteRow], kD, kD, 0);
        else
            AddChild(button, WindowPlacement::kRightOfPreviousBottomAligned, nullptr, kD, kD, 0);
        m_paletteButtons.push_back(button);
    }
    if (!m_paletteButtons.empty())
        m_paletteButtons.front()->SetChecked(1);
}

// Gives 0 for an empty palette, where position 0 is already outside the list.
uint32_t CLevelEditorStatusWindow::GetSelectedStyle() const
{
    return m_selectedPosition < m_paletteStyles.size() ? m_paletteStyles[m_selectedPosition] : 0;
}

// Picks the first button with this style and returns true. A style the palette lacks returns false
// and leaves the selection as it was.
bool CLevelEditorStatusWindow::SelectStyle(uint32_t styleIndex)
{
    for (size_t i = 0; i < m_paletteStyles.size(); ++i)
    {
        if (m_paletteStyles[i] != styleIndex)
            continue;
        m_paletteButtons[i]->SetChecked(1);
        m_selectedPosition = uint32_t(i);
        return true;
    }
    return false;
}

void CLevelEditorStatusWindow::OpenPaletteStyle(uint32_t position)
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    if (position < m_paletteStyles.size() && seam.openStyle)
        seam.openStyle(m_paletteStyles[position]);
}

// ---- the controls ----------------------------------------------------------------------------------

void CLevelEditorStatusWindow::OnChildNotify(CJWindow* child, int code)
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    // Each control handled here returns at once. Whatever matches none of them reaches the base
    // class at the end.
    if (child && code == WindowNotify::kChosen)
    {
        if (child == m_roundNumber)
        {
            if (seam.roundNumberAction)
                seam.roundNumberAction();
            return;
        }
        if (child == m_previous || child == m_next)
        {
            StepRound(child == m_next);
            return;
        }
        if (child == m_snapBox)
        {
            // The box has already changed m_snap through its pointer, so the new value only needs
            // saving. The constructor reads the same key.
            Ini_WriteInt(SettingsFile::GetFileName(), "Editor", "Snap", m_snap ? 1 : 0);
            return;
        }
        if (child == m_polygonTool)
        {
            if (seam.setPolygonToolAttached)
                seam.setPolygonToolAttached(m_polygonTool->GetChecked() != 0);
            return;
        }
        for (size_t i = 0; i < m_paletteButtons.size(); ++i)
            if (child == m_paletteButtons[i])
            {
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

// Passes the chosen background on, then rebuilds the palette. The order matters: the styles are
// asked for once the round has its new background. An id at or past the list's count is ignored,
// and nothing is rebuilt.
void CLevelEditorStatusWindow::ChooseBackground()
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    VirtualArrayBase* backgrounds = seam.getBackgroundList ? seam.getBackgroundList() : nullptr;
    const uint32_t choice = m_background->GetSelectedItemId();
    if (!backgrounds || choice >= backgrounds->GetCount())
        return;
    if (seam.setRoundBackground)
        seam.setRoundBackground(choice);
    RebuildPalette();
}

// Checks the rules again with the current index, since the buttons were enabled for the index the
// panel was built with. MayGoBack also guarantees that index - 1 does not wrap. Nothing of the
// panel is touched after the switch.
void CLevelEditorStatusWindow::StepRound(bool forward)
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    const uint32_t index = RoundIndex();
    if (!(forward ? MayGoOn(index) : MayGoBack(index)) || !seam.switchToRound)
        return;
    seam.switchToRound(forward ? index + 1 : index - 1);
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
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    if (CJWindow* polygonEditor = PolygonEditor())
    {
        // The editor window brings its own enabled state up to date first. The toggle then copies
        // it.
        polygonEditor->UpdateEnabledState();
        m_polygonTool->SetEnabled(polygonEditor->IsEnabledFlag());
    }
    else
    {
        m_polygonTool->SetEnabled(false);
    }
    // The tool can be dropped without a click on this button, so the check is taken off once the
    // seam no longer reports the tool as current.
    if (m_polygonTool->GetChecked() && (!seam.isPolygonToolCurrent || !seam.isPolygonToolCurrent()))
        m_polygonTool->SetChecked(0);
    // With 0.3 seconds an update, 1.0 falls to 0.7, 0.4, 0.1 and then below zero, so the fourth
    // update recounts.
    m_countdown -= seconds;
    if (m_countdown < 0.0f)
        Recount();
}

// Also callable directly. Restarting the countdown here, and not in Update, puts the next
// automatic refresh a full second after any call.
void CLevelEditorStatusWindow::Recount()
{
    m_countdown = 1.0f;
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    DString rings;
    // With no ring check the rings count as passed, so no error is added for them below.
    const bool ringsPassed = seam.checkRings ? seam.checkRings(&rings) : true;
    DString line("Rings:");
    line += rings;
    m_rings->SetText(line);

    DString errors;
    if (seam.checkErrors)
        seam.checkErrors(&errors);
    // Appended after the seam's own errors, so the ring failure shows in both lines. If neither
    // check finds anything, the line reads "Errors:none".
    if (!ringsPassed)
        errors.AppendWithSeparator(", ", "missing rings");
    line = DString("Errors:");
    line += errors.IsEmpty() ? DString("none") : errors;
    m_errors->SetText(line);

    // Set after the texts, so both lines span the inside of the window whatever they say.
    m_rings->SetWidth(Width() - 2 * GetMargin());
    m_errors->SetWidth(Width() - 2 * GetMargin());
}
