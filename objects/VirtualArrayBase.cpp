/*
 * Implements what named lists share: reusable list ids, harmless defaults for optional features,
 * name searches and the report for a missing name. A search compares whole names first, by scan or
 * by bisection, and falls back to comparing file-name parts only when that fails. The
 * FindOrReportMissing pair runs such a search and hands a failure to ReportMissing, which either
 * warns and returns or builds the long fatal report. Bisection relies on the names standing in
 * CompareListOrder order.
 */
#include "objects/VirtualArrayBase.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/DataError.h"
#include "foundation/Path.h"
#include "foundation/PoolArray.h"
#include "foundation/ProfileSection.h"
#include "foundation/Str.h"
#include "foundation/TextUnits.h"
#include "objects/DataErrorPolicy.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/ObjectFileReads.h"

namespace
{
ProfileSection s_findFailing("VirtualArray_FindFailing", 0, 0.0f);
ProfileSection s_findSpecial1("VirtualArray_FindSpecial1", 0, 0.0f);
// Registered for the developer display; no search enters it.
ProfileSection s_findSpecial2("VirtualArray_FindSpecial2", 0, 0.0f);

// List ids: a counter of the next new id and a stack of released ones. The
// state is made on first use and its storage freed by an exit handler;
// lists destroyed after that handler (statics made before the first id was
// asked for) simply let their ids go.
struct ListIds
{
    PoolArray<uint32_t> released;
    uint32_t next = 0;
    bool closed = false;
};

ListIds& GetListIds()
{
    // The ListIds object is never deleted, so a list destroyed after the exit handler can still
    // read closed. The handler calls GetListIds only at exit, when this initialisation is long
    // complete.
    static ListIds* ids = [] {
        ListIds* made = new ListIds;
        std::atexit([] {
            GetListIds().released.Free();
            GetListIds().closed = true;
        });
        return made;
    }();
    return *ids;
}

void ReleaseListId(uint32_t id)
{
    ListIds& ids = GetListIds();
    if (ids.closed)
        return;
    // Releasing the newest id steps the counter back instead of using the stack: with next at 5,
    // releasing 4 makes next 4, while releasing 2 pushes 2.
    if (id == ids.next - 1)
        ids.next = id;
    else
        ids.released.Add(id); // should the pool refuse, the id is merely never reused
}

// The file-name part of a DString path, in the string's own width.
DString FileNamePart(const DString& path)
{
    const unsigned last = path.GetLength() - 1; // an empty path finds nothing
    const int slash = path.FindChar(u'/', last, false);
    const int backslash = path.FindChar(u'\\', last, false);
    // Both separators may occur in one path and the later one counts: in a/b\c they are at 1 and
    // 3, so the result starts at 4 and is "c". A path that ends in a separator gives an empty
    // name.
    const int at = slash > backslash ? slash : backslash;
    return at < 0 ? path : path.Mid(unsigned(at + 1));
}

// The probe order of the sorted search, shared by both name forms. compare
// gives the sign of (item name - sought name).
template <class Compare>
uint32_t Bisect(uint32_t count, bool startsWithBang, uint32_t hint, Compare compare)
{
    // Without this return the first probe would compare item 0 of an empty list.
    if (count == 0)
        return VirtualArrayBase::kNoIndex;
    // Signed 64-bit bounds let hi drop to -1 when the sought name belongs before item 0; an
    // unsigned hi would wrap and the loop would not end there.
    int64_t lo = 0;
    int64_t hi = int64_t(count) - 1;
    // A name starting with '!' is first tried at the front, since '!' sorts before digits and
    // letters. Otherwise a hint inside the list is the first probe, and one outside it, such as
    // kNoIndex, gives the middle. With 7 items and no hint the probes start at 3; if that item is
    // too low, lo becomes 4 and the next probe is 5.
    int64_t probe = startsWithBang ? 0 : (hint < count ? int64_t(hint) : hi / 2);
    for (;;)
    {
        const int order = compare(uint32_t(probe));
        // Among equal names this is whichever one a probe meets, not necessarily the first.
        if (order == 0)
            return uint32_t(probe);
        if (order < 0)
            lo = probe + 1;
        else
            hi = probe - 1;
        if (hi < lo)
            return VirtualArrayBase::kNoIndex;
        probe = (hi + lo) / 2;
    }
}

// The sought name as 8-bit text for the report.
DString ReportText(const DString& name)
{
    return name.IsWide() ? name.ToTextForm() : name;
}
} // namespace

// --- list ids -------------------------------------------------------------------

