#pragma once
// Text substitutions: (key, value) pairs applied to a text by replacing
// every occurrence of each key with its value, in list order ("%s[score]"
// becomes the player's score in an end-of-round text).
#include <cstdint>

#include "foundation/DString.h"

struct TextMacroPair
{
    DString key;
    DString value;
};

class TextMacroList
{
public:
    TextMacroList() = default;
    virtual ~TextMacroList();
    TextMacroList(const TextMacroList&) = delete;
    TextMacroList& operator=(const TextMacroList&) = delete;

    // Empties the list; the storage stays.
    virtual void Clear() { m_count = 0; }
    // Appends an empty pair, growing the storage by a fifth when full.
    virtual TextMacroPair* AppendEmpty();

    void Add(const DString& key, const DString& value);
    void AddText(const DString& key, const DString& value);
    // The value with a "," before every third digit from the right.
    void AddNumber(const DString& key, int value);
    // out = text with every pair applied; later pairs see what earlier
    // pairs produced.
    DString* Apply(DString* out, DString text) const;

    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    const TextMacroPair& GetAt(uint32_t index) const { return m_pairs[index]; }

private:
    TextMacroPair* m_pairs = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};
