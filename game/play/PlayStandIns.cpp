#include "game/play/PlayStandIns.h"

#include <cstdio>

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/play/Playfield.h"
#include "game/rounds/CStats.h"
#include "objects/CBoolProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CUIntProperty.h"
#include "images/CFrameInterface.h"
#include "images/SequenceList.h"
#include "objects/CoreMessages.h"
#include "objects/VirtualArrayOf.h"

namespace
{
CPlayfield* g_playfield = nullptr;
CMegOVision g_board;
CFrameInterface* g_screenFrame = nullptr;
uint32_t g_detailLevel = 2;
uint32_t g_invalidations = 0;
CControlSet* g_controlSets[3] = {};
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
    return g_playfield;
}

void SetPlayfieldForTests(CPlayfield* playfield)
{
    g_playfield = playfield;
}

void CMegOVision::ShowMessage(const char* text)
{
    calls.push_back(std::string("ShowMessage:") + text);
}

void CMegOVision::AddText(const char* text, uint32_t style)
{
    calls.push_back("AddText:" + std::to_string(style) + ":" + text);
}

void CMegOVision::AddBlankLine()
{
    calls.push_back("AddBlankLine");
}

void CMegOVision::Clear()
{
    calls.push_back("Clear");
}

void CMegOVision::ShowMessage(const char* text, uint32_t style, float seconds, uint32_t flag)
{
    char head[64];
    std::snprintf(head, sizeof head, "ShowMessage:%u:%g:%u:", unsigned(style), double(seconds), unsigned(flag));
    calls.push_back(std::string(head) + text);
}

void CMegOVision::ShowFrame(const char* name)
{
    calls.push_back(std::string("ShowFrame:") + name);
}

void CMegOVision::ShowFrame(CFrameInterface* frame, float seconds, uint32_t flag)
{
    char text[64];
    std::snprintf(text, sizeof text, "ShowFrame:%ux%u:%g:%u", frame ? unsigned(frame->GetWidth()) : 0u,
                  frame ? unsigned(frame->GetHeight()) : 0u, double(seconds), unsigned(flag));
    calls.push_back(text);
    shownFrame = frame;
}

void CMegOVision::ExtendDisplayTime(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(seconds));
    calls.push_back(std::string("ExtendDisplayTime:") + text);
}

CMegOVision* GetMegOVision()
{
    return &g_board;
}

CFrameInterface* CBrickGame::GetScreenFrame()
{
    return g_screenFrame;
}

void CBrickGame::SetScreenFrame(CFrameInterface* frame)
{
    g_screenFrame = frame;
}

uint32_t CBrickGame::GetBackgroundDetailLevel()
{
    return g_detailLevel;
}

void CBrickGame::ApplyBackgroundDetailLevel(uint32_t level)
{
    g_detailLevel = level;
    Ini_WriteInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Background Detail Level", int(level));
}

void CBrickGame::InvalidateScreen()
{
    ++g_invalidations;
}

uint32_t CBrickGame::GetInvalidateScreenCount()
{
    return g_invalidations;
}

CControlSet* CBrickGame::GetControlSet(uint32_t player)
{
    return player < 3 ? g_controlSets[player] : nullptr;
}

void CBrickGame::SetControlSet(uint32_t player, CControlSet* set)
{
    if (player < 3)
        g_controlSets[player] = set;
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
    return false;
}

std::vector<GameMessageRecord>& GetGameMessageLog()
{
    return g_gameMessages;
}

void ResetPlayStandIns()
{
    g_board.calls.clear();
    g_board.shownFrame = nullptr;
    g_screenFrame = nullptr;
    g_detailLevel = 2;
    g_invalidations = 0;
    for (CControlSet*& set : g_controlSets)
        set = nullptr;
    g_gameMessages.clear();
    g_allRings = false;
    g_namedTutorials.clear();
    g_statisticsWindows.clear();
    g_gameCalls = {};
    g_tutorialRequests.clear();
    g_placing = false;
    SpareBallFlashTriggers() = 0;
    LevelEditorOpenRequests() = 0;
    CurrentBrickGameState() = BrickGameState::Playing;
    // Made once and kept to the end of the process.
    static CStats* s_stats = new CStats;
    s_stats->ResetCurrentGame();
    s_stats->GetCurrentGame().m_LevelOfDifficulty = 1;
    SetStatsForTests(s_stats);
}

uint32_t& SpareBallFlashTriggers()
{
    static uint32_t s_triggers = 0;
    return s_triggers;
}

uint32_t& LevelEditorOpenRequests()
{
    static uint32_t s_requests = 0;
    return s_requests;
}


BrickGameState& CurrentBrickGameState()
{
    static BrickGameState s_state = BrickGameState::Playing;
    return s_state;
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
    CurrentBrickGameState() = BrickGameState::Interlude;
    ++g_gameCalls.interludes;
}

void BrickGame_EnterMainMenu()
{
    CurrentBrickGameState() = BrickGameState::MainMenu;
    ++g_gameCalls.mainMenus;
}

void BrickGame_BuildRoundNameTicker()
{
    ++g_gameCalls.roundNameTickers;
}

void BrickGame_SelectMainMenuBrickPattern()
{
    ++g_gameCalls.mainMenuPatterns;
}

void BrickGame_SaveScreenShot(const char* namePattern)
{
    g_gameCalls.screenShots.emplace_back(namePattern);
}

void BrickGame_ResetDrawFrame()
{
    ++g_gameCalls.drawFrameResets;
}

void BrickGame_ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList*, float)
{
    g_gameCalls.splashes.push_back({frame, overlay});
}

void BrickGame_WaitForSplash()
{
    ++g_gameCalls.splashWaits;
}
