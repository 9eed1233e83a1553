/*
 * Passes edge numbers on to an installed drawer, drawing nothing without one; drawer and font size
 * change together, so no drawer means size 0.
 */
#include "images/PolygonLabelStandIn.h"

namespace {

PolygonLabelDrawer g_drawer = nullptr;
uint32_t g_fontSize = 0;

}  // namespace

uint32_t PolygonLabel_GetFontSize()
{
    return g_fontSize;
}

void PolygonLabel_DrawNumber(CFrameInterface* frame, int x, int y, int32_t value, uint32_t align)
{
    if (g_drawer)
        g_drawer(frame, x, y, value, align);
}

void PolygonLabel_SetDrawer(PolygonLabelDrawer drawer, uint32_t fontSize)
{
    g_drawer = drawer;
    g_fontSize = drawer ? fontSize : 0;
}
