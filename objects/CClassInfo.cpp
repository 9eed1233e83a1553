/*
 * Builds and queries the run-time record of a class. The constructor links the record to its
 * parent, takes over the parent's dynamic properties and clones its descriptors, then lets the
 * registration function append the class's own, so inherited properties come first in
 * m_properties. The lookups scan that array, and objects are made and deleted through factory
 * pointers that may be null. A parent's ordinary properties must be complete before a child is
 * built, because they are cloned once; a dynamic property added later still reaches existing
 * children.
 */
#include "objects/CClassInfo.h"

#include <cstring>
#include <utility>

#include "objects/CPropertyDescriptor.h"

namespace
{
// Where the last FindProperty match was: files list properties in
// declaration order, so the next name is usually the next property.
uint32_t s_findHint = 0;

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
} // namespace

CClassInfo::CClassInfo(CClassInfo** slot, const char* name, float declaredVersion, CClassInfo* parent,
                       uint32_t instanceSize, bool isAbstract, const ClassFactories& factories,
                       PropertyRegistrationFn registerProperties)
    : m_name(name), m_version(declaredVersion), m_parent(parent), m_abstract(isAbstract ? 1 : 0),
      m_instanceSize(instanceSize), m_factories(factories), m_slot(slot)
{
    if (m_parent)
    {
        m_parent->m_children.Add(this);
        OwnedObjectList& inherited = m_parent->m_dynamicProperties;
        // This record has no children yet, so each call adds to this list alone. Dynamic
        // properties that the parent gains later arrive through m_children instead.
        for (uint32_t i = 0; i < inherited.GetCount(); ++i)
            AddDynamicPropertyRecursive(std::as_const(inherited).GetAt(i), inherited.GetFlags(i));
        m_category = m_parent->m_category;
    }
    else
    {
        m_category = "Miscellaneous";
    }

    *m_slot = this;

    if (m_parent)
    {
        // Each record gets its own clones, so its destructor can delete them without touching the
        // parent's descriptors. A null clone is left out, which moves the following properties
        // down one index.
        for (uint32_t i = 0; i < m_parent->GetPropertyCount(); ++i)
            if (CPropertyDescriptor* clone = m_parent->GetProperty(i)->Clone())
                m_properties.Add(clone);
        // Taken before registration runs, so that whatever is appended afterwards counts as the
        // class's own.
        m_inheritedCount = m_properties.GetCount();
    }

    if (registerProperties)
        registerProperties(*this);

    // The schema number changes with the declared version, the number of own
    // properties and the ancestry; each step is rounded to a float.
    const uint32_t ownCount = m_properties.GetCount() - m_inheritedCount;
    // With declared version 1 and two own properties this gives 1 + 7 x 2 = 15; under a parent
    // whose number is 10 the final value is 3 x 10 + 15 = 45.
    m_version = float(double(declaredVersion) + 7.0 * double(ownCount));
    if (m_parent)
        m_version = float(3.0 * double(m_parent->m_version) + double(m_version));
}

CClassInfo::~CClassInfo()
{
    for (uint32_t i = 0; i < m_properties.GetCount(); ++i)
        delete m_properties[i];
    // The slot is cleared only while it still points here, so another record stored there since
    // stays reachable.
    if (m_slot && *m_slot == this)
        *m_slot = nullptr;
}

// --- named list ------------------------------------------------------------------

const char* CClassInfo::GetItemName(uint32_t index)
{
    return GetPropertyName(index);
}

// Unlike GetItemName this does not check the range: index must be below GetCount().
DString* CClassInfo::GetNameAt(DString* out, uint32_t index)
{
    *out = m_properties[index]->GetNameString();
    return out;
}

// --- objects -----------------------------------------------------------------------

CObject* CClassInfo::CreateObject(uint32_t a, uint32_t b)
{
    return m_factories.create ? m_factories.create(a, b) : nullptr;
}

CObject* CClassInfo::CreateArray(uint32_t count, uint32_t a, uint32_t b)
{
    return m_factories.createArray ? m_factories.createArray(count, a, b) : nullptr;
}

void CClassInfo::DeleteArray(CObject* first)
{
    if (first && m_factories.deleteArray)
        m_factories.deleteArray(first);
}

CObject* CClassInfo::GetArrayElement(CObject* first, uint32_t index) const
{
    // The step is the class's instance size, not sizeof(CObject): with a size of 48, element 2
    // starts 96 bytes in. The index is not checked, as the record does not know the array's
    // length.
    return reinterpret_cast<CObject*>(reinterpret_cast<char*>(first) + size_t(index) * m_instanceSize);
}

// --- properties ---------------------------------------------------------------------

void CClassInfo::AddProperty(CPropertyDescriptor* descriptor, uint32_t factoryA, uint32_t factoryB)
{
    if (!descriptor)
        return;
    descriptor->SetFactoryArguments(factoryA, factoryB);
    // Ownership passes even on failure: a descriptor the array can't take is deleted, so the
    // caller must not use its pointer without knowing that it was added.
    if (!m_properties.Add(descriptor))
        delete descriptor;
}

CPropertyDescriptor* CClassInfo::GetLastProperty() const
{
    const uint32_t n = m_properties.GetCount();
    return n ? m_properties[n - 1] : nullptr;
}

