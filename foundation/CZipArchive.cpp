/*
 * Reads zip archives of uncompressed members, hands out streams on them, rewrites existing members
 * and appends new ones. CZipArchive keeps the central directory as records in file order plus an
 * index in name order; a deferred archive loads them on first use. Member streams hold absolute
 * positions in the archive file and share its handle unless they ask for their own. Changes go to
 * a copy: opening with kFileCreate moves the member to the end, and closing that stream writes the
 * directory and lets the copy replace the archive. CZipNewMemberStream appends without a
 * CZipArchive, starting where the old directory began.
 */
#include "foundation/CZipArchive.h"

#include <algorithm>
#include <cstring>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/FileEnumeration.h"
#include "foundation/Path.h"
#include "foundation/Str.h"

namespace
{

// Bit 3 of a member's general flags: a data descriptor follows the member's data. GetMemberEnd
// must count it, and a rewritten member clears the bit because none is written for it.
constexpr uint16_t kDataDescriptorFlag = 0x0008;
// Optional in front of a data descriptor, so GetMemberEnd has to look for it to know the
// descriptor's length.
constexpr uint32_t kDataDescriptorSignature = 0x08074B50u;
// The largest block CopyRange holds in memory at once, 64 KiB.
constexpr uint32_t kCopyChunk = 0x10000;

// Archives may end with either signature. ReadDirectory remembers which one it found, so that a
// rewrite puts the same one back.
bool IsEndSignature(uint32_t signature)
{
    return signature == kZipEndSignature || signature == kZipAlternativeEndSignature;
}

// A short read counts as failure. Length 0 succeeds without touching the file, so an empty name,
// extra field or comment needs no special case in the callers.
bool ReadExactly(CFile& file, void* buffer, uint32_t length)
{
    return length == 0 || file.Read(buffer, length) == length;
}

// The counterpart of ReadExactly: a partial write is a failure, and writing nothing succeeds.
bool WriteExactly(CFile& file, const void* data, uint32_t length)
{
    return length == 0 || file.Write(data, length) == length;
}

// Moves the file 4 bytes on, so callers go on with the part of the header behind the signature. On
// failure the caller's value stays as it was.
bool ReadSignature(CFile& file, uint32_t& signature)
{
    uint8_t bytes[4];
    if (!ReadExactly(file, bytes, 4))
        return false;
    signature = LoadLe32(bytes);
    return true;
}

// Opens an archive file straight from the disk (never through the archives).
bool OpenArchiveFile(CFile& file, const char* path, uint32_t flags)
{
    // Nothing else holds the stream until AttachStream, so a failed Open has to delete it here.
    auto* disk = new CDiskFileStream;
    if (!disk->Open(path, flags))
    {
        delete disk;
        return false;
    }
    return file.AttachStream(disk, flags);
}

// Copies from the current position of one file to the current position of the other. 150000 bytes
// go as two chunks of 65536 and one of 18928; length 0 copies nothing and succeeds.
bool CopyRange(CFile& from, CFile& to, uint32_t length)
{
    std::vector<uint8_t> buffer(std::min(length, kCopyChunk));
    while (length > 0)
    {
        const uint32_t chunk = std::min(length, kCopyChunk);
        if (!ReadExactly(from, buffer.data(), chunk) || !WriteExactly(to, buffer.data(), chunk))
            return false;
        length -= chunk;
    }
    return true;
}

// The 30-byte local header of a member with the given lengths.
void BuildLocalHeader(uint8_t* out, const ZipDirectoryRecord& record, uint16_t nameLength)
{
    using R = ZipDirectoryRecord;
    // Lengths and checksum are taken from the central record, so both headers agree. The name
    // length comes separately, because record names carry the archive's prefix and the stored name
    // does not.
    StoreLe32(out, kZipLocalHeaderSignature);
    StoreLe16(out + 4, record.Get16(R::kVersionNeeded));
    StoreLe16(out + 6, record.Get16(R::kGeneralFlags));
    StoreLe16(out + 8, record.Get16(R::kMethod));
    StoreLe16(out + 10, record.Get16(R::kDosTime));
    StoreLe16(out + 12, record.Get16(R::kDosDate));
    StoreLe32(out + 14, record.Get32(R::kCrc));
    StoreLe32(out + 18, record.Get32(R::kCompressedSize));
    StoreLe32(out + 22, record.Get32(R::kUncompressedSize));
    StoreLe16(out + 26, nameLength);
    StoreLe16(out + 28, 0); // no extra field is written
}

// Compares only the tail of the text, ignoring case: "a.TXT" ends with ".txt". An empty suffix
// fits every text, which is how a search without an extension accepts all names.
bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() &&
           Str_CompareNoCase(text.c_str() + text.size() - suffix.size(), suffix.c_str()) == 0;
}

} // namespace

// ---- CZipArchive ---------------------------------------------------------------

CZipArchive::CZipArchive() = default;

// Streams may outlive the archive, so Close has to detach them before the members they point to
// are destroyed.
CZipArchive::~CZipArchive()
{
    Close();
}

// Without defer the directory is read at once and the file handle stays open until Close. With
// defer nothing is checked here: true only means the settings were stored, and a missing or
// damaged archive shows up in EnsureLoaded. A prefix that begins with '/' is dropped.
bool CZipArchive::Open(const char* path, uint32_t writable, const char* memberPrefix, bool defer, uint32_t flags)
{
    Close();
    m_writable = writable;
    m_flags = flags;
    m_path = path ? path : "";
    m_prefix = memberPrefix && memberPrefix[0] != '/' ? memberPrefix : "";
    m_file = std::make_unique<CFile>();
    if (defer)
        return true;
    m_keepOpen = true;
    return ReadDirectory();
}

