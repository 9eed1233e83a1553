/*
 * Stands in for the shell's sound layer by writing each hook call into one shared recorder. The
 * hook table holds lambdas without captures, so they reach the recorder through the Recorder
 * function. GetShellSoundRecorder hands that table to the shell on its first call, and calls the
 * shell makes before then are not recorded.
 */
#include "tests/support/ShellSoundRecorder.h"

#include <algorithm>

#include "foundation/Str.h"
#include "shell/ShellSoundHooks.h"

namespace
{

ShellSoundRecorder& Recorder();

const ShellSoundHooks kRecorder = {
    [] { ++Recorder().inits; },
    [] { ++Recorder().settingsApplied; },
    [] { ++Recorder().frames; },
    [] {
        ++Recorder().stopAllSounds;
        if (Recorder().stopAllSoundsObserver)
            Recorder().stopAllSoundsObserver();
    },
    [] { ++Recorder().shutdownHandlers; },
    [] { ++Recorder().shutdowns; },
    [](const char* name, const char* folder, const char* extension1, const char* extension2) {
        ++Recorder().reloads;
        Recorder().reloadText = std::string(name) + "|" + folder + "|" + extension1 + "|" + extension2;
    },
    [](const char* name) {
        // A null name is logged as an empty string, since a std::string cannot be built from null.
        Recorder().played.emplace_back(name ? name : "");
        return false;
    },
    [](const char* name) {
        const std::vector<std::string>& files = Recorder().musicFiles;
        return name && std::any_of(files.begin(), files.end(), [name](const std::string& file) {
                   return Str_CompareNoCase(file.c_str(), name) == 0;
               });
    },
    [](const char* name) { Recorder().pendingMusic = name ? name : ""; },
    [] { ++Recorder().musicApplied; },
    [](float seconds) { Recorder().musicTime += seconds; },
};

ShellSoundRecorder& Recorder()
{
    // The recorder is never deleted, so hooks called while the program ends still find it.
    static ShellSoundRecorder* recorder = new ShellSoundRecorder;
    return *recorder;
}

} // namespace

ShellSoundRecorder& GetShellSoundRecorder()
{
    // The initialiser of a static local runs once, so later calls leave the hooks alone.
    static const bool installed = [] {
        ShellSound_SetHooks(&kRecorder);
        return true;
    }();
    (void)installed;
    return Recorder();
}
