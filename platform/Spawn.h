#pragma once
// Starting other programs. Arguments always travel as an argument vector
// (posix_spawn), never through a shell, so no character in them (';', '$()',
// quotes, '|') changes what runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A started program. Ending the handle does not end the program; one that is
// still running is reaped later in the background, so none is left a zombie.
class SpawnedProcess
{
public:
    SpawnedProcess() = default;
    ~SpawnedProcess();
    SpawnedProcess(SpawnedProcess&& other) noexcept;
    SpawnedProcess& operator=(SpawnedProcess&& other) noexcept;
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    bool IsValid() const { return id_ > 0; }
    int32_t GetId() const { return id_; }

    // True while the program runs (checked without waiting).
    bool IsRunning();
    // Waits for the end; the status is the exit code, or 128 + the signal
    // number for a program killed by a signal. False for an empty handle.
    bool Wait(int32_t* exitStatus = nullptr);
    // Waits at most `milliseconds` of real time (whatever clock tests put in
    // place); true when the program ended by then, with its status as Wait.
    bool WaitFor(uint32_t milliseconds, int32_t* exitStatus = nullptr);
    // Ends the program at once (SIGKILL); the caller still Waits for it.
    bool Kill();

private:
    friend bool Spawn_Start(const char*, const std::vector<std::string>&, const char*, SpawnedProcess*);
    void Forget();

    int32_t id_ = 0;
    bool ended_ = false;
    int32_t status_ = 0;
};

// Starts `program` (a path, or a bare name looked up in $PATH) with the
// arguments after the program name, in `workingFolder` (null: ours). The
// program inherits our environment and standard streams, and none of our
// other open files. `process` may be null. False when it could not start
// (including a program that does not exist).
bool Spawn_Start(const char* program, const std::vector<std::string>& arguments, const char* workingFolder,
                 SpawnedProcess* process);

// Splits a ready-made argument text into words at white space; double quotes
// group white space into a word and are removed ("" gives an empty word).
std::vector<std::string> Spawn_SplitArguments(std::string_view text);

// Opens a document, folder or web address with the user's preferred program
// (xdg-open). True when the opener started; it is not waited for. `opener`
// (may be null) receives it, so a caller can see whether it failed.
bool Spawn_OpenDocument(const char* target, SpawnedProcess* opener = nullptr);
