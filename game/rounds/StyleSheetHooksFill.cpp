/*
 * Gives the style sheets a function that turns a folder name into a background's index.
 */
#include "game/rounds/StyleSheetHooksFill.h"

#include "foundation/Str.h"
#include "game/bricks/StyleSheetHooks.h"
#include "game/rounds/CBackgroundDefinition.h"

namespace
{
// The first background whose folder or file name matches wins, regardless of case. No match gives
// 0, the same answer as a match on the first background.
uint32_t BackgroundOfFolder(const char* folder)
{
    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    const uint32_t count = backgrounds.GetCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        CBackgroundDefinition* background = backgrounds.GetAt(i);
        if (background && (Str_CompareNoCase(folder, background->m_FolderName.CStr()) == 0 ||
                           Str_CompareNoCase(folder, background->m_FileName.CStr()) == 0))
            return i;
    }
    return 0;
}
} // namespace

void InstallStyleSheetHooks()
{
    StyleSheetHooks hooks;
    hooks.backgroundOfFolder = &BackgroundOfFolder;
    StyleSheet_SetHooks(hooks);
}
