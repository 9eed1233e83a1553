/*
 * Writes loading text directly onto the screen frame with glyphs rendered by FreeType. SetSize
 * must come first, since it enables drawing and points the engine's loading hooks here. Each
 * AddLine then makes the font if needed, measures the text, wraps or clears the screen, draws and
 * presents. The position in m_x and m_y carries over between calls, so pieces of text can continue
 * one line.
 */
#include "shell/LoadingScreen.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "foundation/Color.h"
#include "foundation/LoadingLines.h"
#include "objects/DebugSwitch.h"
#include "shell/MessagePump.h"
#include "shell/ScreenFrame.h"

namespace
{

constexpr const char* kBanner = "*** Press Alt-F4 to exit ***";
// The default font: the plain sans face every desktop has.
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFontHeight = 12;

} // namespace

struct LoadingScreen::Font
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int lineHeight = 0;
    int ascender = 0;

    ~Font()
    {
        // The face belongs to the library and must go first. The null checks let EnsureFont delete
        // a half-built font after any failed step.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

LoadingScreen::LoadingScreen() : m_fontPath(kDefaultFontPath) {}

LoadingScreen::~LoadingScreen()
{
    delete m_font;
}

void LoadingScreen::SetFontPath(const char* path)
{
    delete m_font;
    m_font = nullptr;
    // Gives the new path its own attempt, even if the previous font could not be opened.
    m_fontFailed = false;
    m_fontPath = path ? path : "";
}

void LoadingScreen::SetSize(uint32_t width, uint32_t height)
{
    m_width = width;
    m_height = height;
    m_enabled = 1;
    // The settings file is known by now.
    LoadingMessagesSwitch().Load();
    // The hooks capture nothing and reach the shared screen through GetLoadingScreen, so lines go
    // there whichever object SetSize was called on.
    LoadingLines_SetHooks(
        [](const char* text, bool endLine, int xAdjust) { return GetLoadingScreen().AddLine(text, endLine, xAdjust); });
    LoadingPump_SetHooks([] { ProcessSystemEvents(); });
}

bool LoadingScreen::EnsureFont()
{
    if (m_font)
        return true;
    // Remembers a failure, so that a bad font file is not tried again for every line.
    if (m_fontFailed)
        return false;
    auto* font = new Font;
    if (FT_Init_FreeType(&font->library) != 0 || FT_New_Face(font->library, m_fontPath.c_str(), 0, &font->face) != 0 ||
        FT_Set_Pixel_Sizes(font->face, 0, kFontHeight) != 0)
    {
        delete font;
        m_fontFailed = true;
        return false;
    }
    // FreeType gives these metrics in 64ths of a pixel; shifting by 6 yields whole pixels, so 896
    // becomes 14.
    font->lineHeight = int(font->face->size->metrics.height >> 6);
    font->ascender = int(font->face->size->metrics.ascender >> 6);
    m_font = font;
    return true;
}

void LoadingScreen::Measure(const char* text, int& width, int& height)
{
    width = 0;
    height = m_font->lineHeight;
    // Needs a font, so EnsureFont must have succeeded. Bytes are read as unsigned because ISO
    // 8859-1 codes equal the first 256 Unicode values: 0xE9 must be 233, not a negative number.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (FT_Load_Char(m_font->face, *p, FT_LOAD_DEFAULT) == 0)
            width += int(m_font->face->glyph->advance.x >> 6);
}

void LoadingScreen::DrawText(const char* text, int x, int y)
{
    int width = 0, height = 0;
    Measure(text, width, height);
    CScreenFrame& screen = GetScreenFrame();
    screen.FillRectXY(x, y, x + width, y + height, CColor(255, 255, 255, 255));
    const CColor black(0, 0, 0, 255);
    int penX = x;
    const int baseline = y + m_font->ascender;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    {
        // Monochrome glyphs: the same pixels on every machine.
        if (FT_Load_Char(m_font->face, *p, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_GlyphSlot glyph = m_font->face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
        {
            // Rows are pitch bytes apart, which can be more than the pixels need.
            const unsigned char* bits = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column)
                if (bits[column >> 3] & (0x80 >> (column & 7)))
                {
                    const int px = penX + glyph->bitmap_left + int(column);
                    // bitmap_top counts upwards from the baseline while screen rows count down:
                    // with baseline 20 and top 9, the first row lands at 11.
                    const int py = baseline - glyph->bitmap_top + int(row);
                    screen.FillRectXY(px, py, px + 1, py + 1, black);
                }
        }
        penX += int(glyph->advance.x >> 6);
    }
}

int LoadingScreen::AddLine(const char* text, bool endLine, int indent)
{
    // The font check comes last, so no font file is opened while messages are off.
    if (!m_enabled || !text || !LoadingMessagesSwitch().IsOn() || !EnsureFont())
        return 0;
    CScreenFrame& screen = GetScreenFrame();
    screen.LockSurface();
    int width = 0, height = 0;
    Measure(text, width, height);
    // Moved first: a piece drawn back over the one before (a counter) fits
    // where it is drawn, not where the position stood.
    m_x += uint32_t(indent);
    // On a screen 640 wide, a 50-pixel text at 600 would end at 650, so it moves to the next line.
    if (m_x + m_extraIndent + uint32_t(width) > m_width)
    {
        m_x = 1;
        m_y += uint32_t(height);
    }
    // Tested after the wrap, which may have pushed the text past the bottom. The text is then
    // drawn below the banner.
    if (m_y + uint32_t(height) > m_height)
    {
        screen.FillRectXY(0, 0, int(m_width), int(m_height), CColor(0, 0, 0, 255));
        m_x = m_y = 1;
        int bannerWidth = 0, bannerHeight = 0;
        Measure(kBanner, bannerWidth, bannerHeight);
        DrawText(kBanner, 1, 1);
        m_y += uint32_t(bannerHeight);
    }
    DrawText(text, int(m_x + m_extraIndent), int(m_y));
    // Leaves out m_extraIndent, which is added afresh at each draw and would otherwise pile up.
    m_x += uint32_t(width);
    if (endLine)
    {
        m_x = 1;
        m_y += uint32_t(height);
    }
    screen.Present();
    return width;
}

LoadingScreen& GetLoadingScreen()
{
    // Never deleted, so the hooks set by SetSize can still reach it during exit.
    static LoadingScreen* screen = new LoadingScreen;
    return *screen;
}
