#include "platform/MessageBox.h"

#include "platform/Platform.h"
#include "platform/SdlVideo.h"
#include "platform/SdlWindow.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <algorithm>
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

// The toolkit's message dialog wraps at this width too.
constexpr int32_t kWrapWidth = 500;
// Room for the box's own border and padding around the text, and a margin
// between the box and the screen's edges.
constexpr int32_t kBoxPadding = 48;
constexpr int32_t kScreenMargin = 64;
// A 12-point proportional font's widest usual letters, when the font cannot
// be asked.
constexpr int32_t kFallbackCharWidth = 10;

// The Latin-1 font SDL's X11 box uses; its widths are close enough to the
// font set SDL may pick that a line measured here fits there.
constexpr char kBoxFont[] = "-*-*-medium-r-normal--0-120-*-*-p-0-iso8859-1";

int32_t WrapLimit()
{
    SDL_Rect usable{};
    int32_t limit = kWrapWidth;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0)
        limit = std::min(limit, usable.w - kScreenMargin - kBoxPadding);
    return std::max(limit, 1);
}

std::string WrapForScreen(const char* text)
{
    const int32_t limit = WrapLimit();
    Display* display = XOpenDisplay(nullptr);
    XFontStruct* font = display ? XLoadQueryFont(display, kBoxFont) : nullptr;
    std::string wrapped = MessageBox_WrapText(text, limit, [font](std::string_view line) {
        if (!font)
            return int32_t(line.size()) * kFallbackCharWidth;
        return int32_t(XTextWidth(font, line.data(), int(line.size())));
    });
    if (font)
        XFreeFont(display, font);
    if (display)
        XCloseDisplay(display);
    return wrapped;
}

// Lays one line out: words go on while they fit; a word too wide alone is cut
// at the most characters that fit.
void WrapLine(std::string_view line, int32_t maxWidth, const MessageBoxMeasure& measure, std::string& out)
{
    std::string current;
    bool started = false; // current holds the line's first word (or leading spaces)
    size_t i = 0;
    while (i < line.size()) {
        const size_t wordStart = line.find_first_not_of(' ', i);
        const std::string_view spaces = line.substr(i, std::min(wordStart, line.size()) - i);
        if (wordStart == std::string_view::npos) {
            current += spaces; // trailing spaces stay with the line
            break;
        }
        const size_t wordEnd = std::min(line.find(' ', wordStart), line.size());
        std::string_view word = line.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        const std::string candidate = current + std::string(spaces) + std::string(word);
        if (measure(candidate) <= maxWidth) {
            current = candidate;
            started = true;
            continue;
        }
        if (started) {
            out += current;
            out += '\n';
            current.clear();
        }
        while (measure(word) > maxWidth && word.size() > 1) {
            size_t fit = 1;
            while (fit + 1 < word.size() && measure(word.substr(0, fit + 1)) <= maxWidth)
                ++fit;
            out += word.substr(0, fit);
            out += '\n';
            word.remove_prefix(fit);
        }
        current = std::string(word);
        started = true;
    }
    out += current;
}

} // namespace

std::string MessageBox_WrapText(std::string_view text, int32_t maxWidth, const MessageBoxMeasure& measure)
{
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        if (carriageReturn)
            line.remove_suffix(1);
        WrapLine(line, maxWidth, measure, out);
        if (end == std::string_view::npos)
            break;
        out += carriageReturn ? "\r\n" : "\n";
        start = end + 1;
    }
    return out;
}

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
    if (!Platform_IsHeadless() && SdlVideo_Acquire()) {
        const std::string shown = Platform_Latin1ToUtf8(WrapForScreen(text).c_str());
        // A box owned by an iconified window could stay out of sight.
        SDL_Window* owner = SdlWindow_Get();
        if (owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_MINIMIZED))
            owner = nullptr;
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Title.c_str(), shown.c_str(), owner) == 0)
            return;
    }
    // Headless, or SDL could not show it: the report must not be lost.
    WriteToStandardError(utf8Title, utf8Text);
}
