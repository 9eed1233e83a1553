#pragma once
// Fills the status window's seam from the open level editor and the game,
// and empties it again.
void LevelEditorStatus_Connect();
void LevelEditorStatus_Disconnect();
