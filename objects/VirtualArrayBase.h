#pragma once
// A named list ("virtual array"): the one interface through which the engine
// holds anything that has a name. Callers find an item by name, usually with
// the find-or-fail operation, and then read or load it by index.
//
// Indices are u32; kNoIndex (-1) is "not found" in results and "no hint" in
// arguments. A hint is the index where the caller expects the item (where it
// was found last time); a hint that is not a valid index is ignored.
#include <cstdint>

#include "foundation/DString.h"

class CObject;
class CClassInfo;
class NewObjectRequest;
class VirtualArrayFolderTree;

// Where a designer's own items live, outside the game's data; their item
// names begin with it ("./Rounds/Brick Style Sheets/Play/Red Copy").
inline constexpr const char* kDesignerFolder = "./Rounds/";

class VirtualArrayBase
{
public:
    static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

    VirtualArrayBase() = default;
    VirtualArrayBase(const VirtualArrayBase&) = delete;
    VirtualArrayBase& operator=(const VirtualArrayBase&) = delete;
    // Gives the list id back.
    virtual ~VirtualArrayBase();

    // --- names and descriptions -------------------------------------------
    virtual const char* GetItemName(uint32_t index) = 0;
    virtual DString* GetNameAt(DString* out, uint32_t index) = 0;
    // The shared empty string unless the list keeps descriptions.
    virtual const DString& GetItemDescription(uint32_t index);
    // The item's name, through GetNameAt.
    virtual DString* GetItemDisplayName(DString* out, uint32_t index);
    virtual void SetItemDescription(uint32_t index, const DString& description);

    // --- searching ---------------------------------------------------------
    // The base lists search linearly: the hint, then every item in order,
    // then the file-name parts (FindByFileName).
    virtual uint32_t FindNoProfile(const DString& name, uint32_t hint);
    virtual uint32_t Find(const char* name, uint32_t hint);
    // The index, or kNoIndex after the not-found report (ReportMissing says
    // when it ends the process).
    virtual uint32_t FindOrReportMissingNoProfile(const DString& name, uint32_t hint);
    virtual uint32_t FindOrReportMissing(const char* name, uint32_t hint);

    // --- the list as a whole ------------------------------------------------
    virtual DString* GetListName(DString* out); // empty by default
    virtual const char* GetFolder();            // null by default

    // --- item objects (asset lists) ------------------------------------------
    // True when the items are objects that GetAt returns and an editor may open.
    virtual bool HasItemObjects();
    virtual CObject* GetAt(uint32_t index);
    virtual CClassInfo* GetItemClassAt(uint32_t index);
    virtual CObject* GetItemObject(uint32_t index); // forwards to GetAt
    virtual bool IsItemLoaded(uint32_t index);
    virtual bool IsItemLoading(uint32_t index);
    virtual VirtualArrayFolderTree* GetFolderTree();
    virtual void MarkItemUsed(uint32_t index);

    // --- per-item action of the choosing controls (a sound list's "Play") ----
    virtual bool HasItemAction();
    virtual const char* GetItemActionName(); // "" by default
    virtual void DoItemAction(uint32_t index);
    virtual void DoItemAction2(uint32_t index);

    // --- editing ---------------------------------------------------------------
    virtual void RemoveAll();
    // The new index, or -1 when the list takes no new items.
    virtual uint32_t AddItem(const DString& name);
    virtual uint32_t AddItemText(const char* name);
    virtual NewObjectRequest* CreateNewItemRequest();
    virtual uint32_t AddItemFromRequest(NewObjectRequest* request);
    virtual void RemoveAt(uint32_t index);
    virtual void Swap(uint32_t a, uint32_t b);

    virtual uint32_t GetCount() = 0;
    virtual bool GetItemFlag(uint32_t index); // true by default
    virtual void SetItemFlag(uint32_t index, bool flag);

    // --- sorted search and the file-name fallback -----------------------------
    // The order of the sorted lists: the game's items by name
    // (CompareNames), then the designer's own items (named from
    // kDesignerFolder) by name, so that an own item never moves a game
    // item's index (a sheet's background, the first background).
    static int CompareListOrder(const char* a, const char* b);
    static int CompareListOrder(const DString& a, const DString& b);
    static bool IsDesignerItemName(const char* name);
    static bool IsDesignerItemName(const DString& name);
    // Bisection over names in CompareListOrder; a name that begins with '!'
    // is probed first at index 0, otherwise a valid hint.
    virtual uint32_t BinarySearch(const DString& name, uint32_t hint);
    virtual uint32_t BinarySearch(const char* name, uint32_t hint);
    // BinarySearch, then FindByFileName.
    virtual uint32_t FindSorted(const DString& name, uint32_t hint);
    virtual uint32_t FindSorted(const char* name, uint32_t hint);
    // The first item whose file-name part (after the last '/' or '\') equals
    // that of name, case-insensitively: Fonts/Arial also finds Other/Arial.
    virtual uint32_t FindByFileName(const DString& name);
    virtual uint32_t FindByFileName(const char* name);

    // The process-wide id of this list, given on the first call. Ids of
    // destroyed lists are handed out again: the newest released id lowers
    // the counter, older ones wait on a stack and come back first.
    uint32_t GetListId();

protected:
    // The hint, then items 0 to n - 1, then FindByFileName.
    uint32_t LinearSearch(const DString& name, uint32_t hint);
    // Builds the not-found report. While the game runs it is a warning, shown
    // once, and the caller goes on without the item; at start-up it ends the
    // process, unless data errors fail reads (DataErrors_FailRead), which
    // count it and return.
    void ReportMissing(const DString& name);

    static const DString& SharedEmptyString();
    // 8-bit names compare as the C runtime's case-insensitive comparison:
    // ASCII letters folded to lower case, then unsigned bytes (null is "").
    static int CompareNames(const char* a, const char* b);

private:
    uint32_t m_listId = kNoIndex;
};
