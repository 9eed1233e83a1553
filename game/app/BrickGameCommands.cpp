// The game object's states, named messages, key commands, screenshots and
// typed codes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "foundation/DString.h"
#include "foundation/DataError.h"
#include "foundation/CFile.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/Str.h"
#include "foundation/LocalizedText.h"
#include "game/frontend/CCommercial.h"
#include "game/controls/CControlSet.h"
#include "game/frontend/CScoreBoardAds.h"
#include "game/frontend/ControlsDialog.h"
#include "game/frontend/InGameMenu.h"
#include "game/play/CBallAI.h"
#include "game/app/CBrickGame.h"
#include "game/app/TestSeams.h"
#include "game/play/CMegOVision.h"
#include "game/play/CUILayout.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/CTutorialPageWindow.h"
#include "game/play/BrickGameHooks.h"
#include "game/frontend/MainMenu.h"
#include "game/play/GameMessages.h"
#include "shell/UiTrace.h"
#include "editors/CLevelEditor.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "game/stats/CStats.h"
#include "images/CDirtyRectFrame.h"
#include "images/CFrame.h"
#include "images/CTGAFileIO.h"
#include "images/LevelEditorState.h"
#include "images/TimedTextBox.h"
#include "images/JpegIO.h"
#include "objects/BoundMethodAction.h"
#include "objects/CMessage.h"
#include "objects/CoreMessages.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "platform/FileSystem.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundList.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJWindow.h"
#include "ui/CScreenWindow.h"