VirtualArrayBase::~VirtualArrayBase()
{
    // A list that was never asked for its id has none to give back.
    if (m_listId != kNoIndex)
        ReleaseListId(m_listId);
    m_listId = kNoIndex;
}

uint32_t VirtualArrayBase::GetListId()
{
    // The id is assigned on the first request and then kept until destruction. Released ids are
    // used before new ones, which keeps tables indexed by id short but means that an id may have
    // belonged to an earlier list.
    if (m_listId == kNoIndex)
    {
        ListIds& ids = GetListIds();
        if (!ids.released.Pop(&m_listId))
            m_listId = ids.next++;
    }
    return m_listId;
}

int VirtualArrayBase::CompareNames(const char* a, const char* b)
{
    // A null name compares as an empty one. The unsigned casts make bytes from 0x80 up sort after
    // ASCII instead of before it as negative chars, and SIZE_MAX sets no length limit.
    return TextUnits_Compare(reinterpret_cast<const unsigned char*>(a ? a : ""),
                             reinterpret_cast<const unsigned char*>(b ? b : ""), SIZE_MAX,
                             [](unsigned c) { return Str_AsciiToLower(c); });
}

// --- defaults -----------------------------------------------------------------

const DString& VirtualArrayBase::SharedEmptyString()
{
    // GetItemDescription returns a reference, so it needs a string that outlives the call.
    static const DString empty;
    return empty;
}

const DString& VirtualArrayBase::GetItemDescription(uint32_t)
{
    return SharedEmptyString();
}

DString* VirtualArrayBase::GetItemDisplayName(DString* out, uint32_t index)
{
    return GetNameAt(out, index);
}

void VirtualArrayBase::SetItemDescription(uint32_t, const DString&) {}

DString* VirtualArrayBase::GetListName(DString* out)
{
    *out = SharedEmptyString();
    return out;
}

const char* VirtualArrayBase::GetFolder()
{
    return nullptr;
}
// The defaults from here on describe a plain list of names: no objects, nothing loaded, no
// actions. Adding is refused with kNoIndex, and removing or swapping does nothing.
bool VirtualArrayBase::HasItemObjects()
{
    return false;
}
CObject* VirtualArrayBase::GetAt(uint32_t)
{
    return nullptr;
}
CClassInfo* VirtualArrayBase::GetItemClassAt(uint32_t)
{
    return nullptr;
}
CObject* VirtualArrayBase::GetItemObject(uint32_t index)
{
    return GetAt(index);
}
bool VirtualArrayBase::IsItemLoaded(uint32_t)
{
    return false;
}
bool VirtualArrayBase::IsItemLoading(uint32_t)
{
    return false;
}
VirtualArrayFolderTree* VirtualArrayBase::GetFolderTree()
{
    return nullptr;
}
void VirtualArrayBase::MarkItemUsed(uint32_t) {}
bool VirtualArrayBase::HasItemAction()
{
    return false;
}
const char* VirtualArrayBase::GetItemActionName()
{
    return "";
}
void VirtualArrayBase::DoItemAction(uint32_t) {}
void VirtualArrayBase::DoItemAction2(uint32_t) {}
void VirtualArrayBase::RemoveAll() {}
uint32_t VirtualArrayBase::AddItem(const DString&)
{
    return kNoIndex;
}
uint32_t VirtualArrayBase::AddItemText(const char*)
{
    return kNoIndex;
}
NewObjectRequest* VirtualArrayBase::CreateNewItemRequest()
{
    return nullptr;
}
uint32_t VirtualArrayBase::AddItemFromRequest(NewObjectRequest*)
{
    return kNoIndex;
}
void VirtualArrayBase::RemoveAt(uint32_t) {}
void VirtualArrayBase::Swap(uint32_t, uint32_t) {}
bool VirtualArrayBase::GetItemFlag(uint32_t)
{
    // Flags read as set by default, and the default SetItemFlag does not change that.
    return true;
}
void VirtualArrayBase::SetItemFlag(uint32_t, bool) {}

// --- searching ------------------------------------------------------------------

uint32_t VirtualArrayBase::LinearSearch(const DString& name, uint32_t hint)
{
    const uint32_t n = GetCount();
    // A matching hint wins even when an equal name stands earlier. The bounds test also turns away
    // kNoIndex.
    if (hint < n && name.CompareTextNoCase(GetItemName(hint)) == 0)
        return hint;
    for (uint32_t i = 0; i < n; ++i)
        if (name.CompareTextNoCase(GetItemName(i)) == 0)
            return i;
    // Reached only after every whole name has failed, so an exact name later in the list still
    // beats an earlier match by file name.
    return FindByFileName(name);
}

