#include "game/play/PlayStandIns.h"

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/play/Playfield.h"
#include "game/rounds/CStats.h"
#include "objects/CBoolProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CUIntProperty.h"
#include "blit/BlitTypeRegistration.h"
#include "images/CFrameInterface.h"
#include "images/SequenceList.h"
#include "objects/CoreMessages.h"
#include "objects/VirtualArrayOf.h"
#include "shell/KeyboardState.h"
#include "shell/SplashPresenter.h"
#include "sound/DemoRecorderStandIn.h"
#include "ui/CJWindow.h"

namespace
{
CPlayfield* g_playfield = nullptr;
bool g_allRings = false;
std::vector<std::string> g_namedTutorials;
std::vector<StatisticsWindowRecord> g_statisticsWindows;
GameObjectCalls g_gameCalls;
std::vector<TutorialRequest> g_tutorialRequests;
bool g_placing = false;
std::vector<GameMessageRecord> g_gameMessages;

// Lists names only: every page reads as none.
class TutorialListStandIn : public VirtualArrayOfBase
{
public:
    TutorialListStandIn() : VirtualArrayOfBase("Tutorial.txt") {}
    CObject* LoadItemFromFile(const char*, const char*, CObject** out) override
    {
        if (out)
            *out = nullptr;
        return nullptr;
    }
};
} // namespace

IMPLEMENT_CLASS(CPowerUpBase, CSpriteAI, 0.0f, &CPowerUpBase::RegisterProperties);

