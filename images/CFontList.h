#pragma once
// The game's fonts: the asset list "Fonts" over the font object files
// (".FONT.TXT") of Resources/Fonts, named relative to Resources
// ("Fonts/Title"). Fonts are found by name and loaded on first use.
#include <cstdint>

#include "foundation/CListener.h"
#include "images/CFont.h"
#include "objects/VirtualArrayOf.h"

class CFontList : public VirtualArrayOf<CFont>
{
public:
    CFontList() : VirtualArrayOf<CFont>("FONT.TXT") {}
    ListPreviewFactory GetPreviewFactory() override { return &CreatePreview; }

    // The preview of item index: its capital A. Index 0 of a list whose
    // first item is a "none" entry shows nothing.
    static CListener* CreatePreview(void* owner, uint32_t index);
};

// The one font list, constructed empty on first use. The game base sets it
// up with Setup("Fonts", "Resources|Fonts", 0).
CFontList& FontList();

class FontPreview final : public CListener
{
public:
    FontPreview(void* owner, uint32_t index, CFont* font) : CListener(owner, index), m_font(font) {}
    void Draw(CFrameInterface* target, int32_t x, int32_t y) override;
    void Update(float) override {}
    // The glyph's rectangle; out stays as it was without one.
    FrameRect* GetRect(FrameRect* out) override;
    CFont* GetFont() const { return m_font; }

private:
    CFont* m_font; // not owned; null for an empty preview
};
