#pragma once
// The colour-table object. According to its kind the table holds a 256-colour
// palette (kind 1: three bytes blue, green, red per entry) or one of the
// derived tables (remap, blend, inverse colour tables, kinds 2 to 7). Copies
// are explicit (CopyFrom): the object owns its table.
#include <cstdint>

class CPalette
{
public:
    CPalette() = default;
    ~CPalette() { Free(); }
    CPalette(const CPalette&) = delete;
    CPalette& operator=(const CPalette&) = delete;

    // Table size in bytes of a kind (0 for 0 and unknown kinds).
    static uint32_t GetTableSize(int32_t kind);

    const uint8_t* GetTable() const { return m_table; }
    uint8_t* GetTable() { return m_table; }
    int32_t GetKind() const { return m_kind; }
    bool HasTable() const { return m_table != nullptr; }

    // Releases the table; the kind stays.
    void Free();
    // A different kind (or 0) drops the table; a palette without a table then
    // gets a fresh one of the kind's size, byte i holding i mod 256.
    void SetKind(int32_t kind);
    // Takes the source's kind and a copy of its table; nothing when the
    // source has no table or is this palette.
    void CopyFrom(const CPalette& source);

    // Kind-1 entries; the caller keeps the index below 256.
    void SetEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue);
    void GetEntry(uint32_t index, uint32_t& red, uint32_t& green, uint32_t& blue) const;

    // The entry among first .. last-1 nearest to the colour, weighing the
    // squared differences of red, green and blue 30, 59 and 11; an exact
    // match ends the search and the lowest index wins ties. 0 for a palette
    // without a kind-1 table.
    uint8_t FindNearest(uint32_t red, uint32_t green, uint32_t blue, uint32_t first, uint32_t last) const;

private:
    uint8_t* m_table = nullptr;
    int32_t m_kind = 0;
};
