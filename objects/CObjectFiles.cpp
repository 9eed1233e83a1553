// CObject's text and binary object files.
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "foundation/CFileBuf.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/ProfileSection.h"
#include "objects/DataErrorPolicy.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/CPropertyDescriptor.h"
#include "objects/ClassRegistry.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/EditorHooks.h"
#include "objects/ObjectFileReads.h"
#include "objects/ObjectFileStream.h"
#include "objects/ObjectIdTable.h"
#include "objects/ObjectPointerSink.h"
#include "objects/ObjectReadRecovery.h"
#include "objects/TestSeams.h"

namespace
{
ProfileSection s_readAsciiSection("Object_ReadAsciiNoReset", 0, 0.0f);
ProfileSection s_readBinarySection("CObject_ReadBin", 0, 0.0f);

constexpr uint32_t kWriteFlags = kFileCreate | kFileWrite;

ObjectIdTable* TableOf(CFile* file)
{
    ObjectFileStream* stream = ObjectFileStream_Of(file);
    return stream && stream->TracksReferences() ? &stream->GetIdTable() : nullptr;
}

void RunReadHook()
{
    if (ObjectReadHookFn hook = ObjectRead_GetHooks())
        hook();
}

bool IsSeparatorLine(const DString& line)
{
    return line.CompareTextN("----------", 10) == 0;
}

bool BeginsWith(const DString& line, char16_t ch)
{
    return line.GetLength() && line.GetAt(0) == ch;
}

// The next non-empty line without its leading blanks; false at the end.
bool ReadTrimmedLine(CFile* file, DString& line)
{
    if (!file->ReadNonEmptyLine(line))
        return false;
    line.TrimLeft();
    return true;
}

// A byte-order mark at the start of a narrow text file, as some text
// editors save one, is read past: it is no part of the text.
void SkipByteOrderMark(CFile* file)
{
    if (file->Tell() != 0 || file->IsUnicode())
        return;
    uint8_t mark[3] = {};
    if (file->Read(mark, 3) != 3 || mark[0] != 0xEF || mark[1] != 0xBB || mark[2] != 0xBF)
        file->Seek(0);
}

// Objects read inside objects, text and binary, across the files being
// read: each level takes stack, and no real file nests anywhere near this.
uint32_t g_nesting = 0;

class NestingLevel
{
public:
    NestingLevel() { ++g_nesting; }
    ~NestingLevel() { --g_nesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    bool TooDeep() const { return g_nesting > kObjectFileMaxNesting; }
};

} // namespace

namespace
{

// Deletes a new object unless it is released: a fatal report met while it
// is read leaves nothing behind.
using ObjectHolder = std::unique_ptr<CObject>;

// The class-name line, then the object of that class (fatal for a name no
// class bears, unless data errors fail reads), reset and read; null when
// it does not read. A file without even the class name is reported as
// damaged, as one cut later is (not bytes in memory: they may be anything).
CObject* CreateAndRead(ObjectFileStream& stream, CObject** out, bool isFile)
{
    DString name;
    SkipByteOrderMark(&stream);
    if (!ReadTrimmedLine(&stream, name))
    {
        if (isFile)
        {
            DString report;
            report.Format("The file \"%s\" is damaged: it is empty. The file is not used.",
                          ObjectFile_ReportedFileName().CStr());
            DataErrors_Warn("Damaged File", report.CStr());
        }
        return nullptr;
    }
    name.TrimRight();
    const DString narrow = name.ToTextForm();
    ObjectHolder object(ClassRegistry_Get().CreateObjectByName(narrow.CStr(), 0, 0xFFFFFFFFu));
    if (!object)
        return nullptr;
    if (out)
        *out = object.get();
    const uint32_t failures = DataErrors_FailureCount();
    object->BeforeLoad();
    object->ResetToDefaults();
    if (!object->ReadAscii(&stream, false) || DataErrors_FailureCount() != failures)
    {
        if (out)
            *out = nullptr;
        return nullptr;
    }
    if (stream.TracksReferences())
    {
        object->OnLoaded(nullptr);
    }
    else
    {
        LoadingObjectPointerSink context;
        object->OnLoaded(&context);
    }
    return object.release();
}
} // namespace

// --- text form --------------------------------------------------------------------------

void CObject::WriteAscii(CFile* file, bool withHeader)
{
    CClassInfo* info = GetClassInfo();
    if (withHeader)
    {
        file->WriteLine(info->GetName());
        file->WriteLine("{");
        file->BeginBlock();
    }
    const bool tracks = ObjectFile_TracksIds(file);
    if (ObjectIdTable* table = TableOf(file))
    {
        table->WriteListLocationText();
        DString line;
        line.Format("%s=0x%08X", ObjectIdTable::kObjectIdKey, table->AddSavedObject(this));
        file->WriteLine(line);
    }
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
    {
        CPropertyDescriptor* descriptor = info->GetProperty(i);
        if (!descriptor->IsWrittenInText(this, tracks))
            continue;
        descriptor->WriteName(this, file);
        descriptor->WriteValueLine(this, file);
    }
    WriteCustomProperties(file);
    if (withHeader)
    {
        file->EndBlock();
        file->WriteLine("}");
    }
}

namespace
{
// What happens after one line of an object's text body.
enum class BodyLine
{
    Next,  // read the next line
    Ended, // the body ends here: the read succeeds
    Failed,
};

BodyLine EndWith(bool ok)
{
    return ok ? BodyLine::Ended : BodyLine::Failed;
}

// One pass of CObject::ReadAscii over an object's text body. A
// continuation reads properties up to the first line that belongs to the
// next object (a property seen twice, an unknown name, a closing brace)
// and leaves the file at that line.
class AsciiBodyReader
{
public:
    AsciiBodyReader(CObject* object, CFile* file, bool continuation)
        : m_object(object), m_info(object->GetClassInfo()), m_file(file), m_continuation(continuation), m_level(m_info)
    {}

