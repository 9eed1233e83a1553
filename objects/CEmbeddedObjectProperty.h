#pragma once
// A member that is itself a whole object, constructed and destroyed by its
// owner: edited, copied, compared and saved as part of the owner. In text
// files it is a nested block right after "name=".
#include "objects/CPropertyDescriptor.h"

class CEmbeddedObjectProperty : public CPropertyDescriptor
{
public:
    // embeddedClass makes arrays of such objects; the short form has none.
    CEmbeddedObjectProperty(const char* name, PropertyMember member, CClassInfo* embeddedClass, uint32_t editorFlags);
    CEmbeddedObjectProperty(const char* name, PropertyMember member, uint32_t editorFlags);

    CPropertyDescriptor* Clone() const override;
    void CreateEditor(CPropertyWindow* window, void* base, CPropertyDescriptor* owner, const char* label) override;
    void FinishEditors(CPropertyWindow* window, void* base) override;
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override;
    bool IsDefault(const void* base) const override;
    void PropagateOnLoaded(void* base, bool withContext) override;
    DString ToText(const void*) const override { return DString(); }
    void WriteValueLine(const void* base, CFile* file) override;
    // Reads the object's block that follows the line.
    void FromText(void* base, const DString& text, CFile* file) override;
    void WriteBinary(const void* base, CFile* file) override;
    bool ReadBinary(void* base, CFile* file) override;
    void RecurseContained(void* base) override;
    void AcceptVisitor(void* base, ObjectVisitor* visitor) override;
    // Arrays come from the class record; null without one.
    void* NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB) override;
    void FreeValueArray(void* array, uint32_t count) override;

    CClassInfo* GetEmbeddedClass() const { return m_embeddedClass; }

private:
    CClassInfo* m_embeddedClass;
};
