#pragma once
// Listing the files of a folder, loose and in archives: a FileSearchSpec
// describes the search, and a FileListReceiver counts, collects or rejects
// each name found. Loose files are reported before archive members, so a
// receiver that rejects names it holds keeps the loose file.
#include <cstdint>

#include "foundation/DString.h"

struct FileListInfo
{
    uint32_t size = 0; // 0 for folders
    uint64_t time = 0; // last write, FILETIME; 0 for folders
};

class FileListReceiver
{
public:
    virtual ~FileListReceiver() = default;
    // The number of names accepted so far.
    virtual uint32_t GetCount() { return m_count; }
    virtual void AddFile(const char* name, const FileListInfo* info);
    // True to reject a name.
    virtual bool IsExcluded(const char* name);
    // False when AddFile ignores the size and time: a search then takes a
    // file's kind from the folder listing and looks at no file on its own.
    virtual bool WantsFileInfo() const { return true; }

    // IsExcluded, else AddFile; true when the name was taken.
    bool Add(const char* name, uint32_t size, uint64_t time);

protected:
    uint32_t m_count = 0;
};

class FileSearchSpec
{
public:
    static constexpr uint32_t kMaxExtensions = 5;
    // descent values
    static constexpr uint32_t kDescendExceptDerived = 1; // not into folders beginning with '-'
    static constexpr uint32_t kDescendAll = 0;
    static constexpr uint32_t kNoDescent = 2;

    // Descent 1, nothing else set; the name prefix must be set before use.
    FileSearchSpec() = default;

    // Drops one leading '.'; beyond five extensions it is ignored.
    void AddExtension(const char* extension);
    // Lists files of this extension (an empty one matches every name).
    void SetFolderAndExtension(const char* folder, const char* extension);
    // Lists the subfolders, only the derived ones (names beginning with '-')
    // with derivedOnly.
    void SetFolderAllFiles(const char* folder, bool derivedOnly);
    void SetKind(uint32_t newDescent) { descent = newDescent; }

    const char* GetFolder() const { return folder ? folder : ""; }
    const char* GetNamePrefix() const { return namePrefix ? namePrefix : ""; }

    uint32_t descent = kDescendExceptDerived;
    uint32_t listFolders = 0;
    uint32_t bareNames = 0;
    const char* folder = nullptr;     // relative to the data folder, "" or ending with '/' (not owned)
    const char* namePrefix = nullptr; // "" or "-"
    // Null, or a folder the search stays in: a file or folder (a link)
    // whose real place is outside it is neither listed nor entered (not
    // owned; as the search folder, with the same flags).
    const char* within = nullptr;
    uint32_t extensionCount = 0;
    DString extensions[kMaxExtensions];
};

// Lists the loose files under the data folder (the search folder unchanged
// with kFileNameAsIs, names then reported with it), then the mounted
// archives' members; returns the receiver's count afterwards.
uint32_t File_EnumerateFiles(FileListReceiver& receiver, const FileSearchSpec& spec, uint32_t flags);

// Collects names into caller memory: capacity slots of slotWidth bytes. A
// name longer than slotWidth - 1 characters is a fatal data error.
uint32_t File_EnumerateFilesMatching(const FileSearchSpec& spec, char* names, uint32_t slotWidth, uint32_t capacity,
                                     uint32_t flags);
