/*
 * Supplies the stream defaults that work through Read, Seek and Tell alone, and the disk stream
 * built on a C runtime handle. Opening for create goes through a save object that owns the handle,
 * and Close commits it only if no write fell short; append and in-place writes go straight to the
 * file. Reads, writes and seeks share m_last, which tells when the runtime needs a positioning
 * call. Both line readers accept the same line ends.
 */
#include "foundation/CFileStream.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/Crc32.h"
#include "foundation/DString.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/Path.h"
#include "foundation/ProfileSection.h"
#include "platform/FileSystem.h"

namespace
{

ProfileSection s_fopenSection("fopen", 0, 0.0f);

constexpr uint32_t kChecksumChunk = 0x10000;

} // namespace

const uint8_t* CFileStream::ReadDirect(uint32_t)
{
    return nullptr;
}

bool CFileStream::ReadLineWide(DString&)
{
    return false;
}

// Reads 79 bytes from the line's start and, if the line and its end are not settled, goes back and
// tries again with 159, 319 and so on. Each exit after the first Read seeks, so the stream stands
// at the next line or back at the start.
bool CFileStream::ReadLineAnsi(DString& line)
{
    line.Clear();
    const uint32_t start = Tell();
    if (start == 0xFFFFFFFFu)
        return false;
    uint32_t chunk = 80;
    std::vector<char> buffer;
    for (;;)
    {
        buffer.resize(chunk);
        const uint32_t asked = chunk - 1;
        const uint32_t got = Read(buffer.data(), asked);
        if (got == 0)
        {
            Seek(start);
            return false;
        }
        const bool atEnd = got < asked;
        uint32_t end = 0;
        while (end < got && buffer[end] != '\r' && buffer[end] != '\n')
            ++end;
        // The characters after the line end decide how many belong to it;
        // read further when they lie beyond this chunk.
        if (end < got && (end + 2 < got || atEnd))
        {
            line.AssignBytes(buffer.data(), end);
            const char c = buffer[end];
            const char d = end + 1 < got ? buffer[end + 1] : 0;
            const char e = end + 2 < got ? buffer[end + 2] : 0;
            // "\r\n\n" and "\r\r\n" skip 3, "\r\n" and "\n\r" skip 2, while "\n\n" and "\r\r" skip
            // 1 and leave an empty line to be read next.
            uint32_t skip = 1;
            if (d == '\r' || d == '\n')
            {
                if (c == '\r' && e == '\n')
                    skip = 3;
                else if (d != c)
                    skip = 2;
            }
            Seek(start + end + skip);
            return true;
        }
        if (end == got && atEnd)
        {
            // The last line, without a line end.
            line.AssignBytes(buffer.data(), got);
            Seek(start + got);
            return true;
        }
        Seek(start);
        // Ends the doubling well before chunk could overflow 32 bits; the position is already back
        // at the line's start.
        if (chunk > 0x40000000u)
            return false;
        chunk *= 2;
    }
}

// Leaves the position where reading stopped. If the stream ends early, the result covers the bytes
// that were read.
uint32_t CFileStream::ComputeCrc32()
{
    Seek(0);
    uint32_t crc = Crc32_Init();
    uint32_t left = GetSize();
    std::vector<uint8_t> buffer(kChecksumChunk);
    while (left > 0)
    {
        const uint32_t want = left < kChecksumChunk ? left : kChecksumChunk;
        const uint32_t got = Read(buffer.data(), want);
        if (got == 0)
            break;
        crc = Crc32Update(crc, buffer.data(), got);
        left -= got;
    }
    return Crc32_Final(crc);
}

// ---- Disk files --------------------------------------------------------------

CDiskFileStream::CDiskFileStream() = default;

// Closing commits a pending save, so call Abandon before destruction when the written data must
// not replace the old file.
CDiskFileStream::~CDiskFileStream()
{
    Close();
}

