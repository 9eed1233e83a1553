/*
 * Numbers the objects of one stream and keeps the list of referenced ids that lies apart from
 * them. On writing, a placeholder goes out first, and Finish appends the list and then overwrites
 * the placeholder with its position. On reading, the position is followed at once and the reader
 * returns, so the list is known before objects are added and can limit which of them are kept.
 * Begin must come before any other use of the stream.
 */
#include "objects/ObjectIdTable.h"

#include <cstdint>

#include "foundation/CFile.h"
#include "foundation/FileFlags.h"
#include "foundation/ReadNumber.h"
#include "objects/ObjectFileReads.h"

namespace
{
// Lines of the list are read as into a 200-byte buffer: longer ones are cut.
constexpr unsigned kListLineLimit = 199;

bool ReadListLine(CFile* file, DString& line)
{
    if (!file->ReadLine(line))
        return false;
    // The cut comes before the trim, so leading blanks count towards the 199 characters.
    if (line.GetLength() > kListLineLimit)
        line = line.MidN(0, kListLineLimit);
    line.TrimLeft();
    return true;
}
} // namespace

uint32_t ObjectIdTable::ParseUnsigned(const DString& text)
{
    int64_t value = 0;
    // Text such as "4294967296", one above the range, gives 0, which a caller cannot tell from a
    // written 0.
    return ReadWhole(TextToRead(text), 0, UINT32_MAX, &value, true) ? uint32_t(value) : 0;
}

void ObjectIdTable::Begin(CFile* stream, uint32_t flags, bool noIds)
{
    m_stream = stream;
    m_flags = flags;
    m_noIds = noIds;
    m_active = true;
    // All bits set means that no location has been written or read yet; the methods below test it
    // to do their work only once.
    m_listLocation = 0xFFFFFFFFu;
    m_listRead = false;
    m_mode = Mode::None;
    m_loaded.Clear();
    m_referenced.Clear();
    m_saved.Clear();
}

void ObjectIdTable::WriteListLocationText()
{
    if (m_listLocation != 0xFFFFFFFFu)
        return;
    m_mode = Mode::Text;
    // While writing, this is where the placeholder stands, to be overwritten later; while reading,
    // the same field holds the position of the list itself.
    m_listLocation = m_stream->Tell();
    DString line;
    line.Format("%s=0x%08X", kListLocationKey, kTextPlaceholder);
    m_stream->WriteLine(line);
}

void ObjectIdTable::WriteListLocationBinary()
{
    if (m_listLocation != 0xFFFFFFFFu)
        return;
    m_mode = Mode::Binary;
    m_listLocation = m_stream->Tell();
    // Takes one word, which WriteListBinary later replaces in place without moving what follows.
    m_stream->WriteU32(kBinaryPlaceholder);
}

uint32_t ObjectIdTable::AddSavedObject(const CObject* object)
{
    const uint32_t index = m_saved.IndexOf(object);
    // Ids are the index plus 1, so they start at 1: the third new object gets 3, and saving the
    // second again gives 2.
    if (index != 0xFFFFFFFFu)
        return index + 1;
    m_saved.Add(object);
    return m_saved.GetCount();
}

void ObjectIdTable::ReadListText(const DString& value)
{
    if (m_listLocation != 0xFFFFFFFFu)
        return;
    m_mode = Mode::Text;
    m_listLocation = ParseUnsigned(value);
    const uint32_t back = m_stream->Tell();
    // A position at or beyond the end of the file is ignored: the read goes on without a list, and
    // later objects are all kept.
    if (m_listLocation >= m_stream->GetSize() || !m_stream->Seek(m_listLocation))
        return;
    DString line;
    if (ReadListLine(m_stream, line) && line.CompareTextNoCase(kListName) == 0)
    {
        // Set even if the list turns out empty; AddLoadedObject then keeps no object at all.
        m_listRead = true;
        ReadListLine(m_stream, line); // "{"
        ReadListLine(m_stream, line); // the count: only a hint, the lines decide
        m_referenced.Clear();
        // Stops at the closing brace or at the end of the file, whichever comes first.
        while (ReadListLine(m_stream, line) && !(line.GetLength() && line.GetAt(0) == u'}'))
            m_referenced.Add(ParseUnsigned(line));
    }
    m_stream->Seek(back);
}

