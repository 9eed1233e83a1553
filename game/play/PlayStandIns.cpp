/*
 * Answers level editor calls with process-wide state: a placing switch and counters that grow by
 * one per call. The counters are handed out by reference, so a caller can read them or set them
 * back. ResetPlayStandIns restores the switch and both counters, resets the hooks and logs of
 * other modules and installs in-memory statistics, so it belongs before a run that needs a known
 * start.
 */
#include "game/play/PlayStandIns.h"

#include "game/play/BrickGameCalls.h"
#include "game/bricks/CBrickCoin.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/play/Playfield.h"
#include "game/rounds/CStats.h"
#include "game/rounds/Tutorial.h"
#include "images/CFrameInterface.h"
#include "images/SequenceList.h"
#include "objects/VirtualArrayOf.h"
#include "shell/KeyboardState.h"
#include "ui/CJWindow.h"

namespace
{
bool g_placing = false;

} // namespace

void CurrentBackground_ForEachGeneratorOnLayer(uint32_t, CFrameInterface*) {}

bool LevelEditor_IsPlacing()
{
    return g_placing;
}

void LevelEditor_SetPlacing(bool placing)
{
    g_placing = placing;
}

void ResetPlayStandIns()
{
    CBrickGame::ResetTestHooks();
    ResetFrontEndStandIns();
    ResetRingRedemption();
    Tutorial_ResetForTests();
    g_placing = false;
    LevelEditorOpenRequests() = 0;
    ResetBrickGameCalls();
    // Made once and kept to the end of the process.
    static CStats* s_stats = new CStats;
    // The same object serves later calls, so what an earlier run left in its current game is
    // cleared before the difficulty is set.
    s_stats->ResetCurrentGame();
    s_stats->GetCurrentGame().m_LevelOfDifficulty = 1;
    SetStatsForTests(s_stats);
}

uint32_t& LevelEditorOpenRequests()
{
    static uint32_t s_requests = 0;
    return s_requests;
}

void CreateLevelEditor()
{
    ++LevelEditorOpenRequests();
}

namespace
{
uint32_t g_selectionClears = 0;
} // namespace

void LevelEditor_ClearSelection()
{
    ++g_selectionClears;
}

uint32_t& LevelEditorSelectionClears()
{
    return g_selectionClears;
}

DString& EditorSettingsPath()
{
    static DString path;
    return path;
}

void ResetFrontEndStandIns()
{
    g_selectionClears = 0;
}
