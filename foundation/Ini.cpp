#include "foundation/Ini.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>

#include "foundation/DString.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/LocalizedText.h"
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

const LocalizedText s_repairedTitle("Setting Repaired", "Title of the box shown when a stored setting is not usable");
const LocalizedText s_repairedText("The setting \"%s\" in \"%s\" held \"%s\", which is not one of its values. It "
                                   "was set back to its default, %s.",
                                   "%s: the setting's name, the file, what it held, then the default");

const LocalizedText s_tidiedTitle("Settings File Tidied", "Title of the box shown when the settings file was cut");
const LocalizedText s_tidiedText("The settings file \"%s\" held more than settings take:",
                                 "%s: the file; the sentences below follow");
const LocalizedText s_tidiedCut(" its lines past the first %u KB were removed.",
                                "%u: the size kept, in KB; follows the sentence about the settings file");
const LocalizedText s_tidiedRepeats(" %u repeated settings were removed (the first of each is the one used).",
                                    "%u: how many; follows the sentence about the settings file");
const LocalizedText s_tidiedNotWritten(" The file could not be rewritten; its settings are read as they are.",
                                       "Follows the sentence about the settings file");

// The settings file as a player finds it: the stored name keeps the design's
// ".\\" prefix (its two backslashes), which a report would show as they stand.
std::string ShownSettingsPath(const char* file)
{
    std::string shown;
    for (const char* p = file ? file : ""; *p; ++p)
    {
        const char c = *p == '\\' ? '/' : *p;
        if (c == '/' && !shown.empty() && shown.back() == '/')
            continue;
        shown += c;
    }
    if (shown.starts_with("./"))
        shown.erase(0, 2);
    return shown;
}

// A box's text with each "%s" replaced in turn by the parts, which are
// never searched themselves (a name may hold "%s").
std::string FillIn(const char* format, std::initializer_list<std::string> parts)
{
    std::string text = format;
    size_t at = 0;
    for (const std::string& part : parts)
    {
        at = text.find("%s", at);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, part);
        at += part.size();
    }
    return text;
}

const LocalizedText s_notSavedTitle("Settings Not Saved", "Title of the box shown when a setting could not be saved");
const LocalizedText s_notSavedText("The setting \"%s\" could not be saved in \"%s\": %s. It holds until the game "
                                   "ends; free some room or make the file writable, and change it again.",
                                   "%s: the setting's name, the file, then the system's reason");
const LocalizedText s_notSavedReason("the file could not be written",
                                     "The reason given when a setting's save failed without the system's");

// Every write of a setting comes here: a failed one is said in the game's
// box, naming the setting, the file and the reason, once for each setting
// while the file's saves keep failing (a slider saves at each step), and
// again once a save of the file went well since.
bool WriteSetting(const char* file, const char* section, const char* key, const char* text)
{
    // "<file>\n<setting>" of the settings whose failure was said.
    static auto* failing = new std::set<std::string>;
    const std::string shown = ShownSettingsPath(file);
    const std::string name = key ? key : (section ? section : "");
    // The profile layer adds write access to a read-only file as it saves it
    // (through a temporary file and a rename), so nothing more is needed here.
    File_ClearSaveFailure();
    if (Profile_WriteString(file, section, key, text))
    {
        failing->erase(failing->lower_bound(shown + '\n'), failing->lower_bound(shown + char('\n' + 1)));
        return true;
    }
    if (!failing->insert(shown + '\n' + name).second)
        return false;
    std::string reason = File_LastSaveFailure();
    if (reason.empty())
        reason = s_notSavedReason.CStr();
    const std::string said = FillIn(s_notSavedText.CStr(), {name, shown, reason});
    ShowMessageBox(s_notSavedTitle.CStr(), said.c_str());
    return false;
}

bool WriteText(const char* file, const char* section, const char* key, const char* text)
{
    return WriteSetting(file, SectionName(section), key, text);
}

