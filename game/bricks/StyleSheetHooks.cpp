#include "game/bricks/StyleSheetHooks.h"

StyleSheetHooks& StyleSheet_Hooks()
{
    static constinit StyleSheetHooks hooks;
    return hooks;
}

uint32_t StyleSheetHooks_BackgroundOfFolder(const char* folder)
{
    return StyleSheet_Hooks().backgroundOfFolder ? StyleSheet_Hooks().backgroundOfFolder(folder) : 0;
}
