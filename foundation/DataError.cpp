#include "foundation/DataError.h"

#include <set>
#include <string>

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Window.h"

namespace
{

ReportBoxPost g_reportBox = nullptr;

std::set<std::string>& ShownOnce()
{
    static auto* shown = new std::set<std::string>;
    return *shown;
}

// The game's own box took it; the report is logged as a box would be.
bool PostedToGameBox(const char* title, const char* text)
{
    title = title ? title : "";
    text = text ? text : "";
    if (!g_reportBox || !g_reportBox(title, text))
        return false;
    MessageBox_Log(title, text);
    return true;
}

void ShowOverWindow(const char* title, const char* text, void (*show)(const char*, const char*))
{
    // The game draws its own pointer, which stands still while the box is up:
    // the system's arrow shows instead, free to reach the box, which the
    // main window owns (so it stays over the game).
    // Without a window (tools, start-up) there is no pointer to show.
    const bool window = Window_Exists();
    const bool wasShown = window && Cursor_IsShown();
    if (window)
    {
        Cursor_ReleaseClip();
        Cursor_ShowArrow();
    }
    show(title ? title : "", text ? text : "");
    if (window && !wasShown)
        Cursor_Hide();
}

} // namespace

void ReportBox_SetHooks(ReportBoxPost post)
{
    g_reportBox = post;
}

void ShowDataError(const char* title, const char* text)
{
    if (PostedToGameBox(title, text))
        return;
    ShowOverWindow(title, text, &MessageBox_Show);
}

void ShowFatalError(const char* title, const char* text)
{
    ShowOverWindow(title, text, &MessageBox_ShowFatal);
}

void ShowMessageBox(const char* title, const char* text)
{
    if (PostedToGameBox(title, text))
        return;
    MessageBox_Show(title ? title : "", text ? text : "");
}

bool ShowMessageBoxOnce(const char* title, const char* text)
{
    std::string key(title ? title : "");
    key += '\n';
    key += text ? text : "";
    if (!ShownOnce().insert(std::move(key)).second)
        return false;
    ShowMessageBox(title, text);
    return true;
}

void ForgetMessageBoxesShownOnce()
{
    ShownOnce().clear();
}

void FatalDataError(const char* title, const char* text)
{
    ShowFatalError(title, text);
    Process_ExitAfterDataError();
}
