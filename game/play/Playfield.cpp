#include "game/play/Playfield.h"

#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "game/play/PlayBrickLayer.h"
#include "game/controls/CControlSet.h"
#include "game/controls/DefaultControls.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/PlayBackground.h"
#include "game/play/PlayRound.h"
#include "images/CBlitType.h"
#include "images/CDirtyRectFrame.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/LevelEditorState.h"
#include "images/FrameCaches.h"
#include "images/FrameList.h"
#include "images/SequenceList.h"
#include "objects/MessageStream.h"
#include "objects/StreamHandlerRegistration.h"
#include "platform/Clock.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "sound/CDemoRecorder.h"
#include "sound/MusicMixer.h"
#include "foundation/StillHash.h"

const uint32_t kPlayfieldDeleteOrder[kPlayfieldListCount] = {0, 1, 3, 4, 2, 5, 6, 7, 8};
const uint32_t kPlayfieldUpdateOrder[kPlayfieldListCount] = {0, 1, 3, 4, 2, 5, 6, 7, 8};

namespace
{
// Draw code of each list, and the list of each code.
constexpr uint32_t kListCodes[kPlayfieldListCount] = {8, 6, 4, 7, 3, 5, 0, 1, 2};
constexpr uint32_t kCodeLists[kPlayfieldListCount] = {6, 7, 8, 4, 2, 5, 1, 3, 0};

constexpr PlayRect kScoreboardPlayRect = {11, 10, 626, 600};
constexpr PlayRect kFullScreenPlayRect = {0, 0, 800, 600};

uint32_t g_latestUpdateTick = 0;
// Counts the whole draws of every playfield's layers.
uint64_t g_wholeDraws = 0;

void DrawSpriteListFromStream(MessageStream& stream);
void AdjustClippingRectFromStream(MessageStream& stream);
void DrawMidLayerFromStream(MessageStream& stream);
StreamHandlerFunction s_drawListHandler("!CPlayfield::DrawSpriteListFromStream",
                                        StreamHandlerRegistration::kDemoHandlerFlags, &DrawSpriteListFromStream);
StreamHandlerFunction s_clippingHandler("!CPlayfield::AdjustClippingRectFromStream",
                                        StreamHandlerRegistration::kDemoHandlerFlags, &AdjustClippingRectFromStream);
StreamHandlerFunction s_midLayerHandler("!CPlayfield::DrawMidLayerFromStream",
                                        StreamHandlerRegistration::kDemoHandlerFlags, &DrawMidLayerFromStream);

// The stream to record into, or null when no demo is being recorded.
CDirtyRectFrame* PlaybackTarget()
{
    return dynamic_cast<CDirtyRectFrame*>(GetDemoRecorder().GetTargetFrame());
}

void RecordDrawList(const CPlayfield& field, CSpriteList* list)
{
    if (MessageStream* stream = GetDemoRecorder().GetRecordingStream())
        if (stream->BeginMessage(&s_drawListHandler, 2))
            stream->WriteRanged(field.GetListCode(list), 8);
}

void DrawSpriteListFromStream(MessageStream& stream)
{
    const uint32_t code = stream.ReadRanged(8);
    CPlayfield* field = GetPlayfield();
    CFrameInterface* target = GetDemoRecorder().GetTargetFrame();
    if (!field || !target)
        return;
    CSpriteList* list = field->GetListFromCode(code);
    RecordDrawList(*field, list);
    list->DrawAll(target);
}

void AdjustClippingRectFromStream(MessageStream& stream)
{
    const bool on = stream.ReadBool();
    CPlayfield* field = GetPlayfield();
    CDirtyRectFrame* target = PlaybackTarget();
    if (field && target)
        field->SetClipping(target, on);
}

void DrawMidLayerFromStream(MessageStream&)
{
    CPlayfield* field = GetPlayfield();
    CDirtyRectFrame* target = PlaybackTarget();
    if (field && target)
        field->DrawMidLayer(target);
}

// The lists drawn after the background's creature layer, in the order
// DrawPlayArea draws them.
constexpr uint32_t kListsOverCreatures[] = {kListMiddleLayer, kListShip,     kListBricks, kListBalls,
                                            kListExtraBalls,  kListPowerUps, kListShots,  kListFrontLayer};

// The pixels of a rectangle that blits have surely covered: those that write
// their opaque pixels over what is there, untransformed and at full opacity.
// Onto 32 bits every frame's opaque runs are written over; onto 16 bits only
// a 16-bit run-length frame's (its opaque plane is copied): a plain 16-bit
// frame's colour key leaves pixels out there.
class CoverMask final : public SpriteBlitVisitor
{
public:
    CoverMask(const FrameRect& rect, uint32_t depth)
        : m_Rect(rect), m_Depth(depth), m_Words(size_t(rect.right - rect.left + 63) / 64),
          m_Bits(m_Words * size_t(rect.bottom - rect.top), 0),
          m_LastWord((rect.right - rect.left) % 64 ? (uint64_t(1) << ((rect.right - rect.left) % 64)) - 1
                                                   : ~uint64_t(0))
    {}

