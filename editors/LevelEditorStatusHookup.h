#pragma once
// Fills the palette window's seam (ui/LevelEditorStatusSeam.h) from the open
// level editor and the game, and empties it again. The pieces that need no
// editor are plain functions over a round, for the editor's commands and
// for tests.
#include <cstdint>
#include <vector>

class CBrickLayout;
class CFrameInterface;
class DString;

// The editor calls Connect before it makes its palette window and
// Disconnect when it goes.
void LevelEditorStatus_Connect();
void LevelEditorStatus_Disconnect();

// The style sheets a round on that background may use: every sheet from
// index 1 on (0 is never offered) of that background or of "Common";
// "Common" first, then by the name of the brick class the sheet makes
// (bytes), then by index.
void LevelEditorStatus_PaletteStyles(uint32_t background, std::vector<uint32_t>* out);
// A palette button's name, tooltip (the brick type's name) and face (the
// first frame of the sheet's editor button, or null).
void LevelEditorStatus_DescribeStyle(uint32_t style, DString* name, DString* tooltip, CFrameInterface** face);
// The sheet's property window, the sheet its own owner, continuing the
// property history.
void LevelEditorStatus_OpenStyle(uint32_t style);
// The round takes the background and the playfield shows it (an index past
// the list is ignored).
void LevelEditorStatus_SetRoundBackground(CBrickLayout* round, uint32_t background);
// The two status lines' checks on the round; each writes its text.
bool LevelEditorStatus_CheckRings(CBrickLayout* round, DString* text);
bool LevelEditorStatus_CheckErrors(CBrickLayout* round, DString* text);
