#include "foundation/LocalizationTable.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/DataError.h"
#include "foundation/LocalizedText.h"
#include "foundation/Memory.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

struct LocalizationTable::Pair
{
    DString key;
    DString translation;
};

namespace
{
const char kEnglishPrefix[] = "ENGLISH: ";
const char kLocalizedPrefix[] = "LOCALIZED: ";
const unsigned kEnglishPrefixLength = 9;
const unsigned kLocalizedPrefixLength = 11;
const char kEnd[] = "[END]";
const unsigned kEndLength = 5;
const uint32_t kCapacityStep = 10;
const size_t kLocalFileMaxBytes = 64u << 20;

bool g_tokenCheck = true;

// ---- The file itself ------------------------------------------------------------

// The localisation file is read whole and saved whole, through a temporary
// file and a rename. Neither creates a missing file.
bool LocalFile_Read(const char* name, std::string& bytes)
{
    return FileSystem_ReadWholeFile(name, bytes, kLocalFileMaxBytes) == FileReadResult::Ok;
}

bool LocalFile_Write(const char* name, std::string_view bytes)
{
    return FileSystem_IsFile(name) && FileSystem_WriteFileAtomic(name, bytes);
}

bool IsUnicode(std::string_view bytes)
{
    return bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE;
}

// The lines of the file: CR, LF and CR LF each end a line. In a UTF-16 file
// a byte-order mark at the start of a line is skipped and a line that fits
// in 8 bits is made narrow.
class LineReader
{
public:
    explicit LineReader(std::string&& bytes)
        : m_bytes(std::move(bytes))
        , m_unicode(IsUnicode(m_bytes))
    {
    }

    bool ReadLine(DString& line)
    {
        const bool ok = m_unicode ? ReadWide(line) : ReadNarrow(line);
        if (ok)
            ++m_lineNumber;
        return ok;
    }

    int GetLineNumber() const { return m_lineNumber; }

private:
    bool ReadNarrow(DString& line)
    {
        if (m_at >= m_bytes.size())
            return false;
        const size_t end = std::min(m_bytes.find_first_of("\r\n", m_at), m_bytes.size());
        line.AssignBytes(m_bytes.data() + m_at, unsigned(end - m_at));
        m_at = end;
        if (m_at < m_bytes.size() && m_bytes[m_at] == '\r')
            ++m_at;
        if (m_at < m_bytes.size() && m_bytes[m_at] == '\n')
            ++m_at;
        return true;
    }

    char16_t UnitAt(size_t at) const { return char16_t(uint8_t(m_bytes[at]) | uint8_t(m_bytes[at + 1]) << 8); }

    bool ReadWide(DString& line)
    {
        const size_t size = m_bytes.size() & ~size_t(1);
        if (m_at >= size)
            return false;
        if (UnitAt(m_at) == 0xFEFF)
            m_at += 2;
        std::u16string units;
        while (m_at < size && UnitAt(m_at) != '\r' && UnitAt(m_at) != '\n') {
            units += UnitAt(m_at);
            m_at += 2;
        }
        if (m_at < size && UnitAt(m_at) == '\r')
            m_at += 2;
        if (m_at < size && UnitAt(m_at) == '\n')
            m_at += 2;
        line.AssignWideN(units.data(), unsigned(units.size()));
        if (line.FitsInNarrow())
            line.ConvertToNarrow();
        return true;
    }

    std::string m_bytes;
    size_t m_at = 0;
    bool m_unicode;
    int m_lineNumber = 0;
};

// Text in the file's encoding: UTF-16 little-endian in a Unicode file, else
// 8-bit (a wide text in its text form, the same as the settings files).
void AppendEncoded(std::string& out, const DString& text, bool unicode)
{
    const unsigned length = text.GetLength();
    if (unicode) {
        for (unsigned i = 0; i < length; ++i) {
            const char16_t unit = text.GetAt(i);
            out += char(unit & 0xFF);
            out += char(unit >> 8);
        }
        return;
    }
    const DString narrow = text.FitsInNarrow() ? text : text.ToTextForm();
    for (unsigned i = 0; i < narrow.GetLength(); ++i)
        out += char(narrow.GetAt(i));
}

void AppendEncoded(std::string& out, const char* text, bool unicode)
{
    AppendEncoded(out, DString(text), unicode);
}

bool EndsWithLineEnd(std::string_view bytes, bool unicode)
{
    if (unicode) {
        if (bytes.size() < 4)
            return true; // only the byte-order mark
        const size_t last = (bytes.size() & ~size_t(1)) - 2;
        return (bytes[last] == '\n' || bytes[last] == '\r') && bytes[last + 1] == 0;
    }
    return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
}

bool BeginsWith(const DString& line, const char* prefix, unsigned length)
{
    return line.CompareTextN(prefix, length) == 0;
}

// The key of a text: the text itself, or with a comment the text, "[END]"
// and " (" + comment + ")", as the entry's ENGLISH line holds them.
DString MakeKey(const DString& text, const char* comment)
{
    DString key = text;
    if (comment && *comment) {
        key.AppendText(kEnd);
        key.AppendText(" (");
        key.AppendText(comment);
        key.AppendText(")");
    }
    return key;
}

void CutAtEnd(DString& text)
{
    const int end = text.FindText(kEnd);
    if (end >= 0)
        text.AssignLeft(DString(text), unsigned(end));
}

DString Quoted(const char* before, const DString& text, const char* after)
{
    DString out(before);
    out.AppendText("\"");
    out.AppendString(text);
    out.AppendText("\"");
    out.AppendText(after);
    return out;
}

DString UnexpectedLine(const char* expectedPrefix, const DString& line)
{
    DString message = Quoted("Was expecting to find a line starting with ", DString(expectedPrefix), "");
    message.AppendString(Quoted(" but instead found ", line, ".  "));
    return message;
}
} // namespace

