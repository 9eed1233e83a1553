#pragma once
// Lazy start of SDL's subsystems, shared by the pieces that need them.
// Internal to platform/.
#include <cstdint>

// Starts the given SDL_INIT_* subsystems on first use (SDL quits at exit);
// false when they cannot start.
bool SdlVideo_AcquireSubsystem(uint32_t sdlInitFlags);

// Starts the video subsystem; false when it cannot start. A headless run
// gets SDL's dummy driver unless SDL_VIDEODRIVER names another.
bool SdlVideo_Acquire();
