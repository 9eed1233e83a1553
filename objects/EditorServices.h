#pragma once
// The editors' services that the object model calls. The editors come later;
// until then these answer as if no editor were open.

class CObject;
class CPropertyWindow;

// Saves an object to its own file; false when nothing saved it.
bool SaveObject(CObject* object);

// Drops the property windows' "Back" history when it refers to the object;
// called before an object that a window may show is deleted.
void ForgetObjectInPropertyHistory(CObject* object);
