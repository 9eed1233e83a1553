#pragma once
// A list of bricks in selection order, never holding one twice: the level
// editor's selection, and what Copy puts on the object clipboard. The
// editor's own list does not own its bricks (they are the round's); a list
// read back from the clipboard owns the bricks it was read with. Every
// change counts, whichever way it came (a method, a read, a copy): the
// membership index and the editor's still picture follow the count.
#include <cstdint>
#include <span>
#include <unordered_set>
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

    uint32_t GetCount() const { return m_SelectedBrickCount; }
    // Null past the end.
    CBrickBase* GetAt(uint32_t i) const;
    // The bricks in selection order, without a copy; valid until the next change.
    std::span<CBrickBase* const> Bricks() const { return {m_pSelectedBrickArray, m_SelectedBrickCount}; }
    // Constant time: the editor asks it for every brick it draws.
    bool Contains(const CBrickBase* b) const;
    // Nothing for null or a brick already held.
    void Append(CBrickBase* b);
    void Remove(CBrickBase* b);
    void Clear();
    std::vector<CBrickBase*> ToVector() const;
    // Grows with every change of the list (a rewrite that keeps its length
    // too); never shrinks.
    uint64_t GetChangeCount() const { return m_changes; }

    // The object model's ways of writing the array count as changes.
    void BeforeLoad() override;
    void OnLoaded(ObjectPointerSink* context) override;
    void ResetToDefaults() override;
    void CopyFrom(const CObject* source) override;
    void ReadDeltaFromMessageStream(MessageStream& stream) override;

    // A list that owns its bricks deletes them with itself; the editor's
    // selection never does. Lists made by name (the clipboard's) own theirs.
    void SetOwnsBricks(bool owns) { m_ownsBricks = owns; }
    bool OwnsBricks() const { return m_ownsBricks; }

private:
    static void RegisterProperties(CClassInfo& info);
    // Empties the array without deleting a brick.
    void ForgetAll();
    // The set of the array's bricks, made again once the list changed other
    // than through Append and Remove (a list read from the clipboard fills
    // the array through its property).
    const std::unordered_set<const CBrickBase*>& Index() const;

    // Written by the methods above and, through the "Bricks" property, by
    // the object model alone.
    CBrickBase** m_pSelectedBrickArray = nullptr;
    uint32_t m_SelectedBrickCount = 0;
    uint32_t m_SelectedBrickCapacity = 0;

    uint64_t m_changes = 0;
    mutable std::unordered_set<const CBrickBase*> m_index;
    // The change count the index was made at.
    mutable uint64_t m_indexedChanges = ~uint64_t(0);

    bool m_ownsBricks = true;
};
