/*
 * Clears the state one run leaves in globals, then installs a single statistics object that later
 * calls reuse.
 */
#include "tools/playtest/PlayTestState.h"

#include "game/play/BrickGameHooks.h"
#include "game/play/LevelEditorHooks.h"
#include "game/bricks/CBrickCoin.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/play/Playfield.h"
#include "game/play/TestSeams.h"
#include "game/stats/CStats.h"
#include "game/stats/TestSeams.h"
#include "images/CFrameInterface.h"
#include "images/SequenceList.h"
#include "objects/VirtualArrayOf.h"
#include "shell/KeyboardState.h"
#include "ui/CJWindow.h"
#include "tools/playtest/RecordingBrickGame.h"

void ResetPlayTestState()
{
    ResetBrickGameTestHooks();
    ResetRingRedemption();
    LevelEditor_SetPlacing(false);
    LevelEditor_ForgetReopenRequest();
    ResetBrickGameCalls();
    // Made once and kept to the end of the process.
    static CStats* s_stats = new CStats;
    // The object outlives each run, so a second call would otherwise still see the last run's
    // current game; the difficulty is set after this.
    s_stats->ResetCurrentGame();
    s_stats->GetCurrentGame().m_LevelOfDifficulty = kNormalDifficulty;
    // Installed again on every call, always the same pointer.
    OverrideStats(s_stats);
}
