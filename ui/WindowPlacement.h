#pragma once
// AddChild's, OpenWindow's and Place's placements (the numbers are the
// toolkit's own). The "Previous" ones place against the child added just
// before; the others against the reference window. Offsets are in layout
// units unless CJWindow::kPixelOffsets; the default offset is the parent's margin at
// its edges and its spacing between windows.
enum class WindowPlacement : int
{
    kNone = 0,                // linked only, the rectangle kept
    kTopLeft = 1,             // inside the parent's decoration
    kTopRight = 2,            // inside the parent's decoration
    kTopRightOverCaption = 3, // measured from the very top
    kBottomRight = 4,
    kAtOffset = 5,      // the offsets from the top-left (CJWindow::kKeepInParent keeps it inside)
    kCentred = 6,       // in the parent's visible area
    kBelow = 7,         // left edges aligned
    kBelowPrevious = 8, // the first child goes top-left
    kBelowRightAligned = 9,
    kBelowPreviousRightAligned = 10,
    kCentredBelow = 11, // centred in the parent's visible width
    kCentredBelowPrevious = 12,
    kRightOf = 13, // top edges aligned
    kRightOfPrevious = 14,
    kRightOfCentred = 15, // centred on the reference's height
    kRightOfPreviousCentred = 16,
    kRightOfBottomAligned = 17,
    kRightOfPreviousBottomAligned = 18,
    kPastRightEdge = 19, // just outside the parent's right edge, its full height
    kLeftOf = 20,        // top edges aligned
    kLeftOfPrevious = 21,
    kAtMouse = 22, // kept inside the parent
    kBottomLeft = 23,
    kAboveCentred = 24, // centred on the reference's width
    kAbovePreviousCentred = 25,
    kCentredOn = 26,
    kCentredOnPrevious = 27,
};
