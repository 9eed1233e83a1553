#pragma once
// Zip archives of stored (uncompressed) members: the central directory is
// read once and kept sorted by name for lookups, listings, times and member
// streams. A member can be rewritten (it moves to the end of the archive)
// and a new member appended. Changes are made in a temporary copy that
// replaces the archive only once it ends with a complete directory, so an
// archive is never left without one.
//
// The end record may carry the standard signature 0x06054B50 or the
// alternative 0x06055A51 ('Q', 'Z', 5, 6); an archive that had a member
// rewritten keeps its signature, one that had a member appended ends with
// the alternative one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/CFileStream.h"

class CFile;
class CZipMemberStream;
class FileListReceiver;
class FileSearchSpec;

inline constexpr uint32_t kZipLocalHeaderSignature = 0x04034B50u;
inline constexpr uint32_t kZipCentralHeaderSignature = 0x02014B50u;
inline constexpr uint32_t kZipEndSignature = 0x06054B50u;
inline constexpr uint32_t kZipAlternativeEndSignature = 0x06055A51u;
inline constexpr uint32_t kZipLocalHeaderSize = 30;
inline constexpr uint32_t kZipCentralHeaderSize = 46;
inline constexpr uint32_t kZipEndRecordSize = 22;

// One member: its name (the member prefix, then the stored name), the 42
// bytes of its central header after the signature as stored, and the
// central header's extra field and comment.
struct ZipDirectoryRecord
{
    // Offsets into `header` (central header offset - 4).
    enum : uint32_t
    {
        kVersionMadeBy = 0,
        kVersionNeeded = 2,
        kGeneralFlags = 4,
        kMethod = 6,
        kDosTime = 8,
        kDosDate = 10,
        kCrc = 12,
        kCompressedSize = 16,
        kUncompressedSize = 20,
        kNameLength = 24,
        kExtraLength = 26,
        kCommentLength = 28,
        kDiskStart = 30,
        kInternalAttributes = 32,
        kExternalAttributes = 34,
        kLocalHeaderOffset = 38,
    };
    static constexpr uint32_t kHeaderBytes = 42;

    std::string name;
    uint8_t header[kHeaderBytes] = {};
    std::vector<uint8_t> extra;
    std::vector<uint8_t> comment;
    // Set when the last listing passed the member to its receiver and the
    // receiver took it.
    bool listed = false;

    uint16_t Get16(uint32_t offset) const { return LoadLe16(header + offset); }
    uint32_t Get32(uint32_t offset) const { return LoadLe32(header + offset); }
    void Set16(uint32_t offset, uint16_t value) { StoreLe16(header + offset, value); }
    void Set32(uint32_t offset, uint32_t value) { StoreLe32(header + offset, value); }
    uint32_t GetOffset() const { return Get32(kLocalHeaderOffset); }
    uint32_t GetUncompressedSize() const { return Get32(kUncompressedSize); }
    uint32_t GetCompressedSize() const { return Get32(kCompressedSize); }
};

class CZipArchive
{
public:
    CZipArchive();
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // Opens the archive file `path` (with the CFile flags `flags`: kFileNameAsIs
    // for archives outside the data folder) with its members under
    // memberPrefix ("" or folders each ending in '/'; "/" means none). With
    // defer the directory is read on first use (a directory that cannot be
    // read then is fatal); otherwise now, and the result says whether it could.
    bool Open(const char* path, uint32_t writable, const char* memberPrefix, bool defer, uint32_t flags);
    // Releases everything; member streams still open are cut off (they read
    // nothing more).
    void Close();
    bool ReadDirectory();

    // Binary search of the name index, ignoring case; insertIndex receives
    // where the name would go.
    ZipDirectoryRecord* FindMember(const char* name, uint32_t* insertIndex);
    bool HasMember(const char* name, uint32_t flags);
    // True when the archive holds the member; writable receives whether it
    // may be rewritten.
    bool IsMemberWritable(const char* name, bool* writable);
    // The member's time; for a name under the prefix that it does not hold,
    // the archive file's time; 0 for a name outside the prefix.
    uint64_t GetMemberTime(const char* name, uint32_t flags);
    // For a name under the prefix: whether the archive file is newer than target.
    bool IsNewerThan(const char* name, const char* target);
    void EnumerateMembers(FileListReceiver& receiver, const FileSearchSpec& spec);
    // A stream on the member; with kFileCreate the member is emptied and moved
    // to the end to be written anew. Null when the archive does not hold it,
    // a listing has not returned it (kFileListedOnly) or it cannot be opened.
    CFileStream* OpenMember(const char* name, uint32_t flags);

