// The game object's frame: the update of everything outside and then inside
// the playfield, the composed draw, the score board and its ticker, the
// background detail level and the main menu's backdrop rounds.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "blit/BlitTypeRegistration.h"
#include "editors/CLevelEditor.h"
#include "foundation/DString.h"
#include "foundation/LocalizedText.h"
#include "foundation/R250Random.h"
#include "foundation/Str.h"
#include "foundation/Version.h"
#include "game/frontend/CCommercial.h"
#include "game/controls/CControlSet.h"
#include "game/frontend/CScoreBoardAds.h"
#include "game/frontend/InGameMenu.h"
#include "game/app/CBrickGame.h"
#include "game/play/CMegOVision.h"
#include "game/play/CUILayout.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/CTimedCallbackList.h"
#include "game/play/ChannelSettings.h"
#include "game/controls/DefaultControls.h"
#include "game/play/LevelEditorHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "images/COffsetClippedProxyFrame.h"
#include "images/CDirtyRectFrame.h"
#include "images/CFootprintFrame.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/FrameList.h"
#include "images/LevelEditorState.h"
#include "images/TextAlign.h"
#include "images/TimedTextBox.h"
#include "platform/FileSystem.h"
#include "platform/Keys.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/ScreenFrame.h"
#include "shell/UiTrace.h"
#include "sound/CDemoRecorder.h"
#include "sound/MusicMixer.h"
#include "sound/MusicStream.h"
#include "sound/SoundList.h"
#include "ui/CJWindow.h"
#include "ui/CScreenWindow.h"
#include "foundation/StillHash.h"
#include "platform/Display.h"
#include "shell/MessagePump.h"

namespace
{
const LocalizedText s_round("Round", "Means level or stage as in Round 5");
const LocalizedText s_roundWithNoName("Round with no name", "ticker text of a round without a name");

constexpr float kSpeedScale = 0.2450980f;
// The score board's speeds at which play's music changes mix.
constexpr int32_t kFullMixAboveSpeed = 120;
constexpr int32_t kAmbientBelowSpeed = 70;

// The score board's part of the still state: what DrawScoreBoard draws, the
// message board's into its own hash.
bool MixScoreBoardState(const CBrickGame& game, const CPlayfield& field, uint64_t& hash, uint64_t& board)
{
    // A flash counts its draws: while one runs, every frame differs.
    for (ScoreBoardValue value :
         {ScoreBoardValue::CoinsOnLevel, ScoreBoardValue::Coins, ScoreBoardValue::Balls, ScoreBoardValue::Speed})
        if (GetScoreBoardFlash(value).IsFlashing() || GetScoreBoardFlash(value).IsEffectPlaying())
            return false;
    if (!GetMegOVision()->MixStillState(board))
        return false;
    const CGameStats& stats = GetStats().GetCurrentGame();
    // The round's name scrolls by on every update of a round, under a
    // window too: the board's area alone is drawn again for it.
    StillHash_Mix(board, game.GetTickerScroll());
    StillHash_MixBytes(board, game.GetTickerText().CStr(), game.GetTickerText().GetLength());
    StillHash_Mix(hash, stats.m_PointsScored * GetScoreDisplayFactor());
    StillHash_Mix(hash, stats.m_CoinsCollected);
    StillHash_Mix(hash, field.GetSpareBalls());
    StillHash_Mix(hash, field.GetRingsThisRound());
    StillHash_Mix(hash, ScoreBoardSpeed(field.GetLastBallSpeed()));
    const DString time = FormatScoreBoardTime(field.GetRoundTime());
    StillHash_MixBytes(hash, time.CStr(), time.GetLength());
    return true;
}

bool IsBrickPattern(uint32_t roundListIndex)
{
    const char* name = GetRoundList().GetItemName(roundListIndex);
    if (!name)
        return false;
    const std::string path = std::string("/") + name;
    return Str_FindNoCase(path.c_str(), "/Main Menu Brick Patterns/") != nullptr;
}
} // namespace

// --- update ---------------------------------------------------------------------------------

