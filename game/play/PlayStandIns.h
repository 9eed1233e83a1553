#pragma once
// Stand-ins for services that later issues build; each group names the issue
// that replaces it. Tests install and read them; nothing here is play logic.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DString.h"
#include "game/play/CBrickGame.h"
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


// Puts every switch, counter and log above (and the tutorial's log of calls)
// back to its start state, and
// gives play statistics that live in memory (no player, a fresh current game
// at Normal) for tests and tools that run play without the game object,
// which reads "Stats.dat" at start-up.
void ResetPlayStandIns();
