#pragma once
// What drawing asks of the editors and of the frame list before they exist
// in the engine: small stand-ins that the real services replace.
class CFrame;

// True while the level editor window exists; false until the editor sets it.
bool LevelEditor_IsOpen();
void LevelEditor_SetOpen(bool open);

// The frame list's lookup by name: the frame, or null when the list does
// not hold it. Until the frame list exists, a lookup installed here answers
// (none: every name is missing).
using FrameListLookup = CFrame* (*)(const char* name);
FrameListLookup FrameList_SetLookup(FrameListLookup lookup); // returns the previous one
CFrame* FrameList_Find(const char* name);
// As FrameList_Find, with the list's fatal report for a missing name.
CFrame* FrameList_FindOrReport(const char* name);
