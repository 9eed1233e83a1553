/*
 * Gives one file object over disk files, archive members and memory buffers, with raw, typed and
 * text access on top. An open call picks a stream, which the object then owns; reads, writes and
 * seeks go through that stream until closing or abandoning deletes it. Compressed files are
 * handled whole: reading unpacks the block into memory at open, and writing collects bytes in
 * memory that are packed into the target only at close. That makes the result of closing part of
 * the outcome of a write. Text calls depend on the UTF-16 flag found at open, and share a line
 * count and an indent level.
 */
#include "foundation/CFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/CFileBuf.h"
#include "foundation/CFileStream.h"
#include "foundation/CZipArchive.h"
#include "foundation/Compress.h"
#include "foundation/File.h"
#include "foundation/ProfileSection.h"
#include "foundation/ZipArchiveList.h"

namespace
{

ProfileSection s_openSection("CFile_Open", 0, 0.0f);
ProfileSection s_readSection("File_Read", 1, 0.0f);
ProfileSection s_readLineSection("ReadLine", 0, 0.0f);
ProfileSection s_listedSection("OpenFromPreEnumeratedZipArchiveTree", 0, 0.0f);
ProfileSection s_diskFirstSection("OpenFileTryFOpenFirst", 0, 0.0f);
ProfileSection s_archiveSection("OpenFromZipArchiveTree", 0, 0.0f);
ProfileSection s_neverFoundSection("OpenNeverFound", 0, 0.0f);

constexpr uint32_t kCopyChunk = 0x80000;
constexpr uint32_t kCompareChunk = 0x10000;
constexpr int kCompressedFileLevel = 6;
// Half the time of the usual level for some 15% more bytes.
constexpr int kFastPackLevel = 1;

// The suspension is a count rather than a flag, so suspensions nest: two suspends need two resumes
// to bring it back to 0.
struct OpenNotify
{
    FileOpenNotifyFn hook = nullptr;
    int suspended = 0;
};

OpenNotify& Notify()
{
    static OpenNotify notify;
    return notify;
}

// The caller owns the stream returned; one that fails to open is deleted here, so null leaves
// nothing to free.
CFileStream* OpenDisk(const char* name, uint32_t flags)
{
    auto* stream = new CDiskFileStream;
    if (stream->Open(name, flags))
        return stream;
    delete stream;
    return nullptr;
}

DString& SharedLine()
{
    // Allocated once and never freed, so it stays usable while static objects are being destroyed.
    // All files share it, so its text lasts only until the next use.
    static DString* line = new DString;
    return *line;
}

} // namespace

// Chooses where a name is opened; the caller owns the result, and null means it could not be
// opened. Pure reading tries listed archive members, then the disk, then a full archive search.
// Writing goes to an archive only together with kFileCreate; opening for read and write without it
// reaches the disk alone.
CFileStream* OpenFileStream(const char* name, uint32_t flags)
{
    if (!name || !*name)
        return nullptr;
    // kFileNameAsIs switches off the mounted archives for reading and writing alike, leaving only
    // the disk and the explicit "archive;member" form below.
    const bool archives = File_AreArchivesMounted() && !(flags & kFileNameAsIs);
    const bool read = (flags & kFileRead) != 0;
    const bool write = (flags & kFileWrite) != 0;
    CFileStream* stream = nullptr;

    if (read && !write)
    {
        if (archives)
        {
            ProfileScope timing(s_listedSection);
            stream = GetZipArchiveList().OpenMember(name, flags | kFileListedOnly);
        }
        // A listed member wins over a disk file of the same name, while a disk file wins over a
        // member found only by the full search that follows. Changing the order changes which copy
        // is read.
        if (!stream && !(flags & kFileArchivesOnly))
        {
            ProfileScope timing(s_diskFirstSection);
            stream = OpenDisk(name, flags);
        }
        if (!stream && archives)
        {
            ProfileScope timing(s_archiveSection);
            stream = GetZipArchiveList().OpenMember(name, flags);
        }
        if (!stream)
        {
            // An empty start and stop records the miss in the profile without timing anything.
            s_neverFoundSection.Start();
            s_neverFoundSection.Stop();
        }
        return stream;
    }
    if (!write)
        return nullptr;

    if (flags & kFileCreate)
    {
        // "a.zip;b.txt" creates the member b.txt in a.zip. The split is at the first semicolon,
        // and this form does not need the archive to be mounted.
        if (const char* separator = std::strchr(name, ';'))
        {
            if (std::strlen(name) >= kFilePathLimit)
                return nullptr;
            const std::string archivePath(name, separator);
            return CZipNewMemberStream::Open(archivePath.c_str(), separator + 1);
        }
        if (archives)
        {
            // A mounted archive takes the new file only if it answers for the name and reports it
            // writable. If opening the member then fails, creation falls through to the disk.
            bool writable = false;
            if (GetZipArchiveList().IsWritable(name, &writable) && writable)
                stream = GetZipArchiveList().OpenMember(name, flags);
            if (stream)
                return stream;
        }
    }
    if (flags & kFileArchivesOnly)
        return nullptr;
    return OpenDisk(name, flags);
}

