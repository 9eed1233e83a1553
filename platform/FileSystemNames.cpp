#include "platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unordered_map>
#include <vector>

#include "platform/FileSystemDetail.h"
#include "platform/TestSeams.h"

// ---- Data names ------------------------------------------------------------

namespace
{

std::string LowerName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = FileSystemDetail::AsciiLower(c);
    return lower;
}

// -1, 0 or 1 as the name sorts before, with or after `key` without regard
// to case.
int CompareWithoutCase(std::string_view name, std::string_view key)
{
    const size_t n = std::min(name.size(), key.size());
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char a = static_cast<unsigned char>(FileSystemDetail::AsciiLower(name[i]));
        const unsigned char b = static_cast<unsigned char>(FileSystemDetail::AsciiLower(key[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return name.size() == key.size() ? 0 : (name.size() < key.size() ? -1 : 1);
}

// Orders names without regard to case, then by bytes, so listings and the
// choice between names that differ only in case are deterministic.
bool NameLess(const std::string& a, const std::string& b)
{
    const int order = CompareWithoutCase(a, b);
    return order != 0 ? order < 0 : a < b;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// One reading of a folder: its names with their kinds (dirent d_type), where
// to find the names of each extension (the text after the last '.', lower
// case; names beginning with '.' are in neither index, as a search lists
// none of them), and for path look-ups the names in case-blind order, made
// on the first look-up. Path look-ups keep a reading while the folder holds
// it; searches take one only within the scope that read it (see
// FileSystemSearchScope).
struct FolderListing
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    // The inode's own change time too: a folder removed and made again may
    // get the same number and a copied change time, never this one.
    timespec inodeChanged{};
    // Read while the change time was further back than the file system's
    // clock step: a name made after the reading has moved it on.
    bool settled = false;
    // The search scope it was read in (0: none).
    uint64_t scope = 0;
    std::vector<std::pair<std::string, unsigned char>> entries;
    std::vector<uint32_t> withoutDot;
    std::unordered_map<std::string, std::vector<uint32_t>> byExtension;
    // Entry indices by NameLess (names equal but for case side by side, the
    // smallest in byte order first); filled under the cache's lock.
    mutable std::vector<uint32_t> byLowerName;
    mutable bool lowerNamesMade = false;
    mutable uint32_t walks = 0; // look-ups answered by walking the entries

    bool Holds(const struct stat& info) const
    {
        return device == info.st_dev && inode == info.st_ino && SameTime(changed, info.st_mtim) &&
               SameTime(inodeChanged, info.st_ctim);
    }
};

// The readings kept, by the folder's path as looked up (a relative one in
// another current folder is another folder: the device and inode tell), and
// the search scopes open.
struct ListingCache
{
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<const FolderListing>> folders;
    uint32_t scopeDepth = 0;
    uint64_t scope = 0; // the outermost scope open, or the last one
};

ListingCache& Listings()
{
    static ListingCache* cache = new ListingCache;
    return *cache;
}

constexpr size_t kMaxCachedFolders = 4096;
constexpr uint32_t kLookUpWalks = 8;
std::atomic<uint64_t> g_folderReads{0};

// Whether a listing of the folder read from now on can miss no name made
// after it without the folder's change time moving on: the time is further
// back than one step of the file system's clock. A local file system of the
// kind the game is played from steps by a clock tick (0.1 s allowed); any
// other (FAT, network, user-space) may keep coarse or distant times (over
// 2 s allowed).
bool ChangeTimeSettled(const std::string& folder, const timespec& changed)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct statfs kind
    {};
    bool fine = false;
    if (statfs(folder.c_str(), &kind) == 0)
        switch (static_cast<uint64_t>(kind.f_type))
        {
        case 0xEF53:     // ext2, ext3, ext4
        case 0x58465342: // xfs
        case 0x9123683E: // btrfs
        case 0x01021994: // tmpfs
        case 0x794C7630: // overlay
        case 0xF2F52010: // f2fs
        case 0x2FC12FC1: // zfs
            fine = true;
            break;
        default: break;
        }
    if (!fine)
        return now.tv_sec - changed.tv_sec > 2;
    const int64_t age = (int64_t(now.tv_sec) - int64_t(changed.tv_sec)) * 1000000000 + (now.tv_nsec - changed.tv_nsec);
    return age > 100000000;
}

// Reads the folder (info: its stat, taken before) and keeps the reading for
// later look-ups. Null when it cannot be read.
std::shared_ptr<const FolderListing> ReadFolderListing(const std::string& folder, const struct stat& info)
{
    // Looked at before the reading: a name made after it changes the
    // folder's time, unless within the clock step of a change just before.
    const bool settled = ChangeTimeSettled(folder, info.st_mtim);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return nullptr;
    auto listing = std::make_shared<FolderListing>();
    listing->device = info.st_dev;
    listing->inode = info.st_ino;
    listing->changed = info.st_mtim;
    listing->inodeChanged = info.st_ctim;
    listing->settled = settled;
    // Names of one extension mostly come in runs: its place is looked up
    // once a run.
    std::string extension;
    std::vector<uint32_t>* ofExtension = nullptr;
    while (const dirent* entry = readdir(dir))
    {
        const char* entryName = entry->d_name;
        if (entryName[0] == '.' && (entryName[1] == 0 || (entryName[1] == '.' && entryName[2] == 0)))
            continue;
        const uint32_t index = uint32_t(listing->entries.size());
        listing->entries.emplace_back(entryName, entry->d_type);
        if (entryName[0] == '.')
            continue;
        const std::string_view name = listing->entries.back().first;
        const size_t dot = name.rfind('.');
        if (dot == std::string_view::npos)
        {
            listing->withoutDot.push_back(index);
            continue;
        }
        const std::string_view tail = name.substr(dot + 1);
        if (!ofExtension || CompareWithoutCase(tail, extension) != 0)
        {
            extension = LowerName(tail);
            ofExtension = &listing->byExtension[extension];
        }
        ofExtension->push_back(index);
    }
    closedir(dir);

    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.scopeDepth > 0)
        listing->scope = cache.scope;
    if (cache.folders.size() >= kMaxCachedFolders)
        cache.folders.clear();
    cache.folders.insert_or_assign(folder, listing);
    return listing;
}

// The reading kept for the folder while the folder still holds it (info: its
// stat now); null when none. With the cache's lock held.
std::shared_ptr<const FolderListing> KeptListing(ListingCache& cache, const std::string& folder,
                                                 const struct stat& info)
{
    const auto it = cache.folders.find(folder);
    return it != cache.folders.end() && it->second->Holds(info) ? it->second : nullptr;
}

// The entry of the listing that `name` stands for: the name itself, else the
// smallest in byte order of those equal but for case. With the cache's lock
// held.
bool FindInListing(const FolderListing& listing, std::string_view name, std::string& actual)
{
    // The first few look-ups of a reading walk it: a folder of thousands of
    // sets is mostly looked up once or twice, and ordering its names costs
    // far more than a walk.
    if (!listing.lowerNamesMade && ++listing.walks <= kLookUpWalks)
    {
        const std::string* best = nullptr;
        for (const auto& [entry, type] : listing.entries)
        {
            if (entry.size() != name.size() || CompareWithoutCase(entry, name) != 0)
                continue;
            if (entry == name)
            {
                actual = entry;
                return true;
            }
            if (!best || entry < *best)
                best = &entry;
        }
        if (best)
            actual = *best;
        return best != nullptr;
    }
    if (!listing.lowerNamesMade)
    {
        listing.byLowerName.resize(listing.entries.size());
        for (uint32_t i = 0; i < listing.entries.size(); ++i)
            listing.byLowerName[i] = i;
        std::sort(listing.byLowerName.begin(), listing.byLowerName.end(),
                  [&](uint32_t a, uint32_t b) { return NameLess(listing.entries[a].first, listing.entries[b].first); });
        listing.lowerNamesMade = true;
    }
    auto at = std::lower_bound(
        listing.byLowerName.begin(), listing.byLowerName.end(), name,
        [&](uint32_t i, std::string_view key) { return CompareWithoutCase(listing.entries[i].first, key) < 0; });
    const auto first = at;
    for (; at != listing.byLowerName.end() && CompareWithoutCase(listing.entries[*at].first, name) == 0; ++at)
        if (listing.entries[*at].first == name)
        {
            actual = listing.entries[*at].first;
            return true;
        }
    if (first == at)
        return false;
    actual = listing.entries[*first].first;
    return true;
}

// The entry of `folder` that `name` stands for; false when none matches. A
// reading taken while the folder's change time was recent may miss an entry
// made within the same clock tick, so it answers only for the names it
// holds: a miss reads the folder again.
bool FindInFolder(const std::string& folder, std::string_view name, std::string& actual)
{
    struct stat info
    {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    ListingCache& cache = Listings();
    std::shared_ptr<const FolderListing> listing;
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        listing = KeptListing(cache, folder, info);
        if (listing && FindInListing(*listing, name, actual))
            return true;
        if (listing && listing->settled)
            return false;
    }
    listing = ReadFolderListing(folder, info);
    if (!listing)
        return false;
    std::lock_guard<std::mutex> guard(cache.lock);
    return FindInListing(*listing, name, actual);
}

} // namespace

