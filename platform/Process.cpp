/*
 * Answers questions about the running process from /proc, the environment and the password
 * database, and ends it in several ways. The command line is held as one joined string that the
 * setters replace and the getter lends out. Process_Exit is the orderly end: hook, quit flag for
 * the message boxes, then the exit handlers. Process_ExitAbruptly passes those handlers by and
 * runs only the saves registered for it. While the start-up signal handlers are installed, SIGTERM
 * and SIGINT end the process at once; the handlers found before are kept so that they can be put
 * back.
 */
#include "platform/Process.h"

#include "platform/MessageBox.h"

#include "platform/Platform.h"
#include "platform/TestSeams.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace
{

std::string& StoredCommandLine()
{
    static std::string text;
    return text;
}

ProcessExitHook& ExitHook()
{
    static ProcessExitHook hook;
    return hook;
}

void EnsureTrailingSlash(std::string& path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
}

// Home from $HOME, else from the password database.
bool GetHomeFolder(std::string& out)
{
    if (Process_GetEnvironmentVariable("HOME", out) && !out.empty())
        return true;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return false;
    // pw_dir points into buffer, so the text must be copied before this function returns.
    out = found->pw_dir;
    return !out.empty();
}

// The product's folder in the XDG folder the variable names, else in the
// home's folder of that kind, ending with '/'.
bool GetUserProductFolder(const char* variable, const char* homeFolder, std::string& out)
{
    // With the variable unset and HOME=/home/user, ".config" gives "/home/user/.config/Pellorin
    // Umbervaults/". Only the path is built; no folder is created here.
    std::string base;
    // XDG asks to ignore a relative folder.
    if (!Process_GetEnvironmentVariable(variable, base) || base.empty() || base[0] != '/')
    {
        if (!GetHomeFolder(base))
            return false;
        EnsureTrailingSlash(base);
        base += homeFolder;
    }
    EnsureTrailingSlash(base);
    out = base + kPlatformProductFolder;
    EnsureTrailingSlash(out);
    return true;
}

} // namespace

// Leaves out argv[0] and quotes arguments that are empty or hold white space, so they stay visible
// as one argument: {"game", "-x", "a b", ""} gives -x "a b" "".
std::string Process_JoinArguments(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i] ? argv[i] : "";
        if (i > 1)
            text += ' ';
        const bool quote = *arg == '\0' || std::strpbrk(arg, " \t\r\n") != nullptr;
        if (quote)
            text += '"';
        text += arg;
        if (quote)
            text += '"';
    }
    return text;
}

void Process_SetCommandLine(int argc, const char* const* argv)
{
    StoredCommandLine() = Process_JoinArguments(argc, argv);
}

