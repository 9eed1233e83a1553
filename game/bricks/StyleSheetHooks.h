#pragma once
// What the brick style sheets ask of the backgrounds, which live above them
// (game/rounds): filled at start-up by InstallStyleSheetHooks
// (game/rounds/StyleSheetHooksFill.h, called by InstallEngineHooks); tests
// may put their own answer in and call that again.
#include <cstdint>

struct StyleSheetHooks
{
    // The index in "Background Definition" of the first background whose
    // folder name or file name is folder (any case); 0 when none is.
    uint32_t (*backgroundOfFolder)(const char* folder) = nullptr;
};

void StyleSheet_SetHooks(const StyleSheetHooks& hooks);
const StyleSheetHooks& StyleSheet_GetHooks();

// 0 without the hook.
uint32_t StyleSheetHooks_BackgroundOfFolder(const char* folder);
