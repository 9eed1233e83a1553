/*
 * Supplies the places, fonts and effect of the score board, and draws its flashing values. The
 * layout getters each fetch one sub-object of the single "UI Layout" object, whose classes
 * register their members as properties with default positions. ScoreBoardFlash::Trigger only sets
 * counters; each Draw then moves them on one step, so time is counted in draws, 60 to the second,
 * and not measured. Without a layout Draw returns early and the counters stand still. The four
 * flashes are global state, reached through GetScoreBoardFlash and cleared by
 * ResetScoreBoardFlashes.
 */
#include "game/play/CUILayout.h"

#include <cmath>
#include <cstring>

#include "game/play/GeneralObjectList.h"
#include "game/play/TestSeams.h"
#include "images/CFont.h"
#include "images/CFrame.h"
#include "images/CFontList.h"
#include "images/CFrameInterface.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "images/TextAlign.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "objects/VirtualArrayBase.h"

namespace
{
constexpr const char* kUILayoutName = "UI Layout";
// Looked for as plain text: the %d is part of the token and never acts as a printf conversion.
constexpr const char* kPickedUpToken = "%d[PickedUpCount]";
// The time one draw stands for. It has to agree with the 60 draws a second used for the flash
// length in ScoreBoardFlash::Draw; at another draw rate both run faster or slower.
constexpr float kDrawStep = 1.0f / 60.0f;
// Bit 4 of the flash's draw count: 16 draws highlighted, 16 not.
constexpr int32_t kHighlightBit = 16;

// This and the next three functions are shorthands for the property tables below; each makes an
// editable property and fixes the arguments those tables have in common.
CPointProperty* Point(const char* name, TypedMember<IntPoint> member, int32_t x, int32_t y)
{
    return new CPointProperty(name, member, kEditable, x, y, {});
}

CStringProperty* Label(const char* name, TypedMember<LocalizedStringPair> member, const char* text)
{
    return new CStringProperty(name, member, kEditable, text, {});
}

CListItemProperty* Font(const char* name, TypedMember<uint32_t> member)
{
    return new CListItemProperty(name, member, &FontList(), kEditable, nullptr, {}, false);
}

CObjectProperty* Layout(const char* name, TypedMember<CObject*> member, CClassInfo* layoutClass)
{
    return new CObjectProperty(name, member, layoutClass, kEditable, layoutClass, {});
}

// An index outside the list gives null, and ScoreBoardFlash::Draw then leaves the text out.
CFont* FontItem(uint32_t index)
{
    CFontList& list = FontList();
    return index < list.GetCount() ? list.GetAt(index) : nullptr;
}

// "UI Layout" of the general objects. The index is kept, and checked against
// the name, since the list may have been set up again since.
CUILayout* UILayout()
{
    static uint32_t s_index = VirtualArrayBase::kNoIndex;
    GeneralObjectList& list = GetGeneralObjectList();
    // The count is tested first, so GetItemName is asked only for an index inside the list. Unlike
    // the tutorial options, the name must match in case too.
    if (s_index >= list.GetCount() || std::strcmp(list.GetItemName(s_index), kUILayoutName) != 0)
        s_index = list.FindOrReportMissing(kUILayoutName, VirtualArrayBase::kNoIndex);
    // Covers a failed search, which leaves kNoIndex here.
    if (s_index >= list.GetCount())
        return nullptr;
    CObject* object = list.GetAt(s_index);
    // static_cast checks nothing itself, so the class is tested before it; an object of another
    // class under this name gives null.
    return object && object->IsKindOf(CUILayout::SGetClassInfo()) ? static_cast<CUILayout*>(object) : nullptr;
}

// One entry for each ScoreBoardValue, indexed by its number.
ScoreBoardFlash g_flashes[4];
} // namespace

IMPLEMENT_CLASS(CScoreBoardLayout, CObject, 0.0f, &CScoreBoardLayout::RegisterProperties);
IMPLEMENT_CLASS(CScoreBoardAdvertisementLayout, CObject, 0.0f, &CScoreBoardAdvertisementLayout::RegisterProperties);
IMPLEMENT_CLASS(CMegOVisionLayout, CObject, 0.0f, &CMegOVisionLayout::RegisterProperties);
IMPLEMENT_CLASS(CUILayout, CObject, 0.0f, &CUILayout::RegisterProperties);

