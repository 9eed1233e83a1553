/*
 * Owns one shared instance of each built-in blit type and makes them known: by name to the
 * registry, and by hook to the frame code. The instances sit in a function-local static, so the
 * getters that return them work even before RegisterBlitTypes has run, and callers must not delete
 * what they get. The two tinted types are the exception: BlitX makes them through factories given
 * to it here.
 */
#include "blit/BlitTypeRegistration.h"

#include "blit/BlendBlitTypes.h"
#include "blit/CBlendAmplifyLightBlitType.h"
#include "blit/CNormalBlitType.h"
#include "blit/CNormalScaleBlitType.h"
#include "blit/CShadowBlitType.h"
#include "blit/CTiledNormalBlitType.h"
#include "blit/CTransparentMaskBlitType.h"
#include "blit/CWrappedBlitType.h"
#include "blit/ScreenBlitTypes.h"
#include "blit/SubPixelLine.h"
#include "images/BlitXTintTypes.h"
#include "images/CBlitType.h"
#include "images/FrameDrawingHooks.h"

namespace
{
// Members are constructed in this order, so of the two blend types blendBlackBias enters their
// shared list first; the blend table is built in the list's first instance and copied to the later
// ones.
struct BuiltInTypes
{
    CNormalBlitType normal;
    CTransparentMaskBlitType transparentMask;
    CBlendBlitType blendBlackBias;
    CBlendBlitType blendTestLight;
    CShadowBlitType blitAsShadow;
    CNormalScaleBlitType normalScale;
    CBlendAmplifyLightBlitType blendAmplifyLight;
    // Code's own types, which data never names.
    CWrappedBlitType wrapped;
    CTiledNormalBlitType tiledNormal;
};

// The first call runs all the constructors, which also install the span tables. The addresses then
// stay valid until the program exits.
BuiltInTypes& Types()
{
    static BuiltInTypes types;
    return types;
}
} // namespace

void RegisterBlitTypes()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work, so a call made from within the registration also returns at once.
    registered = true;
    BuiltInTypes& t = Types();
    BlitType_Register("Normal", &t.normal);
    BlitType_Register("Transparent Mask", &t.transparentMask);
    BlitType_Register("Blend Black Bias", &t.blendBlackBias);
    BlitType_Register("Blend Test Light", &t.blendTestLight);
    BlitType_Register("Blit As Shadow", &t.blitAsShadow);
    BlitType_Register("Normal Scale", &t.normalScale);
    BlitType_Register("Blend Amplify Light", &t.blendAmplifyLight);
    // The display's own types, which data never names.
    RegisterScreenBlitTypes();
    // What frames ask of the blitters.
    FrameDrawingHooks hooks = FrameDrawing_GetHooks();
    // Only this field of the fetched copy changes, so hooks set earlier by other code survive the
    // write back.
    hooks.wrappedBlitType = &t.wrapped;
    FrameDrawing_SetHooks(hooks);
    InstallSubPixelLineHooks();
    // BlitX's tinted fast path; made on first use.
    BlitXTint_SetHooks([]() -> CBlitType* { return new CTintAlphaBlitType; },
                       []() -> CBlitType* { return new CTintAdditiveBlitType; });
}

CBlitType* GetNormalBlitType()
{
    return &Types().normal;
}

CBlitType* GetTransparentMaskBlitType()
{
    return &Types().transparentMask;
}

CBlitType* GetBlendBlackBiasBlitType()
{
    return &Types().blendBlackBias;
}

CBlitType* GetBlendAmplifyLightBlitType()
{
    return &Types().blendAmplifyLight;
}

CBlitType* GetShadowBlitType()
{
    return &Types().blitAsShadow;
}

CBlitType* GetNormalScaleBlitType()
{
    return &Types().normalScale;
}

// The same object the frame hook points to, so a setting changed through this pointer also affects
// what frames draw with it.
CBlitType* GetWrappedBlitType()
{
    return &Types().wrapped;
}

CBlitType* GetTiledNormalBlitType()
{
    return &Types().tiledNormal;
}

// Not part of BuiltInTypes: this relies on RegisterBlitTypes having handed BlitX its factories.
// The same holds for the additive type.
CBlitType* GetTintAlphaBlitType()
{
    return BlitX_GetTintAlphaType();
}

CBlitType* GetTintAdditiveBlitType()
{
    return BlitX_GetTintAdditiveType();
}