bool CDiskFileStream::Open(const char* name, uint32_t flags)
{
    Close();
    std::string path;
    if (!name || !*name || !File_MakeDiskPath(name, flags, path))
        return false;
    const bool write = (flags & kFileWrite) != 0;
    if (write && (flags & kFileClearReadOnly) && FileSystem_IsReadOnly(path.c_str()))
        FileSystem_SetReadOnly(path.c_str(), false);

    ProfileScope timing(s_fopenSection);
    if (write && (flags & (kFileCreate | kFileAppend)))
    {
        // Run once directly and a second time after the missing folders were created. Append takes
        // precedence over create and writes to the file itself, without a save.
        auto attempt = [&] {
            if (flags & kFileAppend)
            {
                m_handle = FileSystem_OpenFile(path.c_str(), "ab");
                return m_handle != nullptr;
            }
            // A read-only file is not replaced unless the caller cleared it.
            return !FileSystem_IsReadOnly(path.c_str()) && BeginSave(path.c_str());
        };
        if (attempt())
            return true;
        // Missing folders cannot be the cause when the file exists, so a second attempt is
        // pointless.
        if (!(flags & kFileCreateFolders) || File_ExistsOnDisk(path.c_str()))
            return false;
        char folder[kFilePathLimit];
        std::strcpy(folder, path.c_str());
        Path_StripFileName(folder);
        if (!*folder || !File_CreateFolders(folder))
            return false;
        return attempt();
    }
    // "r+b" does not create a file: writing without create or append changes an existing file in
    // place and fails when there is none.
    const char* mode = write ? "r+b" : "rb";
    if (!(flags & kFileNameAsIs))
        m_handle = FileSystem_OpenFile(path.c_str(), mode);
    // The name as given is the fallback after the built path, or the only try with kFileNameAsIs.
    if (!m_handle)
        m_handle = FileSystem_OpenFile(name, mode);
    return m_handle != nullptr;
}

bool CDiskFileStream::OpenPath(const char* path, bool readWrite)
{
    Close();
    ProfileScope timing(s_fopenSection);
    m_handle = FileSystem_OpenFile(path, readWrite ? "r+b" : "rb");
    return m_handle != nullptr;
}

bool CDiskFileStream::BeginSave(const char* path)
{
    Close();
    auto save = std::make_unique<FileSystemSave>();
    if (!save->Begin(path))
        return false;
    // The handle still belongs to the save object, so it must not be passed to fclose here.
    m_handle = save->GetFile();
    m_save = std::move(save);
    return true;
}

uint32_t CDiskFileStream::Write(const void* data, uint32_t length)
{
    if (!m_handle || length == 0)
        return 0;
    Switch(LastAccess::Write);
    const size_t written = fwrite(data, 1, length, m_handle);
    if (written != length)
    {
        // Noted once per save, since m_writeFailed is set just after. The flag stays set until the
        // file is closed, so later successful writes do not make the save valid again.
        if (m_save && !m_writeFailed)
            FileSystem_NoteSaveWriteFailure();
        m_writeFailed = true;
    }
    return static_cast<uint32_t>(written);
}

uint32_t CDiskFileStream::Read(void* buffer, uint32_t length)
{
    if (!m_handle || length == 0)
        return 0;
    Switch(LastAccess::Read);
    return static_cast<uint32_t>(fread(buffer, 1, length, m_handle));
}

