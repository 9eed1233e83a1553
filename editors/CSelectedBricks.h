#pragma once
// Stand-in for the level editor's brick selection, replaced by "Level editor
// window, palette and menus: …" (the editor core): the selected bricks in
// selection order, as the object clipboard carries them. A copy read from
// the clipboard owns its bricks; the editor's own selection does not.
#include <cstdint>
#include <vector>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CBrickBase;

class CSelectedBricks : public CObject
{
    DECLARE_CLASS(CSelectedBricks)
public:
    CSelectedBricks();
    ~CSelectedBricks() override;

    uint32_t GetCount() const { return m_count; }
    CBrickBase* GetAt(uint32_t i) const { return i < m_count ? m_pSelectedBrickArray[i] : nullptr; }
    bool Contains(const CBrickBase* b) const;
    // No duplicates.
    void Append(CBrickBase* b);
    void Remove(CBrickBase* b);
    void Clear();
    std::vector<CBrickBase*> ToVector() const;
    void SetOwnsBricks(bool owns) { m_owns = owns; }

    CBrickBase** m_pSelectedBrickArray = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    void RemoveAt(uint32_t index);
    bool m_owns = true;
};
