/*
 * Implements the name, count and folder queries of a virtual array over public vectors, which
 * tests may change at will between calls.
 */
#pragma once
// A small named list over std::strings for the list tests; it records the
// indices whose names were read.
#include <string>
#include <vector>

#include "objects/TrackedVirtualArray.h"

template <class Base>
class NameListOf : public Base
{
public:
    NameListOf(std::initializer_list<const char*> items = {}) : names(items.begin(), items.end()) {}

    // The read is recorded even when the index is past the end, where the result is null. The
    // pointer lasts only until the names change.
    const char* GetItemName(uint32_t index) override
    {
        reads.push_back(index);
        return index < names.size() ? names[index].c_str() : nullptr;
    }
    // Unlike GetItemName, this needs a valid index and records no read.
    DString* GetNameAt(DString* out, uint32_t index) override
    {
        *out = names[index].c_str();
        return out;
    }
    uint32_t GetCount() override { return uint32_t(names.size()); }
    DString* GetListName(DString* out) override
    {
        *out = listName.c_str();
        return out;
    }
    const char* GetFolder() override { return folder; }

    std::vector<std::string> names;
    std::vector<uint32_t> reads;
    std::string listName;
    const char* folder = nullptr;
};

using NameList = NameListOf<VirtualArray>;
