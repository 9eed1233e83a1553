#include "objects/DataErrorPolicy.h"

#include <set>
#include <string>

#include "foundation/DataError.h"

namespace
{
uint32_t g_depth = 0;
uint32_t g_failures = 0;
uint32_t g_warnings = 0;
bool g_gameRunning = false;

std::set<std::string>& WarningsShown()
{
    static auto* shown = new std::set<std::string>;
    return *shown;
}
} // namespace

ScopedDataErrorsFailRead::ScopedDataErrorsFailRead() : m_failuresAtStart(g_failures)
{
    ++g_depth;
}

ScopedDataErrorsFailRead::~ScopedDataErrorsFailRead()
{
    --g_depth;
}

bool ScopedDataErrorsFailRead::Failed() const
{
    return g_failures != m_failuresAtStart;
}

bool DataErrors_FailRead()
{
    return g_depth != 0;
}

uint32_t DataErrors_FailureCount()
{
    return g_failures;
}

void DataErrors_Report(const char* title, const char* text)
{
    if (g_depth == 0)
        FatalDataError(title, text);
    ++g_failures;
}

void DataErrors_Warn(const char* title, const char* text)
{
    ++g_warnings;
    if (g_depth != 0)
    {
        ++g_failures;
        return;
    }
    std::string key(title ? title : "");
    key += '\n';
    key += text ? text : "";
    if (WarningsShown().insert(key).second)
        ShowMessageBox(title, text);
}

uint32_t DataErrors_WarningCount()
{
    return g_warnings;
}

void DataErrors_ForgetWarningsShown()
{
    WarningsShown().clear();
}

void DataErrors_SetGameRunning(bool running)
{
    g_gameRunning = running;
}

bool DataErrors_GameRunning()
{
    return g_gameRunning;
}
