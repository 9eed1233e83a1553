/*
 * Keeps the class records of the program in one list, finds them by name and makes objects from
 * them. Registrars add records through Add, which leaves the list unsorted; lookups scan it until
 * Sort has run and use a binary search afterwards. CreateObjectByName goes through FindByName to
 * the record's factory, or reports the name and returns null. The registry deletes the records
 * still listed when it is destroyed.
 */
#include "objects/ClassRegistry.h"

#include <algorithm>
#include <cstring>

#include "foundation/DataError.h"
#include "objects/DataErrorPolicy.h"
#include "objects/CClassInfo.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/ObjectFileReads.h"
#include "foundation/LocalizedText.h"

static const LocalizedText s_fatalErrorTitle("FATAL ERROR!",
                                             "Title of the report about an unknown class in a data file");
// The same report about a file whose damage the game survives (a player's set).
static const LocalizedText s_unknownClassTitle("Unknown Kind of Object",
                                               "Title of the report about an unknown class in a file the game goes "
                                               "on without");
// Registered for translators beside the title; the object model itself never shows it.
static const LocalizedText s_corruptedData(
    "The executable or data file appears to have become corrupted. Please reinstall the product, or contact the "
    "vendor for assistance.",
    "Advice shown with fatal data errors");

ClassRegistry::~ClassRegistry()
{
    for (uint32_t i = 0; i < m_records.GetCount(); ++i)
        delete m_records[i];
}

const char* ClassRegistry::GetItemName(uint32_t index)
{
    return index < m_records.GetCount() ? m_records[index]->GetName() : nullptr;
}

DString* ClassRegistry::GetNameAt(DString* out, uint32_t index)
{
    *out = m_records[index]->GetName();
    return out;
}

void ClassRegistry::RemoveAt(uint32_t index)
{
    if (index < m_records.GetCount())
        m_records.RemoveAt(index);
}

bool ClassRegistry::Add(CClassInfo* record, uint32_t)
{
    if (!record)
        return false;
    // Only a class of the very same name counts here: an old name or the
    // "C" retry of FindByName would let one class replace another.
    for (uint32_t i = m_records.GetCount(); i-- > 0;)
    {
        if (CompareNames(m_records[i]->GetName(), record->GetName()) != 0)
            continue;
        // A record of equal or lower version is refused, so the first of two 1.0 records stays
        // while a 1.1 replaces it. The negated test also refuses a version that is not a number.
        if (!(record->GetVersion() > m_records[i]->GetVersion()))
            return false;
        RemoveAt(i);
        // One match is enough: this check keeps a name from being listed twice.
        break;
    }
    // The new record goes to the end, where a binary search could miss it; FindByName scans until
    // the next Sort.
    SetSorted(false);
    return m_records.Add(record);
}

// Tries the current names, then the old names, then both again with a "C" in front, so "BrickBase"
// finds CBrickBase. A null name counts as empty, and index receives kNoIndex when nothing matches.
CClassInfo* ClassRegistry::FindByName(const char* name, uint32_t* index)
{
    if (!name)
        name = "";
    uint32_t found = kNoIndex;
    if (IsSorted())
    {
        found = BinarySearch(name, kNoIndex);
    }
    else
    {
        for (uint32_t i = 0; i < m_records.GetCount(); ++i)
            if (CompareNames(m_records[i]->GetName(), name) == 0)
                found = i;
    }
    // Old names are tried only after every current name has failed, so a class keeps its name even
    // if another once used it. Of two records with the same old name, the later in the list wins.
    if (found == kNoIndex)
        for (uint32_t i = 0; i < m_records.GetCount(); ++i)
            if (m_records[i]->HasOldClassName(name))
                found = i;

    if (found != kNoIndex)
    {
        if (index)
            *index = found;
        return m_records[found];
    }
    if (index)
        *index = kNoIndex;
    // The retry was formatted into a 100-byte buffer; longer names find nothing.
    if (name[0] == 'C' || std::strlen(name) > 98)
        return nullptr;
    // 98 characters, the "C" and the terminating null make exactly 100 bytes. The new name starts
    // with "C", so the call below can not retry again.
    DString prefixed;
    prefixed.Format("C%s", name);
    return FindByName(prefixed.CStr(), index);
}

CObject* ClassRegistry::CreateObjectByName(const char* name, uint32_t a, uint32_t b)
{
    CClassInfo* record = FindByName(name);
    // Abstract classes are registered with empty factories, so they must be stopped before
    // CreateObject.
    if (!record || record->IsAbstract())
    {
        // A record that was found but is abstract gets its own wording, apart from an unknown
        // name.
        ReportBadClassName(name ? name : "", record != nullptr);
        return nullptr;
    }
    return record->CreateObject(a, b);
}

void ClassRegistry::ReportBadClassName(const char* name, bool isAbstract)
{
    // A damaged or hand-edited file may hold anything on the class line:
    // the report quotes a short piece of it.
    const DString quoted = ObjectFile_QuotePiece(name);
    const DString fileText = CurrentObjectFileName().ToTextForm();
    DString report;
    if (fileText.IsNotEmpty())
        report.Format("The file \"%s\" ", fileText.CStr());
    else
        report = "An object of unknown origin ";
    if (isAbstract)
        report.AppendFormat("names the kind of object \"%s\", which can not be made on its own.", quoted.CStr());
    else
        report.AppendFormat("names a kind of object \"%s\" that this version of the game does not know: a "
                            "misspelt name, or a file made for another version.",
                            quoted.CStr());
    // Only the title depends on DataErrors_FailRead: true gives the milder one, and the report's
    // text stays the same.
    DataErrors_Report(DataErrors_FailRead() ? s_unknownClassTitle.CStr() : s_fatalErrorTitle.CStr(), report.CStr());
}

CClassInfo* ClassRegistry::GetClassAt(uint32_t index) const
{
    return index < m_records.GetCount() ? m_records[index] : nullptr;
}

uint32_t ClassRegistry::IndexOf(const CClassInfo* record) const
{
    return m_records.IndexOf(const_cast<CClassInfo*>(record));
}

// Moves records about, so an index obtained earlier may name another class afterwards.
void ClassRegistry::Sort()
{
    CClassInfo** records = m_records.GetData();
    if (m_records.GetCount() > 1)
        std::sort(records, records + m_records.GetCount(), [](const CClassInfo* a, const CClassInfo* b) {
            return CompareListOrder(a->GetName(), b->GetName()) < 0;
        });
    // Set for an empty or single-record list too, which is in order without sorting.
    SetSorted(true);
}

ClassRegistry& ClassRegistry_Get()
{
    // Built on the first call, so registrars in other source files can add to it during static
    // initialisation, whatever their order.
    static ClassRegistry registry;
    return registry;
}

ClassRegistrar::ClassRegistrar(CClassInfo* (*accessor)())
{
    // The accessor builds the record if nothing has asked for it yet, its parent's first; the
    // parent is listed only by its own registrar.
    ClassRegistry_Get().Add(accessor());
}
