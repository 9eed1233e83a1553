#pragma once
// The level editor's tool panel at the top right of the screen: its menu
// bar, the round navigation, the round's name and background, the
// selection count, the polygon and snap tools, the round's two status
// lines (refreshed once a second) and the brick palette. What the controls
// do is the level editor's (through LevelEditorStatusSeam).
#include "ui/CJDialog.h"

class CJButton;
class CJCheckBox;
class CJComboBox;
class CJStaticText;
class CJToggleButton;

class CLevelEditorStatusWindow : public CJToolDialog
{
public:
    explicit CLevelEditorStatusWindow(CJWindow* parent);

    void Update(float seconds) override;
    // Keys never reach the panel's controls.
    bool OnKeyDown(int) override { return false; }
    void OnChildNotify(CJWindow* child, int code) override;

    CJWindow* GetMenuBar() const { return m_menuBar; }
    CJButton* GetPreviousButton() const { return m_previous; }
    CJButton* GetRoundNumberButton() const { return m_roundNumber; }
    CJButton* GetNextButton() const { return m_next; }
    CJStaticText* GetRoundName() const { return m_roundName; }
    CJComboBox* GetBackgroundChoice() const { return m_background; }
    CJStaticText* GetSelectionCount() const { return m_selectionCount; }
    CJToggleButton* GetPolygonTool() const { return m_polygonTool; }
    CJCheckBox* GetSnapBox() const { return m_snapBox; }
    bool GetSnap() const { return m_snap; }
    static constexpr int32_t kSnapRadius = 6;
    // The palette's style-sheet index for new and repainted bricks (0: none).
    uint32_t GetSelectedStyle() const { return m_selectedStyle; }
    bool SelectStyle(uint32_t styleIndex);
    // The status lines now, the next refresh a second away.
    void Recount();
    void SetSelectionCount(uint32_t count);
    void RebuildPalette() {}
    CJStaticText* GetRingsLine() const { return m_rings; }
    CJStaticText* GetErrorsLine() const { return m_errors; }

private:
    void RefreshStatusLines();

    CJWindow* m_menuBar = nullptr;
    CJButton* m_previous = nullptr;
    CJButton* m_roundNumber = nullptr;
    CJButton* m_next = nullptr;
    CJStaticText* m_roundName = nullptr;
    CJStaticText* m_backgroundLabel = nullptr;
    CJStaticText* m_selectedLabel = nullptr;
    CJStaticText* m_selectionCount = nullptr;
    CJStaticText* m_rings = nullptr;
    CJStaticText* m_errors = nullptr;
    CJComboBox* m_background = nullptr;
    CJToggleButton* m_polygonTool = nullptr;
    CJCheckBox* m_snapBox = nullptr;
    bool m_snap = true;
    uint32_t m_selectedStyle = 0;
    // Seconds to the next refresh of the status lines; 0 refreshes them at
    // the first update.
    float m_countdown = 0.0f;
};
