#pragma once
// The byte streams behind CFile: a disk file, a memory buffer (CFileBuf) or
// one member of a zip archive. Positions and sizes are 32-bit, as in the
// file formats the engine reads.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class DString;
class FileSystemSave;

class CFileStream
{
public:
    virtual ~CFileStream() = default;

    virtual bool IsMemory() const { return false; }
    // Bytes written; fewer when the device refused some.
    virtual uint32_t Write(const void* data, uint32_t length) = 0;
    // Bytes read; fewer at the end.
    virtual uint32_t Read(void* buffer, uint32_t length) = 0;
    virtual bool SeekRelative(int32_t delta) = 0;
    virtual bool Seek(uint32_t position) = 0;
    // 0xFFFFFFFF when nothing is open.
    virtual uint32_t Tell() = 0;
    virtual uint32_t GetSize() = 0;
    virtual void Truncate(uint32_t length) = 0;
    // Releases the file or data; the object stays. False when bytes written
    // through the stream did not all reach their file.
    virtual bool Close() = 0;
    // Closes without keeping what was written where the stream can: a disk
    // save leaves the old file. Other streams simply close.
    virtual void Abandon() { Close(); }
    virtual bool HasDirectData() const { return false; }
    // A pointer to the next length bytes, the position advanced past them;
    // null unless the stream holds its data in memory.
    virtual const uint8_t* ReadDirect(uint32_t length);
    // Hands the data block to the caller (free with std::free); null unless
    // the stream holds its data in memory.
    virtual uint8_t* DetachData() { return nullptr; }
    // One 8-bit text line without its line end; false at the end. The
    // generic form reads chunks through Read and seeks to the next line.
    virtual bool ReadLineAnsi(DString& line);
    // One UTF-16 text line; only the memory buffer reads them.
    virtual bool ReadLineWide(DString& line);

    // Seeks to 0 and runs the CRC-32 over the whole stream.
    uint32_t ComputeCrc32();
};

// A file on disk through the C runtime. A file opened with create and write
// is written to a temporary file that Close renames over the target, so a
// failed or interrupted save leaves the old file.
class CDiskFileStream : public CFileStream
{
public:
    CDiskFileStream();
    ~CDiskFileStream() override;

    // Opens by the disk rules of CFile (data folder, create, append, missing
    // folders); false when no handle was obtained.
    bool Open(const char* name, uint32_t flags);
    // Opens a path as it is, for reading (and writing with readWrite).
    bool OpenPath(const char* path, bool readWrite);
    // Starts a save of path: a new temporary file beside it, readable and
    // writable, that Close commits.
    bool BeginSave(const char* path);

    uint32_t Write(const void* data, uint32_t length) override;
    uint32_t Read(void* buffer, uint32_t length) override;
    // Through the C runtime's buffer, with the line ends of the generic
    // form: no seek per line.
    bool ReadLineAnsi(DString& line) override;
    bool SeekRelative(int32_t delta) override;
    bool Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t GetSize() override;
    void Truncate(uint32_t length) override;
    // A save whose writes fell short is not committed.
    bool Close() override;
    void Abandon() override;

    bool IsOpen() const { return m_handle != nullptr; }
    bool IsSaving() const { return m_save != nullptr; }

private:
    enum class LastAccess : uint8_t
    {
        None,
        Read,
        Write
    };
    // The C runtime needs a positioning call between a read and a write.
    void Switch(LastAccess access);

    FILE* m_handle = nullptr;
    std::string m_line; // the line being read, kept for its capacity
    LastAccess m_last = LastAccess::None;
    bool m_writeFailed = false;
    std::unique_ptr<FileSystemSave> m_save;
};
