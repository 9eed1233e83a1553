#pragma once
// The translations of the player texts, loaded once at start-up from the
// localisation file ("Local.txt"). Loading translates every registered
// LocalizedText; a text the file lacks keeps its English wording and is
// appended to the file as an entry whose translation is the English text, so
// the file collects every text the program uses. Every translation must carry
// the format tokens of its English text.
//
// The file holds entries separated by blank lines:
//   ENGLISH: <English>[END] (<comment>)      -- " (<comment>)" only with one
//   LOCALIZED: <translation>[END]
// A text with line breaks continues on the following lines up to "[END]".
// The file is 8-bit, or UTF-16 little-endian when it starts with FF FE.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DString.h"

class LocalizationTable
{
public:
    // The one table of the process.
    static LocalizationTable& GetGlobal();

    LocalizationTable();
    ~LocalizationTable();
    LocalizationTable(const LocalizationTable&) = delete;
    LocalizationTable& operator=(const LocalizationTable&) = delete;

    // Reads the file (as named, else through the data folder) and translates
    // every registered text. False when the file cannot be opened (every text
    // stays English and nothing is written) or when an error was reported.
    // Errors in the file are reported one by one and then end the process
    // with the data-error status.
    bool Load(const char* fileName, uint32_t flag = 0);

    // Translates one text in place; a text the table lacks is added and
    // appended to the file. Nothing for an empty text or before a load.
    void Localize(DString& text, const char* comment = nullptr, uint32_t flags = 0);
    // Localize, then the token check of the result against the original.
    void LocalizeChecked(DString& text, const char* comment = nullptr, uint32_t flags = 0);

    // Appends an entry; sorts the entries by key when asked.
    void AddPair(const DString& key, const DString& text, bool sort);

    // Reports every format token of the English text ("%d", "%s", "%%",
    // "%d[Name]") that the translation lacks; line -1 outside the file.
    void CheckTokens(int line, const DString& english, const DString& translation);
    // Sets the error flag and shows the data-error box.
    void ReportError(const DString& message, int line, const DString* english);

    bool HasError() const { return m_error; }
    uint32_t GetPairCount() const { return m_count; }

    // Drops every entry and forgets the load; registered texts go back to
    // their English wording.
    void Unload();

private:
    struct Pair;

    void FreePairs();
    void SortPairs();
    const Pair* FindPair(const DString& key) const;
    void AppendEntryToFile(const DString& english, const char* comment);
    void WritePendingEntries();

    struct PendingEntry
    {
        DString english;
        std::string comment;
    };

    char m_fileName[256];
    bool m_foundInDataFolder = false;
    bool m_loaded = false;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    Pair* m_pairs = nullptr;
    bool m_error = false;
    // Entries to append, collected while the load translates every text.
    bool m_collecting = false;
    std::vector<PendingEntry> m_pending;
};

// The token check is on by default; callers turn it off around an operation
// (editing a text) and restore it. Returns the previous state.
bool Localization_SetTokenCheck(bool on);

// The buffer in which the action scripts return display names.
DString& Localization_GetScriptNameBuffer();
