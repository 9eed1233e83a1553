#pragma once
// The play state that tests and the play driver put back between runs
// (test hooks, recorded calls, statistics in memory);
// nothing here is play logic.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DString.h"
#include "game/app/CBrickGame.h"
#include "game/play/EditorPlacement.h"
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

// Puts the game object's test hooks, the recorded play calls, the ring
// redemption and the editor's placing state back to their start state, and
// gives play statistics that live in memory (no player, a fresh current
// game at Normal) for tests and tools that run play without the game
// object, which reads "Stats.dat" at start-up.
void ResetPlayTestState();
