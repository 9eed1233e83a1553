#pragma once
// Stand-in for the fonts: what the game base asks of its title font for the
// frame-rate overlay, until the font library replaces it. There is no font
// object yet, so the game has no title font and draws no overlay; tests put
// in an operations table that draws with a font of their own.
class CFont;
class CFrameInterface;

struct FontStandInOps
{
    // The line height in pixels (the font's point size).
    int (*getPointSize)(CFont* font) = nullptr;
    int (*getCharWidth)(CFont* font, char character) = nullptr;
    // Draws the text centred on centreX at top y, every character as wide
    // as `fixedWidth`.
    void (*drawTextCentred)(CFont* font, CFrameInterface* target, const char* text, int centreX, int y,
                            int fixedWidth) = nullptr;
};

// Returns the previous table.
FontStandInOps FontStandIn_SetOps(const FontStandInOps& ops);
int FontStandIn_GetPointSize(CFont* font);
int FontStandIn_GetCharWidth(CFont* font, char character);
void FontStandIn_DrawTextCentred(CFont* font, CFrameInterface* target, const char* text, int centreX, int y,
                                 int fixedWidth);

// The title font the game hands to the window system: none until fonts exist.
CFont* FontStandIn_GetTitleFont();
