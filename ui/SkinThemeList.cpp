#include "ui/SkinThemeList.h"

SkinThemeList& GetSkinThemeList()
{
    static SkinThemeList list;
    return list;
}

CJThemeRootWindow::CJThemeRootWindow(uint32_t themeIndex) : CJWindow(nullptr)
{
    if (CSkinTheme* theme = GetSkinThemeList().GetAt(themeIndex))
        SetSkinTheme(theme);
}
