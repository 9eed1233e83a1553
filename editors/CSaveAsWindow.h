#pragma once
// The dialog that names and places a new file: its folder (relative to the
// request's base folder; sub-folders may be typed), its name and its fixed
// extension. "Save" checks the name, refuses a file that exists, offers to
// create a missing folder, then runs the request's on-save action and
// closes. Every refusal is an "Error" message in front of the dialog, which
// stays open with what was typed. A file or folder where a designer's file
// may not go (OwnFilePlace_WhyRefused: outside the designer's folder, in the
// game's own data) or where the list of the base folder would not read it
// back (OwnFilePlace_WhyNotInList: "..", a folder beginning with "-") is
// refused before anything is made. The request is the caller's.
#include "ui/CJDialog.h"

class CJButton;
class CJEditBox;
class CJStaticText;
class SaveAsRequest;

class CSaveAsWindow : public CJDialog
{
public:
    CSaveAsWindow(CJWindow* parent, SaveAsRequest* request);
    ~CSaveAsWindow() override;

    // Enter saves, Escape closes, when no control took the key.
    bool OnKeyDown(int key) override;
    void OnChildNotify(CJWindow* child, int code) override;

    // The request's location and name from the boxes, without surrounding
    // white space; the extension as shown.
    virtual void ReadFields();
    // True when the on-save action ran and the dialog is closing.
    virtual bool Save();
    // Creates the missing location folder, then saves again.
    virtual void CreateFolderAndSave();

    SaveAsRequest* GetRequest() const { return m_request; }
    CJEditBox* GetLocationBox() const { return m_locationBox; }
    CJEditBox* GetNameBox() const { return m_nameBox; }
    CJEditBox* GetExtensionBox() const { return m_extensionBox; }
    CJButton* GetSaveButton() const { return m_saveButton; }
    CJButton* GetCancelButton() const { return m_cancelButton; }

protected:
    // A label right-aligned below the last one; it becomes the last.
    CJStaticText* AddLabelRow(const char* text);
    CJStaticText* GetLastLabel() const { return m_lastLabel; }

private:
    // The request went away before the dialog: forget it and close.
    static void ForgetRequest(CJWindow* window);
    void ShowError(const DString& text);
    // The request's path from its location and name; shows why and answers
    // true when a designer's file may not be made there
    // (OwnFilePlace_WhyRefused) or the list of the base folder would not
    // show it back (OwnFilePlace_WhyNotInList).
    bool RefusesPlace();

    SaveAsRequest* m_request;
    CJStaticText* m_locationLabel = nullptr;
    CJEditBox* m_locationBox = nullptr;
    CJStaticText* m_nameLabel = nullptr;
    CJEditBox* m_nameBox = nullptr;
    CJStaticText* m_extensionLabel = nullptr;
    CJEditBox* m_extensionBox = nullptr;
    CJButton* m_saveButton = nullptr;
    CJButton* m_cancelButton = nullptr;
    CJStaticText* m_lastLabel = nullptr;
};
