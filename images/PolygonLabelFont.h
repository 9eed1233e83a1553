#pragma once
// The font polygon outlines label their edges in: the game's title font,
// which the game base hands over when it gets one. Without a font the
// outlines carry no labels.
class CFont;

void PolygonLabel_SetFont(CFont* font);
CFont* PolygonLabel_GetFont();
