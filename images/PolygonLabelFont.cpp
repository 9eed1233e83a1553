/*
 * Keeps one shared font pointer, null until set and not owned.
 */
#include "images/PolygonLabelFont.h"

namespace
{

CFont* g_labelFont = nullptr;

} // namespace

void PolygonLabel_SetFont(CFont* font)
{
    g_labelFont = font;
}

CFont* PolygonLabel_GetFont()
{
    return g_labelFont;
}
