#include "platform/MessageBox.h"

#include "platform/Platform.h"
#include "platform/SdlVideo.h"
#include "platform/SdlWindow.h"
#include "platform/TestSeams.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <new>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{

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
// A 12-point proportional font's widest usual letters and its line height,
// when the font cannot be asked.
constexpr int32_t kFallbackCharWidth = 10;
constexpr int32_t kFallbackLineHeight = 16;
// Height the box takes beside its text lines: title bar, margins and the
// OK button's row.
constexpr int32_t kBoxChrome = 110;

// The Latin-1 font SDL's X11 box uses; its widths are close enough to the
// font set SDL may pick that a line measured here fits there.
constexpr char kBoxFont[] = "-*-*-medium-r-normal--0-120-*-*-p-0-iso8859-1";

SDL_Rect UsableBounds()
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = SDL_Rect{0, 0, 0, 0};
    return usable;
}

// Wrapped to the screen's width, and cut to the lines its height holds (the
// OK button must stay on the screen); *shortened tells whether lines went.
std::string FitToScreen(const char* text, bool* shortened)
{
    const SDL_Rect usable = UsableBounds();
    int32_t limit = kWrapWidth;
    if (usable.w > 0)
        limit = std::max(std::min(limit, usable.w - kScreenMargin - kBoxPadding), 1);
    Display* display = XOpenDisplay(nullptr);
    XFontStruct* font = display ? XLoadQueryFont(display, kBoxFont) : nullptr;
    std::string wrapped = MessageBox_WrapText(text, limit, [font](std::string_view line) {
        if (!font)
            return int32_t(line.size()) * kFallbackCharWidth;
        return int32_t(XTextWidth(font, line.data(), int(line.size())));
    });
    // SDL may draw with a font set a little taller than this font: leave a
    // pixel or two per line.
    const int32_t lineHeight = (font ? font->ascent + font->descent : kFallbackLineHeight) + 2;
    if (font)
        XFreeFont(display, font);
    if (display)
        XCloseDisplay(display);
    *shortened = false;
    if (usable.h <= 0)
        return wrapped;
    const int32_t lines = std::max((usable.h - kScreenMargin - kBoxChrome) / std::max(lineHeight, 1), 2);
    std::string fitted = MessageBox_ShortenText(wrapped, lines);
    *shortened = fitted.size() != wrapped.size();
    return fitted;
}

// The most characters of word that fit in maxWidth, at least one. Widths
// grow with the prefix: a doubling search, then halving, measures pieces no
// longer than twice the cut, so cutting a word of any length is linear.
size_t FittingPrefix(std::string_view word, int32_t maxWidth, const MessageBoxMeasure& measure)
{
    size_t fits = 1;
    size_t tooLong = word.size() + 1;
    for (size_t probe = 2; probe <= word.size(); probe *= 2)
    {
        if (measure(word.substr(0, probe)) > maxWidth)
        {
            tooLong = probe;
            break;
        }
        fits = probe;
    }
    while (tooLong - fits > 1)
    {
        const size_t middle = fits + (tooLong - fits) / 2;
        if (measure(word.substr(0, middle)) <= maxWidth)
            fits = middle;
        else
            tooLong = middle;
    }
    return fits;
}

// Lays one line out: words go on while they fit; a word too wide alone is cut
// at the most characters that fit.
void WrapLine(std::string_view line, int32_t maxWidth, const MessageBoxMeasure& measure, std::string& out)
{
    std::string current;
    bool started = false; // current holds the line's first word (or leading spaces)
    size_t i = 0;
    while (i < line.size())
    {
        const size_t wordStart = line.find_first_not_of(' ', i);
        const std::string_view spaces = line.substr(i, std::min(wordStart, line.size()) - i);
        if (wordStart == std::string_view::npos)
        {
            current += spaces; // trailing spaces stay with the line
            break;
        }
        const size_t wordEnd = std::min(line.find(' ', wordStart), line.size());
        std::string_view word = line.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        const std::string candidate = current + std::string(spaces) + std::string(word);
        if (measure(candidate) <= maxWidth)
        {
            current = candidate;
            started = true;
            continue;
        }
        if (started)
        {
            out += current;
            out += '\n';
            current.clear();
        }
        while (word.size() > 1)
        {
            const size_t fit = FittingPrefix(word, maxWidth, measure);
            if (fit == word.size())
                break;
            out += word.substr(0, fit);
            out += '\n';
            word.remove_prefix(fit);
        }
        current = std::string(word);
        started = true;
    }
    out += current;
}

// SDL shows an X11 box from a child process it forks and then waits for.
// Two things follow: that child must not outlive the game (a killed game
// would leave its box on the screen), and a SIGTERM or SIGINT while it is up
// must not wait for a click (a logout's SIGKILL follows soon): the box is
// taken down, the signal goes on to SDL's handler, which queues the quit the
// main loop ends the game on, and no later box waits for anyone.
struct BoxProcessWatch
{
    // Shared with the box's process, which writes its id there as it starts.
    std::atomic<pid_t>* child = nullptr;
    pid_t game = 0;
    struct sigaction previous[2]{};
};

BoxProcessWatch g_watch;
volatile sig_atomic_t g_boxUp = 0;
volatile sig_atomic_t g_endRequested = 0;

void BoxProcessStarts()
{
    if (!g_boxUp || !g_watch.child)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != g_watch.game)
        _exit(1);
    g_watch.child->store(getpid());
}

