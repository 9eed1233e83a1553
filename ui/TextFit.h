#pragma once
// Text that is wider than the room it is drawn in: shortened with "..." after
// its last whole word that leaves room for it, or after its last whole
// character when not even the first word fits, so that no letter is ever cut
// by the edge of a window, a column or a title bar.
#include <cstdint>

#include "foundation/DString.h"

class CFont;
class CJWindow;

// The text as it fits in width pixels in the font: unchanged when it fits,
// when it runs over more than one line or without a font; without the
// blanks it is padded with when only they are too wide; empty when not even
// "..." fits. *first, when given, is where in text what is shown begins.
DString TextFit_ToWidth(CFont* font, const DString& text, int32_t width, uint32_t* first = nullptr);
// A dialog's title centred in width pixels, clear of its close button and
// transparency toggle on either side, and of a control of its own over the
// title bar (a "Back").
DString TextFit_Title(CJWindow& dialog, CFont* font, int32_t width);