// Said once a run for each setting of each file: a setting is read again
// whenever a window that shows it opens.
void ReportRepairedSetting(const char* file, const char* section, const char* key, const std::string& stored,
                           const std::string& value)
{
    static auto* said = new std::set<std::string>;
    if (!said->insert(std::string(file ? file : "") + '\n' + (section ? section : "") + '\n' + key).second)
        return;
    // What a hand-edited file holds may be anything: a short piece of it.
    constexpr size_t kQuoted = 40;
    std::string piece = stored.substr(0, kQuoted);
    if (stored.size() > kQuoted)
        piece += "...";
    const std::string text = FillIn(s_repairedText.CStr(), {std::string(key), ShownSettingsPath(file), piece, value});
    ShowMessageBox(s_repairedTitle.CStr(), text.c_str());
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

bool Ini_WriteInt(const char* file, const char* section, const char* key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteText(file, section, key, text);
}

bool Ini_ReadBool(const char* file, const char* section, const char* key, bool defaultValue)
{
    return Ini_ReadInt(file, section, key, defaultValue ? 1 : 0) > 0;
}

bool Ini_WriteBool(const char* file, const char* section, const char* key, bool value)
{
    return Ini_WriteInt(file, section, key, value ? 1 : 0);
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

bool Ini_WriteFloat(const char* file, const char* section, const char* key, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return WriteText(file, section, key, text);
}

int Ini_ReadIntInRange(const char* file, const char* section, const char* key, int defaultValue, int low, int high)
{
    std::string stored;
    if (!ReadStored(file, section, key, stored))
        return defaultValue;
    int64_t parsed = 0;
    if (ReadStoredWhole(stored, &parsed) && parsed >= low && parsed <= high)
        return int(parsed);
    Ini_WriteInt(file, section, key, defaultValue);
    ReportRepairedSetting(file, section, key, stored, std::to_string(defaultValue));
    return defaultValue;
}

float Ini_ReadFloatInRange(const char* file, const char* section, const char* key, float defaultValue, float low,
                           float high)
{
    std::string stored;
    if (!ReadStored(file, section, key, stored))
        return defaultValue;
    double parsed = 0.0;
    if (ReadStoredFloat(stored, &parsed) && parsed >= double(low) && parsed <= double(high))
        return float(parsed);
    Ini_WriteFloat(file, section, key, defaultValue);
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(defaultValue));
    ReportRepairedSetting(file, section, key, stored, text);
    return defaultValue;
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

bool Ini_WriteString(const char* file, const char* section, const char* key, const char* value)
{
    const std::string cleanSection = WithoutMarks(SectionName(section));
    const std::string cleanKey = WithoutMarks(key);
    const std::string cleanValue = WithoutMarks(value);
    return WriteSetting(file, cleanSection.c_str(), key ? cleanKey.c_str() : nullptr,
                        value ? cleanValue.c_str() : nullptr);
}

void Ini_TidyFile(const char* file)
{
    const ProfileTidied tidied = Profile_Tidy(file);
    if (!tidied.cut && tidied.duplicates == 0)
        return;
    DString text;
    text.Format(s_tidiedText.CStr(), ShownSettingsPath(file).c_str());
    if (tidied.cut)
        text.AppendFormat(s_tidiedCut.CStr(), unsigned(kProfileMaxBytes >> 10));
    if (tidied.duplicates != 0)
        text.AppendFormat(s_tidiedRepeats.CStr(), unsigned(tidied.duplicates));
    if (tidied.notWritten)
        text += s_tidiedNotWritten.GetText();
    ShowMessageBox(s_tidiedTitle.CStr(), text.CStr());
}

void Ini_GetDefaultFileName(DString& out)
{
    out.AssignText(".\\Config.INI");
}

void Ini_GetFileNameFor(DString& out, const char* productName, bool local)
{
    out.Format(local ? ".\\\\%s.CFG" : "%sCD.INI", productName ? productName : "");
}
