/*
 * Decides whether a data error ends the program or is counted against the read in progress. Living
 * scopes form a chain from g_innermost outward through m_outer, and each compares the shared
 * failure count with its value at the start. Scopes must end in the reverse order they began,
 * since each destructor puts its own outer scope back.
 */
#include "objects/DataErrorPolicy.h"

#include <string>

#include "foundation/DataError.h"
#include "objects/TestSeams.h"

namespace
{
uint32_t g_depth = 0;
ScopedDataErrorsFailRead* g_innermost = nullptr;
uint32_t g_failures = 0;
uint32_t g_warnings = 0;
bool g_gameRunning = false;
} // namespace

ScopedDataErrorsFailRead::ScopedDataErrorsFailRead() : m_failuresAtStart(g_failures), m_outer(g_innermost)
{
    ++g_depth;
    g_innermost = this;
}

ScopedDataErrorsFailRead::ScopedDataErrorsFailRead(ContainErrors) : ScopedDataErrorsFailRead()
{
    m_contains = true;
}

ScopedDataErrorsFailRead::ScopedDataErrorsFailRead(OwnFile) : ScopedDataErrorsFailRead()
{
    m_contains = true;
    m_showsWarnings = true;
}

ScopedDataErrorsFailRead::~ScopedDataErrorsFailRead()
{
    --g_depth;
    g_innermost = m_outer;
    // Rolls the count back so that outer scopes see none of these failures: begun at 2 and now 5,
    // it returns to 2.
    if (m_contains)
        g_failures = m_failuresAtStart;
}

// Counts a failure under the setting and keeps the first report's words in
// each setting that has none yet.
void DataErrors_NoteFailure(const char* title, const char* text)
{
    ++g_failures;
    for (ScopedDataErrorsFailRead* scope = g_innermost; scope; scope = scope->m_outer)
    {
        if (scope->m_firstReport.empty())
        {
            scope->m_firstReport = title ? title : "";
            scope->m_firstReport += "\r\n\r\n";
            scope->m_firstReport += text ? text : "";
        }
        // Scopes outside a containing one must not receive its report, so the walk outward stops
        // here.
        if (scope->m_contains)
            break;
    }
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
    DataErrors_NoteFailure(title, text);
}

void DataErrors_Warn(const char* title, const char* text)
{
    ++g_warnings;
    // The innermost scope alone decides: one made for OwnFile shows the warning and counts no
    // failure, as if no scope lived.
    if (g_depth != 0 && !g_innermost->m_showsWarnings)
    {
        DataErrors_NoteFailure(title, text);
        return;
    }
    ShowMessageBoxOnce(title, text);
}

uint32_t DataErrors_WarningCount()
{
    return g_warnings;
}

void DataErrors_ForgetWarningsShown()
{
    ForgetMessageBoxesShownOnce();
}

void DataErrors_SetGameRunning(bool running)
{
    g_gameRunning = running;
}

bool DataErrors_GameRunning()
{
    return g_gameRunning;
}
