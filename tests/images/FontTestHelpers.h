#pragma once
// Fonts over the project's own data folder (its "Resources/!default.ttf").
#include <filesystem>
#include <string>

#include "tests/images/FrameTestHelpers.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/FontFace.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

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
    ~ScopedFontData()
    {
        FontList().RemoveAll(); // the fonts loaded meanwhile, their faces with them
        FontFileList::Forget();
    }
    ScopedFontData(const ScopedFontData&) = delete;
    ScopedFontData& operator=(const ScopedFontData&) = delete;

private:
    // Glyphs stay plain 32-bit frames on a 32-bit screen, so tests can read them.
    ScopedScreenDepth m_depth{32};
    ScopedDataFolder m_data{ProjectDataFolder()};
};

// A font with its property defaults, as the font list makes them.
struct DefaultFont : CFont
{
    DefaultFont() { ResetToDefaults(); }
};

// A temporary data folder with the project's font file and the font object
// files a test writes; List() reads the font files and the font list afresh,
// and both are forgotten at the end.
class ScopedFontFolder
{
public:
    explicit ScopedFontFolder(bool withFontFile = true)
    {
        if (withFontFile)
        {
            std::filesystem::create_directories(m_dir.File("Resources"));
            std::filesystem::copy_file(ProjectDataFolder() + "/Resources/!default.ttf",
                                       m_dir.File("Resources/!default.ttf"));
        }
    }
    ~ScopedFontFolder()
    {
        // The fonts loaded meanwhile go too (their faces with them).
        FontList().RemoveAll();
        FontList().Setup("Fonts", "Resources|Fonts", 0);
        FontFileList::Forget();
    }
    ScopedFontFolder(const ScopedFontFolder&) = delete;
    ScopedFontFolder& operator=(const ScopedFontFolder&) = delete;

    // Resources/<path>.FONT.TXT of the class with the property lines given.
    void WriteFont(const std::string& path, const char* className, const std::string& lines)
    {
        m_dir.WriteText("Resources/" + path + ".FONT.TXT", std::string(className) + "\r\n{\r\n" + lines + "}\r\n");
    }
    void List()
    {
        PrepareFrameTests();
        FontFileList::Forget();
        FontFileList::Build();
        FontList().Setup("Fonts", "Resources|Fonts", 0);
    }
    const TempFolder& Dir() const { return m_dir; }

private:
    ScopedScreenDepth m_depth{32};
    TempFolder m_dir;
    ScopedDataFolder m_data{m_dir.Path()};
};
