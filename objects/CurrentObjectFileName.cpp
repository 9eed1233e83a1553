#include "objects/CurrentObjectFileName.h"

DString& CurrentObjectFileName()
{
    static DString name("Program.EXE");
    return name;
}

ScopedObjectPropertyName::ScopedObjectPropertyName(const char* property) : m_length(CurrentObjectFileName().GetLength())
{
    DString& name = CurrentObjectFileName();
    name += ":";
    name += property;
}

ScopedObjectPropertyName::~ScopedObjectPropertyName()
{
    // Scopes end in the reverse order they began, so the name still starts
    // with what this one found.
    DString& name = CurrentObjectFileName();
    const unsigned length = name.GetLength();
    if (length > m_length)
        name.Delete(m_length, length - m_length);
}
