#pragma once
// A font whose glyphs are drawn by hand in a glyph strip: the frame of the
// frame list named like the font's object file without ".FONT.TXT". The
// strip is cut once, on the first glyph request; codes outside its range
// are rendered through FreeType like those of any font.
//
// Strip layouts: equal cells ("Load/Fixed Width"), or glyphs of their own
// widths marked by dots (pixels with alpha): in column 0 the text's top
// line and its baseline, in the bottom row the end of each glyph.
#include <cstdint>

#include "images/CFont.h"

class CFontBitmap : public CFont
{
    DECLARE_CLASS(CFontBitmap)
public:
    CFontBitmap();
    ~CFontBitmap() override;

    CFrame* GetGlyph(uint32_t code) override;
    // Cut glyphs stay: nothing is released until the font is destroyed.
    void ReleaseGlyphs() override {}

    // Fills the glyph table from the strip and sets the line height.
    void CutGlyphs(CFrame* strip);
    bool IsCut() const { return m_cut; }

    uint32_t m_firstCode = 32;
    uint32_t m_lastCode = 125;
    bool m_fixedWidth = false;

private:
    static void RegisterProperties(CClassInfo& info);

    bool m_cut = false;
};
