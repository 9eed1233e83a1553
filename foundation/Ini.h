#pragma once
// The engine's INI access over the platform profile functions. Every
// function takes the file first; a section name is used from its first
// character that is not white space. Integers and booleans are stored as
// decimal text, floats as "%g". A missing file or key gives the default.
// A write returns whether it was saved; a failed one is said in the game's
// box ("Settings Not Saved": the setting, the file and the reason), once
// while that file's saves keep failing, so a caller need not say it again.
#include <cstdint>

class DString;

int Ini_ReadInt(const char* file, const char* section, const char* key, int defaultValue);
bool Ini_WriteInt(const char* file, const char* section, const char* key, int value);

// True when the stored integer is above 0.
bool Ini_ReadBool(const char* file, const char* section, const char* key, bool defaultValue);
bool Ini_WriteBool(const char* file, const char* section, const char* key, bool value);

// Converts at most the first 19 characters of the stored text.
double Ini_ReadFloat(const char* file, const char* section, const char* key, float defaultValue);
bool Ini_WriteFloat(const char* file, const char* section, const char* key, float value);

// A setting with a range: a stored text that is not wholly a number (an
// integer for the first; white space around it is allowed) or a number
// outside low..high takes the default, which is written back and said once
// a run for the setting, naming it ("Setting Repaired"). A missing file or
// key gives the default and writes nothing. The default lies in the range.
int Ini_ReadIntInRange(const char* file, const char* section, const char* key, int defaultValue, int low, int high);
float Ini_ReadFloatInRange(const char* file, const char* section, const char* key, float defaultValue, float low,
                           float high);
// An on/off setting: 0 or 1, repaired as above.
bool Ini_ReadSwitch(const char* file, const char* section, const char* key, bool defaultValue);

// The buffer's text is the default and is replaced by the value read, cut to
// fit and always terminated within size characters. Characters 0x01 are
// removed from the names and the default; when the default held one, the
// result gets a 0x01 before every character.
void Ini_ReadString(const char* file, const char* section, const char* key, char* buffer, uint32_t size);
// Characters 0x01 are removed from the section, key and value.
bool Ini_WriteString(const char* file, const char* section, const char* key, const char* value);

// Tidies a settings file as the game starts (Profile_Tidy: lines past the
// profile bound cut, repeated keys dropped) and says what went, naming the
// file ("Settings File Tidied").
void Ini_TidyFile(const char* file);

// ".\Config.INI": the settings file in the current folder.
void Ini_GetDefaultFileName(DString& out);
// ".\\<product>.CFG" in the current folder when local, else "<product>CD.INI"
// (a bare name, which lands in the user's configuration folder).
void Ini_GetFileNameFor(DString& out, const char* productName, bool local);
