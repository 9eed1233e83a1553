/*
 * Runs several arms as one machine. Start sets them all going, Update steps the busy ones, and
 * once none is busy Done shows the remaining flagged bricks and has the first ball served.
 * m_Active guards that ending, so it comes once per Start whether the arms run out or Finish cuts
 * them short.
 */
#include "game/bricks/CBrickLayerArms.h"

#include "game/bricks/CBrickLayerArm.h"
#include "game/play/PlayRound.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectProperty.h"

IMPLEMENT_CLASS(CBrickLayerArms, CBrickLayer, 1.0f, &CBrickLayerArms::RegisterProperties);

void CBrickLayerArms::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    auto* element = new CObjectProperty("Arm", BlockMember<CObject*>(), CBrickLayerArm::SGetClassInfo(), kEditable,
                                        CBrickLayerArm::SGetClassInfo(), {});
    info.AddProperty(new CArrayProperty("Arms", Member(&CBrickLayerArms::m_ArmCount),
                                        Member(&CBrickLayerArms::m_ArmCapacity), Member(&CBrickLayerArms::m_Arms),
                                        "m_Arms", false, element, kEditable));
}

CBrickLayerArms::CBrickLayerArms()
{
    ConstructOwnPropertyValues();
}

CBrickLayerArms::~CBrickLayerArms()
{
    DestructOwnPropertyValues();
}

void CBrickLayerArms::Start(PlayRound* layout)
{
    // A null layout still starts the arms, but each then goes idle on reaching its first target
    // instead of placing.
    m_Active = true;
    if (layout)
        layout->StartRound(true);
    for (uint32_t i = 0; i < m_ArmCount; ++i)
        if (m_Arms[i])
            m_Arms[i]->Start(layout);
}

void CBrickLayerArms::Update()
{
    if (!m_Active)
        return;
    for (uint32_t i = 0; i < m_ArmCount; ++i)
        if (m_Arms[i] && m_Arms[i]->IsBusy())
            m_Arms[i]->Update();
    // Asked after the arms have moved, so the update that idles the last arm also ends the layout;
    // without arms the first update does.
    if (!IsBusy())
        Done();
}

void CBrickLayerArms::Draw(CFrameInterface* target)
{
    for (uint32_t i = 0; i < m_ArmCount; ++i)
        if (m_Arms[i])
            m_Arms[i]->Draw(target);
}

bool CBrickLayerArms::IsBusy()
{
    for (uint32_t i = 0; i < m_ArmCount; ++i)
        if (m_Arms[i] && m_Arms[i]->IsBusy())
            return true;
    return false;
}

void CBrickLayerArms::Finish()
{
    if (!m_Active)
        return;
    for (uint32_t i = 0; i < m_ArmCount; ++i)
        if (m_Arms[i])
            m_Arms[i]->Finish();
    Done();
}

void CBrickLayerArms::Done()
{
    // Cleared before play begins, so a call to Update or Finish from there on does nothing.
    m_Active = false;
    ShowAllAndBeginPlay();
}