StaticNamedValueList& PowerUpKarmaTypes()
{
    static const NamedValueRow rows[] = {
        {0, "Neutral Effect", nullptr},
        {1, "Good Effect", nullptr},
        {2, "Bad Effect", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}

void CPowerUpBase::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    auto* breaker =
        new CBoolProperty("Is A Level Breaker", Member(&CPowerUpBase::m_IsALevelBreaker), kEditable, false, {});
    breaker->SetHelpText(kLevelBreakerHelp);
    info.AddProperty(breaker);
    info.AddProperty(new CListItemProperty("Karma Type", Member(&CPowerUpBase::m_KarmaType), &PowerUpKarmaTypes(),
                                           kEditable, "Neutral Effect", {}, false));
    info.AddProperty(new CUIntProperty("Occurrence Frequency Weighting",
                                       Member(&CPowerUpBase::m_OccurrenceFrequencyWeighting), kEditable, 10, {}, 0,
                                       0));
}

PowerUpListStandIn& GetPowerUpList()
{
    static PowerUpListStandIn list;
    return list;
}

CPlayfield* GetPlayfield()
{
    if (CBrickGame* game = CBrickGame::Get())
        return game->GetOwnPlayfield();
    return g_playfield;
}

void SetPlayfieldForTests(CPlayfield* playfield)
{
    g_playfield = playfield;
}

void DrawChannelLogo(CFrameInterface*) {}

void CurrentBackground_ForEachGeneratorOnLayer(uint32_t, CFrameInterface*) {}

void ShowTutorialPage(uint32_t page, bool force)
{
    g_tutorialRequests.push_back({page, force});
}

std::vector<TutorialRequest>& GetTutorialRequests()
{
    return g_tutorialRequests;
}

VirtualArrayOfBase& GetTutorialList()
{
    static TutorialListStandIn list;
    return list;
}

bool LevelEditor_IsPlacing()
{
    return g_placing;
}

void LevelEditor_SetPlacing(bool placing)
{
    g_placing = placing;
}

bool BrickGame_HandleMessage(CMessage& message)
{
    float brightness = 0.0f;
    if (message.GetTypeId() == CChangedGammaMessage::TypeId())
        brightness = static_cast<CChangedGammaMessage&>(message).brightness;
    g_gameMessages.push_back({message.GetTypeId(), brightness});
    if (CBrickGame* game = CBrickGame::Get())
        return game->HandleGameMessage(message);
    return false;
}

std::vector<GameMessageRecord>& GetGameMessageLog()
{
    return g_gameMessages;
}

void ResetPlayStandIns()
{
    CBrickGame::ResetTestHooks();
    ResetFrontEndStandIns();
    g_gameMessages.clear();
    g_allRings = false;
    g_namedTutorials.clear();
    g_statisticsWindows.clear();
    g_gameCalls = {};
    g_tutorialRequests.clear();
    g_placing = false;
    LevelEditorOpenRequests() = 0;
    CurrentBrickGameState() = BrickGameState::Playing;
    // Made once and kept to the end of the process.
    static CStats* s_stats = new CStats;
    s_stats->ResetCurrentGame();
    s_stats->GetCurrentGame().m_LevelOfDifficulty = 1;
    SetStatsForTests(s_stats);
}

uint32_t& LevelEditorOpenRequests()
{
    static uint32_t s_requests = 0;
    return s_requests;
}

void CreateLevelEditor()
{
    ++LevelEditorOpenRequests();
}

BrickGameState& CurrentBrickGameState()
{
    static BrickGameState s_state = BrickGameState::Playing;
    if (CBrickGame* game = CBrickGame::Get())
        return game->GameStateRef();
    return s_state;
}

namespace
{
std::vector<std::string> g_frontEndLog;
CJWindow* g_mainMenu = nullptr;
DemoListener g_demoListener = nullptr;
uint32_t g_selectionClears = 0;

class MainMenuStandIn : public CJWindow
{
public:
    MainMenuStandIn() : CJWindow(nullptr) { g_mainMenu = this; }
    ~MainMenuStandIn() override
    {
        if (g_mainMenu == this)
            g_mainMenu = nullptr;
        g_frontEndLog.push_back("MainMenu:close");
    }
};

class InGameMenuStandIn : public CJWindow
{
public:
    explicit InGameMenuStandIn(CJWindow* parent) : CJWindow(parent) {}
    bool OnKeyDown(int) override
    {
        CloseLater();
        return true;
    }
};
} // namespace

std::vector<std::string>& GetFrontEndLog()
{
    return g_frontEndLog;
}

CJWindow* ShowMainMenu()
{
    g_frontEndLog.push_back("MainMenu:open");
    auto* menu = new MainMenuStandIn;
    menu->SetRectXYWH(200, 150, 400, 300);
    return menu;
}

void CloseMainMenu()
{
    if (g_mainMenu)
        g_mainMenu->Close();
}

void MainMenu_RequestClose()
{
    if (g_mainMenu)
        g_mainMenu->CloseLater();
}

CJWindow* GetMainMenu()
{
    return g_mainMenu;
}

CMainMenuOptions* GetMainMenuOptions()
{
    static CMainMenuOptions options;
    return &options;
}

CJWindow* OpenInGameMenu(CJWindow* screenWindow)
{
    g_frontEndLog.push_back("InGameMenu:open");
    auto* menu = new InGameMenuStandIn(screenWindow);
    menu->SetRectXYWH(250, 200, 300, 200);
    return menu;
}

void CCommercial::Start(CFrameInterface*)
{
    g_frontEndLog.push_back("Commercial:Start");
}

void CCommercial::Advance(float)
{
    g_frontEndLog.push_back("Commercial:Advance");
}

std::vector<CCommercial*>& GetCommercialList()
{
    static std::vector<CCommercial*> list;
    return list;
}

void LoadCommercialsAndDemos()
{
    g_frontEndLog.push_back("LoadCommercialsAndDemos");
}

void CScoreBoardAds::ShowNext()
{
    g_frontEndLog.push_back("ScoreBoardAds:ShowNext");
}

ModuleInfoStandIn& GetTheGameModuleInfo()
{
    static ModuleInfoStandIn info;
    return info;
}

void DemoRecorder_StartRecording()
{
    g_frontEndLog.push_back("Demo:StartRecording");
    GetDemoRecorder().SetState(CDemoRecorder::kRecording);
}

void DemoRecorder_StopRecording()
{
    g_frontEndLog.push_back("Demo:StopRecording");
    GetDemoRecorder().SetState(CDemoRecorder::kIdle);
}

void DemoRecorder_SaveToFile(const char* name)
{
    g_frontEndLog.push_back(std::string("Demo:SaveToFile:") + name);
}

void DemoRecorder_LoadAndPlay(CFrameInterface* frame, const char* name)
{
    g_frontEndLog.push_back(std::string("Demo:LoadAndPlay:") + name);
    GetDemoRecorder().SetTargetFrame(frame);
    GetDemoRecorder().SetState(CDemoRecorder::kPlayingBack);
}

void DemoRecorder_StopPlayback()
{
    g_frontEndLog.push_back("Demo:StopPlayback");
    CDemoRecorder& recorder = GetDemoRecorder();
    if (!recorder.IsPlayingBack())
        return;
    recorder.SetState(CDemoRecorder::kIdle);
    recorder.SetTargetFrame(nullptr);
    if (g_demoListener)
        g_demoListener();
}

void DemoRecorder_PlayFrame() {}

void DemoRecorder_EndFrame() {}

void DemoRecorder_SetListener(DemoListener listener)
{
    g_demoListener = listener;
}

void LevelEditor_ClearSelection()
{
    ++g_selectionClears;
}

uint32_t& LevelEditorSelectionClears()
{
    return g_selectionClears;
}

DString& EditorSettingsPath()
{
    static DString path;
    return path;
}

void ResetFrontEndStandIns()
{
    g_frontEndLog.clear();
    g_demoListener = nullptr;
    g_selectionClears = 0;
    GetCommercialList().clear();
    GetTheGameModuleInfo() = ModuleInfoStandIn();
}

bool HasAllRingsInCurrentRoundSet()
{
    return g_allRings;
}

void SetAllRingsInCurrentRoundSetForTests(bool all)
{
    g_allRings = all;
}

void ShowTutorialPageNamed(const char* name, bool)
{
    g_namedTutorials.emplace_back(name);
}

std::vector<std::string>& GetNamedTutorialRequests()
{
    return g_namedTutorials;
}

void CStatisticsWindow_Open(const CGameStats* highlighted, const char* message)
{
    g_statisticsWindows.push_back({highlighted, message});
}

std::vector<StatisticsWindowRecord>& GetStatisticsWindowLog()
{
    return g_statisticsWindows;
}

GameObjectCalls& GetGameObjectCalls()
{
    return g_gameCalls;
}

bool BrickGame_IsPlaying()
{
    return CurrentBrickGameState() == BrickGameState::Playing;
}

void BrickGame_EnterInterlude()
{
    ++g_gameCalls.interludes;
    if (CBrickGame* game = CBrickGame::Get())
        game->EnterInterlude();
    else
        CurrentBrickGameState() = BrickGameState::Interlude;
}

void BrickGame_EnterMainMenu()
{
    ++g_gameCalls.mainMenus;
    if (CBrickGame* game = CBrickGame::Get())
        game->EnterMainMenu(false);
    else
        CurrentBrickGameState() = BrickGameState::MainMenu;
}

void BrickGame_BuildRoundNameTicker()
{
    ++g_gameCalls.roundNameTickers;
    if (CBrickGame* game = CBrickGame::Get())
        game->BuildRoundNameTicker();
}

void BrickGame_SelectMainMenuBrickPattern()
{
    ++g_gameCalls.mainMenuPatterns;
    SelectMainMenuBrickPattern(nullptr);
}

namespace
{
// The game's presenter of the completed-game screens; made on first use.
CSplashPresenter& GameSplash()
{
    static CSplashPresenter presenter;
    return presenter;
}
} // namespace

void DrawShownSplash(CFrameInterface* target, CFrameInterface* picture)
{
    target->Fill(CColor(0, 0, 0, 255));
    target->DrawAt(picture, (int(target->GetWidth()) - int(picture->GetWidth())) / 2,
                   (int(target->GetHeight()) - int(picture->GetHeight())) / 2, GetNormalBlitType());
}

void BrickGame_SaveScreenShot(const char* namePattern)
{
    g_gameCalls.screenShots.emplace_back(namePattern);
    CBrickGame* game = CBrickGame::Get();
    if (!game)
        return;
    // The win screen is on the display, not in the game's frame: it goes
    // there first, or the file would hold the playfield behind it.
    CFrameInterface* frame = CBrickGame::GetScreenFrame();
    if (CFrameInterface* shown = GameSplash().GetPicture())
        DrawShownSplash(frame, shown);
    game->SaveScreenShot(namePattern, frame);
}

void BrickGame_ResetDrawFrame()
{
    ++g_gameCalls.drawFrameResets;
    if (CBrickGame* game = CBrickGame::Get())
        game->ResetDrawFrame();
}

void BrickGame_ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros, float seconds)
{
    g_gameCalls.splashes.push_back({frame, overlay});
    if (!CBrickGame::Get())
        return;
    GameSplash().SetDisplayTime(seconds);
    GameSplash().Show(frame, overlay, macros);
}

void BrickGame_WaitForSplash()
{
    ++g_gameCalls.splashWaits;
    if (!CBrickGame::Get())
        return;
    GameSplash().WaitSkippable();
    GameSplash().Release();
}
