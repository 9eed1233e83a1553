#pragma once
// Full-opacity blits of small 16-bit run-length frames with alpha planes onto
// 16-bit frames through the frame's small-sprite form
// (images/CSmallSpriteFormProperty.h): eight pixels per step, no runs walked,
// the pixels of the run-length renderers (Groups: those of the vector form).
#include "foundation/FrameRect.h"

class CFrameInterface;

// False, drawing nothing, when the source has no small-sprite form (the
// caller draws it from its runs).
template <bool Groups>
bool DrawSmallSprite16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect);
