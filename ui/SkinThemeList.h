#pragma once
// The data themes: the named list "Skin Themes" over the ".JWindowSkin"
// object files of Resources (the game sets it up), and the root window that
// gives the windows made inside it one theme of the list.
#include "objects/VirtualArrayOf.h"
#include "ui/CJWindow.h"
#include "ui/CSkinTheme.h"

class SkinThemeList : public VirtualArrayOf<CSkinTheme>
{
public:
    SkinThemeList() : VirtualArrayOf<CSkinTheme>("JWindowSkin") {}
    // A sample dialog drawn in the theme (CSkinThemeBrowsableImage).
    ListPreviewFactory GetPreviewFactory() override;
    // GetAt loads on first use, takes an index past the count as item 0
    // and gives null when the list is empty.
};

// Made on the first call, kept to the end.
SkinThemeList& GetSkinThemeList();

// A window without parent whose theme is an item of the theme list; with
// an empty list it keeps the default theme.
class CJThemeRootWindow : public CJWindow
{
public:
    explicit CJThemeRootWindow(uint32_t themeIndex);
};
