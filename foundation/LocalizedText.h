#pragma once
// A text the player sees, written in English in the program and translated
// at start-up from the localisation file. Usually a static object: it
// registers itself when it is built, and LocalizationTable::Load later
// replaces its text with the translation.
//
//   static const LocalizedText s_title("Options", "Title of the options window");
//   window.SetTitle(s_title.GetText());
#include <cstdint>

#include "foundation/DString.h"

class LocalizedText
{
public:
    // A non-empty text is registered with its translator's comment (may be
    // null or empty) and flags (kept, not used by the table).
    explicit LocalizedText(const char* english, const char* comment = nullptr, uint32_t flags = 0);
    ~LocalizedText();
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;

    // The English wording until the table translates it.
    const DString& GetText() const { return m_text; }
    const char* CStr() const { return m_text.CStr(); }
    operator const DString&() const { return m_text; }
    const char* GetEnglish() const { return m_english; }

private:
    friend class LocalizationTable;

    DString m_text;
    const char* m_english;
};

// The registered texts, in the order they registered.
struct LocalizedTextRecord
{
    LocalizedText* text;
    const char* comment;
    uint32_t flags;
};
uint32_t LocalizedText_GetRegisteredCount();
const LocalizedTextRecord& LocalizedText_GetRegistered(uint32_t index);
