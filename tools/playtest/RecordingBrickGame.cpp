/*
 * Notes calls that come in through the game hooks in counters and logs, then passes them to a game
 * object kept in m_game or, with none kept, answers from its own fields. Install decides which by
 * taking whatever hooks are present at that moment. The free functions at the end all work on one
 * process-wide recorder, so what one run leaves there is still present in the next until
 * ResetRecords and ResetAnswers are called; each clears a different part.
 */
#include "tools/playtest/RecordingBrickGame.h"

#include "objects/CoreMessages.h"

void RecordingBrickGame::Install()
{
    // Hooks that are already this recorder are not taken as the game: m_game would point to itself
    // and each forwarded call would recurse without end. So a second Install keeps the game found
    // by the first. With no hooks present m_game becomes null and the recorder answers alone.
    BrickGameHooks* current = GetBrickGameHooks();
    if (current != this)
        m_game = current;
    BrickGame_SetHooks(this);
}

void RecordingBrickGame::ResetRecords()
{
    calls = {};
    messages.clear();
    statisticsWindows.clear();
    // Affects only the stand-alone answer: IsPlaying is true again with no game behind, while a
    // game's own state is left as it is.
    m_state = BrickGameState::Playing;
}

void RecordingBrickGame::ResetAnswers()
{
    screenFrame = nullptr;
    for (CControlSet*& set : controlSets)
        set = nullptr;
    m_detailLevel = 2;
    screenInvalidations = 0;
    SetScoreDisplayFactor(1);
}

CPlayfield* RecordingBrickGame::GetOwnPlayfield() const
{
    return m_game ? m_game->GetOwnPlayfield() : playfield;
}

// Hands out a reference, so a caller's write lands in the game's own state when there is one and
// m_state then stays unchanged.
BrickGameState& RecordingBrickGame::GameStateRef()
{
    return m_game ? m_game->GameStateRef() : m_state;
}

bool RecordingBrickGame::IsPlaying() const
{
    return m_game ? m_game->IsPlaying() : m_state == BrickGameState::Playing;
}

bool RecordingBrickGame::HandleGameMessage(CMessage& message)
{
    float brightness = 0.0f;
    if (message.GetTypeId() == CChangedGammaMessage::TypeId())
        brightness = static_cast<CChangedGammaMessage&>(message).brightness;
    // Logged before the game sees it, so a message stays in the log whether or not it is handled.
    // Alone, the result is false, meaning not handled.
    messages.push_back({message.GetTypeId(), brightness});
    return m_game && m_game->HandleGameMessage(message);
}

void RecordingBrickGame::EnterInterlude()
{
    ++calls.interludes;
    if (m_game)
        m_game->EnterInterlude();
    else
        m_state = BrickGameState::Interlude;
}

void RecordingBrickGame::EnterMainMenu(bool force)
{
    // Forced calls are still carried out below but not counted, which keeps them out of the
    // end-of-game total that FillSummary builds from this counter.
    if (!force)
        ++calls.mainMenus;
    if (m_game)
        m_game->EnterMainMenu(force);
    else
        m_state = BrickGameState::MainMenu;
}

void RecordingBrickGame::BuildRoundNameTicker()
{
    ++calls.roundNameTickers;
    if (m_game)
        m_game->BuildRoundNameTicker();
}

void RecordingBrickGame::SelectMainMenuBrickPatternOf(const char* filter)
{
    // Only a null filter adds to the count; a call with a filter is just passed on.
    if (!filter)
        ++calls.mainMenuPatterns;
    if (m_game)
        m_game->SelectMainMenuBrickPatternOf(filter);
}

CFrameInterface* RecordingBrickGame::GetComposedFrame() const
{
    return m_game ? m_game->GetComposedFrame() : screenFrame;
}

void RecordingBrickGame::InvalidateRect(const FrameRect& rect)
{
    // Either forwarded or recorded, never both, so the list stays empty while a game is behind the
    // recorder.
    if (m_game)
        m_game->InvalidateRect(rect);
    else
        calls.invalidatedRects.push_back(rect);
}

void RecordingBrickGame::InvalidateScreen()
{
    if (m_game)
        m_game->InvalidateScreen();
    else
        ++screenInvalidations;
}

