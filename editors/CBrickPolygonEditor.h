#pragma once
// The level editor's polygon tool over the sole selected brick: a path
// brick's own path, or the collision polygon of the brick's style sheet,
// which is saved to its file when the tool is switched off.
#include "editors/CPolygonEditorWindow.h"
#include "game/bricks/BrickPolygonEditing.h"
#include "ui/WindowHandle.h"

class CLevelEditor;

class CBrickPolygonEditor : public CPolygonEditorWindow
{
public:
    explicit CBrickPolygonEditor(CLevelEditor* editor);

    // On: edits the sole selected brick. Off: applies the edits, saves the
    // sheet and lets the brick go. Only a change of state acts.
    void SetActive(bool active) override;
    // Enabled while the sole selected brick's polygon may be edited.
    void UpdateEnabledState() override;
    // Asks the editor to close the tool once its brick is not the sole selection.
    void ToolHook() override;
    bool ToolQuery() override { return true; }
    Vector2D WindowToPolygon(const MousePoint& point) override;

    bool IsToolActive() const { return m_toolActive; }
    CBrickBase* GetBrick() const { return m_brickTarget.GetBrick(); }

private:
    class Target : public CPolygonEditTarget
    {
    public:
        explicit Target(BrickPolygonTarget& bricks) : m_bricks(bricks) {}
        Polygon2D* GetPolygon() override { return m_bricks.GetPolygon(); }
        void SetPolygon(const Polygon2D& polygon) override { m_bricks.SetPolygon(polygon); }

    private:
        BrickPolygonTarget& m_bricks;
    };

    CBrickBase* SoleSelectedBrick() const;

    // The editor owns the tool, which may still be deleted after it.
    WindowHandleOf<CLevelEditor> m_editor;
    BrickPolygonTarget m_brickTarget;
    Target m_target{m_brickTarget};
    bool m_toolActive = false;
};

// The level editor's polygon tool, which the editor owns.
CJWindow* CreateBrickPolygonEditor(CLevelEditor* editor);
