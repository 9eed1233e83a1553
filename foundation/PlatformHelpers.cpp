/*
 * Wraps platform services in calls with fixed buffers, plain bools and fallback answers. The
 * folder queries fetch a string and pass it through one bounded copy. Launching builds an argument
 * list for the spawn layer, while opening a document also watches the opener briefly and reports a
 * failure in a message box. Closing the main window and asking for its colour depth go through one
 * shared set of function pointers, null until the hooks are installed.
 */
#include "foundation/PlatformHelpers.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/DataError.h"
#include "platform/Clock.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/Spawn.h"
#include "platform/Window.h"

namespace
{
// Text and terminator must both fit: three characters need a size of 4, and a size of 0 is always
// refused. The buffer is untouched on failure.
bool CopyOut(const std::string& text, char* buffer, uint32_t size)
{
    if (!buffer || text.size() >= size)
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// The hooks are built on the first call, so even a call during static initialisation finds them
// ready, with null members.
MainWindowHooks& Hooks()
{
    static MainWindowHooks hooks;
    return hooks;
}
} // namespace

// --- folders ---------------------------------------------------------------------------

bool GetProgramFolder(char* buffer, uint32_t size)
{
    std::string folder;
    return Process_GetProgramFolder(folder) && CopyOut(folder, buffer, size);
}

bool SetCurrentFolderToProgram()
{
    std::string folder;
    return Process_GetProgramFolder(folder) && Process_SetCurrentFolder(folder.c_str());
}

bool GetModulePath(char* buffer, uint32_t size)
{
    std::string path;
    return Process_GetExecutablePath(path) && CopyOut(path, buffer, size);
}

bool GetTempFolder(char* buffer, uint32_t size)
{
    return CopyOut(Process_GetTempFolder(), buffer, size);
}

// --- other programs and the shell ---------------------------------------------------------

bool LaunchProgram(const char* program, const char* arguments, bool /*hidden*/, SpawnedProcess* process,
                   const char* workingFolder, bool argumentsReady)
{
    if (!program || !program[0])
        return false;
    std::vector<std::string> argv;
    if (arguments && arguments[0])
    {
        // For the text -a "b c", splitting gives the two arguments -a and b c; otherwise the whole
        // text, quotes included, is one argument.
        if (argumentsReady)
            argv = Spawn_SplitArguments(arguments);
        else
            argv.emplace_back(arguments);
    }
    return Spawn_Start(program, argv, workingFolder, process);
}

bool IsProcessRunning(SpawnedProcess* process)
{
    return process && process->IsRunning();
}

bool ShellOpen(const char* target)
{
    if (!target || !target[0])
        return false;
    // An opener that finds nothing to open with gives up within moments; one
    // still running by then is showing the target (it may wait for the
    // browser it started).
    constexpr uint32_t kOpenerWatchMs = 1500;
    SpawnedProcess opener;
    int32_t status = 0;
    // A failure is a start that did not succeed, or an exit within the watch time with a non-zero
    // status. A quick exit with status 0 counts as opened.
    if (!Spawn_OpenDocument(target, &opener) || (opener.WaitFor(kOpenerWatchMs, &status) && status != 0))
    {
        DString text;
        text.Format("No program could be started to open \"%s\".  Install a web browser, or open it yourself.", target);
        ShowMessageBox("Cannot Open", text.CStr());
        return false;
    }
    // After the start, so that the box of a failure shows over the game.
    BringDesktopToFront();
    return true;
}

// --- registry strings ---------------------------------------------------------------------------

DString RegReadString(const char* keyPath, const char* valueName, bool* found)
{
    std::string value;
    const bool read = Registry_ReadString(RegistryStore::User, keyPath, valueName, value) ||
                      Registry_ReadString(RegistryStore::Machine, keyPath, valueName, value);
    // The returned text is empty both for a missing value and for an empty one; only found tells
    // them apart.
    if (found)
        *found = read;
    DString result;
    if (read)
        result.AssignBytes(value.data(), unsigned(value.size()));
    return result;
}

bool RegWriteString(const char* keyPath, const char* valueName, const char* value)
{
    // The second store is tried only when the first refuses, so a value lands in one of them.
    return Registry_WriteString(RegistryStore::Machine, keyPath, valueName, value) ||
           Registry_WriteString(RegistryStore::User, keyPath, valueName, value);
}

// --- arithmetic and time ------------------------------------------------------------------------

int32_t MulDivShift(int32_t a, int32_t b, int32_t shift)
{
    // -1 is also a genuine result, as for a = -1, b = 1, shift = 0, so it does not prove a
    // failure.
    if (b == 0 || shift < 0 || shift > 62)
        return -1;
    // Up to a shift of 30 every step fits 64 bits (2 |a| 2^shift + |b| < 2^63);
    // a 128-bit division costs more than the lines that ask for this.
    if (shift <= 30)
    {
        // Widened before the sign is dropped, since the negated INT32_MIN does not fit 32 bits.
        // With a = -7, b = 2 and shift 0, n is 7, q is (14 + 2) / 4 = 4 and the result -4.
        const uint64_t n = uint64_t(a < 0 ? -int64_t(a) : int64_t(a)) << shift;
        const uint64_t d = uint64_t(b < 0 ? -int64_t(b) : int64_t(b));
        const auto q = int64_t((2 * n + d) / (2 * d)); // halves away from zero
        const int64_t result = (a < 0) != (b < 0) ? -q : q;
        return result < INT32_MIN || result > INT32_MAX ? -1 : int32_t(result);
    }
    const __int128 numerator = __int128(a) * (__int128(1) << shift);
    const __int128 n = numerator < 0 ? -numerator : numerator;
    const __int128 d = b < 0 ? -__int128(b) : __int128(b);
    __int128 q = (2 * n + d) / (2 * d); // halves away from zero
    if ((numerator < 0) != (b < 0))
        q = -q;
    // Tested with the sign back in place: 2^31 is out of range, but -2^31 fits.
    if (q < INT32_MIN || q > INT32_MAX)
        return -1;
    return int32_t(q);
}

uint32_t GetTickCount24()
{
    // Wraps to 0 every 2^24 ms, about 4.66 hours, so a difference of two ticks needs the same
    // mask: from 0xFFFFF0 to 0x000010 is 32 ms.
    return Clock_GetTickCount() & 0x00FFFFFFu;
}

// --- the main window ------------------------------------------------------------------------------

void MainWindow_SetHooks(const MainWindowHooks& hooks)
{
    Hooks() = hooks;
}

void PostCloseToMainWindow()
{
    if (Hooks().postClose)
        Hooks().postClose();
}

void BringDesktopToFront()
{
    if (Window_IsFullScreen())
        Window_Minimize();
}

uint32_t GetDesktopBitsPerPixel()
{
    return Hooks().desktopBitsPerPixel ? Hooks().desktopBitsPerPixel() : 32;
}