// Brings the object back to its unopened state. The streams come first, since they point to this
// archive, to its file and to its records, which are all released below. A stream that was
// rewriting a member loses its record and can no longer complete the change.
void CZipArchive::Close()
{
    for (CZipMemberStream* stream : m_streams)
    {
        // Streams with their own handle keep reading; shared ones are cut off.
        if (!stream->m_ownFile)
            stream->m_open = false;
        stream->m_archive = nullptr;
        stream->m_record = nullptr;
    }
    m_streams.clear();
    m_openStreams = 0;
    if (m_file && m_modified)
        m_file->Abandon(); // an unfinished rewrite leaves the old archive
    m_file.reset();
    m_records.clear();
    m_index.clear();
    m_loaded = false;
    m_modified = false;
    m_keepOpen = false;
    m_path.clear();
    m_prefix.clear();
    // An archive without an end record of its own gets this signature when it is rewritten.
    m_endSignature = kZipEndSignature;
}

// Steps from header to header, starting at the file's current position, until an end signature. It
// counts the central headers and notes where the first one lies; without one, both results stay 0
// and the walk still succeeds. An unknown signature, or a local header behind a central one,
// fails.
bool CZipArchive::WalkHeaders(uint32_t& count, uint32_t& directoryOffset)
{
    CFile& file = *m_file;
    const uint32_t size = file.GetSize();
    count = 0;
    directoryOffset = 0;
    bool inDirectory = false;
    for (;;)
    {
        const uint32_t position = file.Tell();
        uint32_t signature = 0;
        if (!ReadSignature(file, signature))
            return false;
        uint8_t header[42];
        uint64_t skip = 0;
        if (signature == kZipLocalHeaderSignature && !inDirectory)
        {
            if (!ReadExactly(file, header, 26))
                return false;
            // Compressed size, name length and extra length, read behind the signature. A local
            // header at 0 with 100 data bytes, a 5-byte name and no extra field leaves 105 bytes
            // to skip, so the next header is sought at 135.
            skip = uint64_t(LoadLe32(header + 14)) + LoadLe16(header + 22) + LoadLe16(header + 24);
        }
        else if (signature == kZipCentralHeaderSignature)
        {
            if (!inDirectory)
                directoryOffset = position;
            inDirectory = true;
            if (!ReadExactly(file, header, 42))
                return false;
            skip = uint64_t(LoadLe16(header + 24)) + LoadLe16(header + 26) + LoadLe16(header + 28);
            ++count;
        }
        else if (IsEndSignature(signature))
        {
            return true;
        }
        else
        {
            return false;
        }
        // Summed in 64 bits, so damaged lengths near 4 GB cannot wrap round to an earlier position
        // and make the walk loop.
        const uint64_t next = uint64_t(file.Tell()) + skip;
        if (next > size || !file.Seek(uint32_t(next)))
            return false;
    }
}

// Loads the directory in four steps: find the end record, check its count and offset, read the
// headers one by one, then sort. It replaces the records held so far, so pointers to them become
// invalid. m_loaded is set only after the last header, so a failed load is tried again by the next
// EnsureLoaded.
bool CZipArchive::ReadDirectory()
{
    m_records.clear();
    m_index.clear();
    m_loaded = false;
    if (!m_file)
        m_file = std::make_unique<CFile>();
    CFile& file = *m_file;
    // Leaves no half-read directory behind and releases the file.
    auto fail = [this] {
        m_records.clear();
        m_index.clear();
        m_file->Close();
        return false;
    };
    if (!OpenArchiveFile(file, m_path.c_str(), m_flags | kFileRead))
        return fail();

    const uint32_t size = file.GetSize();
    uint32_t count = 0;
    uint32_t directoryOffset = 0;
    bool walk = true;
    // The end record is expected in exactly the last bytes of the file, so it must carry no
    // archive comment.
    if (size >= kZipEndRecordSize && file.Seek(size - kZipEndRecordSize))
    {
        uint32_t signature = 0;
        if (!ReadSignature(file, signature))
            return fail();
        if (IsEndSignature(signature))
        {
            m_endSignature = signature;
            uint8_t body[18];
            if (!ReadExactly(file, body, 18))
                return fail();
            // The offsets count from behind the signature: the total number of entries is at 10 in
            // the record and at 6 here, the directory offset at 16 and 12.
            count = LoadLe16(body + 6);
            directoryOffset = LoadLe32(body + 12);
            walk = directoryOffset == 0xFFFFFFFFu;
        }
    }
    else
    {
        file.Seek(0);
    }
    // An archive without a readable end record is walked from where the
    // search stopped, header by header.
    if (walk && !WalkHeaders(count, directoryOffset))
        return fail();

    if (count > 0)
    {
        // Every header takes at least its fixed part: a count the rest of
        // the file cannot hold is damage.
        if (directoryOffset > size || count > (size - directoryOffset) / kZipCentralHeaderSize)
            return fail();
        uint32_t signature = 0;
        // Leaves the file just behind the first signature. The loop below relies on this: each
        // turn starts with the fixed header part and ends by reading the next signature.
        if (!file.Seek(directoryOffset) || !ReadSignature(file, signature) || signature != kZipCentralHeaderSignature)
            return fail();
    }
    m_records.reserve(count);
    for (uint32_t entry = 0; entry < count; ++entry)
    {
        auto record = std::make_unique<ZipDirectoryRecord>();
        if (!ReadExactly(file, record->header, ZipDirectoryRecord::kHeaderBytes))
            return fail();
        std::string stored(record->Get16(ZipDirectoryRecord::kNameLength), '\0');
        if (!ReadExactly(file, stored.data(), uint32_t(stored.size())))
            return fail();
        // Records carry the full name, prefix included, so lookups compare it directly. Whatever
        // writes a name to the file has to cut the prefix off again.
        record->name = m_prefix + stored;
        // The streams hand out the stored bytes as they are, so only method 0, stored without
        // compression, can be served.
        if (record->Get16(ZipDirectoryRecord::kMethod) != 0)
        {
            const std::string text =
                m_path +
                " has been created using an unsupported type of compression.  All zip archives must be created "
                "with compression set to none or a type of compression supported by the game engine.";
            FatalDataError("Compressed Zip File Found", text.c_str());
        }
        record->extra.resize(record->Get16(ZipDirectoryRecord::kExtraLength));
        record->comment.resize(record->Get16(ZipDirectoryRecord::kCommentLength));
        if (!ReadExactly(file, record->extra.data(), uint32_t(record->extra.size())) ||
            !ReadExactly(file, record->comment.data(), uint32_t(record->comment.size())))
            return fail();
        // Only room for the fixed local header is checked here. The header itself and the data
        // range are checked by GetDataStart when a member is used.
        if (record->GetOffset() > size || size - record->GetOffset() < kZipLocalHeaderSize)
            return fail();
        m_records.push_back(std::move(record));
        uint32_t signature = 0;
        if (!ReadSignature(file, signature))
            return fail();
        // An end signature before the promised count ends the directory early, and the records
        // read so far are accepted.
        if (IsEndSignature(signature))
            break;
        // Behind the last entry another signature is accepted too, but its 4 bytes must be there.
        if (signature != kZipCentralHeaderSignature && entry + 1 < count)
            return fail();
    }

    m_loaded = true;
    SortRecords();
    // A deferred archive does not hold its file open between uses, unless a stream is sharing the
    // handle.
    if (!m_keepOpen && m_openStreams == 0)
        file.Close();
    return true;
}

