#pragma once
#include "foundation/DString.h"

// The process-wide name of the object file being read ("Program.EXE" when
// none is). The object-file reader sets it and restores it around every read;
// every fatal data report quotes it as the referrer.
DString& CurrentObjectFileName();
// The current name, ":" and a property name: what a lookup or read on behalf
// of that property puts there, so that a report names both.
DString CurrentObjectFileNameWithProperty(const char* property);

// Names the file being read for the life of the object, then restores the
// name it found, so nested reads report the innermost file.
class ScopedObjectFileName
{
public:
    explicit ScopedObjectFileName(const char* name) : m_saved(CurrentObjectFileName())
    {
        CurrentObjectFileName() = name;
    }
    ~ScopedObjectFileName() { CurrentObjectFileName() = m_saved; }
    ScopedObjectFileName(const ScopedObjectFileName&) = delete;
    ScopedObjectFileName& operator=(const ScopedObjectFileName&) = delete;

private:
    DString m_saved;
};