    bool IsFull() const
    {
        for (size_t row = 0; row < m_Bits.size(); row += m_Words)
        {
            for (size_t word = 0; word + 1 < m_Words; ++word)
                if (~m_Bits[row + word])
                    return false;
            if (m_Bits[row + m_Words - 1] != m_LastWord)
                return false;
        }
        return true;
    }

    void Blit(CFrameInterface* frame, int32_t x, int32_t y, CBlitType* type) override
    {
        if (type != GetTransparentMaskBlitType() && type != GetNormalBlitType())
            return;
        const int32_t left = x + frame->GetXOffset();
        const int32_t top = y + frame->GetYOffset();
        const int32_t first = std::max(m_Rect.top - top, 0);
        const int32_t last = std::min(m_Rect.bottom - top, int32_t(frame->GetHeight()));
        if (first >= last || left >= m_Rect.right || left + int32_t(frame->GetWidth()) <= m_Rect.left)
            return;
        if (type->GetLevel() != 255 || type->GetOpacity() < 1.0f)
            return;
        // The bricks of a round mostly share their frames.
        if (frame != m_Frame)
        {
            m_Frame = frame;
            const bool written =
                m_Depth == 32 ||
                ((frame->GetFlags() & CFrame::kStorageMask) == CFrame::kStorageRleAlpha && frame->GetBitDepth() == 16);
            m_Runs = written && frame->IsKindOf(CFrame::SGetClassInfo()) ? GetOpaqueRuns(frame) : nullptr;
        }
        if (!m_Runs)
            return;
        const COpaqueRunsFrameProperty* runs = m_Runs;
        for (int32_t row = first; row < last; ++row)
            for (const COpaqueRunsFrameProperty::Run& run : runs->GetRow(uint32_t(row)))
                Cover(top + row, left + run.begin, left + run.end);
    }

private:
    void Cover(int32_t y, int32_t from, int32_t to)
    {
        from = std::max(from, m_Rect.left) - m_Rect.left;
        to = std::min(to, m_Rect.right) - m_Rect.left;
        uint64_t* row = m_Bits.data() + size_t(y - m_Rect.top) * m_Words;
        for (int32_t at = from; at < to;)
        {
            const int32_t bit = at & 63;
            const int32_t count = std::min(to - at, 64 - bit);
            row[at >> 6] |= (count == 64 ? ~uint64_t(0) : ((uint64_t(1) << count) - 1)) << bit;
            at += count;
        }
    }

