#pragma once
// The class-information record of a registered class: its name, parent,
// schema number, instance size, factories and property descriptors. As a
// named list its items are the properties (item i is property i). Records
// are built on first use by the class's accessor and live until the class
// registry deletes them at exit. See objects/ClassRegistration.h for how a
// class gets one.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/PoolAllocated.h"
#include "foundation/PoolArray.h"
#include "objects/OwnedObjectList.h"
#include "objects/VirtualArray.h"

class CObject;
class CPropertyDescriptor;

// The two 32-bit words are passed through from the caller (contained-object
// properties pass their factory arguments; most callers pass 0 and -1).
using ObjectFactoryFn = CObject* (*)(uint32_t a, uint32_t b);
// count default objects stored one after the other; null for count 0 or
// when memory is short. Element i is at first + i x instance size.
using ObjectArrayFactoryFn = CObject* (*)(uint32_t count, uint32_t a, uint32_t b);
// Destroys every element of such an array and frees it.
using ObjectArrayDeleterFn = void (*)(CObject* first);
// Adds the class's own descriptors to its record.
using PropertyRegistrationFn = void (*)(CClassInfo& info);

struct ClassFactories
{
    ObjectFactoryFn create = nullptr;
    ObjectArrayFactoryFn createArray = nullptr;
    ObjectArrayDeleterFn deleteArray = nullptr;
};

class CClassInfo : public VirtualArray, public PoolAllocated
{
public:
    // Builds the record in the documented order and stores it into *slot
    // before the property-registration function runs, so that the
    // function's own calls of the class accessor get this record. parent is
    // null only for the root class.
    CClassInfo(CClassInfo** slot, const char* name, float declaredVersion, CClassInfo* parent, uint32_t instanceSize,
               bool isAbstract, const ClassFactories& factories, PropertyRegistrationFn registerProperties);
    // Deletes the descriptors and clears the class's slot, so that a late
    // accessor call builds a fresh record instead of using a freed one.
    ~CClassInfo() override;

    // --- named list: the properties -----------------------------------------
    const char* GetItemName(uint32_t index) override; // property name, null past the end
    DString* GetNameAt(DString* out, uint32_t index) override;
    uint32_t GetCount() override { return m_properties.GetCount(); }

    // --- objects ------------------------------------------------------------------
    // The factory's object (null from the factory, or for a class without
    // one, is returned as is).
    virtual CObject* CreateObject(uint32_t a, uint32_t b);
    virtual CObject* CreateArray(uint32_t count, uint32_t a, uint32_t b);
    void DeleteArray(CObject* first);
    CObject* GetArrayElement(CObject* first, uint32_t index) const;

    // --- properties -----------------------------------------------------------------
    // Stores the factory arguments in the descriptor and appends it; the
    // record owns it from here on.
    void AddProperty(CPropertyDescriptor* descriptor, uint32_t factoryA = 0, uint32_t factoryB = 0xFFFFFFFFu);
    CPropertyDescriptor* GetLastProperty() const;
    CPropertyDescriptor* GetProperty(uint32_t index) const
    {
        return index < m_properties.GetCount() ? m_properties[index] : nullptr;
    }
    uint32_t GetPropertyCount() const { return m_properties.GetCount(); }
    uint32_t GetInheritedPropertyCount() const { return m_inheritedCount; }
    // By name (starting at a process-wide hint, since files list properties
    // in declaration order), then by old name; *index -1 when absent.
    CPropertyDescriptor* FindProperty(const char* name, uint32_t* index);
    CPropertyDescriptor* FindPropertyByOffset(uint32_t memberOffset) const;
    CPropertyDescriptor* FindPropertyClaimingName(const char* name) const;
    const char* GetPropertyName(uint32_t index) const;

    // --- names ------------------------------------------------------------------------
    const char* GetName() const { return m_name; }
    // Without the leading "C" when the next letter is upper case.
    const char* GetShortName() const;
    void SetDisplayName(const char* name) { m_displayName = name; }
    // The display name, or the name derived from the class name with spaces
    // before its capitals; word (may be null) is removed as a suffix, else
    // its first occurrence.
    void GetDisplayName(DString* out, const char* word) const;
    // Where the designer reads the class named as such (a window's title, a
    // conversion's label): the display name it was given, else name.
    const char* DisplayNameOr(const char* name) const { return m_displayName.IsEmpty() ? name : m_displayName.CStr(); }
    void SetDescription(const char* text) { m_description = text; }
    void GetDescription(DString* out) const { *out = m_description; }
    void SetCategory(const char* category) { m_category = category; }
    const DString& GetCategory() const { return m_category; }
    void AddOldClassName(const char* name);
    bool HasOldClassName(const char* name) const;
    // Obsolete property names the text reader skips silently.
    void AddIgnoredPropertyName(const char* name);
    // True when this class or an ancestor lists the name.
    bool IsIgnoredPropertyName(const char* name) const;

    // --- dynamic properties ----------------------------------------------------------
    // Marks the descriptor dynamic and adds it to this class and, depth
    // first, every subclass; classes made later inherit it when built.
    void AddDynamicPropertyRecursive(CPropertyDescriptor* descriptor, uint32_t flags);
    OwnedObjectList& GetDynamicPropertyList() { return m_dynamicProperties; }

    // --- the record -------------------------------------------------------------------
    // True when record is this class or an ancestor; a null record too.
    bool IsKindOf(const CClassInfo* record) const;
    CClassInfo* GetParent() const { return m_parent; }
    uint32_t GetChildCount() const { return m_children.GetCount(); }
    CClassInfo* GetChild(uint32_t index) const { return m_children[index]; }
    // The schema number: declared version + 7 x own properties, plus
    // 3 x the parent's number.
    float GetVersion() const { return m_version; }
    uint32_t GetInstanceSize() const { return m_instanceSize; }
    bool IsAbstract() const { return m_abstract != 0; }

private:
    PoolArray<CPropertyDescriptor*> m_properties;
    const char* m_name;
    DString m_displayName;
    float m_version;
    DString m_description;
    DString m_category;
    CClassInfo* m_parent;
    PoolArray<CClassInfo*> m_children;
    OwnedObjectList m_dynamicProperties{false};
    uint32_t m_inheritedCount = 0;
    uint8_t m_abstract;
    uint32_t m_instanceSize;
    PoolArray<const char*> m_oldNames;
    PoolArray<const char*> m_ignoredPropertyNames;
    ClassFactories m_factories;
    CClassInfo** m_slot;
};