// ---- Lifetime ------------------------------------------------------------------

CFile::CFile() = default;

// The result of closing is lost here, so code that must know whether its data was saved has to
// call Close itself.
CFile::~CFile()
{
    Close();
}

// Ends the file and reports whether everything reached its target; closing a file that is not open
// succeeds. For a compressed write the target is first opened here, so a target that cannot be
// created shows up as a failure now and not at Open.
bool CFile::Close()
{
    if (!m_stream)
        return true;
    bool ok = true;
    if ((m_openFlags & kFileCompressed) && (m_openFlags & kFileWrite) && m_stream->IsMemory())
    {
        // The bytes collected in memory are packed into the target now.
        auto* buffer = static_cast<CFileBuf*>(m_stream);
        std::vector<uint8_t> block;
        // What the reader would refuse is never written: the old file stays.
        if (buffer->GetSize() > kMaxCompressedFileSize)
        {
            File_NoteSaveTooLarge(buffer->GetSize(), kMaxCompressedFileSize);
            ok = false;
        }
        const int level = (m_openFlags & kFilePackFast) ? kFastPackLevel : kCompressedFileLevel;
        ok = ok && Compress_PackBlock(buffer->GetData(), buffer->GetSize(), level, block);
        if (ok)
        {
            CFile target;
            // Both flags are removed so that the target is a plain file. With kFileCompressed left
            // in, the target would itself collect into memory and pack again when closed.
            ok = target.Open(m_compressedTarget.CStr(), m_openFlags & ~(kFileCompressed | kFilePackFast)) &&
                 target.Write(block.data(), uint32_t(block.size())) == block.size();
            // Close stands before ok so that it runs even after a failed write; the same order is
            // used for m_stream below.
            ok = target.Close() && ok;
        }
    }
    ok = m_stream->Close() && ok;
    delete m_stream;
    m_stream = nullptr;
    return ok;
}

// Drops the stream without going through Close, so a compressed write is never packed and its
// target is not touched.
void CFile::Abandon()
{
    if (!m_stream)
        return;
    m_stream->Abandon();
    delete m_stream;
    m_stream = nullptr;
}

bool CFile::AttachStream(CFileStream* stream, uint32_t flags)
{
    // Closing comes before m_openFlags is replaced, because Close uses the old flags to decide
    // whether the old stream must be packed.
    Close();
    m_directReadBytes = 0;
    m_directReadsAllowed = false;
    if (!stream)
        return false;
    m_stream = stream;
    m_openFlags = flags;
    return true;
}

// Puts the state of a former file back to its start. Close must come first: it still needs the
// former file's flags.
void CFile::BeginOpen(const char* name, uint32_t flags)
{
    Close();
    m_name = name ? name : "";
    m_directReadBytes = 0;
    m_directReadsAllowed = false;
    m_unicode = false;
    m_damagedBlock = false;
    m_expanded = false;
    m_expandedWhole = false;
    m_lineCount = 0;
    m_openFlags = flags;
}