    // Moves a member to the end of the archive file; returns its record.
    ZipDirectoryRecord* ShiftMembersDown(ZipDirectoryRecord* record);
    bool WriteLocalHeader(const ZipDirectoryRecord& record);
    bool WriteEndRecord(uint32_t directoryOffset);

    const char* GetPath() const { return m_path.c_str(); }
    const char* GetMemberPrefix() const { return m_prefix.c_str(); }
    uint32_t GetFlags() const { return m_flags; }
    bool IsLoaded() const { return m_loaded; }
    bool IsWritable() const { return m_writable != 0; }
    uint32_t GetEndSignature() const { return m_endSignature; }
    uint32_t GetEntryCount() const { return uint32_t(m_records.size()); }
    // Records in the order of their local headers.
    const ZipDirectoryRecord& GetRecord(uint32_t index) const { return *m_records[index]; }

private:
    friend class CZipMemberStream;

    // Reads the directory if needed; a failure is fatal.
    void EnsureLoaded();
    // The name's folder begins with the member prefix.
    bool HoldsFolderOf(const char* name) const;
    bool OpenFileForReading();
    // The data start of a member from its own local header; false when the
    // header or the data do not lie inside the file.
    bool GetDataStart(const ZipDirectoryRecord& record, uint32_t& start);
    // Where a member's data ends (a data descriptor included).
    bool GetMemberEnd(const ZipDirectoryRecord& record, uint32_t& end);
    void SortRecords();
    bool WalkHeaders(uint32_t& count, uint32_t& directoryOffset);
    // Switches the archive file to a temporary copy for a rewrite.
    bool BeginRewrite();
    // Writes the directory and end record and puts the copy in place.
    bool FinishRewrite();
    void StreamClosed(CZipMemberStream* stream);
    void CloseFileUnlessNeeded();

    bool m_loaded = false;
    bool m_modified = false;
    bool m_keepOpen = false;
    std::unique_ptr<CFile> m_file;
    std::string m_path;
    std::string m_prefix;
    std::vector<std::unique_ptr<ZipDirectoryRecord>> m_records; // by local header offset
    std::vector<uint32_t> m_index;                              // record numbers by name
    std::vector<CZipMemberStream*> m_streams;                   // open member streams
    uint32_t m_openStreams = 0;                                 // of them, those sharing m_file
    uint32_t m_flags = 0;
    uint32_t m_endSignature = kZipEndSignature;
    uint32_t m_writable = 0;
};

// A stream on one existing member. Positions are member-relative; reading
// stops at the member's end.
class CZipMemberStream : public CFileStream
{
public:
    ~CZipMemberStream() override;

    uint32_t Write(const void* data, uint32_t length) override;
    uint32_t Read(void* buffer, uint32_t length) override;
    // A relative seek must land inside the member (it cannot reach the end
    // itself); an absolute one may go to the end.
    bool SeekRelative(int32_t delta) override;
    bool Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t GetSize() override;
    void Truncate(uint32_t length) override;
    // A member written anew gets its CRC, and the archive its directory.
    bool Close() override;

private:
    friend class CZipArchive;
    CZipMemberStream() = default;

    CFile* File() const;

    CZipArchive* m_archive = nullptr;
    std::unique_ptr<CFile> m_ownFile;
    ZipDirectoryRecord* m_record = nullptr; // only while the member is written anew
    uint32_t m_position = 0;                // absolute in the archive file
    uint32_t m_dataStart = 0;
    uint32_t m_size = 0;
    uint32_t m_flags = 0;
    bool m_open = false;
};

// Appends one new member to an archive: a path of the form
// "archive;member" opened with create and write (see OpenFileStream).
// Positions are relative to the member's data; the size counts only the
// bytes written.
class CZipNewMemberStream : public CFileStream
{
public:
    // Null when the archive cannot be opened, is not a valid archive or the
    // name is empty or too long.
    static CZipNewMemberStream* Open(const char* archivePath, const char* memberName);
    ~CZipNewMemberStream() override;

    uint32_t Write(const void* data, uint32_t length) override;
    uint32_t Read(void* buffer, uint32_t length) override;
    bool SeekRelative(int32_t delta) override;
    bool Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t GetSize() override;
    void Truncate(uint32_t length) override;
    // Writes the member's header, the directory and the end record and puts
    // the archive in place; false when that failed (the old archive stays).
    bool Close() override;
    void Abandon() override;

private:
    CZipNewMemberStream();

    std::unique_ptr<CFile> m_file;
    std::string m_name;
    std::vector<uint8_t> m_directory;
    uint8_t m_endBody[18] = {};
    uint32_t m_localHeaderOffset = 0;
    uint32_t m_dataStart = 0;
};
