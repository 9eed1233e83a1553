#pragma once
// Stand-ins for services that later issues build; each group names the issue
// that replaces it. Tests install and read them; nothing here is play logic.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "game/play/CSpriteAI.h"
#include "objects/VirtualArrayOf.h"

class CMessage;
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

// Replaced by the round-data issue: a background definition holds only the
// two names a style sheet compares with its folder, and the list
// "Background Definition" stays empty unless a test adds definitions, so
// every style sheet keeps theme 0.
class CBackgroundDefinition : public CObject
{
    DECLARE_CLASS(CBackgroundDefinition)
public:
    CBackgroundDefinition() { ConstructOwnPropertyValues(); }
    ~CBackgroundDefinition() override { DestructOwnPropertyValues(); }

    DString m_FolderName;
    DString m_FileName;
};

class BackgroundListStandIn : public VirtualArrayOf<CBackgroundDefinition>
{
public:
    BackgroundListStandIn() : VirtualArrayOf<CBackgroundDefinition>("Background") {}
    // Appends a loaded definition (the list owns it).
    void AddForTests(const char* name, CBackgroundDefinition* definition) { AppendSlot(name, definition); }
};
BackgroundListStandIn& GetBackgroundList();

// Replaced by the power-ups issue: the power-up base registered under its
// name, parent and version, without properties or behaviour, and the list
// "PowerUp" of its object files, which legacy records name.
class CPowerUpBase : public CSpriteAI
{
    DECLARE_CLASS(CPowerUpBase)
public:
    CPowerUpBase() { ConstructOwnPropertyValues(); }
    ~CPowerUpBase() override { DestructOwnPropertyValues(); }
    void Update(CSprite*, uint32_t) override {}
    void SyncWithDemoStream() override {}
};

class PowerUpListStandIn : public VirtualArrayOf<CPowerUpBase>
{
public:
    PowerUpListStandIn() : VirtualArrayOf<CPowerUpBase>("PowerUp") {}
};
PowerUpListStandIn& GetPowerUpList();

// Replaced by the level-editor issue: set while the editor lays out the
// bricks of a round; random frame phases are then 0, so layouts look the
// same every time.
bool LevelEditor_IsPlacing();
void LevelEditor_SetPlacing(bool placing);

// Replaced by the game-object issue: the game's background detail level
// (0 no background image, 1 still, 2 animated; 2 until set) and the game's
// message handler, which keeps what it is handed and answers none.
uint32_t BrickGame_GetBackgroundDetailLevel();
// Stores the level and writes "Background Detail Level".
void BrickGame_ApplyBackgroundDetailLevel(uint32_t level);
struct GameMessageRecord
{
    uint32_t typeId;
    float brightness; // of a "CChangedGammaMessage", else 0
};
bool BrickGame_HandleMessage(CMessage& message);
std::vector<GameMessageRecord>& GetGameMessageLog();

// Puts every switch, counter and log above back to its start state.
void ResetPlayStandIns();