// Tries the kinds of source in a fixed order: memory names, compressed writing, compressed
// reading, whole file in memory, and last the ordinary stream. The first that applies decides the
// result, so a memory name never reaches the disk or the archives.
bool CFile::Open(const char* name, uint32_t flags)
{
    ProfileScope timing(s_openSection);
    BeginOpen(name, flags);

    CFileBuf* memory = nullptr;
    switch (CFileBuf_ClassifyName(name, &memory))
    {
    case MemoryNameKind::Live:
        // The file now owns the buffer; its name no longer opens it.
        CFileBuf_ForgetName(memory);
        m_stream = memory;
        DetectUnicode();
        return true;
    case MemoryNameKind::Unknown: return false;
    case MemoryNameKind::NotMemory: break;
    }

    if ((flags & kFileCompressed) && (flags & kFileWrite))
    {
        m_compressedTarget = m_name;
        // Only the buffer is made here, and an existing target keeps its contents until Close has
        // packed the data successfully.
        m_stream = new CFileBuf;
        return true;
    }
    if ((flags & kFileCompressed) && (flags & kFileRead))
        return OpenCompressedForReading(name, flags);
    if (flags & kFileWholeInMemory)
    {
        m_stream = CFileBuf_LoadFile(name, flags & ~kFileWholeInMemory);
        if (!m_stream)
            return false;
        DetectUnicode();
        return true;
    }
    if (File_IsUnchangedName(name))
        flags |= kFileNameAsIs | kFileNoNotify;
    m_openFlags = flags;
    if (!name || !*name)
        return false;
    m_stream = OpenFileStream(name, flags);
    if (!m_stream)
        return false;
    DetectUnicode();
    return true;
}

// Reads a block of the caller's as a file. Data that is not compressed is read in place, even when
// kFileCompressed is given, so the block must outlive the open file.
bool CFile::OpenBytes(const char* name, const uint8_t* data, uint32_t size, uint32_t flags)
{
    BeginOpen(name, flags);
    // Only read: the memory file borrows the block.
    auto* bytes = new CFileBuf(const_cast<uint8_t*>(data), size, false);
    if (!(flags & kFileCompressed))
    {
        m_stream = bytes;
        DetectUnicode();
        return true;
    }
    CFile plain;
    plain.AttachStream(bytes, flags & ~(kFileCompressed | kFileWholeInMemory));
    return TakeUnpacked(plain);
}

bool CFile::OpenCompressedForReading(const char* name, uint32_t flags)
{
    CFile plain;
    if (!plain.Open(name, flags & ~(kFileCompressed | kFileWholeInMemory)))
        return false;
    return TakeUnpacked(plain);
}

// Takes over an opened plain file: a first byte of 1 marks a compressed block, which is expanded
// into a new buffer; anything else is kept as it is. A file that is empty counts as plain.
bool CFile::TakeUnpacked(CFile& plain)
{
    uint8_t tag = 0;
    const bool compressed = plain.Read(&tag, 1) == 1 && tag == 1;
    // The tag belongs to the block, so both the unpacker and a plain reader must start from byte 0
    // again.
    plain.Seek(0);
    if (!compressed)
    {
        // Not a compressed block: read as plain data.
        m_stream = plain.m_stream;
        // The stream has changed owner; without this the destructor of plain would close and
        // delete it.
        plain.m_stream = nullptr;
        return true;
    }
    uint32_t size = 0;
    uint8_t* data = Compress_ReadBlock(plain, size, kMaxCompressedFileSize);
    if (!data)
    {
        m_damagedBlock = true;
        return false;
    }
    // True only if the block ended exactly at the end of the file, with no bytes left behind it.
    m_expandedWhole = plain.Tell() == plain.GetSize();
    m_stream = new CFileBuf(data, size, true);
    m_expanded = true;
    return true;
}

// Looks for the bytes FF FE, the mark of little-endian UTF-16, and returns to the former position,
// so the mark is still ahead of the reader in a file just opened. A file shorter than two bytes
// counts as narrow.
void CFile::DetectUnicode()
{
    const uint32_t position = m_stream->Tell();
    m_stream->Seek(0);
    uint8_t bom[2] = {};
    m_unicode = m_stream->Read(bom, 2) == 2 && bom[0] == 0xFF && bom[1] == 0xFE;
    m_stream->Seek(position);
}

// ---- Raw access ------------------------------------------------------------------

uint32_t CFile::Write(const void* data, uint32_t length)
{
    return m_stream ? m_stream->Write(data, length) : 0;
}

