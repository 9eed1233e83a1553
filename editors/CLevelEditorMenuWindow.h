#pragma once
// Stand-in until the level editor's menu bar lands.
class CJWindow;

// The menu bar for the palette window; null: none yet.
CJWindow* CreateLevelEditorMenuBar(CJWindow* statusWindow);