bool Process_GetOwnArguments(std::vector<std::string>& out)
{
    FILE* file = std::fopen("/proc/self/cmdline", "rb");
    if (!file)
        return false;
    std::string bytes;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A read error returns before out is touched, so the caller keeps what it had.
    if (failed)
        return false;
    // Each argument ends with a NUL.
    out.clear();
    for (size_t start = 0; start < bytes.size();)
    {
        size_t end = bytes.find('\0', start);
        // Empty arguments are kept: "a\0\0b\0" gives "a", "" and "b". A last piece without its NUL
        // runs to the end of the bytes.
        if (end == std::string::npos)
            end = bytes.size();
        out.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

bool Process_TakeOwnCommandLine()
{
    std::vector<std::string> args;
    if (!Process_GetOwnArguments(args))
        return false;
    // These pointers refer to the strings in args, which must stay unchanged until the join has
    // copied their text.
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    Process_SetCommandLine(static_cast<int>(argv.size()), argv.data());
    return true;
}

void Process_SetCommandLineText(const char* text)
{
    StoredCommandLine() = text ? text : "";
}

// The pointer is good only until the stored command line is next replaced.
const char* Process_GetCommandLineText()
{
    return StoredCommandLine().c_str();
}

bool Process_GetExecutablePath(std::string& out)
{
    std::vector<char> buffer(256);
    for (;;)
    {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return false;
        // readlink cuts a long path silently and adds no NUL, so a result that fills the buffer
        // may be incomplete. Only a shorter one is accepted; otherwise the buffer doubles from 256
        // up to 65536 bytes before giving up.
        if (static_cast<size_t>(length) < buffer.size())
        {
            out.assign(buffer.data(), static_cast<size_t>(length));
            return true;
        }
        if (buffer.size() >= 65536)
            return false;
        buffer.resize(buffer.size() * 2);
    }
}

bool Process_GetProgramFolder(std::string& out)
{
    std::string path;
    if (!Process_GetExecutablePath(path))
        return false;
    const size_t slash = path.rfind('/');
    // The slash is kept: "/opt/game/bin" gives "/opt/game/".
    out = slash == std::string::npos ? path : path.substr(0, slash + 1);
    return true;
}

bool Process_GetUserConfigFolder(std::string& out)
{
    return GetUserProductFolder("XDG_CONFIG_HOME", ".config", out);
}

bool Process_GetUserCacheFolder(std::string& out)
{
    return GetUserProductFolder("XDG_CACHE_HOME", ".cache", out);
}

std::string Process_GetTempFolder()
{
    std::string folder;
    if (!Process_GetEnvironmentVariable("TMPDIR", folder) || folder.empty() || folder[0] != '/')
        folder = "/tmp";
    EnsureTrailingSlash(folder);
    return folder;
}

bool Process_SetCurrentFolder(const char* path)
{
    return path && chdir(path) == 0;
}

// Returns 0 when the size cannot be read. With 4096-byte pages, "5000 1200 ..." gives 1200 * 4096
// = 4915200.
uint64_t Process_GetResidentBytes()
{
    // statm: total and resident size in pages, then more.
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    char text[128] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    // The platform is below the number reader: the two fields' digits by
    // hand (a resident size has far fewer than 19).
    const char* at = text;
    const char* const end = text + length;
    uint64_t fields[2] = {};
    bool read = true;
    for (uint64_t& field : fields)
    {
        while (at < end && *at == ' ')
            ++at;
        const char* const digits = at;
        // Nineteen digits at most always fit in 64 bits, so the sum cannot overflow.
        for (; at < end && *at >= '0' && *at <= '9' && at - digits < 19; ++at)
            field = field * 10 + uint64_t(*at - '0');
        read = read && at > digits;
    }
    const long page = sysconf(_SC_PAGESIZE);
    return read && page > 0 ? fields[1] * uint64_t(page) : 0;
}

// A variable set to nothing still returns true with an empty out, which is why callers here test
// for empty as well. When it is unset, out is left alone.
bool Process_GetEnvironmentVariable(const char* name, std::string& out)
{
    const char* value = name ? std::getenv(name) : nullptr;
    if (!value)
        return false;
    out = value;
    return true;
}

bool Process_SetEnvironmentVariable(const char* name, const char* value)
{
    if (!name || !*name)
        return false;
    // A null value removes the variable; any other replaces what was there.
    return (value ? setenv(name, value, 1) : unsetenv(name)) == 0;
}

// Hands back the replaced hook, so a caller can restore it later.
ProcessExitHook ProcessExit_SetHooks(ProcessExitHook hook)
{
    ProcessExitHook previous = std::move(ExitHook());
    ExitHook() = std::move(hook);
    return previous;
}

void Process_Exit(int status)
{
    // The parent sees only the low eight bits of a status; masking first gives the hook that same
    // number: 256 becomes 0, -1 becomes 255.
    status &= 0xFF;
    // A hook that returns lets the exit go on.
    if (ExitHook())
        ExitHook()(status);
    // The exit handlers' saves may report a failure: nobody waits for it now.
    MessageBox_SetQuitting(true);
    std::exit(status);
}

void Process_ExitAfterDataError()
{
    Process_Exit(kProcessExitDataError);
}

namespace
{

std::vector<void (*)()>& AbruptExitSaves()
{
    static std::vector<void (*)()> saves;
    return saves;
}

} // namespace

void Process_AddAbruptExitSave(void (*save)())
{
    // A function registered twice runs once, in the place of its first registration; null is
    // ignored.
    std::vector<void (*)()>& saves = AbruptExitSaves();
    if (save && std::find(saves.begin(), saves.end(), save) == saves.end())
        saves.push_back(save);
}

void Process_ExitAbruptly(const char* line, int status)
{
    // A save that meets the same fault again (a box shown about a failed
    // write) comes back here: end without the rest.
    static volatile sig_atomic_t ending = 0;
    if (!ending)
    {
        // Set before any save runs, so that a nested call skips straight to the end instead of
        // starting the saves over.
        ending = 1;
        if (line)
        {
            std::fputs(line, stderr);
            std::fputc('\n', stderr);
            std::fflush(stderr);
        }
        std::vector<void (*)()>& saves = AbruptExitSaves();
        // Last registered runs first, the order exit handlers have too.
        for (auto save = saves.rbegin(); save != saves.rend(); ++save)
            (*save)();
    }
    // _exit does not flush stdio buffers, so output still waiting in them would be lost without
    // this.
    std::fflush(nullptr);
    _exit(status & 0xFF);
}

namespace
{

struct sigaction g_beforeStartUp[2]{};
bool g_startUpSignals = false;

void EndDuringStartUp(int)
{
    // _exit may be called from a signal handler, where std::exit may not; no exit handlers or
    // saves run.
    _exit(0);
}

} // namespace

void Process_EndOnSignalsDuringStartUp()
{
    // A second installation would store our own handler as the previous one and lose the original
    // for good.
    if (g_startUpSignals)
        return;
    struct sigaction action
    {};
    action.sa_handler = EndDuringStartUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &g_beforeStartUp[0]);
    sigaction(SIGINT, &action, &g_beforeStartUp[1]);
    g_startUpSignals = true;
}

void Process_StopEndingOnSignals()
{
    // Without an installation before it, the zeroed g_beforeStartUp entries would replace whatever
    // handlers are in force.
    if (!g_startUpSignals)
        return;
    sigaction(SIGTERM, &g_beforeStartUp[0], nullptr);
    sigaction(SIGINT, &g_beforeStartUp[1], nullptr);
    g_startUpSignals = false;
}
