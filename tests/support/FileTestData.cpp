/*
 * Gives file tests a known data folder, a collector for listings, and archives made and read back
 * by outside tools. The zip helpers all go through Run, which hands one command string to the
 * shell, so paths and member names pass through Quote first. MakeWithPython turns the members into
 * a text list that a script decodes, while MakeWithZip lays them out as real files for zip to
 * pack.
 */
#include "tests/support/FileTestData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "foundation/File.h"
#include "foundation/ZipArchiveList.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

ScopedDataFolder::ScopedDataFolder(const std::string& folder)
{
    // Closed before the folder changes, so no archive opened under the previous folder stays open
    // under the new one.
    File_CloseAllArchives();
    GetZipArchiveList().CloseAll();
    File_SetDataFolder(folder.c_str());
}

ScopedDataFolder::~ScopedDataFolder()
{
    File_CloseAllArchives();
    GetZipArchiveList().CloseAll();
    File_SetArchivesMounted(false);
    // The folder goes back to a fixed ".", not to the one set before, so an inner object's end
    // does not bring back an outer object's folder.
    File_SetDataFolder(".");
}

void NameCollector::AddFile(const char* name, const FileListInfo* info)
{
    // Both lists grow together, so one index names the same file in each; info is dereferenced and
    // must not be null.
    names.emplace_back(name);
    infos.push_back(*info);
    ++m_count;
}

bool NameCollector::IsExcluded(const char* name)
{
    return rejectHeld && std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> NameCollector::Sorted() const
{
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::string ReadBytes(const std::string& path)
{
    return TempFolder::ReadFile(path);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

namespace ZipTools
{

std::string Quote(const std::string& text)
{
    // A quote inside the text closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
    {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

int Run(const std::string& command, std::string* output)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char buffer[4096];
    size_t got;
    // Reads to the end before pclose, and appends by length, so zero bytes in a member's content
    // survive.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    const int status = pclose(pipe);
    if (output)
        *output = text;
    // A shell ended by a signal gives -1, which no normal exit status (0 to 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Available()
{
    static const bool available = Run("command -v zip && command -v unzip && command -v python3") == 0;
    return available;
}

bool RunPython(const std::string& program, const std::vector<std::string>& arguments)
{
    TempFolder folder;
    const std::string script = folder.File("script.py");
    WriteBytes(script, program);
    std::string command = "python3 " + Quote(script);
    for (const std::string& argument : arguments)
        command += " " + Quote(argument);
    return Run(command + " >/dev/null 2>&1") == 0;
}

namespace
{

// Member files for the tools: name, then the bytes as hex.
std::string WriteMemberList(const TempFolder& folder, const Members& members)
{
    // Two lines per member: {"a.txt", "Hi"} gives "a.txt" and "4869". An empty member still gets
    // its empty line, which keeps the pairs aligned; a name must not contain a line break.
    std::ostringstream list;
    for (const auto& [name, bytes] : members)
    {
        list << name << '\n';
        for (unsigned char c : bytes)
        {
            static const char digits[] = "0123456789abcdef";
            list << digits[c >> 4] << digits[c & 15];
        }
        list << '\n';
    }
    const std::string path = folder.File("members.txt");
    WriteBytes(path, list.str());
    return path;
}

} // namespace

bool MakeWithPython(const std::string& archive, const Members& members, bool extra)
{
    TempFolder folder;
    const std::string list = WriteMemberList(folder, members);
    // Made absolute first, so a bare file name has a parent folder too.
    fs::create_directories(fs::absolute(archive).parent_path());
    // The list ends in a line break, so split leaves one empty last item and the loop stops at len
    // - 1: two members give five items, read at 0 and 2.
    return RunPython(R"(
import sys, zipfile
archive, listing, extra = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
lines = open(listing).read().split("\n")
with zipfile.ZipFile(archive, "w", zipfile.ZIP_STORED) as z:
    for i in range(0, len(lines) - 1, 2):
        info = zipfile.ZipInfo(lines[i], (2004, 2, 29, 12, 34, 56))
        if extra:
            info.extra = b"\xfe\xca\x04\x00abcd"
        z.writestr(info, bytes.fromhex(lines[i + 1]))
)",
                     {archive, list, extra ? "1" : "0"});
}

bool MakeWithZip(const std::string& archive, const Members& members)
{
    TempFolder folder;
    const std::string root = folder.File("root");
    std::string names;
    for (const auto& [name, bytes] : members)
    {
        WriteBytes(root + "/" + name, bytes);
        names += " " + Quote(name);
    }
    // zip adds to an archive that exists, so old members would remain without this.
    fs::remove(archive);
    // Runs inside root so the stored names are relative to it; the archive path must therefore be
    // absolute.
    return Run("cd " + Quote(root) + " && zip -q -0 " + Quote(archive) + names + " >/dev/null 2>&1") == 0;
}

std::vector<std::string> ListNames(const std::string& archive)
{
    std::string output;
    Run("unzip -Z1 " + Quote(archive) + " 2>/dev/null", &output);
    std::vector<std::string> names;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        names.push_back(line);
    return names;
}

std::string ReadMember(const std::string& archive, const std::string& name)
{
    std::string output;
    // unzip reads the name as a pattern, so *, ? and [ still match as wildcards despite the
    // quoting. A failed read gives an empty string, just as an empty member does.
    Run("unzip -p " + Quote(archive) + " " + Quote(name) + " 2>/dev/null", &output);
    return output;
}

bool TestArchive(const std::string& archive)
{
    return Run("unzip -tq " + Quote(archive) + " >/dev/null 2>&1") == 0;
}

} // namespace ZipTools
