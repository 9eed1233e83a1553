/*
 * Makes and runs the texts that rise where power-ups were collected. Spawn gives a new sprite this
 * behaviour and a serial number from the shared counter, then puts it into the front layer. Update
 * runs the remaining time down, and AfterDraw derives both the height and the opacity from that
 * time. The options are read again at each step, so a change to them also acts on texts already
 * showing.
 */
#include "game/play/CPrintPowerUpTextAI.h"

#include <algorithm>
#include <cmath>

#include "blit/BlitTypeRegistration.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/play/CPowerUpTextDisplayOptions.h"
#include "images/CBlitType.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "images/TextAlign.h"

namespace
{
// How far inside the play area's sides a text is kept.
constexpr int32_t kSideMargin = 4;

uint32_t g_textCounter = 0;
} // namespace

IMPLEMENT_CLASS(CPrintPowerUpTextAI, CSpriteAIBackground, 1.0f, nullptr);

CPrintPowerUpTextAI::CPrintPowerUpTextAI()
{
    ConstructOwnPropertyValues();
}

CPrintPowerUpTextAI::~CPrintPowerUpTextAI()
{
    DestructOwnPropertyValues();
}

uint32_t CPrintPowerUpTextAI::GetTextCounter()
{
    return g_textCounter;
}

CSprite* CPrintPowerUpTextAI::Spawn(const Vector2D& point, const DString& text)
{
    CPlayfield* field = GetPlayfield();
    if (!field)
        return nullptr;
    auto* sprite = new CSprite();
    auto* ai = new CPrintPowerUpTextAI();
    ai->m_Text = text;
    // Counted up before it is stored, so the newest text has a serial equal to the counter and
    // nothing hurries it yet.
    ai->m_Serial = ++g_textCounter;
    // AddAI calls OnAttach, which fills in m_TimeLeft; without it the text would die at its first
    // update.
    sprite->AddAI(ai);
    sprite->SetPosition(point);
    CSequence* sequence = GetSequenceList().GetAtOrFirst(0);
    sprite->SetSequence(sequence);
    // SetSequence leaves the blit type as the constructor set it, so that of the sequence is
    // copied here.
    if (sequence)
        sprite->m_BlitType = sequence->GetBlitType();
    field->GetList(kListFrontLayer)->Append(sprite);
    return sprite;
}

void CPrintPowerUpTextAI::OnAttach(CSprite* sprite)
{
    sprite->m_Damping = 1.0f;
    m_TimeLeft = GetPowerUpTextDisplayOptions().m_DisplayTime;
}

void CPrintPowerUpTextAI::Update(CSprite* sprite, uint32_t)
{
    // The texts made after this one.
    const uint32_t later = g_textCounter - m_Serial;
    const float hurry = GetPowerUpTextDisplayOptions().m_SpeedIncreasePerMultipleItems;
    // With the default increase of 1, a text followed by two others loses 3/60 second per update,
    // so its 2 seconds last about 40 updates and not 120.
    m_TimeLeft -= (1.0f + float(later) * hurry) / 60.0f; // one update
    if (m_TimeLeft < 0.0f)
        sprite->m_Flags |= CSprite::SPRITE_DEAD;
}

float CPrintPowerUpTextAI::GetOpacity() const
{
    const CPowerUpTextDisplayOptions& options = GetPowerUpTextDisplayOptions();
    const float opaqueShare = options.m_RemainOpaque / 100.0f;
    // With 75 percent of 2 seconds opaque, the last 0.5 second fades: 1 second left gives 2,
    // clamped to 1.0, and 0.25 second left gives 0.5.
    const float fading = (1.0f - opaqueShare) * options.m_DisplayTime;
    // At 100 percent opaque there is no fading time to divide by.
    if (fading == 0.0f)
        return 1.0f;
    return std::clamp(m_TimeLeft / fading, 0.0f, 1.0f);
}

void CPrintPowerUpTextAI::AfterDraw(CSprite* sprite, CFrameInterface* target)
{
    CPlayfield* field = GetPlayfield();
    CFont* font = FontList().GetAtOrFirst(GetPowerUpTextDisplayOptions().m_FontToPrintWith);
    if (!field || !font || !target)
        return;
    const CPowerUpTextDisplayOptions& options = GetPowerUpTextDisplayOptions();
    CBlitType* mask = GetTransparentMaskBlitType();
    // The blit type is shared, and new sprites get it from their constructor, so the opacity is
    // put back to 1.0 after the text is drawn.
    mask->SetOpacity(GetOpacity());

    const int32_t halfWidth = int32_t(font->GetTextWidthD(m_Text, -1) / 2);
    // Taken from the time left and not from a clock: a hurried text rises faster but covers the
    // same distance, 2 * 10 = 20 pixels with the defaults.
    const float lived = options.m_DisplayTime - m_TimeLeft;
    const int32_t risen = int32_t(std::trunc(lived * options.m_Speed));
    // A sprite at y 650 starts from 600; after 10 pixels of rise and with a point size of 20 the
    // text is drawn at 570.
    const int32_t y = std::min(options.m_MaxHeightToDrawAt, sprite->m_IntPosition.y) - risen - font->GetPointSize();
    const PlayRect& play = field->GetPlayRect();
    // The right bound wins for a text wider than the play area.
    const int32_t x = std::min(std::max(sprite->m_IntPosition.x, play.left + halfWidth + kSideMargin),
                               play.right - halfWidth - kSideMargin);
    font->DrawText(target, x, y, m_Text, TextAlign::kCentred, 0);

    mask->SetOpacity(1.0f);
}
