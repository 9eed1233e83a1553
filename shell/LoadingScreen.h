#pragma once
// Progress lines written straight onto the screen while data loads, when
// the debug switch "Enable Loading Messages" is on: black text on white
// boxes, line after line; a full screen is blackened and starts again below
// the "*** Press Alt-F4 to exit ***" banner. Each line is shown at once.
#include <cstdint>
#include <string>

class LoadingScreen
{
public:
    LoadingScreen();
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // Stores the screen size and enables the screen; from then on the
    // engine's loading lines come here.
    void SetSize(uint32_t width, uint32_t height);
    bool IsEnabled() const { return m_enabled != 0; }
    // Draws one piece of text (ISO 8859-1); returns its width in pixels, 0
    // when nothing was drawn.
    int AddLine(const char* text, bool endLine, int indent);

    uint32_t GetX() const { return m_x; }
    uint32_t GetY() const { return m_y; }
    void SetExtraIndent(uint32_t indent) { m_extraIndent = indent; }
    // The font file (a 12-pixel face is made from it on first use).
    void SetFontPath(const char* path);

private:
    friend struct ShellTestSeams;

    struct Font;
    bool EnsureFont();
    // Width and height of the text in the font.
    void Measure(const char* text, int& width, int& height);
    // A white box of the text's size at (x, y) with the text in black.
    void DrawText(const char* text, int x, int y);

    uint8_t m_enabled = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_y = 1;
    uint32_t m_x = 1;
    uint32_t m_extraIndent = 0;
    std::string m_fontPath;
    Font* m_font = nullptr;
    bool m_fontFailed = false;
};

LoadingScreen& GetLoadingScreen();
