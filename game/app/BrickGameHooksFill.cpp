// The game object's side of BrickGameHooks: what the folders below ask of it
// that is more than one of its own members.
#include "blit/BlitTypeRegistration.h"
#include "game/app/CBrickGame.h"
#include "game/frontend/InGameMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/StatisticsWindow.h"
#include "game/stats/CStats.h"
#include "images/CFrameInterface.h"
#include "shell/SplashPresenter.h"
#include "ui/CScreenWindow.h"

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

void CBrickGame::SaveDisplayedScreenShot(const char* namePattern)
{
    // The win screen is on the display, not in the game's frame: it goes
    // there first, or the file would hold the playfield behind it.
    CFrameInterface* frame = GetComposedFrame();
    if (CFrameInterface* shown = GameSplash().GetPicture())
        DrawShownSplash(frame, shown);
    SaveScreenShot(namePattern, frame);
}

void CBrickGame::ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros, float seconds)
{
    GameSplash().SetDisplayTime(seconds);
    GameSplash().Show(frame, overlay, macros);
}

void CBrickGame::WaitForSplash()
{
    GameSplash().WaitSkippable();
    GameSplash().Release();
}

void CBrickGame::DrawChannelLogo(CFrameInterface* target)
{
    ::DrawChannelLogo(target);
}

void CBrickGame::ShowInGameMenu()
{
    if (CJWindow* menu = OpenInGameMenu(GetScreenWindow()))
        OpenWindow(menu, false);
}

void CBrickGame::OpenStatisticsWindow(const CGameStats* highlighted, const char* message)
{
    if (!GetScreenWindow())
        return;
    const int32_t difficulty = int32_t(GetStats().GetCurrentGame().m_LevelOfDifficulty);
    OpenWindow(new CStatisticsWindow(GetScreenWindow(), difficulty, highlighted, message), true);
}
