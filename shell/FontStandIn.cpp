/*
 * Forwards font measurements and centred drawing to a replaceable table of functions; with an
 * empty entry or a null font, measurements are 0 and nothing is drawn.
 */
#include "shell/FontStandIn.h"

namespace {

FontStandInOps g_ops;

} // namespace

FontStandInOps FontStandIn_SetOps(const FontStandInOps& ops)
{
    // Copied before the overwrite, so the caller can put the old table back.
    const FontStandInOps previous = g_ops;
    g_ops = ops;
    return previous;
}

int FontStandIn_GetPointSize(CFont* font)
{
    return g_ops.getPointSize && font ? g_ops.getPointSize(font) : 0;
}

int FontStandIn_GetCharWidth(CFont* font, char character)
{
    return g_ops.getCharWidth && font ? g_ops.getCharWidth(font, character) : 0;
}

void FontStandIn_DrawTextCentred(CFont* font, CFrameInterface* target, const char* text, int centreX, int y,
                                 int fixedWidth)
{
    if (g_ops.drawTextCentred && font)
        g_ops.drawTextCentred(font, target, text, centreX, y, fixedWidth);
}

CFont* FontStandIn_GetTitleFont()
{
    return nullptr;
}
