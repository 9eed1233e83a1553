#pragma once
// The game object: the one CGameBase of the program. It owns what lives as
// long as the program (the playfield, the message board, the players'
// control sets, the frames every picture is composed in, the round-name
// ticker and the main-menu brick patterns), starts the game's lists up,
// runs the per-frame update and draw, and switches between the main menu,
// play and the interludes between them.
//
// The folders below reach it through BrickGameHooks (game/play), which it
// implements and installs while it exists.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DString.h"
#include "foundation/FrameRect.h"
#include "foundation/StillHash.h"
#include "game/play/BrickGameHooks.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "shell/GameBase.h"

class CCommercial;
class CControlSet;
class CDirtyRectFrame;
class CFrame;
class CFrameInterface;
class CMegOVision;
class CPlayfield;
class CScoreBoardAds;
class CSplashPresenter;

// The animation drawn while objects load: the general object "Loading
// Feedback Display Options".
class CLoadingFeedbackDisplayOptions : public CObject
{
    DECLARE_CLASS(CLoadingFeedbackDisplayOptions)
public:
    CLoadingFeedbackDisplayOptions();
    ~CLoadingFeedbackDisplayOptions() override;

    uint32_t m_SequenceToUse = 0; // item of "Sequences"
    int32_t m_X = 400;            // "X Positon"
    int32_t m_Y = 300;            // "Y Positon"

private:
    static void RegisterProperties(CClassInfo& info);
};

// Grows target to include source; an all-zero target takes the source.
void UnionRect(FrameRect& target, const FrameRect& source);

// The score board's round name, written twice in a row: it scrolls a pixel
// a frame from a little before its start and wraps after one copy's width.
struct RoundNameTicker
{
    int32_t width = 0; // one copy's
    int32_t scroll = 0;

    void Advance();
};

class CJMessageDialog;
class CJWindow;

class CBrickGame : public CGameBase, public BrickGameHooks
{
public:
    explicit CBrickGame(CSplashPresenter* splash);
    ~CBrickGame() override; // ShutdownGame

    // The game object while one exists, else null.
    static CBrickGame* Get();

    // CGameBase's slots.
    bool HandleMessage(CMessage& message) override;  // HandleGameMessage
    void Startup(CSplashPresenter* splash) override; // GameStartup
    void Update(float seconds) override;             // UpdateFrame
    bool Draw() override;                            // DrawFrame
    bool SetGameCursor(bool useGameCursor) override;
    bool OnCharacterTyped(int key) override; // HandleGameKey
    // A player's game in progress is kept as Suspend keeps it, to be resumed.
    void OnWindowClosing() override;
    bool MayCloseWindow() override;

    bool HandleGameMessage(CMessage& message) override;
    void GameStartup(CSplashPresenter* splash);
    static void ShowLoadingScreen(CSplashPresenter& splash);
    static CSplashPresenter* WithLoadingScreen(CSplashPresenter* splash);
    void UpdateFrame(float seconds);
    bool DrawFrame();
    bool HandleGameKey(int key);
    // Mixes everything the frame is drawn from into `hash`, but the score
    // board's message board, which goes into `board` (it changes alone, in
    // its own rows of the screen): false when something on the screen moves
    // with the clock (a fade, the score board, an animation, a window that
    // is not still).
    // Marks are thin things drawn over the picture whose place is no part
    // of the hash (a band being pulled and the pointer at its corner): a
    // frame whose marks alone moved draws again only where they were and
    // are.
    bool MixStillState(uint64_t& hash, uint64_t& board, std::vector<StillMark>& marks);
    // Draws left out because nothing had changed since the last presented
    // frame, and those made; of those, the draws of only the area that
    // changed (the message board's, a redrawn part of the background).
    uint64_t GetSkippedDraws() const { return m_SkippedDraws; }
    uint64_t GetFramesDrawn() const { return m_FramesDrawn; }
    uint64_t GetAreaDraws() const { return m_AreaDraws; }
    // "!" was pressed outside play: the next game is recorded.
    bool IsDemoRecordingArmed() const { return m_DemoRecordingArmed; }

