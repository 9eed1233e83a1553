/*
 * Decides from environment variables, read afresh on each call, whether a real display may be
 * used, and converts ISO 8859-1 text to UTF-8.
 */
#include "platform/Platform.h"

#include <cstdlib>
#include <cstring>

namespace
{

bool EnvironmentIs(const char* name, const char* value)
{
    const char* set = std::getenv(name);
    return set && std::strcmp(set, value) == 0;
}

bool EnvironmentHasText(const char* name)
{
    const char* set = std::getenv(name);
    return set && *set;
}

} // namespace

bool Platform_IsHeadless()
{
    // A value of "0" only drops this reason; the checks below can still answer headless.
    if (EnvironmentHasText("PELLORIN_HEADLESS") && !EnvironmentIs("PELLORIN_HEADLESS", "0"))
        return true;
    if (EnvironmentIs("SDL_VIDEODRIVER", "dummy") || EnvironmentIs("SDL_VIDEODRIVER", "offscreen"))
        return true;
    return !EnvironmentHasText("DISPLAY") && !EnvironmentHasText("WAYLAND_DISPLAY");
}

std::string Platform_Latin1ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80)
        {
            out += c;
        }
        else
        {
            // Codes from 0x80 up become two bytes: 0xE9 gives 0xC3 (0xC0 | 3), then 0xA9 (0x80 |
            // 0x29).
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}