bool CDiskFileStream::ReadLineAnsi(DString& line)
{
    line.Clear();
    if (!m_handle)
        return false;
    Switch(LastAccess::Read);
    m_line.clear();
    int c;
    while ((c = getc(m_handle)) != EOF && c != '\r' && c != '\n')
        m_line.push_back(char(c));
    // Only an end without characters counts as no line; a last line without a line end is still
    // returned.
    if (c == EOF && m_line.empty())
        return false;
    line.AssignBytes(m_line.data(), uint32_t(m_line.size()));
    if (m_line.capacity() > 0x10000)
        std::string().swap(m_line); // a long line's room is not kept
    if (c == EOF)
        return true;
    // The line's end, as the generic form reads it: CR and two more that
    // end in LF ("\r\n\n", "\r\r\n"), else two different ones, else one;
    // what is not part of it is put back.
    const int d = getc(m_handle);
    if (d != '\r' && d != '\n')
    {
        if (d != EOF)
            ungetc(d, m_handle);
        return true;
    }
    if (c == '\r')
    {
        // After CR and a second line end character, a third that is LF belongs to the same line
        // end. In "\r\nx" the x is put back.
        const int e = getc(m_handle);
        if (e == '\n')
            return true;
        if (d != c)
        {
            if (e != EOF)
                ungetc(e, m_handle);
            return true;
        }
        // "\r\r" and no LF: two characters to put back (rare).
        m_last = LastAccess::None;
        // At the end of the file only the second CR has to be returned, hence -1; otherwise the
        // character after it goes back too.
        fseek(m_handle, e == EOF ? -1 : -2, SEEK_CUR);
        return true;
    }
    // Here c is LF: "\n\r" is taken whole, while the second LF of "\n\n" starts an empty line.
    if (d == c)
        ungetc(d, m_handle);
    return true;
}

// Read, Read, Write seeks once, before the Write. After a seek m_last is None and no extra call is
// made.
void CDiskFileStream::Switch(LastAccess access)
{
    if (m_last != access && m_last != LastAccess::None)
        fseek(m_handle, 0, SEEK_CUR);
    m_last = access;
}

bool CDiskFileStream::SeekRelative(int32_t delta)
{
    // The seek itself is the positioning call, so the next access may go either way.
    m_last = LastAccess::None;
    return m_handle && fseek(m_handle, delta, SEEK_CUR) == 0;
}

bool CDiskFileStream::Seek(uint32_t position)
{
    m_last = LastAccess::None;
    return m_handle && fseek(m_handle, static_cast<long>(position), SEEK_SET) == 0;
}

uint32_t CDiskFileStream::Tell()
{
    if (!m_handle)
        return 0xFFFFFFFFu;
    const long position = ftell(m_handle);
    return position < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(position);
}

// Measures by going to the end and back, so the caller's position is kept. Returns 0 on failure as
// well as for an empty file.
uint32_t CDiskFileStream::GetSize()
{
    if (!m_handle)
        return 0;
    const long position = ftell(m_handle);
    m_last = LastAccess::None;
    if (position < 0 || fseek(m_handle, 0, SEEK_END) != 0)
        return 0;
    const long size = ftell(m_handle);
    fseek(m_handle, position, SEEK_SET);
    if (size < 0)
        return 0;
    return size > 0xFFFFFFFFl ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

void CDiskFileStream::Truncate(uint32_t length)
{
    if (m_handle)
    {
        m_last = LastAccess::None;
        FileSystem_TruncateFile(m_handle, length);
    }
}

// With nothing open this returns true, so a failure is reported only by the call that closes the
// file.
bool CDiskFileStream::Close()
{
    if (!m_handle)
        return true;
    bool ok;
    if (m_save)
    {
        // After a short write Commit is skipped, and the reset then drops the uncommitted save.
        ok = !m_writeFailed && m_save->Commit();
        m_save.reset();
    }
    else
    {
        // fclose stands first so that the handle is released even when a write failed.
        ok = fclose(m_handle) == 0 && !m_writeFailed;
    }
    m_handle = nullptr;
    m_last = LastAccess::None;
    m_writeFailed = false;
    return ok;
}

void CDiskFileStream::Abandon()
{
    if (!m_save)
    {
        Close();
        return;
    }
    // Destroying the save without Commit leaves the old file; its handle goes with it and is only
    // forgotten here.
    m_save.reset();
    m_handle = nullptr;
    m_last = LastAccess::None;
    m_writeFailed = false;
}