    // Re-creates the draw frame at the screen's size and depth with one
    // buffer more than the screen has pages, every cell dirty.
    void ResetDrawFrame() override;
    // The whole background frame to be redrawn, and the main menu asked to
    // close.
    void InvalidateScreenAndCloseMenu();
    void InvalidateRect(const FrameRect& rect) override;
    const FrameRect& GetPendingRedraw() const { return m_PendingRedraw; }
    bool IsInMainMenu() const { return m_GameState == BrickGameState::MainMenu; }
    bool IsPlaying() const override { return m_GameState == BrickGameState::Playing; }
    BrickGameState GetGameState() const { return m_GameState; }
    BrickGameState& GameStateRef() override { return m_GameState; }
    CDirtyRectFrame* GetDrawFrame() const { return m_DrawFrame; }
    CFrame* GetBackgroundFrame() const { return m_BackgroundFrame; }
    CPlayfield* GetOwnPlayfield() const override { return m_Playfield; }
    CMegOVision* GetOwnMegOVision() const { return m_MegOVision; }
    CCommercial* GetCommercial() const { return m_Commercial; }

    // States and commands.
    void EnterMainMenu(bool force) override;
    void StartNewGame(uint32_t difficulty, uint32_t roundIndex) override;
    void ContinueSavedGame() override;
    void EnterInterlude() override;
    void EndCommercial();
    // True when it consumed the key.
    bool ConfirmEditMode() override;
    // The first free name of the pattern (its "%02d" numbered), relative to
    // the program folder; JPEG (quality 90) when the pattern holds ".JPG",
    // else TGA. The board says whether it was written. Null frame: the draw
    // frame.
    bool SaveScreenShot(const char* pattern, CFrameInterface* frame);
    void ShowNextAdvertisement();

    // Frame update and draw.
    void ChooseMusic();
    void RedrawBackgroundRect();
    // Everything over the background into the draw frame, the cursor last.
    void ComposeFrame();
    // True while the loading screen still mixes into the menu; the picture
    // goes (and the whole screen is drawn again) once its weight is spent.
    bool ShowsLoadingHandOver();
    // Shorter than the menu's fade-in from black: that began while the menu
    // was still being made, the cross-fade only once the menu is ready, and
    // the menu must stand whole no later than it did.
    static constexpr float kLoadingCrossFadeSeconds = 0.35f;
    // The loading screen's fade-in from black: the data loads under it, and
    // what is left of it is waited for before the cross-fade. A second start
    // loads in about this time; a longer fade would only hold the menu back.
    static constexpr float kLoadingFadeInSeconds = 0.2f;
    static constexpr float kMenuFadeInSeconds = 0.5f;
    // The area a frame changes when only the message board, the round's
    // scrolling name or a redrawn part of the background differs from the
    // last presented frame (empty: nothing that shows); false when it is the
    // whole screen.
    bool ChangedArea(bool boardChanged, FrameRect& area) const;
    // The same with the marks that moved and, when creaturesMoved, the
    // creatures' areas, as areas each drawn again on its own; false when the
    // whole screen is.
    bool ChangedAreas(bool boardChanged, bool creaturesMoved, std::vector<FrameRect>& areas) const;
    // The level editor's previews of the background's creatures move with
    // its updates, and what they draw is no part of the still state: where
    // they draw now is learnt (without drawing) for each frame, and true
    // answers that they moved since the last frame drawn.
    bool FollowCreatures();
    // Appends where the creatures were drawn in the last frame drawn and
    // where they are drawn now, cut to the frame, but for places behind the
    // bricks that opaque brick pixels wholly cover (nothing drawn there
    // shows): every creature area goes through here.
    void CreatureAreas(std::vector<FrameRect>& areas) const;
    void DrawScoreBoardBackground(CFrameInterface* frame);
    void DrawScoreBoard(CFrameInterface* frame);
    void BuildRoundNameTicker() override;
    void AdvanceTicker();
    const DString& GetTickerText() const { return m_TickerText; }
    int32_t GetTickerWidth() const { return m_Ticker.width; }
    int32_t GetTickerScroll() const { return m_Ticker.scroll; }
    void SelectMainMenuBrickPatternOf(const char* filter) override;
    void ShuffleBrickPatterns();
    void SetUpMenuBackdrop(uint32_t roundListIndex);
    const std::vector<uint32_t>& GetBrickPatterns() const { return m_BrickPatterns; }

