/*
 * Holds the shared theme list in a function-local static and gives a parentless window the theme
 * at an index.
 */
#include "ui/SkinThemeList.h"

#include "ui/CSkinThemeBrowsableImage.h"

ListPreviewFactory SkinThemeList::GetPreviewFactory()
{
    return &CSkinThemeBrowsableImage::Create;
}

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
