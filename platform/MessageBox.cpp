#include "platform/MessageBox.h"

#include "platform/Platform.h"
#include "platform/SdlVideo.h"

#include <SDL.h>
#include <cstdio>
#include <string>

namespace {

MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

void WriteToStandardError(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s|%s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}

} // namespace

MessageBoxHook MessageBox_SetHook(MessageBoxHook hook)
{
    MessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void MessageBox_Show(const char* title, const char* text)
{
    title = title ? title : "";
    text = text ? text : "";
    if (Hook()) {
        Hook()(title, text);
        return;
    }
    const std::string utf8Title = Platform_Latin1ToUtf8(title);
    const std::string utf8Text = Platform_Latin1ToUtf8(text);
    if (!Platform_IsHeadless() && SdlVideo_Acquire()
        && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Title.c_str(), utf8Text.c_str(), nullptr) == 0)
        return;
    // Headless, or SDL could not show it: the report must not be lost.
    WriteToStandardError(utf8Title, utf8Text);
}
