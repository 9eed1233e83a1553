// Power-up drops: which "PowerUp" item falls from a brick, and whether a
// kind is already falling.
#include <algorithm>

#include "foundation/R250Random.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/play/CPowerUpBase.h"
#include "game/play/PlayRound.h"

namespace
{
// Bounds the redraws, so a round whose items are all refused cannot keep the loop running; the
// last draw then stands.
constexpr uint32_t kMaxDraws = 20;
constexpr uint32_t kSpareBallsForNoExtraBall = 3;
} // namespace

// Index 0 asks for a weighted random draw from the current round. Any other index names the item
// directly and skips the weights and all the refusal rules. Returns null when nothing is dropped.
CSprite* CPlayfield::DropPowerUp(CSprite* brick, uint32_t index, bool excludeLevelBreakers,
                                 std::span<const uint32_t> excluded)
{
    PowerUpList& list = GetPowerUpList();
    if (index == 0)
    {
        PlayRound* round = GetCurrentRound();
        // A total of 0 (every item excluded, or "!None" alone) draws nothing.
        const uint32_t total = round ? round->GetTotalPowerUpWeight() : 0;
        const uint32_t extraBall = list.Find("Extra Ball", VirtualArrayBase::kNoIndex);
        // The extra ball is held back only in rounds with an additional extra life chance, and
        // only if the item exists in the list.
        const bool extraBallRule =
            round && round->GetAdditionalExtraLifeChance() != 0 && extraBall != VirtualArrayBase::kNoIndex;
        for (uint32_t draw = 0; total != 0 && draw < kMaxDraws; ++draw)
        {
            index = round->PickWeightedPowerUp(GameRandom.NextInt(total));
            CPowerUpBase* candidate = list.GetAt(index);
            bool refused = excludeLevelBreakers && candidate && candidate->m_IsALevelBreaker;
            refused = refused || std::find(excluded.begin(), excluded.end(), index) != excluded.end();
            // An extra ball is redrawn while another is falling or when the player has 3 or more
            // spare balls.
            if (!refused && extraBallRule && index == extraBall && candidate)
                refused =
                    IsPowerUpOfClassFalling(candidate->GetClassInfo()) || m_SpareBalls >= kSpareBallsForNoExtraBall;
            if (!refused)
                break;
        }
    }
    // Item 0 ("!None", also what an index past the end reads) is never given.
    if (index == 0 || index >= list.GetCount())
        return nullptr;
    CPowerUpBase* item = list.GetAt(index);
    // The list's item is a pattern for many drops, so each falling one gets its own copy.
    auto* powerUp = item ? static_cast<CPowerUpBase*>(item->Clone(0, 0)) : nullptr;
    if (!powerUp)
        return nullptr;
    auto* sprite = new CLayeredSprite();
    sprite->m_IntPosition = brick->m_IntPosition;
    sprite->m_Position = brick->m_Position;
    m_SpriteLists[kListPowerUps]->Append(sprite);
    powerUp->AttachToSprite(sprite);
    ++m_Counters.powerUpsDropped;
    return sprite;
}

// Compares by class, so any falling item of the same class counts, whichever list entry it came
// from.
bool CPlayfield::IsPowerUpOfClassFalling(const CClassInfo* classInfo) const
{
    for (CSprite* sprite = m_SpriteLists[kListPowerUps]->GetHead(); sprite; sprite = sprite->m_Next)
        if (sprite->FindAIOfClass(classInfo))
            return true;
    return false;
}
