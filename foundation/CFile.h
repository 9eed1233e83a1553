#pragma once
// Every byte the engine reads or writes passes through CFile: it finds a
// name in memory buffers, archives and the data folder (CFile::Open) and
// adds little-endian values, length-prefixed strings, text lines with tab
// indentation, UTF-16 text files and one-block compression on top of the
// stream it owns.
#include <cstdint>
#include <string_view>

#include "foundation/DString.h"
#include "foundation/FileFlags.h"

class CFileStream;

// Progress of a copy: 0.0 first, the fraction done before each chunk, 1.0 last.
using FileProgressFn = void (*)(float fraction);

class CFile
{
public:
    CFile();
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Closes the stream; a compressed write is packed into its target here.
    // False when written bytes did not all reach their file (the old file
    // then stays). Safe when nothing is open.
    virtual bool Close();
    // Closes without keeping what was written where it can: a disk save
    // leaves the old file.
    void Abandon();

    // Closes what is open, then opens by the search rules; false leaves the
    // file closed.
    bool Open(const char* name, uint32_t flags);
    // Opens for reading, as Open would the file name, the bytes already read
    // from it (a compressed block is unpacked as Open unpacks it); the bytes
    // stay the caller's and must outlive the reading.
    bool OpenBytes(const char* name, const uint8_t* data, uint32_t size, uint32_t flags);
    // Takes ownership of an open stream; false when it is null.
    bool AttachStream(CFileStream* stream, uint32_t flags);
    bool IsOpen() const { return m_stream != nullptr; }
    // Whether the last Open failed on a compressed file whose block does not
    // unpack (cut, damaged, or larger than kMaxCompressedFileSize).
    bool OpenFoundDamagedBlock() const { return m_damagedBlock; }
    CFileStream* GetStream() const { return m_stream; }

    // Raw access; without a stream these do nothing and return 0, false or
    // 0xFFFFFFFF (Tell).
    uint32_t Write(const void* data, uint32_t length);
    void WriteByte(uint8_t value);
    uint32_t Read(void* buffer, uint32_t length);
    bool Seek(uint32_t position);
    bool SeekRelative(int32_t delta);
    uint32_t Tell();
    uint32_t GetSize();
    void Truncate(uint32_t length);
    // A pointer into a memory stream's data; null for other streams and when
    // fewer than length bytes are left.
    const uint8_t* ReadDirect(uint32_t length);
    // The memory stream's block, for the caller to free with std::free.
    uint8_t* DetachData();

    void SetObjectStreamFlag(bool allowed) { m_directReadsAllowed = allowed; }
    bool GetObjectStreamFlag() const { return m_directReadsAllowed; }
    uint32_t GetDirectReadBytes() const { return m_directReadBytes; }
    void GetName(DString& out) const { out = m_name; }
    uint32_t GetLineNumber() const { return m_lineCount; }
    void SetAutoIndent(bool on) { m_autoIndent = on; }
    bool GetAutoIndent() const { return m_autoIndent; }
    bool IsUnicode() const { return m_unicode; }
    // Whether the file was stored compressed and is read expanded: its line
    // numbers are no help to someone who opens the file.
    bool WasExpanded() const { return m_expanded; }
    // Expanded from one compressed block with nothing after it.
    bool WasExpandedWhole() const { return m_expandedWhole; }
    uint32_t GetOpenFlags() const { return m_openFlags; }

    // Little-endian values.
    CFile& WriteU8(uint8_t value);
    CFile& WriteU32(uint32_t value);
    CFile& WriteU64(uint64_t value);
    CFile& ReadU8(uint8_t& value);
    CFile& ReadU32(uint32_t& value);
    CFile& ReadU64(uint64_t& value);
    // u32 length, then the characters without terminator.
    CFile& WriteCString(const char* text);
    // Sets errno to 0, reads the length; when it exceeds the bytes left or
    // does not fit the buffer with its terminator, sets errno to ERANGE,
    // leaves an empty text and reads nothing more.
    CFile& ReadCString(char* buffer, uint32_t capacity);
    // Frees the old text and reads a new one (std::malloc); false without a
    // stream or when the length exceeds the bytes left (the old text stays).
    bool ReadAllocatedCString(char** text);

    // Text. In a Unicode file everything is written as UTF-16, line ends
    // and tabs included; a wide string in an 8-bit file is written in its
    // text form.
    void WriteText(const char* text);
    void WriteText(std::string_view text);
    void WriteString(const DString& text);
    void WriteLine(const char* text);
    void WriteLine(const DString& text);
    void WriteStringLine(const DString& text);
    void BeginBlock();
    void EndBlock();
    bool ReadLine(DString& line);
    bool ReadNonEmptyLine(DString& line);
    // Through a string shared by all files (not re-entrant); false when the
    // line does not fit (it is consumed all the same).
    bool ReadLineToBuffer(char* buffer, uint32_t size);

    // Whole files. CopyTo is false when a chunk was read or written short.
    bool CopyTo(CFile& destination, FileProgressFn progress);
    bool HasSameContents(CFile& other);
    // Moves length bytes from `from` down to `to`; false when to > from or
    // a chunk was read or written short.
    bool MoveData(uint32_t to, uint32_t from, uint32_t length);

private:
    void WriteLineEnd();
    void DetectUnicode();
    void BeginOpen(const char* name, uint32_t flags);
    bool OpenCompressedForReading(const char* name, uint32_t flags);
    // Reads plain's compressed block into memory, or takes plain's stream
    // when it holds no block.
    bool TakeUnpacked(CFile& plain);

    CFileStream* m_stream = nullptr;
    uint32_t m_indentLevel = 0;
    bool m_autoIndent = true;
    uint32_t m_openFlags = 0;
    uint32_t m_directReadBytes = 0;
    bool m_directReadsAllowed = false;
    bool m_unicode = false;
    bool m_damagedBlock = false;
    bool m_expanded = false;
    bool m_expandedWhole = false;
    DString m_name;
    DString m_compressedTarget;
    uint32_t m_lineCount = 0;
};

// The search behind CFile::Open for disk files and archive members; null
// when nothing was found.
CFileStream* OpenFileStream(const char* name, uint32_t flags);

// Opens the source with its flags plus read and the destination with its
// flags plus create and write, and copies; false when either fails to open
// or the copy or the save is incomplete.
bool File_Copy(const char* source, uint32_t sourceFlags, const char* destination, uint32_t destinationFlags,
               FileProgressFn progress);

// The open notification is switched off: the hook is kept but never called.
using FileOpenNotifyFn = void (*)(const char* name);
void FileOpenNotify_SetHooks(FileOpenNotifyFn hook);
void File_SuspendOpenNotify();
void File_ResumeOpenNotify();
