/*
 * Keeps the pairs in one owned array that grows by reallocation, so a pointer from AppendEmpty
 * holds only until the next append.
 */
#include "images/TextMacroList.h"

#include <algorithm>

TextMacroList::~TextMacroList()
{
    delete[] m_pairs;
}

TextMacroPair* TextMacroList::AppendEmpty()
{
    if (m_count + 1 > m_capacity)
    {
        // A fifth of a small capacity rounds away, so the maximum guarantees room for one more: 0
        // gives 1, 4 gives 5, 20 gives 24.
        const uint32_t capacity = std::max(m_count + 1, uint32_t(float(m_capacity) * 1.2f));
        TextMacroPair* pairs = new TextMacroPair[capacity];
        for (uint32_t i = 0; i < m_count; ++i)
            pairs[i] = m_pairs[i];
        delete[] m_pairs;
        m_pairs = pairs;
        m_capacity = capacity;
    }
    TextMacroPair* pair = &m_pairs[m_count++];
    // After Clear the slot may still hold an earlier pair's texts.
    pair->key.Empty();
    pair->value.Empty();
    return pair;
}

void TextMacroList::Add(const DString& key, const DString& value)
{
    TextMacroPair* pair = AppendEmpty();
    pair->key = key;
    pair->value = value;
}

void TextMacroList::AddText(const DString& key, const DString& value)
{
    Add(key, value);
}

void TextMacroList::AddNumber(const DString& key, int value)
{
    DString text;
    text.FormatWithCommas(value);
    Add(key, text);
}

DString* TextMacroList::Apply(DString* out, DString text) const
{
    for (uint32_t i = 0; i < m_count; ++i)
        text.ReplaceAllString(m_pairs[i].key, m_pairs[i].value, 0);
    *out = text;
    return out;
}
