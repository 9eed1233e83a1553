/*
 * Keeps process-wide records of what a run showed, opened, started and saved, each a
 * function-local static made on first use and handed out by reference. The Note functions append
 * to them in call order. Nothing here empties a record, so a second run in one process adds to the
 * first unless its caller clears them.
 */
#include "tools/playtest/RunRecords.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "foundation/DString.h"
#include "foundation/File.h"

namespace Playtest
{
std::vector<std::string>& TextBoxesShown()
{
    static std::vector<std::string> texts;
    return texts;
}

void NoteTextBox(const DString& text, float, int32_t)
{
    TextBoxesShown().emplace_back(text.CStr());
}

std::vector<std::string>& TutorialPagesShown()
{
    static std::vector<std::string> pages;
    return pages;
}

std::vector<std::string>& WindowsOpened()
{
    static std::vector<std::string> windows;
    return windows;
}

GamesStarted& GamesStartedRecord()
{
    static GamesStarted record;
    return record;
}

void NoteGameStart(bool continued, uint32_t difficulty, uint32_t roundIndex)
{
    if (continued)
        ++GamesStartedRecord().continued;
    else
        GamesStartedRecord().newGames.emplace_back(difficulty, roundIndex);
}

SavedFiles& SavedFilesRecord()
{
    static auto* record = new SavedFiles;
    return *record;
}

void NoteObjectSaved(const char* path, uint32_t flags)
{
    // Resolved as the file layer resolves a name: under the data folder
    // unless it names its own place.
    std::string name(path);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::string disk = name;
    // A name kept as is stays in disk untouched; otherwise File_MakeDiskPath fills it, and its
    // failure records nothing.
    if (!(flags & kFileNameAsIs) && !File_IsUnchangedName(name.c_str()) &&
        !File_MakeDiskPath(name.c_str(), flags, disk))
        return;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(disk, error).lexically_normal();
    // Purely textual, so dataRoot must be absolute and normalised too. With root /data, /data/a/b
    // gives "a/b", while /tmp/b gives "../tmp/b" and is left out.
    const std::filesystem::path relative = file.lexically_relative(SavedFilesRecord().dataRoot);
    if (!error && !relative.empty() && *relative.begin() != "..")
        SavedFilesRecord().files.push_back(relative.generic_string());
}

void NoteTraceLine(const char* line, void*)
{
    constexpr const char kPage[] = "Tutorial: ";
    constexpr const char kWindow[] = "Window: ";
    // sizeof counts the closing null, hence the - 1.
    if (std::strncmp(line, kPage, sizeof kPage - 1) == 0)
        TutorialPagesShown().emplace_back(line + sizeof kPage - 1);
    else if (std::strncmp(line, kWindow, sizeof kWindow - 1) == 0)
        WindowsOpened().emplace_back(line + sizeof kWindow - 1);
}
} // namespace Playtest
