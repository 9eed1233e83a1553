#pragma once
// Stand-ins for services that later issues build; each group names the issue
// that replaces it. Tests install and read them; nothing here is play logic.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DString.h"
#include "game/play/CBrickGame.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteAI.h"
#include "objects/CMessage.h"
#include "objects/VirtualArrayOf.h"
#include "sound/MusicMixer.h"

class CBrickLayout;
class CControlSet;
class CFrameInterface;
class CFrameOverlayOptions;
class CGameStats;
class TextMacroList;
class CMessage;
class CPlayfield;
class CSprite;


// Replaced by the level-editor issue: the AI-drawn pass of the current
// background's sprite generators of a layer. Does nothing.
void CurrentBackground_ForEachGeneratorOnLayer(uint32_t layer, CFrameInterface* target);

// Replaced by the editors issue: CreateLevelEditor counts each request to
// open the level editor (again).
void CreateLevelEditor();
uint32_t& LevelEditorOpenRequests();

// Replaced by the level-editor issue: set while the editor lays out the
// bricks of a round; random frame phases are then 0, so layouts look the
// same every time.
bool LevelEditor_IsPlacing();
void LevelEditor_SetPlacing(bool placing);

// Replaced by "Level editor window, palette and menus: …": the level
// editor's selection and its settings file.
void LevelEditor_ClearSelection();
uint32_t& LevelEditorSelectionClears();
DString& EditorSettingsPath();
void ResetFrontEndStandIns();

// Puts every switch, counter and log above (and the tutorial's log of calls)
// back to its start state, and
// gives play statistics that live in memory (no player, a fresh current game
// at Normal) for tests and tools that run play without the game object,
// which reads "Stats.dat" at start-up.
void ResetPlayStandIns();
