#include "game/play/PlayStandIns.h"

#include "game/play/BrickGameCalls.h"
#include "game/bricks/CBrickCoin.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/play/Playfield.h"
#include "game/rounds/CStats.h"
#include "game/rounds/Tutorial.h"
#include "images/CFrameInterface.h"
#include "images/SequenceList.h"
#include "objects/VirtualArrayOf.h"
#include "shell/KeyboardState.h"
#include "ui/CJWindow.h"

namespace
{
std::vector<StatisticsWindowRecord> g_statisticsWindows;
bool g_placing = false;

} // namespace

void CurrentBackground_ForEachGeneratorOnLayer(uint32_t, CFrameInterface*) {}

bool LevelEditor_IsPlacing()
{
    return g_placing;
}

void LevelEditor_SetPlacing(bool placing)
{
    g_placing = placing;
}

void ResetPlayStandIns()
{
    CBrickGame::ResetTestHooks();
    ResetFrontEndStandIns();
    ResetRingRedemption();
    g_statisticsWindows.clear();
    Tutorial_ResetForTests();
    g_placing = false;
    LevelEditorOpenRequests() = 0;
    ResetBrickGameCalls();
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

namespace
{
std::vector<std::string> g_frontEndLog;
uint32_t g_selectionClears = 0;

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

CJWindow* OpenInGameMenu(CJWindow* screenWindow)
{
    g_frontEndLog.push_back("InGameMenu:open");
    auto* menu = new InGameMenuStandIn(screenWindow);
    menu->SetRectXYWH(250, 200, 300, 200);
    return menu;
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
    g_selectionClears = 0;
}

void CStatisticsWindow_Open(const CGameStats* highlighted, const char* message)
{
    g_statisticsWindows.push_back({highlighted, message});
}

std::vector<StatisticsWindowRecord>& GetStatisticsWindowLog()
{
    return g_statisticsWindows;
}
