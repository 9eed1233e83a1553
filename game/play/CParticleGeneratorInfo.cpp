/*
 * Describes a particle generator by a count, a velocity, a cone angle and a weighted list of
 * particle types, all registered as editable properties bound to the members. The constructors and
 * destructors leave the values to the property system. The list of types is an array that its own
 * property resizes, which is why AddParticleType goes through that property.
 */
#include "game/play/CParticleGeneratorInfo.h"

#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CUIntProperty.h"

namespace
{
constexpr uint32_t kHidden = CPropertyDescriptor::kEditorHidden;
constexpr float kFullCircle = 6.2831855f;

CObjectArrayProperty& ParticleTypesProperty()
{
    // Looked up once and kept. The name must match the one given in RegisterProperties, or the
    // lookup would not find the array.
    static auto* property = static_cast<CObjectArrayProperty*>(
        CParticleGeneratorInfo::SGetClassInfo()->FindProperty("Particle Types", nullptr));
    return *property;
}
} // namespace

// ---- CParticleType ---------------------------------------------------------------------------

IMPLEMENT_CLASS(CParticleType, CObject, 1.0f, &CParticleType::RegisterProperties);

void CParticleType::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Particle Type", Member(&CParticleType::m_ParticleType), &GetSequenceList(),
                                           kEditable, nullptr, {}, false));
    info.AddProperty(new CUIntProperty("Weight", Member(&CParticleType::m_Weight), kEditable, 10, {}, 0, 0));
    info.AddProperty(new CUIntProperty("", Member(&CParticleType::m_Reserved), kHidden, 0, {}, 0, 0));
}

CParticleType::CParticleType()
{
    ConstructOwnPropertyValues();
}

CParticleType::~CParticleType()
{
    DestructOwnPropertyValues();
}

// ---- CParticleGeneratorInfo --------------------------------------------------------------------

IMPLEMENT_CLASS(CParticleGeneratorInfo, CObject, 1.0f, &CParticleGeneratorInfo::RegisterProperties);

void CParticleGeneratorInfo::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(
        new CUIntProperty("Particles", Member(&CParticleGeneratorInfo::m_Particles), kEditable, 4, {}, 0, 0));
    info.AddProperty(new CFloatProperty("Velocity", "Pixels/Sec", Member(&CParticleGeneratorInfo::m_Velocity),
                                        kEditable, 30.0f, {}, 0.0f, 99999.0f, 1.0f));
    // Stored in radians, shown and typed in degrees.
    auto* cone = new CFloatProperty("Cone Angle", "Rad", Member(&CParticleGeneratorInfo::m_ConeAngle), kEditable,
                                    kFullCircle, {}, 0.0f, kFullCircle, 1.0f);
    // Only the display changes: the default and the upper limit stay in radians, so the stored
    // 6.2831855 appears as 360.
    cone->SetUnitConverter(Units_Degrees());
    cone->SetUnitLabel("Deg");
    info.AddProperty(cone);
    // Count, capacity and pointer are handed over together because they describe one array;
    // changing one of them alone would break the others.
    info.AddProperty(new CObjectArrayProperty("Particle Types", Member(&CParticleGeneratorInfo::m_ParticleTypeCount),
                                              Member(&CParticleGeneratorInfo::m_ParticleTypeCapacity),
                                              Member(&CParticleGeneratorInfo::m_ParticleTypes), "m_ParticleTypes",
                                              CParticleType::SGetClassInfo(), kEditable));
}

CParticleGeneratorInfo::CParticleGeneratorInfo()
{
    ConstructOwnPropertyValues();
}

CParticleGeneratorInfo::~CParticleGeneratorInfo()
{
    DestructOwnPropertyValues();
}

uint32_t CParticleGeneratorInfo::GetTotalWeight() const
{
    // Weights are relative shares: 10 and 30 make 40, so the second type has three quarters. An
    // empty list, or one with all weights 0, gives 0, which a caller must expect before dividing.
    uint32_t total = 0;
    for (uint32_t i = 0; i < m_ParticleTypeCount; ++i)
        total += m_ParticleTypes[i].m_Weight;
    return total;
}

CParticleType* CParticleGeneratorInfo::AddParticleType(uint32_t sequence, uint32_t weight)
{
    // Resize comes first, since it makes the new element and raises the count: with two types it
    // asks for three, and the new one is at index 2. The pointer returned points into the array,
    // so do not keep it across another resize.
    ParticleTypesProperty().Resize(this, m_ParticleTypeCount + 1);
    CParticleType& type = m_ParticleTypes[m_ParticleTypeCount - 1];
    type.m_ParticleType = sequence;
    type.m_Weight = weight;
    return &type;
}

// ---- the list --------------------------------------------------------------------------------

PGenArray::PGenArray() : VirtualArrayOf<CParticleGeneratorInfo>("PGen") {}

PGenArray& GetParticleGeneratorList()
{
    // Built on the first call, so code that runs during static initialisation can already use the
    // list.
    static PGenArray list;
    return list;
}
