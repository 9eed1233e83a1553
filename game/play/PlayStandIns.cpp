#include "game/play/PlayStandIns.h"

#include "game/play/Playfield.h"
#include "objects/VirtualArrayOf.h"

namespace
{
CPlayfield* g_playfield = nullptr;
PlayfieldCallLog g_callLog;
bool g_brickLayerBusy = false;
bool g_unrecordedRound = false;
uint32_t g_bricksDestroyed = 0;
std::vector<TutorialRequest> g_tutorialRequests;
bool g_placing = false;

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

IMPLEMENT_CLASS(CPowerUpBase, CSpriteAI, 0.0f, nullptr);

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

PlayfieldCallLog& GetPlayfieldCallLog()
{
    return g_callLog;
}

void CPlayfield::AddScore(int32_t points, CSprite* where)
{
    g_callLog.scores.push_back({points, where});
}

void CPlayfield::SpawnEffectAtSprite(CSprite* sprite, CSequence*)
{
    g_callLog.effects.push_back(sprite);
}

void CPlayfield::SpawnSparksOverBrick(CSprite* brick, CParticleGeneratorInfo*, CBrickStyleSheet*)
{
    g_callLog.sparks.push_back(brick);
}

bool CPlayfield::IsBrickLayerBusy() const
{
    return g_brickLayerBusy;
}

bool CPlayfield::IsUnrecordedRound() const
{
    return g_unrecordedRound;
}

void SetBrickLayerBusyForTests(bool busy)
{
    g_brickLayerBusy = busy;
}

void SetUnrecordedRoundForTests(bool unrecorded)
{
    g_unrecordedRound = unrecorded;
}

uint32_t& CurrentGameBricksDestroyed()
{
    return g_bricksDestroyed;
}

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

void ResetPlayStandIns()
{
    g_callLog = {};
    g_brickLayerBusy = false;
    g_unrecordedRound = false;
    g_bricksDestroyed = 0;
    g_tutorialRequests.clear();
    g_placing = false;
}