    // The class name (the object's class or one it derives from) and the
    // opening brace, or the brace alone.
    bool ReadOpening()
    {
        SkipByteOrderMark(m_file);
        const uint32_t start = m_file->Tell();
        DString line;
        if (!ReadOrReportCut(line))
            return false;
        if (line.CompareText("{") == 0)
            return true;
        line.TrimRight();
        const DString narrow = line.ToTextForm();
        CClassInfo* named = ClassRegistry_Get().FindByName(narrow.CStr());
        const bool ofKind = named && m_info->IsKindOf(named);
        if (!ObjectReadRecovery_Active())
        {
            if (!ofKind || !ReadOrReportCut(line))
                return false;
            return line.CompareText("{") == 0;
        }
        // Recovering: what the caller reads is the class it holds.
        if (ofKind)
        {
            ObjectReadRecovery_ReadOpeningBrace(m_file);
            return true;
        }
        if (line.FindChar(u'=') >= 0 || BeginsWith(line, u'}'))
        {
            m_file->Seek(start);
            ObjectReadRecovery_ReadOpeningBrace(m_file);
            return true;
        }
        DString what;
        if (ObjectReadRecovery_BlockFollows(m_file))
        {
            what.Format("the class \"%s\" is no \"%s\"; read as one.", ObjectFile_QuotePiece(line).CStr(),
                        m_info->GetName());
            ObjectReadRecovery_Note(what.CStr());
            ObjectReadRecovery_ReadOpeningBrace(m_file);
            return true;
        }
        what.Format("\"%s\" stands where its \"{\" belongs; its lines are read.", ObjectFile_QuotePiece(line).CStr());
        ObjectReadRecovery_Note(what.CStr());
        return true;
    }