void CBrickGame::SetAmbientTheme()
{
    CMusicMixer& mixer = GetMusicMixer();
    const uint32_t theme = MusicFileList::Find("Theme.ogg");
    if (theme != VirtualArrayBase::kNoIndex)
        mixer.SetSong(CMusicMixerData::kAmbient, theme);
    mixer.SwitchTo(CMusicMixerData::kAmbient);
}

void CBrickGame::Update(float seconds)
{
    UpdateFrame(seconds);
}

void RoundNameTicker::Advance()
{
    ++scroll;
    if (scroll > width)
    {
        scroll -= width;
        if (scroll > width)
            scroll = 0;
    }
}

void CBrickGame::AdvanceTicker()
{
    m_Ticker.Advance();
}

void CBrickGame::UpdateFrame(float seconds)
{
    // What an update sets up (a dialog's lists, a round's) reads each folder
    // once for all of its searches.
    FileSystemSearchScope oneReading;
    StartUpdateTimers();
    OpenPendingReports();
    GetTimedCallbackList().Tick(seconds);
    GetMouseState().AnimateCursor(seconds);
    if (m_Commercial)
        m_Commercial->Advance(seconds);
    const bool windowOpen = IsWindowOpen(0);
    for (CControlSet* set : m_ControlSets)
        if (set)
            set->Poll(windowOpen);
    if (m_ScoreBoardAds)
        m_ScoreBoardAds->Update(seconds);
    GetDefaultTextStyle()->Update(seconds);
    if (m_MegOVision)
        m_MegOVision->Tick(seconds);

    if (m_GameState != BrickGameState::Playing)
        m_PlayHeldByWindow = false;
    switch (m_GameState)
    {
    case BrickGameState::Playing:
    {
        ChooseMusic();
        AdvanceTicker();
        if (!IsWindowOpen(0))
        {
            // The countdown back into play starts as the pause ends, never under the menu.
            if (m_PlayHeldByWindow)
                m_Playfield->OnResumeAfterPause();
            m_PlayHeldByWindow = false;
            m_Playfield->Update(seconds);
            LevelEditor_HonourReopenRequest();
        }
        else
            m_PlayHeldByWindow = true;
        CControlSet* controls = m_ControlSets[0];
        if (GetDemoRecorder().IsPlayingBack() && controls &&
            (controls->IsPressed(kActionTimeout) || controls->IsPressed(kActionShoot)))
        {
            // The press that ended the playback is spent: neither the key
            // nor the click reaches the main menu that comes back.
            GetKeyboardState().ClearAll(true);
            GetMouseState().ClearButtonEvents();
            GetDemoRecorder().StopPlayback();
        }
        if (controls && controls->IsPressed(kActionTimeout))
            OpenPauseMenu();
        break;
    }
    case BrickGameState::MainMenu:
        SetAmbientTheme();
        m_Playfield->Update(seconds);
        break;
    case BrickGameState::Interlude: break;
    }
    GetMusicMixer().Update(seconds);
    CGameBase::Update(seconds);
    // The cross-fade starts from the frame on the screen: its time runs
    // once a frame has shown the loading screen whole.
    if (m_LoadingPicture && m_LoadingShown)
        m_LoadingWeight = std::max(m_LoadingWeight - seconds / kLoadingCrossFadeSeconds, 0.0f);
}

void CBrickGame::ChooseMusic()
{
    if (GetDemoRecorder().IsPlayingBack())
        return;
    CPlayerShipAI* ship = GetPlayerShipAI();
    GetMusicMixer().SwitchTo(ChooseMusicSlot(IsWindowOpen(0), ScoreBoardSpeed(m_Playfield->GetLastBallSpeed()),
                                             ship && ship->GetAccessory(),
                                             m_Playfield->GetList(kListBalls)->Count() > 1));
}

int32_t ScoreBoardSpeed(float lastBallSpeed)
{
    return int32_t(lastBallSpeed * kSpeedScale);
}

uint32_t ChooseMusicSlot(bool paused, int32_t speed, bool armed, bool severalBalls)
{
    if (paused)
        return CMusicMixerData::kAmbient;
    if (armed || severalBalls || speed > kFullMixAboveSpeed)
        return CMusicMixerData::kFullMix;
    if (speed != 0 && speed < kAmbientBelowSpeed)
        return CMusicMixerData::kAmbient;
    return CMusicMixerData::kMediumMix;
}