bool ObjectIdTable::ReadListBinary()
{
    if (m_listLocation != 0xFFFFFFFFu)
        return true;
    m_mode = Mode::Binary;
    if (!ObjectFile_ReadU32(m_stream, m_listLocation))
        return false;
    // Taken after the location word, so the caller goes on with the data right behind it.
    const uint32_t back = m_stream->Tell();
    if (!m_stream->Seek(m_listLocation))
        return false;
    uint32_t marker = 0;
    uint32_t count = 0;
    // The size check that follows works in 64 bits: a count of 0x40000001 needs 4294967300 bytes,
    // which in 32 bits would wrap to 4 and pass.
    bool ok = ObjectFile_ReadU32(m_stream, marker) && ObjectFile_ReadU32(m_stream, count);
    // Each id is a word: a count the bytes left cannot hold is damage.
    ok = ok && uint64_t(count) * 4 <= ObjectFile_BytesLeft(m_stream);
    m_referenced.Clear();
    m_listRead = ok;
    for (uint32_t i = 0; ok && i < count; ++i)
    {
        uint32_t id = 0;
        ObjectFile_ReadU32(m_stream, id);
        m_referenced.Add(id);
    }
    m_stream->Seek(back);
    return ok;
}

void ObjectIdTable::AddLoadedObject(uint32_t fileId, CObject* object)
{
    if (m_noIds)
        return;
    // Ids the list does not name are left out, but only when a list was read; without one, any
    // object may still be asked for.
    if (m_listRead && m_referenced.IndexOf(fileId) == 0xFFFFFFFFu)
        return;
    m_loaded.Add(Loaded{fileId, object});
}

CObject* ObjectIdTable::FindLoadedObject(uint32_t fileId) const
{
    // The first entry wins if a file uses an id twice. The table only points at the objects and
    // does not delete them.
    for (uint32_t i = 0; i < m_loaded.GetCount(); ++i)
        if (m_loaded[i].fileId == fileId)
            return m_loaded[i].object;
    return nullptr;
}

void ObjectIdTable::WriteListText()
{
    // Taken before the heading is written, because ReadListText expects the heading as the first
    // line at this position.
    const uint32_t listStart = m_stream->Tell();
    m_stream->WriteLine(kListName);
    m_stream->WriteLine("{");
    m_stream->BeginBlock();
    DString line;
    line.Format("%d", int(m_referenced.GetCount()));
    m_stream->WriteLine(line);
    for (uint32_t i = 0; i < m_referenced.GetCount(); ++i)
    {
        line.Format("0x%08X", m_referenced[i]);
        m_stream->WriteLine(line);
    }
    m_stream->EndBlock();
    m_stream->WriteLine("}");
    const uint32_t end = m_stream->Tell();
    // The placeholder has the same width: the line keeps its length.
    m_stream->Seek(m_listLocation);
    line.Format("%s=0x%08X", kListLocationKey, listStart);
    // Written without a line break, as the one from the placeholder line is still there. A list at
    // byte 418 gives 0x000001A2.
    m_stream->WriteText(line.CStr());
    m_stream->Seek(end);
}

void ObjectIdTable::WriteListBinary()
{
    const uint32_t listStart = m_stream->Tell();
    // Marker, count, then one word per id, the order ReadListBinary expects: three ids take 20
    // bytes.
    m_stream->WriteU32(kListMarker).WriteU32(m_referenced.GetCount());
    for (uint32_t i = 0; i < m_referenced.GetCount(); ++i)
        m_stream->WriteU32(m_referenced[i]);
    const uint32_t end = m_stream->Tell();
    m_stream->Seek(m_listLocation);
    m_stream->WriteU32(listStart);
    // Back to the end, so that the stream is not left in the middle of the data.
    m_stream->Seek(end);
}

void ObjectIdTable::Finish()
{
    if (!m_active)
        return;
    // A reading stream writes nothing, and without a recorded location there would be no
    // placeholder to fill in.
    if (!m_noIds && !(m_flags & kFileRead) && m_listLocation != 0xFFFFFFFFu)
    {
        if (m_mode == Mode::Text)
            WriteListText();
        else if (m_mode == Mode::Binary)
            WriteListBinary();
    }
    // The ids are gone from here on, so references must be looked up before the stream is
    // finished.
    m_loaded.Free();
    m_referenced.Free();
    m_saved.Free();
    m_active = false;
}
