// TEMPORARY: see BrickGameMergeStandIns.h.
#include "game/play/BrickGameMergeStandIns.h"

#include "game/play/CBrickGame.h"
#include "game/play/PlayStandIns.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/RoundSetListStandIn.h"
#include "objects/VirtualArrayBase.h"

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