// Must run again whenever records are added or their offsets change, because m_index holds
// positions in m_records. The file order tells ShiftMembersDown and FinishRewrite which member
// lies last.
void CZipArchive::SortRecords()
{
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const auto& a, const auto& b) { return a->GetOffset() < b->GetOffset(); });
    m_index.resize(m_records.size());
    for (uint32_t i = 0; i < m_index.size(); ++i)
        m_index[i] = i;
    // The sort is stable, so names that are equal apart from case stay in file order and
    // FindMember returns the one with the lowest offset.
    std::stable_sort(m_index.begin(), m_index.end(), [this](uint32_t a, uint32_t b) {
        return Str_CompareNoCase(m_records[a]->name.c_str(), m_records[b]->name.c_str()) < 0;
    });
}

// The public queries call this first, since a deferred archive has no records until then. A
// directory that cannot be read is reported as a fatal data error.
void CZipArchive::EnsureLoaded()
{
    if (m_loaded || ReadDirectory())
        return;
    const std::string text = "There is something wrong with " + m_path + ".  It may be an empty or damaged archive.";
    FatalDataError("FATAL ERROR IN ZIP", text.c_str());
}

// A binary search in the name index, ignoring case. insertIndex receives a position in m_index,
// not in m_records: the first name not below the sought one, even when nothing matches.
// EnumerateMembers uses that to find where a folder begins. A null name is treated as empty.
ZipDirectoryRecord* CZipArchive::FindMember(const char* name, uint32_t* insertIndex)
{
    if (!name)
        name = "";
    const auto it = std::lower_bound(m_index.begin(), m_index.end(), name, [this](uint32_t index, const char* sought) {
        return Str_CompareNoCase(m_records[index]->name.c_str(), sought) < 0;
    });
    if (insertIndex)
        *insertIndex = uint32_t(it - m_index.begin());
    if (it != m_index.end() && Str_CompareNoCase(m_records[*it]->name.c_str(), name) == 0)
        return m_records[*it].get();
    return nullptr;
}

// Compares the folder part of the name with the prefix. With the prefix "data/", "data/a.txt" and
// "data/maps/b.txt" pass, but "data.txt" has an empty folder part and fails. An empty prefix
// accepts every name. The member itself need not exist.
bool CZipArchive::HoldsFolderOf(const char* name) const
{
    const size_t folderLength = size_t(Path_GetFileName(name) - name);
    return folderLength >= m_prefix.size() && Str_CompareNoCaseN(name, m_prefix.c_str(), m_prefix.size()) == 0;
}

bool CZipArchive::HasMember(const char* name, uint32_t)
{
    EnsureLoaded();
    return name && HoldsFolderOf(name) && FindMember(name, nullptr);
}

// The result tells whether the member exists; whether it can be written goes to the pointer, which
// may be null and is left alone when the member is missing. Writing needs both an archive opened
// as writable and a writable file on disk.
bool CZipArchive::IsMemberWritable(const char* name, bool* writable)
{
    EnsureLoaded();
    if (!name || !HoldsFolderOf(name) || !FindMember(name, nullptr))
        return false;
    if (writable)
        *writable = m_writable && File_IsWritable(m_path.c_str(), m_flags);
    return true;
}

uint64_t CZipArchive::GetMemberTime(const char* name, uint32_t)
{
    EnsureLoaded();
    if (!name || !HoldsFolderOf(name))
        return 0;
    if (const ZipDirectoryRecord* record = FindMember(name, nullptr))
        return File_DosTimeToFileTime(record->Get16(ZipDirectoryRecord::kDosDate),
                                      record->Get16(ZipDirectoryRecord::kDosTime));
    // A name within the archive's folder that has no member gets the write time of the archive
    // file; a name outside it gets 0.
    std::string path;
    return File_MakeDiskPath(m_path.c_str(), m_flags, path) ? File_GetDiskTime(path.c_str(), kFileTimeWrite) : 0;
}

