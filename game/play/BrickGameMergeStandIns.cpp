// TEMPORARY: see BrickGameMergeStandIns.h.
#include "game/play/BrickGameMergeStandIns.h"

#include "game/play/CBrickGame.h"
#include "game/play/PlayStandIns.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/RoundSetListStandIn.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "objects/VirtualArrayBase.h"

namespace
{
CFont* FontNamed(const char* name)
{
    CFontList& fonts = FontList();
    return fonts.GetAt(fonts.FindOrReportMissing(name, 0));
}
} // namespace

const ScoreBoardLayoutView& GetScoreBoardLayoutView()
{
    static ScoreBoardLayoutView view = [] {
        ScoreBoardLayoutView v{};
        v.timeLabel = "Time";
        v.scoreLabel = "Score";
        v.speedLabel = "Speed";
        v.ballsLabel = "Ion Spheres";
        v.coinsLabel = "Rings";
        v.timeLabelPosition = {780, 191};
        v.timePosition = {780, 201};
        v.scoreLabelPosition = {780, 230};
        v.scorePosition = {780, 240};
        v.speedLabelPosition = {780, 270};
        v.speedPosition = {780, 280};
        v.ballsLabelPosition = {780, 309};
        v.ballsPosition = {780, 319};
        v.coinsLabelPosition = {780, 348};
        v.coinsPosition = {780, 358};
        v.coinsOnLevelLabelPosition = {680, 348};
        v.coinsOnLevelFormat = "%d[PickedUpCount]/5";
        v.coinsOnLevelPosition = {680, 358};
        v.roundNamePrintPosition = {664, 380};
        v.roundNameBoxPosition = {661, 360};
        v.roundNameBoxSize = {119, 60};
        v.numbersFont = FontNamed("OCR Monospaced Numbers");
        v.labelFont = FontNamed("Small Blue");
        v.levelNameFont = FontNamed("Small Blue");
        return v;
    }();
    return view;
}

void GetMegOVisionLayoutRect(int32_t* x, int32_t* y, int32_t* width, int32_t* height)
{
    *x = 648;
    *y = 418;
    *width = 143;
    *height = 166;
}

void ScoreBoardFlash_Draw(ScoreBoardFlashField, CFrameInterface* frame, ScoreBoardLayoutView::Point position,
                          const DString& text)
{
    if (CFont* font = GetScoreBoardLayoutView().numbersFont)
        font->DrawText(frame, position.x, position.y, text, 2, 0);
}

void FetchCurrentRoundSet() {}

void ListBuiltInRoundSet()
{
    RoundSetList_AddName("Pellorin Umbervaults Standard");
}

const char* CurrentRoundSet_DisplayNameUnlessMain()
{
    return nullptr;
}

uint32_t CurrentRoundSet_RoundCount()
{
    return GetRoundList().GetCount();
}

void CurrentPlayer_RecordRingsFound(uint32_t, uint32_t) {}

CBrickLayout* GetCurrentRoundLayout()
{
    CPlayfield* field = GetPlayfield();
    if (!field || field->GetRoundListIndex() >= GetRoundList().GetCount())
        return nullptr;
    return GetRoundList().GetAt(field->GetRoundListIndex());
}

void CurrentRound_UpdateThumbnail(CBrickLayout*)
{
    GetFrontEndLog().push_back("UpdateThumbnail");
}

void CreateLevelEditor()
{
    ++LevelEditorOpenRequests();
}

// Round life: sets the indices a round start sets (a round of the set is
// taken as that index of the round list until round sets exist); lays out
// no bricks.
void CPlayfield::SetUpRound(uint32_t roundIndex, uint32_t, bool, bool fromEditor, bool editorOnlyBricks, bool)
{
    GetRoundRuleLog().push_back("SetUpRound");
    m_RoundIndex = roundIndex;
    m_RoundListIndex = roundIndex;
    m_StartedFromEditor = fromEditor;
    m_ShowEditorOnlyBricks = editorOnlyBricks;
    m_RoundTime = 0.0f;
    if (CBrickGame* game = CBrickGame::Get())
        game->BuildRoundNameTicker();
}

void CPlayfield::ResumeSavedGame()
{
    GetRoundRuleLog().push_back("ResumeSavedGame");
}

void CPlayfield::NextRound()
{
    GetRoundRuleLog().push_back("NextRound");
}

void CPlayfield::DrawOverlays(CFrameInterface*) {}