void CFile::WriteByte(uint8_t value)
{
    Write(&value, 1);
}

uint32_t CFile::Read(void* buffer, uint32_t length)
{
    if (!m_stream)
        return 0;
    ProfileScope timing(s_readSection);
    return m_stream->Read(buffer, length);
}

bool CFile::Seek(uint32_t position)
{
    return m_stream && m_stream->Seek(position);
}

bool CFile::SeekRelative(int32_t delta)
{
    return m_stream && m_stream->SeekRelative(delta);
}

uint32_t CFile::Tell()
{
    return m_stream ? m_stream->Tell() : 0xFFFFFFFFu;
}

uint32_t CFile::GetSize()
{
    return m_stream ? m_stream->GetSize() : 0;
}

void CFile::Truncate(uint32_t length)
{
    if (m_stream)
        m_stream->Truncate(length);
}

// Only requests the stream could serve directly are added to m_directReadBytes; null means the
// caller got no pointer.
const uint8_t* CFile::ReadDirect(uint32_t length)
{
    if (!m_stream)
        return nullptr;
    const uint8_t* data = m_stream->ReadDirect(length);
    if (data)
        m_directReadBytes += length;
    return data;
}

uint8_t* CFile::DetachData()
{
    return m_stream ? m_stream->DetachData() : nullptr;
}

// ---- Typed values ------------------------------------------------------------------

CFile& CFile::WriteU8(uint8_t value)
{
    Write(&value, 1);
    return *this;
}

CFile& CFile::WriteU32(uint32_t value)
{
    uint8_t bytes[4];
    StoreLe32(bytes, value);
    Write(bytes, 4);
    return *this;
}

// The low half goes first, so the eight bytes form one little-endian number, as ReadU64 expects.
CFile& CFile::WriteU64(uint64_t value)
{
    WriteU32(uint32_t(value));
    return WriteU32(uint32_t(value >> 32));
}

CFile& CFile::ReadU8(uint8_t& value)
{
    value = 0;
    Read(&value, 1);
    return *this;
}

CFile& CFile::ReadU32(uint32_t& value)
{
    // Zeroed first, so that bytes a short read does not deliver count as 0.
    uint8_t bytes[4] = {};
    Read(bytes, 4);
    value = LoadLe32(bytes);
    return *this;
}

CFile& CFile::ReadU64(uint64_t& value)
{
    uint32_t low = 0;
    uint32_t high = 0;
    ReadU32(low).ReadU32(high);
    value = low | (uint64_t(high) << 32);
    return *this;
}

// Stores a 32-bit length and then the characters, without a terminator. Null and empty text both
// become a length of 0 and read back as empty.
CFile& CFile::WriteCString(const char* text)
{
    const uint32_t length = text ? uint32_t(std::strlen(text)) : 0;
    WriteU32(length);
    if (length)
        Write(text, length);
    return *this;
}

// Reports failure through errno, which is cleared on entry: ERANGE means that the text did not fit
// or the length ran past the end of the file. The buffer then holds an empty string, and the
// length has already been consumed.
CFile& CFile::ReadCString(char* buffer, uint32_t capacity)
{
    errno = 0;
    if (buffer && capacity)
        buffer[0] = 0;
    uint32_t length = 0;
    ReadU32(length);
    const uint32_t position = Tell();
    const uint32_t size = GetSize();
    // Testing position first keeps size - position from wrapping, and subtracting avoids an
    // overflow in position + length. A closed file fails here too, as Tell gives 0xFFFFFFFF and
    // GetSize 0. A text of 7 characters needs a capacity of 8 for its terminator.
    if (!buffer || position > size || length > size - position || length >= capacity)
    {
        errno = ERANGE;
        return *this;
    }
    const uint32_t got = Read(buffer, length);
    buffer[got] = 0;
    return *this;
}

// On success the old *text is freed and replaced, so it must be null or come from malloc; the
// caller frees the new one with free. On failure *text stays as it was.
bool CFile::ReadAllocatedCString(char** text)
{
    if (!m_stream || !text)
        return false;
    uint32_t length = 0;
    ReadU32(length);
    const uint32_t position = Tell();
    const uint32_t size = GetSize();
    // Checked before allocating, so a damaged length cannot ask for more memory than the file has
    // bytes left.
    if (position > size || length > size - position)
        return false;
    auto* copy = static_cast<char*>(std::malloc(size_t(length) + 1));
    if (!copy)
        return false;
    const uint32_t got = Read(copy, length);
    copy[got] = 0;
    std::free(*text);
    *text = copy;
    return true;
}