// --- score board -------------------------------------------------------------------------------

void CScoreBoardLayout::RegisterProperties(CClassInfo& info)
{
    using L = CScoreBoardLayout;
    // By default each value sits 10 below its label, as with 191 and 201 here. For the values
    // ScoreBoardFlash draws, the x is the right end of the text, so numbers grow to the left from
    // 780.
    info.AddProperty(Label("Time Label", Member(&L::m_TimeLabel), "Time"));
    info.AddProperty(Point("Time Label Position", Member(&L::m_TimeLabelPosition), 780, 191));
    info.AddProperty(Point("Time Position", Member(&L::m_TimePosition), 780, 201));
    info.AddProperty(Label("Score Label", Member(&L::m_ScoreLabel), "Score"));
    info.AddProperty(Point("Score Label Position", Member(&L::m_ScoreLabelPosition), 780, 230));
    info.AddProperty(Point("Score Position", Member(&L::m_ScorePosition), 780, 240));
    info.AddProperty(Label("Speed Label", Member(&L::m_SpeedLabel), "Speed"));
    info.AddProperty(Point("Speed Label Position", Member(&L::m_SpeedLabelPosition), 780, 270));
    info.AddProperty(Point("Speed Position", Member(&L::m_SpeedPosition), 780, 280));
    info.AddProperty(Label("Balls Label", Member(&L::m_BallsLabel), "Ion Spheres"));
    info.AddProperty(Point("Balls Label Position", Member(&L::m_BallsLabelPosition), 780, 309));
    info.AddProperty(Point("Balls Position", Member(&L::m_BallsPosition), 780, 319));
    info.AddProperty(Label("Coins Label", Member(&L::m_CoinsLabel), "Rings"));
    info.AddProperty(Point("Coins Label Position", Member(&L::m_CoinsLabelPosition), 780, 348));
    info.AddProperty(Point("Coins Position", Member(&L::m_CoinsPosition), 780, 358));
    info.AddProperty(Label("Coins On Level Label", Member(&L::m_CoinsOnLevelLabel), ""));
    // Same heights as the coins label and value, but 100 further left, so the two counts stand
    // side by side.
    info.AddProperty(Point("Coins OnLevel Label Position", Member(&L::m_CoinsOnLevelLabelPosition), 680, 348));
    // Only the token is replaced; the 5 is fixed text, not a count taken from the round.
    info.AddProperty(Label("Coins On Level Format", Member(&L::m_CoinsOnLevelFormat), "%d[PickedUpCount]/5"));
    info.AddProperty(Point("Coins On Level Position", Member(&L::m_CoinsOnLevelPosition), 680, 358));
    info.AddProperty(Point("Round Name Print Position", Member(&L::m_RoundNamePrintPosition), 664, 380));
    // The default box reaches from 661 to 780 across and from 360 to 420 down, with the print
    // position 664, 380 inside it.
    info.AddProperty(Point("Round Name Box Position", Member(&L::m_RoundNameBoxPosition), 661, 360));
    info.AddProperty(Point("Round Name Box Size", Member(&L::m_RoundNameBoxSize), 119, 60));
    info.AddProperty(Font("Numbers Font", Member(&L::m_NumbersFont)));
    info.AddProperty(Font("Label Font", Member(&L::m_LabelFont)));
    info.AddProperty(Font("Highlighted Numbers Font", Member(&L::m_HighlightedNumbersFont)));
    info.AddProperty(Font("Level Name Font", Member(&L::m_LevelNameFont)));
    info.AddProperty(new CListItemProperty("Number Changed Effect", Member(&L::m_NumberChangedEffect),
                                           &GetSequenceList(), kEditable, nullptr, {}, false));
    info.AddProperty(new CFloatProperty("Numbers Flash Duration", "Seconds", Member(&L::m_NumbersFlashDuration),
                                        kEditable, 2.5f, {}, 0.0f, 0.0f, 0.0f));
    // Added to the position of the value: for the balls at 780, 319 the effect is drawn at 765,
    // 327.
    info.AddProperty(Point("Changed Effect Offset", Member(&L::m_ChangedEffectOffset), -15, 8));
}

