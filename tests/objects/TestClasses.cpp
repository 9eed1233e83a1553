/*
 * Registers the small class tree used by the object-model tests, together with its properties. The
 * class macros and the dynamic property registrar run during static initialization, from top to
 * bottom, and their order in the file is part of what is tested. Each RegisterProperties function
 * describes the members of its own class only; parent properties come by inheritance.
 */
#include "tests/objects/TestClasses.h"

#include "objects/CBoolProperty.h"
#include "objects/CFlagBitProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CUIntProperty.h"

// Nothing here sets the counters back, so they run on through the whole program unless a test
// resets them.
int CTestSiblingShape::s_setterCalls = 0;
int CTestCounted::s_initCalls = 0;
int CTestCounted::s_destroyCalls = 0;

// The subclass comes first in this file: its registrar builds the parent's
// record on demand, before the parent's own registrar runs.
IMPLEMENT_CLASS(CTestBrickBasicDestructible, CTestShape, 2.0f, &CTestBrickBasicDestructible::RegisterProperties);
IMPLEMENT_ABSTRACT_CLASS(CTestShape, CObject, 1.0f, &CTestShape::RegisterProperties);
IMPLEMENT_CLASS(CTestBallAI, CObject, 0.0f, nullptr);
IMPLEMENT_CLASS(CTestCounted, CObject, 0.0f, &CTestCounted::RegisterProperties);

// The property is built on the first call, so the registrar below can use it during static
// initialization. It is not bound to a C++ member of the class, unlike the properties added in
// RegisterProperties.
CIntProperty& CTestShape::BonusProperty()
{
    static CIntProperty* bonus =
        new CIntProperty("Bonus", BlockMember<int32_t>(), CPropertyDescriptor::kEditorEditable, 7, {}, 0, 100);
    return *bonus;
}

namespace
{
const DynamicPropertyRegistrar s_bonusRegistrar(&CTestShape::BonusProperty(), CTestShape::SGetClassInfo(), 0,
                                                "Extra points for the shape");

// Counts what the object constructors and destructors ask of their values.
class CountingProperty : public CIntProperty
{
public:
    using CIntProperty::CIntProperty;
    // Without this override a clone would not be a CountingProperty, and its calls would go
    // uncounted.
    CPropertyDescriptor* Clone() const override { return new CountingProperty(*this); }
    // Only counts and writes nothing, so m_value keeps the 0 from its member initializer.
    void InitValue(void*) override { ++CTestCounted::s_initCalls; }
    void DestroyValue(void*) override { ++CTestCounted::s_destroyCalls; }
};
} // namespace

// Built after the dynamic property was registered: inherits it when built.
IMPLEMENT_CLASS(CTestSiblingShape, CTestShape, 0.0f, &CTestSiblingShape::RegisterProperties);

// The defaults given here (1, 2.5 and true) match the member initializers in the class; keep the
// two in step.
void CTestShape::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(
        new CIntProperty("Hits", Member(&CTestShape::m_hits), CPropertyDescriptor::kEditorEditable, 1, {}, 0, 127));
    info.AddProperty(new CFloatProperty("Speed", "Pixels/Sec", Member(&CTestShape::m_speed),
                                        CPropertyDescriptor::kEditorEditable, 2.5f, {}, 0.0f, 100.0f, 1.0f));
    info.AddProperty(
        new CBoolProperty("Visible", Member(&CTestShape::m_visible), CPropertyDescriptor::kEditorHidden, true, {}));
    info.AddIgnoredPropertyName("JPEG Quality");
}

void CTestBrickBasicDestructible::RegisterProperties(CClassInfo& info)
{
    CUIntProperty* coins =
        new CUIntProperty("Extra Life/Coins Needed", Member(&CTestBrickBasicDestructible::m_coinsNeeded),
                          CPropertyDescriptor::kEditorEditable, 1, {}, 1, 9999999);
    // Zero lies below the minimum of 1, so it stands outside the numeric range as a named value.
    coins->AddNamedValue(0, "Unlimited");
    info.AddProperty(coins);
    // Applies to the property added last, so it has to follow its AddProperty call directly.
    info.GetLastProperty()->SetOldName("Coins");
    info.AddProperty(new CFlagBitProperty("Flags", Member(&CTestBrickBasicDestructible::m_flags), kCrackedFlag,
                                          CPropertyDescriptor::kEditorEditable, false, {}));
    // "Hits" is also the current name of a property inherited from CTestShape, so the old name and
    // a live name coincide in this class.
    info.GetLastProperty()->SetOldName("Hits");
    info.AddOldClassName("CTestOldBrick");
}

void CTestSiblingShape::RegisterProperties(CClassInfo& info)
{
    // The only property here with a setter; the setter counts its calls in s_setterCalls.
    info.AddProperty(new CIntProperty("Label Count", Member(&CTestSiblingShape::m_labelCount),
                                      CPropertyDescriptor::kEditorEditable, 3, &CTestSiblingShape::SetLabelCount, 0,
                                      10));
}

void CTestCounted::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CountingProperty("Counted", Member(&CTestCounted::m_value), CPropertyDescriptor::kEditorHidden,
                                          0, {}, 0, 0));
}
