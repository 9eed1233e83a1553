/*
 * Fills a constant table with small adapters that turn each hook call into a call on the screen
 * window or the toolkit, then hands the table's address to the shell.
 */
#include "ui/WindowSystemHooksFill.h"

#include "shell/WindowSystemHooks.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/WindowHandle.h"

namespace
{

constexpr WindowSystemHooks kToolkitWindowSystem = {
    [](CFrameInterface* screenFrame, CFont* font) -> CScreenWindow* { return new CScreenWindow(screenFrame, font); },
    [](CScreenWindow* screen) {
        // Inside a pass the second call returns at once, and the deletion waits for the outermost
        // pass to end.
        screen->Destroy();
        JWindow_DeleteClosedWindows();
    },
    [](CScreenWindow* screen, float seconds) { screen->Update(seconds); },
    [](CScreenWindow* screen) { screen->DrawAll(); },
    [](CScreenWindow* screen, CJWindow* window, bool centred) {
        screen->OpenWindow(window, centred ? WindowPlacement::kCentred : WindowPlacement::kNone);
    },
    [](CScreenWindow* screen) { return screen->HasChildren(); },
    [](CScreenWindow* screen) {
        const CJWindow* front = screen->GetFirstChild();
        // -1 tells the caller there is no child window to ask.
        return front ? front->GetOpacity() : -1.0f;
    },
    [](CFont* font) { JWindow_GetToolkit().defaultFont = font; },
    [](VirtualArrayBase* icons, VirtualArrayBase* textures) { SetJWindowResourceLists(icons, textures); },
};

} // namespace

void InstallWindowSystemHooks()
{
    WindowSystem_SetHooks(&kToolkitWindowSystem);
}