    FrameRect m_Rect;
    uint32_t m_Depth;
    size_t m_Words;
    std::vector<uint64_t> m_Bits;
    // A row's last word when full.
    uint64_t m_LastWord;
    // The last frame asked about in this question, and its runs.
    CFrameInterface* m_Frame = nullptr;
    const COpaqueRunsFrameProperty* m_Runs = nullptr;
};

// Playfield updates run, and their count at the last still check.
uint64_t g_updatesRun = 0;
uint64_t g_updatesAtStillCheck = 0;
// Steps of the editor's previews of the generators that moved something.
uint64_t g_generatorPreviewSteps = 0;
// The theme of the game's playfield's current round, whose sprite
// generators the editor previews; null for none.
PlayBackground* CurrentPlayBackground()
{
    CPlayfield* field = GetPlayfield();
    PlayRound* round = field ? field->GetCurrentRound() : nullptr;
    return round ? round->GetPlayBackground() : nullptr;
}
void ForEachCurrentGenerator(uint32_t layer, CFrameInterface* target)
{
    if (PlayBackground* background = CurrentPlayBackground())
        background->ForEachGeneratorOnLayer(target, layer);
}
} // namespace

void Playfield_StepGeneratorPreviews()
{
    PlayBackground* background = CurrentPlayBackground();
    if (background && background->StepGeneratorPreviews())
        ++g_generatorPreviewSteps;
}

uint64_t Playfield_GetGeneratorPreviewSteps()
{
    return g_generatorPreviewSteps;
}

void Playfield_DrawGeneratorPreviews(CFrameInterface* behind, CFrameInterface* front)
{
    ForEachCurrentGenerator(1, behind);
    ForEachCurrentGenerator(0, front);
}

uint32_t Playfield_GetLatestUpdateTick()
{
    return g_latestUpdateTick;
}

uint64_t Playfield_GetUpdateCount()
{
    return g_updatesRun;
}

CPlayfield::CPlayfield()
{
    for (CSpriteList*& list : m_SpriteLists)
        list = new CSpriteList();
}

CPlayfield::~CPlayfield()
{
    m_BrickLayer = nullptr;
    ClearAllLists();
    m_ForegroundImage = nullptr;
    m_MidgroundSequence = nullptr;
    m_BackgroundImage = nullptr;
    for (CSpriteList*& list : m_SpriteLists)
    {
        delete list;
        list = nullptr;
    }
}

void CPlayfield::ClearAllLists()
{
    for (uint32_t index : kPlayfieldDeleteOrder)
        m_SpriteLists[index]->DeleteAll();
}

bool CPlayfield::BackgroundShowsScoreboard() const
{
    return !m_Background || m_Background->GetShowScoreboard();
}

void CPlayfield::SetBackground(PlayBackground* background)
{
    m_Background = background;
    m_PlayRect = kScoreboardPlayRect;
    if (!background)
    {
        m_ForegroundImage = nullptr;
        m_MidgroundSequence = nullptr;
        m_BackgroundImage = nullptr;
    }
    else
    {
        FrameList& frames = GetFrameList();
        SequenceList& sequences = GetSequenceList();
        const uint32_t foreground = background->GetForegroundImageIndex();
        const uint32_t back = background->GetBackgroundImageIndex();
        const uint32_t midground = background->GetMidgroundImageIndex();
        m_ForegroundImage = foreground ? frames.GetAt(foreground) : nullptr;
        m_BackgroundImage = back ? frames.GetAt(back) : nullptr;
        m_MidgroundSequence = midground ? sequences.GetAt(midground) : nullptr;
        m_ShowScoreboard = background->GetShowScoreboard();
        if (!GetDemoRecorder().IsPlayingBack())
            if (const CMusicMixerData* tracks = background->GetMusicTracks())
                GetMusicMixer().ApplyData(*tracks);
        if (!background->GetShowScoreboard())
            m_PlayRect = kFullScreenPlayRect;
    }
    BrickGame_InvalidateScreen();
}