// ---- Text -----------------------------------------------------------------------------

void CFile::WriteText(const char* text)
{
    if (text)
        WriteText(std::string_view(text));
}

void CFile::WriteText(std::string_view text)
{
    if (text.empty())
        return;
    const uint32_t length = uint32_t(text.size());
    if (!m_unicode)
    {
        Write(text.data(), length);
        return;
    }
    // Each byte becomes one UTF-16 unit with a zero high byte: "A" is written as 41 00.
    std::vector<uint8_t> units(size_t(length) * 2);
    for (uint32_t i = 0; i < length; ++i)
    {
        units[2 * i] = static_cast<uint8_t>(text[i]);
        units[2 * i + 1] = 0;
    }
    Write(units.data(), uint32_t(units.size()));
}

// Narrow text goes through WriteText, which widens it if the file is UTF-16. Wide text is written
// unit by unit to a UTF-16 file, and in its text form to a narrow one.
void CFile::WriteString(const DString& text)
{
    if (!text.IsWide())
    {
        WriteText(text.CStr());
        return;
    }
    if (!m_unicode)
    {
        WriteText(text.ToTextForm().CStr());
        return;
    }
    const unsigned length = text.GetLength();
    std::vector<uint8_t> units(size_t(length) * 2);
    const char16_t* chars = text.WStr();
    for (unsigned i = 0; i < length; ++i)
    {
        StoreLe16(&units[2 * i], chars[i]);
    }
    Write(units.data(), uint32_t(units.size()));
}

void CFile::WriteLineEnd()
{
    // The line end and the next line's indent in one write: a file of
    // thousands of objects ends hundreds of thousands of lines.
    static constexpr char kEndAndTabs[] = "\r\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    // The 3 takes off the carriage return, the line feed and the terminating null, leaving the
    // number of tabs.
    constexpr uint32_t kMostTabs = sizeof kEndAndTabs - 3;
    uint32_t tabs = m_autoIndent ? m_indentLevel : 0;
    uint32_t now = std::min(tabs, kMostTabs);
    WriteText(std::string_view(kEndAndTabs, 2 + now));
    // Deeper indents continue in further writes of tabs alone, each starting past the line end.
    for (tabs -= now; tabs > 0; tabs -= now)
    {
        now = std::min(tabs, kMostTabs);
        WriteText(std::string_view(kEndAndTabs + 2, now));
    }
    ++m_lineCount;
}

void CFile::WriteLine(const char* text)
{
    WriteText(text);
    WriteLineEnd();
}

void CFile::WriteLine(const DString& text)
{
    WriteString(text);
    WriteLineEnd();
}

void CFile::WriteStringLine(const DString& text)
{
    WriteLine(text);
}

// Meant to follow a line end: that line already has the tabs of the old level, and the one written
// here brings it to the new level.
void CFile::BeginBlock()
{
    if (!m_autoIndent)
        return;
    ++m_indentLevel;
    WriteText("\t");
}

// Also relies on a line end just written. At level 2 the line starts with two tabs; stepping back
// over one puts the closing text at level 1.
void CFile::EndBlock()
{
    if (!m_autoIndent || m_indentLevel == 0)
        return;
    --m_indentLevel;
    // The next text overwrites the last tab (two bytes in a UTF-16 file).
    SeekRelative(m_unicode ? -2 : -1);
}

bool CFile::ReadLine(DString& line)
{
    if (!m_stream)
    {
        line.Clear();
        return false;
    }
    ProfileScope timing(s_readLineSection);
    const bool read = m_unicode ? m_stream->ReadLineWide(line) : m_stream->ReadLineAnsi(line);
    if (!read)
        return false;
    // Lines of a UTF-16 file that need no wide characters are handed on as narrow strings, so
    // callers meet wide text only where it is needed.
    if (line.IsWide() && line.FitsInNarrow())
        line.ConvertToNarrow();
    ++m_lineCount;
    return true;
}

