/*
 * Finds files inside mounted zip archives. EnumerateArchives fills the list at start-up through
 * OpenArchive, which adds folder nodes as a mount path needs them, and sets the flag that
 * File_CloseAllArchives clears. A lookup cuts the name to its folder, WalkFolder descends the
 * nodes and remembers the deepest archive met, and that CZipArchive answers for the member. Trees
 * are stored oldest first and walked backwards, so mount order decides which archive is asked
 * first.
 */
#include "foundation/ZipArchiveList.h"

#include <algorithm>
#include <cstring>

#include "foundation/CZipArchive.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/FileEnumeration.h"
#include "foundation/LoadingLines.h"
#include "foundation/Path.h"
#include "foundation/Str.h"
#include "platform/Process.h"

namespace
{

bool s_archivesMounted = false;

// The folder part of a name: up to and including its last '/' or '\'.
std::string FolderOf(const char* name)
{
    return std::string(name, size_t(Path_GetFileName(name) - name));
}

ZipMountNode* FindChild(ZipMountNode* node, const char* name, size_t length)
{
    // The size test keeps a child "maps2" from matching the component "maps", since the comparison
    // stops after length characters.
    for (const auto& child : node->children)
        if (child->name.size() == length && Str_CompareNoCaseN(child->name.c_str(), name, length) == 0)
            return child.get();
    return nullptr;
}

// Walks the '/'-ended components of folder from root. Returns the last node
// reached; complete tells whether every component was found; best receives
// the deepest node carrying an archive on the way.
ZipMountNode* WalkFolder(const char* folder, ZipMountNode* root, bool& complete, ZipMountNode*& best)
{
    best = root->archive ? root : nullptr;
    complete = true;
    ZipMountNode* node = root;
    if (!folder || !*folder || folder[0] == '/')
        return node;
    // Text after the last '/' is ignored: "a/b/c" visits a and b.
    for (const char* start = folder; const char* slash = std::strchr(start, '/'); start = slash + 1)
    {
        ZipMountNode* child = FindChild(node, start, size_t(slash - start));
        if (!child)
        {
            complete = false;
            return node;
        }
        node = child;
        if (node->archive)
            best = node;
    }
    return node;
}

// Joins names upwards, giving "a/b/c" for c in b in a. The loop stops before the root, whose empty
// name would add a leading '/'.
std::string NodePath(const ZipMountNode* node)
{
    std::string path = node->name;
    for (const ZipMountNode* up = node->parent; up && up->parent; up = up->parent)
        path.insert(0, up->name + "/");
    return path;
}

// Collects names, rejecting those it holds already (ignoring case).
class NameCollector : public FileListReceiver
{
public:
    void AddFile(const char* name, const FileListInfo*) override
    {
        names.emplace_back(name);
        ++m_count;
    }
    bool IsExcluded(const char* name) override
    {
        return std::any_of(names.begin(), names.end(),
                           [name](const std::string& held) { return Str_CompareNoCase(held.c_str(), name) == 0; });
    }
    std::vector<std::string> names;
};

constexpr uint32_t kProgramArchiveSlot = 80;
constexpr uint32_t kProgramArchiveSlots = 256;

} // namespace

ZipMountNode::ZipMountNode() = default;
// Must be defined where CZipArchive is a complete type, because unique_ptr deletes it here and the
// header only forward-declares it.
ZipMountNode::~ZipMountNode() = default;

ZipArchiveList::ZipArchiveList() = default;
ZipArchiveList::~ZipArchiveList() = default;

ZipArchiveList& GetZipArchiveList()
{
    static ZipArchiveList list;
    return list;
}

bool File_AreArchivesMounted()
{
    return s_archivesMounted;
}

void File_SetArchivesMounted(bool mounted)
{
    s_archivesMounted = mounted;
}

bool ZipArchiveList::OpenArchive(const char* path, bool newTree, uint32_t writable, const char* mountPath, bool defer,
                                 uint32_t flags)
{
    // Owns a new tree until its archive opens, so a failure return frees it and leaves m_trees
    // unchanged.
    std::unique_ptr<ZipMountNode> newRoot;
    ZipMountNode* root = nullptr;
    if (newTree)
    {
        newRoot = std::make_unique<ZipMountNode>();
        root = newRoot.get();
    }
    else if (!m_trees.empty())
    {
        root = m_trees.back().get();
    }
    else
    {
        return false;
    }
    const char* mount = mountPath ? mountPath : "";
    ZipMountNode* node = root;
    // "/" and "" both mount at the root; "a/b/" ends at b, with missing nodes created on the way.
    if (mount[0] != '/')
    {
        for (const char* start = mount; const char* slash = std::strchr(start, '/'); start = slash + 1)
        {
            const size_t length = size_t(slash - start);
            if (length == 0)
                continue;
            ZipMountNode* child = FindChild(node, start, length);
            if (!child)
            {
                auto created = std::make_unique<ZipMountNode>();
                created->parent = node;
                created->name.assign(start, length);
                child = created.get();
                node->children.push_back(std::move(created));
            }
            node = child;
        }
    }
    if (node->archive)
        return false;
    node->archive = std::make_unique<CZipArchive>();
    if (!node->archive->Open(path, writable, mount, defer, flags))
    {
        // Lookups take a non-null archive as mounted, so one that failed to open must not stay on
        // the node.
        node->archive.reset();
        return false;
    }
    if (newRoot)
        m_trees.push_back(std::move(newRoot));
    return true;
}

