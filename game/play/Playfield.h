#pragma once
// The play area: the nine sprite lists every object of a round lives in, the
// state of the round being played and the play rectangle. One playfield
// lives for the whole run; behaviours reach it through GetPlayfield.
//
// Process-wide beside it (main thread only): the tick of the latest update
// and the count of live counted effects.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/DString.h"
#include "foundation/FrameRect.h"
#include "foundation/Vector2D.h"
#include "game/play/PlayCounters.h"
#include "game/play/SpriteCellIndex.h"

class PlayBackground;
class CBallAI;
class PlayBrick;
class PlayBrickReference;
class PlayBrickLayer;
class PlayRound;
class PlaySparkSheet;
class CClassInfo;
class CDirtyRectFrame;
class CFrameInterface;
class CParticleGeneratorInfo;
class CSequence;
class CSprite;
class CSpriteList;
class MessageStream;
struct SweepResult;

enum PlayfieldList : uint32_t
{
    kListBalls = 0,
    kListExtraBalls = 1,
    kListShots = 2,
    kListShip = 3,
    kListPowerUps = 4,
    kListBricks = 5,
    kListBackLayer = 6,
    kListMiddleLayer = 7,
    kListFrontLayer = 8,
    kPlayfieldListCount = 9
};

using PlayRect = FrameRect;

// A shot touching a brick of list 5 or a ball of list 0: the shot's
// behaviour hears of the other's.
void OnShotBrickContact(CSprite* shot, CSprite* brick, void* argument);
void OnShotBallContact(CSprite* shot, CSprite* ball, void* argument);

class CPlayfield
{
public:
    CPlayfield();
    // Forgets the brick layer, deletes the sprites in the fixed order, then
    // the lists.
    ~CPlayfield();
    CPlayfield(const CPlayfield&) = delete;
    CPlayfield& operator=(const CPlayfield&) = delete;

    // Deletes every sprite of the nine lists, in the fixed order.
    void ClearAllLists();
    void SetBackground(PlayBackground* background);
    // One update of play; step is the loop's update step in seconds.
    void Update(float step);
    void Draw(CDirtyRectFrame* target);
    // Mixes what Draw, DrawStaticLayers and DrawOverlays draw from into
    // `hash`; false while something there moves with the clock or draws
    // from more than that (the score board, the brick layer, the level
    // editor, a sprite that draws on its own).
    bool MixStillState(uint64_t& hash);
    // The layers that do not move, for the game's full redraws.
    void DrawStaticLayers(CFrameInterface* target);
    void SetClipping(CDirtyRectFrame* target, bool on);
    // The midground sequence's current frame (detail level 2 only),
    // recorded first.
    void DrawMidLayer(CDirtyRectFrame* target);
    // Whether every pixel of rect is covered, in the picture the last whole
    // draw made, by an opaque pixel of something drawn after the
    // background's creature layer, so that a change drawn at that layer
    // inside rect cannot show.
    bool HidesUnderBricks(const FrameRect& rect) const;
    // Enter or space while the brick layer is busy: the layer finishes at
    // once, the keyboard is cleared, true.
    bool SkipBrickLaying(int keyCode);
    // The ten contact passes of an update, in their fixed order.
    void RunCollisionPasses();

    // The number a list travels under in recordings; 0 for a list that is
    // not one of the nine.
    uint32_t GetListCode(const CSpriteList* list) const;
    // The list of a draw code (codes above 8 give list 6).
    CSpriteList* GetListFromCode(uint32_t code) const;

    CSpriteList* GetList(uint32_t index) const { return m_SpriteLists[index]; }
    const PlayRect& GetPlayRect() const { return m_PlayRect; }
    PlayBackground* GetBackground() const { return m_Background; }
    uint32_t GetRoundIndex() const { return m_RoundIndex; }
    uint32_t GetRoundListIndex() const { return m_RoundListIndex; }
    uint32_t GetSpareBalls() const { return m_SpareBalls; }
    bool IsGameOver() const { return m_GameOver; }
    bool IsRoundComplete() const { return m_RoundComplete; }
    uint32_t GetRingsThisRound() const { return m_RingsThisRound; }
    float GetResumeDelay() const { return m_ResumeDelay; }
    bool ShowsEditorOnlyBricks() const { return m_ShowEditorOnlyBricks; }
    bool IsStartedFromEditor() const { return m_StartedFromEditor; }
    bool ShowsScoreboard() const { return m_ShowScoreboard; }
    float GetRoundTime() const { return m_RoundTime; }
    float GetLastBallSpeed() const { return m_LastBallSpeed; }

