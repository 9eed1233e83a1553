#pragma once
// What a play test puts back between cases: play's test state, as the play
// driver does between runs, and the tutorial's log.
#include "tests/support/TutorialRecorder.h"
#include "tools/playtest/PlayTestState.h"

inline void ResetPlayTestStateAndLog()
{
    ResetPlayTestState();
    ClearTutorialRequests();
}
