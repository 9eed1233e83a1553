#include "objects/DataErrorPolicy.h"

#include "foundation/DataError.h"

namespace
{
uint32_t g_depth = 0;
uint32_t g_failures = 0;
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
