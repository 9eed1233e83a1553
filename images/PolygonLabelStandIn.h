#pragma once
// Stand-in for the game's title font as the polygon outline uses it for its
// edge labels (the font's point size and its DrawNumber), until fonts
// exist. Until then the size is 0 and no digits are drawn; tests may
// install their own drawer.
#include <cstdint>

class CFrameInterface;

using PolygonLabelDrawer = void (*)(CFrameInterface* frame, int x, int y, int32_t value, uint32_t align);

// The point size of the font the labels are drawn in.
uint32_t PolygonLabel_GetFontSize();
// Draws value in decimal at (x, y) with the alignment (1: centred).
void PolygonLabel_DrawNumber(CFrameInterface* frame, int x, int y, int32_t value, uint32_t align);
// Installs a drawer and its font size; null restores the stand-in.
void PolygonLabel_SetDrawer(PolygonLabelDrawer drawer, uint32_t fontSize);
