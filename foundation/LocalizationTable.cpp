/*
 * Translates texts through a file of ENGLISH and LOCALIZED entries, held in memory as an array of
 * pairs sorted by key. Load parses the file, sorts the pairs and then runs every registered text
 * through Localize. A text without a pair is added as its own translation and queued for the file;
 * the queue is written at once, or in one save at the end while m_collecting is set. FindPair is a
 * binary search, so the array must be sorted again before any lookup that follows an addition.
 */
#include "foundation/LocalizationTable.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/CFile.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/LocalizedText.h"
#include "foundation/Memory.h"
#include "platform/Process.h"

// Lives in raw memory from Memory_Alloc, so the table constructs and destroys each one by hand.
// Only the first m_count slots hold live objects.
struct LocalizationTable::Pair
{
    DString key;
    DString translation;
};

namespace
{
const char kEnglishPrefix[] = "ENGLISH: ";
const char kLocalizedPrefix[] = "LOCALIZED: ";
// Both lengths count the colon and the blank, and must change together with the prefixes above.
const unsigned kEnglishPrefixLength = 9;
const unsigned kLocalizedPrefixLength = 11;
const char kEnd[] = "[END]";
const unsigned kEndLength = 5;
const uint32_t kCapacityStep = 10;

bool g_tokenCheck = true;

// ---- The file itself ------------------------------------------------------------

// Saved whole, through a temporary file and a rename. A read-only file is
// refused, as an update of it would be.
bool LocalFile_Write(const std::string& path, std::string_view bytes)
{
    CFile file;
    if (!file.Open(path.c_str(), kFileCreate | kFileWrite | kFileNameAsIs))
        return false;
    // Success takes both the full byte count and a good Close; after a short write the file is
    // abandoned instead of closed.
    const bool written = file.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    if (!written)
    {
        file.Abandon();
        return false;
    }
    return file.Close();
}

bool BeginsWith(const DString& line, const char* prefix, unsigned length)
{
    return line.CompareTextN(prefix, length) == 0;
}

// The key of a text: the text itself, or with a comment the text, "[END]"
// and " (" + comment + ")", as the entry's ENGLISH line holds them.
DString MakeKey(const DString& text, const char* comment)
{
    // "Save" with the comment "menu" becomes "Save[END] (menu)", so the same English text can have
    // a different translation for each comment.
    DString key = text;
    if (comment && *comment)
    {
        key.AppendText(kEnd);
        key.AppendText(" (");
        key.AppendText(comment);
        key.AppendText(")");
    }
    return key;
}

void CutAtEnd(DString& text)
{
    // Turns "Save[END] (menu)" into "Save"; a text without the mark stays as it is. The copy keeps
    // AssignLeft from reading the string it is changing.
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
    // The strings must be destroyed before their memory goes, and Memory_Free is given the
    // allocated size, which follows from m_capacity and not m_count. The reset below lets the
    // destructor run after Unload without freeing twice.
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
    // Registered texts go back to their built-in English, so no translation outlives the table.
    for (uint32_t i = 0; i < LocalizedText_GetRegisteredCount(); ++i)
    {
        LocalizedText& text = *LocalizedText_GetRegistered(i).text;
        text.m_text.AssignText(text.m_english);
    }
}

void LocalizationTable::AddPair(const DString& key, const DString& text, bool sort)
{
    if (m_count == m_capacity)
    {
        // Only a table that was never set up is full before its first entry.
        const uint32_t capacity = m_capacity + kCapacityStep;
        // Capacity grows by ten at a time, so the 11th pair moves the first ten into room for 20.
        // Pointers from FindPair do not survive this.
        Pair* pairs = static_cast<Pair*>(Memory_Alloc(capacity * sizeof(Pair)));
        for (uint32_t i = 0; i < m_count; ++i)
        {
            new (&pairs[i]) Pair(std::move(m_pairs[i]));
            m_pairs[i].~Pair();
        }
        if (m_pairs)
            Memory_Free(m_pairs, m_capacity * sizeof(Pair));
        m_pairs = pairs;
        m_capacity = capacity;
    }
    // Load passes false for sort and sorts once after its last entry; Localize passes true because
    // the next lookup may follow at once.
    new (&m_pairs[m_count++]) Pair{key, text};
    if (sort)
        SortPairs();
}

void LocalizationTable::SortPairs()
{
    // The order must come from the same Compare that FindPair uses. Pairs with equal keys are all
    // kept, and which of them a lookup meets is not fixed.
    std::sort(m_pairs, m_pairs + m_count, [](const Pair& a, const Pair& b) { return a.key.Compare(b.key) < 0; });
}

const LocalizationTable::Pair* LocalizationTable::FindPair(const DString& key) const
{
    // The key, if present, is in low up to but not including high. With five pairs the first probe
    // is 2; if that key is smaller, low becomes 3 and the next probe is 4.
    uint32_t low = 0;
    uint32_t high = m_count;
    while (low < high)
    {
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
    // Stays set until the next Load or Unload, so one bad entry is enough to make Load return
    // false.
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
    // Each token found is deleted from this copy, so an English text with two "%s" needs two in
    // the translation. Their order is free, and extra tokens in the translation are not reported.
    DString rest = translation;
    const unsigned length = english.GetLength();
    unsigned i = 0;
    while (i < length)
    {
        if (english.GetAt(i) != '%')
        {
            ++i;
            continue;
        }
        DString token;
        // A bracket after the token's letter makes everything through "]" part of it: in
        // "%d[count] left" the bracket closes at 8, and the token is the first nine characters.
        if (english.GetAtChecked(i + 2) == '[')
        {
            const int close = english.FindChar(']', i + 3);
            if (close < 0)
            {
                ReportError(DString("Bad string to be localized.  No closing ]"), line, &english);
                ++i;
                continue;
            }
            token = english.MidN(i, unsigned(close) - i + 1);
        }
        else
        {
            const char16_t next = english.GetAtChecked(i + 1);
            // A percent sign before a blank, comma or full stop is plain text, as in "50% of".
            if (next == ' ' || next == ',' || next == '.')
            {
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
        // Stepping over the whole token keeps a percent sign inside brackets from being taken for
        // another one.
        i += token.GetLength();
    }
}

bool LocalizationTable::Load(const char* fileName, uint32_t /*flag*/)
{
    m_error = false;
    std::strncpy(m_fileName, fileName ? fileName : "", sizeof m_fileName - 1);
    // strncpy writes no terminator when the name fills the space it is given.
    m_fileName[sizeof m_fileName - 1] = 0;

    CFile file;
    // Remembers which of the two lookups found the file, because WritePendingEntries has to
    // resolve the same name the same way.
    m_foundInDataFolder = false;
    if (!file.Open(m_fileName, kFileRead | kFileWholeInMemory | kFileNameAsIs))
    {
        // Read whole here too: only a file in memory yields UTF-16 lines.
        m_foundInDataFolder = true;
        if (!file.Open(m_fileName, kFileRead | kFileWholeInMemory))
            return false;
    }

    // The old pairs are freed only once a file is open; a failed open returns before this.
    FreePairs();
    m_pairs = static_cast<Pair*>(Memory_Alloc(kCapacityStep * sizeof(Pair)));
    m_capacity = kCapacityStep;
    m_loaded = true;

    // Joins following lines to text up to the one holding "[END]"; false when
    // the file ends first.
    auto readThroughEnd = [&](DString& text, const DString& english) {
        DString next;
        while (text.FindText(kEnd) < 0)
        {
            if (!file.ReadLine(next))
                return false;
            // The stray prefix is only reported; the line is still joined, and reading goes on to
            // the next "[END]".
            if (BeginsWith(next, kLocalizedPrefix, kLocalizedPrefixLength) ||
                BeginsWith(next, kEnglishPrefix, kEnglishPrefixLength))
                ReportError(DString("Found the begining of a new line before the previous line was properly "
                                    "terminated.  The previous line is mising a proper \"[END]\"."),
                            int(file.GetLineNumber()), &english);
            text.AppendText("\n");
            text.AppendString(next);
        }
        return true;
    };

    DString line;
    while (file.ReadLine(line))
    {
        if (!BeginsWith(line, kEnglishPrefix, kEnglishPrefixLength))
        {
            if (line.HasNonBlank())
                ReportError(UnexpectedLine(kEnglishPrefix, line), int(file.GetLineNumber()), nullptr);
            continue;
        }

        // "Save[END]" has its mark at 4, and 4 + 5 is the whole length, so the key is cut to
        // "Save". "Save[END] (menu)" is longer and stays whole, which is the form MakeKey builds
        // for a lookup. The key is also passed as the English text, so a report quotes what has
        // been joined so far.
        DString key = line.Mid(kEnglishPrefixLength);
        if (!readThroughEnd(key, key))
            ReportError(DString("Could not find the \"[END]\" in the english version of the string\""),
                        int(file.GetLineNumber()), &key);
        else if (unsigned(key.FindText(kEnd)) + kEndLength == key.GetLength())
            CutAtEnd(key); // no comment follows
        DString english = key;
        CutAtEnd(english);

        // At the end of the file the old ENGLISH line must not be looked at again; an empty one is
        // reported as a missing LOCALIZED line.
        if (!file.ReadLine(line))
            line.Empty();
        if (!BeginsWith(line, kLocalizedPrefix, kLocalizedPrefixLength))
            ReportError(UnexpectedLine(kLocalizedPrefix, line), int(file.GetLineNumber()), nullptr);
        DString translation = line.Mid(kLocalizedPrefixLength);
        if (!readThroughEnd(translation, english))
            ReportError(DString("Could not find the \"[END]\" in the localized version of the string\""),
                        int(file.GetLineNumber()), &english);
        else
            CutAtEnd(translation);

        CheckTokens(int(file.GetLineNumber()), english, translation);
        AddPair(key, translation, false);
    }

    // Checked after the loop, which carries on past a bad entry, so later entries have been
    // examined as well.
    if (m_error)
        Process_ExitAfterDataError();
    // Must come before the registered texts below, whose lookups need the sorted order.
    SortPairs();
    file.Close();

    // Texts the file lacks are appended together, in one save.
    m_collecting = true;
    for (uint32_t i = 0; i < LocalizedText_GetRegisteredCount(); ++i)
    {
        const LocalizedTextRecord& record = LocalizedText_GetRegistered(i);
        DString& text = record.text->m_text;
        // Keys are built from English, and an earlier Load may have left a translation in the
        // text.
        text.AssignText(record.text->m_english);
        const DString english = text;
        Localize(text, record.comment, record.flags);
        // There is no line of the file to name for a registered text, so -1 stands in its place.
        CheckTokens(-1, english, text);
    }
    m_collecting = false;
    WritePendingEntries();
    return !m_error;
}

void LocalizationTable::Localize(DString& text, const char* comment, uint32_t /*flags*/)
{
    // Without a loaded table the text stays English and nothing is queued for a file.
    if (text.IsEmpty() || !m_loaded)
        return;
    const DString key = MakeKey(text, comment);
    if (const Pair* pair = FindPair(key))
    {
        text = pair->translation;
        return;
    }
    // Added as its own translation, so the next request for the same text and comment finds a pair
    // and the file gets no second entry.
    AddPair(key, text, true);
    AppendEntryToFile(text, comment);
}

void LocalizationTable::LocalizeChecked(DString& text, const char* comment, uint32_t flags)
{
    // Localize overwrites text, so the English is copied first for the comparison.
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
    // The file is extended in memory, where CFile writes the lines in the
    // file's own encoding (UTF-16 after FF FE), and then saved whole. Only a
    // file on disk is extended: a member of an archive is not, and a file
    // gone since the load is not made again.
    std::string path;
    CFile file;
    if (File_MakeDiskPath(m_fileName, m_foundInDataFolder ? 0u : uint32_t(kFileNameAsIs), path) &&
        file.Open(path.c_str(), kFileRead | kFileWholeInMemory | kFileNameAsIs))
    {
        // Load looks for the prefixes at the very start of a line, so an indented entry would not
        // be recognized.
        file.SetAutoIndent(false);
        const uint32_t unit = file.IsUnicode() ? 2 : 1;
        const uint32_t textStart = file.IsUnicode() ? 2 : 0; // after FF FE
        uint8_t last[2] = {0, 0};
        // A file that is empty, or holds only FF FE, has no last line to finish: in the second
        // case size is 2, below the 4 that the test asks for.
        const uint32_t size = file.GetSize();
        // A last line without its line end would swallow the new ENGLISH line.
        const bool cutLastLine = size >= textStart + unit && file.Seek(size - unit) && file.Read(last, unit) == unit &&
                                 last[0] != '\n' && last[0] != '\r';
        // The check above moved the position; new entries belong after the last byte.
        file.Seek(size);
        if (cutLastLine)
            file.WriteLine(static_cast<const char*>(nullptr));
        for (const PendingEntry& entry : m_pending)
        {
            // "Save" with the comment "menu" is written as "ENGLISH: Save[END] (menu)", then
            // "LOCALIZED: Save[END]" and an empty line. MakeKey adds the mark only with a comment,
            // so it is added here otherwise; Load needs it to end the entry.
            DString line(kEnglishPrefix);
            line.AppendString(MakeKey(entry.english, entry.comment.c_str()));
            if (entry.comment.empty())
                line.AppendText(kEnd);
            file.WriteLine(line);
            line.AssignText(kLocalizedPrefix);
            line.AppendString(entry.english);
            line.AppendText(kEnd);
            file.WriteLine(line);
            file.WriteLine("");
        }
        // The extended file is read back from memory and saved only if every byte arrived, since a
        // short read would cut the file on disk.
        std::string bytes(file.GetSize(), '\0');
        file.Seek(0);
        if (file.Read(bytes.data(), uint32_t(bytes.size())) == bytes.size())
            LocalFile_Write(path, bytes);
    }
    // Cleared even when nothing was saved. The pairs stay in the table, so these texts are not
    // queued again while it is loaded.
    m_pending.clear();
}

bool Localization_SetTokenCheck(bool on)
{
    // The old value is returned so that a caller can switch the check off for a while and then
    // restore it. The switch applies to every table.
    const bool previous = g_tokenCheck;
    g_tokenCheck = on;
    return previous;
}

DString& Localization_GetScriptNameBuffer()
{
    // All callers share this one string, so a text left in it lasts only until the next caller
    // changes it.
    static DString buffer;
    return buffer;
}
