#pragma once
// The real-window tests' picture step: the playfield drawn into its
// dirty-rectangle frame and presented on the screen as the game does it.
class CDirtyRectFrame;
class CPlayfield;

// Clears the frame, draws the playfield and its overlays, copies what
// changed to the screen, presents it and moves the frame's buffer on. False
// when the present fails.
bool Playfield_DrawAndPresent(CPlayfield& field, CDirtyRectFrame& draw);
