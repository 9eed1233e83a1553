#pragma once
// Helpers for tests of the file layer: a data folder for the life of an
// object, and the system's zip tools (zip, unzip, Python's zipfile) to make
// archives and to check ours.
#include <string>
#include <utility>
#include <vector>

#include "foundation/FileEnumeration.h"

// Points the data folder at `folder` and unmounts all archives; both are
// restored (data folder ".", nothing mounted) at the end.
class ScopedDataFolder
{
public:
    explicit ScopedDataFolder(const std::string& folder);
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;
};

// A listing receiver that keeps every name it is given, repeats included
// unless rejectHeld is set.
class NameCollector : public FileListReceiver
{
public:
    void AddFile(const char* name, const FileListInfo* info) override;
    bool IsExcluded(const char* name) override;
    std::vector<std::string> Sorted() const;

    std::vector<std::string> names;
    std::vector<FileListInfo> infos;
    bool rejectHeld = false;
};

namespace ZipTools
{

// Whether zip, unzip and python3 can be run.
bool Available();
// Runs a shell command; its exit status, standard output in `output`.
int Run(const std::string& command, std::string* output = nullptr);
std::string Quote(const std::string& text);
// Runs a Python program (given as text) with the arguments; true on status 0.
bool RunPython(const std::string& program, const std::vector<std::string>& arguments = {});

using Members = std::vector<std::pair<std::string, std::string>>; // name, bytes
// Python's zipfile, stored members; with extra, each member gets an extra
// field (the same in its local and central headers).
bool MakeWithPython(const std::string& archive, const Members& members, bool extra = false);
// The system zip, stored (-0), from files written under a fresh folder;
// its local headers carry longer extra fields than its central ones.
bool MakeWithZip(const std::string& archive, const Members& members);

std::vector<std::string> ListNames(const std::string& archive);              // unzip -Z1
std::string ReadMember(const std::string& archive, const std::string& name); // unzip -p
bool TestArchive(const std::string& archive);                                // unzip -t

} // namespace ZipTools

// The bytes of a file, and writing them.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