    // BrickGameHooks' rest.
    CFrameInterface* GetComposedFrame() const override;
    void InvalidateScreen() override;
    uint32_t GetDetailLevel() const override { return uint32_t(m_BackgroundDetailLevel); }
    void ApplyDetailLevel(uint32_t level) override;
    void DrawChannelLogo(CFrameInterface* target) override;
    void ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros,
                    float seconds) override;
    void WaitForSplash() override;
    void SaveDisplayedScreenShot(const char* namePattern) override;
    CControlSet* GetPlayerControls(uint32_t player) const override { return m_ControlSets[player]; }
    CScreenWindow* GetScreenWindow() const override { return CGameBase::GetScreenWindow(); }
    void ShowInGameMenu() override;
    void OpenStatisticsWindow(const CGameStats* highlighted, const char* message) override;

    // The detail level's default for a processor speed class (1..8).
    static uint32_t DefaultDetailLevelForSpeedClass(uint32_t speedClass);

    // Reports once the game's windows are up (ReportBox_SetHooks):
    // queued by PostReport, opened in the game's message box by the next
    // update, the first raised in front, and after them a box counting those
    // the full queue left out; false while there is no game or screen
    // window to show one.
    static bool PostReport(const char* title, const char* text);
    void OpenPendingReports();
    // A modal message box centred in screen with one OK button; a text too
    // tall for the screen shows its first lines and how many more there are.
    static CJMessageDialog* OpenReportBox(CJWindow* screen, const char* title, const char* text);

    // Where the game's own commands act (the pause menu, the recorder's
    // keys, F1, F6, F9): in the main menu, in play, in the editor or between
    // the states; nowhere while a modal window or a report box waits for its
    // answer.
    enum class CommandPlace
    {
        Nowhere,
        MainMenu,
        Play,
        Editor,
        Between
    };
    CommandPlace GetCommandPlace();