// The time compared is that of the archive file, not of the member, and the member need not exist.
bool CZipArchive::IsNewerThan(const char* name, const char* target)
{
    EnsureLoaded();
    return name && HoldsFolderOf(name) && File_IsNewer(m_path.c_str(), m_flags, target, 0);
}

// Goes through the name index once per extension. Members of a folder stand next to each other
// there, so a pass starts at the folder's first name and stops at the first name outside it.
void CZipArchive::EnumerateMembers(FileListReceiver& receiver, const FileSearchSpec& spec)
{
    EnsureLoaded();
    const std::string folder = spec.GetFolder();
    const char* namePrefix = spec.GetNamePrefix();
    for (uint32_t x = 0; x < spec.extensionCount && x < FileSearchSpec::kMaxExtensions; ++x)
    {
        const std::string suffix = spec.extensions[x].IsEmpty() ? "" : "." + std::string(spec.extensions[x].CStr());
        // Only the shorter length is compared, so a search may start above the prefix as well as
        // below it: with the prefix "data/maps/", both "data/" and "data/maps/old/" go on.
        const size_t common = std::min(folder.size(), m_prefix.size());
        if (Str_CompareNoCaseN(folder.c_str(), m_prefix.c_str(), common) != 0)
            continue;
        uint32_t position = 0;
        FindMember(folder.c_str(), &position);
        std::string lastFolder;
        for (; position < m_index.size(); ++position)
        {
            ZipDirectoryRecord& record = *m_records[m_index[position]];
            const std::string& name = record.name;
            if (Str_CompareNoCaseN(name.c_str(), folder.c_str(), folder.size()) != 0)
                break;
            const std::string relative = name.substr(folder.size());
            if (!spec.listFolders)
            {
                if (!EndsWithNoCase(name, suffix))
                    continue;
                if (spec.descent == FileSearchSpec::kDescendExceptDerived)
                {
                    // Skip members below a subfolder whose name begins with '-'.
                    bool derived = false;
                    for (size_t start = 0, slash; (slash = relative.find('/', start)) != std::string::npos;
                         start = slash + 1)
                        derived = derived || relative[start] == '-';
                    if (derived)
                        continue;
                }
                const char* reported = spec.bareNames ? Path_GetFileName(name.c_str()) : name.c_str();
                // The receiver's answer is kept in the record, and OpenMember asks for it when
                // kFileListedOnly is set.
                record.listed = receiver.Add(reported, record.GetUncompressedSize(),
                                             File_DosTimeToFileTime(record.Get16(ZipDirectoryRecord::kDosDate),
                                                                    record.Get16(ZipDirectoryRecord::kDosTime)));
                continue;
            }
            // Folders have no records of their own; they are derived from the slashes in member
            // names. Below "data/", the member "data/maps/a.txt" gives the component "maps",
            // reported as "data/maps" or, with bare names, as "maps".
            for (size_t start = 0, slash; (slash = relative.find('/', start)) != std::string::npos; start = slash + 1)
            {
                const std::string component = relative.substr(start, slash - start);
                if (Str_StartsWithNoCase(component.c_str(), namePrefix))
                {
                    const std::string reported = spec.bareNames ? component : name.substr(0, folder.size() + slash);
                    // Neighbouring members often share a folder: without descent, "maps/a.txt" and
                    // "maps/b.txt" report "maps" once.
                    if (Str_CompareNoCase(reported.c_str(), lastFolder.c_str()) != 0)
                    {
                        receiver.Add(reported.c_str(), 0, 0);
                        lastFolder = reported;
                    }
                }
                if (spec.descent == FileSearchSpec::kNoDescent ||
                    (spec.descent == FileSearchSpec::kDescendExceptDerived && component[0] == '-'))
                    break;
            }
        }
    }
}

// An open handle is used as it is; otherwise the file is opened again, as a deferred archive
// closes it between uses.
bool CZipArchive::OpenFileForReading()
{
    if (!m_file)
        m_file = std::make_unique<CFile>();
    return m_file->IsOpen() || OpenArchiveFile(*m_file, m_path.c_str(), m_flags | kFileRead);
}

// Finds the first data byte by reading the local header, which also proves that the record points
// to a real member. It moves the shared file position. For a header at 1000 with a 9-byte name and
// 28 extra bytes, the data starts at 1067.
bool CZipArchive::GetDataStart(const ZipDirectoryRecord& record, uint32_t& start)
{
    CFile& file = *m_file;
    const uint32_t size = file.GetSize();
    const uint32_t offset = record.GetOffset();
    uint8_t header[kZipLocalHeaderSize];
    if (offset > size || size - offset < kZipLocalHeaderSize || !file.Seek(offset) ||
        !ReadExactly(file, header, kZipLocalHeaderSize) || LoadLe32(header) != kZipLocalHeaderSignature)
        return false;
    // The local header's own lengths: zip writers often give it another
    // extra field than the central header.
    const uint64_t dataStart = uint64_t(offset) + kZipLocalHeaderSize + LoadLe16(header + 26) + LoadLe16(header + 28);
    if (dataStart + record.GetUncompressedSize() > size)
        return false;
    start = uint32_t(dataStart);
    return true;
}

