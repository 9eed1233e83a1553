/*
 * Judges one round by counting things in its bricks, and leaves an ok flag and a line of text
 * behind. Run stores the round and resets the result before it calls the check's own Evaluate,
 * which walks the bricks through ForEachBrick. The ring check reads the bricks alone; the error
 * check also sends one ErrorCounter through each brick's object tree, so that its totals cover the
 * whole round. A null round simply has no bricks to count.
 */
#include "editors/CRoundCheck.h"

#include "game/bricks/CBrickChangeArea.h"
#include "game/bricks/CBrickExploder.h"
#include "game/bricks/CBrickFactory.h"
#include "game/bricks/CBrickPlugInChangeSelfAfterDelay.h"
#include "game/bricks/CBrickPlugInMoveAlongPath.h"
#include "game/bricks/CBrickPlugInStarFish.h"
#include "game/bricks/CBrickStarfishGoal.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/rounds/CBrickLayout.h"
#include "images/SequenceList.h"
#include "objects/ObjectVisitor.h"

namespace
{

// The round's bricks, empty entries skipped.
template <class F>
void ForEachBrick(CBrickLayout* round, F&& f)
{
    if (!round)
        return;
    for (uint32_t i = 0; i < round->GetBrickCount(); ++i)
        if (CBrickBase* brick = round->GetBricks()[i])
            f(brick);
}

// The object as a T when its class is T or derives from it. The checks run
// every second over every object of a round's bricks: the class records'
// parent chain is cheaper to walk than a dynamic_cast.
template <class T>
T* AsKind(CObject* object)
{
    // The cast itself checks nothing; the IsKindOf test before it is what makes it valid. A null
    // object gives null.
    return object && object->IsKindOf(T::SGetClassInfo()) ? static_cast<T*>(object) : nullptr;
}

// Goes by the image's name in the sequence list, in any letter case. An image without a name
// counts as not looking like a starfish.
bool ImageLooksLikeStarfish(uint32_t image)
{
    const char* name = GetSequenceList().GetItemName(image);
    return name && DString(name).FindTextNoCase("Starfish") >= 0;
}

// What the error check counts inside one brick's object tree.
class ErrorCounter : public ObjectVisitor
{
public:
    explicit ErrorCounter(CBrickLayout* round) : m_round(round) {}

    void Visit(CObject* object) override
    {
        if (auto* change = AsKind<CBrickPlugInChangeSelfAfterDelay>(object))
        {
            // Style 0 is the one reported as invisible.
            if (change->m_ChangeToStyle == 0)
                ++changeSelfToInvisible;
        }
        else if (auto* follow = AsKind<CBrickPlugInMoveAlongPath>(object))
        {
            // The path is named, not pointed to: the name is looked up among the bricks of the
            // round under check.
            CBrickBase* target = m_round ? m_round->FindBrickByName(follow->m_Path.m_Name) : nullptr;
            const Polygon2D* path = target ? target->GetGridPolygon() : nullptr;
            // Moving along a path takes at least two points; a polygon of 0 or 1 has no stretch to
            // follow.
            if (path && path->GetCount() < 2)
                ++badPathReferences;
        }
        else if (auto* starfish = AsKind<CBrickPlugInStarFish>(object))
        {
            const bool actual = starfish->m_Type == CBrickPlugInStarFish::kActualStarfish;
            if (actual)
                ++actualStarfish;
            // Counts both ways round: a real starfish with another image, and another type with a
            // starfish image.
            if (actual != ImageLooksLikeStarfish(starfish->m_Image))
                ++starfishMismatches;
        }
    }

    uint32_t changeSelfToInvisible = 0;
    uint32_t badPathReferences = 0;
    uint32_t actualStarfish = 0;
    uint32_t starfishMismatches = 0;

private:
    CBrickLayout* m_round;
};

} // namespace

uint32_t RoundCheck_CoinStyle()
{
    // The sheet list is long and the checks run every second: start where
    // the sheet was found last.
    static uint32_t hint = VirtualArrayBase::kNoIndex;
    const uint32_t found = GetStyleSheetList().Find("Coin", hint);
    // A failed search keeps the old hint, so the next call still starts from the last good place.
    if (found != VirtualArrayBase::kNoIndex)
        hint = found;
    return found;
}