// --- draw -----------------------------------------------------------------------------------

bool CBrickGame::Draw()
{
    return DrawFrame();
}

bool CBrickGame::MixStillState(uint64_t& hash, uint64_t& board, std::vector<StillMark>& marks)
{
    CScreenFrame& screen = ::GetScreenFrame();
    CDemoRecorder& recorder = GetDemoRecorder();
    MouseState& mouse = GetMouseState();
    // The editor's band holds the button down and carries the pointer at its
    // corner: both are marks while it is pulled.
    const CLevelEditor* editor = CLevelEditor::Get();
    const bool band = editor && editor->PullsBand();
    // Held buttons repeat with the clock (not the band's); a text box fades
    // out by it.
    if (!m_FullFadeFrameDrawn || screen.GetFadeState() != CScreenFrame::kFadeDone || screen.GetFadeLevel() != 1.0f ||
        screen.IsHandedOver() || GetDisplayFPS() || IsDirtyRectDisplayEnabled() || m_Commercial ||
        GetDefaultTextStyle()->GetRemaining() > 0.0f || recorder.IsPlayingBack() || recorder.IsRecording() ||
        (mouse.GetButtons() != 0 && !band))
        return false;
    StillHash_Mix(hash, band ? MessagePump_GetEventCountBesideMoves() : MessagePump_GetEventCount());
    StillHash_Mix(hash, m_GameState);
    StillHash_Mix(hash, screen.GetEffectiveBrightness());
    StillHash_Mix(hash, screen.GetPageCount());
    StillHash_Mix(hash, band);
    FrameRect cursor{0, 0, 0, 0};
    const bool cursorShown = mouse.GetCursorRect(&cursor);
    StillHash_Mix(hash, cursorShown);
    if (band)
    {
        editor->AddBandMarks(marks);
        if (cursorShown)
            marks.push_back({cursor, false});
    }
    else
    {
        MousePoint point{0, 0};
        mouse.GetPosition(&point);
        StillHash_Mix(hash, point.x);
        StillHash_Mix(hash, point.y);
        StillHash_Mix(hash, cursor);
    }
    StillHash_Mix(hash, mouse.GetCursorImage());
    StillHash_Mix(hash, int32_t(std::floor(mouse.GetAnimationPosition())));
    if (!m_Playfield->MixStillState(hash))
        return false;
    if (m_Playfield->ShowsScoreboard() && !MixScoreBoardState(*this, *m_Playfield, hash, board))
        return false;
    return !m_screenWindow || m_screenWindow->MixStillState(hash);
}

bool CBrickGame::ShowsLoadingHandOver()
{
    if (!m_LoadingPicture)
        return false;
    if (m_LoadingWeight > 0.0f)
        return true;
    delete m_LoadingPicture;
    m_LoadingPicture = nullptr;
    m_DrawFrame->MarkAllDirty();
    m_StillHashValid = false;
    return false;
}

