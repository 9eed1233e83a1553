/*
 * Keeps an ordered array of brick pointers with a hash set beside it for quick membership tests.
 * The array is grown and shrunk through the "Bricks" property, so these methods and the object
 * model work on the same storage. Changes raise m_changes; Index rebuilds the set when its own
 * stamp differs, while Append and Remove update set and stamp themselves. A list that does not own
 * its bricks nulls its slots before they are given up, so that no brick is deleted with them.
 */
#include "editors/CSelectedBricks.h"

#include <algorithm>

#include "game/bricks/CBrickBase.h"
#include "game/rounds/BrickArrayProperty.h"

IMPLEMENT_CLASS(CSelectedBricks, CObject, 1.0f, &CSelectedBricks::RegisterProperties);

namespace
{

CArrayProperty* BricksProperty()
{
    // Looked up by name once, on the first call, and kept for all lists.
    static CArrayProperty* const bricks =
        static_cast<CArrayProperty*>(CSelectedBricks::SGetClassInfo()->FindProperty("Bricks", nullptr));
    return bricks;
}

} // namespace

void CSelectedBricks::RegisterProperties(CClassInfo& info)
{
    using Self = CSelectedBricks;
    info.AddProperty(NewOwnedBrickArray("Bricks", "Brick", Member(&Self::m_SelectedBrickCount),
                                        Member(&Self::m_SelectedBrickCapacity), Member(&Self::m_pSelectedBrickArray),
                                        "m_pSelectedBrickArray"));
}

CSelectedBricks::CSelectedBricks()
{
    ConstructOwnPropertyValues();
}

CSelectedBricks::~CSelectedBricks()
{
    // Must come before the property values are destructed, which would delete the bricks still in
    // the array.
    if (!m_ownsBricks)
        ForgetAll();
    DestructOwnPropertyValues();
}

CBrickBase* CSelectedBricks::GetAt(uint32_t i) const
{
    return i < m_SelectedBrickCount ? m_pSelectedBrickArray[i] : nullptr;
}

const std::unordered_set<const CBrickBase*>& CSelectedBricks::Index() const
{
    // The stamp starts at the highest value and m_changes at 0, so the first call builds the set.
    if (m_indexedChanges != m_changes)
    {
        m_index.clear();
        m_index.insert(m_pSelectedBrickArray, m_pSelectedBrickArray + m_SelectedBrickCount);
        m_index.erase(nullptr);
        m_indexedChanges = m_changes;
    }
    return m_index;
}

bool CSelectedBricks::Contains(const CBrickBase* b) const
{
    return b && Index().contains(b);
}

void CSelectedBricks::Append(CBrickBase* b)
{
    if (!b || Contains(b))
        return;
    if (void* slot = BricksProperty()->AppendElement(this))
    {
        *static_cast<CObject**>(slot) = b;
        // Contains made the index just now: kept in step, as a band appends
        // thousands.
        ++m_changes;
        m_index.insert(b);
        m_indexedChanges = m_changes;
    }
}

void CSelectedBricks::Remove(CBrickBase* b)
{
    if (!Contains(b))
        return;
    CBrickBase** end = m_pSelectedBrickArray + m_SelectedBrickCount;
    // Always found, as Contains has just answered for the same array.
    CBrickBase** found = std::find(m_pSelectedBrickArray, end, b);
    // Moved to the end and shrunk away; an owned brick goes with it.
    std::rotate(found, found + 1, end);
    // The rotation keeps the others in order: removing B from A B C D gives A C D B, and the count
    // then drops from 4 to 3. The last slot now holds b and is nulled if the list does not own it.
    if (!m_ownsBricks)
        end[-1] = nullptr;
    BricksProperty()->SetCount(this, m_SelectedBrickCount - 1, 0xFFFFFFFFu);
    // Contains made the index just now.
    ++m_changes;
    m_index.erase(b);
    m_indexedChanges = m_changes;
}

void CSelectedBricks::Clear()
{
    // The set is left as it is; the raised count makes Index rebuild it when next asked.
    if (!m_ownsBricks)
        ForgetAll();
    BricksProperty()->SetCount(this, 0);
    ++m_changes;
}

void CSelectedBricks::BeforeLoad()
{
    CObject::BeforeLoad();
    // Counted here and again in OnLoaded, so a set built in between does not outlive the load.
    ++m_changes;
}

void CSelectedBricks::OnLoaded(ObjectPointerSink* context)
{
    CObject::OnLoaded(context);
    ++m_changes;
}

void CSelectedBricks::ResetToDefaults()
{
    CObject::ResetToDefaults();
    ++m_changes;
}

void CSelectedBricks::CopyFrom(const CObject* source)
{
    CObject::CopyFrom(source);
    ++m_changes;
}

void CSelectedBricks::ReadDeltaFromMessageStream(MessageStream& stream)
{
    CObject::ReadDeltaFromMessageStream(stream);
    ++m_changes;
}

void CSelectedBricks::ForgetAll()
{
    for (uint32_t i = 0; i < m_SelectedBrickCount; ++i)
        m_pSelectedBrickArray[i] = nullptr;
}

std::vector<CBrickBase*> CSelectedBricks::ToVector() const
{
    // A copy of the pointers, which stays usable for walking while the list itself changes.
    return std::vector<CBrickBase*>(m_pSelectedBrickArray, m_pSelectedBrickArray + m_SelectedBrickCount);
}
