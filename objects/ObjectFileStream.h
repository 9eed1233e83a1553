#pragma once
// A CFile that object files are read and written through: it carries the
// stream's object-id table and notes whether the text reader dropped a line
// it did not know, so that such a file is never saved back over.
#include <cstdint>
#include <utility>

#include "foundation/CFile.h"

class CFileBuf;
class ObjectIdTable;

class ObjectFileStream : public CFile
{
public:
    ObjectFileStream();
    // Closes (finishing the id table first).
    ~ObjectFileStream() override;

    // CFile::Open; false when the file does not open.
    bool Open(const char* path, uint32_t flags, bool noIds);
    // The same for the bytes already read from path (CFile::OpenBytes).
    bool OpenBytes(const char* path, const uint8_t* data, uint32_t size, uint32_t flags, bool noIds);
    // Takes ownership of the memory file.
    bool OpenOnBuffer(CFileBuf* buffer, uint32_t flags, bool noIds);
    bool TracksReferences() const;
    // False when finished already; otherwise writes the id list of a
    // writing stream.
    bool FinishReferences();
    // Finishes the id table when that is still due, then closes.
    bool Close() override;
    ObjectIdTable& GetIdTable() { return *m_table; }

    // A text line that names nothing the object's class knows was dropped.
    void NoteDroppedLine() { m_droppedLine = true; }
    bool DroppedLine() const { return m_droppedLine; }
    // True the first time: a file cut short is reported by the innermost
    // object it ends in, not again by each object around it.
    bool NoteCutReported() { return !std::exchange(m_cutReported, true); }
    // Damaged values reported so far, this one counted: a report finds its
    // line by reading the file up to it, so only the first few are told
    // in full (a file of nothing but damaged values stays linear).
    uint32_t NoteValueReported() { return ++m_valueReports; }

private:
    // What follows an attempt to open path: a damaged block said, the
    // stream begun.
    bool Opened(const char* path, bool opened, uint32_t flags, bool noIds);

    ObjectIdTable* m_table;
    bool m_finished = false;
    bool m_droppedLine = false;
    bool m_cutReported = false;
    uint32_t m_valueReports = 0;
};

// The object file stream behind a CFile, or null for a plain CFile.
ObjectFileStream* ObjectFileStream_Of(CFile* file);
// Whether the file is an object file stream that tracks object ids.
bool ObjectFile_TracksIds(CFile* file);
