/*
 * Implements what power-ups have in common: their editable properties, the fall of the sprite and
 * the effects of being collected. AttachToSprite puts the behaviour on a sprite, Update then
 * animates it and marks it dead below the play area, and OnCollected handles the tutorial and the
 * counter before it calls Activate. Activate goes through Collect, which gives the score and the
 * visible and audible feedback, so a derived kind can replace Activate and still call Collect with
 * a sound mode of its choice. The playfield is fetched anew at each use, and the steps that need
 * it are skipped when there is none.
 */
#include "game/play/CPowerUpBase.h"
#include "game/play/CPrintPowerUpTextAI.h"

#include "foundation/LocalizedText.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CMegOVision.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/Tutorial.h"
#include "game/play/Playfield.h"
#include "images/CFrame.h"
#include "images/CFrameInterface.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"
#include "sound/SoundList.h"

namespace
{
constexpr float kMessageSeconds = 4.0f;
const LocalizedText s_powerUp("Power Up");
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

PowerUpList& GetPowerUpList()
{
    // Built on the first call, so code that runs during static initialisation can already ask for
    // the list.
    static PowerUpList list;
    return list;
}

CPowerUpBase* GetPowerUpOfSprite(CSprite* sprite)
{
    // Looks at the head of the behaviour chain alone: a power-up added behind another behaviour is
    // not found and the answer is null.
    return sprite ? dynamic_cast<CPowerUpBase*>(sprite->m_AI) : nullptr;
}

CPlayerShipAI* GetCollectorShip(const PowerUpActivation& activation)
{
    // Null both without a collector and when the first behaviour of the collector is not the
    // ship's, so the caller has to test the result.
    return activation.collector ? dynamic_cast<CPlayerShipAI*>(activation.collector->m_AI) : nullptr;
}

void CPowerUpBase::RegisterProperties(CClassInfo& info)
{
    using P = CPowerUpBase;
    info.AddProperty(new CStringProperty("Name", Member(&P::m_Name), kEditable, "", {}));
    info.AddProperty(new CStringProperty("Description", Member(&P::m_Description), kEditable, "", {}));
    auto* breaker = new CBoolProperty("Is A Level Breaker", Member(&P::m_IsALevelBreaker), kEditable, false, {});
    breaker->SetHelpText(kLevelBreakerHelp);
    info.AddProperty(breaker);
    info.AddProperty(new CStringProperty("Force Feedback Effect Name", Member(&P::m_ForceFeedbackEffectName), kEditable,
                                         "PowerUp", {}));
    info.AddProperty(new CListItemProperty("Primary Sequence", Member(&P::m_PrimarySequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Activation Sound", Member(&P::m_ActivationSound), &GetSoundList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CBoolProperty("Call a Power-up in HUD", Member(&P::m_CallPowerUpInHUD), kEditable, true, {}));
    info.AddProperty(
        new CListItemProperty("Tutorial", Member(&P::m_Tutorial), &GetTutorialList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Karma Type", Member(&P::m_KarmaType), &PowerUpKarmaTypes(), kEditable,
                                           "Neutral Effect", {}, false));
    info.AddProperty(new CIntProperty("Collection Score", Member(&P::m_CollectionScore), kEditable, 100, {}, 0, 0));
    info.AddProperty(new CFloatProperty("Drop Speed", "Pixels/Sec", Member(&P::m_DropSpeed), kEditable, 100.0f, {},
                                        0.0f, 0.0f, 1.0f));
    info.AddProperty(new CUIntProperty("Occurrence Frequency Weighting", Member(&P::m_OccurrenceFrequencyWeighting),
                                       kEditable, 10, {}, 0, 0));
}

CPowerUpBase::CPowerUpBase()
{
    ConstructOwnPropertyValues();
    // The same text is the registered default of "Force Feedback Effect Name"; change the two
    // together.
    m_ForceFeedbackEffectName = "PowerUp";
}

CPowerUpBase::~CPowerUpBase()
{
    DestructOwnPropertyValues();
}

// From here on the sprite holds the behaviour in its chain and deletes it in its destructor. That
// is why a clone is attached and not the list item itself.
void CPowerUpBase::AttachToSprite(CLayeredSprite* sprite)
{
    m_Sprite = sprite;
    sprite->AddAI(this);
    // CSprite::Update adds the velocity once per update, so pixels per second are divided by 60: a
    // drop speed of 100 moves the sprite about 1.67 pixels each time.
    sprite->m_Velocity = {0.0f, m_DropSpeed / 60.0f};
    // The velocity is multiplied by the damping at each update; 1.0 keeps the fall at constant
    // speed.
    sprite->m_Damping = 1.0f;
    sprite->AddLayer(GetSequenceList().GetAtOrFirst(m_PrimarySequence));
}

void CPowerUpBase::Update(CSprite* sprite, uint32_t)
{
    if (m_Sprite && m_Sprite->GetLayerCount() > 0)
        m_Sprite->GetLayer(0)->cursor.AdvanceLooping();
    // Only the flag is set, the sprite is not deleted here. A sprite at exactly 600 still lives.
    if (sprite->m_Position.y > kBottomY)
        sprite->m_Flags |= CSprite::SPRITE_DEAD;
}

void CPowerUpBase::OnCollected(CSprite* ship)
{
    CPlayfield* field = GetPlayfield();
    // The page is tied to the round: without a playfield, or in an unrecorded round, none is
    // shown.
    if (field && !field->IsUnrecordedRound())
        ShowTutorialPage(m_Tutorial, false);
    if (CPlayfield* playfield = GetPlayfield())
        ++playfield->m_Counters.powerUpsCollected;
    Activate({ship, false});
    // The mark comes after Activate, which may still use the sprite as the starting point of the
    // rising text.
    if (m_Sprite)
        m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
}

void CPowerUpBase::OnBallContact(CSprite*) {}

void CPowerUpBase::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
}

void CPowerUpBase::Collect(const PowerUpActivation& activation, uint32_t soundMode)
{
    // Tested before anything else, so a quiet activation leaves the score unchanged as well.
    if (activation.quiet)
        return;
    CMegOVision* board = GetMegOVision();
    board->ShowMessage(m_Name.localized.CStr(), CMegOVision::kMainText, kMessageSeconds, false);
    if (m_CallPowerUpInHUD)
        board->AddText(s_powerUp.CStr(), CMegOVision::kSmallText);
    if (CPlayfield* field = GetPlayfield())
        field->AddScore(m_CollectionScore);
    // kNoSound matches neither branch and stays silent.
    if (soundMode == kActivationSound)
        PlaySoundById(m_ActivationSound);
    else if (soundMode == kScoreSound)
        PlaySoundByName("Score.wav");
    if (!m_CallPowerUpInHUD)
        return;
    // The rising name goes up from the falling sprite, or from the ship for
    // a list item; with neither there is no text.
    const CSprite* from = m_Sprite;
    // The head of the ship list may be null too, in which case the text is left out.
    if (!from)
        if (CPlayfield* field = GetPlayfield())
            from = field->GetList(kListShip)->GetHead();
    if (from)
        CPrintPowerUpTextAI::Spawn(from->m_Position, m_Name.localized);
}

void CPowerUpBase::Draw(const PowerUpDrawRecord& record)
{
    CSequence* sequence = GetSequenceList().GetAtOrFirst(m_PrimarySequence);
    if (!sequence || !record.target)
        return;
    // The frame depends on the time and not on the layer cursor that Update advances, so the icon
    // of a list item animates without a sprite.
    if (CFrame* frame = sequence->GetFrameAtTime())
        record.target->DrawAt(frame, record.x, record.y, sequence->GetBlitType());
}