// Gives the position just behind a member, where the next header or the directory can begin. A
// data descriptor takes 12 bytes, or 16 with its signature, and the result is capped at the file's
// size.
bool CZipArchive::GetMemberEnd(const ZipDirectoryRecord& record, uint32_t& end)
{
    uint32_t start = 0;
    if (!GetDataStart(record, start))
        return false;
    CFile& file = *m_file;
    const uint32_t size = file.GetSize();
    uint64_t dataEnd = uint64_t(start) + record.GetCompressedSize();
    if (dataEnd > size)
        return false;
    if (record.Get16(ZipDirectoryRecord::kGeneralFlags) & kDataDescriptorFlag)
    {
        uint32_t signature = 0;
        file.Seek(uint32_t(dataEnd));
        const bool marked = ReadSignature(file, signature) && signature == kDataDescriptorSignature;
        dataEnd = std::min<uint64_t>(dataEnd + (marked ? 16 : 12), size);
    }
    end = uint32_t(dataEnd);
    return true;
}

// Moves the member behind all others, where it can grow without overwriting them. With the member
// at 100, the next at 300 and the last one ending at 1000, the 700 bytes from 300 move to 100,
// later offsets drop by 200 and the member is placed at 800. Its old data is not kept. A member
// that is already last stays where it is.
ZipDirectoryRecord* CZipArchive::ShiftMembersDown(ZipDirectoryRecord* member)
{
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [member](const auto& record) { return record.get() == member; });
    if (it == m_records.end())
        return nullptr;
    if (it + 1 == m_records.end())
        return member;
    const ZipDirectoryRecord& next = **(it + 1);
    const uint32_t gap = next.GetOffset() - member->GetOffset();
    uint32_t end = 0;
    if (!GetMemberEnd(*m_records.back(), end) || end < next.GetOffset() ||
        !m_file->MoveData(member->GetOffset(), next.GetOffset(), end - next.GetOffset()))
        return nullptr;
    for (auto later = it + 1; later != m_records.end(); ++later)
        (*later)->Set32(ZipDirectoryRecord::kLocalHeaderOffset, (*later)->GetOffset() - gap);
    member->Set32(ZipDirectoryRecord::kLocalHeaderOffset, end - gap);
    // The sort moves only the owning pointers, so the member pointer stays valid.
    SortRecords();
    return member;
}

// The header's length depends only on the stored name, so it can be written once with zero sizes
// and again at the end with the final ones, without moving the data.
bool CZipArchive::WriteLocalHeader(const ZipDirectoryRecord& record)
{
    const std::string stored = record.name.substr(m_prefix.size());
    uint8_t header[kZipLocalHeaderSize];
    BuildLocalHeader(header, record, uint16_t(stored.size()));
    return m_file->Seek(record.GetOffset()) && WriteExactly(*m_file, header, kZipLocalHeaderSize) &&
           WriteExactly(*m_file, stored.data(), uint32_t(stored.size()));
}

// Expects the file position directly behind the directory; the distance to directoryOffset is the
// directory's size. The entry count has 16 bits, so more than 65535 records fail.
bool CZipArchive::WriteEndRecord(uint32_t directoryOffset)
{
    if (m_records.size() > 0xFFFF)
        return false;
    const uint32_t position = m_file->Tell();
    uint8_t record[kZipEndRecordSize];
    StoreLe32(record, m_endSignature);
    StoreLe16(record + 4, 0);
    StoreLe16(record + 6, 0);
    StoreLe16(record + 8, uint16_t(m_records.size()));
    StoreLe16(record + 10, uint16_t(m_records.size()));
    StoreLe32(record + 12, position - directoryOffset);
    StoreLe32(record + 16, directoryOffset);
    StoreLe16(record + 20, 0);
    if (!WriteExactly(*m_file, record, kZipEndRecordSize))
        return false;
    // The copy may still hold bytes of the old directory or of a longer member behind this point.
    // The end record must be the last thing in the file, or ReadDirectory will not find it.
    m_file->Truncate(m_file->Tell());
    return true;
}

// Afterwards m_file is the copy, open for reading and writing, while the records still describe
// its contents. The source is opened before the shared handle is closed, so a failure there
// changes nothing.
bool CZipArchive::BeginRewrite()
{
    // The changes go to a copy that replaces the archive when its directory
    // is complete (FinishRewrite).
    CFile source;
    if (!OpenArchiveFile(source, m_path.c_str(), m_flags | kFileRead))
        return false;
    m_file->Close();
    if (!OpenArchiveFile(*m_file, m_path.c_str(), m_flags | kFileCreate | kFileWrite | kFileRead))
        return false;
    if (!source.CopyTo(*m_file, nullptr))
    {
        m_file->Abandon();
        return false;
    }
    return true;
}

// Writes the directory behind the last member and closes the file, which puts the copy in place.
// The rewritten member's local header must already be in the file, because GetMemberEnd reads it
// back. There is at least one record, since OpenMember refuses an empty archive.
bool CZipArchive::FinishRewrite()
{
    m_modified = false;
    uint32_t end = 0;
    bool ok = GetMemberEnd(*m_records.back(), end) && m_file->Seek(end);
    for (size_t i = 0; ok && i < m_records.size(); ++i)
    {
        ZipDirectoryRecord& record = *m_records[i];
        const std::string stored = record.name.substr(m_prefix.size());
        // The lengths are set from what is really written; the name length in particular leaves
        // out the prefix.
        record.Set16(ZipDirectoryRecord::kNameLength, uint16_t(stored.size()));
        record.Set16(ZipDirectoryRecord::kExtraLength, uint16_t(record.extra.size()));
        record.Set16(ZipDirectoryRecord::kCommentLength, uint16_t(record.comment.size()));
        uint8_t signature[4];
        StoreLe32(signature, kZipCentralHeaderSignature);
        ok = WriteExactly(*m_file, signature, 4) &&
             WriteExactly(*m_file, record.header, ZipDirectoryRecord::kHeaderBytes) &&
             WriteExactly(*m_file, stored.data(), uint32_t(stored.size())) &&
             WriteExactly(*m_file, record.extra.data(), uint32_t(record.extra.size())) &&
             WriteExactly(*m_file, record.comment.data(), uint32_t(record.comment.size()));
    }
    ok = ok && WriteEndRecord(end);
    if (ok)
    {
        ok = m_file->Close();
    }
    else
    {
        m_file->Abandon();
    }
    if (!ok)
    {
        // The archive on disk is the old one: read its directory again.
        ReadDirectory();
        return false;
    }
    // The copy was closed to take effect, so a handle that should stay open has to be opened anew.
    if (m_keepOpen || m_openStreams > 0)
        OpenFileForReading();
    return true;
}