bool CBrickGame::DrawFrame()
{
    CScreenFrame& screen = ::GetScreenFrame();
    // The mix covers the whole screen: every frame of it is drawn whole.
    const bool handOver = ShowsLoadingHandOver();
    if (handOver)
    {
        m_StillHashValid = false;
        m_DrawFrame->MarkAllDirty();
    }
    // A frame drawn from the very same state as the last presented one
    // would put the same picture on the screen: nothing is drawn, copied or
    // compared. The window's loss of its pixels still gets the whole picture.
    GetMouseState().SetSoftwareCursorVisible(IsWindowOpen(0));
    // The labels are part of the background: drawn again as the editor
    // opens or closes.
    if (m_ScoreBoardFiguresShown == LevelEditor_IsOpen())
    {
        m_ScoreBoardFiguresShown = !m_ScoreBoardFiguresShown;
        InvalidateRect({0, 0, int32_t(m_BackgroundFrame->GetWidth()), int32_t(m_BackgroundFrame->GetHeight())});
    }
    uint64_t still = kStillHashStart;
    uint64_t board = kStillHashStart;
    m_Marks.clear();
    const bool isStill = MixStillState(still, board, m_Marks);
    const bool pending = m_PendingRedraw.right != m_PendingRedraw.left;
    const bool restStands = isStill && m_StillHashValid && still == m_StillHash && !Display_NeedsFullPresent();
    const bool marksMoved = m_Marks != m_MarksDrawn;
    const bool creaturesMoved = FollowCreatures();
    // Only the message board, a part of the background, a mark or the
    // editor's creatures changed: only their areas are drawn again (the rest
    // of the picture stands).
    const bool areaOnly = restStands && ChangedAreas(board != m_BoardStillHash, creaturesMoved, m_ChangedAreas);
    // Nothing to draw: no background part waits, no mark or creature moved
    // and the board is unchanged or wholly hidden.
    if (restStands && !pending && !marksMoved && !creaturesMoved &&
        (board == m_BoardStillHash || (areaOnly && m_ChangedAreas.empty())))
    {
        if (m_MegOVision && m_Playfield->ShowsScoreboard())
            m_MegOVision->SkipDraw();
        m_BoardStillHash = board;
        ++m_SkippedDraws;
        return true;
    }
    m_StillHashValid = false;
    const float fade = screen.GetFadeLevel();
    if (fade != 1.0f || !m_FullFadeFrameDrawn)
    {
        m_DrawFrame->MarkAllDirty();
        if (fade == 1.0f)
            m_FullFadeFrameDrawn = true;
    }
    // New pages start cleared: everything is copied to them again.
    if (screen.GetPageCount() != m_AppliedPageCount)
    {
        m_AppliedPageCount = screen.GetPageCount();
        m_DrawFrame->MarkAllDirty();
    }
    RedrawBackgroundRect();
    bool drawn = false;
    if (areaOnly)
    {
        // Each area is drawn from the same state, as one whole draw would.
        const float blink = m_MegOVision ? m_MegOVision->GetBlinkPhase() : 0.0f;
        drawn = true;
        for (size_t i = 0; i < m_ChangedAreas.size() && drawn; ++i)
        {
            if (m_MegOVision)
                m_MegOVision->SetBlinkPhase(blink);
            m_DrawFrame->BeginAreaRedraw(m_ChangedAreas[i]);
            ComposeFrame();
            drawn = m_DrawFrame->EndAreaRedraw();
        }
        if (drawn)
            ++m_AreaDraws;
        else
        {
            // Something could not be kept to the area: the whole picture,
            // from the same state.
            if (m_MegOVision)
                m_MegOVision->SetBlinkPhase(blink);
            m_DrawFrame->MarkAllDirty();
        }
    }
    if (!drawn)
    {
        m_DrawFrame->Clear(); // restores the dirty cells from the background frame
        if (IsDirtyRectDisplayEnabled() && GetKeyboardState().WasKeyPressed(KeyCode::F3))
        {
            // Every cell not copied this frame stays blue.
            screen.LockSurface();
            screen.Fill(CColor(0, 0, 255, 255));
            screen.UnlockSurface();
        }
        ComposeFrame();
    }
    screen.LockSurface();
    m_DrawFrame->CopyDirtyToScreen(&screen, GetNormalBlitType());
    if (handOver)
    {
        screen.BlendPicture(*m_LoadingPicture, m_LoadingWeight);
        m_LoadingShown = true;
    }
    screen.UnlockSurface();
    const bool presented = CGameBase::Draw();
    // Start-up is timed to this line too (the start-up benchmark waits for
    // it): once, when the menu first stands whole at full brightness.
    if (presented && !m_MenuDrawnTraced && !handOver && m_GameState == BrickGameState::MainMenu &&
        screen.GetFadeState() == CScreenFrame::kFadeDone && screen.GetFadeLevel() == 1.0f)
    {
        m_MenuDrawnTraced = true;
        UiTrace_Write("Display: Menu Drawn");
    }
    if (presented)
        m_DrawFrame->AdvanceBuffer();
    ++m_FramesDrawn;
    m_StillHash = still;
    m_BoardStillHash = board;
    m_MarksDrawn.swap(m_Marks);
    m_CreatureRectsDrawn.swap(m_CreatureRects);
    m_CreatureStepsDrawn = Playfield_GetGeneratorPreviewSteps();
    if (m_MegOVision)
        m_BoardDrawn = m_MegOVision->GetDrawnRect();
    // Out of the foreground nothing is presented; coming back is an event,
    // which draws again.
    m_StillHashValid = isStill && (presented || !IsForeground());
    return presented;
}

