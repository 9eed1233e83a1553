#pragma once
// The two tinted blit types through which BlitX draws untransformed tinted
// and additive frames. The blitter code installs their makers at start-up;
// each type is made on its first use and destroyed at exit. Without a maker
// a type has no blitters and draws nothing.
class CBlitType;

using BlitTypeMaker = CBlitType* (*)();

// Replaces the makers; types made by earlier makers are destroyed, so the
// next draw makes new ones.
void BlitXTint_SetHooks(BlitTypeMaker tintAlpha, BlitTypeMaker tintAdditive);
void BlitXTint_GetHooks(BlitTypeMaker* tintAlpha, BlitTypeMaker* tintAdditive);
CBlitType* BlitX_GetTintAlphaType();
CBlitType* BlitX_GetTintAdditiveType();
