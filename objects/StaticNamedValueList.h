#pragma once
// A read-only named list over a constant table that it does not own, such
// as the brick kinds. A row whose name is null ends the table.
#include <cstdint>

#include "objects/VirtualArrayBase.h"

struct NamedValueRow
{
    int32_t value;
    const char* name;
    const char* alternativeName; // or null
};

class StaticNamedValueList : public VirtualArrayBase
{
public:
    // Counts the rows up to the ending row.
    explicit StaticNamedValueList(const NamedValueRow* rows);

    // Null past the end.
    const char* GetItemName(uint32_t index) override;
    DString* GetNameAt(DString* out, uint32_t index) override;
    // A DString search never finds a row.
    uint32_t FindNoProfile(const DString& name, uint32_t hint) override;
    // The hint, the names in order, then the alternative names, then the
    // file-name parts.
    uint32_t Find(const char* name, uint32_t hint) override;
    uint32_t GetCount() override;

    int32_t GetValue(uint32_t index) const { return m_rows[index].value; }
    const NamedValueRow& GetRow(uint32_t index) const { return m_rows[index]; }

private:
    const NamedValueRow* m_rows;
    uint32_t m_count = 0;
};
