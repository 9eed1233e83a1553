#pragma once
// A BrickGameHooks that records what play code asks of the game object, for
// the play driver's report and the tests. Installed in front of a game
// object it passes every call on; installed alone it answers as play tests
// expect of a missing game (the playfield, frame and control sets it is
// given, detail level 2, the state it is told).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/play/BrickGameHooks.h"

struct GameMessageRecord
{
    uint32_t typeId;
    float brightness; // of a "CChangedGammaMessage", else 0
};

struct StatisticsWindowRecord
{
    const CGameStats* highlighted;
    std::string message;
};

struct RecordedGameCalls
{
    uint32_t interludes = 0;
    uint32_t mainMenus = 0; // the unforced ones, which play asks for
    uint32_t roundNameTickers = 0;
    uint32_t mainMenuPatterns = 0; // of any name
    uint32_t drawFrameResets = 0;
    uint32_t splashWaits = 0;
    uint32_t inGameMenus = 0;
    std::vector<std::string> screenShots; // name patterns
    std::vector<std::pair<CFrameInterface*, CFrameOverlayOptions*>> splashes;
    // Redraw requests made with no game object behind the recorder.
    std::vector<FrameRect> invalidatedRects;
};

class RecordingBrickGame final : public BrickGameHooks
{
public:
    // Installs the recorder in front of whatever game object is installed
    // now (none: it answers alone).
    void Install();
    // Records and answers back to their start; the game behind it stays.
    void ResetRecords();
    // The stand-alone answers back to theirs (no frame or control sets,
    // detail level 2, no screen redraws; the playfield stays) and the
    // score factor to 1.
    void ResetAnswers();

    RecordedGameCalls calls;
    std::vector<GameMessageRecord> messages;
    std::vector<StatisticsWindowRecord> statisticsWindows;
    // Counted only with no game object behind the recorder.
    uint32_t screenInvalidations = 0;

    // The stand-alone answers (the test keeps ownership).
    CPlayfield* playfield = nullptr;
    CFrameInterface* screenFrame = nullptr;
    CControlSet* controlSets[3] = {};

    CPlayfield* GetOwnPlayfield() const override;
    BrickGameState& GameStateRef() override;
    bool IsPlaying() const override;
    bool HandleGameMessage(CMessage& message) override;
    void EnterInterlude() override;
    void EnterMainMenu(bool force) override;
    void BuildRoundNameTicker() override;
    void SelectMainMenuBrickPatternOf(const char* filter) override;
    CFrameInterface* GetComposedFrame() const override;
    void InvalidateRect(const FrameRect& rect) override;
    void InvalidateScreen() override;
    void ResetDrawFrame() override;
    uint32_t GetDetailLevel() const override;
    void ApplyDetailLevel(uint32_t level) override;
    void DrawChannelLogo(CFrameInterface* target) override;
    void ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros,
                    float seconds) override;
    void WaitForSplash() override;
    void SaveDisplayedScreenShot(const char* namePattern) override;
    CControlSet* GetPlayerControls(uint32_t player) const override;
    CScreenWindow* GetScreenWindow() const override;
    void StartNewGame(uint32_t difficulty, uint32_t roundIndex) override;
    void ContinueSavedGame() override;
    bool ConfirmEditMode() override;
    void ShowInGameMenu() override;
    void OpenStatisticsWindow(const CGameStats* highlighted, const char* message) override;

private:
    BrickGameHooks* m_game = nullptr;
    BrickGameState m_state = BrickGameState::Playing;
    uint32_t m_detailLevel = 2;
};

// The process's recorder.
RecordingBrickGame& GetBrickGameRecorder();

// The process's recorder, installed first when nothing is installed.
RecordingBrickGame& InstalledBrickGameRecorder();

// Short forms the tests share, on the process's recorder (installed first
// when nothing is).
RecordedGameCalls& GetGameObjectCalls();
std::vector<GameMessageRecord>& GetGameMessageLog();
std::vector<StatisticsWindowRecord>& GetStatisticsWindowLog();
void SetPlayfieldForTests(CPlayfield* playfield);
void BrickGame_SetScreenFrameForTests(CFrameInterface* frame);
uint32_t BrickGame_GetInvalidateScreenCount();
// RecordingBrickGame::ResetRecords and ResetAnswers.
void ResetBrickGameCalls();
void ResetBrickGameTestHooks();
