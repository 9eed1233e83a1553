#pragma once
// The open level editor's window, which its tool windows take as parent;
// null while no editor is open. The editor sets and clears it.
class CJWindow;

CJWindow* GetLevelEditorWindow();
void SetLevelEditorWindow(CJWindow* window);
