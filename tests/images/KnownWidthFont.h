#pragma once
// A font whose glyphs have known widths, for layout tests.
#include <cstring>

#include "tests/images/FrameTestHelpers.h"
#include "images/CFont.h"
#include "images/CFrame.h"

inline constexpr uint32_t kSpacing = 10;

// Glyph widths: letters 10 except i 4, m 15 and x 11; space 5; digits 8
// except 1 (6); '-' 7; 233 is 9. Each glyph is 8 rows of one opaque
// 32-bit pixel value that names its code. '~' has no glyph (it cannot be
// made).
inline uint32_t WidthOf(uint32_t code)
{
    switch (code)
    {
    case 'i': return 4;
    case 'm': return 15;
    case 'x': return 11;
    case ' ': return 5;
    case '1': return 6;
    case '-': return 7;
    case 233: return 9;
    default: return code >= '0' && code <= '9' ? 8 : 10;
    }
}

class KnownWidthFont : public CFont
{
public:
    KnownWidthFont()
    {
        PrepareFrameTests(); // the blit types are looked up below
        m_lineHeight = kSpacing;
        SetBlitTypeIndex(0); // "Normal": a straight copy onto 32-bit frames
    }
    CFrame* GetGlyph(uint32_t code) override
    {
        if (CFrame* glyph = PeekGlyph(code))
            return glyph;
        if (code == '~')
            return nullptr;
        CFrame* glyph = new CFrame;
        glyph->Create(WidthOf(code), 8, 32);
        const uint32_t value = 0xFF000000u | code;
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < glyph->GetWidth(); ++x)
                std::memcpy(PixelAt(*glyph, x, y), &value, 4);
        StoreGlyph(code, glyph);
        return glyph;
    }
    void ReleaseGlyphs() override
    {
        CFont::ReleaseGlyphs();
        m_lineHeight = kSpacing;
    }
};