void CPlayfield::Update(float step)
{
    ++g_updatesRun;
    g_latestUpdateTick = Clock_GetTickCount();
    if (GetDemoRecorder().IsPlayingBack())
    {
        for (uint32_t index : kPlayfieldUpdateOrder)
            m_SpriteLists[index]->UpdateAll();
        return;
    }
    if (m_GameOver)
    {
        if (m_GameOverDelay > 0.0f)
            m_GameOverDelay -= step;
        else
            EndGame();
        return;
    }
    if (m_ResumeDelay > 0.0f)
    {
        m_ResumeDelay -= step;
        if (m_ResumeDelay <= 0.0f)
            m_ResumeDelay = 0.0f;
        m_SpriteLists[kListShip]->UpdateAll();
        return;
    }
    UpdateRoundClock(step);
    for (uint32_t index : kPlayfieldUpdateOrder)
        m_SpriteLists[index]->UpdateAll();
    // The serve came before these updates, so every brick of the round now
    // shows: the next overlay draw may capture the thumbnail.
    if (m_ThumbnailRequested)
    {
        m_ThumbnailRequested = false;
        m_RoundLaidOut = true;
    }
    UpdateBrickLayer();
    RunCollisionPasses();
    CheckRoundComplete();
    if (IsBrickLayerBusy())
    {
        CControlSet* controls = BrickGame_GetControlSet(0);
        const bool shoot = controls && controls->IsPressed(kActionShoot);
        if (shoot || !BackgroundShowsScoreboard())
        {
            GetKeyboardState().ClearAll(true);
            // The press that ends the opening is the player's serve too.
            m_ServeWaiting = shoot;
            FinishBrickLaying();
        }
    }
    CheckBallLoss();
}

bool CPlayfield::IsBrickLayerBusy() const
{
    return m_BrickLayer && m_BrickLayer->IsBusy();
}

void CPlayfield::UpdateBrickLayer()
{
    if (m_BrickLayer)
        m_BrickLayer->Update();
}

void CPlayfield::FinishBrickLaying()
{
    if (IsBrickLayerBusy())
        m_BrickLayer->Finish();
}

bool CPlayfield::SkipBrickLaying(int keyCode)
{
    if (keyCode != TypedKey::kEnter && keyCode != TypedKey::kSpace)
        return false;
    if (!IsBrickLayerBusy())
        return false;
    FinishBrickLaying();
    GetKeyboardState().ClearAll(true);
    return true;
}

uint32_t CPlayfield::GetListCode(const CSpriteList* list) const
{
    for (uint32_t i = 0; i < kPlayfieldListCount; ++i)
        if (m_SpriteLists[i] == list)
            return kListCodes[i];
    return 0;
}

CSpriteList* CPlayfield::GetListFromCode(uint32_t code) const
{
    return m_SpriteLists[kCodeLists[code < kPlayfieldListCount ? code : 0]];
}

void CPlayfield::SetClipping(CDirtyRectFrame* target, bool on)
{
    if (MessageStream* stream = GetDemoRecorder().GetRecordingStream())
        if (stream->BeginMessage(&s_clippingHandler, 2))
            stream->WriteBool(on);
    target->SetVisibleRectOverride(on ? &m_PlayRect : nullptr);
}

void CPlayfield::DrawFrameIndex(CFrameInterface* target, uint32_t frameIndex, bool dirtyCellsOnly)
{
    CFrame* frame = GetFrameList().GetAt(frameIndex);
    if (!frame)
        return;
    auto* dirty = dynamic_cast<CDirtyRectFrame*>(target);
    if (dirty && dirtyCellsOnly)
        dirty->SetMarkMode(CDirtyRectFrame::DrawIntoDirtyCellsOnly);
    target->DrawAt(frame, 0, 0, GetNormalBlitType());
    if (dirty && dirtyCellsOnly)
        dirty->SetMarkMode(CDirtyRectFrame::MarkCurrentBuffer);
}

