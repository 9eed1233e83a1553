#include "editors/LevelEditorStatusHookup.h"

void LevelEditorStatus_Connect() {}

void LevelEditorStatus_Disconnect() {}