bool CRoundCheck::Run(CBrickLayout* round)
{
    // The reset must come before Evaluate: the error check only appends to the text, so an earlier
    // run's entries would stay in it.
    m_round = round;
    m_ok = false;
    m_text.Clear();
    Evaluate();
    return m_ok;
}

void CRoundRingCheck::Evaluate()
{
    // Zeroed here because Run clears only the base class's result. Without a "Coin" sheet the
    // counts stay 0 and the check fails with the text "0".
    m_placed = m_generated = m_changers = 0;
    const uint32_t coin = RoundCheck_CoinStyle();
    if (coin != VirtualArrayBase::kNoIndex)
    {
        ForEachBrick(m_round, [&](CBrickBase* brick) {
            // The three tests are independent: a factory that is itself a coin brick adds to both
            // the placed and the generated count.
            if (brick->m_StyleSheetIndex == coin)
                ++m_placed;
            if (auto* factory = AsKind<CBrickFactory>(brick); factory && factory->m_GenerateBrickStyle == coin)
                m_generated += factory->m_BricksToGenerate;
            if (auto* area = AsKind<CBrickChangeArea>(brick); area && area->m_ChangeToStyle == coin)
                ++m_changers;
        });
    }
    // Three placed coins and a factory making 2 give 5 and pass. With four coins in all the round
    // fails, unless at least one changer is there, whose yield can not be counted.
    m_ok = m_placed + m_generated >= kRingsNeeded || m_changers >= 1;
    m_text.Format("%u", m_placed + m_generated);
    if (m_generated != 0)
        m_text.AppendFormat("(%u placed + %u generated)", m_placed, m_generated);
    if (m_changers != 0)
        m_text.AppendFormat(" + ??? made by %u changers", m_changers);
}

void CRoundErrorCheck::Evaluate()
{
    // These three are read from the bricks themselves; the counts from nested objects gather in
    // the visitor below.
    uint32_t changeToInvisible = 0;
    uint32_t explodersNearBottom = 0;
    uint32_t goals = 0;
    ErrorCounter inside(m_round);
    ForEachBrick(m_round, [&](CBrickBase* brick) {
        if (auto* area = AsKind<CBrickChangeArea>(brick); area && area->m_ChangeToStyle == 0)
            ++changeToInvisible;
        // Only y above 485 counts, so an exploder at exactly 485 is not reported.
        if (auto* exploder = AsKind<CBrickExploder>(brick); exploder && exploder->ShouldBeDestroyedByShip() &&
                                                            exploder->m_SpawnedByBrickLayer &&
                                                            exploder->m_BrickPosition.y > kNearBottomY)
            ++explodersNearBottom;
        if (AsKind<CBrickStarfishGoal>(brick))
            ++goals;
        brick->AcceptVisitor(&inside);
    });

    // Starts as passed; any entry added through fail turns it around. Two problems read like
    // "change to invisible:2,Unnamed Round".
    m_ok = true;
    const auto fail = [&](const DString& entry) {
        m_ok = false;
        m_text.AppendStringWithSeparator(",", entry);
    };
    const auto failCount = [&](const char* label, uint32_t count) {
        if (count == 0)
            return;
        DString entry(label);
        entry.AppendFormat("%u", count);
        fail(entry);
    };
    failCount("change to invisible:", changeToInvisible);
    failCount("change self to invisible:", inside.changeSelfToInvisible);
    failCount("Collidable exploders near bottom:", explodersNearBottom);
    failCount("Bad Path Reference:", inside.badPathReferences);
    // One starfish for two goals gives "Only 1 starfish for 2 goals". A round without goals can
    // not fail here, and spare starfish are fine.
    if (inside.actualStarfish < goals)
    {
        DString entry;
        entry.Format("Only %u starfish for %u goals", inside.actualStarfish, goals);
        fail(entry);
    }
    if (m_round && m_round->m_DisplayName.text.CompareNoCase(DString("Unnamed Round")) == 0)
        fail(DString("Unnamed Round"));
    failCount("Starfish Appearance Not Matching Behavior:", inside.starfishMismatches);
}
