#pragma once
// The named special values of a number property ("Unlimited" = 0, "Never" =
// -2.0): a CNamedValueList made by the first addition, owned, and copied
// with the property. Value words hold integers, or floats' bits.
#include <cstdint>

#include "foundation/DString.h"

class CNamedValueList;

class NamedValueSet
{
public:
    NamedValueSet() = default;
    NamedValueSet(const NamedValueSet& other);
    NamedValueSet& operator=(const NamedValueSet&) = delete;
    ~NamedValueSet();

    void Add(const char* name, uint32_t word);
    // Null until the first addition.
    CNamedValueList* GetList() const { return m_list; }
    // The name of the first entry whose word is the value, or null.
    const char* FindNameOfWord(uint32_t word) const;
    // The same, comparing the words as floats.
    const char* FindNameOfFloat(float value) const;
    // The word of the first entry so named (case-insensitive).
    bool FindWordOfName(const DString& name, uint32_t* word) const;

private:
    CNamedValueList* m_list = nullptr;
};