CPropertyDescriptor* CClassInfo::FindProperty(const char* name, uint32_t* index)
{
    const uint32_t n = m_properties.GetCount();
    uint32_t found = kNoIndex;
    CPropertyDescriptor* result = nullptr;
    if (n)
    {
        // The hint is shared by all records and may come from a longer one, or point just past the
        // last property here.
        if (s_findHint >= n)
            s_findHint = 0;
        if (m_properties[s_findHint]->GetNameString().CompareTextNoCase(name) == 0)
            found = s_findHint;
        for (uint32_t i = 0; found == kNoIndex && i < n; ++i)
            if (m_properties[i]->GetNameString().CompareTextNoCase(name) == 0)
                found = i;
        if (found != kNoIndex)
        {
            // After a match at 4 the next call tries property 5 first, and scans from 0 only if
            // that name differs.
            s_findHint = found + 1;
            result = m_properties[found];
        }
        // Old names are tried only after every current name has failed, so a current name wins
        // over another property's old one. A match here leaves the hint alone.
        for (uint32_t i = 0; !result && i < n; ++i)
        {
            const DString& oldName = m_properties[i]->GetOldName();
            if (oldName.IsNotEmpty() && oldName.CompareTextNoCase(name) == 0)
            {
                found = i;
                result = m_properties[i];
            }
        }
    }
    if (index)
        *index = found;
    return result;
}

CPropertyDescriptor* CClassInfo::FindPropertyByOffset(uint32_t memberOffset) const
{
    for (uint32_t i = 0; i < m_properties.GetCount(); ++i)
        if (m_properties[i]->GetMemberOffset() == memberOffset)
            return m_properties[i];
    return nullptr;
}

CPropertyDescriptor* CClassInfo::FindPropertyClaimingName(const char* name) const
{
    for (uint32_t i = 0; i < m_properties.GetCount(); ++i)
        if (m_properties[i]->ClaimsName(name))
            return m_properties[i];
    return nullptr;
}

const char* CClassInfo::GetPropertyName(uint32_t index) const
{
    return index < m_properties.GetCount() ? m_properties[index]->GetName() : nullptr;
}

// --- names -----------------------------------------------------------------------------

const char* CClassInfo::GetShortName() const
{
    // "CWindow" gives "Window" while "Color" stays whole. The result points into m_name or at its
    // start, so nothing is allocated.
    return m_name[0] == 'C' && IsUpper(m_name[1]) ? m_name + 1 : m_name;
}

void CClassInfo::GetDisplayName(DString* out, const char* word) const
{
    const bool derived = m_displayName.IsEmpty();
    *out = derived ? DString(GetShortName()) : m_displayName;

    // The word is removed before spaces go in, while the derived name is still in one piece:
    // "PushButton" without "Button" becomes "Push". A name equal to the word is kept, as it would
    // otherwise end up empty.
    if (word && word[0] && out->CompareTextNoCase(word) != 0 && !out->RemoveSuffixText(word))
    {
        const int at = out->FindTextNoCase(word);
        if (at >= 0)
            out->Delete(unsigned(at), unsigned(std::strlen(word)));
    }

    // Only a derived name is spaced. The i++ steps over the inserted space; without it the same
    // capital would be met again and the loop would not end. "PushButton" becomes "Push Button",
    // and each capital in a run gets its own space.
    if (derived && out->GetLength() > 1)
        for (unsigned i = 1; i < out->GetLength(); ++i)
            if (out->GetAt(i) >= u'A' && out->GetAt(i) <= u'Z')
                out->InsertChar(i++, u' ');
}

void CClassInfo::AddOldClassName(const char* name)
{
    // Only the pointer is stored, so the string must outlive the record; the same holds for
    // ignored property names.
    m_oldNames.Add(name);
}

bool CClassInfo::HasOldClassName(const char* name) const
{
    for (uint32_t i = 0; i < m_oldNames.GetCount(); ++i)
        if (CompareNames(m_oldNames[i], name) == 0)
            return true;
    return false;
}

void CClassInfo::AddIgnoredPropertyName(const char* name)
{
    m_ignoredPropertyNames.Add(name);
}

bool CClassInfo::IsIgnoredPropertyName(const char* name) const
{
    for (const CClassInfo* record = this; record; record = record->m_parent)
        for (uint32_t i = 0; i < record->m_ignoredPropertyNames.GetCount(); ++i)
            if (CompareNames(record->m_ignoredPropertyNames[i], name) == 0)
                return true;
    return false;
}

// --- dynamic properties ------------------------------------------------------------------

void CClassInfo::AddDynamicPropertyRecursive(CPropertyDescriptor* descriptor, uint32_t flags)
{
    descriptor->SetDynamicFlag();
    // The same descriptor pointer goes into every list down the tree; it is not cloned per class
    // as ordinary properties are.
    m_dynamicProperties.Add(descriptor, flags);
    for (uint32_t i = 0; i < m_children.GetCount(); ++i)
        m_children[i]->AddDynamicPropertyRecursive(descriptor, flags);
}

// --- the record ------------------------------------------------------------------------------

bool CClassInfo::IsKindOf(const CClassInfo* record) const
{
    if (!record)
        return true;
    for (const CClassInfo* r = this; r; r = r->m_parent)
        if (r == record)
            return true;
    return false;
}
