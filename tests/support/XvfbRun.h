#pragma once
// Real-window checks: a test program starts itself again inside xvfb-run,
// where the checks talk to a real X server and to other X programs. The
// outer run waits for the inner one; the inner run is told apart by an
// environment variable.
#include <cstdint>
#include <vector>

// True in the run that xvfb-run started.
bool Xvfb_IsInsideRun();

// Starts this program under xvfb-run (a real 800 x 600 x 24 display) with
// the GoogleTest filter and waits for it. False when xvfb-run could not be
// started; otherwise *status is the inner run's exit status.
bool Xvfb_RunSelf(const char* filter, int32_t* status);

// The outer test of a real-window check: skipped in the run inside;
// otherwise the tests the filter names run under xvfb-run (Xvfb_RunSelf) and
// must pass. Without xvfb-run the test fails, or is skipped when optional.
void Xvfb_ExpectInsideRunPasses(const char* filter, bool optional = false);

// The screen's 800 x 600 pixels, rows of 0x00RRGGBB, also written as the
// named scene when PELLORIN_DUMP_SCENES asks for scenes.
std::vector<uint32_t> Xvfb_ReadScreen(const char* scene);