private:
    // "Theme.ogg" in the mixer's ambient slot, and that slot playing.
    static void SetAmbientTheme();
    void OpenMainMenuSteps();
    // Whether the recorder's key may act now: from the main menu itself or
    // from play, with no window open.
    bool RecorderKeyMayAct();
    // Whether the developer keys may start a commercial or demo now: only
    // from the main menu itself, never over a game.
    bool PlaybackMayStart();
    // The pause menu, with its sound: only in play, with nothing in front
    // but a tutorial page (never over the editor, a dialog or another menu).
    void OpenPauseMenu();
    void BeginPlayback();
    // A game of the player's own is running: a close suspends it.
    bool IsPlayersOwnGame() const;
    // "!": the board says it records; stopping saves "Demo.Demo". Pressed
    // outside play, the recording is armed and starts with the next game.
    void StartDemoRecording();
    void StopDemoRecording();
    void DisarmDemoRecording();
    void StartArmedDemoRecording();
    void PlayCommercial(CCommercial* commercial);
    void OpenLevelEditor();
    void DrawVersionLine(CFrameInterface* frame);
    void SizeFrames();

    CScoreBoardAds* m_ScoreBoardAds = nullptr;
    CDirtyRectFrame* m_DrawFrame = nullptr;
    int32_t m_BackgroundDetailLevel = kDetailAnimatedBackground;
    CFrame* m_BackgroundFrame = nullptr;
    // The loading screen as start-up left it, and its weight over the menu,
    // until it has faded out. Its weight falls only once a frame showed it.
    CFrame* m_LoadingPicture = nullptr;
    float m_LoadingWeight = 0.0f;
    bool m_LoadingShown = false;
    // The player's close was answered by the failure of its save: the next
    // close goes whatever the save does.
    bool m_CloseSaveFailureShown = false;
    // What a close keeps is on disk: the close itself saves nothing again.
    bool m_KeptForClose = false;
    bool m_MenuDrawnTraced = false;
    FrameRect m_PendingRedraw = {0, 0, 0, 0};
    CPlayfield* m_Playfield = nullptr;
    CMegOVision* m_MegOVision = nullptr;
    CControlSet* m_ControlSets[3] = {};
    BrickGameState m_GameState = BrickGameState::Interlude;
    CCommercial* m_Commercial = nullptr;
    DString m_TickerText;
    RoundNameTicker m_Ticker;
    std::vector<uint32_t> m_BrickPatterns;
    uint32_t m_NextBrickPattern = 0;

    bool m_DrawFrameSized = false;
    // A window held play in the last update: play resumes after a pause.
    bool m_PlayHeldByWindow = false;
    // "!" pressed outside play: the next game is recorded.
    bool m_DemoRecordingArmed = false;
    // The screen's page count the draw frame last copied everything for.
    uint32_t m_AppliedPageCount = 0;
    bool m_FullFadeFrameDrawn = false;
    // The score board's labels and figures are drawn: not while the level
    // editor is open (they would be the last game's, shown beside a palette
    // that covers only part of the board).
    bool m_ScoreBoardFiguresShown = true;
    // What the last presented frame was drawn from, when it was still.
    uint64_t m_StillHash = 0;
    uint64_t m_BoardStillHash = 0;
    // The marks of the frame being drawn, and of the last presented one.
    std::vector<StillMark> m_Marks;
    std::vector<StillMark> m_MarksDrawn;
    std::vector<FrameRect> m_ChangedAreas;
    // Where the editor's creature previews draw in the frame being drawn,
    // and drew in the last one drawn, with the count of their steps then.
    struct CreatureRect
    {
        FrameRect rect;
        bool behindBricks;
        bool operator==(const CreatureRect&) const = default;
    };
    std::vector<CreatureRect> m_CreatureRects;
    std::vector<CreatureRect> m_CreatureRectsDrawn;
    uint64_t m_CreatureStepsDrawn = 0;
    // What the message board covered in the last frame drawn.
    FrameRect m_BoardDrawn = {0, 0, 0, 0};
    bool m_StillHashValid = false;
    uint64_t m_SkippedDraws = 0;
    uint64_t m_FramesDrawn = 0;
    uint64_t m_AreaDraws = 0;
    // Reports waiting for the next update's boxes: title, text.
    std::vector<std::pair<std::string, std::string>> m_PendingReports;
    uint32_t m_ReportsLeftOut = 0; // posted while the queue was full
};

// What the screen shows while a splash is up: the picture centred on black,
// drawn into target (the game's frame, which the screenshot saves).
void DrawShownSplash(CFrameInterface* target, CFrameInterface* picture);

// The game's set-up that the shell's entry point runs: splash presenter,
// game object, start-up, "/exit", the main menu. Installed as the shell's
// run-game function at start-up (InstallEngineHooks, game/app/EngineHooks.h).
void BrickGame_RunGame();

// The read hook start-up installs: draws the loading animation at most
// every 50 ms, one frame further each time.
void DrawLoadingFeedback();

// The score board's texts: the round time as minutes, seconds and
// hundredths; the rings of this round put in place of every
// "%d[PickedUpCount]" of the layout's format.
DString FormatScoreBoardTime(float seconds);

// The speed the score board shows for the playfield's last ball speed.
int32_t ScoreBoardSpeed(float lastBallSpeed);
// The music mixer's slot for play: ambient while paused; the full mix when
// armed, with several balls or above speed 120; ambient below speed 70 (0 is
// no report yet); else the medium mix.
uint32_t ChooseMusicSlot(bool paused, int32_t speed, bool armed, bool severalBalls);

// Whether the dirty-rectangle display was switched on by its typed code.
bool IsDirtyRectDisplayEnabled();
// Registers the typed codes with the matcher and switches it on.
void RegisterBrickGameTypedCodes();
