// The toolkit's answers to the game base's window-system seam, installed
// when the program loads. The seam is a constant-initialised pointer and
// the installer only stores into it, so it may run first of all: it does,
// because the test programs' child actions run a whole game from their own
// static initialisers.
#include "shell/WindowSystemSeam.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"

namespace {

const WindowSystemSeam kToolkitSeam = {
    [](CFrameInterface* screenFrame, CFont* font) -> CScreenWindow* { return new CScreenWindow(screenFrame, font); },
    [](CScreenWindow* screen) { delete screen; },
    [](CScreenWindow* screen, float seconds) { screen->Update(seconds); },
    [](CScreenWindow* screen) { screen->DrawAll(); },
    [](CScreenWindow* screen, CJWindow* window, bool centred) {
        screen->OpenWindow(window, centred ? WindowPlacement::kCentred : WindowPlacement::kNone);
    },
    [](CScreenWindow* screen) { return screen->HasChildren(); },
    [](CScreenWindow* screen) {
        const CJWindow* front = screen->GetFirstChild();
        return front ? front->GetOpacity() : -1.0f;
    },
    [](CFont* font) { JWindow_GetToolkit().defaultFont = font; },
    [](VirtualArrayBase* icons, VirtualArrayBase* textures) { SetJWindowResourceLists(icons, textures); },
};

struct SeamInstaller
{
    SeamInstaller() { WindowSystem_Install(&kToolkitSeam); }
};

const SeamInstaller g_installer __attribute__((init_priority(101)));

} // namespace