// ---- The table ------------------------------------------------------------------

LocalizationTable& LocalizationTable::GetGlobal()
{
    static LocalizationTable table;
    return table;
}

LocalizationTable::LocalizationTable()
{
    m_fileName[0] = 0;
}

LocalizationTable::~LocalizationTable()
{
    FreePairs();
}

void LocalizationTable::FreePairs()
{
    for (uint32_t i = 0; i < m_count; ++i)
        m_pairs[i].~Pair();
    if (m_pairs)
        Memory_Free(m_pairs, m_capacity * sizeof(Pair));
    m_pairs = nullptr;
    m_count = m_capacity = 0;
}

void LocalizationTable::Unload()
{
    FreePairs();
    m_loaded = false;
    m_error = false;
    m_foundInDataFolder = false;
    m_fileName[0] = 0;
    for (uint32_t i = 0; i < LocalizedText_GetRegisteredCount(); ++i) {
        LocalizedText& text = *LocalizedText_GetRegistered(i).text;
        text.m_text.AssignText(text.m_english);
    }
}

void LocalizationTable::AddPair(const DString& key, const DString& text, bool sort)
{
    if (m_count == m_capacity) {
        // Only a table that was never set up is full before its first entry.
        const uint32_t capacity = m_capacity + kCapacityStep;
        Pair* pairs = static_cast<Pair*>(Memory_Alloc(capacity * sizeof(Pair)));
        for (uint32_t i = 0; i < m_count; ++i) {
            new (&pairs[i]) Pair(std::move(m_pairs[i]));
            m_pairs[i].~Pair();
        }
        if (m_pairs)
            Memory_Free(m_pairs, m_capacity * sizeof(Pair));
        m_pairs = pairs;
        m_capacity = capacity;
    }
    new (&m_pairs[m_count++]) Pair{key, text};
    if (sort)
        SortPairs();
}

void LocalizationTable::SortPairs()
{
    std::sort(m_pairs, m_pairs + m_count, [](const Pair& a, const Pair& b) { return a.key.Compare(b.key) < 0; });
}