namespace
{
const LocalizedText s_recordingDemo("Recording Demo", "board message while a demo is recorded");
const LocalizedText s_demoMode("Demo Mode", "board message while a demo or commercial plays");
const LocalizedText s_pressAnyKey("Press any key to exit", "second board line under Demo Mode");
const LocalizedText s_screenshotSaved("Screenshot saved", "board message after a screenshot");
const LocalizedText s_screenshotNotSaved("Screenshot not saved", "board message when a screenshot cannot be written");
const LocalizedText s_screenshotFailedTitle("Screenshot Not Saved", "Title of the box shown when a screenshot fails");
const LocalizedText s_screenshotFailedText("The screenshot could not be saved to \"%s\": %s",
                                           "%s: the file name, then the system's reason");
const LocalizedText s_screenshotNoName("every name of the form \"%s\" is taken",
                                       "Reason a screenshot was not saved: the name pattern");
const LocalizedText s_endGameTitle("End Game Confirmation", "title of the edit-mode question");
const LocalizedText s_endGameText("Do you really want to swith to edit mode? This will end the game in progress.",
                                  "text of the edit-mode question");
const LocalizedText s_editButton("&Edit", "button of the edit-mode question that opens the editor");
const LocalizedText s_continueButton("&Continue Playing", "button of the edit-mode question that closes it");
const LocalizedText s_dirtyRects("Direct rect display enabled. Press F3 show show", "typed-code feedback");
const LocalizedText s_ballSpeed("Ball speed display activated", "typed-code feedback");
const LocalizedText s_crazyPoints("Crazy points display", "typed-code feedback");
const LocalizedText s_normalPoints("Normal points display", "typed-code feedback");
const LocalizedText s_controlsReversed("Controls reversed", "typed-code feedback");
const LocalizedText s_allCheckpoints("All Checkpoints Unlocked", "typed-code feedback");
const LocalizedText s_allButTwoRings("All but 2 ring collected", "typed-code feedback");
const LocalizedText s_lastCheckpoints("Last Checkpoints Unlocked", "typed-code feedback");

constexpr float kTypedCodeSeconds = 4.0f;
// "!" records and "@" plays this file in the player's folder (beside
// "Stats.dat"), never in the game's data.
constexpr const char* kDemoFileName = "Demo.Demo";
constexpr uint32_t kDemoFileFlags = kFileNameAsIs;
// The demo banners stay while the demo plays or records: its end clears the board.
constexpr float kBannerSeconds = 999.0f;
// A recording waiting for its game says so below the main menu's buttons.
constexpr int32_t kArmedSignCentreY = 450;
bool g_dirtyRectDisplay = false;
uint32_t g_ballSpeedUses = 0;

// An open controls dialog in the window or below it, or null.
CControlsDialog* FindControlsDialog(CJWindow* window)
{
    if (auto* dialog = dynamic_cast<CControlsDialog*>(window))
        return dialog;
    for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
        if (CControlsDialog* dialog = FindControlsDialog(child))
            return dialog;
    return nullptr;
}

uint32_t MessageId(const char* name)
{
    return RegisterMessageType(name);
}

void PlayScore()
{
    GetSoundList().PlayByName("Score.wav");
}

CMegOVision* Board()
{
    return GetMegOVision();
}

void ShowTypedFeedback(const LocalizedText& text)
{
    if (CMegOVision* board = Board())
        board->ShowMessage(text.CStr(), CMegOVision::kMainText, kTypedCodeSeconds, false);
}

CSprite* FirstBall()
{
    CPlayfield* field = GetPlayfield();
    return field ? field->GetList(kListBalls)->GetHead() : nullptr;
}

CPlayerShipAI* ShipAI()
{
    return GetPlayerShipAI();
}

// The first ball keeps its speed but moves straight sideways.
void SendFirstBallSideways(float direction)
{
    CPlayfield* field = GetPlayfield();
    if (!field)
        return;
    field->AbandonGame(true);
    if (CSprite* ball = FirstBall())
    {
        const float speed = Vector2D::Length(ball->m_Velocity);
        ball->m_Velocity = Vector2D{direction * speed, 0.02f};
    }
}

void CodeReverseControls()
{
    if (CPlayerShipAI* ship = ShipAI())
        ship->m_ControlsReversed = !ship->m_ControlsReversed;
    ShowTypedFeedback(s_controlsReversed);
    PlayScore();
}

void CodeNextAdvertisement()
{
    if (CBrickGame* game = CBrickGame::Get())
        game->ShowNextAdvertisement();
    PlayScore();
}

void CodeBallRight()
{
    SendFirstBallSideways(1.0f);
    PlayScore();
}

void CodeBallLeft()
{
    SendFirstBallSideways(-1.0f);
    PlayScore();
}

void CodeCrazyPoints()
{
    const bool crazy = GetScoreDisplayFactor() != 57;
    SetScoreDisplayFactor(crazy ? 57 : 1);
    ShowTypedFeedback(crazy ? s_crazyPoints : s_normalPoints);
    PlayScore();
}

void CodeToggleFps()
{
    if (CBrickGame* game = CBrickGame::Get())
        game->SetDisplayFPS(!game->GetDisplayFPS());
    PlayScore();
}

void CodeBallSpeed()
{
    if (g_ballSpeedUses++ % 2 == 0)
        ShowTypedFeedback(s_ballSpeed);
    PlayScore();
}

void CodeDirtyRects()
{
    g_dirtyRectDisplay = true;
    ShowTypedFeedback(s_dirtyRects);
    PlayScore();
}

void CodeNextRound()
{
    CPlayfield* field = GetPlayfield();
    if (field && field->GetRoundIndex() + 1 < CurrentRoundSet_GetRoundCount())
    {
        field->AbandonGame(true);
        field->NextRound();
    }
    PlayScore();
}

CPlayerStatsForRoundSet* CurrentSetStats()
{
    return GetStats().GetCurrentRoundSetStats();
}

void CodeAllCheckpoints()
{
    if (CPlayerStatsForRoundSet* stats = CurrentSetStats())
        stats->m_HighestRoundCompleted = std::max<uint32_t>(stats->m_HighestRoundCompleted, 999);
    ShowTypedFeedback(s_allCheckpoints);
    PlayScore();
}

void CodeLastCheckpoints()
{
    const uint32_t count = CurrentRoundSet_GetRoundCount();
    if (CPlayerStatsForRoundSet* stats = CurrentSetStats())
        if (count >= 2)
            stats->m_HighestRoundCompleted = std::max(stats->m_HighestRoundCompleted, count - 2);
    ShowTypedFeedback(s_lastCheckpoints);
    PlayScore();
}

void CodeRings()
{
    if (CPlayerStatsForRoundSet* stats = CurrentSetStats())
        for (uint32_t round = 2, count = CurrentRoundSet_GetRoundCount(); round < count; ++round)
            stats->RecordRingsFound(round, CPlayerStatsForRoundSet::kRingsPerRound);
    ShowTypedFeedback(s_allButTwoRings);
    PlayScore();
}

void CodeLoseBall()
{
    CSprite* ball = FirstBall();
    CPlayerShipAI* ship = ShipAI();
    if (ball && !(ship && ship->GetHeldBall() == ball))
        ball->SetPosition(Vector2D{320.0f, 600.0f});
    PlayScore();
}

struct TypedCode
{
    const char* code;
    CheatHandler handler;
};

const TypedCode kFirstCodes[] = {
    {"FrolPandemix", CodeReverseControls},
    {"kruvel", CodeNextAdvertisement},
    {"wimbatrosk", CodeBallRight},
    {"wimbalorn", CodeBallLeft},
    {"Frolvexit", CodeCrazyPoints},
    {"glimQRW", CodeToggleFps},
    {"glimZTV", CodeBallSpeed},
    {"quambelso", CodeDirtyRects},
};
const TypedCode kLastCodes[] = {
    {"MornaFlit", CodeNextRound},
    {"PlintoVarsekOo", CodeAllCheckpoints},
    {"HarvoTelMinoPax", CodeLastCheckpoints},
    {"ZintoMarbuPol", CodeRings},
    {"BlorpQuix", CodeLoseBall},
};

} // namespace

