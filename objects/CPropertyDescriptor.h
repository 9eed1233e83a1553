#pragma once
// Property descriptors: one per serialised, editable member of a registered
// class. A descriptor holds no value. Every value operation gets a value
// base (the object, a dynamic value block or an array element) and finds the
// value at base + member offset.
//
// Value-state contract of every type: InitValue puts the member into a valid
// empty state whether or not a C++ constructor ran on it, and DestroyValue
// releases what the member owns and leaves it valid and empty, so that the
// member's own C++ destructor may still run afterwards.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/PoolAllocated.h"
#include "objects/PropertyMember.h"

class CClassInfo;
class CFile;
class CObject;
class CPropertyWindow;
class MessageStream;
class ObjectVisitor;

class CPropertyDescriptor : public PoolAllocated
{
public:
    // Editor flags: hidden (no row, not used in descriptions), shown and
    // editable, shown with its editor always disabled.
    static constexpr uint32_t kEditorHidden = 0;
    static constexpr uint32_t kEditorEditable = 1;
    static constexpr uint32_t kEditorDisabled = 3;

    // "Group/Name" puts the property on the tab page "Group"; a null unit
    // label is an empty one.
    CPropertyDescriptor(const char* displayName, const char* unitLabel, PropertyMember member, uint32_t editorFlags);
    virtual ~CPropertyDescriptor();

    // A new descriptor of the same type with every field copied.
    virtual CPropertyDescriptor* Clone() const = 0;

    // --- editors ------------------------------------------------------------
    // The owner decides the tab page (the descriptor itself, or the array
    // descriptor of an element); a null label means no name row. The row
    // comes from the editors' factory (objects/PropertyEditorHooks.h).
    virtual void CreateEditor(CPropertyWindow* window, void* base, CPropertyDescriptor* owner, const char* label);
    virtual void FinishEditors(CPropertyWindow* window, void* base);

