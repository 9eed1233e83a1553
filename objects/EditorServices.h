#pragma once
// The editors' services that the object model calls. The editors come later;
// until then these answer as if no editor were open, except for the file-name
// resolvers and SaveObject, which the asset lists already rely on.
#include "foundation/DString.h"

class CObject;
class CClassInfo;
class CPropertyWindow;

// Answers which file holds an object: true and the path in out, or false.
using ObjectFileNameResolver = bool (*)(CObject* object, DString* out);

// Registers a resolver; resolvers are asked in the order added.
void AddObjectFileNameResolver(ObjectFileNameResolver resolver);
// Asks each resolver in turn; true when one named the file.
bool GetObjectFileName(CObject* object, DString* out);

// Saves an object to its own file (the one the resolvers name) through
// CObject::SaveToFile; false when no resolver knew the file or the save failed.
bool SaveObject(CObject* object);

// Drops the property windows' "Back" history when it refers to the object;
// called before an object that a window may show is deleted.
void ForgetObjectInPropertyHistory(CObject* object);
// The stand-in's record of the last object forgotten, for tests.
CObject* EditorStandIn_LastForgottenObject();
void EditorStandIn_ResetForgottenObject();

// The editors' new-item request: where the new item goes and of which
// class. The lists fill in the folder, extension and classes; the new-item
// window fills in the name the user chose.
class NewObjectRequest
{
public:
    DString folder;
    DString extension;
    CClassInfo* baseClass = nullptr;
    CClassInfo* itemClass = nullptr;
    DString className;
    DString name;
};
