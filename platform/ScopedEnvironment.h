#pragma once
// Sets environment variables (null removes one) for this process and the
// programs it starts meanwhile, and puts the old values back at the end.
#include <string>
#include <vector>

#include "platform/Process.h"

class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const char* name, const char* value)
    {
        std::string old;
        const bool had = Process_GetEnvironmentVariable(name, old);
        saved_.push_back({name, had, old});
        Process_SetEnvironmentVariable(name, value);
    }
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            Process_SetEnvironmentVariable(it->name, it->had ? it->value.c_str() : nullptr);
    }

private:
    struct Saved
    {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<Saved> saved_;
};
