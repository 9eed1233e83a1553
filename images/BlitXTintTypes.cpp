/*
 * Keeps one blit type for each of the two tinted modes in a function-local static; the setter
 * stores makers and drops old types, and the getters make a type when it is first asked for.
 */
#include "images/BlitXTintTypes.h"

#include <memory>

#include "images/CBlitType.h"

namespace
{
struct TintType
{
    BlitTypeMaker maker = nullptr;
    std::unique_ptr<CBlitType> type;

    CBlitType* Get()
    {
        // Without a maker, a plain CBlitType is kept until BlitXTint_SetHooks resets it.
        if (!type)
            type.reset(maker ? maker() : new CBlitType());
        return type.get();
    }
};

struct TintTypes
{
    TintType alpha;
    TintType additive;
};

TintTypes& Types()
{
    static TintTypes types;
    return types;
}
} // namespace

void BlitXTint_SetHooks(BlitTypeMaker tintAlpha, BlitTypeMaker tintAdditive)
{
    TintTypes& types = Types();
    types.alpha.maker = tintAlpha;
    types.alpha.type.reset();
    types.additive.maker = tintAdditive;
    types.additive.type.reset();
}

void BlitXTint_GetHooks(BlitTypeMaker* tintAlpha, BlitTypeMaker* tintAdditive)
{
    *tintAlpha = Types().alpha.maker;
    *tintAdditive = Types().additive.maker;
}

CBlitType* BlitX_GetTintAlphaType()
{
    return Types().alpha.Get();
}

CBlitType* BlitX_GetTintAdditiveType()
{
    return Types().additive.Get();
}
