#include "objects/CurrentObjectFileName.h"

DString& CurrentObjectFileName()
{
    static DString name("Program.EXE");
    return name;
}

namespace
{
// The element number the next property name takes; 0 for none.
uint32_t g_elementNumber = 0;
} // namespace

ScopedObjectPropertyName::ScopedObjectPropertyName(const char* property) : m_length(CurrentObjectFileName().GetLength())
{
    DString& name = CurrentObjectFileName();
    name += ":";
    name += property;
    if (g_elementNumber != 0)
    {
        DString number;
        number.Format(" %u", unsigned(g_elementNumber));
        name += number;
        g_elementNumber = 0;
    }
}

ScopedArrayElementNumber::ScopedArrayElementNumber(uint32_t number)
{
    g_elementNumber = number;
}

ScopedArrayElementNumber::~ScopedArrayElementNumber()
{
    g_elementNumber = 0;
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
