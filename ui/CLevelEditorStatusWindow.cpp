#include "ui/CLevelEditorStatusWindow.h"

#include "foundation/DString.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJComboBox.h"
#include "ui/CJStaticText.h"
#include "ui/LevelEditorStatusSeam.h"

LevelEditorStatusSeam& LevelEditorStatus_Seam()
{
    static LevelEditorStatusSeam seam;
    return seam;
}

namespace {

constexpr int32_t kD = CJWindow::kDefaultOffset;

uint32_t RoundIndex()
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    return seam.getRoundIndex ? seam.getRoundIndex() : 0;
}

} // namespace

CLevelEditorStatusWindow::CLevelEditorStatusWindow(CJWindow* parent) : CJToolDialog(parent, 1)
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    const uint32_t index = RoundIndex();
    const uint32_t count = seam.getRoundCount ? seam.getRoundCount() : 1;

    if (seam.createMenuBar && (m_menuBar = seam.createMenuBar(this)))
        AddChild(m_menuBar, 1, nullptr, kD, kD, 0);

    DString arrow;
    arrow.AppendRepeated(0x25C4, 1);
    m_previous = new CJButton(this, arrow, nullptr);
    AddChild(m_previous, 8, nullptr, 6, kD, 0);
    m_previous->SetHotKey(11);
    m_previous->SetEnabled(index > 0);

    DString number;
    if (seam.formatRoundNumber)
        seam.formatRoundNumber(index, &number);
    m_roundNumber = new CJButton(this, number, nullptr);
    AddChild(m_roundNumber, 14, nullptr, kD, kD, 0);

    arrow.Clear();
    arrow.AppendRepeated(0x25BA, 1);
    m_next = new CJButton(this, arrow, nullptr);
    AddChild(m_next, 14, nullptr, kD, kD, 0);
    m_next->SetHotKey(12);
    m_next->SetEnabled(index + 1 < count && seam.hasCompletedRound && seam.hasCompletedRound(index));

    DString name;
    if (seam.getRoundName)
        seam.getRoundName(&name);
    m_roundName = new CJStaticText(this, "");
    m_roundName->SetTextQuiet(name);
    AddChild(m_roundName, 7, m_previous, kD, kD, 0);

    m_backgroundLabel = new CJStaticText(this, "Background:");
    AddChild(m_backgroundLabel, 7, m_roundName, kD, kD, 0);
    if (VirtualArrayBase* backgrounds = seam.getBackgroundList ? seam.getBackgroundList() : nullptr)
    {
        m_background = new CJComboBox(this, backgrounds, nullptr, 10);
        m_background->SelectItem(seam.getRoundBackground ? seam.getRoundBackground() : 0, true);
        m_background->SetWidth(m_next->GetRect().right - m_previous->GetRect().left);
        AddChild(m_background, 16, m_backgroundLabel, kD, kD, 0);
    }

    m_selectedLabel = new CJStaticText(this, "Qty. Selected:");
    AddChild(m_selectedLabel, 7, m_backgroundLabel, kD, kD, 0);
    m_selectionCount = new CJStaticText(this, "0");
    AddChild(m_selectionCount, 14, m_selectedLabel, kD, kD, 0);

    m_polygonTool = new CJToggleButton(this, "Ed.Poly", nullptr);
    AddChild(m_polygonTool, 7, m_selectedLabel, kD, kD, 0);
    m_polygonTool->SetShortcutKey('P');

    m_snap = Ini_ReadInt(SettingsFile::GetFileName(), "Editor", "Snap", 1) != 0;
    m_snapBox = new CJCheckBox(this, DString("Snap Tool"), &m_snap, nullptr);
    AddChild(m_snapBox, 7, m_polygonTool, kD, kD, 0);

    m_rings = new CJStaticText(this, "");
    AddChild(m_rings, 7, m_snapBox, kD, kD, 0);
    m_errors = new CJStaticText(this, "");
    AddChild(m_errors, 7, m_rings, kD, kD, 0);

    if (seam.addBrickPalette)
        seam.addBrickPalette(this);

    if (m_menuBar)
        m_menuBar->SetWidth(Width() - 2 * GetMargin());
    // Not yet among the parent's children: the screen is the top of the parent chain.
    CJWindow* screen = parent;
    while (screen && screen->GetParent())
        screen = screen->GetParent();
    if (screen)
        SetPosition(screen->Width() - Width(), 0);
    LoadPlacement("Brick Tool Palette", false);
}

void CLevelEditorStatusWindow::OnChildNotify(CJWindow* child, int code)
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    if (child == m_roundNumber && code == 0 && seam.roundNumberAction)
    {
        seam.roundNumberAction();
        return;
    }
    CJToolDialog::OnChildNotify(child, code);
}

void CLevelEditorStatusWindow::Update(float seconds)
{
    CJToolDialog::Update(seconds);
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    if (CJWindow* polygonEditor = seam.getPolygonEditorWindow ? seam.getPolygonEditorWindow() : nullptr)
    {
        polygonEditor->UpdateEnabledState();
        m_polygonTool->SetEnabled(polygonEditor->IsEnabledFlag());
    }
    if (seam.isPolygonToolCurrent && !seam.isPolygonToolCurrent() && m_polygonTool->GetChecked())
        m_polygonTool->SetChecked(0);
    m_countdown -= seconds;
    if (m_countdown < 0.0f)
    {
        m_countdown = 1.0f;
        RefreshStatusLines();
    }
}

void CLevelEditorStatusWindow::RefreshStatusLines()
{
    const LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    DString rings;
    const bool ringsPassed = seam.checkRings ? seam.checkRings(&rings) : true;
    DString line("Rings: ");
    line += rings;
    m_rings->SetText(line);

    DString errors;
    if (seam.checkErrors)
        seam.checkErrors(&errors);
    if (!ringsPassed)
        errors.AppendWithSeparator(", ", "missing rings");
    line = DString("Errors: ");
    line += errors.IsEmpty() ? DString("none") : errors;
    m_errors->SetText(line);

    m_rings->SetWidth(Width() - 2 * GetMargin());
    m_errors->SetWidth(Width() - 2 * GetMargin());
}

bool CLevelEditorStatusWindow::SelectStyle(uint32_t styleIndex)
{
    m_selectedStyle = styleIndex;
    return true;
}

void CLevelEditorStatusWindow::Recount()
{
    m_countdown = 1.0f;
    RefreshStatusLines();
}

void CLevelEditorStatusWindow::SetSelectionCount(uint32_t count)
{
    m_selectionCount->SetTextFromInt(int(count));
}