    // --- values -----------------------------------------------------------------
    // Copies the value at the source descriptor's member of the source base.
    virtual void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) = 0;
    virtual bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const;
    virtual void InitValue(void* base);
    virtual void DestroyValue(void* base);
    virtual void SetToDefault(void* base) = 0;
    virtual void PropagateOnLoaded(void* base, bool withContext);

    // --- text form ----------------------------------------------------------------
    virtual DString ToText(const void* base) const = 0;
    // file is the object file being read, null for text from an editor.
    virtual void FromText(void* base, const DString& text, CFile* file) = 0;
    // False when a value line's text is not a value of this type at all
    // (the reader then reports it and leaves the property as it was).
    virtual bool AcceptsText(const DString& text) const;
    // One "name=value" line of the text reader, with the file position of
    // the line's start (kNoLine for text that comes from no line of the
    // file); the types that read further lines use the file.
    static constexpr uint32_t kNoLine = 0xFFFFFFFFu;
    virtual void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition);
    // FromText for a value line of an object file (file not null) that is
    // checked first: a text that is not a value of the type is reported as
    // a "Damaged Value" under name, and the value stays. False then.
    bool ReadCheckedText(void* base, const DString& name, const DString& text, CFile* file);
    virtual bool ShouldSave(const void* base) const;
    virtual bool IsDefault(const void* base) const;
    // The name and "=", no line end.
    virtual void WriteName(const void* base, CFile* file);
    virtual void WriteValueLine(const void* base, CFile* file);
    // "<tag>" value "</tag>" and a line end (GetNestedTag).
    virtual void WriteNested(const void* base, CFile* file);
    virtual void WriteValue(const void* base, CFile* file);

    // --- binary form; a false read makes the file unusable ------------------------
    virtual void WriteBinary(const void* base, CFile* file) = 0;
    virtual bool ReadBinary(void* base, CFile* file) = 0;

    // --- message stream; previousBase is the object the delta is taken against ---
    virtual void WriteToStream(const void* base, MessageStream& stream, const void* previousBase);
    virtual void ReadFromStream(void* base, MessageStream& stream);

    // --- contained objects --------------------------------------------------------
    // True for names of the type's own line forms, so the text reader finds it.
    virtual bool ClaimsName(const char* name) const;
    virtual void RecurseContained(void* base);
    virtual void AcceptVisitor(void* base, ObjectVisitor* visitor);

    // --- raw value storage ----------------------------------------------------------
    // Member-size blocks, uninitialised; null when the pool is exhausted.
    virtual void* NewValueBlock();
    virtual void FreeValueBlock(void* block);
    // count values; FreeValueArray takes the same count back.
    virtual void* NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB);
    virtual void FreeValueArray(void* array, uint32_t count);
    // Span-size bytes, unchanged.
    virtual void CopyValueBytes(void* destination, const void* source);

    // --- fields ---------------------------------------------------------------------
    const char* GetName() const { return m_name.CStr(); }
    const DString& GetNameString() const { return m_name; }
    const DString& GetGroup() const { return m_group; }
    void SetGroup(const char* group) { m_group = group; }
    const DString& GetHelpText() const { return m_helpText; }
    void SetHelpText(const char* text) { m_helpText = text; }
    const DString& GetOldName() const { return m_oldName; }
    void SetOldName(const char* name) { m_oldName = name; }
    const DString& GetUnitLabel() const { return m_unitLabel; }
    void SetUnitLabel(const char* label) { m_unitLabel = label; }
    const DString& GetMemberName() const { return m_memberName; }
    void SetMemberName(const char* name) { m_memberName = name; }
    bool GetSaveWhenDefault() const { return m_saveWhenDefault != 0; }
    void SetSaveWhenDefault(bool save) { m_saveWhenDefault = save ? 1 : 0; }
    bool GetSkipWhenDefault() const { return m_skipWhenDefault != 0; }
    void SetSkipWhenDefault(bool skip) { m_skipWhenDefault = skip ? 1 : 0; }
    bool IsDynamic() const { return m_dynamic != 0; }
    void SetDynamicFlag() { m_dynamic = 1; }
    uint32_t GetEditorFlags() const { return m_editorFlags; }
    uint32_t GetMemberOffset() const { return m_memberOffset; }
    uint32_t GetMemberSize() const { return m_memberSize; }
    uint32_t GetSpanOffset() const { return m_spanOffset; }
    uint32_t GetSpanSize() const { return m_spanSize; }
    void SetSpan(uint32_t offset, uint32_t size)
    {
        m_spanOffset = offset;
        m_spanSize = size;
    }
    uint32_t GetFactoryArgumentA() const { return m_factoryA; }
    uint32_t GetFactoryArgumentB() const { return m_factoryB; }
    void SetFactoryArguments(uint32_t a, uint32_t b)
    {
        m_factoryA = a;
        m_factoryB = b;
    }

    // Where the object forms look: text, binary, files without object
    // references, files that track them.
    enum SaveFlag : uint32_t
    {
        kSaveInText = 0,
        kSaveInBinary = 1,
        kSaveUntracked = 2,
        kSaveTracked = 3,
    };
    bool GetSaveFlag(SaveFlag which) const { return m_saveFlags[which] != 0; }
    // Whether the text form writes this value: text flag, the flag of the
    // stream's kind, a name, ShouldSave, and not left out as default (a
    // stream with ids leaves out every default value).
    bool IsWrittenInText(const void* base, bool tracksIds) const;
    bool IsWrittenInBinary(bool tracksIds) const;
    void SetSaveFlag(SaveFlag which, bool on) { m_saveFlags[which] = on ? 1 : 0; }

    // The nested-form tag: the name with ' ', '?', '&' and '\'' made '_'.
    DString GetNestedTag() const;

    // --- dynamic values of an object (this descriptor registered as dynamic) ---
    void* GetOrCreateDynamicValue(CObject* object);
    void* AddDynamicValue(CObject* object);
    bool RemoveDynamicValue(CObject* object);
    bool HasDynamicValue(CObject* object);
    void AddToClassAsDynamic(CClassInfo* info, uint32_t flags);

protected:
    CPropertyDescriptor(const CPropertyDescriptor&) = default;
    CPropertyDescriptor& operator=(const CPropertyDescriptor&) = delete;

    template <class V>
    V& Value(void* base) const
    {
        return MemberValue<V>(base, m_memberOffset);
    }
    template <class V>
    const V& Value(const void* base) const
    {
        return MemberValue<V>(base, m_memberOffset);
    }

private:
    uint8_t m_saveWhenDefault = 1;
    uint8_t m_skipWhenDefault = 0;
    DString m_name;
    DString m_helpText;
    DString m_group;
    uint32_t m_memberOffset;
    uint32_t m_memberSize;
    uint8_t m_saveFlags[4] = {1, 1, 1, 1};
    uint32_t m_spanOffset;
    uint32_t m_spanSize;
    DString m_memberName;
    uint32_t m_factoryA = 0;
    uint32_t m_factoryB = 0xFFFFFFFFu;
    uint32_t m_editorFlags;
    DString m_oldName;
    DString m_unitLabel;
    uint8_t m_dynamic = 0;
};

// The editor flag nearly every registered property takes, under the short
// name the RegisterProperties functions use.
inline constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;

// A static object that makes a descriptor a dynamic property of a class and
// all its subclasses, present and future. The descriptor must come from new:
// the master descriptor list owns it and deletes it at exit.
class DynamicPropertyRegistrar
{
public:
    DynamicPropertyRegistrar(CPropertyDescriptor* descriptor, CClassInfo* info, uint32_t flags, const char* helpText);
};
