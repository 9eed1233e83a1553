#include "editors/CSelectedBricks.h"

#include "game/bricks/CBrickBase.h"
#include "game/rounds/BrickArrayProperty.h"
#include "objects/CArrayProperty.h"

IMPLEMENT_CLASS(CSelectedBricks, CObject, 1.0f, &CSelectedBricks::RegisterProperties);

void CSelectedBricks::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(NewOwnedBrickArray("Bricks", "Brick", Member(&CSelectedBricks::m_count),
                                        Member(&CSelectedBricks::m_capacity),
                                        Member(&CSelectedBricks::m_pSelectedBrickArray), "m_pSelectedBrickArray"));
}

namespace {

CArrayProperty& BricksProperty()
{
    static CArrayProperty& bricks =
        *static_cast<CArrayProperty*>(CSelectedBricks::SGetClassInfo()->FindProperty("Bricks", nullptr));
    return bricks;
}

} // namespace

CSelectedBricks::CSelectedBricks()
{
    ConstructOwnPropertyValues();
}

CSelectedBricks::~CSelectedBricks()
{
    if (!m_owns)
        for (uint32_t i = 0; i < m_count; ++i)
            m_pSelectedBrickArray[i] = nullptr;
    DestructOwnPropertyValues();
}

bool CSelectedBricks::Contains(const CBrickBase* b) const
{
    for (uint32_t i = 0; i < m_count; ++i)
        if (m_pSelectedBrickArray[i] == b)
            return true;
    return false;
}

void CSelectedBricks::Append(CBrickBase* b)
{
    if (!b || Contains(b))
        return;
    BricksProperty().SetCount(static_cast<CObject*>(this), m_count + 1);
    m_pSelectedBrickArray[m_count - 1] = b;
}

void CSelectedBricks::RemoveAt(uint32_t index)
{
    if (!m_owns)
        m_pSelectedBrickArray[index] = nullptr;
    BricksProperty().SetCount(static_cast<CObject*>(this), m_count - 1, index);
}

void CSelectedBricks::Remove(CBrickBase* b)
{
    for (uint32_t i = 0; i < m_count; ++i)
        if (m_pSelectedBrickArray[i] == b)
        {
            RemoveAt(i);
            return;
        }
}

void CSelectedBricks::Clear()
{
    while (m_count > 0)
        RemoveAt(m_count - 1);
}

std::vector<CBrickBase*> CSelectedBricks::ToVector() const
{
    return std::vector<CBrickBase*>(m_pSelectedBrickArray, m_pSelectedBrickArray + m_count);
}
