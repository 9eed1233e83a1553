#pragma once
// How text lines up on its x: the fonts' and the toolkit's alignment (also
// which edges CJWindow::AlignColumns keeps). Any other value is left.
namespace TextAlign
{
enum Mode : int
{
    kLeft = 0,
    kCentred = 1, // on the widest line
    kRight = 2,
};
} // namespace TextAlign
