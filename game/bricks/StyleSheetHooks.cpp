/*
 * Keeps one process-wide table of callbacks, so code can ask a question without depending on the
 * code that answers it.
 */
#include "game/bricks/StyleSheetHooks.h"

namespace
{
constinit StyleSheetHooks s_styleSheetHooks;
} // namespace

void StyleSheet_SetHooks(const StyleSheetHooks& hooks)
{
    s_styleSheetHooks = hooks;
}

const StyleSheetHooks& StyleSheet_GetHooks()
{
    return s_styleSheetHooks;
}

uint32_t StyleSheetHooks_BackgroundOfFolder(const char* folder)
{
    return s_styleSheetHooks.backgroundOfFolder ? s_styleSheetHooks.backgroundOfFolder(folder) : 0;
}