uint32_t VirtualArrayBase::FindNoProfile(const DString& name, uint32_t hint)
{
    return LinearSearch(name, hint);
}

uint32_t VirtualArrayBase::Find(const char* name, uint32_t hint)
{
    return LinearSearch(DString(name), hint);
}

bool VirtualArrayBase::IsDesignerItemName(const char* name)
{
    // Tests a prefix without regard to case; a null name is not a designer item.
    return name && Str_CompareNoCaseN(name, kDesignerFolder, std::strlen(kDesignerFolder)) == 0;
}

bool VirtualArrayBase::IsDesignerItemName(const DString& name)
{
    const unsigned length = unsigned(std::strlen(kDesignerFolder));
    // A name shorter than the folder can not carry the prefix, so it is turned away before the
    // comparison.
    return name.GetLength() >= length && name.CompareTextNoCaseN(kDesignerFolder, length) == 0;
}

int VirtualArrayBase::CompareListOrder(const char* a, const char* b)
{
    // Designer items come after all others: if only a is one, 1 - 0 gives 1 and a sorts later; if
    // only b is, the result is -1. The names decide only when both are on the same side.
    if (const int own = int(IsDesignerItemName(a)) - int(IsDesignerItemName(b)))
        return own;
    return CompareNames(a, b);
}

int VirtualArrayBase::CompareListOrder(const DString& a, const DString& b)
{
    if (const int own = int(IsDesignerItemName(a)) - int(IsDesignerItemName(b)))
        return own;
    return a.CompareNoCase(b);
}

uint32_t VirtualArrayBase::BinarySearch(const DString& name, uint32_t hint)
{
    const bool soughtOwn = IsDesignerItemName(name);
    return Bisect(GetCount(), name.GetAt(0) == u'!', hint, [&](uint32_t i) {
        const char* item = GetItemName(i);
        // Applies the same grouping as CompareListOrder, with the sought name's side worked out
        // once before the search. If the two orders differed, bisection would turn the wrong way
        // and miss items.
        if (const int own = int(IsDesignerItemName(item)) - int(soughtOwn))
            return own;
        // The comparison runs from the sought name to the item, while Bisect wants the sign of
        // item minus sought, hence the negation.
        return -name.CompareTextNoCase(item);
    });
}

uint32_t VirtualArrayBase::BinarySearch(const char* name, uint32_t hint)
{
    // A null name is sought as an empty one, because CompareListOrder accepts null.
    return Bisect(GetCount(), name && name[0] == '!', hint,
                  [&](uint32_t i) { return CompareListOrder(GetItemName(i), name); });
}

uint32_t VirtualArrayBase::FindSorted(const DString& name, uint32_t hint)
{
    const uint32_t index = BinarySearch(name, hint);
    // The fallback visits the items one by one, so a name that is absent costs a full scan even in
    // a sorted list.
    return index != kNoIndex ? index : FindByFileName(name);
}

uint32_t VirtualArrayBase::FindSorted(const char* name, uint32_t hint)
{
    const uint32_t index = BinarySearch(name, hint);
    return index != kNoIndex ? index : FindByFileName(name);
}

uint32_t VirtualArrayBase::FindByFileName(const DString& name)
{
    // Folders are ignored on both sides: seeking "new/Wood.tga" finds an item named
    // "old/wood.tga". When several items share the file name, the lowest index wins.
    const DString sought = FileNamePart(name);
    const uint32_t n = GetCount();
    for (uint32_t i = 0; i < n; ++i)
    {
        // The scope is opened anew for each item, so the section is entered once per name
        // compared, not once per search.
        ProfileScope timed(s_findSpecial1);
        if (sought.CompareTextNoCase(Path_GetFileName(GetItemName(i))) == 0)
            return i;
    }
    // Opened after the loop, so it marks that a search failed and does not time the scan.
    ProfileScope failing(s_findFailing);
    return kNoIndex;
}

uint32_t VirtualArrayBase::FindByFileName(const char* name)
{
    return FindByFileName(DString(name));
}

// --- find or fail -------------------------------------------------------------------

uint32_t VirtualArrayBase::FindOrReportMissingNoProfile(const DString& name, uint32_t hint)
{
    const uint32_t index = FindNoProfile(name, hint);
    // ReportMissing can return after a mere warning, so callers must be ready for kNoIndex.
    if (index == kNoIndex)
        ReportMissing(name);
    return index;
}

