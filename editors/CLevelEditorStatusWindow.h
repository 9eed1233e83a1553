#pragma once
// The level editor's tool panel, "Brick Tool Palette", at the top right of
// the screen: its menu bar, the round navigation, the round's name and
// background, the selection count, the polygon and snap tools, the round's
// two status lines (refreshed once a second and after every edit) and the
// brick palette. What the controls do to the round is the level editor's
// (through LevelEditorStatusSeam).
#include <cstdint>
#include <vector>

#include "ui/CJDialog.h"

class CJButton;
class CJCheckBox;
class CJComboBox;
class CJStaticText;
class CJToggleButton;

class CLevelEditorStatusWindow : public CJToolDialog
{
public:
    static constexpr int32_t kSnapRadius = 6;

    explicit CLevelEditorStatusWindow(CJWindow* parent);

    void Update(float seconds) override;
    // Keys never reach the panel's controls.
    bool OnKeyDown(int) override { return false; }
    void OnChildNotify(CJWindow* child, int code) override;

    // Runs both round checks now and shows them; the next periodic run is a
    // second away.
    void Recount();
    // The round's name asked for again; true when it changed.
    bool RefreshRoundName();
    void SetSelectionCount(uint32_t count);
    // The style-sheet index new and repainted bricks get; 0 while the
    // palette is empty.
    uint32_t GetSelectedStyle() const;
    // Presses the palette button of the style; false when the palette does
    // not offer it.
    bool SelectStyle(uint32_t styleIndex);
    // The styles for the round's background again, the first one pressed.
    void RebuildPalette();
    // A palette button's double click.
    void OpenPaletteStyle(uint32_t position);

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
    CJStaticText* GetRingsLine() const { return m_rings; }
    CJStaticText* GetErrorsLine() const { return m_errors; }
    const std::vector<uint32_t>& GetPaletteStyles() const { return m_paletteStyles; }
    const std::vector<CJToggleButton*>& GetPaletteButtons() const { return m_paletteButtons; }
    uint32_t GetSelectedPalettePosition() const { return m_selectedPosition; }

private:
    void BuildPaletteButtons();
    void ChooseBackground();
    void StepRound(bool forward);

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
    std::vector<uint32_t> m_paletteStyles;
    std::vector<CJToggleButton*> m_paletteButtons;
    uint32_t m_selectedPosition = 0;
    // Seconds to the next recount; 0 recounts at the first update.
    float m_countdown = 0.0f;
};