void CZipArchive::StreamClosed(CZipMemberStream* stream)
{
    m_streams.erase(std::remove(m_streams.begin(), m_streams.end(), stream), m_streams.end());
    if (!stream->m_ownFile && m_openStreams > 0)
        --m_openStreams;
}

void CZipArchive::CloseFileUnlessNeeded()
{
    if (m_file && m_openStreams == 0 && !m_keepOpen && !m_modified)
        m_file->Close();
}

// Opens an existing member; an unknown name gives null even with kFileCreate. The caller owns the
// stream, and m_streams only notes it so that Close can detach it. With kFileCreate the member
// starts empty and its old contents are given up.
CFileStream* CZipArchive::OpenMember(const char* name, uint32_t flags)
{
    EnsureLoaded();
    if (!name || !*name || m_records.empty() || !HoldsFolderOf(name))
        return nullptr;
    ZipDirectoryRecord* record = FindMember(name, nullptr);
    if (!record || ((flags & kFileListedOnly) && !record->listed))
        return nullptr;

    std::unique_ptr<CZipMemberStream> stream(new CZipMemberStream);
    stream->m_archive = this;
    stream->m_flags = flags;
    if (flags & kFileCreate)
    {
        // A rewrite replaces the shared handle and moves members, so it is refused while streams
        // are counted on that handle or another rewrite is running.
        if (!m_writable || m_openStreams > 0 || m_modified || !BeginRewrite())
            return nullptr;
        m_modified = true;
        // Once the copy exists, a failure must drop it and reload the directory, because offsets
        // and sizes in the records may have been changed already.
        auto abandon = [this] {
            m_file->Abandon();
            m_modified = false;
            ReadDirectory();
            return nullptr;
        };
        record = ShiftMembersDown(record);
        if (!record)
            return abandon();
        using R = ZipDirectoryRecord;
        uint16_t date = 0;
        uint16_t time = 0;
        File_GetCurrentDosTime(&date, &time);
        record->Set32(R::kCompressedSize, 0);
        record->Set32(R::kUncompressedSize, 0);
        record->Set32(R::kCrc, 0);
        record->Set16(R::kMethod, 0);
        record->Set16(R::kExtraLength, 0);
        record->extra.clear();
        record->Set16(R::kGeneralFlags, record->Get16(R::kGeneralFlags) & ~kDataDescriptorFlag);
        record->Set16(R::kDosTime, time);
        record->Set16(R::kDosDate, date);
        // Written now so that the data can follow it; the stream's Close writes it again with
        // checksum and sizes.
        if (!WriteLocalHeader(*record))
            return abandon();
        // Only a stream that rewrites has a record. Write, Truncate and Close use this to tell it
        // from a reading stream.
        stream->m_record = record;
        stream->m_dataStart =
            record->GetOffset() + kZipLocalHeaderSize + uint32_t(record->name.size() - m_prefix.size());
        stream->m_size = 0;
    }
    else
    {
        if (!OpenFileForReading() || !GetDataStart(*record, stream->m_dataStart))
            return nullptr;
        stream->m_size = record->GetUncompressedSize();
        if (flags & kFileOwnHandle)
        {
            stream->m_ownFile = std::make_unique<CFile>();
            if (!OpenArchiveFile(*stream->m_ownFile, m_path.c_str(), m_flags | kFileRead))
                return nullptr;
        }
    }
    if (!stream->m_ownFile)
        ++m_openStreams;
    stream->m_position = stream->m_dataStart;
    stream->m_open = true;
    m_streams.push_back(stream.get());
    return stream.release();
}

// ---- CZipMemberStream --------------------------------------------------------------

CZipMemberStream::~CZipMemberStream()
{
    Close();
}

// Gives the stream's own handle if it has one, otherwise the archive's, and null once the archive
// is gone.
CFile* CZipMemberStream::File() const
{
    if (m_ownFile)
        return m_ownFile.get();
    return m_archive ? m_archive->m_file.get() : nullptr;
}

// Seeks before each read, because other streams and the archive move the shared position. The
// length is cut at the member's end, so reading never runs into the next header; at the end it
// returns 0.
uint32_t CZipMemberStream::Read(void* buffer, uint32_t length)
{
    CFile* file = File();
    const uint32_t end = m_dataStart + m_size;
    if (!m_open || !file || m_position >= end)
        return 0;
    const uint32_t count = std::min(length, end - m_position);
    if (!file->Seek(m_position))
        return 0;
    const uint32_t got = file->Read(buffer, count);
    m_position += got;
    return got;
}

// Returns 0 for a stream opened for reading, and when the end of the write would pass the 32-bit
// range.
uint32_t CZipMemberStream::Write(const void* data, uint32_t length)
{
    CFile* file = File();
    if (!m_open || !file || !m_record || length > 0xFFFFFFFFu - m_position || !file->Seek(m_position))
        return 0;
    const uint32_t written = file->Write(data, length);
    m_position += written;
    // Overwriting earlier bytes leaves the size alone. With 100 bytes present, writing 20 at
    // position 90 makes it 110, while writing them at 50 changes nothing.
    if (m_position - m_dataStart > m_size)
    {
        m_size = m_position - m_dataStart;
        m_record->Set32(ZipDirectoryRecord::kUncompressedSize, m_size);
        m_record->Set32(ZipDirectoryRecord::kCompressedSize, m_size);
    }
    return written;
}

