#include "shell/ApplyScreenMode.h"

#include "foundation/CommandLine.h"
#include "foundation/DataError.h"
#include "foundation/Ini.h"
#include "foundation/Path.h"
#include "foundation/SettingsFile.h"
#include "foundation/DString.h"
#include "images/PixelFormat.h"
#include "platform/Window.h"
#include "shell/ScreenFrame.h"
#include "shell/StartGame.h"

namespace
{

constexpr int kDefaultDepth = 16;

// Sets width x height at depth; a 24-bit request the display cannot show is
// shown in 32 bits. False when neither can be set.
bool SetMode(CScreenFrame& screen, int width, int height, int depth)
{
    int shownWidth = width, shownHeight = height, usedDepth = depth;
    screen.SetDisplayMode(&shownWidth, &shownHeight, &usedDepth, depth);
    if (shownWidth != 0)
        return true;
    if (usedDepth != 24)
        return false;
    shownWidth = width;
    shownHeight = height;
    usedDepth = 32;
    screen.SetDisplayMode(&shownWidth, &shownHeight, &usedDepth, 32);
    return shownWidth != 0;
}

} // namespace

void ApplyScreenMode()
{
    const char* file = SettingsFile::GetFileName();
    const char* section = SettingsFile::GetSection();
    const int defaultWidth = GetDefaultScreenWidth(), defaultHeight = GetDefaultScreenHeight();
    int width = Ini_ReadInt(file, section, "Screen Width", defaultWidth);
    int height = Ini_ReadInt(file, section, "Screen Height", defaultHeight);
    Ini_WriteInt(file, section, "Screen Width", width);
    Ini_WriteInt(file, section, "Screen Height", height);
    int depth = Ini_ReadInt(file, section, "Screen Bit Depth", kDefaultDepth);

    const bool sizeFromFile = !HasCommandLineSwitch("/ScreenWidth") && !HasCommandLineSwitch("/ScreenHeight");
    const bool depthFromFile = !HasCommandLineSwitch("/ScreenBitDepth");
    const int storedWidth = width, storedHeight = height, storedDepth = depth;
    width = GetCommandLineSwitchInt("/ScreenWidth", width);
    height = GetCommandLineSwitchInt("/ScreenHeight", height);
    depth = GetCommandLineSwitchInt("/ScreenBitDepth", depth);

    CScreenFrame& screen = GetScreenFrame();
    if (!SetMode(screen, width, height, depth))
    {
        // A mode the settings file holds that no display shows (a hand edit,
        // a damaged file) would stop every start: what of it came from the
        // file, size or depth, takes the default instead and is stored, and
        // the player is told once. What the command line asks for is the
        // player's own request: it stays, and fails alone.
        const int fallbackWidth = sizeFromFile ? defaultWidth : width;
        const int fallbackHeight = sizeFromFile ? defaultHeight : height;
        const int fallbackDepth = depthFromFile ? kDefaultDepth : depth;
        const bool nothingToTry = fallbackWidth == width && fallbackHeight == height && fallbackDepth == depth;
        if (nothingToTry || !SetMode(screen, fallbackWidth, fallbackHeight, fallbackDepth))
            FatalDataError("FATAL ERROR", "Couldn't set resolution");
        width = fallbackWidth;
        height = fallbackHeight;
        depth = fallbackDepth;
        if (sizeFromFile)
        {
            Ini_WriteInt(file, section, "Screen Width", width);
            Ini_WriteInt(file, section, "Screen Height", height);
        }
        if (depthFromFile)
            Ini_WriteInt(file, section, "Screen Bit Depth", depth);
        DString text;
        if (storedDepth == depth)
            text.Format("The screen size %d x %d in \"%s\" can not be shown. The game uses %d x %d instead and keeps "
                        "it in that file.",
                        storedWidth, storedHeight, Path_GetFileName(file), width, height);
        else
            text.Format("The screen mode %d x %d at %d bits in \"%s\" can not be shown. The game uses %d x %d at %d "
                        "bits instead and keeps it in that file.",
                        storedWidth, storedHeight, storedDepth, Path_GetFileName(file), width, height, depth);
        ShowDataError(storedDepth == depth ? "Screen Size Reset" : "Screen Mode Reset", text.CStr());
    }
    // Every screen of the game is laid out for its own size: another size
    // is the window's, and the display scales the whole picture into it as
    // it does for a window the player enlarges. Full screen covers the
    // desktop and scales the same way.
    if (screen.GetWidth() != uint32_t(defaultWidth) || screen.GetHeight() != uint32_t(defaultHeight))
    {
        if (!SetMode(screen, defaultWidth, defaultHeight, depth))
            FatalDataError("FATAL ERROR", "Couldn't set resolution");
        if (!Window_IsFullScreen())
            Window_SetClientSize(width, height);
    }
    // The image code keeps the depth asked for, also after the retry in 32 bits.
    SetScreenBitDepth(uint32_t(depth));

    // The video options' slider spans 1.0 - 1.5.
    screen.SetBrightness(Ini_ReadFloatInRange(file, section, "Screen Brightness", 1.0f, 1.0f, 1.5f));
}