bool CBrickGame::ChangedArea(bool boardChanged, FrameRect& area) const
{
    FrameRect changed{0, 0, 0, 0};
    changed.Include(m_PendingRedraw);
    if (boardChanged && m_MegOVision)
    {
        // What it covered, and what it will cover; nothing of it shows when
        // a window covers both.
        FrameRect board = m_BoardDrawn;
        board.Include(m_MegOVision->GetDrawnRect());
        if (!m_screenWindow || !m_screenWindow->HidesRect(board))
            changed.Include(board);
    }
    if (boardChanged)
    {
        // The round's name, which scrolls in its box.
        const CScoreBoardLayout* layout = GetScoreBoardLayout();
        const IntPoint& at = layout->m_RoundNameBoxPosition;
        const FrameRect name{at.x, at.y, at.x + layout->m_RoundNameBoxSize.x, at.y + layout->m_RoundNameBoxSize.y};
        if (!m_screenWindow || !m_screenWindow->HidesRect(name))
            changed.Include(name);
    }
    const FrameRect frame{0, 0, int32_t(m_DrawFrame->GetWidth()), int32_t(m_DrawFrame->GetHeight())};
    if (!ClipRect(&frame, &changed) || changed.IsEmpty())
    {
        area = FrameRect{0, 0, 0, 0};
        return true;
    }
    area = changed;
    return area.GetWidth() < frame.GetWidth() || area.GetHeight() < frame.GetHeight();
}

namespace
{
// Joins two areas whose box costs no more 32-pixel cells than they do apart
// (a band's edge before and after a short move, the pointer beside it, a
// creature's place before and after a step): each area drawn again walks
// every layer once. A pass tries every pair once, an area growing as it
// takes others in; a few passes more take in what a grown area came to
// reach. The passes are bounded: a flock's hundred-odd places would cost a
// cube of the count if every join began again.
void JoinAreas(std::vector<FrameRect>& areas)
{
    constexpr int kPasses = 3;
    const auto cells = [](const FrameRect& r) {
        return int64_t(((r.right + 31) >> 5) - (r.left >> 5)) * int64_t(((r.bottom + 31) >> 5) - (r.top >> 5));
    };
    for (int pass = 0; pass < kPasses; ++pass)
    {
        bool joined = false;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size();)
            {
                FrameRect both = areas[i];
                both.Include(areas[j]);
                if (cells(both) > cells(areas[i]) + cells(areas[j]))
                {
                    ++j;
                    continue;
                }
                areas[i] = both;
                areas[j] = areas.back();
                areas.pop_back();
                joined = true;
            }
        if (!joined)
            return;
    }
}
} // namespace

bool CBrickGame::FollowCreatures()
{
    m_CreatureRects.clear();
    if (LevelEditor_IsOpen())
    {
        CFootprintFrame behind(*m_DrawFrame);
        CFootprintFrame front(*m_DrawFrame);
        Playfield_DrawGeneratorPreviews(&behind, &front);
        for (const CFootprintFrame* footprint : {&behind, &front})
            for (const FrameRect& rect : footprint->GetRects())
                m_CreatureRects.push_back({rect, footprint == &behind});
    }
    return Playfield_GetGeneratorPreviewSteps() != m_CreatureStepsDrawn || m_CreatureRects != m_CreatureRectsDrawn;
}

void CBrickGame::CreatureAreas(std::vector<FrameRect>& areas) const
{
    const FrameRect frame{0, 0, int32_t(m_DrawFrame->GetWidth()), int32_t(m_DrawFrame->GetHeight())};
    for (const std::vector<CreatureRect>* rects : {&m_CreatureRectsDrawn, &m_CreatureRects})
        for (CreatureRect creature : *rects)
            if (ClipRect(&frame, &creature.rect) && !creature.rect.IsEmpty() &&
                !(creature.behindBricks && m_Playfield->HidesUnderBricks(creature.rect)))
                areas.push_back(creature.rect);
}

