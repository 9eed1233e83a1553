#pragma once
// The font of the whole system. A font holds no pixels when loaded: the
// glyph of a character code is a frame made on its first request (rendered
// through FreeType in the font's colour) and cached in a table indexed by
// the code. Text is measured and drawn with the cached glyphs.
//
// Text rules: a narrow character is its byte value (ISO 8859-1), a wide one
// its UTF-16 code unit; codes below 20 are never drawn and have no width;
// alignment 0 is left, 1 centred, 2 right (any other value is left); lines
// are GetLineSpacing() plus the caller's gap apart.
#include <cstdint>

#include "foundation/Color.h"
#include "foundation/DString.h"
#include "foundation/FrameRect.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CBlitType;
class CFloatProperty;
class CFrame;
class CFrameInterface;
class FreeTypeFace;

class CFont : public CObject
{
    DECLARE_CLASS(CFont)
public:
    CFont();
    ~CFont() override;

    // Releases the face (the cached glyphs stay) and adds the preview.
    void AddCustomEditorControls(CPropertyWindow* window) override;

    // --- glyphs ----------------------------------------------------------------------
    virtual CFrame* GetGlyphA(uint32_t code) { return GetGlyph(code & 0xFFu); }
    virtual CFrame* GetGlyphW(uint32_t code) { return GetGlyph(code & 0xFFFFu); }
    // The glyph of the code, made on first request; null when it cannot be
    // made (a later request tries again).
    virtual CFrame* GetGlyph(uint32_t code);
    // Forgets the face, every glyph and the line height.
    virtual void ReleaseGlyphs();

    // Null for codes below 20.
    CFrame* GetGlyphInt(uint32_t code);
    // 0 for codes below 20 and for glyphs that cannot be made.
    uint32_t GetCharWidth(uint32_t code);
    // "Point Size" rounded up.
    int32_t GetPointSize() const;
    uint32_t GetLineHeight();
    // The step from one text line to the next.
    uint32_t GetLineSpacing();

    // --- measuring and drawing one line or lines split at line feeds ---------------------
    // fixedWidthChar 20 or above: every character gets a cell as wide as
    // that glyph; below 20, proportional spacing.
    void DrawText(CFrameInterface* dest, int32_t x, int32_t y, const DString& text, int32_t align,
                  uint32_t fixedWidthChar);
    void DrawTextA(CFrameInterface* dest, int32_t x, int32_t y, const char* text, int32_t align,
                   uint32_t fixedWidthChar);
    // Widens bounds to the pixels DrawText (proportional spacing) draws the
    // text's glyphs into; an empty bounds is replaced, and stays as it is
    // when nothing is drawn.
    void WidenToTextRect(int32_t x, int32_t y, const DString& text, int32_t align, FrameRect& bounds);
    void DrawNumber(CFrameInterface* dest, int32_t x, int32_t y, int32_t value, int32_t align);
    // Width of the first maxChars characters; negative maxChars: all.
    uint32_t GetTextWidthD(const DString& text, int32_t maxChars);
    uint32_t GetTextWidth(const char* text, int32_t maxChars);
    uint32_t GetWidestLineWidth(const DString& text);
    uint32_t GetWidestLineWidthA(const char* text);
    // (line spacing + gap) per line; an empty text is one line.
    uint32_t GetTextHeightD(const DString& text, int32_t gap);
    uint32_t GetTextHeight(const char* text, int32_t gap);
    // Returns the lines drawn; outY (when not null) gets the y below them.
    int32_t DrawMultiLineText(CFrameInterface* dest, int32_t x, int32_t y, const DString& text, int32_t lineGap,
                              int32_t align, int32_t* outY);
    int32_t DrawMultiLineTextA(CFrameInterface* dest, int32_t x, int32_t y, const char* text, int32_t lineGap,
                               int32_t align, int32_t* outY);

    // --- wrapping and boxed text ---------------------------------------------------------
    // Box parameters: width, gap between lines, then justification, left and
    // right margin of the first line of each paragraph and of the lines after it.
    struct BoxParams
    {
        int32_t width = 0;
        int32_t gap = 0;
        int32_t firstJustify = 0;
        int32_t firstLeft = 0;
        int32_t firstRight = 0;
        int32_t otherJustify = 0;
        int32_t otherLeft = 0;
        int32_t otherRight = 0;
        bool operator==(const BoxParams&) const = default;
    };

