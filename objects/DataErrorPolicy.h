#pragma once
// Data errors the object reader meets (an unknown class, a missing list
// item, a stray "{") end the program by convention. A few reads of files
// the player's own runs wrote (statistics, caches, user round sets) must
// survive damage instead: while a ScopedDataErrorsFailRead lives, those
// errors are counted and make LoadFromFile/CreateFromFile fail.
#include <cstdint>
#include <string>

class ScopedDataErrorsFailRead
{
public:
    // A part of a file whose damage costs only that part (a suspended game
    // among a player's records): the errors met while the setting lives are
    // its own alone; once it ends, the settings around it and the failure
    // count see none of them.
    struct ContainErrors
    {};

    // A designer's own file read on its own (a list's item, wherever it is
    // first asked for): its errors fail its read alone, never the reads
    // around it that asked for it (a sheet asking for its folder's
    // background, a set whose brick names it), which read on without it,
    // nor the program; the parts it steps over are shown as they are
    // outside any setting, and cost the file nothing else.
    struct OwnFile
    {};

    ScopedDataErrorsFailRead();
    explicit ScopedDataErrorsFailRead(ContainErrors);
    explicit ScopedDataErrorsFailRead(OwnFile);
    ~ScopedDataErrorsFailRead();
    ScopedDataErrorsFailRead(const ScopedDataErrorsFailRead&) = delete;
    ScopedDataErrorsFailRead& operator=(const ScopedDataErrorsFailRead&) = delete;

    // Whether a data error was met since this setting began.
    bool Failed() const;
    // The first error met since this setting began: its title,
    // a blank line and its text (the file and, where the reader knows it,
    // the line); empty when none was met.
    const std::string& FirstReport() const { return m_firstReport; }

private:
    friend void DataErrors_NoteFailure(const char* title, const char* text);
    friend void DataErrors_Warn(const char* title, const char* text);
    uint32_t m_failuresAtStart;
    std::string m_firstReport;
    ScopedDataErrorsFailRead* m_outer;
    bool m_contains = false;
    bool m_showsWarnings = false;
};

bool DataErrors_FailRead();
// Failures counted so far (reads compare it before and after).
uint32_t DataErrors_FailureCount();
// Where a read meets a data error: under the setting it counts the failure
// and returns, so the caller fails its read; otherwise the report is shown
// and the program ends.
void DataErrors_Report(const char* title, const char* text);

// A damaged part of a file that the reader steps over (a file cut inside an
// object, a value that does not parse, a missing list item met while the
// game runs): under the setting it counts as a failure, as above; otherwise
// the report is shown, once for the same text, and the read goes on.
void DataErrors_Warn(const char* title, const char* text);
// Warnings shown or counted so far: a reader that would save what it read
// back compares it before and after, so that nothing it stepped over is
// written over silently.
uint32_t DataErrors_WarningCount();

// Set once the game's start-up is done, cleared when the game ends: a list
// item missing at start-up ends the program, one met while the game runs is
// a warning (the reference stays empty).
void DataErrors_SetGameRunning(bool running);
bool DataErrors_GameRunning();
