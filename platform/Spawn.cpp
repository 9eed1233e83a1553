/*
 * Starts programs through posix_spawn and follows each one until its exit status is collected.
 * Spawn_Start prepares the arguments and file actions and puts the new process id in a handle. The
 * system gives out a status only once, so IsRunning and Wait keep it in the handle for later
 * calls. A handle dropped before that passes its id to a list guarded by a mutex, which the next
 * Spawn_Start sweeps. The handles themselves have no lock.
 */
#include "platform/Spawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

// Programs whose handles were dropped while they still ran; reaped whenever
// another program is started, so they never pile up as zombies.
std::mutex& OrphanMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<pid_t>& Orphans()
{
    static std::vector<pid_t> orphans;
    return orphans;
}

void ReapOrphans()
{
    std::lock_guard<std::mutex> guard(OrphanMutex());
    auto& orphans = Orphans();
    for (size_t i = 0; i < orphans.size();)
    {
        // Asks for one known id at a time; waiting for any child would swallow the status of a
        // program that still has a handle.
        const pid_t done = waitpid(orphans[i], nullptr, WNOHANG);
        // ECHILD means there is no such child left to wait for, so the entry goes as well. After
        // another error it stays for the next sweep.
        if (done == orphans[i] || (done < 0 && errno == ECHILD))
        {
            // The last entry fills the gap and the index stays, so the moved entry is looked at
            // next.
            orphans[i] = orphans.back();
            orphans.pop_back();
        }
        else
        {
            ++i;
        }
    }
}

int32_t StatusFromWait(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // SIGKILL, number 9, gives 137, which looks the same as a program that itself exits with 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

class SpawnAttributes
{
public:
    SpawnAttributes() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnAttributes()
    {
        if (ok_)
            posix_spawn_file_actions_destroy(&actions_);
    }
    bool Ok() const { return ok_; }
    posix_spawn_file_actions_t* Actions() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

} // namespace

SpawnedProcess::~SpawnedProcess()
{
    Forget();
}

SpawnedProcess::SpawnedProcess(SpawnedProcess&& other) noexcept
    : id_(other.id_), ended_(other.ended_), status_(other.status_)
{
    // The emptied source has nothing to forget, so the id has one owner and cannot reach the
    // orphan list through it.
    other.id_ = 0;
}

SpawnedProcess& SpawnedProcess::operator=(SpawnedProcess&& other) noexcept
{
    if (this != &other)
    {
        // A program this handle still follows must go to the orphan list before its id is
        // overwritten.
        Forget();
        id_ = other.id_;
        ended_ = other.ended_;
        status_ = other.status_;
        other.id_ = 0;
    }
    return *this;
}

void SpawnedProcess::Forget()
{
    // An id whose status was collected must stay off the list, because the system may give the
    // number to another process.
    if (id_ > 0 && !ended_)
    {
        std::lock_guard<std::mutex> guard(OrphanMutex());
        Orphans().push_back(id_);
    }
    id_ = 0;
    ended_ = false;
    status_ = 0;
}

bool SpawnedProcess::IsRunning()
{
    if (id_ <= 0 || ended_)
        return false;
    int status = 0;
    const pid_t done = waitpid(id_, &status, WNOHANG);
    if (done == 0)
        return true;
    ended_ = true;
    // A failed waitpid also counts as the end, with status -1, so later calls do not ask again.
    status_ = done == id_ ? StatusFromWait(status) : -1;
    return false;
}

bool SpawnedProcess::Wait(int32_t* exitStatus)
{
    if (id_ <= 0)
        return false;
    if (!ended_)
    {
        int status = 0;
        pid_t done;
        // A signal handled here can interrupt the wait; without the retry a running program would
        // be recorded as ended.
        while ((done = waitpid(id_, &status, 0)) < 0 && errno == EINTR)
        {}
        ended_ = true;
        status_ = done == id_ ? StatusFromWait(status) : -1;
    }
    if (exitStatus)
        *exitStatus = status_;
    return true;
}

bool SpawnedProcess::WaitFor(uint32_t milliseconds, int32_t* exitStatus)
{
    // Short naps: an opener that fails does so within a few of them.
    constexpr uint32_t kNapMs = 10;
    // Time is counted in naps: 20 ms gives checks at 0, 10 and 20, and 0 ms checks once without
    // sleeping.
    for (uint32_t waited = 0;; waited += kNapMs)
    {
        if (!IsRunning())
            break;
        if (waited >= milliseconds)
            return false;
        const timespec nap{0, long(kNapMs) * 1000000L};
        nanosleep(&nap, nullptr);
    }
    // IsRunning is false for an empty handle too, so that case is told apart here.
    if (id_ <= 0)
        return false;
    if (exitStatus)
        *exitStatus = status_;
    return true;
}

bool SpawnedProcess::Kill()
{
    // Once the status is collected the id may belong to a stranger, so no signal is sent. A killed
    // program is not marked as ended; its status still has to be collected.
    return id_ > 0 && !ended_ && kill(id_, SIGKILL) == 0;
}

bool Spawn_Start(const char* program, const std::vector<std::string>& arguments, const char* workingFolder,
                 SpawnedProcess* process)
{
    ReapOrphans();
    if (!program || !*program)
        return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    // The entries point into the caller's strings, which outlive the call; the casts only satisfy
    // the parameter type.
    argv.push_back(const_cast<char*>(program));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    if (!attributes.Ok())
        return false;
    // No inherited files beyond the standard streams.
    if (posix_spawn_file_actions_addclosefrom_np(attributes.Actions(), 3) != 0)
        return false;
    if (workingFolder && *workingFolder &&
        posix_spawn_file_actions_addchdir_np(attributes.Actions(), workingFolder) != 0)
        return false;

    pid_t id = 0;
    // A bare name is looked up in $PATH, as a shell would; a path is used as it is.
    const bool search = std::strchr(program, '/') == nullptr;
    const int error = search ? posix_spawnp(&id, program, attributes.Actions(), nullptr, argv.data(), environ)
                             : posix_spawn(&id, program, attributes.Actions(), nullptr, argv.data(), environ);
    if (error != 0)
        return false;
    // When the caller passes no handle, this one's destructor puts the id on the orphan list, so
    // the program is still reaped.
    SpawnedProcess started;
    started.id_ = id;
    if (process)
        *process = std::move(started);
    return true;
}

std::vector<std::string> Spawn_SplitArguments(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : text)
    {
        if (c == '"')
        {
            // Setting inWord lets "" produce an empty word. Quotes may also sit inside a word: a"b
            // c"d gives the single word ab cd.
            quoted = !quoted;
            inWord = true;
        }
        else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n'))
        {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        }
        else
        {
            word += c;
            inWord = true;
        }
    }
    // The last word has no white space after it; a quote left open runs to the end of the text.
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

bool Spawn_OpenDocument(const char* target, SpawnedProcess* opener)
{
    if (!target || !*target)
        return false;
    std::string argument = target;
    // A name starting with '-' is a file here, never an option of the opener.
    if (argument[0] == '-')
        argument = "./" + argument;
    return Spawn_Start("xdg-open", {argument}, nullptr, opener);
}