void RecordingBrickGame::ResetDrawFrame()
{
    ++calls.drawFrameResets;
    if (m_game)
        m_game->ResetDrawFrame();
}

uint32_t RecordingBrickGame::GetDetailLevel() const
{
    return m_game ? m_game->GetDetailLevel() : m_detailLevel;
}

void RecordingBrickGame::ApplyDetailLevel(uint32_t level)
{
    if (m_game)
        m_game->ApplyDetailLevel(level);
    else
        m_detailLevel = level;
}

void RecordingBrickGame::DrawChannelLogo(CFrameInterface* target)
{
    if (m_game)
        m_game->DrawChannelLogo(target);
}

void RecordingBrickGame::ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros,
                                    float seconds)
{
    // Keeps the bare pointers, not copies of the frame or overlay; macros and seconds are not
    // recorded.
    calls.splashes.push_back({frame, overlay});
    if (m_game)
        m_game->ShowSplash(frame, overlay, macros, seconds);
}

void RecordingBrickGame::WaitForSplash()
{
    ++calls.splashWaits;
    if (m_game)
        m_game->WaitForSplash();
}

void RecordingBrickGame::SaveDisplayedScreenShot(const char* namePattern)
{
    calls.screenShots.emplace_back(namePattern);
    if (m_game)
        m_game->SaveDisplayedScreenShot(namePattern);
}

CControlSet* RecordingBrickGame::GetPlayerControls(uint32_t player) const
{
    if (m_game)
        return m_game->GetPlayerControls(player);
    // The bound matches the three entries of controlSets: player 2 reads the last one and player 3
    // gets null.
    return player < 3 ? controlSets[player] : nullptr;
}

CScreenWindow* RecordingBrickGame::GetScreenWindow() const
{
    return m_game ? m_game->GetScreenWindow() : nullptr;
}

void RecordingBrickGame::StartNewGame(uint32_t difficulty, uint32_t roundIndex)
{
    if (m_game)
        m_game->StartNewGame(difficulty, roundIndex);
}

void RecordingBrickGame::ContinueSavedGame()
{
    if (m_game)
        m_game->ContinueSavedGame();
}

bool RecordingBrickGame::ConfirmEditMode()
{
    return m_game && m_game->ConfirmEditMode();
}

void RecordingBrickGame::ShowInGameMenu()
{
    ++calls.inGameMenus;
    if (m_game)
        m_game->ShowInGameMenu();
}

void RecordingBrickGame::OpenStatisticsWindow(const CGameStats* highlighted, const char* message)
{
    // A null message is stored as an empty string, since std::string cannot be built from null;
    // the game still receives the original pointer.
    statisticsWindows.push_back({highlighted, message ? message : ""});
    if (m_game)
        m_game->OpenStatisticsWindow(highlighted, message);
}

RecordingBrickGame& GetBrickGameRecorder()
{
    // Built on the first call and kept until the process ends, so references to it and its logs
    // stay usable.
    static RecordingBrickGame s_recorder;
    return s_recorder;
}

RecordingBrickGame& InstalledBrickGameRecorder()
{
    RecordingBrickGame& recorder = GetBrickGameRecorder();
    // Hooks that are already installed are left in place. To put the recorder in front of a game,
    // Install has to be called directly.
    if (!GetBrickGameHooks())
        recorder.Install();
    return recorder;
}

RecordedGameCalls& GetGameObjectCalls()
{
    return InstalledBrickGameRecorder().calls;
}

std::vector<GameMessageRecord>& GetGameMessageLog()
{
    return InstalledBrickGameRecorder().messages;
}

std::vector<StatisticsWindowRecord>& GetStatisticsWindowLog()
{
    return InstalledBrickGameRecorder().statisticsWindows;
}

void SetPlayfieldForTests(CPlayfield* playfield)
{
    InstalledBrickGameRecorder().playfield = playfield;
}

void BrickGame_SetScreenFrameForTests(CFrameInterface* frame)
{
    InstalledBrickGameRecorder().screenFrame = frame;
}

uint32_t BrickGame_GetInvalidateScreenCount()
{
    return InstalledBrickGameRecorder().screenInvalidations;
}

void ResetBrickGameCalls()
{
    InstalledBrickGameRecorder().ResetRecords();
}

void ResetBrickGameTestHooks()
{
    InstalledBrickGameRecorder().ResetAnswers();
}
