#include "foundation/Ini.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/DString.h"
#include "foundation/ReadNumber.h"
#include "foundation/Str.h"
#include "platform/Profile.h"

namespace
{
// Section names may arrive indented (read from lists and object files).
const char* SectionName(const char* section)
{
    return section ? Str_SkipWhitespace(section) : section;
}

// A copy without the character 0x01; true in removed when there was one.
std::string WithoutMarks(const char* text, bool* removed = nullptr)
{
    std::string out;
    if (removed)
        *removed = false;
    if (!text)
        return out;
    for (const char* p = text; *p; ++p)
    {
        if (*p == '\x01')
        {
            if (removed)
                *removed = true;
        }
        else
        {
            out += *p;
        }
    }
    return out;
}

// The profile layer adds write access to a read-only file as it saves it
// (through a temporary file and a rename), so nothing more is needed here.
void WriteText(const char* file, const char* section, const char* key, const char* text)
{
    Profile_WriteString(file, SectionName(section), key, text);
}
// The stored text of a key, or false when the file or the key is missing
// (an empty value is stored text).
bool ReadStored(const char* file, const char* section, const char* key, std::string& out)
{
    // No stored text holds a line break, so none equals this default.
    constexpr char kMissing[] = "\n";
    char buffer[64];
    std::strcpy(buffer, kMissing);
    Ini_ReadString(file, section, key, buffer, sizeof buffer);
    if (std::strcmp(buffer, kMissing) == 0)
        return false;
    out = buffer;
    return true;
}

// The number the whole stored text is (blanks around it allowed); past 64
// bits the nearest end.
bool ReadStoredWhole(const std::string& text, int64_t* value)
{
    const size_t used = ScanWhole(text, value);
    return used != 0 && Str_IsBlank(text.c_str() + used);
}

bool ReadStoredFloat(const std::string& text, double* value)
{
    const size_t used = ScanFloat(text, value);
    return used != 0 && Str_IsBlank(text.c_str() + used);
}
} // namespace

int Ini_ReadInt(const char* file, const char* section, const char* key, int defaultValue)
{
    std::string stored;
    if (!ReadStored(file, section, key, stored) || stored.empty())
        return defaultValue;
    // The leading number; past 32 bits it wraps, as the Windows profile
    // functions do.
    int64_t value = 0;
    ScanWhole(stored, &value);
    return int(int32_t(uint32_t(uint64_t(value))));
}

void Ini_WriteInt(const char* file, const char* section, const char* key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteText(file, section, key, text);
}

bool Ini_ReadBool(const char* file, const char* section, const char* key, bool defaultValue)
{
    return Ini_ReadInt(file, section, key, defaultValue ? 1 : 0) > 0;
}

void Ini_WriteBool(const char* file, const char* section, const char* key, bool value)
{
    Ini_WriteInt(file, section, key, value ? 1 : 0);
}

double Ini_ReadFloat(const char* file, const char* section, const char* key, float defaultValue)
{
    char text[20];
    std::snprintf(text, sizeof text, "%g", double(defaultValue));
    Ini_ReadString(file, section, key, text, sizeof text);
    double value = 0.0;
    ScanFloat(text, &value);
    return value;
}

void Ini_WriteFloat(const char* file, const char* section, const char* key, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    WriteText(file, section, key, text);
}

int Ini_ReadIntInRange(const char* file, const char* section, const char* key, int defaultValue, int low, int high)
{
    std::string stored;
    if (!ReadStored(file, section, key, stored))
        return defaultValue;
    int64_t parsed = 0;
    // Out of 64 bits is far outside any setting's range: the nearest end.
    const bool number = ReadStoredWhole(stored, &parsed);
    const int value = number ? int(std::clamp<int64_t>(parsed, low, high)) : defaultValue;
    if (!number || value != parsed)
        Ini_WriteInt(file, section, key, value);
    return value;
}

float Ini_ReadFloatInRange(const char* file, const char* section, const char* key, float defaultValue, float low,
                           float high)
{
    std::string stored;
    if (!ReadStored(file, section, key, stored))
        return defaultValue;
    double parsed = 0.0;
    const bool number = ReadStoredFloat(stored, &parsed);
    const float value = number ? float(std::clamp(parsed, double(low), double(high))) : defaultValue;
    if (!number || parsed < double(low) || parsed > double(high))
        Ini_WriteFloat(file, section, key, value);
    return value;
}

bool Ini_ReadSwitch(const char* file, const char* section, const char* key, bool defaultValue)
{
    return Ini_ReadIntInRange(file, section, key, defaultValue ? 1 : 0, 0, 1) != 0;
}

void Ini_ReadString(const char* file, const char* section, const char* key, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return;
    bool marked = false;
    const std::string cleanSection = WithoutMarks(SectionName(section));
    const std::string cleanKey = WithoutMarks(key);
    const std::string cleanDefault = WithoutMarks(buffer, &marked);
    std::string value = Profile_GetString(file, cleanSection.c_str(), cleanKey.c_str(), cleanDefault.c_str());
    if (value.size() > size - 1)
        value.resize(size - 1);

    uint32_t out = 0;
    const uint32_t step = marked ? 2 : 1; // a mark goes only with its character
    for (char ch : value)
    {
        if (out + step >= size)
            break;
        if (marked)
            buffer[out++] = '\x01';
        buffer[out++] = ch;
    }
    buffer[out] = 0;
}

void Ini_WriteString(const char* file, const char* section, const char* key, const char* value)
{
    const std::string cleanSection = WithoutMarks(SectionName(section));
    const std::string cleanKey = WithoutMarks(key);
    const std::string cleanValue = WithoutMarks(value);
    Profile_WriteString(file, cleanSection.c_str(), key ? cleanKey.c_str() : nullptr,
                        value ? cleanValue.c_str() : nullptr);
}

void Ini_GetDefaultFileName(DString& out)
{
    out.AssignText(".\\Config.INI");
}

void Ini_GetFileNameFor(DString& out, const char* productName, bool local)
{
    out.Format(local ? ".\\\\%s.CFG" : "%sCD.INI", productName ? productName : "");
}