CScoreBoardLayout::CScoreBoardLayout()
{
    // Paired with DestructOwnPropertyValues in the destructor; the other layout classes keep the
    // same pairing.
    ConstructOwnPropertyValues();
}

CScoreBoardLayout::~CScoreBoardLayout()
{
    DestructOwnPropertyValues();
}

DString CScoreBoardLayout::FormatCoinsOnLevel(int32_t pickedUp) const
{
    DString count;
    count.FormatWithCommas(pickedUp);
    // The replacement works on a copy, so the stored format keeps its token for the next call.
    // With the default format and 3 picked up the result is "3/5"; a format without the token
    // comes back as it is.
    DString text = m_CoinsOnLevelFormat.localized;
    text.ReplaceAllNoCase(kPickedUpToken, count);
    return text;
}

CFont* CScoreBoardLayout::GetNumbersFont() const
{
    return FontItem(m_NumbersFont);
}

CFont* CScoreBoardLayout::GetLabelFont() const
{
    return FontItem(m_LabelFont);
}

CFont* CScoreBoardLayout::GetHighlightedNumbersFont() const
{
    return FontItem(m_HighlightedNumbersFont);
}

CFont* CScoreBoardLayout::GetLevelNameFont() const
{
    return FontItem(m_LevelNameFont);
}

// --- advertisement panel and message board -----------------------------------------------------

void CScoreBoardAdvertisementLayout::RegisterProperties(CClassInfo& info)
{
    using L = CScoreBoardAdvertisementLayout;
    // With the size below, the default panel covers 649 to 793 across and 16 to 162 down.
    info.AddProperty(Point("Position", Member(&L::m_Position), 649, 16));
    info.AddProperty(Point("Size", Member(&L::m_Size), 144, 146));
}

CScoreBoardAdvertisementLayout::CScoreBoardAdvertisementLayout()
{
    ConstructOwnPropertyValues();
}

CScoreBoardAdvertisementLayout::~CScoreBoardAdvertisementLayout()
{
    DestructOwnPropertyValues();
}

void CMegOVisionLayout::RegisterProperties(CClassInfo& info)
{
    using L = CMegOVisionLayout;
    // With the size below, the default area covers 648 to 791 across and 418 to 584 down.
    info.AddProperty(Point("Position", Member(&L::m_Position), 648, 418));
    info.AddProperty(Point("Size", Member(&L::m_Size), 143, 166));
}

CMegOVisionLayout::CMegOVisionLayout()
{
    ConstructOwnPropertyValues();
}

CMegOVisionLayout::~CMegOVisionLayout()
{
    DestructOwnPropertyValues();
}

// --- the general object ------------------------------------------------------------------------

void CUILayout::RegisterProperties(CClassInfo& info)
{
    // The three members are plain CObject pointers; the class given with each is what the casts in
    // the layout getters rely on.
    info.AddProperty(
        Layout("ScoreBoard Layout", Member(&CUILayout::m_ScoreBoardLayout), CScoreBoardLayout::SGetClassInfo()));
    info.AddProperty(Layout("Advertisement Layout", Member(&CUILayout::m_AdvertisementLayout),
                            CScoreBoardAdvertisementLayout::SGetClassInfo()));
    info.AddProperty(
        Layout("Rer-E-Vovoro", Member(&CUILayout::m_MegOVisionLayout), CMegOVisionLayout::SGetClassInfo()));
}

CUILayout::CUILayout()
{
    ConstructOwnPropertyValues();
}

CUILayout::~CUILayout()
{
    DestructOwnPropertyValues();
}

CScoreBoardLayout* GetScoreBoardLayout()
{
    CUILayout* layout = UILayout();
    // Null either when there is no "UI Layout" object or when it holds no score board layout, so
    // callers test the result.
    return layout ? static_cast<CScoreBoardLayout*>(layout->m_ScoreBoardLayout) : nullptr;
}

CMegOVisionLayout* GetMegOVisionLayout()
{
    CUILayout* layout = UILayout();
    return layout ? static_cast<CMegOVisionLayout*>(layout->m_MegOVisionLayout) : nullptr;
}