void CPlayfield::DrawMidLayer(CDirtyRectFrame* target)
{
    if (MessageStream* stream = GetDemoRecorder().GetRecordingStream())
        stream->BeginMessage(&s_midLayerHandler, 2);
    if (!m_MidgroundSequence || BrickGame_GetBackgroundDetailLevel() != kDetailAnimatedBackground)
        return;
    const bool dirtyOnly = m_Background && m_Background->ShowsScoreboardOnMidground();
    if (dirtyOnly)
        target->SetMarkMode(CDirtyRectFrame::DrawIntoDirtyCellsOnly);
    if (CFrame* frame = m_MidgroundSequence->GetFrameAtTime())
        target->DrawAt(frame, 0, 0, GetNormalBlitType());
    target->SetMarkMode(CDirtyRectFrame::MarkCurrentBuffer);
}

bool CPlayfield::MixStillState(uint64_t& hash)
{
    // A behaviour that keeps what it draws to itself (a ball's plug-ins, a
    // power-up's fading text) changes it only as the playfield updates:
    // while none runs (a game's end, a pause, the level editor) its sprite
    // stands still, and so does a brick layer at work. What the editor draws
    // over the playfield (the outlines, the background's generators) is the
    // editor's own still state.
    const bool updated = g_updatesRun != g_updatesAtStillCheck;
    g_updatesAtStillCheck = g_updatesRun;
    if (m_ResumeDelay > 0.0f || (IsBrickLayerBusy() && updated))
        return false;
    const int32_t detail = BrickGame_GetBackgroundDetailLevel();
    StillHash_Mix(hash, detail);
    StillHash_Mix(hash, m_GameOver);
    StillHash_Mix(hash, m_Background);
    StillHash_Mix(hash, m_BackgroundImage);
    StillHash_Mix(hash, m_ForegroundImage);
    StillHash_Mix(hash, m_MidgroundSequence);
    if (m_MidgroundSequence && detail == int32_t(kDetailAnimatedBackground))
        StillHash_Mix(hash, m_MidgroundSequence->GetFrameAtTime());
    for (CSpriteList* list : m_SpriteLists)
    {
        StillHash_Mix(hash, list);
        if (!list)
            continue;
        // Each sprite mixes into a hash of its own, folded in after: the
        // sprites' chains of multiplications do not wait on one another.
        // The sprite after the next one and the next one's behaviour are
        // fetched while this one mixes: the list is walked pointer by pointer.
        for (CSprite* sprite = list->GetHead(); sprite; sprite = sprite->m_Next)
        {
            if (const CSprite* next = sprite->m_Next)
            {
                __builtin_prefetch(next->m_Next);
                __builtin_prefetch(next->m_AI);
            }
            uint64_t own = kStillHashStart;
            if (!sprite->MixStillState(own) && updated)
                return false;
            StillHash_MixWord(hash, own);
        }
    }
    return true;
}

void CPlayfield::Draw(CDirtyRectFrame* target)
{
    // An area redraw beside the play area (the round's name on the score
    // board) takes nothing from the layers clipped to it: they are not
    // walked, which on a round of thousands of bricks is most of the draw.
    FrameRect changeable{0, 0, 0, 0};
    target->GetChangeableRect(&changeable);
    if (!target->IsRedrawingArea() || ClipRect(&m_PlayRect, &changeable))
        DrawPlayArea(target);

    if (m_GameOver)
    {
        // Centred in the play area's width and the target's height; a frame
        // larger than either is centred all the same and clipped.
        CFrame* frame = FrameList_FindOrReport("Game Over");
        if (frame)
        {
            const int32_t x = (615 - int32_t(frame->GetWidth())) / 2 + 11;
            const int32_t y = (int32_t(target->GetHeight()) - int32_t(frame->GetHeight())) / 2;
            target->DrawAt(frame, x, y, GetTransparentMaskBlitType());
        }
    }
}

