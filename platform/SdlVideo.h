#pragma once
// Lazy start of SDL's video subsystem, shared by the pieces that need it.
// Internal to platform/.

// Starts the video subsystem on first use; false when it cannot start.
bool SdlVideo_Acquire();