bool CBrickGame::ChangedAreas(bool boardChanged, bool creaturesMoved, std::vector<FrameRect>& areas) const
{
    areas.clear();
    FrameRect area{0, 0, 0, 0};
    if (!ChangedArea(boardChanged, area))
        return false;
    if (!area.IsEmpty())
        areas.push_back(area);
    // A mark in both frames at the same place stands; one that only grew or
    // shrank along its length (a band's edge whose corner moved along it)
    // changed only past the shorter one's ends and about each end: a line
    // ends within its mark's thickness of the mark's end, on a pixel that
    // may move as its corner passes to the other side.
    const FrameRect frame{0, 0, int32_t(m_DrawFrame->GetWidth()), int32_t(m_DrawFrame->GetHeight())};
    const auto add = [&](FrameRect rect) {
        if (ClipRect(&frame, &rect) && !rect.IsEmpty())
            areas.push_back(rect);
    };
    std::vector<bool> paired(m_MarksDrawn.size(), false);
    for (const StillMark& now : m_Marks)
    {
        if (std::find(m_MarksDrawn.begin(), m_MarksDrawn.end(), now) != m_MarksDrawn.end())
            continue;
        const FrameRect& mark = now.rect;
        bool done = false;
        for (size_t k = 0; k < m_MarksDrawn.size() && !done && now.line; ++k)
        {
            const FrameRect& old = m_MarksDrawn[k].rect;
            if (paired[k] || !m_MarksDrawn[k].line ||
                std::find(m_Marks.begin(), m_Marks.end(), m_MarksDrawn[k]) != m_Marks.end())
                continue;
            if (old.left == mark.left && old.right == mark.right && old.top < mark.bottom && mark.top < old.bottom)
            {
                const int32_t end = mark.right - mark.left;
                add({mark.left, std::min(old.top, mark.top), mark.right, std::max(old.top, mark.top) + end});
                add({mark.left, std::min(old.bottom, mark.bottom) - end, mark.right,
                     std::max(old.bottom, mark.bottom)});
                paired[k] = done = true;
            }
            else if (old.top == mark.top && old.bottom == mark.bottom && old.left < mark.right && mark.left < old.right)
            {
                const int32_t end = mark.bottom - mark.top;
                add({std::min(old.left, mark.left), mark.top, std::max(old.left, mark.left) + end, mark.bottom});
                add({std::min(old.right, mark.right) - end, mark.top, std::max(old.right, mark.right), mark.bottom});
                paired[k] = done = true;
            }
        }
        if (!done)
            add(mark);
    }
    for (size_t k = 0; k < m_MarksDrawn.size(); ++k)
        if (!paired[k] && std::find(m_Marks.begin(), m_Marks.end(), m_MarksDrawn[k]) == m_Marks.end())
            add(m_MarksDrawn[k].rect);
    if (creaturesMoved)
        CreatureAreas(areas);
    JoinAreas(areas);
    return true;
}

void CBrickGame::ComposeFrame()
{
    GetMouseState().SetSoftwareCursorVisible(IsWindowOpen(0));
    StartDrawTimer();
    CDemoRecorder& recorder = GetDemoRecorder();
    recorder.PlayFrame();
    if (recorder.IsPlayingBack())
    {
        if (m_MegOVision)
            m_MegOVision->Draw(m_DrawFrame);
    }
    else
    {
        m_Playfield->Draw(m_DrawFrame);
        if (m_Playfield->ShowsScoreboard())
            DrawScoreBoard(m_DrawFrame);
        m_Playfield->DrawOverlays(m_DrawFrame);
    }
    GetDefaultTextStyle()->Draw(m_DrawFrame);
    recorder.EndFrame();
    DrawWindows();
    GetMouseState().DrawCursor(m_DrawFrame);
}

void CBrickGame::RedrawBackgroundRect()
{
    if (m_PendingRedraw.right == m_PendingRedraw.left)
        return;
    const FrameRect rect = m_PendingRedraw;
    COffsetClippedProxyFrame clip(m_BackgroundFrame);
    clip.SetClipRect(&rect);
    clip.FillRect(&rect, CColor(0, 0, 0, 255));
    m_Playfield->DrawStaticLayers(&clip);
    if (m_Playfield->ShowsScoreboard())
        DrawScoreBoardBackground(&clip);
    if (m_GameState == BrickGameState::MainMenu)
        DrawVersionLine(&clip);
    m_DrawFrame->MarkRectDirty(&rect);
    m_PendingRedraw = FrameRect{0, 0, 0, 0};
}