void ZipArchiveList::CloseAll()
{
    // Destroys nodes and archives with the trees, so CZipArchive and ZipMountNode pointers handed
    // out earlier become invalid.
    m_trees.clear();
}

// A missing component does not matter here: with an archive at a/, folder "a/b/c/" still gives a
// when b has no node.
ZipMountNode* ZipArchiveList::FindArchiveFor(const char* folder, ZipMountNode* root)
{
    bool complete = false;
    ZipMountNode* best = nullptr;
    if (root)
        WalkFolder(folder, root, complete, best);
    return best;
}

ZipMountNode* ZipArchiveList::FindNode(const char* folder, ZipMountNode* root)
{
    if (!root)
        return nullptr;
    bool complete = false;
    ZipMountNode* best = nullptr;
    ZipMountNode* node = WalkFolder(folder, root, complete, best);
    return complete ? node : nullptr;
}

CZipArchive* ZipArchiveList::SelectArchive(const char* name, ZipMountNode* root)
{
    ZipMountNode* node = FindArchiveFor(FolderOf(name).c_str(), root);
    return node ? node->archive.get() : nullptr;
}

// Stops at an archive on the path without asking whether it holds the member, so Contains can
// return false where OpenMember goes on to an older tree.
CZipArchive* ZipArchiveList::FirstArchiveOnPath(const char* name)
{
    if (!name)
        return nullptr;
    for (auto tree = m_trees.rbegin(); tree != m_trees.rend(); ++tree)
        if (CZipArchive* archive = SelectArchive(name, tree->get()))
            return archive;
    return nullptr;
}

bool ZipArchiveList::Contains(const char* name, uint32_t flags)
{
    CZipArchive* archive = FirstArchiveOnPath(name);
    return archive && archive->HasMember(name, flags);
}

bool ZipArchiveList::IsWritable(const char* name, bool* writable)
{
    CZipArchive* archive = FirstArchiveOnPath(name);
    return archive && archive->IsMemberWritable(name, writable);
}

uint64_t ZipArchiveList::GetTime(const char* name, uint32_t flags)
{
    CZipArchive* archive = FirstArchiveOnPath(name);
    return archive ? archive->GetMemberTime(name, flags) : 0;
}

CFileStream* ZipArchiveList::OpenMember(const char* name, uint32_t flags)
{
    if (!name)
        return nullptr;
    for (auto tree = m_trees.rbegin(); tree != m_trees.rend(); ++tree)
        if (CZipArchive* archive = SelectArchive(name, tree->get()))
            if (CFileStream* stream = archive->OpenMember(name, flags))
                return stream;
    return nullptr;
}

bool ZipArchiveList::IsNewer(const char* source, const char* target)
{
    if (!source)
        return false;
    for (auto tree = m_trees.rbegin(); tree != m_trees.rend(); ++tree)
    {
        CZipArchive* archive = SelectArchive(source, tree->get());
        // An archive with an empty member prefix is passed over and older trees are still tried.
        if (archive && *archive->GetMemberPrefix())
            return archive->IsNewerThan(source, target);
    }
    return false;
}

CZipArchive* ZipArchiveList::GetArchiveFor(const char* name)
{
    if (!name || m_trees.empty())
        return nullptr;
    CZipArchive* archive = SelectArchive(name, m_trees.back().get());
    return archive && archive->HasMember(name, 0) ? archive : nullptr;
}

const char* ZipArchiveList::GetArchivePathFor(const char* name)
{
    const CZipArchive* archive = GetArchiveFor(name);
    return archive ? archive->GetPath() : nullptr;
}

void ZipArchiveList::EnumerateFiles(FileListReceiver& receiver, const FileSearchSpec& spec)
{
    for (auto tree = m_trees.rbegin(); tree != m_trees.rend(); ++tree)
    {
        // Begins at the covering archive if there is one, otherwise at the folder's own node. A
        // search of "" with an archive only at maps/ thus starts at the root and can descend to
        // it.
        ZipMountNode* start = FindArchiveFor(spec.GetFolder(), tree->get());
        if (!start)
            start = FindNode(spec.GetFolder(), tree->get());
        if (start)
            EnumerateTree(start, receiver, spec);
    }
}