    // Whether the background shows the score board (true without one).
    bool BackgroundShowsScoreboard() const;

    // --- balls ----------------------------------------------------------------------------
    // A new ball at rest, appended to list 0 (small on difficulty 3).
    CBallAI* CreateBall();
    // The latest ball speed in pixels per second, for the score board; kept
    // above 1.0 while the round is not complete.
    void ReportBallSpeed(float pixelsPerSecond);
    uint32_t GetScore() const;
    uint32_t GetDifficulty() const;
    // Replaces the balls with one held by the ship; a lost ball counts
    // against the game and takes a spare ball.
    void ServeBall(bool lostBall);
    void AddSpareBall();
    // Mode 1 ends the game after 2 s, any other at once.
    void SetGameOver(uint32_t mode);
    // Leaving a game still in play makes it a cheated game of 0 points.
    void AbandonGame(bool showMessage);
    // After a long pause the moving balls restart slowly and play waits.
    void OnResumeAfterPause();

    // --- score, effects and sparks ------------------------------------------------------------
    void AddScore(int32_t points);
    // One effect sprite playing the sequence; a null list means list 8,
    // rate 0 an effect that stays until its list is emptied.
    CSprite* SpawnAnimatedEffectSprite(bool fromStream, CSequence* sequence, const Vector2D* position,
                                       CSpriteList* list, const Vector2D* velocity, const Vector2D* acceleration,
                                       float rate);
    void SpawnEffectAtSprite(CSprite* sprite, CSequence* sequence);
    // One burst: shape 0 a rectangle of half extents a, b; shape 1 a disc of
    // radius a. A null list means list 8.
    void SpawnSparks(const Vector2D* origin, uint32_t shape, float a, float b, float angle,
                     CParticleGeneratorInfo* generator, PlaySparkSheet* sheet, CSpriteList* list);
    void SpawnSparksFromSprite(CSprite* sprite, int32_t distance, bool withSound, float angle,
                               CParticleGeneratorInfo* generator);
    void SpawnSparksOverBrick(CSprite* brick, CParticleGeneratorInfo* generator, PlaySparkSheet* sheet);
    void SpawnSparksInList(const Vector2D* origin, float a, float b, float angle, CParticleGeneratorInfo* generator,
                           CSpriteList* list);
    // Appends the brick behaviours of list 5 named so (any case).
    void FindBricksByName(const char* name, std::vector<PlayBrick*>* out) const;
    // The first brick of list 5 that the reference matches, through the
    // name cache (a miss is cached as null); null for an empty name.
    PlayBrick* FindBrickByReference(const PlayBrickReference* reference) const;
    // Appends every brick of list 5 that the reference matches, in list order.
    void FindBricksByReference(const PlayBrickReference* reference, std::vector<PlayBrick*>* out) const;
    // A clone of the "PowerUp" item falling from the brick's place in list
    // 4; index 0 draws one from the round's weights, refusing level breakers
    // (when excluded), the excluded indices and, while the round adds a
    // chance of an extra life, "Extra Ball" when one falls or 3 spare balls
    // wait. Null (nothing dropped) for item 0, which is never given.
    CSprite* DropPowerUp(CSprite* brick, uint32_t index, bool excludeLevelBreakers, std::span<const uint32_t> excluded);
    // Whether a sprite of list 4 has a behaviour of the class (or derived).
    bool IsPowerUpOfClassFalling(const CClassInfo* classInfo) const;

    // --- the brick layer ------------------------------------------------------------------
    // False without a layer.
    bool IsBrickLayerBusy() const;
    void UpdateBrickLayer();
    // Cuts the laying short while the layer is busy.
    void FinishBrickLaying();
    // The layer has laid the round out: the first ball goes into play.
    void BeginBallInPlay();
    // Ends the round's name shown over the playfield as the ball came into
    // play, if it still shows: the editor taking the playfield has no use
    // for it.
    void HideRoundBanner();