// The end itself is a valid position, so that writing can go on there.
bool CZipMemberStream::Seek(uint32_t position)
{
    if (!m_open || position > m_size)
        return false;
    m_position = m_dataStart + position;
    return true;
}

// Summed in 64 bits, so a large step cannot wrap. Unlike in Seek, the end is refused: in a member
// of 100 bytes the furthest position is 99.
bool CZipMemberStream::SeekRelative(int32_t delta)
{
    const int64_t target = int64_t(m_position) + delta;
    if (!m_open || target < int64_t(m_dataStart) || target >= int64_t(m_dataStart) + m_size)
        return false;
    m_position = uint32_t(target);
    return true;
}

uint32_t CZipMemberStream::Tell()
{
    return m_open ? m_position - m_dataStart : 0xFFFFFFFFu;
}

uint32_t CZipMemberStream::GetSize()
{
    return m_open ? m_size : 0xFFFFFFFFu;
}

// Changes the sizes in the record, not the file. Surplus bytes are overwritten by the directory or
// cut off by WriteEndRecord.
void CZipMemberStream::Truncate(uint32_t length)
{
    if (!m_open || !m_record)
        return;
    m_size = length;
    m_record->Set32(ZipDirectoryRecord::kUncompressedSize, length);
    m_record->Set32(ZipDirectoryRecord::kCompressedSize, length);
    if (m_position > m_dataStart + length)
        m_position = m_dataStart + length;
}

// For a rewriting stream this completes the change, and false means the archive was not replaced.
// The order matters: checksum and header first, then leaving the archive's list, then the
// directory.
bool CZipMemberStream::Close()
{
    if (!m_open)
    {
        if (m_archive)
            m_archive->StreamClosed(this);
        m_archive = nullptr;
        m_ownFile.reset();
        return true;
    }
    bool ok = true;
    CZipArchive* archive = m_archive;
    if (m_record && archive)
    {
        // Taken while m_open is still set, since Read returns 0 afterwards.
        m_record->Set32(ZipDirectoryRecord::kCrc, ComputeCrc32());
        ok = archive->WriteLocalHeader(*m_record);
    }
    m_open = false;
    m_archive = nullptr;
    if (m_ownFile)
    {
        m_ownFile.reset();
        if (archive)
            archive->StreamClosed(this);
        return ok;
    }
    if (!archive)
        return ok;
    // Comes before FinishRewrite, which looks at the number of open streams to decide whether to
    // open the file again.
    archive->StreamClosed(this);
    if (m_record)
    {
        // A failing FinishRewrite reads the directory again and frees the old records, so the
        // pointer is dropped first.
        m_record = nullptr;
        if (ok)
        {
            ok = archive->FinishRewrite();
        }
        else
        {
            archive->m_file->Abandon();
            archive->m_modified = false;
            archive->ReadDirectory();
        }
    }
    archive->CloseFileUnlessNeeded();
    return ok;
}

// ---- CZipNewMemberStream -----------------------------------------------------------------

CZipNewMemberStream::CZipNewMemberStream() : m_file(std::make_unique<CFile>()) {}

// Destroying the stream completes the archive. To discard the new member, Abandon must be called
// before.
CZipNewMemberStream::~CZipNewMemberStream()
{
    Close();
}

// Checks the archive, saves its old directory in memory and starts the copy with a provisional
// header for the new member. Null on failure; the caller owns the result. The end record must be
// the last bytes of the file, without a comment.
CZipNewMemberStream* CZipNewMemberStream::Open(const char* archivePath, const char* memberName)
{
    if (!archivePath || !*archivePath || !memberName || !*memberName || std::strlen(memberName) >= kFilePathLimit)
        return nullptr;
    CFile source;
    if (!OpenArchiveFile(source, archivePath, kFileNameAsIs | kFileRead))
        return nullptr;
    const uint32_t size = source.GetSize();
    uint32_t signature = 0;
    std::unique_ptr<CZipNewMemberStream> stream(new CZipNewMemberStream);
    if (size < kZipEndRecordSize || !source.Seek(size - kZipEndRecordSize) || !ReadSignature(source, signature) ||
        !IsEndSignature(signature) || !ReadExactly(source, stream->m_endBody, 18))
        return nullptr;
    const uint32_t directorySize = LoadLe32(stream->m_endBody + 8);
    const uint32_t directoryOffset = LoadLe32(stream->m_endBody + 12);
    const uint32_t recordStart = size - kZipEndRecordSize;
    // The directory has to lie wholly before the end record. Subtracting instead of adding keeps
    // damaged values from wrapping past the check.
    if (directoryOffset > recordStart || directorySize > recordStart - directoryOffset)
        return nullptr;
    stream->m_directory.resize(directorySize);
    if (!source.Seek(directoryOffset) || !ReadExactly(source, stream->m_directory.data(), directorySize))
        return nullptr;

    // The member is written into a copy of the archive without its old
    // directory, which replaces the archive once the new directory is in.
    CFile& file = *stream->m_file;
    if (!OpenArchiveFile(file, archivePath, kFileNameAsIs | kFileCreate | kFileWrite | kFileRead))
        return nullptr;
    stream->m_name = memberName;
    // The new member takes the place of the old directory, so the members before it keep their
    // offsets and their directory entries can be reused unchanged.
    stream->m_localHeaderOffset = directoryOffset;
    ZipDirectoryRecord blank;
    blank.Set16(ZipDirectoryRecord::kVersionNeeded, 10);
    uint8_t header[kZipLocalHeaderSize];
    BuildLocalHeader(header, blank, uint16_t(stream->m_name.size()));
    if (!source.Seek(0) || !CopyRange(source, file, directoryOffset) ||
        !WriteExactly(file, header, kZipLocalHeaderSize) ||
        !WriteExactly(file, stream->m_name.data(), uint32_t(stream->m_name.size())))
    {
        // The stream's destructor calls Close, which would complete a file that is still open, so
        // the copy is given up first.
        file.Abandon();
        return nullptr;
    }
    stream->m_dataStart = file.Tell();
    return stream.release();
}

