#pragma once
// What the object model asks on the editors' behalf: which file holds an
// object, whether it may be written, saving it, the Save-As requests that
// name and place a new object, and the clock-driven frame index of animated
// objects. One hook reaches editors/, which fills it (InstallEngineHooks):
// the Save-As dialogs (InstallSaveAsWindowHooks).
#include <cstdint>

#include "foundation/DString.h"

class BoundMethodAction;
class CJWindow;
class CObject;
class CClassInfo;
class CPropertyWindow;
class NewObjectRequest;
class SaveAsRequest;

// Answers which file holds an object: true and the path in out, or false.
using ObjectFileNameResolver = bool (*)(CObject* object, DString* out);

// Registers a resolver; resolvers are asked in the order added.
void ObjectFileName_AddHooks(ObjectFileNameResolver resolver);
// Asks each resolver in turn; true when one named the file.
bool GetObjectFileName(CObject* object, DString* out);

// Saves an object to its own file (the one the resolvers name) through
// SaveObjectUnlessGameData; false when no resolver knew the file, the file is
// the game's own or the save failed.
bool SaveObject(CObject* object);
// The one guard of every save of an object's file (an editor's, a list's
// save-back of a file read in an older form): CObject::SaveToFile, unless
// path is the game's own data (File_IsGameData: never written). False then,
// or when the save failed.
bool SaveObjectUnlessGameData(CObject* object, const char* path, uint32_t flags);

// Whether the object's file may be written: a member of an open archive
// answers by its archive, a loose file must not be read-only, an absent one
// needs an existing folder. True when no resolver knows the object.
bool IsObjectWritable(CObject* object);
// Whether the object's file is the game's own (File_IsGameData): no editor
// writes it, whatever the file's write bits say.
bool IsObjectGameData(CObject* object);
// Whether an editor may write the object's file: writable and not the game's.
bool IsObjectEditable(CObject* object);

// The frame to show now of an animation of count frames at rate frames per
// second: objects animated with it stay in step, shifted by their phases
// (only the low 15 bits count). Always below count; 0 when count is 0 or the
// rate gives no finite frame. Noted as a moving draw (foundation/StillHash.h).
uint32_t FrameIndexFromClock(float rate, uint32_t count, uint32_t phase);

// One Save-As of a new object: where the new file goes, of which class, and
// what runs when the dialog saves. Owned by whoever builds it, never by the
// dialog.
class SaveAsRequest
{
public:
    SaveAsRequest() = default;
    // Deletes the on-save action; a dialog still open for the request is
    // told to forget it and closes.
    virtual ~SaveAsRequest();
    SaveAsRequest(const SaveAsRequest&) = delete;
    SaveAsRequest& operator=(const SaveAsRequest&) = delete;

    // A new dialog for this request (the caller opens it, modal and
    // centred); null while the editors have installed no dialogs.
    virtual CJWindow* CreateSaveAsWindow(CJWindow* parent);

    // Replaces (and deletes) the action run when the dialog saves.
    void SetObject(BoundMethodAction* action);
    BoundMethodAction* GetObject() const { return m_onSave; }

    // The dialog open for the request attaches itself, with the function
    // that makes it forget the request and close; it detaches when it goes.
    using ForgetRequest = void (*)(CJWindow* window);
    void AttachWindow(CJWindow* window, ForgetRequest forget);
    void DetachWindow(CJWindow* window);
    CJWindow* GetOpenWindow() const { return m_window; }

    DString title;
    // The folder the other paths are relative to (the named list's folder).
    DString baseFolder;
    // The new file's folder, relative to the base folder.
    DString location;
    // The file name without extension.
    DString name;
    // With its dot.
    DString extension;
    // The item class's short name, for titles.
    DString classDisplayName;
    // The on-save action makes missing folders below the base folder (a
    // designer's own place): the dialog asks nothing about them.
    bool makesFolders = false;
    // Set by the dialog: location and name joined, then the extension;
    // relative to the base folder.
    DString path;
    // Every class offered derives from the base class; the dialog sets the
    // chosen one.
    CClassInfo* baseClass = nullptr;
    CClassInfo* chosenClass = nullptr;
    // The class the dialog offers first, when it is one of those offered
    // (null: the first it lists).
    CClassInfo* preferredClass = nullptr;

private:
    BoundMethodAction* m_onSave = nullptr;
    CJWindow* m_window = nullptr;
    ForgetRequest m_forget = nullptr;
};

// The request the named lists build for a new item: its dialog also offers
// the concrete classes that derive from the base class.
class NewObjectRequest : public SaveAsRequest
{
public:
    CJWindow* CreateSaveAsWindow(CJWindow* parent) override;
};

// The editors' dialog factories (InstallSaveAsWindowHooks); null removes them.
using SaveAsWindowFactory = CJWindow* (*)(CJWindow* parent, SaveAsRequest* request);
using ClassChooserWindowFactory = CJWindow* (*)(CJWindow* parent, NewObjectRequest* request);
void SaveAsWindow_SetHooks(SaveAsWindowFactory saveAs, ClassChooserWindowFactory classChooser);