void RegisterBrickGameTypedCodes()
{
    for (const TypedCode& code : kFirstCodes)
        AddCheat(code.code, code.handler);
    CheatCodes::Enable();
    for (const TypedCode& code : kLastCodes)
        AddCheat(code.code, code.handler);
}

bool IsDirtyRectDisplayEnabled()
{
    return g_dirtyRectDisplay;
}

void ResetTypedCodeSwitches()
{
    g_dirtyRectDisplay = false;
    g_ballSpeedUses = 0;
}

// --- states ---------------------------------------------------------------------------------

namespace
{
const void* g_stateTracedFor = nullptr;

// Sets the state and traces "State: <state>" when it changes, and the first
// state of each game object.
void ChangeGameState(const void* game, BrickGameState& state, BrickGameState next)
{
    const bool changed = state != next || g_stateTracedFor != game;
    state = next;
    if (!changed)
        return;
    g_stateTracedFor = game;
    switch (next)
    {
    case BrickGameState::Playing: UiTrace_Write("State: Playing"); break;
    case BrickGameState::MainMenu: UiTrace_Write("State: MainMenu"); break;
    case BrickGameState::Interlude: UiTrace_Write("State: Interlude"); break;
    }
}
} // namespace

void CBrickGame::StartDemoRecording()
{
    if (m_MegOVision)
        m_MegOVision->ShowMessage(s_recordingDemo.CStr(), CMegOVision::kMainText, kBannerSeconds, true);
    GetDemoRecorder().StartRecording();
    if (CBrickLayout* round = GetCurrentLayout(*m_Playfield))
        CBrickLayout::ApplyBackground(round->m_BackgroundType, false);
}

void CBrickGame::StopDemoRecording()
{
    if (m_MegOVision)
        m_MegOVision->Clear();
    GetDemoRecorder().StopRecording();
    GetDemoRecorder().SaveToFile(kDemoFileName, kDemoFileFlags);
}

void CBrickGame::DisarmDemoRecording()
{
    if (!m_DemoRecordingArmed)
        return;
    m_DemoRecordingArmed = false;
    TimedTextBox* box = GetDefaultTextStyle();
    if (box->GetRemaining() > 0.0f && box->GetText().Compare(s_recordingDemo.GetText()) == 0)
        box->Show(DString(), 0.0f, -1);
}

void CBrickGame::StartArmedDemoRecording()
{
    if (!m_DemoRecordingArmed)
        return;
    DisarmDemoRecording();
    if (!GetDemoRecorder().IsRecording())
        StartDemoRecording();
}