template <class Pass>
void CPlayfield::DrawSprites(uint32_t index, CDirtyRectFrame* target, Pass draw)
{
    CSpriteList* list = m_SpriteLists[index];
    if (!target->IsRedrawingArea())
    {
        for (CSprite* s = list->GetHead(); s; s = s->m_Next)
        {
            FrameRect touched{0, 0, 0, 0};
            target->SetTouchRecord(&touched);
            draw(s);
            target->SetTouchRecord(nullptr);
            if (s->m_DrawnAtWholeDraw != m_WholeDraw)
                s->m_DrawnBounds = FrameRect{0, 0, 0, 0};
            s->m_DrawnBounds.Include(touched);
            s->m_DrawnAtWholeDraw = m_WholeDraw;
        }
        return;
    }
    // The rest of the picture stands as the last whole draw left it, from
    // the same state: a sprite that drew elsewhere then draws elsewhere now.
    // One drawn since (or into another frame) is drawn.
    FrameRect area{0, 0, 0, 0};
    target->GetChangeableRect(&area);
    const bool known = target->GetSerial() == m_WholeDrawFrame;
    // While the list is as it was then, only the sprites near the area are
    // visited.
    if (known && m_CellIndex[index].ForEachMeeting(*list, {m_WholeDraw, m_WholeDrawFrame}, area, true,
                                                   [&](CSprite* s, const FrameRect&) {
                                                       draw(s);
                                                       return false;
                                                   }))
        return;
    for (CSprite* s = list->GetHead(); s; s = s->m_Next)
    {
        const FrameRect& drawn = s->m_DrawnBounds;
        if (known && s->m_DrawnAtWholeDraw == m_WholeDraw && !drawn.Meets(area))
            continue;
        draw(s);
    }
}

void CPlayfield::DrawPlayArea(CDirtyRectFrame* target)
{
    const bool whole = !target->IsRedrawingArea();
    uint64_t versions[kPlayfieldListCount] = {};
    if (whole)
    {
        m_WholeDraw = ++g_wholeDraws;
        m_WholeDrawFrame = target->GetSerial();
        for (uint32_t index = 0; index < kPlayfieldListCount; ++index)
        {
            versions[index] = m_SpriteLists[index]->GetVersion();
            m_CellIndex[index].Forget();
        }
    }
    const auto drawList = [&](uint32_t index) {
        RecordDrawList(*this, m_SpriteLists[index]);
        DrawSprites(index, target, [&](CSprite* s) { s->Draw(target); });
    };
    SetClipping(target, true);
    drawList(kListBackLayer);
    if (LevelEditor_IsOpen())
        ForEachCurrentGenerator(1, target);
    DrawMidLayer(target);

    if (m_Background && m_Background->GetDrawShadows() &&
        BrickGame_GetBackgroundDetailLevel() == kDetailAnimatedBackground)
    {
        const IntPoint offset = m_Background->GetShadowOffset();
        CSprite::SetShadowOffset({offset.x, offset.y});
        for (uint32_t index : {kListShip, kListBricks, kListBalls, kListExtraBalls, kListPowerUps, kListShots})
            DrawSprites(index, target, [&](CSprite* s) { s->DrawShadow(target); });
    }

    for (uint32_t index : kListsOverCreatures)
        drawList(index);

    if (LevelEditor_IsOpen())
    {
        ForEachCurrentGenerator(0, target);
        DrawSprites(kListBricks, target, [&](CSprite* s) { s->DrawByAI(target); });
    }

    const bool showsScoreboard = BackgroundShowsScoreboard();
    if (m_ForegroundImage)
    {
        if (m_Background && m_Background->GetShowScoreboard())
            target->SetMarkMode(CDirtyRectFrame::DrawIntoDirtyCellsOnly);
        target->DrawAt(m_ForegroundImage, 0, 0, GetNormalBlitType());
        target->SetMarkMode(CDirtyRectFrame::MarkCurrentBuffer);
    }
    if (m_Background && m_Background->GetForegroundImage2Index())
    {
        target->SetMarkMode(CDirtyRectFrame::DrawIntoDirtyCellsOnly);
        if (CFrame* frame = GetFrameList().GetAt(m_Background->GetForegroundImage2Index()))
            target->DrawAt(frame, 0, 0, GetNormalBlitType());
        if (!showsScoreboard)
            BrickGame_DrawChannelLogo(target);
        target->SetMarkMode(CDirtyRectFrame::MarkCurrentBuffer);
    }
    SetClipping(target, false);
    if (whole)
        LearnWholeDraw(target, versions);
}

