/*
 * Supplies the common behaviour of property descriptors: splitting the display name, deciding
 * whether a value is written, framing its text output and handling raw value memory. Most virtual
 * methods here are neutral defaults that a concrete type replaces where its values need more. Text
 * output is built on the type's ToText and text input on its FromText, with AcceptsText as an
 * optional check in between. Dynamic values are kept by the object, and the calls here pass the
 * descriptor along as the key.
 */
#include "objects/CPropertyDescriptor.h"

#include <cstring>

#include "foundation/CFile.h"
#include "foundation/Memory.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/ObjectFileReads.h"
#include "objects/PropertyEditorHooks.h"

// The span starts out as the member itself and differs only after SetSpan.
CPropertyDescriptor::CPropertyDescriptor(const char* displayName, const char* unitLabel, PropertyMember member,
                                         uint32_t editorFlags)
    : m_memberOffset(member.offset), m_memberSize(member.size), m_spanOffset(member.offset), m_spanSize(member.size),
      m_editorFlags(editorFlags)
{
    m_unitLabel = unitLabel ? unitLabel : "";
    const char* text = displayName ? displayName : "";
    // The last slash splits, so "A/B/Speed" gives the group "A/B" (the first 3 bytes) and the name
    // "Speed". Without a slash the group stays empty.
    const char* slash = std::strrchr(text, '/');
    if (slash)
    {
        m_group.AssignBytes(text, unsigned(slash - text));
        m_name = slash + 1;
    }
    else
    {
        m_name = text;
    }
    // The member name equals the display name until SetMemberName changes it.
    m_memberName = m_name;
}

CPropertyDescriptor::~CPropertyDescriptor() = default;

void CPropertyDescriptor::CreateEditor(CPropertyWindow* window, void* base, CPropertyDescriptor* owner,
                                       const char* label)
{
    PropertyEditorHooks_Create(this, window, base, owner ? owner : this, label);
}
void CPropertyDescriptor::FinishEditors(CPropertyWindow*, void*) {}

// A type that does not override this counts as equal to everything, so its differences go
// unnoticed by callers.
bool CPropertyDescriptor::ValuesEqual(const void*, const void*, const CPropertyDescriptor*) const
{
    return true;
}

// Nothing to do for plain members; a type whose value owns memory has to override both InitValue
// and DestroyValue to keep the contract in the header.
void CPropertyDescriptor::InitValue(void*) {}
void CPropertyDescriptor::DestroyValue(void*) {}
void CPropertyDescriptor::PropagateOnLoaded(void*, bool) {}

// The plain one-line case: name and line position are not needed, and AcceptsText is not asked
// here. A type that wants the check overrides this or goes through ReadCheckedText.
void CPropertyDescriptor::ReadValue(void* base, const DString&, const DString& text, CFile* file, uint32_t)
{
    FromText(base, text, file);
}

bool CPropertyDescriptor::AcceptsText(const DString&) const
{
    return true;
}

bool CPropertyDescriptor::ReadCheckedText(void* base, const DString& name, const DString& text, CFile* file)
{
    // Text without a file comes from an editor and skips the check, so FromText itself must cope
    // with bad input.
    if (file && !AcceptsText(text))
    {
        ObjectFile_ReportUnparsedValue(file, name, text);
        return false;
    }
    FromText(base, text, file);
    return true;
}

bool CPropertyDescriptor::ShouldSave(const void*) const
{
    return true;
}

bool CPropertyDescriptor::IsDefault(const void*) const
{
    // Not knowing its default, a type without an override is never left out as default.
    return false;
}

void CPropertyDescriptor::WriteName(const void*, CFile* file)
{
    file->WriteString(m_name);
    file->WriteText("=");
}

void CPropertyDescriptor::WriteValueLine(const void* base, CFile* file)
{
    file->WriteStringLine(ToText(base));
}

bool CPropertyDescriptor::IsWrittenInText(const void* base, bool tracksIds) const
{
    // The flags and the name are tested first, so ShouldSave and IsDefault are asked only for a
    // property that could be written.
    if (!GetSaveFlag(kSaveInText) || !GetSaveFlag(tracksIds ? kSaveTracked : kSaveUntracked) || m_name.IsEmpty() ||
        !ShouldSave(base))
        return false;
    // A default value is thus still written to a file without ids unless the skip flag is set.
    return !((tracksIds || GetSkipWhenDefault()) && IsDefault(base));
}

