#pragma once
// The level editor's tool panel, "Brick Tool Palette", at the top right of
// the screen: its menu bar, the round navigation, the round's name and
// background, the selection count, the polygon and snap tools, the round's
// two status lines (refreshed once a second and after every edit) and the
// brick palette. It belongs to one level editor and works on its round.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "ui/CJDialog.h"

class CBrickLayout;
class CFrameInterface;
class CJButton;
class CJCheckBox;
class CJComboBox;
class CJStaticText;
class CJToggleButton;
class CLevelEditor;

class CLevelEditorStatusWindow : public CJToolDialog
{
public:
    static constexpr int32_t kSnapRadius = 6;

    // A child of the editor; the editor adds it.
    explicit CLevelEditorStatusWindow(CLevelEditor* editor);

    // The style sheets a round on that background may use: every sheet from
    // index 1 on (0 is never offered) of that background or of "Common";
    // "Common" first, then by the name of the brick class the sheet makes
    // (bytes), then by index.
    static void PaletteStyles(uint32_t background, std::vector<uint32_t>* out);
    // A palette button's name, tooltip (the brick type's name) and face (the
    // first frame of the sheet's editor button, or null).
    static void DescribeStyle(uint32_t style, DString* name, DString* tooltip, CFrameInterface** face);
    // The sheet's property window, the sheet its own owner, continuing the
    // property history.
    static void OpenStyle(uint32_t style);
    // The round takes the background and the playfield shows it (an index past
    // the list is ignored).
    static void SetRoundBackground(CBrickLayout* round, uint32_t background);
    // The two status lines' checks on the round; each writes its text and
    // answers whether the round passed.
    static bool CheckRings(CBrickLayout* round, DString* text);
    static bool CheckErrors(CBrickLayout* round, DString* text);

    void Update(float seconds) override;
    // The panel draws its frame and controls alone.
    bool MixOwnStillState(uint64_t& hash) override { return MixFrameStillState(hash); }
    JWINDOW_STILL_STATE(CLevelEditorStatusWindow);
    // Keys never reach the panel's controls.
    bool OnKeyDown(int) override { return false; }
    void OnChildNotify(CJWindow* child, int code) override;

    // Runs both round checks now and shows them; the next periodic run is a
    // second away.
    void Recount();
    // The round's name asked for again; true when it changed.
    bool RefreshRoundName();
    // The edited round's number and the arrows' states shown anew (the
    // round moved within its set).
    void RefreshRoundNumber();
    void SetSelectionCount(uint32_t count);
    // The style-sheet index new and repainted bricks get; 0 while the
    // palette is empty.
    uint32_t GetSelectedStyle() const;
    // Presses the palette button of the style; false when the palette does
    // not offer it.
    bool SelectStyle(uint32_t styleIndex);
    // The styles for the round's background again, the first one pressed.
    void RebuildPalette();
    // The round's background changed elsewhere (its property window): the
    // chooser shows it, the playfield takes it and the palette is made for
    // it. False when the chooser already showed it.
    bool FollowRoundBackground();
    // A palette button's double click.
    void OpenPaletteStyle(uint32_t position);
    // The editor's keys are its own again: a control that would take typed
    // letters (the Background box's field) waits for a press into it before
    // it takes keys again; the others keep their hot keys. Done when a
    // control is used or closes, and on a press on the playfield.
    void LeaveKeysToEditor();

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
    // What a control's notice does (OnChildNotify then gives the keys back).
    void HandleControl(CJWindow* child, int code);
    // The round's name as the player reads it.
    DString RoundName() const;
    // On: the polygon editor becomes the editor's tool window (the one
    // before detached) and is activated; off: the tool window is detached.
    void AttachPolygonTool(bool on);
    void BuildPaletteButtons();
    void ChooseBackground();
    // The palette's buttons shown anew for the round's background, the
    // window as tall as they need.
    void ShowPaletteForBackground();
    void StepRound(bool forward);

    CLevelEditor* m_editor;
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
    // How many backgrounds the box's list held when it last read it.
    uint32_t m_backgroundCount = 0;
    // The box's list was open at the last update.
    bool m_backgroundListOpen = false;
    CJToggleButton* m_polygonTool = nullptr;
    CJCheckBox* m_snapBox = nullptr;
    bool m_snap = true;
    std::vector<uint32_t> m_paletteStyles;
    std::vector<CJToggleButton*> m_paletteButtons;
    uint32_t m_selectedPosition = 0;
    // Seconds to the next recount; 0 recounts at the first update.
    float m_countdown = 0.0f;
};
