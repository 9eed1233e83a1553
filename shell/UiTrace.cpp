#include "shell/UiTrace.h"

#include <cstdio>
#include <string>

#include "platform/Process.h"
#include "shell/TestSeams.h"

namespace
{
UiTraceListener g_listener = nullptr;
void* g_context = nullptr;

// The file the variable names now, or empty.
std::string TraceFileName()
{
    std::string name;
    if (!Process_GetEnvironmentVariable("PELLORIN_UI_TRACE", name) || name.empty())
        return {};
    if (name[0] != '/')
    {
        std::string folder;
        if (Process_GetProgramFolder(folder))
            name = folder + name;
    }
    return name;
}
} // namespace

void UiTrace_Write(const char* line)
{
    if (!line)
        return;
    const std::string file = TraceFileName();
    if (!file.empty())
    {
        // Opened per line: lines are rare, and each is on disk before the next
        // event (a test reads the file while the program runs).
        if (std::FILE* out = std::fopen(file.c_str(), "ab"))
        {
            std::fputs(line, out);
            std::fputc('\n', out);
            std::fflush(out);
            std::fclose(out);
        }
    }
    if (g_listener)
        g_listener(line, g_context);
}

void UiTrace_SetListener(UiTraceListener listener, void* context)
{
    g_listener = listener;
    g_context = context;
}
