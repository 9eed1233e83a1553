#pragma once
// Stand-in until the level editor lands: its stand-in class.
#include "editors/LevelEditorStandIn.h"