void ZipArchiveList::EnumerateTree(ZipMountNode* node, FileListReceiver& receiver, const FileSearchSpec& spec)
{
    // Children come before the node's own archive, so names from deeper mounts reach the receiver
    // first.
    for (const auto& child : node->children)
    {
        // A leading '-' marks a folder that kDescendExceptDerived does not enter; it can still be
        // listed below.
        const bool derived = !child->name.empty() && child->name[0] == '-';
        if (spec.descent == FileSearchSpec::kDescendAll ||
            (spec.descent == FileSearchSpec::kDescendExceptDerived && !derived))
            EnumerateTree(child.get(), receiver, spec);
        // The text from NodePath lives only until Add returns, so a receiver that keeps the name
        // must copy it.
        if (spec.listFolders && Str_StartsWithNoCase(child->name.c_str(), spec.GetNamePrefix()))
            receiver.Add(spec.bareNames ? child->name.c_str() : NodePath(child.get()).c_str(), 0, 0);
    }
    if (node->archive)
        node->archive->EnumerateMembers(receiver, spec);
}

void EnumerateArchives(const char* dataFolderName, uint32_t, bool skipProgramFolder, bool skipDataFolder)
{
    if (s_archivesMounted)
        Process_ExitAfterDataError(); // the scan runs once
    ZipArchiveList& list = GetZipArchiveList();
    const std::string dataName = dataFolderName ? dataFolderName : "";
    bool mounted = false;

    if (!skipProgramFolder)
    {
        // The search for "./" runs with the current folder as data folder; the real one is set
        // after this block.
        File_SetDataFolder(".");
        FileSearchSpec spec;
        spec.SetFolderAndExtension("./", "QZD");
        spec.SetKind(FileSearchSpec::kNoDescent);
        // 256 slots of 80 characters make 20480. The sorted pointers refer into this buffer, so it
        // must not be resized.
        std::vector<char> names(size_t(kProgramArchiveSlot) * kProgramArchiveSlots);
        const uint32_t count =
            File_EnumerateFilesMatching(spec, names.data(), kProgramArchiveSlot, kProgramArchiveSlots, 0);
        std::vector<const char*> sorted;
        for (uint32_t i = 0; i < count; ++i)
            sorted.push_back(&names[size_t(i) * kProgramArchiveSlot]);
        // Order sets precedence: each archive gets its own tree, so B.QZD, opened after A.QZD, is
        // asked before it.
        std::sort(sorted.begin(), sorted.end(),
                  [](const char* a, const char* b) { return Str_CompareNoCase(a, b) < 0; });

        std::string program;
        // The || chain stops at the first success: for "Data", Data.ZIP is tried only if the
        // executable does not open, and Data.DAT only if both fail.
        const bool own =
            Process_GetExecutablePath(program) && list.OpenArchive(program.c_str(), true, 0, "/", false, kFileNameAsIs);
        mounted = own || list.OpenArchive((dataName + ".ZIP").c_str(), true, 0, "/", false, kFileNameAsIs) ||
                  list.OpenArchive((dataName + ".DAT").c_str(), true, 0, "/", false, kFileNameAsIs);
        // OpenArchive stands left of || so that it runs for each name even when mounted is already
        // true.
        for (const char* name : sorted)
            mounted = list.OpenArchive(name, true, 0, "/", false, kFileNameAsIs) || mounted;
    }

    File_SetDataFolder(dataName.c_str());
    if (!skipDataFolder)
    {
        LoadingLines_AddLine("Enumerating Zip Files");
        FileSearchSpec spec;
        spec.SetFolderAndExtension("", "zip");
        spec.SetKind(FileSearchSpec::kDescendAll);
        // Rejecting duplicates matters: a second zip for the same folder would be refused by
        // OpenArchive, and a refusal ends in FatalDataError.
        NameCollector zips;
        File_EnumerateFiles(zips, spec, 0);
        if (zips.names.empty())
        {
            LoadingLines_AddLine("No zip files found");
        }
        else
        {
            LoadingLines_AddLine("Opening Zip Files and Retreiving File Lists");
            bool first = true;
            for (const std::string& name : zips.names)
            {
                // Removes the four characters of ".zip": "maps/town.zip" mounts at "maps/town/".
                const std::string mountPath = name.substr(0, name.size() - 4) + "/";
                // The first zip starts a tree and the rest join it, so among data zips the deepest
                // mount wins. Being newest, that tree is asked before the program's archives.
                if (!list.OpenArchive(name.c_str(), first, 1, mountPath.c_str(), true, 0))
                {
                    std::string text = "Unable to open zip file ";
                    text.append(mountPath).append(" ").append(name).append(" . May be damaged file.");
                    FatalDataError("Bad Zip file", text.c_str());
                }
                first = false;
                mounted = true;
            }
            LoadingLines_AddLine("Done Opening Zip Files and Retreiving File Lists");
        }
    }
    // A scan that mounts nothing leaves the flag as it was, so a later call is not refused.
    if (mounted)
        s_archivesMounted = true;
}

void File_CloseAllArchives()
{
    if (!s_archivesMounted)
        return;
    GetZipArchiveList().CloseAll();
    // Lets EnumerateArchives run again, as it exits the process while the flag is set.
    s_archivesMounted = false;
}
