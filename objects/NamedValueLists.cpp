/*
 * Builds, copies and searches a list of named values behind a pointer that stays null until the
 * first addition, so null counts as an empty list.
 */
#include "objects/NamedValueLists.h"

#include "objects/CNamedValueList.h"

void NamedValues_Add(CNamedValueList** list, const char* name, uint32_t value)
{
    if (!*list)
        *list = new CNamedValueList;
    (*list)->Add(name, value);
}

CNamedValueList* NamedValues_Copy(CNamedValueList* list)
{
    if (!list)
        return nullptr;
    CNamedValueList* copy = new CNamedValueList;
    // Added in the same order, so indices stay valid in the copy.
    for (uint32_t i = 0; i < list->GetCount(); ++i)
        copy->Add(list->GetEntry(i)->name, list->GetValue(i));
    return copy;
}

uint32_t NamedValues_IndexOfName(CNamedValueList* list, const DString& name)
{
    if (list)
        for (uint32_t i = 0; i < list->GetCount(); ++i)
            if (name.CompareTextNoCase(list->GetItemName(i)) == 0)
                return i;
    return VirtualArrayBase::kNoIndex;
}
