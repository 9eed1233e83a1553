#pragma once
// Stand-in for the level editor, replaced by "Level editor window, palette
// and menus: …" (the editor core): the names its commands and tools call.
#include "editors/LevelEditorStandIn.h"

class CObject;

// Before a brick or plug-in is deleted: the real editor also forgets the
// object and everything inside it in the property history.
void LevelEditor_ForgetBeforeDelete(CObject* object);
