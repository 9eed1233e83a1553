#pragma once
// The named special values of number properties, kept in a CNamedValueList
// made by the first addition and owned by the property.
#include <cstdint>

#include "foundation/DString.h"

class CNamedValueList;

// Appends (name, value word), making the list first when *list is null.
void NamedValues_Add(CNamedValueList** list, const char* name, uint32_t value);
// An owned copy of the entries; null for null.
CNamedValueList* NamedValues_Copy(CNamedValueList* list);
// The first entry named so (case-insensitive); -1 when none or no list.
uint32_t NamedValues_IndexOfName(CNamedValueList* list, const DString& name);
