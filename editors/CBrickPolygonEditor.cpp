/*
 * Runs a polygon tool over the one brick selected in the level editor. Switching it on loads that
 * brick into m_brickTarget and hands its polygon to the base window through m_target; switching it
 * off applies the edits, writes the sheet and drops the target. Meanwhile ToolHook watches the
 * selection and has the editor close the tool.
 */
#include "editors/CBrickPolygonEditor.h"

#include "editors/CLevelEditor.h"
#include "editors/CSelectedBricks.h"
#include "editors/EditorSave.h"
#include "editors/TestSeams.h"
#include "game/bricks/CBrickStyleSheet.h"

namespace
{

CJWindow* (*g_brickPolygonEditorMaker)(CLevelEditor*) = nullptr;

} // namespace

CJWindow* CreateBrickPolygonEditor(CLevelEditor* editor)
{
    return g_brickPolygonEditorMaker ? g_brickPolygonEditorMaker(editor) : new CBrickPolygonEditor(editor);
}

void BrickPolygonEditor_SetMaker(CJWindow* (*maker)(CLevelEditor* editor))
{
    g_brickPolygonEditorMaker = maker;
}

CBrickPolygonEditor::CBrickPolygonEditor(CLevelEditor* editor) : m_editor(editor) {}

CBrickBase* CBrickPolygonEditor::SoleSelectedBrick() const
{
    if (!m_editor)
        return nullptr;
    CSelectedBricks& selection = m_editor->GetSelection();
    return selection.GetCount() == 1 ? selection.GetAt(0) : nullptr;
}

void CBrickPolygonEditor::SetActive(bool active)
{
    CPolygonEditorWindow::SetActive(active);
    // The base class has already run, so a repeated call reaches it but neither loads nor saves
    // twice.
    if (active == m_toolActive)
        return;
    m_toolActive = active;
    if (active)
    {
        m_brickTarget.Activate(SoleSelectedBrick());
        SetTarget(m_brickTarget.GetPolygon() ? &m_target : nullptr);
        return;
    }
    // Edits must reach m_brickTarget before Deactivate saves them and lets the brick go.
    ApplyChanges();
    // The sheet stays edited in memory when its file cannot be written; the
    // failure is shown once.
    const BrickPolygonTarget::Deactivation done = m_brickTarget.Deactivate();
    if (done.sheet && !done.saved)
        ReportSaveFailure(done.sheet);
    SetTarget(nullptr);
}

void CBrickPolygonEditor::UpdateEnabledState()
{
    SetEnabled(BrickPolygonEditing_IsEnabledFor(SoleSelectedBrick()));
}

void CBrickPolygonEditor::ToolHook()
{
    if (!m_editor || !m_toolActive)
        return;
    // No target means the brick gave no polygon when the tool was switched on, so the tool closes
    // then too.
    if (!GetTarget() || m_brickTarget.MustClose(SoleSelectedBrick()))
        m_editor->CloseToolWindow();
}

Vector2D CBrickPolygonEditor::WindowToPolygon(const MousePoint& point)
{
    return m_brickTarget.ToPolygonPoint({float(point.x), float(point.y)});
}
