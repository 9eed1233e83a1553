/*
 * Builds previews that show a font by its capital A. CreatePreview picks the font from the one
 * shared list and hands it to a FontPreview, which asks the font for the glyph again whenever it
 * draws or measures.
 */
#include "images/CFontList.h"

#include "images/CFrame.h"

CFontList& FontList()
{
    static CFontList list;
    return list;
}

CListener* CFontList::CreatePreview(void* owner, uint32_t index)
{
    // Item-choosing controls all choose from the one font list.
    CFontList& list = FontList();
    CFont* font = nullptr;
    // Must come before the count and the first name are read.
    list.EnsureEnumerated();
    const char* first = list.GetCount() ? list.GetItemName(0) : nullptr;
    const bool noneEntry = index == 0 && first && DString(first).FindTextNoCase("none") >= 0;
    if (!noneEntry && list.GetCount() != 0)
        font = list.GetAt(index);
    return new FontPreview(owner, index, font);
}

void FontPreview::Draw(CFrameInterface* target, int32_t x, int32_t y)
{
    if (!m_font || !m_font->GetBlitType())
        return;
    if (CFrame* glyph = m_font->GetGlyphInt('A'))
        target->DrawAt(glyph, x, y, m_font->GetBlitType());
}

FrameRect* FontPreview::GetRect(FrameRect* out)
{
    if (m_font)
        if (CFrame* glyph = m_font->GetGlyphInt('A'))
            glyph->GetRect(out);
    return out;
}
