#pragma once
// A member that holds a pointer to an object the owner owns, of a base
// class or any non-abstract class derived from it. The class is chosen per
// instance and saved with the object; replacing or clearing the member
// deletes the previous object. Every form (text, binary, message stream)
// accepts only a known, concrete class derived from the base class.
#include "objects/CPropertyDescriptor.h"

class CObject;

class CObjectProperty : public CPropertyDescriptor
{
public:
    CObjectProperty(const char* name, TypedMember<CObject*> member, CClassInfo* baseClass, uint32_t editorFlags,
                    CClassInfo* defaultClass, PropertySetter<CObject*> setter);

    void SetAllowNone(bool on) { m_allowNone = on ? 1 : 0; }
    void SetEditorOption2(bool on) { m_editorOption2 = on ? 1 : 0; }
    void SetShowTypeRow(bool on) { m_showTypeRow = on ? 1 : 0; }
    bool GetAllowNone() const { return m_allowNone != 0; }
    bool GetEditorOption2() const { return m_editorOption2 != 0; }
    bool GetShowTypeRow() const { return m_showTypeRow != 0; }
    CClassInfo* GetBaseClass() const { return m_baseClass; }

    // The contained object of the object's dynamic value, null when none.
    CObject* GetDynamicValue(CObject* object);
    void SetDynamicValue(CObject* object, CObject* newObject);
    // Through the setter, else deletes the old object and stores the new.
    void SetValue(void* base, CObject* newObject);

    CPropertyDescriptor* Clone() const override;
    void FinishEditors(CPropertyWindow* window, void* base) override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void InitValue(void* base) override { Value<CObject*>(base) = nullptr; }
    void DestroyValue(void* base) override;
    void SetToDefault(void* base) override;
    void PropagateOnLoaded(void* base, bool withContext) override;
    DString ToText(const void* base) const override;
    void FromText(void* base, const DString& text, CFile* file) override;
    void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition) override;
    bool ShouldSave(const void* base) const override;
    bool IsDefault(const void* base) const override;
    void WriteValueLine(const void* base, CFile* file) override;
    void WriteValue(const void* base, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    bool ReadBinary(void* base, CFile* file) override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;
    bool ClaimsName(const char* name) const override;
    void RecurseContained(void* base) override;
    void AcceptVisitor(void* base, ObjectVisitor* visitor) override;
    void* NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB) override;
    void FreeValueArray(void* array, uint32_t count) override;

private:
    // Deletes the object (forgotten by the property windows first).
    void Clear(void* base);
    // The class of that name when it is known, concrete and derived from
    // the base class; otherwise the fatal "Invalid class type" report (null
    // while data errors fail reads).
    CClassInfo* CheckedClass(const char* name);
    CClassInfo* CheckedClass(CClassInfo* record, const char* name);
    void ReadObjectBlock(void* base, CFile* file);
    // Steps of ReadValue: whether a line's name is this property's; a
    // contained object's own lines read at linePosition; the object that
    // a class-name value asks for, made unless it is there already.
    bool IsOwnName(const DString& name) const;
    void ReadContainedLines(void* base, CFile* file, uint32_t linePosition);
    void MakeObjectOfClass(void* base, const DString& className);

    CClassInfo* m_baseClass;
    CClassInfo* m_defaultClass;
    PropertySetter<CObject*> m_setter;
    uint8_t m_allowNone = 1;
    uint8_t m_editorOption2 = 1;
    uint8_t m_showTypeRow = 0;
};

// A dynamic value that is the program's own record or cache, of the class
// holds: no row in the property window, nothing offered to insert, never
// written to a file.
CObjectProperty* NewProgramRecordProperty(const char* name, CClassInfo* holds, CClassInfo* defaultClass);