uint32_t VirtualArrayBase::FindOrReportMissing(const char* name, uint32_t hint)
{
    const uint32_t index = Find(name, hint);
    // The DString is built only on failure; a successful search does not pay for it here.
    if (index == kNoIndex)
        ReportMissing(DString(name));
    return index;
}

void VirtualArrayBase::ReportMissing(const DString& name)
{
    static constexpr uint32_t kListedItems = 10;
    // A file read while the game runs, or a player's own file read to see
    // whether it is whole: what is missing and where it is named, in a
    // sentence whoever made the file can act on; the read goes on.
    if (DataErrors_GameRunning() || DataErrors_FailRead())
    {
        DString listName;
        GetListName(&listName);
        DString report = ObjectFile_ReportedPlace();
        report.AppendFormat(" names \"%s\", which does not exist", ObjectFile_QuoteName(name).CStr());
        if (listName.IsNotEmpty())
            report.AppendFormat(": there is no such item in the list \"%s\"", ReportText(listName).CStr());
        report += ".";
        DataErrors_Warn("Not Found Error", report.CStr());
        return;
    }

    // The raw pointers sought and referrer are used down to the last paragraph of the report, so
    // the strings that own their text are kept as named locals.
    const DString soughtText = ObjectFile_QuoteName(name);
    const char* sought = soughtText.CStr();
    const DString referrerText = ReportText(CurrentObjectFileName());
    const char* referrer = referrerText.CStr();

    DString report;
    report.Format("The game is looking for some data or a file but can not find it.  "
                  "The item we are looking for is \"%s\"",
                  sought);

    DString listName;
    GetListName(&listName);
    const char* folder = GetFolder();
    // A null folder and an empty one are treated alike, as no folder.
    const bool hasFolder = folder && folder[0];
    if (listName.IsNotEmpty())
    {
        const DString listText = ReportText(listName);
        report.AppendFormat(" which should be in the \"%s\" list", listText.CStr());
        // The folder is mentioned only when it differs from the list name, ignoring case: a list
        // "Sounds" in the folder "sounds" is named once.
        if (hasFolder && listName.CompareTextNoCase(folder) != 0)
            report.AppendFormat(" located in the \"%s\" folder", folder);
    }
    else if (hasFolder)
    {
        report.AppendFormat(" which should be in the \"%s\" folder", folder);
    }

    const uint32_t count = GetCount();
    if (count == 0)
    {
        report.AppendText("\r\n\r\n***List contains no items*** ");
    }
    else
    {
        report.AppendFormat("\r\n\r\nThat list does contain the following items but \"%s\" is missing:", sought);
        // Shows at most the first ten items, numbered from 0: a list of 12 prints 0 to 9 and then
        // the dots, a list of exactly 10 prints no dots.
        for (uint32_t i = 0; i < count && i < kListedItems; ++i)
        {
            const char* itemName = GetItemName(i);
            report.AppendFormat("\r\n %d) %s", int(i), itemName ? itemName : "");
        }
        if (count > kListedItems)
            report.AppendText("\r\n ...");
    }

    if (referrerText.IsEmpty())
        report.AppendText("\r\n\r\nThe item was referenced by an unknown source");
    else
        report.AppendFormat("\r\n\r\nThe item was referenced by \"%s\"", referrer);

    report.AppendText("\r\n\r\nThis could mean:");
    // The arguments follow the order of the placeholders: the referrer is the file that changed,
    // the sought name is what it needs. Rewording the text means reordering them to match.
    report.AppendFormat("\r\n\r\n   A) You recently got a new file, some art or a new program EXE, possible \"%s\", "
                        "and the new file requires some other new file, \"%s\", to make them work.  "
                        "You should be able to get these other files by doing a get.  "
                        "It is also possible that someone else did not check these files in yet.  "
                        "If doing a get doesn't fix the problem them find out who changed \"%s\" "
                        "and ask them to add the new \"%s\" files.",
                        referrer, sought, referrer, sought);
    report.AppendText("\r\n\r\n or");
    // Here the sought name comes first, since it is the deleted item, and the two then alternate
    // through five placeholders.
    report.AppendFormat("\r\n\r\n   B) You (or someone else) deleted \"%s\" but it is being used by \"%s\".  "
                        "You need to un-delete \"%s\" or manually edit the text for \"%s\" "
                        "to make it no longer reference \"%s\"",
                        sought, referrer, sought, referrer, sought);

    // Start-up can not do without what it asks for.
    DataErrors_Report("Fatal Not Found Error", report.CStr());
}
