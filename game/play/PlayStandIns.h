#pragma once
// Stand-ins for services that later issues build; each group names the issue
// that replaces it. Tests install and read them; nothing here is play logic.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "game/play/CSpriteAI.h"
#include "objects/StaticNamedValueList.h"
#include "objects/VirtualArrayOf.h"

class CPlayfield;
class CSprite;

// Replaced by the game-object issue: the game's one playfield. Answers the
// playfield installed last (null until then); the caller keeps ownership.
CPlayfield* GetPlayfield();
void SetPlayfieldForTests(CPlayfield* playfield);

// Replaced by the playfield issue: what the score and effect calls of the
// playfield were asked to do, in order.
struct PlayfieldCallLog
{
    struct Score
    {
        int32_t points;
        CSprite* where;
    };
    std::vector<Score> scores;
    std::vector<CSprite*> effects;
    std::vector<CSprite*> sparks;
};
PlayfieldCallLog& GetPlayfieldCallLog();

// Replaced by the round-life issue: switches the tests set; both false by
// default.
void SetBrickLayerBusyForTests(bool busy);
void SetUnrecordedRoundForTests(bool unrecorded);

// Replaced by the round-sets and progress issue: the current game's
// "Bricks Destroyed".
uint32_t& CurrentGameBricksDestroyed();

// Replaced by the tutorial issue: records the pages asked for, shows none.
struct TutorialRequest
{
    uint32_t page;
    bool force;
};
void ShowTutorialPage(uint32_t page, bool force);
std::vector<TutorialRequest>& GetTutorialRequests();
// The list "Tutorial" of the "Tutorial.txt" files under "Resources": it
// lists the page names and loads no page.
VirtualArrayOfBase& GetTutorialList();

// Replaced by the power-ups issue: the power-up base registered under its
// name, parent and version with the three properties rounds weigh drops by,
// an activation that does nothing, and the list "PowerUp" of its object
// files, which legacy records name.
struct PowerUpActivation
{
    CSprite* collector; // may be null
    bool quiet;         // no message, score, sound or text
};

// The help of "Is A Level Breaker", which rounds repeat for their own rule.
inline constexpr const char* kLevelBreakerHelp =
    "Level Breakers are power-ups suck as Big Missiles, Fire Ball, Rail Ball, Bomb Ball, or anything that can destroy "
    "otherwise indestructible bricks. Or it could be anything else what has a high chance of running a carefully "
    "planned level.";

class CPowerUpBase : public CSpriteAI
{
    DECLARE_CLASS(CPowerUpBase)
public:
    CPowerUpBase() { ConstructOwnPropertyValues(); }
    ~CPowerUpBase() override { DestructOwnPropertyValues(); }
    void Update(CSprite*, uint32_t) override {}
    void SyncWithDemoStream() override {}
    virtual void Activate(const PowerUpActivation&) {}
    uint32_t GetKarmaType() const { return m_KarmaType; }

    bool m_IsALevelBreaker = false;
    uint32_t m_KarmaType = 0;
    uint32_t m_OccurrenceFrequencyWeighting = 10;

private:
    static void RegisterProperties(CClassInfo& info);
};

// "Neutral Effect", "Good Effect", "Bad Effect".
StaticNamedValueList& PowerUpKarmaTypes();

class PowerUpListStandIn : public VirtualArrayOf<CPowerUpBase>
{
public:
    PowerUpListStandIn() : VirtualArrayOf<CPowerUpBase>("PowerUp") {}
    // Appends a power-up made in memory (the list owns it).
    void AddForTests(const char* name, CPowerUpBase* powerUp) { AppendSlot(name, powerUp); }
};
PowerUpListStandIn& GetPowerUpList();

// Replaced by the level-editor issue: set while the editor lays out the
// bricks of a round; random frame phases are then 0, so layouts look the
// same every time.
bool LevelEditor_IsPlacing();
void LevelEditor_SetPlacing(bool placing);

// Puts every switch, counter and log above back to its start state.
void ResetPlayStandIns();
