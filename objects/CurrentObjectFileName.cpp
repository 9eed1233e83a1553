#include "objects/CurrentObjectFileName.h"

#include <charconv>
#include <vector>

#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/CPropertyDescriptor.h"

DString& CurrentObjectFileName()
{
    static DString name("Program.EXE");
    return name;
}

namespace
{
// The element number the next property name takes; 0 for none.
uint32_t g_elementNumber = 0;

// The array elements being read, outermost first: the current name as far
// as each one's part ("...:Round 2"), and its object. A file read inside
// (another name altogether) does not start with it.
struct ElementLevel
{
    DString prefix;
    const CObject* object;
};

std::vector<ElementLevel>& ElementLevels()
{
    static auto* levels = new std::vector<ElementLevel>;
    return *levels;
}

DString DisplayNameOf(const CObject* object)
{
    CClassInfo* info = object->GetClassInfo();
    CPropertyDescriptor* property = info ? info->FindProperty("Display Name", nullptr) : nullptr;
    DString name = property ? property->ToText(object) : DString();
    name.TrimLeft();
    name.TrimRight();
    return name;
}
} // namespace

ScopedObjectPropertyName::ScopedObjectPropertyName(const char* property, const CObject* object)
    : m_length(CurrentObjectFileName().GetLength())
{
    DString& name = CurrentObjectFileName();
    name += ":";
    name += property;
    if (g_elementNumber != 0)
    {
        // Without printf: every round of a set and every brick of a round
        // is named so.
        char number[16] = " ";
        *std::to_chars(number + 1, number + sizeof number - 1, unsigned(g_elementNumber)).ptr = 0;
        name += number;
        g_elementNumber = 0;
        if (object)
        {
            ElementLevels().push_back(ElementLevel{name, object});
            m_element = true;
        }
    }
}

bool CurrentObjectFileName_NamedElement(unsigned* end, DString* name)
{
    const DString& current = CurrentObjectFileName();
    const std::vector<ElementLevel>& levels = ElementLevels();
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
    {
        const unsigned length = level->prefix.GetLength();
        if (length > current.GetLength() || current.MidN(0, length).Compare(level->prefix) != 0)
            continue;
        DString shown = DisplayNameOf(level->object);
        if (shown.IsEmpty())
            continue;
        *end = length;
        *name = shown;
        return true;
    }
    return false;
}

uint32_t CurrentObjectFileName_TakeElementNumber()
{
    const uint32_t number = g_elementNumber;
    g_elementNumber = 0;
    return number;
}

void CurrentObjectFileName_PutElementNumber(uint32_t number)
{
    g_elementNumber = number;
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
    if (m_element)
        ElementLevels().pop_back();
    DString& name = CurrentObjectFileName();
    const unsigned length = name.GetLength();
    if (length > m_length)
        name.Delete(m_length, length - m_length);
}