// Skipped blank lines still go through ReadLine and are counted, so m_lineCount keeps matching the
// line's place in the file.
bool CFile::ReadNonEmptyLine(DString& line)
{
    while (ReadLine(line))
        if (!line.IsBlank())
            return true;
    return false;
}

bool CFile::ReadLineToBuffer(char* buffer, uint32_t size)
{
    DString& line = SharedLine();
    if (!ReadLine(line))
        return false;
    if (line.IsWide())
        line = line.ToTextForm();
    const unsigned length = line.GetLength();
    // The terminator needs room too: a line of 255 characters takes a buffer of 256. A line that
    // is too long is refused but already consumed, so the next call reads the one after it.
    if (!buffer || size == 0 || length + 1 > size)
        return false;
    std::memcpy(buffer, line.CStr(), length + 1);
    return true;
}

// ---- Whole files --------------------------------------------------------------------

bool CFile::CopyTo(CFile& destination, FileProgressFn progress)
{
    Seek(0);
    destination.Seek(0);
    const uint32_t size = GetSize();
    std::vector<uint8_t> buffer(std::min(size, kCopyChunk));
    if (progress)
        progress(0.0f);
    bool ok = IsOpen() && destination.IsOpen();
    uint32_t copied = 0;
    while (ok && copied < size)
    {
        if (progress)
            progress(float(copied) / float(size));
        const uint32_t chunk = std::min(size - copied, kCopyChunk);
        ok = Read(buffer.data(), chunk) == chunk && destination.Write(buffer.data(), chunk) == chunk;
        copied += chunk;
    }
    if (progress)
        progress(1.0f);
    return ok;
}

// Compares sizes first and contents only if they agree, stopping at the first chunk that differs.
// Both files are left at a new position.
bool CFile::HasSameContents(CFile& other)
{
    const uint32_t size = GetSize();
    if (size != other.GetSize())
        return false;
    Seek(0);
    other.Seek(0);
    std::vector<uint8_t> mine(std::min(size, kCompareChunk));
    std::vector<uint8_t> theirs(mine.size());
    for (uint32_t done = 0; done < size;)
    {
        const uint32_t chunk = std::min(size - done, kCompareChunk);
        if (Read(mine.data(), chunk) != chunk || other.Read(theirs.data(), chunk) != chunk ||
            std::memcmp(mine.data(), theirs.data(), chunk) != 0)
            return false;
        done += chunk;
    }
    return true;
}

// Moves bytes towards the start of the same file, which must be open for reading and writing.
// Ranges may overlap: moving from 0x1000 to 0, the first chunk reads up to 0x11000 and writes up
// to 0x10000, so bytes still to be read are untouched. Moving the other way would overwrite them
// and is refused.
bool CFile::MoveData(uint32_t to, uint32_t from, uint32_t length)
{
    if (to == from || length == 0)
        return true;
    if (to > from)
        return false;
    std::vector<uint8_t> buffer(std::min(length, kCompareChunk));
    while (length > 0)
    {
        const uint32_t chunk = std::min(length, kCompareChunk);
        if (!Seek(from) || Read(buffer.data(), chunk) != chunk || !Seek(to) || Write(buffer.data(), chunk) != chunk)
            return false;
        from += chunk;
        to += chunk;
        length -= chunk;
    }
    return true;
}

bool File_Copy(const char* source, uint32_t sourceFlags, const char* destination, uint32_t destinationFlags,
               FileProgressFn progress)
{
    CFile in;
    CFile out;
    if (!in.Open(source, sourceFlags | kFileRead) ||
        !out.Open(destination, destinationFlags | kFileCreate | kFileWrite))
        return false;
    if (!in.CopyTo(out, progress))
    {
        // A partial copy is abandoned rather than closed, so that a compressed destination is not
        // packed from incomplete data.
        out.Abandon();
        return false;
    }
    // Closing decides the result, since a compressed destination is packed and written only now.
    return out.Close();
}

void FileOpenNotify_SetHooks(FileOpenNotifyFn hook)
{
    Notify().hook = hook;
}

void File_SuspendOpenNotify()
{
    ++Notify().suspended;
}

void File_ResumeOpenNotify()
{
    --Notify().suspended;
}
