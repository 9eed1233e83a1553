#pragma once
// The setting of the build tests: screen depth 16, generic image files on,
// and a count of the loading-screen lines that hold a given text (one per
// build from source images).
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/images/FrameTestHelpers.h"
#include "foundation/LoadingLines.h"
#include "images/PixelFormat.h"
#include "foundation/File.h"
#include "tests/support/TempFolder.h"

class ScopedBuildSetting
{
public:
    explicit ScopedBuildSetting(const char* buildLine) : m_buildLine(buildLine)
    {
        PrepareFrameTests();
        SetScreenBitDepth(16);
        SetGenericImageFiles(true);
        LoadingLines_SetHooks([this](const char* text, bool, int) {
            if (std::strstr(text, m_buildLine.c_str()))
                ++m_builds;
            return 0;
        });
    }
    ~ScopedBuildSetting()
    {
        LoadingLines_SetHooks({});
        SetScreenBitDepth(0);
    }
    ScopedBuildSetting(const ScopedBuildSetting&) = delete;
    ScopedBuildSetting& operator=(const ScopedBuildSetting&) = delete;

    // The builds shown since the last call.
    int TakeBuilds()
    {
        const int builds = m_builds;
        m_builds = 0;
        return builds;
    }

private:
    std::string m_buildLine;
    int m_builds = 0;
};

// Empties a build test's data folder of sources and caches; for the game's
// own data it gets the data tools' mark file, else it is a designer's.
inline void ResetDataFolder(const TempFolder& folder, bool gameData)
{
    std::filesystem::remove_all(folder.File("Resources"));
    std::filesystem::remove_all(folder.File("Cache"));
    std::filesystem::remove(folder.File(kGameDataMarkFile));
    if (gameData)
        folder.WriteText(kGameDataMarkFile, "made by the data tools\n");
}
