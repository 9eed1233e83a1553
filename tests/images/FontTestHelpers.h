#pragma once
// Fonts over the project's own data folder (its "Resources/!default.ttf").
#include <string>

#include "FrameTestHelpers.h"
#include "images/CFont.h"
#include "images/FontFace.h"
#include "support/FileTestData.h"

inline std::string ProjectDataFolder()
{
    return std::string(PELLORIN_TEST_DATA_DIR) + "/../../data";
}

// Points the data folder at the project's data and lists its font files
// afresh; the listing is forgotten again at the end.
class ScopedFontData
{
public:
    ScopedFontData()
    {
        PrepareFrameTests();
        FontFileList::Forget();
        FontFileList::Build();
    }
    ~ScopedFontData() { FontFileList::Forget(); }
    ScopedFontData(const ScopedFontData&) = delete;
    ScopedFontData& operator=(const ScopedFontData&) = delete;

private:
    ScopedDataFolder m_data{ProjectDataFolder()};
};

// A font with its property defaults, as the font list makes them.
struct DefaultFont : CFont
{
    DefaultFont() { ResetToDefaults(); }
};
