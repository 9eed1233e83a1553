/*
 * Keeps string values in an INI file whose sections are escaped key paths and whose keys are
 * escaped value names. Reading and writing both find the store's path, parse the whole file and
 * escape the names the same way, so a name that was written is found again. Values are escaped on
 * the way in and unescaped on the way out. The machine store is found by searching a list of
 * folders and is never written.
 */
#include "platform/Registry.h"

#include "platform/FileSystem.h"
#include "platform/IniDocument.h"
#include "platform/Platform.h"
#include "platform/Process.h"

#include <cstdio>

namespace
{

constexpr const char* kStoreFileName = "Registry.ini";
constexpr size_t kStoreMaxBytes = 16u << 20;

// The store is an INI file with the key path as section and the value name as
// key. Bytes that the INI form would change or misread are written as %XX.
bool NeedsEscape(std::string_view text, size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    // The signs listed here have a meaning in the INI form or in the escape itself. Escaping '%'
    // too keeps the text reversible: a value that reads %41 is stored as %2541 and does not come
    // back as A.
    if (c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '[' || c == ']' || c == ';')
        return true;
    // White space at either end would be trimmed away.
    return c == ' ' && (i == 0 || i + 1 == text.size());
}

std::string Escape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (NeedsEscape(text, i))
        {
            char hex[4];
            // Two digits are written in each case, because Unescape expects exactly two: a tab
            // becomes %09.
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(text[i]));
            out += hex;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Escape writes capitals; small letters are accepted as well for files edited by hand.
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0)
        {
            // For %3D this gives 3 * 16 + 13 = 61, the '='. The two digits are then skipped, so a
            // decoded '%' is not taken as the start of another escape.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        }
        else
        {
            out += text[i]; // a stray '%' in a hand-edited file stays as it is
        }
    }
    return out;
}

std::string MachineStorePath()
{
    std::string folders;
    if (!Process_GetEnvironmentVariable("XDG_CONFIG_DIRS", folders) || folders.empty())
        folders = "/etc/xdg";
    size_t start = 0;
    // Each step moves one past the colon or the end of the text, so the last folder is handled
    // before the loop stops: "/a:/b" has size 5, and start takes the values 0, 3 and 6.
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/')
        { // relative entries are ignored, as XDG asks
            if (folder.back() != '/')
                folder += '/';
            std::string path = folder + kPlatformProductFolder + "/" + kStoreFileName;
            // The first folder holding the file wins, so the order of the list is the order of
            // preference.
            if (FileSystem_IsFile(path.c_str()))
                return path;
        }
        start = end + 1;
    }
    return {};
}

} // namespace

bool Registry_GetStorePath(RegistryStore store, std::string& path)
{
    if (store == RegistryStore::Machine)
    {
        path = MachineStorePath();
        return !path.empty();
    }
    std::string folder;
    if (!Process_GetUserConfigFolder(folder))
        return false;
    path = folder + kStoreFileName;
    return true;
}

bool Registry_ReadString(RegistryStore store, const char* keyPath, const char* valueName, std::string& value)
{
    std::string path;
    std::string text;
    if (!keyPath || !valueName || !Registry_GetStorePath(store, path) ||
        FileSystem_ReadWholeFile(path.c_str(), text, kStoreMaxBytes) != FileReadResult::Ok)
        return false;
    IniDocument document;
    document.Parse(text);
    std::string stored;
    if (!document.Get(Escape(keyPath), Escape(valueName), stored))
        return false;
    // Assigned only after the lookup succeeded, which leaves the caller's string untouched on
    // failure.
    value = Unescape(stored);
    return true;
}

bool Registry_WriteString(RegistryStore store, const char* keyPath, const char* valueName, const char* value)
{
    std::string path;
    // A null value is refused, not taken as a request to delete.
    if (store == RegistryStore::Machine || !keyPath || !valueName || !value || !Registry_GetStorePath(store, path))
        return false;
    std::string text;
    const FileReadResult read = FileSystem_ReadWholeFile(path.c_str(), text, kStoreMaxBytes);
    if (read == FileReadResult::Failed)
        return false; // never replace a store we could not read
    IniDocument document;
    if (read == FileReadResult::Missing)
    {
        // The note is parsed like file content, so it is saved along with the first value of a new
        // store.
        text = "; Registry values: [key path], then name=value; %XX stands for the byte XX.\n";
        if (!FileSystem_CreateFolderOf(path.c_str()))
            return false;
    }
    document.Parse(text);
    // The game writes its folder at every start: the same value is no save.
    if (document.Holds(Escape(keyPath), Escape(valueName), Escape(value)))
        return true;
    document.Set(Escape(keyPath), Escape(valueName), Escape(value));
    return FileSystem_WriteFileAtomic(path.c_str(), document.Serialise());
}