void CBrickGame::OpenMainMenuSteps()
{
    // The backdrop's round sets up the lists it needs: each folder is read
    // once for all of them.
    FileSystemSearchScope oneReading;
    // The recording ends with the play it shows: the main menu is none of it.
    if (GetDemoRecorder().IsRecording())
        StopDemoRecording();
    // The main menu never stands under the editor's windows, whatever path
    // led back to it.
    if (LevelEditor_IsOpen())
        LevelEditor_ClearSelection();
    ChangeGameState(this, m_GameState, BrickGameState::MainMenu);
    InvalidateScreen();
    if (CJWindow* menu = ShowMainMenu())
        OpenWindow(menu, true);
    m_Playfield->SetBackground(nullptr);
    const uint32_t start = GetRoundList().FindOrReportMissing("Main Menu Start", 0);
    SetUpMenuBackdrop(start);
}

void CBrickGame::EnterMainMenu(bool)
{
    if (m_GameState != BrickGameState::MainMenu)
        OpenMainMenuSteps();
}

void CBrickGame::EndCommercial()
{
    if (m_GameState != BrickGameState::MainMenu)
        OpenMainMenuSteps();
    m_Commercial = nullptr;
    if (m_MegOVision)
        m_MegOVision->Clear();
}

void CBrickGame::EnterInterlude()
{
    ChangeGameState(this, m_GameState, BrickGameState::Interlude);
}

namespace
{
BrickGameStartObserver g_gameStartObserver = nullptr;
}

BrickGameStartObserver BrickGame_SetGameStartObserver(BrickGameStartObserver observer)
{
    return std::exchange(g_gameStartObserver, observer);
}

void CBrickGame::StartNewGame(uint32_t difficulty, uint32_t roundIndex)
{
    if (g_gameStartObserver)
        g_gameStartObserver(false, difficulty, roundIndex);
    File_SuspendOpenNotify();
    ChangeGameState(this, m_GameState, BrickGameState::Playing);
    InvalidateScreen();
    m_Playfield->SetBackground(nullptr);
    m_Playfield->SetUpRound(roundIndex, difficulty, false, false, false, false);
    File_ResumeOpenNotify();
    StartArmedDemoRecording();
}

void CBrickGame::ContinueSavedGame()
{
    if (g_gameStartObserver)
        g_gameStartObserver(true, 0, 0);
    File_SuspendOpenNotify();
    ChangeGameState(this, m_GameState, BrickGameState::Playing);
    InvalidateScreen();
    m_Playfield->SetBackground(nullptr);
    m_Playfield->ResumeSavedGame();
    File_ResumeOpenNotify();
    StartArmedDemoRecording();
}

bool CBrickGame::IsPlayersOwnGame() const
{
    // As the in-game menu offers to suspend it: not a demo or commercial,
    // not the editor's round or test play, not over.
    return m_GameState == BrickGameState::Playing && m_Playfield && !m_Commercial &&
           !GetDemoRecorder().IsPlayingBack() && !CLevelEditor::Get() && !m_Playfield->IsStartedFromEditor() &&
           !m_Playfield->IsGameOver();
}

void CBrickGame::OnWindowClosing()
{
    if (!m_KeptForClose && IsPlayersOwnGame())
        m_Playfield->SaveGameForLater();
}

bool CBrickGame::MayCloseWindow()
{
    if (m_CloseSaveFailureShown)
        return true;
    // The records (and a running game, suspended) are saved while the game
    // can still show a failure: a full disk is said in the game, which goes
    // on, instead of on the way out, where nobody sees it.
    // A game with no record to suspend into keeps nothing but the records:
    // false from the suspend then means no failure, and no box said one.
    const bool suspends = IsPlayersOwnGame() && GetStats().GetCurrentRoundSetStats();
    const bool saved = suspends ? m_Playfield->SaveGameForLater() : GetStats().Save();
    if (saved)
    {
        m_KeptForClose = true;
        return true;
    }
    m_CloseSaveFailureShown = true;
    return false;
}

void CBrickGame::ShowNextAdvertisement()
{
    if (m_ScoreBoardAds)
        m_ScoreBoardAds->ShowNext();
}

// The common part of a commercial and a demo's playback: the menu closes, the
// board says how to leave, the playfield empties and the end returns here.
void CBrickGame::BeginPlayback()
{
    DisarmDemoRecording();
    if (m_GameState == BrickGameState::MainMenu)
        ChangeGameState(this, m_GameState, BrickGameState::Interlude);
    CloseMainMenu();
    if (m_MegOVision)
    {
        m_MegOVision->ShowMessage(s_demoMode.CStr(), CMegOVision::kMainText, kBannerSeconds, true);
        m_MegOVision->AddText(s_pressAnyKey.CStr(), CMegOVision::kSmallText);
    }
    ChangeGameState(this, m_GameState, BrickGameState::Playing);
    m_Playfield->ClearAllLists();
}

