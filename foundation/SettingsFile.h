#pragma once
// The game's settings file: which INI file and default section the engine's
// settings go to. Starts as ".\Config.INI", section "Options"; the shell
// points it at the product's file at start-up.

class DString;

class SettingsFile
{
public:
    static void SetFileAndSection(const char* file, const char* section);
    static void SetFileName(const char* file);
    static const char* GetFileName();
    static const char* GetSection();

    // Reads a value of up to 255 characters from the default section (or the
    // given one). The value's own text is the default. Wide text travels in
    // its text form, so it comes back wide.
    static void ReadString(const char* key, DString& value);
    static void ReadStringFromSection(const char* section, const char* key, DString& value);
    // The same reading from any INI file (other settings objects).
    static void ReadStringFromFile(const char* file, const char* section, const char* key, DString& value);

    // Writes the value unchanged; callers with wide text pass its text form.
    static void WriteString(const char* section, const char* key, const char* value);
};
