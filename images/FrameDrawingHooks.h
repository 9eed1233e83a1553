#pragma once
// What frames ask of the higher folders while they draw: the sub-pixel line
// drawers (one segment, and a run of them) and which blit type is the
// wrapped one (installed by the blitters when they register their types),
// and where a blit error is reported (installed by the game base). Tests
// install their own. Nothing installed: sub-pixel lines draw nothing, no
// type is the wrapped one and reports go nowhere.
#include <cstdint>

class CBlitType;
class CColor;
class CFrameInterface;
struct SubPixelSegment;

using SubPixelLineDrawer = void (*)(CFrameInterface* frame, float x1, float y1, float x2, float y2,
                                    const CColor& color);
// Draws the segments in order, each exactly as the single drawer would.
using SubPixelLinesDrawer = void (*)(CFrameInterface* frame, const SubPixelSegment* segments, uint32_t count,
                                     const CColor& color);
using BlitErrorReporter = void (*)(const char* text);

struct FrameDrawingHooks
{
    SubPixelLineDrawer drawSubPixelLine = nullptr;
    SubPixelLinesDrawer drawSubPixelLines = nullptr;
    CBlitType* wrappedBlitType = nullptr;
    BlitErrorReporter reportBlitError = nullptr;
};

// Each installer copies the table, changes its own entries and sets it back.
void FrameDrawing_SetHooks(const FrameDrawingHooks& hooks);
const FrameDrawingHooks& FrameDrawing_GetHooks();
