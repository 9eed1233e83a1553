#pragma once
// The level editor's round checks: each runs on one round and gives an ok
// flag and a line of text for the palette window's status lines (and the
// round list's error column). A check is a small object made for one run.
#include <cstdint>

#include "foundation/DString.h"

class CBrickLayout;

class CRoundCheck
{
public:
    virtual ~CRoundCheck() = default;

    // Takes the round (null: a round without bricks), clears the result and
    // evaluates; answers the ok flag.
    bool Run(CBrickLayout* round);

    bool IsOk() const { return m_ok; }
    const DString& GetText() const { return m_text; }
    CBrickLayout* GetRound() const { return m_round; }

protected:
    virtual void Evaluate() = 0;

    bool m_ok = false;
    DString m_text;
    CBrickLayout* m_round = nullptr;
};

// A round needs five rings: its coin bricks, placed or made by factories;
// a brick that changes others into coins may make the rest, so it passes
// the check too. The text counts them: "7(5 placed + 2 generated) + ???
// made by 1 changers".
class CRoundRingCheck : public CRoundCheck
{
public:
    static constexpr uint32_t kRingsNeeded = 5;

    uint32_t GetPlaced() const { return m_placed; }
    uint32_t GetGenerated() const { return m_generated; }
    uint32_t GetChangers() const { return m_changers; }

protected:
    void Evaluate() override;

private:
    uint32_t m_placed = 0;
    uint32_t m_generated = 0;
    uint32_t m_changers = 0;
};

// What a designer easily gets wrong: bricks that turn invisible, bricks
// that the ship sets off near the bottom, paths without a path, too few
// starfish for the goals, starfish that look like one thing and act as the
// other, the default round name. The text lists each problem found, with
// its count, separated by ",".
class CRoundErrorCheck : public CRoundCheck
{
public:
    // Exploders that the ship destroys below this y are too close to it.
    static constexpr float kNearBottomY = 485.0f;

protected:
    void Evaluate() override;
};

// The index of the style sheet "Coin"; VirtualArrayBase::kNoIndex when the
// data has none.
uint32_t RoundCheck_CoinStyle();