    // --- rounds ----------------------------------------------------------------------------
    // A new game (keep false), a resumed one (keep true), an editor test or
    // a backdrop (fromRoundList): spare balls, the ship, then StartRound.
    void SetUpRound(uint32_t roundIndex, uint32_t difficulty, bool keepGameStats, bool startedFromEditor,
                    bool showEditorOnlyBricks, bool fromRoundList);
    // Empties every list but the ship's and hands the round to the brick
    // layer.
    void StartRound(uint32_t roundIndex, bool fromRoundList);
    void NextRound();
    // The board's round caption and name and the score board's name ticker
    // as a round's start shows them, for a round renamed since.
    void ShowRoundName();
    // One step of the end-of-round tally.
    void RoundDone();
    // The end of the last round of a set, completed for the first time.
    void ShowCompletedGame();
    // The round being played; null when there is none.
    PlayRound* GetCurrentRound() const;
    void SetRoundIndex(uint32_t index, bool fromRoundList);
    // Rounds of the round list, and rounds on a background without score
    // board, record no progress and serve no ball.
    bool IsUnrecordedRound() const;
    // The completion count-downs and the round clock.
    void UpdateRoundClock(float step);
    // Completes the round once no brick that must be destroyed is left.
    void CheckRoundComplete();

    // --- the end of a game -----------------------------------------------------------------
    // Serves a spare ball or ends the game when the last ball has gone.
    void CheckBallLoss();
    // Records the ended game and opens the statistics (nothing for 0 points).
    void EndGame();
    // The game as it was when the round began, with the fewer spare balls;
    // whether it reached the disk (a failed save was shown).
    bool SaveGameForLater();
    // Restarts the suspended round; nothing without a suspended game.
    void ResumeSavedGame();
    // The brick layer, the thumbnail refresh after the first serve and the
    // count-down over the balls after a long pause.
    void DrawOverlays(CFrameInterface* target);

    // --- contact callbacks of the passes -------------------------------------------------
    static void OnBallBrickContact(CSprite* ball, CSprite* brick, bool passThrough, SweepResult* contact);
    static void OnBallShipContact(CSprite* ball, CSprite* ship, void* argument);
    static void OnBrickShipContact(CSprite* brick, CSprite* ship, void* argument);
    static void OnPowerUpShipContact(CSprite* powerUp, CSprite* ship, void* argument);
    static void OnPowerUpBallContact(CSprite* powerUp, CSprite* ball, void* argument);

    CSpriteList* m_SpriteLists[kPlayfieldListCount] = {};
    CFrameInterface* m_ForegroundImage = nullptr;
    CSequence* m_MidgroundSequence = nullptr;
    CFrameInterface* m_BackgroundImage = nullptr;
    bool m_ShowScoreboard = true;
    PlayBackground* m_Background = nullptr;
    uint32_t m_RoundIndex = 0;
    uint32_t m_RoundListIndex = UINT32_MAX;
    // The text box's show count of the round's banner; 0 when none was shown.
    uint32_t m_RoundBannerShow = 0;
    PlayBrickLayer* m_BrickLayer = nullptr;
    uint32_t m_SpareBalls = 0;
    bool m_GameOver = false;
    float m_GameOverDelay = 0.0f;
    float m_RoundTime = 0.0f;
    uint32_t m_RingsThisRound = 0;
    uint32_t m_CompletionCountDown = 0;
    uint32_t m_TallyCountDown = 0;
    bool m_BonusMessagePending = false;
    bool m_RoundComplete = false;
    bool m_FirstCompletion = false;
    float m_LastBallSpeed = 0.0f;
    PlayRect m_PlayRect = {11, 10, 626, 600};
    float m_ResumeDelay = 0.0f;
    // A shoot press ended the round's opening: the ball it brings onto the
    // ship is served at once.
    bool m_ServeWaiting = false;
    bool m_StartedFromEditor = false;
    bool m_ShowEditorOnlyBricks = false;
    // The next overlay draw refreshes the round's thumbnail.
    bool m_RoundLaidOut = false;
    // Set when the first ball is served: the bricks the layer does not lay
    // show themselves in the next update, after which the thumbnail is due.
    bool m_ThumbnailRequested = false;
    // Power-ups dropped and collected, shots fired: counted where they happen.
    PlayCounters m_Counters;

private:
    void SuggestHarderSetting();
    // Starts the next round of the set that reads, past one that does not;
    // the game is over when none is left.
    void SkipUnreadableRound();
    void SuggestEasierSetting();
    void DrawFrameIndex(CFrameInterface* target, uint32_t frameIndex, bool dirtyCellsOnly);
    // The layers clipped to the play area.
    void DrawPlayArea(CDirtyRectFrame* target);
    // One pass of draw over a list's sprites: a whole draw learns where
    // each sprite draws, and an area redraw of the same frame leaves out
    // the sprites that drew elsewhere.
    template <class Pass>
    void DrawSprites(uint32_t index, CDirtyRectFrame* target, Pass draw);
    // After a whole draw: its clip and depth, and the index of every list
    // that stayed as it was during the draw.
    void LearnWholeDraw(CDirtyRectFrame* target, const uint64_t (&versions)[kPlayfieldListCount]);