uint32_t CZipNewMemberStream::Write(const void* data, uint32_t length)
{
    return m_file->Write(data, length);
}

uint32_t CZipNewMemberStream::Read(void* buffer, uint32_t length)
{
    return m_file->Read(buffer, length);
}

// Positions count from the member's first data byte, so the start is added, after checking that
// the sum fits in 32 bits. The current size sets no limit.
bool CZipNewMemberStream::Seek(uint32_t position)
{
    return m_file->IsOpen() && position <= 0xFFFFFFFFu - m_dataStart && m_file->Seek(m_dataStart + position);
}

// Keeps the position out of the local header and within 32 bits.
bool CZipNewMemberStream::SeekRelative(int32_t delta)
{
    const int64_t target = int64_t(m_file->Tell()) + delta;
    return m_file->IsOpen() && target >= int64_t(m_dataStart) && target <= 0xFFFFFFFFll &&
           m_file->Seek(uint32_t(target));
}

uint32_t CZipNewMemberStream::Tell()
{
    return m_file->IsOpen() ? m_file->Tell() - m_dataStart : 0xFFFFFFFFu;
}

uint32_t CZipNewMemberStream::GetSize()
{
    return m_file->IsOpen() ? m_file->GetSize() - m_dataStart : 0;
}

void CZipNewMemberStream::Truncate(uint32_t length)
{
    if (m_file->IsOpen() && length <= 0xFFFFFFFFu - m_dataStart)
        m_file->Truncate(m_dataStart + length);
}

void CZipNewMemberStream::Abandon()
{
    m_file->Abandon();
}

// Writes the final local header over the provisional one, then behind the data the old directory,
// the new entry and the end record. With the old directory of 200 bytes at 5000, a 9-byte name and
// 300 data bytes, the data starts at 5039, the directory at 5339 with 255 bytes, and the end
// record at 5594.
bool CZipNewMemberStream::Close()
{
    if (!m_file->IsOpen())
        return true;
    const uint32_t size = GetSize();
    // Size and checksum are taken first, while the file holds nothing behind the member's data.
    const uint32_t crc = ComputeCrc32();
    const uint16_t entries = LoadLe16(m_endBody + 4);
    const uint16_t totalEntries = LoadLe16(m_endBody + 6);
    const uint16_t nameLength = uint16_t(m_name.size());
    const uint64_t directoryOffset = uint64_t(m_dataStart) + size;
    const uint64_t directorySize = uint64_t(m_directory.size()) + kZipCentralHeaderSize + nameLength;
    // Another entry would wrap a 16-bit count of 65535 to 0, and the finished archive has to stay
    // within 32-bit offsets. Otherwise the copy is dropped and the old archive remains.
    if (entries == 0xFFFF || totalEntries == 0xFFFF ||
        directoryOffset + directorySize + kZipEndRecordSize > 0xFFFFFFFFull)
    {
        m_file->Abandon();
        return false;
    }

    ZipDirectoryRecord record;
    using R = ZipDirectoryRecord;
    record.Set16(R::kVersionMadeBy, 42);
    record.Set16(R::kVersionNeeded, 10);
    record.Set32(R::kCrc, crc);
    record.Set32(R::kCompressedSize, size);
    record.Set32(R::kUncompressedSize, size);
    record.Set16(R::kNameLength, nameLength);
    record.Set32(R::kLocalHeaderOffset, m_localHeaderOffset);
    uint8_t local[kZipLocalHeaderSize];
    BuildLocalHeader(local, record, nameLength);
    uint8_t central[kZipCentralHeaderSize];
    StoreLe32(central, kZipCentralHeaderSignature);
    std::memcpy(central + 4, record.header, R::kHeaderBytes);

    // The saved end record is brought up to date in place, so its disk numbers are carried over;
    // the comment length becomes 0 because no comment is written.
    StoreLe16(m_endBody + 4, uint16_t(entries + 1));
    StoreLe16(m_endBody + 6, uint16_t(totalEntries + 1));
    StoreLe32(m_endBody + 8, uint32_t(directorySize));
    StoreLe32(m_endBody + 12, uint32_t(directoryOffset));
    StoreLe16(m_endBody + 16, 0);
    uint8_t endSignature[4];
    StoreLe32(endSignature, kZipAlternativeEndSignature);

    CFile& file = *m_file;
    const bool ok =
        file.Seek(m_localHeaderOffset) && WriteExactly(file, local, kZipLocalHeaderSize) &&
        file.Seek(uint32_t(directoryOffset)) && WriteExactly(file, m_directory.data(), uint32_t(m_directory.size())) &&
        WriteExactly(file, central, kZipCentralHeaderSize) && WriteExactly(file, m_name.data(), nameLength) &&
        WriteExactly(file, endSignature, 4) && WriteExactly(file, m_endBody, 18);
    m_directory.clear();
    if (!ok)
    {
        file.Abandon();
        return false;
    }
    // Only this close makes the copy replace the archive, so its result decides whether the member
    // was added.
    return file.Close();
}
