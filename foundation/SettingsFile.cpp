/*
 * Holds one process-wide INI file name and default section in static buffers and passes string
 * reads and writes to the Ini functions. The shorter reads fill in the current section, then the
 * current file, and end in ReadStringFromFile; writes use the current file but take their section
 * from the caller.
 */
#include "foundation/SettingsFile.h"

#include <cstring>

#include "foundation/DString.h"
#include "foundation/Ini.h"

namespace
{
constexpr size_t kNameSize = 256;
constexpr uint32_t kValueSize = 256;

char g_file[kNameSize] = ".\\Config.INI";
char g_section[kNameSize] = "Options";

// Null becomes an empty name, and a longer name is cut to 255 characters.
void CopyName(char (&to)[kNameSize], const char* from)
{
    std::strncpy(to, from ? from : "", kNameSize - 1);
    to[kNameSize - 1] = 0;
}
} // namespace

void SettingsFile::SetFileAndSection(const char* file, const char* section)
{
    CopyName(g_file, file);
    CopyName(g_section, section);
}

void SettingsFile::SetFileName(const char* file)
{
    CopyName(g_file, file);
}

const char* SettingsFile::GetFileName()
{
    return g_file;
}

const char* SettingsFile::GetSection()
{
    return g_section;
}

void SettingsFile::ReadString(const char* key, DString& value)
{
    ReadStringFromSection(g_section, key, value);
}

void SettingsFile::ReadStringFromSection(const char* section, const char* key, DString& value)
{
    ReadStringFromFile(g_file, section, key, value);
}

void SettingsFile::ReadStringFromFile(const char* file, const char* section, const char* key, DString& value)
{
    char buffer[kValueSize];
    // The buffer carries the default in and the result out, so a default is cut to 255 text-form
    // characters too.
    const DString textForm = value.ToTextForm();
    std::strncpy(buffer, textForm.CStr(), kValueSize - 1);
    buffer[kValueSize - 1] = 0;
    Ini_ReadString(file, section, key, buffer, kValueSize);
    value.AssignText(buffer);
    value.FromTextForm();
}

void SettingsFile::WriteString(const char* section, const char* key, const char* value)
{
    Ini_WriteString(g_file, section, key, value);
}
