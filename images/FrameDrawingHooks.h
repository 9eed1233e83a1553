#pragma once
// What frames ask of the higher folders while they draw: the sub-pixel line
// drawer (a run of segments; one line is a run of one) and which blit type is the
// wrapped one (installed by the blitters when they register their types),
// and where a blit error is reported (installed by the game base). Tests
// install their own. Nothing installed: sub-pixel lines draw nothing, no
// type is the wrapped one and reports go nowhere.
#include <cstdint>

class CBlitType;
class CColor;
class CFrameInterface;
struct FrameRect;
struct SubPixelSegment;

// Draws the segments in order, each as it would be drawn alone; with a
// rectangle (offset space), only their pixels inside it, the same there as
// without one.
using SubPixelLinesDrawer = void (*)(CFrameInterface* frame, const SubPixelSegment* segments, uint32_t count,
                                     const CColor& color, const FrameRect* within);
using BlitErrorReporter = void (*)(const char* text);

struct FrameDrawingHooks
{
    SubPixelLinesDrawer drawSubPixelLines = nullptr;
    CBlitType* wrappedBlitType = nullptr;
    BlitErrorReporter reportBlitError = nullptr;
};

// Each installer copies the table, changes its own entries and sets it back.
void FrameDrawing_SetHooks(const FrameDrawingHooks& hooks);
const FrameDrawingHooks& FrameDrawing_GetHooks();
