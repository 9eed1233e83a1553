// The level editor: its life over the game's round or a caller's, the round it
// edits, leaving (switches, saves before leaving), its tool and child windows,
// its frames, and the functions play calls it through.
#include "editors/CLevelEditor.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "editors/CPropertyWindow.h"
#include "editors/CBrickPolygonEditor.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/EditorSave.h"
#include "editors/TestSeams.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickChangeArea.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/BrickNameMap.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/EditorPlacement.h"
#include "game/play/LevelEditorHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "foundation/LocalizedText.h"
#include "game/play/Tutorial.h"
#include "images/CDirtyRectFrame.h"
#include "images/CFontList.h"
#include "images/CFrameInterface.h"
#include "images/CProxyFrame.h"
#include "images/LevelEditorState.h"
#include "objects/BoundMethodAction.h"
#include "objects/CClassInfo.h"
#include "objects/EditorHooks.h"
#include "objects/ObjectVisitor.h"
#include "objects/ObjectWatchers.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "ui/CScreenWindow.h"
#include "ui/CSkinTheme.h"
#include "ui/LevelEditorWindow.h"
#include "ui/SmallWindows.h"
#include "ui/WindowHandle.h"

namespace
{

// A handle: an editor closed (its leaving done) reads null.
WindowHandleOf<CLevelEditor> g_editor;
uint32_t g_frameCounter = 0;

const LocalizedText s_movedInsideTitle("Brick Kept On The Playfield", "Title of the box after a typed brick position");
const LocalizedText s_movedInsideText("Part of the brick would lie off the playfield (past its edge or under the score "
                                      "board), where no ball reaches it. It was moved to %s[Position], the nearest "
                                      "place where the whole brick is on the playfield.",
                                      "Text of the box after a typed brick position");

// A brick a row lays in the middle of the playfield moves this far at a
// time, up and down by turns, at most so many times, to lie beside the
// background's every-level bricks.
constexpr float kFreePlaceStep = 8.0f;
constexpr int kFreePlaceSteps = 80;
const LocalizedText s_notLaidTitle("Brick Not Laid", "Title of the box refusing a brick under a background's brick");

const LocalizedText s_editedRoundStaysTitle("Round Being Edited",
                                            "Title of the box refusing to delete the edited round");
const LocalizedText s_editedRoundStaysText("The round being edited can not be deleted, cut or replaced. Switch to "
                                           "another round first, then delete this one.",
                                           "Text of the box refusing to delete the edited round");

// What a switch does once the event that asked for it is handled.
std::vector<std::function<void()>>& QueuedSwitches()
{
    static std::vector<std::function<void()>> s_queue;
    return s_queue;
}

// The switch running now: the one to try again when the designer chooses to
// leave without the edits.
std::function<void()>& RunningSwitch()
{
    static std::function<void()> s_running;
    return s_running;
}

// Closes the open editor, which saves its round as it closes; it is
// deleted once the passes are over (at once outside them).
void CloseEditor()
{
    // Get() answers it until its leaving is done: the saves made on the way
    // out still reach it.
    if (g_editor)
        g_editor->Destroy();
    JWindow_DeleteClosedWindows();
}

uint32_t PlayerDifficulty()
{
    const CPlayerStats* player = GetStats().GetCurrentPlayer();
    return player ? player->m_LastSelectedDifficulty : kNormalDifficulty;
}

// The playfield's round index, or 0 past the current set's end.
uint32_t ValidRoundIndex(const CPlayfield& field)
{
    const uint32_t index = field.GetRoundIndex();
    return index < CurrentRoundSet_GetRoundCount() ? index : 0;
}

// Every object inside the visited one, itself first.
class CollectObjects : public ObjectVisitor
{
public:
    void Visit(CObject* object) override { objects.push_back(object); }
    std::vector<CObject*> objects;
};

// A page the data lacks is skipped: an editor needs none of them.
void ShowEditorPage(const char* name, bool force)
{
    const uint32_t page = GetTutorialList().Find(name, VirtualArrayBase::kNoIndex);
    if (page != VirtualArrayBase::kNoIndex)
        ShowTutorialPage(page, force);
}

void PropertyEdited(CObject* object)
{
    if (CLevelEditor* editor = CLevelEditor::Get())
        editor->AfterPropertyEdit(object);
}

} // namespace

void InstallLevelEditorHooks()
{
    LevelEditorHooks hooks;
    hooks.create = &CreateLevelEditor;
    hooks.drawSpriteOutline = &LevelEditor_DrawSpriteOutline;
    LevelEditor_SetHooks(hooks);
}