    bool ReadBody()
    {
        const bool read = ReadBodyLines();
        // A body that does not end well has its own report, which says what
        // matters.
        if (read)
            ReportStrayLines();
        return read;
    }

private:
    bool ReadBodyLines()
    {
        DString line;
        for (;;)
        {
            const uint32_t lineStart = m_file->Tell();
            if (!ReadTrimmedLine(m_file, line))
            {
                if (m_continuation)
                    return false;
                // Recovering, what was read is kept.
                if (ObjectReadRecovery_NoteCut())
                    return true;
                ObjectFile_ReportCutFile(m_file);
                return false;
            }
            const BodyLine step = ReadLine(line, lineStart);
            if (step != BodyLine::Next)
                return step == BodyLine::Ended;
        }
    }

    // Lines of the body that are no property (no "="): skipped, and said
    // once for the object with their count, not once per line (a file may
    // hold millions of them). The read goes on and does not fail: a
    // player's file with a stray line keeps what it holds.
    void NoteStrayLine(const DString& line, uint32_t lineStart)
    {
        if (m_strayLines++ == 0)
        {
            m_firstStray = line;
            m_firstStrayStart = lineStart;
        }
    }

    void ReportStrayLines()
    {
        if (m_strayLines == 0)
            return;
        DString within;
        within.Format("an object of the class \"%s\"", m_info->GetName());
        ObjectFile_ReportStrayLines(m_file, within.CStr(), m_strayLines, m_firstStray, m_firstStrayStart);
    }

    bool ReadOrReportCut(DString& line)
    {
        if (ReadTrimmedLine(m_file, line))
            return true;
        ObjectFile_ReportCutFile(m_file);
        return false;
    }

    BodyLine ReadLine(const DString& line, uint32_t lineStart)
    {
        if (line.IsEmpty() || IsSeparatorLine(line))
            return BodyLine::Next;
        if (BeginsWith(line, u'}'))
            return m_continuation ? StopBefore(lineStart) : EndWith(line.GetLength() == 1);
        if (BeginsWith(line, u'{'))
        {
            if (ObjectReadRecovery_Active())
            {
                // A stray brace before the object's own lines is skipped alone.
                if (NextIsOwnProperty())
                {
                    ObjectReadRecovery_Note("a stray \"{\" was skipped.");
                    return BodyLine::Next;
                }
                // A block whose header was lost: no one can tell what it held.
                m_file->Seek(lineStart);
                ObjectFile_SkipBlock(m_file);
                ObjectReadRecovery_Note("a block without a property line before it was dropped.");
                return BodyLine::Next;
            }
            ReportUnexpectedBrace();
            return BodyLine::Failed;
        }
        const int equals = line.FindChar(u'=');
        if (equals < 0)
        {
            NoteStrayLine(line, lineStart);
            return BodyLine::Next;
        }
        DString name = line.MidN(0, unsigned(equals));
        const DString value = line.Mid(unsigned(equals + 1));
        if (m_idLineAllowed && name.CompareTextNoCase(ObjectIdTable::kObjectIdKey) == 0)
        {
            ReadIdLine(value);
            return BodyLine::Next;
        }
        if (CPropertyDescriptor* descriptor = FindDescriptor(name))
            return ReadProperty(descriptor, name, value, lineStart);
        return ReadOtherLine(name, value, lineStart);
    }

    // Whether the next line is a property line of this object's class; the
    // file stays.
    bool NextIsOwnProperty()
    {
        const uint32_t position = m_file->Tell();
        DString line;
        bool own = false;
        if (ReadTrimmedLine(m_file, line))
        {
            const int equals = line.FindChar(u'=');
            own = equals > 0 && FindDescriptor(line.MidN(0, unsigned(equals)));
        }
        m_file->Seek(position);
        return own;
    }

    BodyLine StopBefore(uint32_t lineStart)
    {
        m_file->Seek(lineStart);
        return BodyLine::Ended;
    }

