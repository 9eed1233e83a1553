#include "editors/LevelEditorStandIn.h"

#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameCalls.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "ui/CJWindow.h"

namespace {

CLevelEditor* g_editor = nullptr;
// The names made without a round.
uint32_t g_lastNameId = 0;

} // namespace

CLevelEditor::CLevelEditor(CJWindow* parent) : m_parent(parent)
{
    g_editor = this;
}

CLevelEditor::~CLevelEditor()
{
    if (g_editor == this)
        g_editor = nullptr;
}

CLevelEditor* CLevelEditor::Get()
{
    return g_editor;
}

void CLevelEditor::SetSelection(const std::vector<CBrickBase*>& bricks)
{
    m_selection = bricks;
    if (m_listener)
        m_listener->OnLevelEditorNotify(this, 1);
}

CBrickBase* CLevelEditor::GetSoleSelectedBrick() const
{
    return m_selection.size() == 1 ? m_selection.front() : nullptr;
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
    if (m_toolWindow && m_toolWindow != window)
        CloseToolWindow();
    m_toolWindow = window;
}

void CLevelEditor::DetachToolWindow(CJWindow* window)
{
    if (m_toolWindow == window)
        m_toolWindow = nullptr;
}

void CLevelEditor::CloseToolWindow()
{
    // Closed at its parent's next update: the caller may be running inside it.
    CJWindow* window = m_toolWindow;
    m_toolWindow = nullptr;
    if (window)
        window->CloseLater();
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
        candidate.AppendFormat("%u", ++g_lastNameId);
        std::vector<CBrickBase*> found;
        if (field)
            field->FindBricksByName(candidate.CStr(), &found);
        if (found.empty())
        {
            brick->SetName(candidate);
            return;
        }
    }
}