// --- life ------------------------------------------------------------------------------------

CLevelEditor::CLevelEditor(CJWindow* parent) : CJWindow(parent, "Editor")
{
    Open(parent, true);
}

CLevelEditor::CLevelEditor(CJWindow* parent, CBrickLayout* round) : CJWindow(parent, "Editor"), m_round(round)
{
    Open(parent, false);
}

CLevelEditor* LevelEditorSeams::OpenOver(CJWindow* parent, CBrickLayout* round)
{
    return new CLevelEditor(parent, round);
}

void CLevelEditor::Open(CJWindow* parent, bool setUpRound)
{
    m_selection.SetOwnsBricks(false);
    g_editor = this;
    ForgetReportedSaveFailures();
    m_ofGame = setUpRound;
    LevelEditor_SetOpen(true);
    SetLevelEditorWindow(this);
    PropertyWindow_SetHost(this);
    PropertyWindow_SetEditListener(&PropertyEdited);
    // Back never reaches the objects of the round or set edited before.
    PropertyHistory_Clear();
    CheatCodes::Disable();
    m_polygonEditor = CreateBrickPolygonEditor(this);
    SetSkinTheme(GetDefaultSkinTheme());
    // The game's editor writes in the data's "Med Gold"; one over a caller's
    // round keeps the toolkit's font.
    CFontList& fonts = FontList();
    const uint32_t font = setUpRound ? fonts.Find("Med Gold", VirtualArrayBase::kNoIndex) : VirtualArrayBase::kNoIndex;
    if (font != VirtualArrayBase::kNoIndex)
        SetFont(fonts.GetAt(font));
    // Linked first: the palette finds the screen through its parents.
    if (parent)
        parent->AddChildInFront(this, WindowPlacement::kAtOffset, nullptr, 0, 0, kNoGrow | kPixelOffsets);
    SetRect({0, 0, 9999, 9999});

    SelectBrick(nullptr, false);
    CPlayfield* field = GetPlayfield();
    // A test play ended while the round's name showed leaves it for the
    // editor to take away, or it would stay over the bricks a while.
    if (field)
        field->HideRoundBanner();
    if (setUpRound && field)
    {
        m_roundIndex = ValidRoundIndex(*field);
        field->SetUpRound(m_roundIndex, PlayerDifficulty(), false, false, false, false);
        m_round = GetCurrentLayout(*field);
        m_roundSet = GetCurrentRoundSet();
    }

    auto* statusWindow = new CLevelEditorStatusWindow(this);
    // It placed itself (at the top right, or where the designer left it).
    AddChild(statusWindow, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
    BringChildToFront(statusWindow);
    m_statusWindow = statusWindow;

    // The game's own rounds are never changed, whoever may write their files.
    m_gameRound = setUpRound && IsObjectGameData(GetObjectHoldingRound());
    m_writable = !setUpRound || (m_round && !m_gameRound && m_round->IsWritableRoundOfCurrentSet());
    if (setUpRound && m_writable)
    {
        m_holderAtOpen = GetObjectHoldingRound();
        m_holderCopy = m_holderAtOpen ? m_holderAtOpen->Clone(0, 0xFFFFFFFFu) : nullptr;
    }
    ShowEditorPage("Editor", false);
    if (setUpRound)
    {
        // The clones the round's start put there.
        if (field)
            field->GetList(kListBricks)->DeleteAll();
        SelectBrick(nullptr, false);
        ReplaceBricks();
    }
    else if (m_statusWindow)
        m_statusWindow->Recount();
}

CLevelEditor::~CLevelEditor()
{
    Leave();
}

void CLevelEditor::Destroy()
{
    if (IsClosed())
        return;
    Leave();
    // Its windows close now, with it: each saves its place for the windows
    // of the editor that may open before this one is deleted.
    m_statusWindow.Reset();
    for (CJWindow* child = GetFirstChild(); child; child = GetFirstChild())
    {
        child->Destroy();
        if (child == GetFirstChild())
            break;
    }
    CJWindow::Destroy();
}

void CLevelEditor::Leave()
{
    if (m_left)
        return;
    m_left = true;
    CheatCodes::Enable();
    DeleteBackgroundBricks();
    DetachToolWindow(m_toolWindow.Get());
    if (CJWindow* polygonEditor = std::exchange(m_polygonEditor, nullptr))
        polygonEditor->Destroy();
    m_pickListener.Reset();
    // Its owner is saved as it closes, before the round is.
    ClosePropertyWindow();
    if (PropertyWindow_GetHost() == this)
    {
        PropertyWindow_SetHost(nullptr);
        PropertyWindow_SetEditListener(nullptr);
    }
    CPlayfield* field = GetPlayfield();
    // The set this editor opened on: a round-set choice has already made another current.
    if (m_ofGame && field && m_roundSet && field->GetRoundIndex() < m_roundSet->GetRoundCount() && m_round)
    {
        m_round->KeepBricksInPlayArea();
        // An unwritable round keeps its file; the designer was told.
        if (m_writable && !m_savedBeforeLeaving)
            SaveComparedObject(GetObjectHoldingRound(), HolderChanged());
    }
    m_holderAtOpen = nullptr;
    delete std::exchange(m_holderCopy, nullptr);
    if (m_ofGame)
        DetachBricksFromPlayfieldSprites();
    m_selection.Clear();
    m_primary = nullptr;
    // Left without saving: the round (or the set holding it) is read from
    // its file again at its next use, so nothing plays or saves the edits.
    if (m_leaveUnsaved)
    {
        CObject* holder = GetObjectHoldingRound();
        ClosePropertyWindow();
        if (DropUnsavedObject(holder))
        {
            m_round = nullptr;
            m_roundSet = nullptr;
        }
    }
    // Switches asked of an editor that goes another way (the game's end) go with it.
    QueuedSwitches().clear();
    if (g_editor.Get() == this)
        g_editor.Reset();
    LevelEditor_SetOpen(false);
    if (GetLevelEditorWindow() == this)
        SetLevelEditorWindow(nullptr);
}

CLevelEditorToolWindow* CLevelEditor::Tool() const
{
    return dynamic_cast<CLevelEditorToolWindow*>(m_toolWindow.Get());
}

CLevelEditor* CLevelEditor::Get()
{
    return g_editor.Get();
}

uint32_t CLevelEditor::GetFrameCounter()
{
    return g_frameCounter;
}

bool CLevelEditor::HolderChanged() const
{
    CObject* holder = GetObjectHoldingRound();
    return !holder || holder != m_holderAtOpen || !m_holderCopy || !holder->IsEqual(m_holderCopy);
}

CObject* CLevelEditor::GetObjectHoldingRound() const
{
    if (!m_ofGame)
        return m_round;
    return m_roundSet ? m_roundSet->GetObjectHoldingRound(m_roundIndex) : nullptr;
}

// --- the round --------------------------------------------------------------------------------

void CLevelEditor::FollowMovedRound(uint32_t index)
{
    m_roundIndex = index;
    if (m_statusWindow)
        m_statusWindow->RefreshRoundNumber();
}

void CLevelEditor::ReplaceBricks()
{
    if (m_round && GetPlayfield())
    {
        EditorPlacementScope placing;
        m_round->PlaceForEditor(false);
    }
    ShowBackgroundBricks();
    if (m_statusWindow)
        m_statusWindow->Recount();
}

void CLevelEditor::DeleteBackgroundBricks()
{
    for (CSprite* sprite : m_backgroundBricks)
        delete sprite;
    m_backgroundBricks.clear();
    m_backgroundShown = 0xFFFFFFFFu;
}

void CLevelEditor::ShowBackgroundBricks()
{
    // The game's editor only: a caller's round has its own playfield.
    const uint32_t shown = m_ofGame && m_round ? m_round->m_BackgroundType : 0xFFFFFFFFu;
    if (shown == m_backgroundShown)
        return;
    DeleteBackgroundBricks();
    m_backgroundShown = shown;
    BackgroundDefinitionList& list = GetBackgroundList();
    CBackgroundDefinition* background = shown < list.GetCount() ? list.GetAt(shown) : nullptr;
    for (uint32_t i = 0; background && i < background->m_EveryLevelBrickCount; ++i)
        if (CBrickBase* brick = background->m_EveryLevelBricks[i])
        {
            auto* sprite = new CLayeredSprite();
            static_cast<CBrickBase*>(brick->Clone(0, 0xFFFFFFFFu))->AttachToSprite(sprite);
            sprite->SetActive(true);
            m_backgroundBricks.push_back(sprite);
        }
}

void CLevelEditor::AfterPropertyEdit(CObject* object)
{
    // An editor over a caller's round leaves the playfield's sprites to it.
    if (!m_ofGame)
        return;
    // Checked once the typing ends: a value half typed ("2" of "200") may
    // lie off the playfield on its way.
    if (auto* brick = dynamic_cast<CBrickBase*>(object); brick && m_writable)
        m_editedBrick = brick;
    // A slot a set's window emptied or inserted holds a new round: a set
    // never keeps an empty one, which no game could play.
    if (auto* own = dynamic_cast<CRoundSetUserMade*>(object))
        own->FillEmptySlots();
    if (object && object == static_cast<CObject*>(m_roundSet))
        FollowEditedSet();
    // The round's window may have changed its background: the palette's
    // chooser, the playfield and the palette show it at once.
    if (m_statusWindow)
        m_statusWindow->FollowRoundBackground();
    ReplaceBricks();
    if (m_statusWindow && m_statusWindow->RefreshRoundName())
        if (CPlayfield* field = GetPlayfield())
            field->ShowRoundName();
}

void CLevelEditor::KeepEditedBrickOnPlayfield()
{
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    if (!m_editedBrick || (window && window->GetObject() == m_editedBrick && window->IsTyping()))
        return;
    CBrickBase* brick = std::exchange(m_editedBrick, nullptr);
    // The shown round's or another of the set's, edited through the set's
    // window: the rule is the same. The brick tells its window where it is now.
    CBrickLayout* holder = RoundHoldingBrick(brick);
    if (!holder || !holder->MoveBrickWhollyInside(brick))
        return;
    if (holder == m_round)
        ReplaceBricks();
    DString text(s_movedInsideText.GetText());
    DString at;
    at.Format("%g, %g", double(brick->m_BrickPosition.x), double(brick->m_BrickPosition.y));
    text.ReplaceAll("%s[Position]", at);
    OpenModalMessageBox(s_movedInsideTitle.GetText(), text);
}

CBrickLayout* CLevelEditor::RoundHoldingBrick(const CBrickBase* brick) const
{
    const auto holds = [brick](const CBrickLayout* round) {
        return round && round->IndexOfBrick(brick) < round->GetBrickCount();
    };
    if (holds(m_round))
        return m_round;
    for (uint32_t i = 0; m_roundSet && i < m_roundSet->GetRoundCount(); ++i)
        if (CBrickLayout* round = m_roundSet->GetRound(i); round != m_round && holds(round))
            return round;
    return nullptr;
}

void CLevelEditor::FollowChange(CObject* object)
{
    ++m_edits;
    if (!object || !m_statusWindow)
        return;
    if (m_roundSet && object == static_cast<CObject*>(m_roundSet))
        m_statusWindow->RefreshRoundNumber();
    if (m_round && object == static_cast<CObject*>(m_round))
    {
        m_statusWindow->FollowRoundBackground();
        if (m_statusWindow->RefreshRoundName())
            if (CPlayfield* field = GetPlayfield())
                field->ShowRoundName();
    }
}

void CLevelEditor::FollowEditedSet()
{
    // Slots deleted or inserted before the edited round move it.
    for (uint32_t i = 0; m_round && i < m_roundSet->GetRoundCount(); ++i)
        if (m_roundSet->GetRound(i) == m_round && i != m_roundIndex)
        {
            if (CPlayfield* field = GetPlayfield())
                field->SetRoundIndex(i, false);
            FollowMovedRound(i);
            break;
        }
}

void CLevelEditor::LetGoOf(CObject* object)
{
    if (m_round && object == static_cast<CObject*>(m_round))
    {
        // Nothing saves or shows a round that is gone.
        m_round = nullptr;
        m_writable = false;
        ++m_edits;
    }
    if (m_roundSet && object == static_cast<CObject*>(m_roundSet))
        m_roundSet = nullptr;
    if (object == m_holderAtOpen)
        m_holderAtOpen = nullptr;
    // Told as a brick while it still is one (CBrickBase's destructor).
    if (auto* brick = dynamic_cast<CBrickBase*>(object))
        LetGoOfBrick(brick);
}

void CLevelEditor::LetGoOfBrick(CBrickBase* brick)
{
    ++m_edits;
    if (m_editedBrick == brick)
        m_editedBrick = nullptr;
    // Its sprite stays until the next placing, without it. A brick never
    // put on a sprite (a copy's) is on none.
    CPlayfield* field = brick->m_Sprite ? GetPlayfield() : nullptr;
    if (field)
        for (CSprite* sprite = field->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
            if (GetBrickOfSprite(sprite) == brick)
            {
                sprite->RemoveAIOfClass(CBrickBase::SGetClassInfo());
                GetBrickNameMap().Clear();
                break;
            }
    if (m_selection.Contains(brick))
    {
        m_selection.Remove(brick);
        if (m_statusWindow)
            m_statusWindow->SetSelectionCount(m_selection.GetCount());
    }
    if (m_primary == brick)
        m_primary = m_selection.GetAt(0);
    // The polygon tool edits the brick's own path or remembers its sheet.
    auto* polygonTool = dynamic_cast<CBrickPolygonEditor*>(m_toolWindow.Get());
    if (polygonTool && polygonTool->GetBrick() == brick)
        CloseToolWindow();
}

void CLevelEditor::AppendToRound(CBrickBase* brick)
{
    if (m_round)
        m_round->InsertBrick(m_round->GetBrickCount(), brick);
    else
        delete brick;
}

bool CLevelEditor::SheetFitsRound(CBrickBase* brick, uint32_t index) const
{
    // Index 0 is the list's "!None": no brick is drawn by it.
    BrickStyleSheetList& sheets = GetStyleSheetList();
    CBrickStyleSheet* sheet = index > 0 && index < sheets.GetCount() ? sheets.GetAt(index) : nullptr;
    if (!sheet || !brick->AcceptsStyleSheet(sheet))
        return false;
    if (!m_round)
        return true;
    const uint32_t common = GetBackgroundList().Find("Common", VirtualArrayBase::kNoIndex);
    return sheet->m_Theme == m_round->m_BackgroundType ||
           (common != VirtualArrayBase::kNoIndex && sheet->m_Theme == common);
}

CBrickBase* CLevelEditor::CreateBrickAtMouse(int32_t x, int32_t y)
{
    const uint32_t style = m_statusWindow ? m_statusWindow->GetSelectedStyle() : 0;
    BrickStyleSheetList& sheets = GetStyleSheetList();
    if (!m_round || style == 0 || style >= sheets.GetCount())
        return nullptr;
    CBrickStyleSheet* sheet = sheets.GetAt(style);
    CClassInfo* brickClass = sheet ? sheet->GetBrickClass() : nullptr;
    auto* brick = brickClass ? dynamic_cast<CBrickBase*>(brickClass->CreateObject(0, 0)) : nullptr;
    if (!brick)
        return nullptr;
    brick->ResetToDefaults();
    brick->SetStyleSheet(style);
    brick->m_BrickPosition = {float(x) - CBrickBase::kSpriteOffsetX, float(y) - CBrickBase::kSpriteOffsetY};
    // Laid at an edge, the whole brick stays on the playfield.
    m_round->MoveBrickWhollyInside(brick);
    if (auto* area = dynamic_cast<CBrickChangeArea*>(brick); area && area->m_ChangeToStyle == 0)
    {
        const uint32_t yellow = sheets.Find("PowerUpYellow", VirtualArrayBase::kNoIndex);
        if (yellow != VirtualArrayBase::kNoIndex)
            area->m_ChangeToStyle = yellow;
    }
    AppendToRound(brick);
    SelectBrick(nullptr, false);
    ReplaceBricks();
    return brick;
}

void CLevelEditor::DeleteBricks(const std::vector<CBrickBase*>& bricks)
{
    if (!m_round || bricks.empty())
        return;
    for (CBrickBase* brick : bricks)
        m_selection.Remove(brick);
    if (m_primary && !m_selection.Contains(m_primary))
        m_primary = m_selection.GetAt(0);
    // The sprites lose their bricks first: the sprites go at the next placing.
    DetachBricksFromPlayfieldSprites();
    m_round->DeleteBricks(bricks);
}

// --- leaving -------------------------------------------------------------------------------------

bool CLevelEditor::RunQueuedSwitches()
{
    std::vector<std::function<void()>> queue = std::move(QueuedSwitches());
    QueuedSwitches().clear();
    for (std::function<void()>& task : queue)
    {
        RunningSwitch() = task;
        task();
    }
    RunningSwitch() = nullptr;
    return !queue.empty();
}

void CLevelEditor::SwitchAfterEvent(std::function<void()> change)
{
    QueuedSwitches().push_back([change = std::move(change)] {
        if (g_editor && !g_editor->SaveBeforeLeaving())
            return;
        CloseEditor();
        if (change)
            change();
        CreateLevelEditor();
    });
}

void CLevelEditor::SwitchToRound(uint32_t index)
{
    SwitchAfterEvent([index] {
        if (CPlayfield* field = GetPlayfield())
            field->SetRoundIndex(index, false);
    });
}

void CLevelEditor::TestPlay(bool markers)
{
    QueuedSwitches().push_back([markers] {
        if (g_editor && !g_editor->SaveBeforeLeaving())
            return;
        if (g_editor)
            g_editor->SelectBrick(nullptr, false);
        CloseEditor();
        CPlayfield* field = GetPlayfield();
        if (!field)
            return;
        field->SetUpRound(ValidRoundIndex(*field), PlayerDifficulty(), false, true, markers, false);
        field->AbandonGame(false);
    });
}

void CLevelEditor::ExitToMainMenu()
{
    QueuedSwitches().push_back([] {
        if (g_editor && !g_editor->SaveBeforeLeaving())
            return;
        LevelEditor_ClearSelection();
        BrickGame_EnterMainMenu();
    });
}

void CLevelEditor::LeaveUnsaved()
{
    m_leaveUnsaved = true;
    m_savedBeforeLeaving = true;
    if (m_retrySwitch)
        QueuedSwitches().push_back(m_retrySwitch);
    else
        ExitToMainMenu();
}

bool CLevelEditor::SaveBeforeLeaving()
{
    CPlayfield* field = GetPlayfield();
    if (!m_ofGame || !m_writable || m_leaveUnsaved || !field || !m_roundSet || !m_round ||
        field->GetRoundIndex() >= m_roundSet->GetRoundCount())
        return true;
    CObject* holder = GetObjectHoldingRound();
    const bool toldBefore = WasSaveFailureReported(holder);
    // A brick's property window hands its edits to the round as it closes,
    // saving it: a failure it reports now keeps the editor as ours would.
    ClosePropertyWindow();
    if (!toldBefore && WasSaveFailureReported(holder))
        return false;
    m_round->KeepBricksInPlayArea();
    m_savedBeforeLeaving = true;
    // Nothing of the designer's to lose, nothing written: no question.
    if (!HolderChanged())
        return true;
    if (toldBefore)
    {
        // Told already and leaving again: the editor stays unless the
        // designer chooses to leave without the edits.
        if (SaveObjectQuietly(holder))
            return true;
        m_retrySwitch = RunningSwitch();
        AskToLeaveUnsaved(holder, new BoundMethodActionOf<CLevelEditor>(this, &CLevelEditor::LeaveUnsaved));
        m_savedBeforeLeaving = false;
        return false;
    }
    if (SaveObjectOrReport(holder, true))
        return true;
    m_savedBeforeLeaving = false;
    return false;
}

// --- windows -------------------------------------------------------------------------------------

void CLevelEditor::AttachToolWindow(CJWindow* w)
{
    if (CJWindow* before = m_toolWindow.Get(); before && before != w)
        CloseToolWindow();
    m_toolWindow = w;
    if (w)
        w->SetActive(true);
}

void CLevelEditor::DetachToolWindow(CJWindow* w)
{
    if (!w || m_toolWindow.Get() != w)
        return;
    m_toolWindow.Reset();
    w->SetActive(false);
}

void CLevelEditor::CloseToolWindow()
{
    CJWindow* window = m_toolWindow.Get();
    DetachToolWindow(window);
    // Closed at its parent's next update: the caller may be running inside it.
    if (window && window != m_polygonEditor)
        window->CloseLater();
}

void CLevelEditor::BeginPickMode(CJWindow* listener)
{
    if (m_statusWindow)
        m_statusWindow->SetVisible(false, false);
    CloseToolWindow();
    m_pickListener = listener;
}

void CLevelEditor::EndPickMode()
{
    if (m_statusWindow)
        m_statusWindow->SetVisible(true, false);
    m_pickListener.Reset();
}

void CLevelEditor::AddChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                            uint32_t flags)
{
    CJWindow::AddChild(child, placement, reference, x, y, flags);
    if (CScreenWindow* screen = GetScreenWindowInstance())
        screen->TraceOpened(child);
}

void CLevelEditor::AddChildInFront(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x,
                                   int32_t y, uint32_t flags)
{
    CJWindow::AddChildInFront(child, placement, reference, x, y, flags);
    if (CScreenWindow* screen = GetScreenWindowInstance())
        screen->TraceOpened(child);
}

// --- frames --------------------------------------------------------------------------------------

void CLevelEditor::Update(float seconds)
{
    // A switch asked for by this update's events: the editor may go here.
    if (RunQueuedSwitches())
        return;
    g_frameCounter += seconds < 1.0f ? 1 : 5;
    // The background's creatures move on with the editor's updates, not
    // its draws: a frame drawn as areas draws them from one state.
    Playfield_StepGeneratorPreviews();
    // The palette or the round's window may have changed the background.
    if (m_statusWindow)
        m_statusWindow->FollowRoundBackground();
    ShowBackgroundBricks();
    CJWindow::Update(seconds);
    KeepEditedBrickOnPlayfield();
    // What the editor has to say waits for the buttons to be up and for a
    // modal window of its own to close: nothing opens in front of that.
    const bool maySay = GetMouseState().GetButtons() == 0 && !JWindow_HoldsModal(this);
    if (m_cannotModifyPending && maySay)
    {
        m_cannotModifyPending = false;
        // A round of the designer's own says what keeps it as it is.
        if (m_gameRound || !m_ofGame ||
            !ReportRoundKept(GetObjectHoldingRound(), m_round && m_round->m_ReadWithWarnings))
            ShowEditorPage("Editor Cannot Modify", true);
    }
    if (m_notLaidText.IsNotEmpty() && maySay)
        OpenModalMessageBox(s_notLaidTitle.GetText(), std::exchange(m_notLaidText, DString()));
}

void CLevelEditor::Draw(CFrameInterface* frame)
{
    if (CLevelEditorToolWindow* tool = Tool())
        tool->ToolHook();
    // Play lays the background's bricks over the round's: so are they shown.
    if (frame)
        for (CSprite* sprite : m_backgroundBricks)
        {
            sprite->Draw(frame);
            LevelEditor_DrawSpriteOutline(frame, sprite);
        }
    // The selection's outlines on top of every brick (the playfield drew
    // the others' with each brick), under the editor's own windows.
    if (frame)
        DrawSelectionOutlines(frame);
    CJWindow::Draw(frame);
    if (!frame)
        return;
    // The polygon tool is attached outside the window tree, so the base
    // class never draws it; a tool dialog in the tree has been drawn.
    if (CJWindow* tool = m_toolWindow.Get(); tool && !tool->GetParent())
        tool->Draw(frame);
    if (m_band1x != -1 || m_band1y != -1)
        frame->DrawRectOutlineXY(m_band1x, m_band1y, m_band2x, m_band2y, CColor(255, 255, 255, 255));
    if (m_round)
        m_round->DrawCaptureRect(frame);
}

void CLevelEditor::DrawSelectionOutlines(CFrameInterface* frame)
{
    // The screen's frame, through the window's offset view of it.
    auto* proxy = dynamic_cast<CProxyFrame*>(frame);
    auto* screen = dynamic_cast<CDirtyRectFrame*>(proxy ? proxy->GetTarget() : frame);
    const bool whole = !screen || !screen->IsRedrawingArea();
    OutlineReach& reach = m_outlineReach;
    // The rest of the picture stands as the last whole draw left it, from
    // the same state: an outline that drew elsewhere then draws elsewhere now.
    const bool known = !whole && reach.frame == screen->GetSerial() && reach.edits == m_edits &&
                       reach.selection == m_selection.GetChangeCount() && reach.bounds.size() == m_selection.GetCount();
    FrameRect area{0, 0, 0, 0};
    if (screen)
        screen->GetChangeableRect(&area);
    if (whole)
        reach.bounds.clear();
    const std::span<CBrickBase* const> bricks = m_selection.Bricks();
    for (size_t i = 0; i < bricks.size(); ++i)
    {
        CBrickBase* brick = bricks[i];
        if (known && !reach.bounds[i].Meets(area))
            continue;
        FrameRect touched{0, 0, 0, 0};
        const uint64_t moving = StillHash_GetMovingDraws();
        if (whole && screen)
            screen->SetTouchRecord(&touched);
        if (brick && brick->m_Sprite)
        {
            BrickOverlayContext context;
            context.target = frame;
            context.sprite = brick->m_Sprite;
            context.SetUpdateCounter(g_frameCounter);
            context.selected = true;
            context.highlight = 255;
            brick->DrawDebugOverlay(context);
        }
        if (!whole || !screen)
            continue;
        screen->SetTouchRecord(nullptr);
        // An outline that moves by itself may draw anywhere at the next frame.
        if (StillHash_GetMovingDraws() != moving)
            touched = {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
        reach.bounds.push_back(touched);
    }
    if (whole && screen)
    {
        reach.frame = screen->GetSerial();
        reach.edits = m_edits;
        reach.selection = m_selection.GetChangeCount();
    }
}

// --- free functions ------------------------------------------------------------------------------

void CreateLevelEditor()
{
    if (g_editor)
        return;
    CScreenWindow* screen = GetScreenWindowInstance();
    if (!screen)
        return;
    new CLevelEditor(screen);
}

void LevelEditor_ClearSelection()
{
    if (!g_editor)
        return;
    g_editor->SelectBrick(nullptr, false);
    ClosePropertyWindow();
    CloseEditor();
}

bool LevelEditor_RefusesTakingEditedRound(CObject* going, const void* slotOwner, uint32_t slot)
{
    CLevelEditor* editor = g_editor.Get();
    CBrickLayout* round = editor ? editor->m_round : nullptr;
    if (!round)
        return false;
    bool taken = false;
    if (going)
    {
        CollectObjects inside;
        going->AcceptVisitor(&inside);
        for (CObject* each : inside.objects)
            taken = taken || each == static_cast<CObject*>(round);
    }
    // A set naming its rounds by index frees none of them with a slot.
    CRoundSet* set = editor->m_roundSet;
    if (slotOwner && set && slotOwner == static_cast<const void*>(static_cast<CObject*>(set)))
        taken = taken || (slot < set->GetRoundCount() && set->GetRound(slot) == round);
    if (taken)
        editor->OpenModalMessageBox(s_editedRoundStaysTitle.GetText(), DString(s_editedRoundStaysText.GetText()));
    return taken;
}

bool LevelEditor_ReadyNewObject(CObject* object, CObject* replaced)
{
    auto* brick = dynamic_cast<CBrickBase*>(object);
    if (!brick)
        return true;
    // The palette's style when it fits, else the first sheet of the brick's
    // kind for the round's background (or "Common"), else of its kind.
    const uint32_t count = GetStyleSheetList().GetCount();
    CLevelEditor* editor = g_editor.Get();
    const uint32_t palette = editor && editor->m_statusWindow ? editor->m_statusWindow->GetSelectedStyle() : 0;
    uint32_t style = 0;
    if (editor && editor->SheetFitsRound(brick, palette))
        style = palette;
    for (uint32_t i = 1; style == 0 && editor && i < count; ++i)
        if (editor->SheetFitsRound(brick, i))
            style = i;
    BrickStyleSheetList& sheets = GetStyleSheetList();
    for (uint32_t i = 1; style == 0 && i < count; ++i)
        if (CBrickStyleSheet* sheet = sheets.GetAt(i); sheet && brick->AcceptsStyleSheet(sheet))
            style = i;
    if (style == 0 || !brick->SetStyleSheet(style))
        return false;
    CBrickLayout* round = editor ? editor->m_round : nullptr;
    if (!round)
        return true;
    const FrameRect area = round->GetBrickArea();
    if (auto* old = dynamic_cast<CBrickBase*>(replaced))
        brick->m_BrickPosition = old->m_BrickPosition;
    else
        brick->m_BrickPosition = {float(area.left + area.right) / 2 - CBrickBase::kSpriteOffsetX,
                                  float(area.top + area.bottom) / 2 - CBrickBase::kSpriteOffsetY};
    round->MoveBrickWhollyInside(brick);
    // Laid by a row as by a click: never under the background's own brick.
    // The middle is the editor's choice, so it moves up or down past that
    // brick; the place of the brick replaced is the designer's, and refused.
    if (editor->m_ofGame)
    {
        editor->ShowBackgroundBricks();
        const DString pending = editor->m_notLaidText;
        const Vector2D chosen = brick->m_BrickPosition;
        for (int step = 1; !replaced && step <= kFreePlaceSteps && editor->BackgroundBrickUnder(brick); ++step)
        {
            // Down one step, up one, down two, up two, ...
            const int steps = (step + 1) / 2;
            const int offset = step % 2 ? steps : -steps;
            brick->m_BrickPosition = chosen;
            brick->m_BrickPosition.y += float(offset) * kFreePlaceStep;
            round->MoveBrickWhollyInside(brick);
        }
        if (editor->BackgroundBrickUnder(brick))
            return false;
        editor->m_notLaidText = pending;
    }
    LevelEditor_GiveUniqueName(brick);
    return true;
}

void LevelEditor_GiveUniqueName(CBrickBase* brick)
{
    if (!brick)
        return;
    CBrickLayout* round = g_editor ? g_editor->GetRound() : nullptr;
    if (!round)
        if (CPlayfield* field = GetPlayfield())
            round = GetCurrentLayout(*field);
    if (!round)
        return;
    const char* category = brick->GetCategoryName();
    brick->SetName(round->NewBrickName(DString(category ? category : "Brick")));
}
