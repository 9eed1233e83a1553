#include "game/rounds/BrickArrayProperty.h"

#include "foundation/CFile.h"
#include "game/bricks/CBrickBase.h"
#include "objects/CObjectProperty.h"

namespace
{
// An empty slot (a brick deleted in the editor, a slot not given a class
// yet) is no brick: it is never written, so a file holds only the bricks it
// lays, and a slot being edited stays in memory until it is filled.
class OwnedBrickArrayProperty final : public CArrayProperty
{
public:
    using CArrayProperty::CArrayProperty;

    CPropertyDescriptor* Clone() const override { return new OwnedBrickArrayProperty(*this); }

    void WriteValueLine(const void* base, CFile* file) override
    {
        const uint32_t bricks = BrickCount(base);
        if (bricks == GetCount(base))
        {
            CArrayProperty::WriteValueLine(base, file);
            return;
        }
        // The array's text form, of the bricks alone.
        file->WriteLine("Array");
        file->WriteLine("{");
        file->BeginBlock();
        if (bricks >= 2)
        {
            DString line;
            line.Format("Item Count=%u", unsigned(bricks));
            file->WriteLine(line);
        }
        for (uint32_t i = 0; i < GetCount(base); ++i)
            if (IsBrick(base, i))
            {
                GetElementDescriptor()->WriteName(GetElement(base, i), file);
                GetElementDescriptor()->WriteValueLine(GetElement(base, i), file);
            }
        file->EndBlock();
        file->WriteLine("}");
    }

    void WriteBinary(const void* base, CFile* file) override
    {
        file->WriteU32(BrickCount(base));
        for (uint32_t i = 0; i < GetCount(base); ++i)
            if (IsBrick(base, i))
                GetElementDescriptor()->WriteBinary(GetElement(base, i), file);
    }

private:
    bool IsBrick(const void* base, uint32_t index) const
    {
        return *static_cast<CObject* const*>(GetElement(base, index)) != nullptr;
    }

    uint32_t BrickCount(const void* base) const
    {
        uint32_t bricks = 0;
        for (uint32_t i = 0; i < GetCount(base); ++i)
            bricks += IsBrick(base, i) ? 1 : 0;
        return bricks;
    }
};
} // namespace

CArrayProperty* NewOwnedBrickArray(const char* name, const char* elementName, TypedMember<uint32_t> count,
                                   TypedMember<uint32_t> capacity, PropertyMember storage, const char* memberName)
{
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    auto* brick =
        new CObjectProperty(elementName, BlockMember<CObject*>(), CBrickBase::SGetClassInfo(), kEditable, nullptr, {});
    brick->SetAllowNone(true);
    return new OwnedBrickArrayProperty(name, count, capacity, storage, memberName, false, brick, kEditable);
}
