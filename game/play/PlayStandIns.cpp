#include "game/play/PlayStandIns.h"

#include "game/play/Playfield.h"
#include "objects/CBoolProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CUIntProperty.h"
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
