/*
 * Holds a brick selection, a picking mode with one listener, a slot for one tool window and the
 * round being edited, all reached through one global editor pointer. Selection changes and double
 * clicks go to the listener, so outside the picking mode nobody is told. Unique names come from
 * the edited round if there is one, otherwise from a counter tested against the playfield.
 */
#include "editors/CLevelEditor.h"

#include "editors/CPropertyWindow.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameCalls.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "ui/CJWindow.h"

namespace {

// The editor constructed last takes this over from an earlier one.
CLevelEditor* g_editor = nullptr;
// The names made without a round.
uint32_t g_lastNameId = 0;

} // namespace

CLevelEditor::CLevelEditor(CJWindow* parent) : m_parent(parent)
{
    m_selection.SetOwnsBricks(false);
    g_editor = this;
}

CLevelEditor::~CLevelEditor()
{
    // A newer editor may hold the pointer by now; destroying the older one must not clear it.
    if (g_editor == this)
        g_editor = nullptr;
}

CLevelEditor* CLevelEditor::Get()
{
    return g_editor;
}

void CLevelEditor::SetSelection(const std::vector<CBrickBase*>& bricks)
{
    m_selection.Clear();
    for (CBrickBase* brick : bricks)
        m_selection.Append(brick);
    // The first of the given bricks becomes the primary one, whereas SelectBrick makes the brick
    // just added primary.
    m_primary = bricks.empty() ? nullptr : bricks.front();
    if (m_listener)
        m_listener->OnLevelEditorNotify(this, 1);
}

void CLevelEditor::SelectBrick(CBrickBase* brick, bool add)
{
    if (!brick || !add)
        m_selection.Clear();
    m_selection.Append(brick);
    m_primary = brick;
    if (m_listener)
        m_listener->OnLevelEditorNotify(this, 1);
}

CBrickBase* CLevelEditor::GetSoleSelectedBrick() const
{
    return m_selection.GetCount() == 1 ? m_selection.GetAt(0) : nullptr;
}

bool CLevelEditor::IsWritable() const
{
    return m_round != nullptr;
}

uint32_t CLevelEditor::GetRoundIndex() const
{
    CPlayfield* field = GetPlayfield();
    return field ? field->GetRoundIndex() : 0;
}

CObject* CLevelEditor::GetObjectHoldingRound() const
{
    return m_round;
}

void CLevelEditor::OpenPrimaryPropertyWindow()
{
    if (m_primary)
        PropertyWindow_Open(m_primary, GetObjectHoldingRound(), false);
}

void CLevelEditor::SwitchAfterEvent(std::function<void()> change)
{
    if (change)
        change();
}

void CLevelEditor::DoubleClick()
{
    if (m_listener)
        m_listener->OnLevelEditorNotify(this, 0);
}

void CLevelEditor::BeginPickMode(Listener* listener)
{
    CloseToolWindow();
    m_picking = true;
    m_listener = listener;
}

void CLevelEditor::EndPickMode()
{
    m_picking = false;
    m_listener = nullptr;
}

void CLevelEditor::AttachToolWindow(CJWindow* window)
{
    // Attaching the window that is already in the slot must not close it.
    if (m_toolWindow && m_toolWindow != window)
        CloseToolWindow();
    m_toolWindow = window;
}

void CLevelEditor::DetachToolWindow(CJWindow* window)
{
    // A window that has been replaced may detach late; it must not empty the slot of its
    // successor.
    if (m_toolWindow == window)
        m_toolWindow = nullptr;
}

void CLevelEditor::CloseToolWindow()
{
    // Closed at its parent's next update: the caller may be running inside it.
    CJWindow* window = m_toolWindow;
    // Emptied before CloseLater, so the slot is free at once and the old window's own detach finds
    // nothing to undo.
    m_toolWindow = nullptr;
    if (window)
        window->CloseLater();
}

void LevelEditor_GiveUniqueName(CBrickBase* brick)
{
    if (!brick)
        return;
    const DString base(brick->GetCategoryName() ? brick->GetCategoryName() : "Brick");
    CLevelEditor* editor = CLevelEditor::Get();
    if (CBrickLayout* round = editor ? editor->GetEditedRound() : nullptr)
    {
        brick->SetName(round->NewBrickName(base));
        return;
    }
    CPlayfield* field = GetPlayfield();
    for (;;)
    {
        DString candidate = base;
        candidate += '#';
        // One counter serves every base name and is not reset between calls. Starting from 0 with
        // "Brick#1" and "Brick#2" on the playfield, the loop ends at "Brick#3".
        candidate.AppendFormat("%u", ++g_lastNameId);
        std::vector<CBrickBase*> found;
        // Without a playfield the list stays empty and the first candidate is taken.
        if (field)
            field->FindBricksByName(candidate.CStr(), &found);
        if (found.empty())
        {
            brick->SetName(candidate);
            return;
        }
    }
}

void LevelEditor_ForgetBeforeDelete(CObject*)
{
    ClosePropertyWindow();
}
