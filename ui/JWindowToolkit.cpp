/*
 * Keeps the window toolkit's shared state in one lazily made object and fills its texture and
 * shade entries. Setting the resource lists clears texturesTaken, and taking the textures sets it
 * again, looks each one up by name and rebuilds the shade tables for the display depth. The edge
 * colours are separate globals, so resetting the toolkit leaves them as they are.
 */
#include "ui/JWindowToolkit.h"

#include <initializer_list>

#include "images/CFrameInterface.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"
#include "objects/VirtualArrayBase.h"
#include "ui/CJWindow.h"
#include "ui/TestSeams.h"
#include "ui/WindowHandle.h"

CColor WindowLightColor(255, 255, 255, 24);
CColor WindowLighterColor(255, 255, 255, 48);
CColor WindowDarkColor(0, 0, 0, 128);
CColor WindowDarkerColor(0, 0, 0, 160);

void JWindow_DimEdgeColors(bool dimmed)
{
    const uint8_t scale = dimmed ? 2 : 1;
    // Worked out from the full alpha rather than the current one, so dimming twice still gives 12,
    // 24, 64 and 80.
    WindowLightColor.Set(255, 255, 255, uint8_t(24 / scale));
    WindowLighterColor.Set(255, 255, 255, uint8_t(48 / scale));
    WindowDarkColor.Set(0, 0, 0, uint8_t(128 / scale));
    WindowDarkerColor.Set(0, 0, 0, uint8_t(160 / scale));
}

namespace
{

JWindowToolkit*& ToolkitSlot()
{
    static JWindowToolkit* toolkit = nullptr;
    return toolkit;
}

void FreeShadeTables(JWindowToolkit& toolkit)
{
    for (CPalette** table : {&toolkit.shadeDarkest, &toolkit.shadeDark, &toolkit.shadeLight, &toolkit.shadeLightest})
    {
        // Nulled after deletion so that a later call finds nothing to free twice.
        delete *table;
        *table = nullptr;
    }
}

CPalette* BuildShadeTable(uint32_t grey)
{
    auto* table = new CPalette;
    table->BuildHslRemapTable(GetGamePalette(), grey, 1, 255, 1, 255, nullptr);
    return table;
}

// The frame the list holds under the name (its flag set), or null.
CFrameInterface* TakeTexture(VirtualArrayBase* list, const char* name)
{
    // Find is asked first, so an absent name gives null without reaching the lookup that reports
    // missing items.
    if (!list || list->Find(name, VirtualArrayBase::kNoIndex) == VirtualArrayBase::kNoIndex)
        return nullptr;
    const uint32_t index = list->FindOrReportMissing(name, VirtualArrayBase::kNoIndex);
    list->SetItemFlag(index, true);
    // An item of another type also gives null, though its flag has been set by then.
    return dynamic_cast<CFrameInterface*>(list->GetAt(index));
}

} // namespace

JWindowToolkit& JWindow_GetToolkit()
{
    JWindowToolkit*& toolkit = ToolkitSlot();
    if (!toolkit)
        toolkit = new JWindowToolkit;
    return *toolkit;
}

void UiTestSeams::DeleteWindow(CJWindow* window)
{
    delete window;
}

void JWindow_ResetToolkit()
{
    // Closed windows are deleted while the toolkit still holds its state.
    JWindow_DeleteClosedWindows();
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    // Must come before the assignment below, which overwrites the owning pointers and would leak
    // the tables.
    FreeShadeTables(toolkit);
    CScreenWindow* screen = toolkit.screenWindow;
    // Assigns into the existing object, so references from JWindow_GetToolkit stay valid.
    toolkit = JWindowToolkit();
    toolkit.screenWindow = screen;
}

void JWindow_TakeWindowTextures()
{
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    toolkit.texturesTaken = true;
    // The list's own converter chain makes them fit the display as they load.
    VirtualArrayBase* list = toolkit.textureList;
    toolkit.windowTexture = TakeTexture(list, "Window Texture");
    toolkit.titleTile = TakeTexture(list, "Window Title Tile");
    toolkit.inactiveWindowTexture = TakeTexture(list, "Inactive Window Texture");
    // A missing inactive texture shares the active one's pointer, which may itself be null.
    if (!toolkit.inactiveWindowTexture)
        toolkit.inactiveWindowTexture = toolkit.windowTexture;
    toolkit.inactiveTitleTile = TakeTexture(list, "Inactive Window Title Tile");
    if (!toolkit.inactiveTitleTile)
        toolkit.inactiveTitleTile = toolkit.titleTile;
    // Textures can be taken again after new lists are set, so the earlier tables go first. At
    // other depths than 8 bits they stay null.
    FreeShadeTables(toolkit);
    if (GetScreenBitDepth() == 8)
    {
        toolkit.shadeDarkest = BuildShadeTable(40);
        toolkit.shadeDark = BuildShadeTable(80);
        toolkit.shadeLight = BuildShadeTable(200);
        toolkit.shadeLightest = BuildShadeTable(245);
    }
}

void SetJWindowResourceLists(VirtualArrayBase* iconList, VirtualArrayBase* windowTextureList)
{
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    toolkit.iconList = iconList;
    toolkit.textureList = windowTextureList;
    // Textures taken from lists given before (a game object that has gone)
    // are not this list's: the next window takes them again.
    toolkit.texturesTaken = false;
}

void SetJWindowInputBindings(void* controlSet, int32_t flag, int32_t player)
{
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    toolkit.inputControlSet = controlSet;
    toolkit.inputFlag = flag;
    toolkit.inputPlayer = player;
}
