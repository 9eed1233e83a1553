#pragma once
// A set of robot arms that lay a round out together, each the bricks
// between its own bounds; the round is laid out when the last arm has
// retreated.
#include <cstdint>

#include "game/bricks/CBrickLayer.h"

class CBrickLayerArm;

class CBrickLayerArms : public CBrickLayer
{
    DECLARE_CLASS(CBrickLayerArms)
public:
    CBrickLayerArms();
    ~CBrickLayerArms() override;

    void Start(PlayRound* layout) override;
    void Update() override;
    void Draw(CFrameInterface* target) override;
    bool IsBusy() override;
    void Finish() override;

    bool m_Active = false;
    CBrickLayerArm** m_Arms = nullptr; // owned; entries may be null
    uint32_t m_ArmCount = 0;
    uint32_t m_ArmCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    void Done();
};
