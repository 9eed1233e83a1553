#pragma once
// The target picker: the property row of a script reference's "Name". An
// edit box, "Pick", and "(Qty N)", the number of bricks of the round with the
// typed name (enabled only when there are some), which closes the property
// window and selects them. "Pick" opens "Select Layer Part" as the level
// editor's tool window in its picking mode: the designer's selection fills
// its box, and "OK", Enter or a double click copies the box into the row.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editors/CPropertyEditor.h"
#include "editors/CLevelEditor.h"
#include "ui/CJDialog.h"
#include "ui/WindowHandle.h"

class CBrickBase;
class CJButton;
class CJEditBox;
class CJStaticText;
class CSelectLayerPartDialog;

class CTargetPickerEditor : public CPropertyEditor
{
public:
    using CPropertyEditor::CPropertyEditor;
    ~CTargetPickerEditor() override;

    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;
    // The window closes: the pick ends with it. The row's destructor does
    // the same, so the dialog never outlives the row's window.
    void CloseOwnWindows() override;

    // The dialog's answer: the text goes into the box and the property.
    void TakeText(const DString& text);

    CJEditBox* GetEditBox() const { return m_box; }
    CJButton* GetPickButton() const { return m_pick; }
    CJButton* GetCountButton() const { return m_count; }
    CSelectLayerPartDialog* GetDialog() const { return m_dialog.Get(); }

private:
    void SetPropertyFromBox();
    void UpdateCount();
    void OpenDialog();

    CJEditBox* m_box = nullptr;
    CJButton* m_pick = nullptr;
    CJButton* m_count = nullptr;
    bool m_enabled = true;
    WindowHandleOf<CSelectLayerPartDialog> m_dialog;
};

class CSelectLayerPartDialog : public CJDialog
{
public:
    // Opened by the row, which closes it as it goes.
    CSelectLayerPartDialog(CJWindow* parent, CTargetPickerEditor* row, const DString& text);
    ~CSelectLayerPartDialog() override;
    // Picking ends as it closes: the palette comes back.
    void Destroy() override;

    bool OnKeyDown(int key) override;
    // The level editor tells its pick listener (editor, 1) for a selection
    // change and (editor, 0) for a double click.
    void OnChildNotify(CJWindow* child, int code) override;
    void OnLevelEditorNotify(CLevelEditor* editor, int code);

    // Selects the bricks named as the box says.
    void SelectNamedBricks();
    // Copies the text into the row and closes.
    void Accept();
    // The row lets go of it (a window's row is not a window): nothing is copied.
    void ForgetRow() { m_row = nullptr; }

    CJEditBox* GetEditBox() const { return m_box; }
    CJButton* GetOkButton() const { return m_ok; }
    CJStaticText* GetCountLabel() const { return m_countLabel; }

private:
    void UpdateCount();

    CTargetPickerEditor* m_row;
    CJEditBox* m_box = nullptr;
    CJButton* m_ok = nullptr;
    CJStaticText* m_countLabel = nullptr;
    // Set while the dialog changes the selection itself, so the selection's
    // notice does not write the box back.
    bool m_selecting = false;
};

// The bricks of the playfield named so (any case); none for an empty name.
std::vector<CBrickBase*> TargetPicker_FindBricks(const DString& name);
// "(Qty N)".
DString TargetPicker_CountText(std::size_t count);
