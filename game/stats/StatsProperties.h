#pragma once
// What the sources of game/stats share: the property descriptors of the
// records of "Stats.dat" and the limits of what play can make.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "game/stats/CStats.h"
#include "objects/CBooleanPropertyBase.h"
#include "objects/CClassInfo.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CPropertyDescriptor.h"
#include "objects/PropertyMember.h"

inline constexpr uint32_t kStatsShown = CPropertyDescriptor::kEditorEditable;
inline constexpr const char* kDefaultShipName = "Default Player Ship";

// A counter read from a negative number wraps past this; play never comes near.
inline constexpr uint32_t kMaxCounter = 0x7FFFFFFFu;

template <class T>
CObjectArrayProperty& ArrayProperty(const char* name)
{
    return *static_cast<CObjectArrayProperty*>(T::SGetClassInfo()->FindProperty(name, nullptr));
}

// A value of the file that does not read (a letter in a count, a negative
// or too large number) costs that value alone: the property keeps its
// default and the object notes the field and the text, which Load names and
// saves mended. The notes travel with the object as its array grows.
template <class Base>
class CStatsValue : public Base
{
public:
    template <class... Args>
    explicit CStatsValue(TypedMember<StatsUnreadValues> notes, Args&&... args)
        : Base(std::forward<Args>(args)...), m_notesOffset(notes.offset)
    {}

    CPropertyDescriptor* Clone() const override { return new CStatsValue(*this); }
    bool AcceptsText(const DString&) const override { return true; }
    void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition) override
    {
        // A flag is 0 or 1: any other number is damage, not "on".
        const bool flag = std::is_base_of_v<CBooleanPropertyBase, Base>;
        if (!file || (Base::AcceptsText(text) && (!flag || text.CompareText("0") == 0 || text.CompareText("1") == 0)))
        {
            Base::ReadValue(base, name, text, file, linePosition);
            return;
        }
        MemberValue<StatsUnreadValues>(base, m_notesOffset).push_back({this->GetNameString(), text});
    }
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override
    {
        Base::CopyValue(base, sourceBase, source);
        MemberValue<StatsUnreadValues>(base, m_notesOffset) = MemberValue<StatsUnreadValues>(sourceBase, m_notesOffset);
    }

private:
    uint32_t m_notesOffset;
};