    void ReportUnexpectedBrace()
    {
        DString report;
        report.Format("Found unexpected '{' while parsing class \"%s\" in file \"%s\".  ReadCustomProperties was "
                      "likely overridden without calling through to the base class for unhandled properties.",
                      m_info->GetName(), CurrentObjectFileName().ToTextForm().CStr());
        DataErrors_Report("Fatal Error", report.CStr());
    }

    // The object's id in a file that tracks ids: first of the body only.
    void ReadIdLine(const DString& value)
    {
        m_idLineAllowed = false;
        if (ObjectIdTable* table = TableOf(m_file))
            table->AddLoadedObject(ObjectIdTable::ParseUnsigned(value), m_object);
    }

    CPropertyDescriptor* FindDescriptor(const DString& name)
    {
        const DString narrow = name.ToTextForm();
        uint32_t index = 0;
        if (CPropertyDescriptor* descriptor = m_info->FindProperty(narrow.CStr(), &index))
            return descriptor;
        return m_info->FindPropertyClaimingName(narrow.CStr());
    }

    BodyLine ReadProperty(CPropertyDescriptor* descriptor, const DString& name, const DString& value,
                          uint32_t lineStart)
    {
        if (m_continuation)
        {
            if (!m_firstFound)
                m_firstFound = descriptor;
            else if (descriptor == m_firstFound)
                return StopBefore(lineStart);
        }
        m_idLineAllowed = false;
        if (!descriptor->AcceptsText(value))
        {
            ObjectFile_ReportUnparsedValue(m_file, name, value);
            return BodyLine::Next;
        }
        if (!ObjectReadRecovery_Active())
        {
            descriptor->ReadValue(m_object, name, value, m_file, lineStart);
            return BodyLine::Next;
        }
        m_level.AtProperty(name);
        std::string report;
        {
            ScopedDataErrorsFailRead contained{ScopedDataErrorsFailRead::ContainErrors{}};
            descriptor->ReadValue(m_object, name, value, m_file, lineStart);
            if (!contained.Failed())
                return BodyLine::Next;
            report = contained.FirstReport();
        }
        // What the property holds is dropped; the read goes on after it.
        descriptor->SetToDefault(m_object);
        m_file->Seek(lineStart);
        DString skipped;
        ReadTrimmedLine(m_file, skipped);
        ObjectFile_SkipBlock(m_file);
        ObjectReadRecovery_Note("it does not read and was dropped (" + ObjectReadRecovery_ReportWords(report) + ")");
        return BodyLine::Next;
    }

    // A name no property of the class has: "Class::Property" of a base,
    // the list location of an id-tracking file, or the class's own custom
    // property (a continuation stops there instead).
    BodyLine ReadOtherLine(DString name, const DString& value, uint32_t lineStart)
    {
        const int qualifier = name.FindText("::");
        if (qualifier >= 0)
        {
            name = name.Mid(unsigned(qualifier + 2));
            const DString narrow = name.ToTextForm();
            uint32_t index = 0;
            if (CPropertyDescriptor* qualified = m_info->FindProperty(narrow.CStr(), &index))
                qualified->ReadCheckedText(m_object, name, value, m_file);
        }
        if (name.CompareTextNoCase(ObjectIdTable::kListLocationKey) == 0)
        {
            if (ObjectIdTable* table = TableOf(m_file))
                table->ReadListText(value);
            return BodyLine::Next;
        }
        if (m_continuation)
            return StopBefore(lineStart);
        if (ObjectReadRecovery_BelongsOutside(name))
        {
            ObjectReadRecovery_Note("the \"}\" closing it is missing; it ends before \"" +
                                    std::string(ObjectFile_QuotePiece(name).CStr()) + "\".");
            return StopBefore(lineStart);
        }
        m_level.AtProperty(name);
        m_object->ReadCustomProperties(name, value, m_file);
        m_idLineAllowed = false;
        return BodyLine::Next;
    }