CBrickGame::CommandPlace CBrickGame::GetCommandPlace()
{
    // A box waiting to open is answered first too.
    if (!m_PendingReports.empty() || JWindow_HoldsModal(m_screenWindow))
        return CommandPlace::Nowhere;
    // The editor plays its round in the state of play, but it is no game:
    // it holds the round's bricks, which play's commands free or replace.
    if (LevelEditor_IsOpen())
        return CommandPlace::Editor;
    switch (m_GameState)
    {
    case BrickGameState::MainMenu: return CommandPlace::MainMenu;
    case BrickGameState::Playing: return CommandPlace::Play;
    case BrickGameState::Interlude: break;
    }
    return CommandPlace::Between;
}

bool CBrickGame::RecorderKeyMayAct()
{
    // A dialog that replaced the main menu holds the menu a playback closes,
    // and would stay over it unanswered.
    const CommandPlace place = GetCommandPlace();
    if (place == CommandPlace::Nowhere || place == CommandPlace::Editor)
        return false;
    CJWindow* front = m_screenWindow ? m_screenWindow->GetFirstChild() : nullptr;
    return !front || front == GetMainMenu();
}

bool CBrickGame::PlaybackMayStart()
{
    // The playback empties the playfield: in play (a test play too) or
    // between its rounds it would throw the game away, neither counted nor
    // kept to resume.
    return GetCommandPlace() == CommandPlace::MainMenu && RecorderKeyMayAct();
}

void CBrickGame::OpenPauseMenu()
{
    // Over a tutorial page, which only shows, but over no menu or dialog.
    CJWindow* front = m_screenWindow ? m_screenWindow->GetFirstChild() : nullptr;
    if (GetCommandPlace() != CommandPlace::Play || (front && !dynamic_cast<CTutorialPageWindow*>(front)))
        return;
    GetSoundList().PlayByName("Timeout.wav");
    if (CJWindow* menu = OpenInGameMenu(m_screenWindow))
        OpenWindow(menu, false);
}

void CBrickGame::PlayCommercial(CCommercial* commercial)
{
    BeginPlayback();
    m_Commercial = commercial;
    // No playback, no end to wait for: back to the menu at once.
    if (!m_Commercial || !m_Commercial->Start(m_DrawFrame))
    {
        EndCommercial();
        return;
    }
    GetDemoRecorder().SetListener(new BoundMethodActionOf<CBrickGame>(this, &CBrickGame::EndCommercial));
}

// --- messages -------------------------------------------------------------------------------

bool CBrickGame::HandleMessage(CMessage& message)
{
    return HandleGameMessage(message) || CGameBase::HandleMessage(message);
}

bool CBrickGame::HandleGameMessage(CMessage& message)
{
    static const uint32_t commercial = MessageId(GameMessage::kStartPlayingCommercial);
    static const uint32_t fullScreenOpen = MessageId(GameMessage::kFullScreenWindowOpen);
    static const uint32_t fullScreenClosed = MessageId(GameMessage::kFullScreenWindowNotOpen);
    static const uint32_t withoutCommercial = MessageId(GameMessage::kActivateMainMenuWithoutCommercial);
    static const uint32_t statsClosing = MessageId(GameMessage::kStatsWindowClosing);
    const uint32_t id = message.GetTypeId();
    if (id == CChangedGammaMessage::TypeId() || id == fullScreenOpen || id == fullScreenClosed)
    {
        InvalidateScreen();
        return true;
    }
    if (id == commercial)
    {
        PlayCommercial(static_cast<CStartPlayingCommercialMessage&>(message).commercial);
        return true;
    }
    if (id == withoutCommercial)
    {
        if (m_GameState != BrickGameState::MainMenu)
            OpenMainMenuSteps();
        return true;
    }
    if (id == statsClosing)
    {
        if (m_GameState == BrickGameState::Interlude)
            OpenMainMenuSteps();
        return true;
    }
    return false;
}

