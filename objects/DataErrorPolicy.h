#pragma once
// Data errors the object reader meets (an unknown class, a missing list
// item, a stray "{") end the program by convention. A few reads of files
// the player's own runs wrote (statistics, caches, user round sets) must
// survive damage instead: while a ScopedDataErrorsFailRead lives, those
// errors are counted and make LoadFromFile/CreateFromFile fail.
#include <cstdint>

class ScopedDataErrorsFailRead
{
public:
    ScopedDataErrorsFailRead();
    ~ScopedDataErrorsFailRead();
    ScopedDataErrorsFailRead(const ScopedDataErrorsFailRead&) = delete;
    ScopedDataErrorsFailRead& operator=(const ScopedDataErrorsFailRead&) = delete;

    // Whether a data error was met since this setting began.
    bool Failed() const;

private:
    uint32_t m_failuresAtStart;
};

bool DataErrors_FailRead();
// Failures counted so far (reads compare it before and after).
uint32_t DataErrors_FailureCount();
// Where a read meets a data error: under the setting it counts the failure
// and returns, so the caller fails its read; otherwise the report is shown
// and the program ends.
void DataErrors_Report(const char* title, const char* text);