void CPlayfield::LearnWholeDraw(CDirtyRectFrame* target, const uint64_t (&versions)[kPlayfieldListCount])
{
    FrameRect frame{0, 0, 0, 0};
    target->GetRect(&frame);
    m_WholeDrawClip = m_PlayRect;
    if (!ClipRect(&frame, &m_WholeDrawClip))
        m_WholeDrawClip = FrameRect{0, 0, 0, 0};
    m_WholeDrawDepth = target->GetBitDepth();
    // A list whose sprites came or went during the draw is walked.
    for (uint32_t index = 0; index < kPlayfieldListCount; ++index)
        if (m_SpriteLists[index]->GetVersion() == versions[index])
            m_CellIndex[index].Build(*m_SpriteLists[index], {m_WholeDraw, m_WholeDrawFrame});
}

bool CPlayfield::HidesUnderBricks(const FrameRect& rect) const
{
    if (m_WholeDraw == 0 || (m_WholeDrawDepth != 32 && m_WholeDrawDepth != 16) || rect.IsEmpty() ||
        !m_WholeDrawClip.Contains(rect))
        return false;
    // Sprites are asked as they are now: one that moved since drew again
    // (it is not still), and one that came since is in no index, so that
    // only what surely covers counts. Those that drew all around the
    // rectangle are asked first: one of them mostly hides it alone.
    CoverMask mask(rect, m_WholeDrawDepth);
    const SpriteCellIndex::Stamp stamp{m_WholeDraw, m_WholeDrawFrame};
    std::vector<CSprite*> beside;
    for (uint32_t index : kListsOverCreatures)
    {
        m_CellIndex[index].ForEachMeeting(*m_SpriteLists[index], stamp, rect, false,
                                          [&](CSprite* s, const FrameRect& drawn) {
                                              if (!drawn.Contains(rect))
                                              {
                                                  beside.push_back(s);
                                                  return false;
                                              }
                                              s->ForEachOwnBlit(mask);
                                              return mask.IsFull();
                                          });
        if (mask.IsFull())
            return true;
    }
    for (CSprite* s : beside)
    {
        s->ForEachOwnBlit(mask);
        if (mask.IsFull())
            return true;
    }
    return false;
}

void CPlayfield::DrawStaticLayers(CFrameInterface* target)
{
    if (BrickGame_GetBackgroundDetailLevel() > kDetailNoBackground)
    {
        if (m_BackgroundImage)
            target->DrawAt(m_BackgroundImage, 0, 0, GetTransparentMaskBlitType());
        if (m_MidgroundSequence && m_Background && m_Background->ShowsScoreboardOnMidground())
            if (CFrame* frame = m_MidgroundSequence->GetFrame(0))
                target->DrawAt(frame, 0, 0, GetNormalBlitType());
    }
    if (m_Background && m_Background->GetShowScoreboard() && m_ForegroundImage)
        target->DrawAt(m_ForegroundImage, 0, 0, GetNormalBlitType());
    if (m_Background && m_Background->GetForegroundImage2Index())
        DrawFrameIndex(target, m_Background->GetForegroundImage2Index(), false);
    if (m_Background && !m_Background->GetShowScoreboard())
        BrickGame_DrawChannelLogo(target);
}