void CBrickGame::DrawVersionLine(CFrameInterface* frame)
{
    DString version;
    GetVersionText(version);
    DString line("Version ");
    line += version;
    line += GetChannelSettings().GetVersionNumberSuffix();
    CFontList& fonts = FontList();
    CFont* font = fonts.GetAt(fonts.FindOrReportMissing("Small Blue", 0));
    if (!font)
        return;
    const int32_t width = int32_t(m_BackgroundFrame->GetWidth());
    const int32_t height = int32_t(m_BackgroundFrame->GetHeight());
    font->DrawText(frame, width - 6, height - font->GetPointSize() + 2, line, TextAlign::kRight, 0);
}

void CBrickGame::DrawScoreBoardBackground(CFrameInterface* frame)
{
    if (m_ScoreBoardAds)
        m_ScoreBoardAds->Draw(frame);
    FrameList& frames = GetFrameList();
    if (CFrame* board = frames.GetAt(frames.FindOrReportMissing("Score Board Frame", 0)))
        frame->DrawAt(board, 0, 0, GetTransparentMaskBlitType());
    const CScoreBoardLayout* layout = GetScoreBoardLayout();
    CFont* font = layout->GetLabelFont();
    if (!font || !m_ScoreBoardFiguresShown)
        return;
    const struct
    {
        const LocalizedStringPair& text;
        const IntPoint& at;
    } labels[] = {
        {layout->m_TimeLabel, layout->m_TimeLabelPosition},
        {layout->m_ScoreLabel, layout->m_ScoreLabelPosition},
        {layout->m_SpeedLabel, layout->m_SpeedLabelPosition},
        {layout->m_BallsLabel, layout->m_BallsLabelPosition},
        {layout->m_CoinsLabel, layout->m_CoinsLabelPosition},
        {layout->m_CoinsOnLevelLabel, layout->m_CoinsOnLevelLabelPosition},
    };
    for (const auto& label : labels)
        font->DrawText(frame, label.at.x, label.at.y, label.text.localized, TextAlign::kRight, 0);
}

DString FormatScoreBoardTime(float seconds)
{
    DString text;
    text.FormatMinutesSeconds("%d:%02d:%02d", seconds);
    return text;
}

void CBrickGame::DrawScoreBoard(CFrameInterface* frame)
{
    const CScoreBoardLayout* layout = GetScoreBoardLayout();
    if (CFont* font = layout->GetLevelNameFont())
    {
        const IntPoint& at = layout->m_RoundNameBoxPosition;
        const FrameRect box{at.x, at.y, at.x + layout->m_RoundNameBoxSize.x, at.y + layout->m_RoundNameBoxSize.y};
        COffsetClippedProxyFrame clip(frame);
        clip.SetClipRect(&box);
        font->DrawText(&clip, layout->m_RoundNamePrintPosition.x - m_Ticker.scroll, layout->m_RoundNamePrintPosition.y,
                       m_TickerText, TextAlign::kLeft, 0);
    }
    if (!m_ScoreBoardFiguresShown)
    {
        if (m_MegOVision)
            m_MegOVision->Draw(m_DrawFrame);
        return;
    }
    CGameStats& game = GetStats().GetCurrentGame();
    CFont* numbers = layout->GetNumbersFont();
    DString score;
    score.FormatWithCommas(game.m_PointsScored * GetScoreDisplayFactor());
    if (numbers)
        numbers->DrawText(frame, layout->m_ScorePosition.x, layout->m_ScorePosition.y, score, TextAlign::kRight, 0);
    DString rings;
    rings.FormatWithCommas(int32_t(game.m_CoinsCollected));
    GetScoreBoardFlash(ScoreBoardValue::Coins).Draw(frame, layout->m_CoinsPosition, rings);
    GetScoreBoardFlash(ScoreBoardValue::Balls)
        .DrawNumber(frame, layout->m_BallsPosition, int32_t(m_Playfield->GetSpareBalls()));
    GetScoreBoardFlash(ScoreBoardValue::CoinsOnLevel)
        .Draw(frame, layout->m_CoinsOnLevelPosition,
              layout->FormatCoinsOnLevel(int32_t(m_Playfield->GetRingsThisRound())));
    GetScoreBoardFlash(ScoreBoardValue::Speed)
        .DrawNumber(frame, layout->m_SpeedPosition, ScoreBoardSpeed(m_Playfield->GetLastBallSpeed()));
    if (numbers)
        numbers->DrawText(frame, layout->m_TimePosition.x, layout->m_TimePosition.y,
                          FormatScoreBoardTime(m_Playfield->GetRoundTime()), TextAlign::kRight, 0);
    if (m_MegOVision)
        m_MegOVision->Draw(m_DrawFrame);
}

