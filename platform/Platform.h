#pragma once
// Facts about the platform layer as a whole: which backend runs and the
// product's folder name. Plain C++ only; engine code may include this.
#include <string>
#include <string_view>

// Folder under the user's (and the machine's) configuration folders.
inline constexpr const char* kPlatformProductFolder = "Pellorin Umbervaults";

// True when no real display is to be used: PELLORIN_HEADLESS is set (and not
// "0"), SDL is told to use its dummy or offscreen video driver, or there is
// neither an X nor a Wayland display. Read on every call, so tests may change it.
bool Platform_IsHeadless();

// Our narrow text is ISO 8859-1; SDL and the terminal speak UTF-8.
std::string Platform_Latin1ToUtf8(std::string_view text);