    // Characters that make the next line (trailing spaces and the ending
    // line feed included); outLine gets the line without trailing white space.
    uint32_t CountCharsThatFit(const DString& text, int32_t width, DString* outLine, bool breakWords);
    DString* WrapText(DString* out, const DString& text, int32_t width);
    DString* WrapTextA(DString* out, const char* text, int32_t width);
    int32_t CountWrappedLines(const char* text, int32_t width);
    // Returns the height used; a null dest only measures.
    int32_t DrawWrappedText(CFrameInterface* dest, int32_t x, int32_t y, const DString& text, int32_t width,
                            int32_t lineGap, int32_t align);
    // Returns the number of lines.
    int32_t DrawTextInBox(CFrameInterface* dest, int32_t x, int32_t y, const DString& text, const BoxParams& box);
    int32_t DrawBoxLine(CFrameInterface* dest, int32_t x, int32_t* y, const DString& paragraph, const BoxParams& box);
    int32_t LayoutLine(const DString& paragraph, const BoxParams& box, uint32_t* outWidest, uint32_t* outLastRight);
    void LayoutWrappedText();
    int32_t GetWrappedTextHeight(const DString& text, const BoxParams& box);
    int32_t GetWrappedTextWidth(const DString& text, const BoxParams& box);

    // --- properties ----------------------------------------------------------------------
    CBlitType* GetBlitType() const { return m_blitType; }
    void SetBlitTypeIndex(uint32_t index);
    void SetFontFamily(uint32_t index);
    void SetPointSize(float size);
    void SetGenerateAllCaps(bool on);
    void SetGeneratedColor(const CColor* color);
    const CColor& GetGeneratedColor() const { return m_color; }
    float GetPointSizeValue() const { return m_pointSize; }
    uint32_t GetGlyphTableSize() const { return m_glyphCount; }
    // The cached glyph of the code without making it.
    CFrame* PeekGlyph(uint32_t code) const { return code < m_glyphCount ? m_glyphs[code] : nullptr; }
    bool HasFace() const { return m_face != nullptr; }

    static CFloatProperty& OriginalPointSizeProperty();

protected:
    // Stores a glyph the font did not render (bitmap fonts); the table grows
    // as needed and a frame already there is deleted.
    void StoreGlyph(uint32_t code, CFrame* glyph);
    void GrowGlyphTable(uint32_t count);
    // The font's own release, whatever a subclass overrides.
    void ReleaseOwnGlyphs();
    // Prepares a new glyph for drawing on the screen.
    static void ConvertGlyphForScreen(CFrame* glyph);

    uint32_t m_lineHeight = 0;

private:
    friend struct ImagesTestSeams;

    static void RegisterProperties(CClassInfo& info);
    void EnsureFace();
    uint32_t GlyphWidth(uint32_t code);
    // The wrapped-layout cache no longer matches the glyphs.
    void ForgetLayout();
    // CountCharsThatFit over text[start, end).
    uint32_t CountFitFrom(const DString& text, uint32_t start, uint32_t end, int32_t width, DString* outLine,
                          bool breakWords);
    // Lays out one paragraph, drawing each line when dest is not null and
    // measuring right edges when asked; returns the lines, adds the height.
    int32_t RunBoxLayout(CFrameInterface* dest, int32_t x, int32_t y, const DString& paragraph, const BoxParams& box,
                         int32_t* height, uint32_t* outWidest, uint32_t* outLastRight);

    struct WrapCache
    {
        const DString* identity = nullptr;
        DString text;
        BoxParams box;
        int32_t height = 0;
        int32_t lines = 0;
        uint32_t widest = 0;
        uint32_t lastRight = 0;
    };

    FreeTypeFace* m_face = nullptr;
    CFrame** m_glyphs = nullptr;
    uint32_t m_glyphCount = 0;
    CBlitType* m_blitType = nullptr;
    uint32_t m_blitTypeIndex = 1;
    float m_pointSize = 12.0f;
    uint32_t m_fontFamily = 0;
    bool m_generateAllCaps = false;
    CColor m_color;
    WrapCache m_wrap;
    uint32_t m_layoutCount = 0;
};