bool CPropertyDescriptor::IsWrittenInBinary(bool tracksIds) const
{
    // The decision does not look at the value or the name, so it is the same for every object of a
    // class, whatever its state.
    return GetSaveFlag(kSaveInBinary) && GetSaveFlag(tracksIds ? kSaveTracked : kSaveUntracked);
}

DString CPropertyDescriptor::GetNestedTag() const
{
    // Works on a copy, so the name itself stays. "Can't move?" becomes "Can_t_move_".
    DString tag = m_name;
    tag.ReplaceChar(' ', '_');
    tag.ReplaceChar('?', '_');
    tag.ReplaceChar('&', '_');
    tag.ReplaceChar('\'', '_');
    return tag;
}

// A point named "Start pos" comes out as <Start_pos>3,4</Start_pos>, with the line end only after
// the closing tag. The value part is virtual, so a type can replace it and keep the frame.
void CPropertyDescriptor::WriteNested(const void* base, CFile* file)
{
    const DString tag = GetNestedTag();
    DString open;
    open.Format("<%s>", tag.CStr());
    file->WriteText(open.CStr());
    WriteValue(base, file);
    DString close;
    close.Format("</%s>", tag.CStr());
    file->WriteStringLine(close);
}

void CPropertyDescriptor::WriteValue(const void* base, CFile* file)
{
    DString text = ToText(base);
    // WriteText takes 8-bit text, so wide text is converted first; this changes only the local
    // copy from ToText.
    if (text.IsWide())
        text.ConvertToNarrow();
    file->WriteText(text.CStr());
}

void CPropertyDescriptor::WriteToStream(const void*, MessageStream&, const void*) {}
void CPropertyDescriptor::ReadFromStream(void*, MessageStream&) {}

bool CPropertyDescriptor::ClaimsName(const char*) const
{
    return false;
}

void CPropertyDescriptor::RecurseContained(void*) {}
void CPropertyDescriptor::AcceptVisitor(void*, ObjectVisitor*) {}

void* CPropertyDescriptor::NewValueBlock()
{
    return Memory_Alloc(m_memberSize);
}

void CPropertyDescriptor::FreeValueBlock(void* block)
{
    // The pool is given the size again on release, so it must match the size used in
    // NewValueBlock.
    if (block)
        Memory_Free(block, m_memberSize);
}

void* CPropertyDescriptor::NewValueArray(uint32_t count, uint32_t, uint32_t)
{
    // Widened before multiplying: 200000000 values of 24 bytes are 4800000000 bytes, more than 32
    // bits hold. The factory arguments matter only to overriding types.
    return Memory_Alloc(size_t(count) * m_memberSize);
}

void CPropertyDescriptor::FreeValueArray(void* array, uint32_t count)
{
    if (array)
        Memory_Free(array, size_t(count) * m_memberSize);
}

void CPropertyDescriptor::CopyValueBytes(void* destination, const void* source)
{
    // memmove allows the two places to overlap. The bytes are copied without regard to ownership,
    // so a pointer in them ends up in both places.
    std::memmove(destination, source, m_spanSize);
}

// --- dynamic values ------------------------------------------------------------------

void* CPropertyDescriptor::GetOrCreateDynamicValue(CObject* object)
{
    return object->GetOrCreateDynamicValue(this);
}

void* CPropertyDescriptor::AddDynamicValue(CObject* object)
{
    return object->AddDynamicValue(this);
}

bool CPropertyDescriptor::RemoveDynamicValue(CObject* object)
{
    return object->RemoveDynamicValue(this);
}

bool CPropertyDescriptor::HasDynamicValue(CObject* object)
{
    return object->HasDynamicValue(this);
}

void CPropertyDescriptor::AddToClassAsDynamic(CClassInfo* info, uint32_t flags)
{
    info->AddDynamicPropertyRecursive(this, flags);
}

DynamicPropertyRegistrar::DynamicPropertyRegistrar(CPropertyDescriptor* descriptor, CClassInfo* info, uint32_t flags,
                                                   const char* helpText)
{
    // A null help text leaves whatever the descriptor already has.
    descriptor->AddToClassAsDynamic(info, flags);
    if (helpText)
        descriptor->SetHelpText(helpText);
}