std::string FileSystem_ResolvePath(std::string_view input)
{
    std::string path(input);
    std::replace(path.begin(), path.end(), '\\', '/');
    struct stat info
    {};
    if (path.empty() || lstat(path.c_str(), &info) == 0)
        return path;

    std::string out;
    size_t pos = 0;
    if (path[0] == '/')
    {
        out = "/";
        pos = 1;
    }
    while (pos < path.size())
    {
        size_t end = path.find('/', pos);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part(path.data() + pos, end - pos);
        if (part.empty() || part == "." || part == "..")
        {
            out.append(part);
        }
        else
        {
            std::string folder = out.empty() ? "." : out;
            if (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            std::string actual;
            if (!FindInFolder(folder, part, actual))
            {
                out.append(path, pos, std::string::npos);
                return out;
            }
            out += actual;
        }
        if (end < path.size())
            out += '/';
        pos = end + 1;
    }
    return out;
}

// ---- Folder searches -------------------------------------------------------

namespace
{

bool GlobMatch(std::string_view name, std::string_view pattern)
{
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size())
    {
        if (p < pattern.size() &&
            (pattern[p] == '?' || FileSystemDetail::AsciiLower(pattern[p]) == FileSystemDetail::AsciiLower(name[n])))
        {
            ++n;
            ++p;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            starP = p++;
            starN = n;
        }
        else if (starP != std::string_view::npos)
        {
            p = starP + 1;
            n = ++starN;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

} // namespace

bool FileSystem_MatchesPattern(std::string_view name, std::string_view pattern)
{
    const bool nameHasDot = name.find('.') != std::string_view::npos;
    // "x." matches the names without a dot that match "x".
    if (pattern.size() > 1 && pattern.back() == '.' && pattern.find_first_not_of('.') != std::string_view::npos)
        return !nameHasDot && GlobMatch(name, pattern.substr(0, pattern.size() - 1));
    if (GlobMatch(name, pattern))
        return true;
    // "x.*" also matches the names without a dot that match "x".
    return !nameHasDot && pattern.size() > 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           GlobMatch(name, pattern.substr(0, pattern.size() - 2));
}

namespace
{
// A folder entry as FileSystem_FindEntries lists it, from its stat (links
// followed); false for what is neither a folder nor a regular file: the game
// reads what it lists, and a FIFO, a device or a socket would block the read
// or never end.
bool MakeEntry(const std::string& name, const struct stat& info, bool isLink, FileSystemEntry& entry)
{
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
        return false;
    entry.name = name;
    entry.isFolder = S_ISDIR(info.st_mode);
    entry.isLink = isLink;
    entry.size = entry.isFolder ? 0 : static_cast<uint64_t>(info.st_size);
    entry.writeTime = FileSystemDetail::ToFileTime(info.st_mtim);
    return true;
}

// The folder's names: a reading taken in the search scope open now while the
// folder still holds it and its change time had settled, else a new one.
// Null when the folder cannot be read.
std::shared_ptr<const FolderListing> NamesOfFolder(const std::string& folder)
{
    struct stat info
    {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    {
        ListingCache& cache = Listings();
        std::lock_guard<std::mutex> guard(cache.lock);
        std::shared_ptr<const FolderListing> kept = KeptListing(cache, folder, info);
        if (kept && cache.scopeDepth > 0 && kept->scope == cache.scope && kept->settled)
            return kept;
    }
    std::shared_ptr<const FolderListing> names = ReadFolderListing(folder, info);
    if (names)
        ++g_folderReads;
    return names;
}

// The entries that may match the pattern: those of its extension where the
// pattern ends in a plain one ("*.set" matches only names whose last
// extension is "set"; "*." only names without a dot), else all (null).
const std::vector<uint32_t>* CandidatesOf(const FolderListing& names, std::string_view pattern)
{
    static const std::vector<uint32_t> none;
    const size_t dot = pattern.rfind('.');
    if (dot == std::string_view::npos || pattern.find_first_not_of('.') == std::string_view::npos)
        return nullptr;
    const std::string_view tail = pattern.substr(dot + 1);
    if (tail.empty())
        return &names.withoutDot;
    if (HasWildcard(tail))
        return nullptr;
    const auto it = names.byExtension.find(LowerName(tail));
    return it == names.byExtension.end() ? &none : &it->second;
}

bool ResolvedFolderEntries(const std::string& resolvedFolder, const std::vector<std::string>& patterns,
                           std::vector<std::vector<FileSystemEntry>>& out, bool stamps)
{
    out.assign(patterns.size(), {});
    const std::shared_ptr<const FolderListing> names = NamesOfFolder(resolvedFolder);
    if (!names)
        return false;
    // (entry, pattern) for every match, so that an entry several patterns
    // match is looked at once.
    std::vector<std::pair<uint32_t, uint32_t>> hits;
    for (size_t p = 0; p < patterns.size(); ++p)
    {
        const auto check = [&](uint32_t index) {
            if (FileSystem_MatchesPattern(names->entries[index].first, patterns[p]))
                hits.emplace_back(index, uint32_t(p));
        };
        if (const std::vector<uint32_t>* candidates = CandidatesOf(*names, patterns[p]))
            for (uint32_t index : *candidates)
                check(index);
        else
            for (uint32_t index = 0; index < names->entries.size(); ++index)
                if (names->entries[index].first[0] != '.')
                    check(index);
    }
    std::sort(hits.begin(), hits.end());
    std::string entryPath = resolvedFolder + "/";
    const size_t folderLength = entryPath.size();
    for (size_t h = 0; h < hits.size();)
    {
        const auto& [name, type] = names->entries[hits[h].first];
        FileSystemEntry found;
        bool listed = false;
        if (!stamps && (type == DT_REG || type == DT_DIR))
        {
            // The listing says what it is, and no size or time is asked for.
            found.name = name;
            found.isFolder = type == DT_DIR;
            listed = true;
        }
        else
        {
            entryPath.resize(folderLength);
            entryPath += name;
            // The listing tells a link from the rest; a file system that
            // does not say is asked.
            bool isLink = type == DT_LNK;
            struct stat info
            {};
            if (type == DT_UNKNOWN)
                isLink = lstat(entryPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
            listed = stat(entryPath.c_str(), &info) == 0 && MakeEntry(name, info, isLink, found);
        }
        const uint32_t entry = hits[h].first;
        for (; h < hits.size() && hits[h].first == entry; ++h)
            if (listed)
                out[hits[h].second].push_back(found);
    }
    for (std::vector<FileSystemEntry>& list : out)
        std::sort(list.begin(), list.end(),
                  [](const FileSystemEntry& a, const FileSystemEntry& b) { return NameLess(a.name, b.name); });
    return true;
}
} // namespace

bool FileSystem_FindEntriesOfPatterns(const char* folder, const std::vector<std::string>& patterns,
                                      std::vector<std::vector<FileSystemEntry>>& out, bool stamps)
{
    out.assign(patterns.size(), {});
    if (!folder || !*folder)
        return false;
    std::string path(folder);
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return ResolvedFolderEntries(FileSystem_ResolvePath(path), patterns, out, stamps);
}

bool FileSystem_FindEntries(const char* patternPath, std::vector<FileSystemEntry>& out)
{
    out.clear();
    if (!patternPath || !*patternPath)
        return false;
    std::string path(patternPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    folder = FileSystem_ResolvePath(folder);

    if (!HasWildcard(pattern))
    {
        // A plain name: the one entry it stands for.
        if (pattern.empty())
            return FileSystem_IsFolder(folder.c_str());
        const std::string resolved = FileSystem_ResolvePath(folder + "/" + pattern);
        const size_t cut = resolved.rfind('/');
        const std::string name = cut == std::string::npos ? resolved : resolved.substr(cut + 1);
        struct stat info
        {};
        struct stat own
        {};
        FileSystemEntry entry;
        if (stat(resolved.c_str(), &info) == 0 && name[0] != '.' &&
            MakeEntry(name, info, lstat(resolved.c_str(), &own) == 0 && S_ISLNK(own.st_mode), entry))
            out.push_back(std::move(entry));
        return true;
    }

    std::vector<std::vector<FileSystemEntry>> found;
    if (!ResolvedFolderEntries(folder, {pattern}, found, true))
        return false;
    out = std::move(found[0]);
    return true;
}

FileSystemSearchScope::FileSystemSearchScope()
{
    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.scopeDepth++ == 0)
        ++cache.scope;
}

FileSystemSearchScope::~FileSystemSearchScope()
{
    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> guard(cache.lock);
    --cache.scopeDepth;
}

uint64_t FileSystem_GetFolderReadCount()
{
    return g_folderReads.load();
}
