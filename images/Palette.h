#pragma once
// The colour-table object. According to its kind (CPalette::Kind) the table
// holds a 256-colour palette or one of the tables derived from one.
// Copies are explicit (CopyFrom): the object owns its table.
#include <cstdint>

// [i] = i x i: the squares of the nearest-colour distance.
extern const uint32_t SquareTable[256];

class CPalette
{
public:
    // The kinds of table, by the numbers they are stored as.
    enum Kind : int32_t
    {
        kNoTable = 0,
        kRgb = 1,           // 256 entries of three bytes: blue, green, red
        kRemap = 2,         // index remap, 256 bytes
        kQuad = 3,          // 256 four-byte entries
        kBlend = 4,         // 256 x 256 blend table
        kInverse555 = 5,    // inverse by 5-5-5 colour, 32768 bytes
        kInverseCached = 6, // the same, filled from the base palette as searched
        kInverse565 = 7,    // inverse by 5-6-5 pixel, 65536 bytes
    };

    CPalette() = default;
    ~CPalette() { Free(); }
    CPalette(const CPalette&) = delete;
    CPalette& operator=(const CPalette&) = delete;

    // Table size in bytes of a kind (0 for kNoTable and unknown kinds).
    static uint32_t GetTableSize(int32_t kind);

    const uint8_t* GetTable() const { return m_table; }
    uint8_t* GetTable() { return m_table; }
    int32_t GetKind() const { return m_kind; }
    bool HasTable() const { return m_table != nullptr; }

    // The RGB palette a kInverseCached table searches on a miss; not owned.
    void SetBase(const CPalette* base) { m_base = base; }
    const CPalette* GetBase() const { return m_base; }

    // Releases the table; the kind stays.
    void Free();
    // A different kind (or kNoTable) drops the table; a palette without a table then
    // gets a fresh one of the kind's size, byte i holding i mod 256.
    void SetKind(int32_t kind);
    // Takes the source's kind and a copy of its table; nothing when the
    // source has no table or is this palette. The base is not copied.
    void CopyFrom(const CPalette& source);

    // kRgb entries; the caller keeps the index below 256.
    void SetEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue);
    void GetEntry(uint32_t index, uint32_t& red, uint32_t& green, uint32_t& blue) const;

    // The palette index for a colour. kRgb: the entry among first .. last-1
    // nearest to it, weighing the squared differences of green, red and blue
    // 59, 30 and 11; an exact match ends the search and the lowest index wins
    // ties. kInverse555 and kInverse565: the inverse table's entry (first and last unused).
    // kInverseCached: the same, a 0 entry being searched in the base palette over
    // 1 .. 254 and remembered. 0 for the other kinds and without a table.
    uint8_t FindNearest(uint32_t red, uint32_t green, uint32_t blue, uint32_t first, uint32_t last) const;

    // Makes this palette a kRemap table of the kRgb source: entries first ..
    // end-1 get the index, among searchFirst .. searchEnd-1 of the target (or
    // of the source without one), nearest to the source colour with its
    // lightness scaled by factor / 128; the other entries map to themselves.
    void BuildHslRemapTable(const CPalette& source, uint32_t factor, uint32_t first, uint32_t end, uint32_t searchFirst,
                            uint32_t searchEnd, const CPalette* target);

private:
    uint8_t* m_table = nullptr;
    int32_t m_kind = kNoTable;
    const CPalette* m_base = nullptr;
};

// The hue-lightness-saturation model: channels 0-1, hue in degrees 0 to
// below 360. Single-precision throughout, so results are the same everywhere.
void RgbToHsl(float red, float green, float blue, float& hue, float& saturation, float& lightness);
float HueToChannel(float m1, float m2, float hue);
void HslToRgb(float hue, float saturation, float lightness, float& red, float& green, float& blue);
