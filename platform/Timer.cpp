#include "platform/Timer.h"

#include "platform/SdlVideo.h"

#include <SDL.h>
#include <map>
#include <memory>
#include <mutex>

namespace
{

struct TimerEntry
{
    TimerCallback callback = nullptr;
    void* context = nullptr;
    SDL_TimerID sdlId = 0;
    std::recursive_mutex running; // held while the callback runs
    bool stopped = false;
};

struct Timers
{
    std::mutex lock;
    std::map<uint32_t, std::shared_ptr<TimerEntry>> entries;
    uint32_t nextId = 1;
};

Timers& GetTimers()
{
    static Timers* timers = new Timers; // outlives static destruction: SDL's thread may still call in
    return *timers;
}

std::shared_ptr<TimerEntry> Find(uint32_t id)
{
    Timers& timers = GetTimers();
    std::lock_guard guard(timers.lock);
    auto found = timers.entries.find(id);
    return found != timers.entries.end() ? found->second : nullptr;
}

// SDL's parameter is our id, not a pointer, so a call that races with Stop
// finds nothing instead of a freed entry.
Uint32 OnTimer(Uint32 interval, void* param)
{
    const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(param));
    std::shared_ptr<TimerEntry> entry = Find(id);
    if (!entry)
        return 0;
    std::lock_guard guard(entry->running);
    if (entry->stopped)
        return 0;
    entry->callback(entry->context);
    return interval;
}

} // namespace

uint32_t Timer_Start(uint32_t intervalMilliseconds, TimerCallback callback, void* context)
{
    if (!callback || !SdlVideo_AcquireSubsystem(SDL_INIT_TIMER))
        return 0;
    auto entry = std::make_shared<TimerEntry>();
    entry->callback = callback;
    entry->context = context;
    Timers& timers = GetTimers();
    uint32_t id = 0;
    {
        std::lock_guard guard(timers.lock);
        id = timers.nextId++;
        if (timers.nextId == 0)
            timers.nextId = 1;
        timers.entries[id] = entry;
    }
    // Held until SDL's id is stored, so a first call (which may stop the timer)
    // waits for it.
    std::lock_guard running(entry->running);
    entry->sdlId = SDL_AddTimer(intervalMilliseconds ? intervalMilliseconds : 1, OnTimer,
                                reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (entry->sdlId == 0)
    {
        std::lock_guard guard(timers.lock);
        timers.entries.erase(id);
        return 0;
    }
    return id;
}

void Timer_Stop(uint32_t id)
{
    std::shared_ptr<TimerEntry> entry;
    {
        Timers& timers = GetTimers();
        std::lock_guard guard(timers.lock);
        auto found = timers.entries.find(id);
        if (found == timers.entries.end())
            return;
        entry = found->second;
        timers.entries.erase(found);
    }
    // Waits out a call in progress (or passes at once from inside it).
    std::lock_guard guard(entry->running);
    entry->stopped = true;
    SDL_RemoveTimer(entry->sdlId);
}
