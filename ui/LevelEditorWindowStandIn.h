#pragma once
// Stand-in until the editors issue builds the level editor: its single
// window instance, which the level editor's tool windows take as parent.
// There is none yet.
class CJWindow;

CJWindow* GetLevelEditorWindow();