const LocalizationTable::Pair* LocalizationTable::FindPair(const DString& key) const
{
    uint32_t low = 0;
    uint32_t high = m_count;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const int order = m_pairs[middle].key.Compare(key);
        if (order == 0)
            return &m_pairs[middle];
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

void LocalizationTable::ReportError(const DString& message, int line, const DString* english)
{
    m_error = true;
    DString text;
    text.Format("Error in localization text at line %d.  ", line);
    text.AppendString(message);
    if (english && english->IsNotEmpty())
        text.AppendString(Quoted("  The problem occured in the line with english text of ", *english, ""));
    text.ConvertToNarrow();
    ShowDataError("Error in localization text", text.CStr());
}

void LocalizationTable::CheckTokens(int line, const DString& english, const DString& translation)
{
    if (!g_tokenCheck)
        return;
    DString rest = translation;
    const unsigned length = english.GetLength();
    unsigned i = 0;
    while (i < length) {
        if (english.GetAt(i) != '%') {
            ++i;
            continue;
        }
        DString token;
        if (english.GetAtChecked(i + 2) == '[') {
            const int close = english.FindChar(']', i + 3);
            if (close < 0) {
                ReportError(DString("Bad string to be localized.  No closing ]"), line, &english);
                ++i;
                continue;
            }
            token = english.MidN(i, unsigned(close) - i + 1);
        } else {
            const char16_t next = english.GetAtChecked(i + 1);
            if (next == ' ' || next == ',' || next == '.') {
                ++i;
                continue;
            }
            token = english.MidN(i, next ? 2 : 1);
        }
        const int at = rest.FindString(token);
        if (at < 0)
            ReportError(Quoted("Bad Localization.  Localized version of the string is missing the ", token, " token"),
                        line, &english);
        else
            rest.Delete(unsigned(at), token.GetLength());
        i += token.GetLength();
    }
}

bool LocalizationTable::Load(const char* fileName, uint32_t /*flag*/)
{
    m_error = false;
    std::strncpy(m_fileName, fileName ? fileName : "", sizeof m_fileName - 1);
    m_fileName[sizeof m_fileName - 1] = 0;

    std::string bytes;
    m_foundInDataFolder = false;
    if (!LocalFile_Read(m_fileName, bytes))
        return false;

    FreePairs();
    m_pairs = static_cast<Pair*>(Memory_Alloc(kCapacityStep * sizeof(Pair)));
    m_capacity = kCapacityStep;
    m_loaded = true;

    LineReader file(std::move(bytes));
    // Joins following lines to text up to the one holding "[END]"; false when
    // the file ends first.
    auto readThroughEnd = [&](DString& text, const DString& english) {
        DString next;
        while (text.FindText(kEnd) < 0) {
            if (!file.ReadLine(next))
                return false;
            if (BeginsWith(next, kLocalizedPrefix, kLocalizedPrefixLength) ||
                BeginsWith(next, kEnglishPrefix, kEnglishPrefixLength))
                ReportError(DString("Found the begining of a new line before the previous line was properly "
                                    "terminated.  The previous line is mising a proper \"[END]\"."),
                            file.GetLineNumber(), &english);
            text.AppendText("\n");
            text.AppendString(next);
        }
        return true;
    };

    DString line;
    while (file.ReadLine(line)) {
        if (!BeginsWith(line, kEnglishPrefix, kEnglishPrefixLength)) {
            if (line.HasNonBlank())
                ReportError(UnexpectedLine(kEnglishPrefix, line), file.GetLineNumber(), nullptr);
            continue;
        }

        DString key = line.Mid(kEnglishPrefixLength);
        if (!readThroughEnd(key, key))
            ReportError(DString("Could not find the \"[END]\" in the english version of the string\""),
                        file.GetLineNumber(), &key);
        else if (unsigned(key.FindText(kEnd)) + kEndLength == key.GetLength())
            CutAtEnd(key); // no comment follows
        DString english = key;
        CutAtEnd(english);

        if (!file.ReadLine(line))
            line.Empty();
        if (!BeginsWith(line, kLocalizedPrefix, kLocalizedPrefixLength))
            ReportError(UnexpectedLine(kLocalizedPrefix, line), file.GetLineNumber(), nullptr);
        DString translation = line.Mid(kLocalizedPrefixLength);
        if (!readThroughEnd(translation, english))
            ReportError(DString("Could not find the \"[END]\" in the localized version of the string\""),
                        file.GetLineNumber(), &english);
        else
            CutAtEnd(translation);

        CheckTokens(file.GetLineNumber(), english, translation);
        AddPair(key, translation, false);
    }

    if (m_error)
        Process_ExitAfterDataError();
    SortPairs();

    // Texts the file lacks are appended together, in one save.
    m_collecting = true;
    for (uint32_t i = 0; i < LocalizedText_GetRegisteredCount(); ++i) {
        const LocalizedTextRecord& record = LocalizedText_GetRegistered(i);
        DString& text = record.text->m_text;
        text.AssignText(record.text->m_english);
        const DString english = text;
        Localize(text, record.comment, record.flags);
        CheckTokens(-1, english, text);
    }
    m_collecting = false;
    WritePendingEntries();
    return !m_error;
}

void LocalizationTable::Localize(DString& text, const char* comment, uint32_t /*flags*/)
{
    if (text.IsEmpty() || !m_loaded)
        return;
    const DString key = MakeKey(text, comment);
    if (const Pair* pair = FindPair(key)) {
        text = pair->translation;
        return;
    }
    AddPair(key, text, true);
    AppendEntryToFile(text, comment);
}

void LocalizationTable::LocalizeChecked(DString& text, const char* comment, uint32_t flags)
{
    const DString english = text;
    Localize(text, comment, flags);
    CheckTokens(-1, english, text);
}

void LocalizationTable::AppendEntryToFile(const DString& english, const char* comment)
{
    m_pending.push_back({english, comment ? comment : ""});
    if (!m_collecting)
        WritePendingEntries();
}

void LocalizationTable::WritePendingEntries()
{
    if (m_pending.empty())
        return;
    std::string bytes;
    if (LocalFile_Read(m_fileName, bytes)) {
        const bool unicode = IsUnicode(bytes);
        // A last line without its line end would swallow the new ENGLISH line.
        if (!EndsWithLineEnd(bytes, unicode))
            AppendEncoded(bytes, "\r\n", unicode);
        for (const PendingEntry& entry : m_pending) {
            AppendEncoded(bytes, kEnglishPrefix, unicode);
            AppendEncoded(bytes, MakeKey(entry.english, entry.comment.c_str()), unicode);
            if (entry.comment.empty())
                AppendEncoded(bytes, kEnd, unicode);
            AppendEncoded(bytes, "\r\n", unicode);
            AppendEncoded(bytes, kLocalizedPrefix, unicode);
            AppendEncoded(bytes, entry.english, unicode);
            AppendEncoded(bytes, "[END]\r\n\r\n", unicode);
        }
        LocalFile_Write(m_fileName, bytes);
    }
    // A file gone since the load keeps the entries in memory only.
    m_pending.clear();
}

bool Localization_SetTokenCheck(bool on)
{
    const bool previous = g_tokenCheck;
    g_tokenCheck = on;
    return previous;
}

DString& Localization_GetScriptNameBuffer()
{
    static DString buffer;
    return buffer;
}