    // The playfield's last whole draw of its layers, and the frame it drew.
    uint64_t m_WholeDraw = 0;
    uint64_t m_WholeDrawFrame = 0;
    // Where that draw's sprites could draw (the clip within the frame), and
    // the frame's depth.
    FrameRect m_WholeDrawClip{0, 0, 0, 0};
    uint32_t m_WholeDrawDepth = 0;
    // Each list's sprites by where they drew at that draw.
    SpriteCellIndex m_CellIndex[kPlayfieldListCount];
};

// The contact callbacks of the pair passes that meet power-ups and shots
// (passes 6-10). PlayfieldContactHooks{} is the game's set; tests put their
// own in (PlayfieldContact_SetHooks, game/play/TestSeams.h) and restore it.
// A null callback makes its pass touch nothing.
struct PlayfieldContactHooks
{
    void (*powerUpShip)(CSprite* powerUp, CSprite* ship, void* argument) = &CPlayfield::OnPowerUpShipContact;
    void (*powerUpBall)(CSprite* powerUp, CSprite* ball, void* argument) = &CPlayfield::OnPowerUpBallContact;
    void (*shotBrick)(CSprite* shot, CSprite* brick, void* argument) = &OnShotBrickContact;
    void (*shotBall)(CSprite* shot, CSprite* ball, void* argument) = &OnShotBallContact;
};
const PlayfieldContactHooks& PlayfieldContact_GetHooks();

// The order in which the lists' sprites are deleted: balls and the ship go
// before the bricks they may still point at.
extern const uint32_t kPlayfieldDeleteOrder[kPlayfieldListCount];
// The order in which an update moves the lists.
extern const uint32_t kPlayfieldUpdateOrder[kPlayfieldListCount];

// The tick (milliseconds) of the latest CPlayfield::Update; 0 before the
// first.
uint32_t Playfield_GetLatestUpdateTick();
// How many playfield updates have run.
uint64_t Playfield_GetUpdateCount();
// index + 1 in decimal: rounds are shown counted from 1.
void FormatRoundNumber(DString& out, uint32_t index);
// The rounds of the current round set.
uint32_t CurrentRoundSet_GetRoundCount();

// The level editor's previews of the sprite generators of the current
// round's theme: one step of each (the editor takes one an update), the
// count of steps that moved something, and a drawing of both layers' previews as
// the playfield draws them: the one behind the bricks into behind, the one in
// front into front.
void Playfield_StepGeneratorPreviews();
uint64_t Playfield_GetGeneratorPreviewSteps();
void Playfield_DrawGeneratorPreviews(CFrameInterface* behind, CFrameInterface* front);

// Counted effect sprites alive now.
uint32_t Playfield_GetLiveEffectCount();

// A generator of the list "Particle Generators" by name (a missing name is
// the list's fatal report) and by index (past the end: item 0); null while
// the list is empty.
CParticleGeneratorInfo* FindParticleGenerator(const char* name);
CParticleGeneratorInfo* GetParticleGeneratorAt(uint32_t index);
