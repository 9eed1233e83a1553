#pragma once
// The play area: the nine sprite lists every object of a round lives in, the
// state of the round being played and the play rectangle. One playfield
// lives for the whole run; behaviours reach it through GetPlayfield.
#include <cstdint>

class CBackgroundDefinition;
class CBrickLayer;
class CBrickStyleSheet;
class CParticleGeneratorInfo;
class CFrameInterface;
class CSequence;
class CSprite;
class CSpriteList;

enum PlayfieldList : uint32_t
{
    kListBalls = 0,
    kListExtraBalls = 1,
    kListShots = 2,
    kListShip = 3,
    kListPowerUps = 4,
    kListBricks = 5,
    kListBackLayer = 6,
    kListMiddleLayer = 7,
    kListFrontLayer = 8,
    kPlayfieldListCount = 9
};

struct PlayRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

class CPlayfield
{
public:
    CPlayfield();
    // Forgets the brick layer, deletes the sprites in the fixed order, then
    // the lists.
    ~CPlayfield();
    CPlayfield(const CPlayfield&) = delete;
    CPlayfield& operator=(const CPlayfield&) = delete;

    // Deletes every sprite of the nine lists, in the fixed order.
    void ClearAllLists();
    CSpriteList* GetList(uint32_t index) const { return m_SpriteLists[index]; }
    const PlayRect& GetPlayRect() const { return m_PlayRect; }

    // Stand-ins until the playfield and round-life issues (PlayStandIns.cpp).
    void AddScore(int32_t points, CSprite* where);
    void SpawnEffectAtSprite(CSprite* sprite, CSequence* sequence);
    void SpawnSparksOverBrick(CSprite* brick, CParticleGeneratorInfo* generator, CBrickStyleSheet* sheet);
    bool IsBrickLayerBusy() const;
    bool IsUnrecordedRound() const;

    CSpriteList* m_SpriteLists[kPlayfieldListCount] = {};
    CFrameInterface* m_ForegroundImage = nullptr;
    CSequence* m_MidgroundSequence = nullptr;
    CFrameInterface* m_BackgroundImage = nullptr;
    bool m_ShowScoreboard = true;
    CBackgroundDefinition* m_Background = nullptr;
    uint32_t m_RoundIndex = 0;
    uint32_t m_RoundListIndex = UINT32_MAX;
    CBrickLayer* m_BrickLayer = nullptr;
    uint32_t m_SpareBalls = 0;
    bool m_GameOver = false;
    float m_GameOverDelay = 0.0f;
    float m_RoundTime = 0.0f;
    uint32_t m_RingsThisRound = 0;
    uint32_t m_CompletionCountDown = 0;
    uint32_t m_TallyCountDown = 0;
    bool m_BonusMessagePending = false;
    bool m_RoundComplete = false;
    bool m_FirstCompletion = false;
    float m_LastBallSpeed = 0.0f;
    PlayRect m_PlayRect = {11, 10, 626, 600};
    float m_ResumeDelay = 0.0f;
    bool m_StartedFromEditor = false;
    bool m_ShowEditorOnlyBricks = false;
    bool m_RoundLaidOut = false;
};

// The order in which the lists' sprites are deleted: balls and the ship go
// before the bricks they may still point at.
extern const uint32_t kPlayfieldDeleteOrder[kPlayfieldListCount];