// --- keys -----------------------------------------------------------------------------------

bool CBrickGame::OnCharacterTyped(int key)
{
    return HandleGameKey(key);
}

bool CBrickGame::HandleGameKey(int key)
{
    if (m_Playfield && m_Playfield->SkipBrickLaying(key))
        return true;
    if (GetDemoRecorder().IsPlayingBack())
    {
        GetDemoRecorder().StopPlayback();
        GetKeyboardState().ClearAll(true);
        return true;
    }
    switch (key)
    {
    case TypedKey::kF5:
        // F5 steps the detail down; from none, back to the animated background.
        BrickGame_ApplyBackgroundDetailLevel(m_BackgroundDetailLevel == int32_t(kDetailNoBackground)
                                                 ? kDetailAnimatedBackground
                                                 : uint32_t(m_BackgroundDetailLevel - 1));
        GetSoundList().PlayByName("Button Switch.wav");
        break;
    case TypedKey::kF1:
        if (m_screenWindow && GetCommandPlace() != CommandPlace::Nowhere)
        {
            // One controls dialog at a time: a second would edit the set
            // behind the first one's back, which would then show stale keys.
            if (CControlsDialog* open = FindControlsDialog(m_screenWindow))
            {
                if (open->CapturesBindings())
                {
                    CJWindow* top = open;
                    while (top->GetParent() && top->GetParent() != m_screenWindow)
                        top = top->GetParent();
                    m_screenWindow->BringChildToFront(top);
                    break;
                }
                // The one Options shows only shows the keys and says F1 sets
                // them: it gives its place to the one that does.
                if (!open->Close())
                    break;
            }
            OpenWindow(new CControlsDialog(m_screenWindow, m_ControlSets[0], true), true);
        }
        break;
    case TypedKey::kF7:
    case TypedKey::kF6:
        if (ConfirmEditMode())
            return true;
        break;
    case TypedKey::kF10:
        SaveScreenShot("Pellorin Screen Shot %02d.TGA", nullptr);
        PlayScore();
        break;
    case TypedKey::kF11:
        SaveScreenShot("Pellorin Screen Shot %02d.jpg", nullptr);
        PlayScore();
        break;
    case TypedKey::kEscape: OpenPauseMenu(); break;
    case TypedKey::kF9:
        // The round being played, as the screen shows it: no window over it.
        if (GetCommandPlace() != CommandPlace::Play || IsWindowOpen(0))
            break;
        if (CBrickLayout* round = GetCurrentLayout(*m_Playfield))
            round->UpdateThumbnail(true);
        PlayScore();
        break;
    case '!':
        if (GetDemoRecorder().IsRecording())
        {
            if (GetCommandPlace() != CommandPlace::Nowhere)
                StopDemoRecording();
        }
        else if (m_DemoRecordingArmed)
            DisarmDemoRecording();
        else if (RecorderKeyMayAct())
        {
            // A recording shows play: pressed where none runs, it waits for
            // the next game, and says so where the key was pressed.
            if (m_GameState == BrickGameState::Playing)
                StartDemoRecording();
            else
            {
                m_DemoRecordingArmed = true;
                GetDefaultTextStyle()->Show(s_recordingDemo.GetText(), kBannerSeconds, kArmedSignCentreY);
            }
        }
        break;
    case '#':
        if (!PlaybackMayStart())
            break;
        if (const uint32_t count = GetCommercialList().GetCount())
            PlayCommercial(GetCommercialList().GetAt(count - 1));
        break;
    case '@':
        if (!PlaybackMayStart())
            break;
        BeginPlayback();
        // Without a playable file the menu comes back at once: no playback
        // would run for a key to end.
        if (GetDemoRecorder().LoadAndPlay(m_DrawFrame, kDemoFileName, kDemoFileFlags))
            GetDemoRecorder().SetListener(new BoundMethodActionOf<CBrickGame>(this, &CBrickGame::EndCommercial));
        else
            EndCommercial();
        break;
    case '~': ResetFrameTimers(); break;
    default: break;
    }
    return CGameBase::OnCharacterTyped(key);
}

// --- screenshots and the editor -------------------------------------------------------------