CScoreBoardAdvertisementLayout* GetScoreBoardAdvertisementLayout()
{
    CUILayout* layout = UILayout();
    return layout ? static_cast<CScoreBoardAdvertisementLayout*>(layout->m_AdvertisementLayout) : nullptr;
}

// --- flashing values ---------------------------------------------------------------------------

void ScoreBoardFlash::Trigger()
{
    // Begins the highlight count again at once, even in the middle of a flash.
    m_FrameCounter = 0;
    // A running effect is not cut off: the flag makes Draw play it again after its end. Several
    // triggers during one run still give a single repeat.
    if (IsEffectPlaying())
        m_Restart = 1;
    else
        m_EffectTime = 0.0f;
}

// Drawing also advances the flash, so each value should be drawn once a frame; two calls a frame
// would halve the length of its flash.
void ScoreBoardFlash::Draw(CFrameInterface* dest, const IntPoint& position, const DString& text)
{
    CScoreBoardLayout* layout = GetScoreBoardLayout();
    if (!layout)
        return;
    // Seconds to draws, rounded to the nearest: the default 2.5 gives 150.
    const int32_t length = int32_t(std::lround(layout->m_NumbersFlashDuration * 60.0f));
    // Comes before the effect step, so a repeat shows its first frame in this same call. It starts
    // only while the flash still runs.
    if (IsFlashing() && !IsEffectPlaying() && m_Restart)
    {
        m_Restart = 0;
        m_EffectTime = 0.0f;
    }
    if (IsEffectPlaying())
    {
        SequenceList& sequences = GetSequenceList();
        CSequence* effect = layout->m_NumberChangedEffect < sequences.GetCount()
                                ? sequences.GetAt(layout->m_NumberChangedEffect)
                                : nullptr;
        // m_EffectTime counts frames, not seconds, and its whole part picks the frame. At 15
        // frames a second each draw adds 0.25, so a frame stays for four draws.
        const uint32_t frame = uint32_t(m_EffectTime);
        if (!effect || frame >= effect->GetFrameCount())
        {
            // Ends the effect after its last frame, or at once if the sequence is missing. The
            // highlight test below sees this change in the same draw.
            m_EffectTime = -1.0f;
        }
        else
        {
            CFrame* image = effect->GetFrame(frame);
            CBlitType* type = effect->GetBlitType();
            // A frame without an image or blit type is left out, but the time still moves on, so
            // the effect reaches its end.
            if (image && type)
                dest->DrawAt(image, position.x + layout->m_ChangedEffectOffset.x,
                             position.y + layout->m_ChangedEffectOffset.y, type);
            m_EffectTime += float(effect->GetFramesPerSecondEffective()) * kDrawStep;
        }
    }
    CFont* font = layout->GetNumbersFont();
    // The counter also runs while the effect plays, but the highlight waits for the effect to end.
    // Bit 16 is set for counts 16 to 31, 48 to 63 and so on, so a flash begins with the normal
    // font.
    if (IsFlashing() && (m_FrameCounter & kHighlightBit) && !IsEffectPlaying())
        font = layout->GetHighlightedNumbersFont();
    if (font)
        font->DrawText(dest, position.x, position.y, text, TextAlign::kRight, 0);
    // The count rises after the draw, so a length of 150 draws counts 0 to 150, 151 draws in all,
    // before it returns to -1. A value that is not flashing stays at -1.
    if (IsFlashing() && ++m_FrameCounter > length)
        m_FrameCounter = -1;
}

// Goes through Draw and so moves the flash on by one step as well.
void ScoreBoardFlash::DrawNumber(CFrameInterface* dest, const IntPoint& position, int32_t value)
{
    DString text;
    text.SetInt(value);
    Draw(dest, position, text);
}

ScoreBoardFlash& GetScoreBoardFlash(ScoreBoardValue value)
{
    // The mask keeps the index within the four entries; a number outside the enum wraps round, 5
    // giving entry 1.
    return g_flashes[uint32_t(value) & 3u];
}

void ResetScoreBoardFlashes()
{
    // A default-made flash has both counters below 0 and no repeat pending, so the values draw
    // steadily until the next Trigger.
    for (ScoreBoardFlash& flash : g_flashes)
        flash = ScoreBoardFlash{};
}