void PassOn(int signal, siginfo_t* info, void* context)
{
    const struct sigaction& previous = g_watch.previous[signal == SIGINT ? 1 : 0];
    if (previous.sa_flags & SA_SIGINFO)
    {
        if (previous.sa_sigaction)
            previous.sa_sigaction(signal, info, context);
    }
    else if (previous.sa_handler == SIG_DFL)
    {
        ::signal(signal, SIG_DFL);
        raise(signal);
    }
    else if (previous.sa_handler != SIG_IGN && previous.sa_handler)
        previous.sa_handler(signal);
}

void EndRequestedWhileBoxUp(int signal, siginfo_t* info, void* context)
{
    g_endRequested = 1;
    const pid_t box = g_watch.child ? g_watch.child->load() : 0;
    if (box > 0)
        kill(box, SIGKILL);
    PassOn(signal, info, context);
}

bool PrepareBoxProcessWatch()
{
    static std::once_flag once;
    std::call_once(once, [] {
        void* page =
            mmap(nullptr, sizeof(std::atomic<pid_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED)
            return;
        g_watch.child = new (page) std::atomic<pid_t>(0);
        pthread_atfork(nullptr, nullptr, BoxProcessStarts);
    });
    return g_watch.child != nullptr;
}

// SDL's box, with the watch above around it; false when it was not shown to
// the end (SDL could not show it, or the game is ending).
bool ShowSdlBox(const std::string& title, const std::string& text, SDL_Window* owner)
{
    if (g_endRequested)
        return false;
    const bool watched = PrepareBoxProcessWatch();
    if (watched)
    {
        g_watch.game = getpid();
        g_watch.child->store(0);
        struct sigaction action
        {};
        action.sa_sigaction = EndRequestedWhileBoxUp;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &g_watch.previous[0]);
        sigaction(SIGINT, &action, &g_watch.previous[1]);
        g_boxUp = 1;
    }
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), owner) == 0;
    if (watched)
    {
        g_boxUp = 0;
        // SDL's handler may have put itself back already; either way it is
        // the one that stays.
        sigaction(SIGTERM, &g_watch.previous[0], nullptr);
        sigaction(SIGINT, &g_watch.previous[1], nullptr);
        g_watch.child->store(0);
    }
    return shown && !g_endRequested;
}

} // namespace

std::string MessageBox_WrapText(std::string_view text, int32_t maxWidth, const MessageBoxMeasure& measure)
{
    std::string out;
    size_t start = 0;
    for (;;)
    {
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

std::string MessageBox_ShortenText(std::string_view text, int32_t maxLines)
{
    if (maxLines < 1)
        maxLines = 1;
    size_t total = 1;
    for (char c : text)
        total += c == '\n';
    if (total <= size_t(maxLines))
        return std::string(text);
    // The first lines, then one that says how many were left out.
    const size_t kept = size_t(maxLines) - 1;
    size_t end = 0;
    for (size_t line = 0; line < kept; ++line)
        end = text.find('\n', end) + 1;
    std::string out(text.substr(0, end));
    out += "[... " + std::to_string(total - kept) + " more lines; the whole text is on standard error]";
    return out;
}

MessageBoxHook MessageBox_SetHooks(MessageBoxHook hook)
{
    MessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

namespace
{
bool g_quitting = false;

// copied: the text is on standard error already, so no path below writes it there again.
void ShowBox(const char* title, const char* text, bool copied)
{
    title = title ? title : "";
    text = text ? text : "";
    if (Hook())
    {
        Hook()(title, text);
        return;
    }
    const std::string utf8Title = Platform_Latin1ToUtf8(title);
    const std::string utf8Text = Platform_Latin1ToUtf8(text);
    if (!g_quitting && !Platform_IsHeadless() && SdlVideo_Acquire())
    {
        bool shortened = false;
        const std::string shown = Platform_Latin1ToUtf8(FitToScreen(text, &shortened).c_str());
        // A text too tall for the screen is shown cut; the whole of it goes
        // where a headless box writes it.
        if (shortened && !copied)
            WriteToStandardError(utf8Title, utf8Text);
        // A box owned by an iconified window could stay out of sight.
        SDL_Window* owner = SdlWindow_Get();
        if (owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_MINIMIZED))
            owner = nullptr;
        // A shortened text is on standard error already, shown or not.
        if (ShowSdlBox(utf8Title, shown, owner) || shortened)
            return;
    }
    // Headless, or SDL could not show it: the report must not be lost.
    if (!copied)
        WriteToStandardError(utf8Title, utf8Text);
}

} // namespace

void MessageBox_SetQuitting(bool quitting)
{
    g_quitting = quitting;
}

void MessageBox_Show(const char* title, const char* text)
{
    ShowBox(title, text, false);
}

void MessageBox_ShowFatal(const char* title, const char* text)
{
    WriteToStandardError(Platform_Latin1ToUtf8(title ? title : ""), Platform_Latin1ToUtf8(text ? text : ""));
    ShowBox(title, text, true);
}

void MessageBox_Log(const char* title, const char* text)
{
    title = title ? title : "";
    text = text ? text : "";
    if (Hook())
        Hook()(title, text);
    else
        WriteToStandardError(Platform_Latin1ToUtf8(title), Platform_Latin1ToUtf8(text));
}
