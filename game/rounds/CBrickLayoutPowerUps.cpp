// A round's power-up rules turned into drop weights.
#include <cmath>
#include <optional>

#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/DataErrorPolicy.h"

namespace
{
constexpr uint32_t kKarmaCount = 3;

// An entry past the list's end stands for item 0, as the list reads it.
bool ListHolds(const uint32_t* entries, uint32_t count, uint32_t index, uint32_t itemCount)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t entry = entries[i] < itemCount ? entries[i] : 0;
        if (entry == index)
            return true;
    }
    return false;
}
} // namespace

// Hands the weight of excluded power-ups to the allowed ones of the same karma, so a round's bans
// keep the balance between karmas, rounding aside, unless a karma has no allowed weight left.
void CBrickLayout::AssignAutomaticPowerUps()
{
    PowerUpList& list = GetPowerUpList();
    const uint32_t n = list.GetCount();
    // Only grows, so the vector can be longer than the list; the readers below take the smaller
    // count.
    if (m_PowerUpWeights.size() < n)
        m_PowerUpWeights.resize(n, 0);

    struct Entry
    {
        uint32_t weight;
        uint32_t karma;
        bool allowed;
    };
    std::vector<Entry> entries(n);
    double total = 0.0;
    double karmaTotal[kKarmaCount] = {};
    double allowedTotal[kKarmaCount] = {};
    // The pool is every power-up there is, the designer's too: one that
    // does not read is left out of it (its read says so), and a round or
    // set read meanwhile is not damaged by a power-up it does not name.
    std::optional<ScopedDataErrorsFailRead> pool;
    if (DataErrors_FailRead())
        pool.emplace(ScopedDataErrorsFailRead::ContainErrors{});
    for (uint32_t i = 0; i < n; ++i)
    {
        CPowerUpBase* powerUp = list.GetAt(i);
        Entry& entry = entries[i];
        entry.weight = powerUp ? powerUp->m_OccurrenceFrequencyWeighting : 0;
        // A missing power-up or a karma past 2 counts as karma 0, which keeps the index inside the
        // totals.
        entry.karma = powerUp && powerUp->GetKarmaType() < kKarmaCount ? powerUp->GetKarmaType() : 0;
        total += entry.weight;
        karmaTotal[entry.karma] += entry.weight;
        const bool excluded =
            (m_DisallowAllLevelBreakers && powerUp && powerUp->m_IsALevelBreaker) ||
            (m_DisallowAutomaticPowerUps && ListHolds(m_AutomaticPowerUps, m_AutomaticPowerUpCount, i, n)) ||
            ListHolds(m_PowerUpBlackList, m_PowerUpBlackListCount, i, n);
        entry.allowed = !excluded;
        if (entry.allowed)
            allowedTotal[entry.karma] += entry.weight;
    }
    pool.reset();
    for (uint32_t i = 0; i < n; ++i)
    {
        const Entry& entry = entries[i];
        const double allowed = allowedTotal[entry.karma];
        // Guards the divisions below: an allowed sum above 0 means the total is above 0 too.
        if (!entry.allowed || allowed == 0.0)
        {
            m_PowerUpWeights[i] = 0;
            continue;
        }
        // The total cancels out, leaving weight * karmaTotal / allowedTotal. With weights 10, 20
        // and 30 in one karma and the 30 excluded, the others become 10 * 60 / 30 = 20 and 40,
        // again 60 together.
        const double share = (entry.weight / allowed) * (karmaTotal[entry.karma] / total) * total;
        m_PowerUpWeights[i] = uint32_t(std::nearbyintf(float(share)));
    }
    // Added after the shares, so the bonus is not scaled and counts even if the item was excluded
    // above.
    if (m_AdditionalExtraLifeChance != 0)
    {
        const uint32_t extraBall = list.FindOrReportMissing("Extra Ball", VirtualArrayBase::kNoIndex);
        m_PowerUpWeights[extraBall] += m_AdditionalExtraLifeChance;
    }
}

// Must cover the same items as PickWeightedPowerUp, without item 0, so that the total matches its
// running sum.
uint32_t CBrickLayout::GetTotalPowerUpWeight() const
{
    const uint32_t n = std::min<uint32_t>(GetPowerUpList().GetCount(), uint32_t(m_PowerUpWeights.size()));
    uint32_t total = 0;
    for (uint32_t i = 1; i < n; ++i)
        total += m_PowerUpWeights[i];
    return total;
}

// Expects a value below GetTotalPowerUpWeight. With weights 3, 0 and 2 for items 1 to 3, values 0
// to 2 pick item 1, 3 and 4 pick item 3, and 5 falls through to 0, no pick.
uint32_t CBrickLayout::PickWeightedPowerUp(uint32_t value) const
{
    const uint32_t n = std::min<uint32_t>(GetPowerUpList().GetCount(), uint32_t(m_PowerUpWeights.size()));
    uint32_t sum = 0;
    for (uint32_t i = 1; i < n; ++i)
    {
        sum += m_PowerUpWeights[i];
        if (sum > value)
            return i;
    }
    return 0;
}

void CBrickLayout::ApplyAutomaticPowerUps(CSprite* target)
{
    for (uint32_t i = 0; i < m_AutomaticPowerUpCount; ++i)
    {
        // Index 0 marks an empty entry.
        if (m_AutomaticPowerUps[i] == 0)
            continue;
        if (CPowerUpBase* powerUp = GetPowerUpList().GetAt(m_AutomaticPowerUps[i]))
            powerUp->Activate({target, true});
    }
}
