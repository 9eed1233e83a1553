#pragma once
// The process-wide mount table of zip archives. Each archive is mounted at
// a folder of a mount tree; lookups ask the trees from the newest to the
// oldest, and in each tree the deepest archive on the name's folder path.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFileStream;
class CZipArchive;
class FileListReceiver;
class FileSearchSpec;

struct ZipMountNode
{
    ZipMountNode();
    ~ZipMountNode();

    ZipMountNode* parent = nullptr;
    std::string name; // empty for a root
    std::vector<std::unique_ptr<ZipMountNode>> children;
    std::unique_ptr<CZipArchive> archive;
};

class ZipArchiveList
{
public:
    ZipArchiveList();
    ~ZipArchiveList();
    ZipArchiveList(const ZipArchiveList&) = delete;
    ZipArchiveList& operator=(const ZipArchiveList&) = delete;

    // Mounts one archive at mountPath ("", "/" or folder names each followed
    // by '/') of a new tree, or of the newest tree. Refused: the newest tree
    // when there is none, and a folder that carries an archive already.
    bool OpenArchive(const char* path, bool newTree, uint32_t writable, const char* mountPath, bool defer,
                     uint32_t flags);
    void CloseAll();

    // The first tree that has an archive on the name's folder path decides.
    bool Contains(const char* name, uint32_t flags);
    bool IsWritable(const char* name, bool* writable);
    uint64_t GetTime(const char* name, uint32_t flags);
    // Every tree in turn until one archive opens the member.
    CFileStream* OpenMember(const char* name, uint32_t flags);
    // The first tree whose archive there is a data-folder zip decides.
    bool IsNewer(const char* source, const char* target);
    // The newest tree's archive when it holds the name, else null.
    CZipArchive* GetArchiveFor(const char* name);
    const char* GetArchivePathFor(const char* name);

    void EnumerateFiles(FileListReceiver& receiver, const FileSearchSpec& spec);

    // The deepest node carrying an archive on the folder's path ("a/b/").
    ZipMountNode* FindArchiveFor(const char* folder, ZipMountNode* root);
    // The node of the folder itself; null when a component is missing.
    ZipMountNode* FindNode(const char* folder, ZipMountNode* root);
    void EnumerateTree(ZipMountNode* node, FileListReceiver& receiver, const FileSearchSpec& spec);

    uint32_t GetTreeCount() const { return uint32_t(m_trees.size()); }
    ZipMountNode* GetTree(uint32_t index) const { return m_trees[index].get(); }

private:
    // The archive selected in a tree for a name's folder.
    CZipArchive* SelectArchive(const char* name, ZipMountNode* root);
    // The same in the newest tree that has one.
    CZipArchive* FirstArchiveOnPath(const char* name);

    std::vector<std::unique_ptr<ZipMountNode>> m_trees; // oldest first
};

ZipArchiveList& GetZipArchiveList();

// Whether the start-up scan mounted archives; CFile and the file utilities
// consult archives only then.
bool File_AreArchivesMounted();
void File_SetArchivesMounted(bool mounted);

// The start-up scan (once): the program's archives (its own file, else
// dataFolderName + ".ZIP" or ".DAT", then every "QZD" file of the current
// folder by name), then every zip file below the data folder, mounted at a
// folder of its own name.
void EnumerateArchives(const char* dataFolderName, uint32_t ignored, bool skipProgramFolder, bool skipDataFolder);

// Unmounts everything (at shutdown).
void File_CloseAllArchives();