namespace
{
// The screen's fourth byte is no alpha (blends leave it 0), but a 32-bit TGA
// carries alpha: the shot is written fully opaque, or viewers show holes.
bool WriteScreenShotTga(CFrameInterface* frame, const char* name)
{
    CTGAFileIO writer;
    if (frame->GetBitDepth() != 32)
        return writer.WriteFrame(frame, name, 32);
    CFrame opaque;
    opaque.CopyFrom(frame);
    if (!opaque.GetBits())
        return false;
    const uint32_t* rows = opaque.GetPlane0RowOffsets();
    for (uint32_t y = 0; y < opaque.GetHeight(); ++y)
    {
        uint8_t* row = opaque.GetBits() + size_t(rows[y]) * 4; // offsets count pixels
        for (uint32_t x = 0; x < opaque.GetWidth(); ++x)
            row[x * 4 + 3] = 0xFF;
    }
    return writer.WriteFrame(&opaque, name, 32);
}
} // namespace

bool CBrickGame::SaveScreenShot(const char* pattern, CFrameInterface* frame)
{
    if (!frame)
        frame = m_DrawFrame;
    char name[1024] = "";
    bool saved = false;
    File_ClearSaveFailure();
    const bool named = File_GetUniqueName(name, pattern, 32);
    if (named)
    {
        if (Str_FindNoCase(pattern, ".JPG"))
        {
            saved = SaveFrameAsJpegFile(*frame, name, 90, 32);
        }
        else
        {
            // The writer is given the name without ".TGA" and adds it.
            const size_t length = std::strlen(name);
            if (length >= 4 && Str_FindNoCase(name + length - 4, ".TGA"))
                name[length - 4] = '\0';
            std::strncat(name, ".TGA", sizeof name - std::strlen(name) - 1);
            saved = WriteScreenShotTga(frame, name);
        }
    }
    if (m_MegOVision)
    {
        m_MegOVision->ShowMessage(saved ? s_screenshotSaved.CStr() : s_screenshotNotSaved.CStr(),
                                  CMegOVision::kMainText, 4.0f, false);
        m_MegOVision->AddText(name, CMegOVision::kSmallText);
    }
    if (!saved)
    {
        // Said every time, wherever the key was pressed: the board is not
        // always on the screen.
        std::string reason = File_LastSaveFailure();
        if (!named)
        {
            reason = s_screenshotNoName.CStr();
            reason.replace(reason.find("%s"), 2, pattern);
        }
        else if (reason.empty())
            reason = "the file could not be written";
        std::string text = s_screenshotFailedText.CStr();
        text.replace(text.find("%s"), 2, name[0] ? name : pattern);
        text.replace(text.find("%s"), 2, reason);
        ShowMessageBox(s_screenshotFailedTitle.CStr(), text.c_str());
    }
    return saved;
}

void CBrickGame::OpenLevelEditor()
{
    CreateLevelEditor();
}

bool CBrickGame::ConfirmEditMode()
{
    const CommandPlace place = GetCommandPlace();
    if (place == CommandPlace::Nowhere || place == CommandPlace::Editor)
        return false;
    if (m_screenWindow)
    {
        // The toolkit's front window is the first child.
        CJWindow* front = m_screenWindow->GetFirstChild();
        if (front && front != GetMainMenu())
            return false;
    }
    if (m_GameState == BrickGameState::Playing)
    {
        if (!m_Playfield->IsStartedFromEditor() && m_Playfield->GetScore() != 0 && m_screenWindow)
        {
            const DString title(s_endGameTitle.CStr());
            const DString text(s_endGameText.CStr());
            const DString cont(s_continueButton.CStr());
            auto* dialog = new CJMessageDialog(m_screenWindow, title, text, m_screenWindow, &cont, nullptr, true);
            dialog->AddButton(DString(s_editButton.CStr()),
                              new BoundMethodActionOf<CBrickGame>(this, &CBrickGame::OpenLevelEditor));
        }
        else
        {
            CreateLevelEditor();
        }
        return true;
    }
    CloseMainMenu();
    const CPlayerStats* player = GetStats().GetCurrentPlayer();
    StartNewGame(player ? player->m_LastSelectedDifficulty : kNormalDifficulty, 0);
    CreateLevelEditor();
    return false;
}