    CObject* m_object;
    CClassInfo* m_info;
    CFile* m_file;
    bool m_continuation;
    ObjectReadLevel m_level;
    bool m_idLineAllowed = true;
    CPropertyDescriptor* m_firstFound = nullptr;
    uint32_t m_strayLines = 0;
    DString m_firstStray;
    uint32_t m_firstStrayStart = 0;
};
} // namespace

bool CObject::ReadAscii(CFile* file, bool continuation)
{
    ProfileScope timing(s_readAsciiSection);
    RunReadHook();
    const NestingLevel level;
    if (level.TooDeep())
    {
        ObjectFile_RefuseNesting(file, true);
        return false;
    }
    AsciiBodyReader reader(this, file, continuation);
    if (!continuation && !reader.ReadOpening())
        return false;
    return reader.ReadBody();
}

void CObject::ReadCustomProperties(const DString& name, const DString& value, CFile* file)
{
    const DString narrowName = name.ToTextForm();
    CClassInfo* info = GetClassInfo();
    CPropertyDescriptor* descriptor = GetDynamicPropertyList().FindByName(narrowName.CStr());
    if (descriptor && !value.IsEmpty() && value.CompareText("0") != 0)
    {
        if (void* block = GetOrCreateDynamicValue(descriptor))
            descriptor->ReadCheckedText(block, name, value, file);
        return;
    }
    // Dropped. A line the class does not know at all keeps its file from
    // being saved back over (the save would lose it).
    uint32_t index = 0;
    if (!descriptor && !info->IsIgnoredPropertyName(narrowName.CStr()) &&
        !info->FindProperty(narrowName.CStr(), &index))
    {
        if (ObjectFileStream* stream = ObjectFileStream_Of(file))
            stream->NoteDroppedLine();
        DString what;
        what.Format("\"%s\" is no property of \"%s\"; dropped, with its block if it had one.",
                    ObjectFile_QuotePiece(name).CStr(), info->GetName());
        ObjectReadRecovery_Note(what.CStr());
    }
    if (!file)
        return;
    // A block may follow the dropped line, after a class-name line or not.
    const uint32_t position = file->Tell();
    DString line;
    if (!ReadTrimmedLine(file, line))
    {
        file->Seek(position);
        return;
    }
    if (BeginsWith(line, u'C') && line.FindChar(u'=') < 0 && !ReadTrimmedLine(file, line))
    {
        file->Seek(position);
        return;
    }
    if (!BeginsWith(line, u'{'))
    {
        file->Seek(position);
        return;
    }
    uint32_t depth = 1;
    while (depth > 0 && ReadTrimmedLine(file, line))
    {
        if (BeginsWith(line, u'{'))
            ++depth;
        else if (BeginsWith(line, u'}'))
            --depth;
    }
}

namespace
{
CObject::SaveObserver g_saveObserver = nullptr;

bool ToldSaved(bool written, const char* path, uint32_t flags)
{
    if (written && g_saveObserver)
        g_saveObserver(path, flags);
    return written;
}
} // namespace

CObject::SaveObserver ObjectSave_SetObserver(CObject::SaveObserver observer)
{
    return std::exchange(g_saveObserver, observer);
}

bool CObject::SaveToFile(const char* path, uint32_t flags)
{
    flags |= GetSaveFlags();
    if (!(flags & kFileCreateFolders) && !File_IsWritable(path, flags))
        return false;
    const bool compressed = (flags & kFileCompressed) != 0;
    // A compressed file never carries ids; a plain one with ids (new with
    // every save) is always written.
    const bool tracks = !compressed && UsesObjectReferences();
    // The text is built once, in memory: a compressed file is packed from
    // it as it closes.
    ObjectFileStream text;
    if (compressed)
        text.Open(path, flags | kWriteFlags, true);
    else
        text.OpenOnBuffer(new CFileBuf, flags | kWriteFlags, !tracks);
    if (!text.IsOpen())
        return false;
    text.SetAutoIndent(IndentWhenSaved());
    WriteAscii(&text, true);
    text.FinishReferences();
    if (!tracks)
    {
        // Nothing new, nothing written: the old file is read as its reader
        // reads it, and a compressed one counts only as the one block this
        // save would leave.
        CFile old;
        const uint32_t readFlags = (flags & ~(kWriteFlags | kFileCreateFolders | kFileAppend)) | kFileRead;
        if (old.Open(path, readFlags) && old.WasExpandedWhole() == compressed && text.HasSameContents(old))
        {
            text.Abandon();
            return true;
        }
    }
    if (compressed)
        return ToldSaved(text.Close(), path, flags);
    CFile out;
    if (!out.Open(path, flags | kWriteFlags))
        return false;
    if (!text.CopyTo(out, nullptr))
    {
        out.Abandon();
        return false;
    }
    return ToldSaved(out.Close(), path, flags);
}

bool CObject::LoadFromFile(const char* path, uint32_t flags)
{
    ObjectFileStream stream;
    if (!stream.Open(path, flags | kFileRead, true))
    {
        ResetToDefaults();
        return false;
    }
    ScopedObjectFileName fileName(path);
    BeforeLoad();
    ResetToDefaults();
    const uint32_t failures = DataErrors_FailureCount();
    const bool read = ReadAscii(&stream, false) && DataErrors_FailureCount() == failures;
    DString rest;
    if (read && ObjectReadRecovery_Active() && ReadTrimmedLine(&stream, rest))
        ObjectReadRecovery_Note("the lines after the file's last \"}\" were dropped.");
    if (read)
    {
        LoadingObjectPointerSink context;
        OnLoaded(&context);
    }
    return read;
}

bool CObject::LoadFromStream(ObjectFileStream* stream)
{
    BeforeLoad();
    ResetToDefaults();
    if (!ReadAscii(stream, false))
        return false;
    if (stream->TracksReferences())
    {
        OnLoaded(nullptr);
    }
    else
    {
        LoadingObjectPointerSink context;
        OnLoaded(&context);
    }
    return true;
}

namespace
{
// CreateFromFile once the file is open.
CObject* CreateFromOpenFile(ObjectFileStream& stream, const char* path, bool saveBack, CObject** out)
{
    CObject* object = nullptr;
    const uint32_t warnings = DataErrors_WarningCount();
    {
        ScopedObjectFileName fileName(path);
        object = CreateAndRead(stream, out, true);
    }
    const bool dropped = stream.DroppedLine() || DataErrors_WarningCount() != warnings;
    stream.Close();
    if (object && saveBack && !dropped)
        SaveObjectUnlessGameData(object, path, 0);
    return object;
}
} // namespace

CObject* CObject::CreateFromFile(const char* path, uint32_t flags, bool saveBack, CObject** out, bool trackIds)
{
    if (out)
        *out = nullptr;
    ObjectFileStream stream;
    if (!stream.Open(path, flags | kFileWholeInMemory | kFileRead, !trackIds))
        return nullptr;
    return CreateFromOpenFile(stream, path, saveBack, out);
}

CObject* CObject::CreateFromFileBytes(const char* path, const uint8_t* data, uint32_t size, uint32_t flags,
                                      CObject** out, bool trackIds)
{
    if (out)
        *out = nullptr;
    ObjectFileStream stream;
    if (!stream.OpenBytes(path, data, size, flags | kFileWholeInMemory | kFileRead, !trackIds))
        return nullptr;
    return CreateFromOpenFile(stream, path, false, out);
}

void CObject::WriteAsciiNested(CFile* file)
{
    CClassInfo* info = GetClassInfo();
    DString tag = info->GetName();
    tag.ReplaceChar(' ', '_');
    tag.ReplaceChar('?', '_');
    tag.ReplaceChar('&', '_');
    tag.ReplaceChar('\'', '_');
    DString line;
    line.Format("<%s>", tag.CStr());
    file->WriteLine(line);
    file->BeginBlock();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
    {
        CPropertyDescriptor* descriptor = info->GetProperty(i);
        if (!descriptor->GetNameString().IsEmpty() && descriptor->ShouldSave(this))
            descriptor->WriteNested(this, file);
    }
    WriteCustomPropertiesNested(file);
    file->EndBlock();
    line.Format("</%s>", tag.CStr());
    file->WriteLine(line);
}

uint8_t* CObject::SaveToMemory(uint32_t* size)
{
    ObjectFileStream stream;
    stream.OpenOnBuffer(new CFileBuf, kFileWrite, false);
    WriteAscii(&stream, true);
    stream.FinishReferences();
    *size = stream.Tell();
    return stream.DetachData();
}

CObject* CObject::CreateFromMemory(const uint8_t* data, uint32_t size)
{
    ObjectFileStream stream;
    // The buffer is only read: the memory file borrows it.
    stream.OpenOnBuffer(new CFileBuf(const_cast<uint8_t*>(data), size, false), kFileRead, false);
    return CreateAndRead(stream, nullptr, false);
}

CClassInfo* CObject::PeekClassInMemory(const uint8_t* data, uint32_t size)
{
    ObjectHolder object(CreateFromMemory(data, size));
    return object ? object->GetClassInfo() : nullptr;
}

// --- binary form ------------------------------------------------------------------------

void CObject::WriteBinary(CFile* file)
{
    CClassInfo* info = GetClassInfo();
    uint32_t bits = 0;
    const float version = kBinaryFormatVersion;
    std::memcpy(&bits, &version, 4);
    file->WriteU32(bits);
    const bool tracks = ObjectFile_TracksIds(file);
    if (ObjectIdTable* table = TableOf(file))
    {
        table->WriteListLocationBinary();
        file->WriteU32(table->AddSavedObject(this));
    }
    const float schema = info->GetVersion();
    std::memcpy(&bits, &schema, 4);
    file->WriteU32(bits);
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        if (info->GetProperty(i)->IsWrittenInBinary(tracks))
            info->GetProperty(i)->WriteBinary(this, file);
    WriteCustomPropBin(file);
}

bool CObject::ReadBinary(CFile* file)
{
    ProfileScope timing(s_readBinarySection);
    RunReadHook();
    const NestingLevel level;
    if (level.TooDeep())
    {
        ObjectFile_RefuseNesting(file, false);
        return false;
    }
    CClassInfo* info = GetClassInfo();
    uint32_t bits = 0;
    if (!ObjectFile_ReadU32(file, bits))
        return false;
    float version = 0.0f;
    std::memcpy(&version, &bits, 4);
    const bool tracks = ObjectFile_TracksIds(file);
    if (ObjectIdTable* table = TableOf(file))
    {
        uint32_t id = 0;
        if (!table->ReadListBinary() || !ObjectFile_ReadU32(file, id))
            return false;
        table->AddLoadedObject(id, this);
        if (version < 4.0f)
            return false;
    }
    else if (version == 24.0f)
    {
        uint32_t skipped = 0;
        if (!ObjectFile_ReadU32(file, skipped))
            return false;
        version = 25.0f;
    }
    else if (version < 4.0f)
    {
        return false;
    }
    float schema = 0.0f;
    if (!ObjectFile_ReadU32(file, bits))
        return false;
    std::memcpy(&schema, &bits, 4);
    if (version != kBinaryFormatVersion || schema != info->GetVersion())
        return false;
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
    {
        CPropertyDescriptor* descriptor = info->GetProperty(i);
        if (descriptor->IsWrittenInBinary(tracks) && !descriptor->ReadBinary(this, file))
            return false;
    }
    return ReadCustomPropBin(file);
}
