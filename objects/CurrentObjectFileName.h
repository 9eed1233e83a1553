#pragma once
#include <cstdint>

#include "foundation/DString.h"

class CObject;

// The process-wide name of the object file being read ("Program.EXE" when
// none is). The object-file reader sets it and restores it around every read;
// every fatal data report quotes it as the referrer.
DString& CurrentObjectFileName();

// The array element number waiting for the next property name
// (ScopedArrayElementNumber), taken away (0 left); and put back.
uint32_t CurrentObjectFileName_TakeElementNumber();
void CurrentObjectFileName_PutElementNumber(uint32_t number);

// Names the file being read for the life of the object, then restores the
// name it found, so nested reads report the innermost file. A file read in
// the middle of another (a list read on first use while an element is being
// made) leaves the outer file's waiting element number to it.
class ScopedObjectFileName
{
public:
    explicit ScopedObjectFileName(const char* name)
        : m_saved(CurrentObjectFileName()), m_elementNumber(CurrentObjectFileName_TakeElementNumber())
    {
        CurrentObjectFileName() = name;
    }
    ~ScopedObjectFileName()
    {
        CurrentObjectFileName() = m_saved;
        CurrentObjectFileName_PutElementNumber(m_elementNumber);
    }
    ScopedObjectFileName(const ScopedObjectFileName&) = delete;
    ScopedObjectFileName& operator=(const ScopedObjectFileName&) = delete;

private:
    DString m_saved;
    uint32_t m_elementNumber;
};

// Adds ":" and a property name to the current name for the life of the
// object (what a lookup or read on behalf of that property reports), then
// cuts it back. Nested properties extend the one name in place: a copy per
// level would cost memory quadratic in the depth.
class ScopedObjectPropertyName
{
public:
    // object: the object read under the name. When it is an array element
    // (a round of a set), reports name it by its "Display Name" too, as read
    // so far.
    explicit ScopedObjectPropertyName(const char* property, const CObject* object = nullptr);
    ~ScopedObjectPropertyName();
    ScopedObjectPropertyName(const ScopedObjectPropertyName&) = delete;
    ScopedObjectPropertyName& operator=(const ScopedObjectPropertyName&) = delete;

private:
    unsigned m_length;
    bool m_element = false;
};

// The innermost array element of the current name whose object has a
// display name: where its part of CurrentObjectFileName() ends (after
// "Round 2") and the name. False when no element being read has one.
bool CurrentObjectFileName_NamedElement(unsigned* end, DString* name);

// The number (from 1) of the array element about to be read, for the next
// property name added: "Round 2" instead of "Round", so that a report says
// which round or brick of a file it met. Lasts for one element's read.
class ScopedArrayElementNumber
{
public:
    explicit ScopedArrayElementNumber(uint32_t number);
    ~ScopedArrayElementNumber();
    ScopedArrayElementNumber(const ScopedArrayElementNumber&) = delete;
    ScopedArrayElementNumber& operator=(const ScopedArrayElementNumber&) = delete;
};
