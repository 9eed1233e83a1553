#include "shell/ApplyScreenMode.h"

#include "foundation/CommandLine.h"
#include "foundation/DataError.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "images/PixelFormat.h"
#include "shell/ScreenFrame.h"

void ApplyScreenMode()
{
    const char* file = SettingsFile::GetFileName();
    const char* section = SettingsFile::GetSection();
    int width = Ini_ReadInt(file, section, "Screen Width", 800);
    int height = Ini_ReadInt(file, section, "Screen Height", 600);
    Ini_WriteInt(file, section, "Screen Width", width);
    Ini_WriteInt(file, section, "Screen Height", height);
    int depth = Ini_ReadInt(file, section, "Screen Bit Depth", 16);

    width = GetCommandLineSwitchInt("/ScreenWidth", width);
    height = GetCommandLineSwitchInt("/ScreenHeight", height);
    depth = GetCommandLineSwitchInt("/ScreenBitDepth", depth);
    const int askedWidth = width, askedHeight = height;
    int requested = depth;

    CScreenFrame& screen = GetScreenFrame();
    int usedDepth = depth;
    screen.SetDisplayMode(&width, &height, &usedDepth, requested);
    if (width == 0)
    {
        if (usedDepth != 24)
            FatalDataError("FATAL ERROR", "Couldn't set resolution");
        width = askedWidth;
        height = askedHeight;
        usedDepth = 32;
        requested = 32;
        screen.SetDisplayMode(&width, &height, &usedDepth, requested);
        if (width == 0)
            FatalDataError("FATAL ERROR", "Couldn't set resolution");
    }
    // The image code keeps the depth asked for, also after the retry in 32 bits.
    SetScreenBitDepth(uint32_t(depth));

    screen.SetBrightness(float(Ini_ReadFloat(file, section, "Screen Brightness", 1.0f)));
}
