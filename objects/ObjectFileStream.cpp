/*
 * Ties an ObjectIdTable to the life of a CFile. The ways to open a stream meet in Opened, which
 * clears the marks of an earlier use and begins the table. Closing runs the other way: the table
 * is finished while the file is still open, and then the file is closed.
 */
#include "objects/ObjectFileStream.h"

#include "foundation/CFileBuf.h"
#include "foundation/Compress.h"
#include "foundation/DString.h"
#include "objects/DataErrorPolicy.h"
#include "objects/ObjectIdTable.h"

ObjectFileStream::ObjectFileStream() : m_table(new ObjectIdTable) {}

ObjectFileStream::~ObjectFileStream()
{
    // Must come before the delete, because closing may still write through the table.
    Close();
    delete m_table;
}

bool ObjectFileStream::Open(const char* path, uint32_t flags, bool noIds)
{
    return Opened(path, CFile::Open(path, flags), flags, noIds);
}

bool ObjectFileStream::OpenBytes(const char* path, const uint8_t* data, uint32_t size, uint32_t flags, bool noIds)
{
    return Opened(path, CFile::OpenBytes(path, data, size, flags), flags, noIds);
}

bool ObjectFileStream::Opened(const char* path, bool opened, uint32_t flags, bool noIds)
{
    // Only damaged compressed data is reported here; for other failures the caller just gets
    // false.
    if (!opened)
    {
        // A compressed file that does not unpack is damage, not a missing file.
        if (OpenFoundDamagedBlock())
        {
            DString report;
            report.Format("The file \"%s\" is damaged: its compressed data does not unpack to the size it states, "
                          "or states more than %u MB. The file is not used.",
                          DString(path).ToTextForm().CStr(), unsigned(kMaxCompressedFileSize >> 20));
            DataErrors_Warn("Damaged File", report.CStr());
        }
        return false;
    }
    // Reset on each successful open, so that one stream object can serve several files in turn.
    m_finished = false;
    m_droppedLine = false;
    m_cutReported = false;
    m_valueReports = 0;
    m_table->Begin(this, flags, noIds);
    return true;
}

bool ObjectFileStream::OpenOnBuffer(CFileBuf* buffer, uint32_t flags, bool noIds)
{
    AttachStream(buffer, flags);
    // The null path is not used, since it serves only the report of a failed open.
    return Opened(nullptr, true, flags, noIds);
}

bool ObjectFileStream::TracksReferences() const
{
    return m_table->TracksIds();
}

bool ObjectFileStream::FinishReferences()
{
    if (m_finished)
        return false;
    // Makes a second call, such as the one from Close after an explicit finish, return false and
    // write nothing.
    m_finished = true;
    m_table->Finish();
    return true;
}

bool ObjectFileStream::Close()
{
    // A stream that is not open has nothing to finish.
    if (!m_finished && IsOpen())
        FinishReferences();
    return CFile::Close();
}

ObjectFileStream* ObjectFileStream_Of(CFile* file)
{
    return dynamic_cast<ObjectFileStream*>(file);
}

bool ObjectFile_TracksIds(CFile* file)
{
    const ObjectFileStream* stream = ObjectFileStream_Of(file);
    return stream && stream->TracksReferences();
}