void CBrickGame::BuildRoundNameTicker()
{
    DString line;
    CRoundSet* set = GetCurrentRoundSet();
    if (set && !IsStandardRoundSetSelected())
    {
        DString setName;
        set->GetDisplayName(&setName);
        line += setName;
        line += " ";
    }
    line += s_round.CStr();
    line += " ";
    DString number;
    number.Format("%u", unsigned(m_Playfield->GetRoundIndex() + 1));
    line += number;
    line += ": ";
    CBrickLayout* round = GetCurrentLayout(*m_Playfield);
    const DString* name = round ? &round->m_DisplayName.text : nullptr;
    if (name && name->GetLength() != 0)
        line += *name;
    else
        line += s_roundWithNoName.CStr();
    line += " - ";
    CFont* font = GetScoreBoardLayout()->GetLevelNameFont();
    m_Ticker.width = font ? int32_t(font->GetTextWidthD(line, -1)) : 0;
    m_Ticker.scroll = -99;
    m_TickerText = line;
    m_TickerText += line;
}

// --- detail level ---------------------------------------------------------------------------

void CBrickGame::ApplyDetailLevel(uint32_t level)
{
    m_BackgroundDetailLevel = int32_t(std::min<uint32_t>(level, kDetailAnimatedBackground));
    if (CBrickLayout* round = GetCurrentLayout(*m_Playfield))
    {
        m_Playfield->GetList(kListBackLayer)->DeleteAll();
        m_Playfield->GetList(kListFrontLayer)->DeleteAll();
        CBrickLayout::ApplyBackground(round->m_BackgroundType, false);
        InvalidateScreen();
    }
}

// --- main-menu backdrops --------------------------------------------------------------------

void CBrickGame::ShuffleBrickPatterns()
{
    R250Random& random = R250Random::GetShared();
    const uint32_t count = uint32_t(m_BrickPatterns.size());
    for (uint32_t i = 0; i < count; ++i)
        std::swap(m_BrickPatterns[i], m_BrickPatterns[random.NextInt(count)]);
    m_NextBrickPattern = 0;
}

void CBrickGame::SelectMainMenuBrickPatternOf(const char* filter)
{
    if (m_GameState != BrickGameState::MainMenu)
        return;
    RoundList& rounds = GetRoundList();
    if (m_BrickPatterns.empty())
    {
        for (uint32_t i = 0, n = rounds.GetCount(); i < n; ++i)
            if (IsBrickPattern(i))
                m_BrickPatterns.push_back(i);
        ShuffleBrickPatterns();
    }
    const uint32_t count = uint32_t(m_BrickPatterns.size());
    for (uint32_t attempt = 0; attempt < 2 * count; ++attempt)
    {
        const uint32_t candidate = m_BrickPatterns[m_NextBrickPattern++];
        if (m_NextBrickPattern >= count)
            ShuffleBrickPatterns();
        if (candidate == m_Playfield->GetRoundListIndex())
            continue;
        const char* name = rounds.GetItemName(candidate);
        if (!filter || (name && Str_FindNoCase(name, filter)))
        {
            SetUpMenuBackdrop(candidate);
            return;
        }
    }
    SetUpMenuBackdrop(rounds.FindOrReportMissing("Main Menu Start", 0));
}

void CBrickGame::SetUpMenuBackdrop(uint32_t roundListIndex)
{
    if (m_GameState != BrickGameState::MainMenu)
        return;
    m_Playfield->SetUpRound(roundListIndex, 1, false, false, false, true);
    m_Playfield->AbandonGame(false);
}
