/*
 * Both functions scan the stored command line text afresh on each call and keep no state.
 */
#include "foundation/CommandLine.h"

#include <cstring>

#include "foundation/DString.h"
#include "foundation/Str.h"
#include "platform/Process.h"

bool HasCommandLineSwitch(const char* name)
{
    if (!name || !name[0])
        return false;
    const size_t length = std::strlen(name);
    // The search resumes one character further on, so "/exitnow /exit" still finds the second,
    // complete switch.
    for (const char* at = Str_FindNoCase(Process_GetCommandLineText(), name); at; at = Str_FindNoCase(at + 1, name))
    {
        if (Str_IsWhitespace(static_cast<unsigned char>(at[length])))
            return true;
    }
    return false;
}

int GetCommandLineSwitchInt(const char* name, int defaultValue)
{
    if (!name || !name[0])
        return defaultValue;
    const char* at = Str_FindNoCase(Process_GetCommandLineText(), name);
    if (!at)
        return defaultValue;
    const char* value = Str_SkipWhitespace(at + std::strlen(name));
    if (!*value)
        return defaultValue;

    const char* end = nullptr;
    if (*value == '"')
    {
        ++value;
        end = std::strchr(value, '"');
    }
    if (!end)
        end = Str_FindWhitespace(value);

    // The value is not terminated where it ends, so it is copied out before conversion: from "/w
    // 640 /h" just "640" is read.
    DString text;
    text.AssignBytes(value, unsigned(end - value));
    return text.ToInt();
}
