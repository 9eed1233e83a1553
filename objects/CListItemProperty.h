#pragma once
// A reference to an item of a named list: the member is the item's u32
// index, files hold the item's name so data survives a list rebuilt in
// another order. A name the list does not hold is the fatal not-found
// report in the text form, unless the property falls back to its default.
#include "objects/CPropertyDescriptor.h"

class VirtualArrayBase;

// Narrows the items and folders an item-choosing editor offers.
class ListItemFilter
{
public:
    virtual ~ListItemFilter() = default;
    virtual bool AcceptItem(VirtualArrayBase* list, uint32_t index) = 0;
    virtual bool AcceptFolder(const char* folderName) = 0;
    // Whether a list's first item named "none" is offered whatever
    // AcceptItem says (list boxes offer it to every choice by default).
    virtual bool OffersNoneItem() { return true; }
};

class CListItemPropertyBase : public CPropertyDescriptor
{
public:
    CListItemPropertyBase(const char* name, TypedMember<uint32_t> member, uint32_t editorFlags, const char* defaultItem,
                          PropertySetter<uint32_t> setter, bool allowNone);

    // The list whose items the member refers to.
    virtual VirtualArrayBase* GetList() const = 0;
    virtual ListItemFilter* GetUserData() const { return m_filter; }
    void SetUserData(ListItemFilter* filter) { m_filter = filter; }

    void SetFallBackToDefault(bool on) { m_fallBack = on ? 1 : 0; }
    // Where the object keeps a name its file gave that the list does not
    // hold (a DString member): while no item is chosen in its place, the
    // name is what the object shows and writes back, so that an object read
    // with a piece missing is saved as it was read until the piece is
    // replaced.
    void SetKeptNameMember(TypedMember<DString> member) { m_keptNameOffset = member.offset; }
    // The kept name while no item is chosen, else empty.
    DString GetKeptName(const void* base) const;
    void SetShowButtons(bool edit, bool create)
    {
        m_showEdit = edit ? 1 : 0;
        m_showNew = create ? 1 : 0;
    }
    // Why the object may not hold the item (kNoIndex: none), or empty when it
    // may: an item-choosing editor offers only what is not refused. Reading
    // files asks nothing of it.
    using ItemCheck = DString (*)(CObject* object, uint32_t index);
    void SetItemCheck(ItemCheck check) { m_check = check; }
    DString RefuseItem(void* base, uint32_t index) const;
    bool HasItemCheck() const { return m_check != nullptr; }
    bool GetAllowNone() const { return m_allowNone != 0; }
    bool GetShowEdit() const { return m_showEdit != 0; }
    bool GetShowNew() const { return m_showNew != 0; }
    // The item index, through the setter when there is one.
    void SetValue(void* base, uint32_t index) { Store(base, index); }
    const char* GetDefaultItem() const { return m_defaultItem; }

    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override;
    bool IsDefault(const void* base) const override;
    bool ShouldSave(const void* base) const override;
    // Empty when the index is not an item of the list.
    DString ToText(const void* base) const override;
    // A blank text is item 0. A name the list does not hold is reported; the
    // index is then kNoIndex, and the name kept where the object keeps one.
    void FromText(void* base, const DString& text, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    // A name cut short, too long or (without fall-back) not in the list fails the read.
    bool ReadBinary(void* base, CFile* file) override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;
    void RecurseContained(void* base) override;
    void AcceptVisitor(void* base, ObjectVisitor* visitor) override;

private:
    void Store(void* base, uint32_t index);
    // The default item's index (the not-found report names the program).
    uint32_t DefaultIndex() const;
    bool KeepsNames() const { return m_keptNameOffset != kNoKeptName; }
    static constexpr uint32_t kNoKeptName = 0xFFFFFFFFu;

    const char* m_defaultItem;
    uint8_t m_allowNone;
    uint8_t m_fallBack = 0;
    uint8_t m_showEdit = 1;
    uint8_t m_showNew = 1;
    PropertySetter<uint32_t> m_setter;
    ListItemFilter* m_filter = nullptr;
    ItemCheck m_check = nullptr;
    uint32_t m_keptNameOffset = kNoKeptName;
};

class CListItemProperty : public CListItemPropertyBase
{
public:
    CListItemProperty(const char* name, TypedMember<uint32_t> member, VirtualArrayBase* list, uint32_t editorFlags,
                      const char* defaultItem, PropertySetter<uint32_t> setter, bool allowNone);

    CPropertyDescriptor* Clone() const override;
    VirtualArrayBase* GetList() const override { return m_list; }

private:
    VirtualArrayBase* m_list;
};
