#pragma once
// Stand-ins for services that later issues build; each group names the issue
// that replaces it. Tests install and read them; nothing here is play logic.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DString.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteAI.h"
#include "objects/StaticNamedValueList.h"
#include "objects/VirtualArrayOf.h"
#include "sound/MusicMixer.h"

class CBrickLayout;
class CControlSet;
class CFrameInterface;
class CFrameOverlayOptions;
class CGameStats;
class TextMacroList;
class CMessage;
class CPlayfield;
class CSprite;

// Replaced by the game-object issue: the game's one playfield. Answers the
// playfield installed last (null until then); the caller keeps ownership.
CPlayfield* GetPlayfield();
void SetPlayfieldForTests(CPlayfield* playfield);

// Replaced by the game-object issue: the message board. Every call is
// written down as "Name" or "Name:text" / "Name:seconds".
class CMegOVision
{
public:
    void ShowMessage(const char* text);
    // Written as "ShowMessage:style:seconds:flag:text".
    void ShowMessage(const char* text, uint32_t style, float seconds, uint32_t flag);
    void AddText(const char* text, uint32_t style);
    void AddBlankLine();
    void Clear();
    void ShowFrame(const char* name);
    // Written as "ShowFrame:widthxheight:seconds:flag"; the frame is kept.
    void ShowFrame(CFrameInterface* frame, float seconds, uint32_t flag);
    void ExtendDisplayTime(float seconds);
    std::vector<std::string> calls;
    CFrameInterface* shownFrame = nullptr;
};
CMegOVision* GetMegOVision();

// Replaced by the game-object issue: the game object's services play uses.
class CBrickGame
{
public:
    // The frame play draws into (a test's or the play driver's); null when
    // none was set.
    static CFrameInterface* GetScreenFrame();
    static void SetScreenFrame(CFrameInterface* frame);
    // The background detail level (0 no background image, 1 still, 2
    // animated; 2 until set); applying it stores it and writes "Background
    // Detail Level".
    static uint32_t GetBackgroundDetailLevel();
    static void ApplyBackgroundDetailLevel(uint32_t level);
    // Counts the requests for a whole-screen redraw.
    static void InvalidateScreen();
    static uint32_t GetInvalidateScreenCount();
    // The factor shown scores are multiplied by.
    static int32_t GetScoreDisplayFactor() { return 1; }
    // The control sets SetDefaultControlBindings made for players 0-2 and
    // handed here (null until then); the caller keeps ownership.
    static CControlSet* GetControlSet(uint32_t player);
    static void SetControlSet(uint32_t player, CControlSet* set);
};

// Replaced by the front-end issue: the main-menu options' channel logo.
// Draws nothing.
void DrawChannelLogo(CFrameInterface* target);

// Replaced by the level-editor issue: the AI-drawn pass of the current
// background's sprite generators of a layer. Does nothing.
void CurrentBackground_ForEachGeneratorOnLayer(uint32_t layer, CFrameInterface* target);

// Replaced by the game-object issue (the score board): how often the
// spare-ball highlight was restarted.
uint32_t& SpareBallFlashTriggers();

// Replaced by the editors issue: records each request to open the level
// editor again.
uint32_t& LevelEditorOpenRequests();

// Replaced by the game-object issue: the game's state; Playing unless set.
enum class BrickGameState : uint32_t
{
    Playing = 0,
    MainMenu = 1,
    Interlude = 2,
};
BrickGameState& CurrentBrickGameState();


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

// Replaced by the game-object issue: the game's message handler, which
// keeps what it is handed and answers none.
struct GameMessageRecord
{
    uint32_t typeId;
    float brightness; // of a "CChangedGammaMessage", else 0
};
bool BrickGame_HandleMessage(CMessage& message);
std::vector<GameMessageRecord>& GetGameMessageLog();

// Replaced by the coin-brick issue: whether the player has every ring of
// every round of the current round set; false unless a test sets it.
bool HasAllRingsInCurrentRoundSet();
void SetAllRingsInCurrentRoundSetForTests(bool all);

// Replaced by the tutorial issue: records the names of the pages asked for
// by name, shows none.
void ShowTutorialPageNamed(const char* name, bool force);
std::vector<std::string>& GetNamedTutorialRequests();

// Replaced by the front-end issue: the statistics window, opened centred on
// the screen window with a game to highlight (or none) and a message.
// Records its arguments.
struct StatisticsWindowRecord
{
    const CGameStats* highlighted;
    std::string message;
};
void CStatisticsWindow_Open(const CGameStats* highlighted, const char* message);
std::vector<StatisticsWindowRecord>& GetStatisticsWindowLog();

// Replaced by the game-object issue: what the game does for play's round
// life. EnterInterlude and EnterMainMenu set the state and are counted;
// the others are counted or recorded. The game's splash presenter shows a
// picture with its overlay and macros for that many seconds, then waits
// for a key; here the picture and the overlay are recorded and the waits
// counted.
struct GameObjectCalls
{
    uint32_t interludes = 0;
    uint32_t mainMenus = 0;
    uint32_t roundNameTickers = 0;
    uint32_t mainMenuPatterns = 0;
    uint32_t drawFrameResets = 0;
    uint32_t splashWaits = 0;
    std::vector<std::string> screenShots; // name patterns
    std::vector<std::pair<CFrameInterface*, CFrameOverlayOptions*>> splashes;
};
GameObjectCalls& GetGameObjectCalls();
bool BrickGame_IsPlaying();
void BrickGame_EnterInterlude();
void BrickGame_EnterMainMenu();
void BrickGame_BuildRoundNameTicker();
void BrickGame_SelectMainMenuBrickPattern();
void BrickGame_SaveScreenShot(const char* namePattern);
void BrickGame_ResetDrawFrame();
void BrickGame_ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros,
                          float seconds);
void BrickGame_WaitForSplash();

// Puts every switch, counter and log above back to its start state, and
// (replaced by the game-object issue, which reads "Stats.dat" at start-up)
// gives play statistics that live in memory: no player, a fresh current
// game at Normal.
void ResetPlayStandIns();
