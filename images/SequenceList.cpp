/*
 * Loads each sequence through its own copy of one converter chain, which the first load fills from
 * the defaults and later loads reuse.
 */
#include "images/SequenceList.h"

#include "foundation/DString.h"

SequenceList::SequenceList() : VirtualArrayOf<CSequence>("", GetSequenceFileTypeForDepth()) {}

SequenceList::~SequenceList()
{
    // The items go before the chain their builds used.
    RemoveAllSlots();
}

CObject* SequenceList::LoadItemFromFile(const char* folder, const char* fileName, CObject** out)
{
    // The caller's pointer is set before loading starts, so it already names the sequence while
    // LoadOrBuild runs.
    auto* sequence = new CSequence();
    if (out)
        *out = sequence;
    if (!m_convertersSet)
    {
        GetDefaultSequenceConverters().CopyStepsTo(m_converters);
        m_convertersSet = true;
    }
    // The sequence's settings change only this copy.
    FrameConverter chain;
    m_converters.CopyStepsTo(chain);
    sequence->LoadOrBuild(folder, fileName, &chain);
    return sequence;
}

void SequenceList::GetItemPath(uint32_t index, DString* out)
{
    // The index has a meaning only once the folder has been enumerated.
    EnsureEnumerated();
    DString itemFolder, name;
    Path_SplitText(GetItemName(index), &itemFolder, &name);
    DString base(GetFolder());
    if (!itemFolder.IsEmpty())
        base.AppendPathText(itemFolder.CStr());
    // An item Walk under Hero gives "<folder>/Hero/-Walk/Properties.txt".
    out->Format("%s/-%s/Properties.txt", base.CStr(), name.CStr());
}

SequenceList& GetSequenceList()
{
    static SequenceList list;
    return list;
}
