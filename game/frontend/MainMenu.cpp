/*
 * Builds and runs the main menu over the live backdrop, taking captions, positions and power-up
 * areas from one options object looked up by name. BuildMainMenu fills an empty window with its
 * children and records it in a handle, through which the free functions reach it later. Each
 * update of the active window tracks the pointer, runs the base dialog and refreshes the
 * highlight. The selection is not stored: it is read from the front-to-back order of the children,
 * so moving a button to the front selects it. Chosen buttons replace the menu with another dialog
 * or close it, and left presses that no child takes launch balls.
 */
#include "game/frontend/MainMenu.h"

#include <cstring>

#include "foundation/LocalizedText.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/Vector2D.h"
#include "game/bricks/CBrickTeleporter.h"
#include "game/frontend/InGameMenu.h"
#include "game/frontend/PlayerDialogs.h"
#include "game/frontend/StatisticsWindow.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/play/CPowerUpBase.h"
#include "game/play/GeneralObjectList.h"
#include "images/TextAlign.h"
#include "objects/BoundMethodAction.h"
#include "objects/CArrayProperty.h"
#include "objects/CBoolProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "shell/GameBase.h"
#include "shell/MouseState.h"
#include "shell/TypedKeys.h"
#include "ui/SkinThemeList.h"
#include "ui/WindowHandle.h"

namespace
{
constexpr const char* kOptionsName = "Main Menu Options";
constexpr int kLeftButton = 0;
constexpr size_t kMaxBalls = 8;
// About 5.42. MainMenu_LaunchBall stores it as the ball's speed and multiplies the unit direction
// by it, so the speed and the velocity's length agree.
constexpr float kLaunchSpeed = 325.0f / 60.0f;
constexpr float kStartDelay = 0.1f;
constexpr float kHoverDelay = 0.1f;

// The one caption that does not come from the options object, which has no property for it.
const LocalizedText s_levelEditor("Level Editor", "main menu button");

// Set by BuildMainMenu, so it names a menu from the moment it is built, before the caller opens
// it. After a rebuild it names the fresh window, not the one being replaced.
WindowHandleOf<CMainMenuWindow> g_mainMenu;
// The options once found; the playfield's logo calls reach them only then.
CMainMenuOptions* g_loadedOptions = nullptr;

// The translation wins when there is one; an empty translation falls back to the plain text, so a
// button is not left blank for want of a translated caption.
DString Shown(const LocalizedStringPair& text)
{
    return text.localized.IsEmpty() ? text.text : text.localized;
}

// The window must be the button's parent and also receive it through AddChild, which places it.
// kNoGrow is added to whatever flags the caller gives, so the caption buttons do not change the
// size of the menu.
CJButton* AddTextButton(CMainMenuWindow* window, const DString& text, WindowPlacement placement, int32_t x, int32_t y,
                        uint32_t flags, int shortcut)
{
    auto* button = new CJButton(window, text, nullptr);
    window->AddChild(button, placement, nullptr, x, y, flags | CJWindow::kNoGrow);
    button->SetShortcutKey(shortcut);
    return button;
}
} // namespace

// --- data ------------------------------------------------------------------------------------

IMPLEMENT_CLASS(CMainMenuPowerupButton, CObject, 0.0f, &CMainMenuPowerupButton::RegisterProperties);
IMPLEMENT_CLASS(CMainMenuOptions, CObject, 0.0f, &CMainMenuOptions::RegisterProperties);

// Position and Size are read by BuildMainMenu as window pixels, and the power-up value is an index
// into the power-up list. The defaults given here match the member initialisers: item at 0, 0 with
// a size of 10 by 10.
void CMainMenuPowerupButton::RegisterProperties(CClassInfo& info)
{
    using B = CMainMenuPowerupButton;
    info.AddProperty(
        new CListItemProperty("Power-up", Member(&B::m_PowerUp), &GetPowerUpList(), kEditable, nullptr, {}, false));
    info.AddProperty(new CPointProperty("Position", Member(&B::m_Position), kEditable, 0, 0, {}));
    info.AddProperty(new CPointProperty("Size", Member(&B::m_Size), kEditable, 10, 10, {}));
}

CMainMenuPowerupButton::CMainMenuPowerupButton()
{
    // Paired with DestructOwnPropertyValues in the destructor; a class with registered properties
    // needs both calls, in its own constructor and destructor.
    ConstructOwnPropertyValues();
}

CMainMenuPowerupButton::~CMainMenuPowerupButton()
{
    DestructOwnPropertyValues();
}

void CMainMenuOptions::RegisterProperties(CClassInfo& info)
{
    using O = CMainMenuOptions;
    info.AddProperty(new CListItemProperty("JWindow Skin Theme", Member(&O::m_JWindowSkinTheme), &GetSkinThemeList(),
                                           kEditable, nullptr, {}, false));
    info.AddProperty(
        new CPointProperty("First Button Position", Member(&O::m_FirstButtonPosition), kEditable, 0, 0, {}));
    info.AddProperty(
        new CIntProperty("Space Between Buttons", "Pixels", Member(&O::m_SpaceBetweenButtons), kEditable, 0, {}, 0, 0));
    info.AddProperty(new CStringProperty("Play Game", Member(&O::m_PlayGame), kEditable, "Play Game", {}));
    info.AddProperty(new CStringProperty("High Scores", Member(&O::m_HighScores), kEditable, "High Scores", {}));
    info.AddProperty(new CStringProperty("Options", Member(&O::m_Options), kEditable, "Options", {}));
    info.AddProperty(new CStringProperty("Exit", Member(&O::m_Exit), kEditable, "Exit", {}));
    info.AddProperty(new CBoolProperty("Stretch All Buttons To Widest Width",
                                       Member(&O::m_StretchAllButtonsToWidestWidth), kEditable, false, {}));
    // The array's elements are button objects that the options own. The menu's hot areas keep
    // plain pointers to them, so a menu must not be used after its options have gone.
    auto* element = new CObjectProperty("Power-up/Power-up Button", BlockMember<CObject*>(),
                                        CMainMenuPowerupButton::SGetClassInfo(), kEditable,
                                        CMainMenuPowerupButton::SGetClassInfo(), {});
    element->SetAllowNone(false);
    info.AddProperty(new CArrayProperty("Power-up/Power-up Buttons", Member(&O::m_PowerupButtonCount),
                                        Member(&O::m_PowerupButtonCapacity), Member(&O::m_PowerupButtons),
                                        "m_PowerupButtons", false, element, kEditable));
}

CMainMenuOptions::CMainMenuOptions()
{
    ConstructOwnPropertyValues();
}

CMainMenuOptions::~CMainMenuOptions()
{
    // The logo pass goes through this pointer without a lookup, so it must be cleared before the
    // object dies. The test leaves the pointer alone when another options object has become the
    // loaded one.
    if (g_loadedOptions == this)
        g_loadedOptions = nullptr;
    DestructOwnPropertyValues();
}

void CMainMenuOptions::DrawChannelLogo(CFrameInterface*) {}

void DrawChannelLogo(CFrameInterface* target)
{
    if (g_loadedOptions)
        g_loadedOptions->DrawChannelLogo(target);
}

CMainMenuOptions* GetMainMenuOptions()
{
    // The index is kept, and checked against the name, since the list may
    // have been set up again since.
    static uint32_t s_index = VirtualArrayBase::kNoIndex;
    GeneralObjectList& list = GetGeneralObjectList();
    // The range test comes first, since the name may be read only for an index inside the list.
    // The starting value kNoIndex fails it and leads to the search; a failed search yields
    // kNoIndex again, which the next test turns into null.
    if (s_index >= list.GetCount() || std::strcmp(list.GetItemName(s_index), kOptionsName) != 0)
        s_index = list.Find(kOptionsName, VirtualArrayBase::kNoIndex);
    if (s_index >= list.GetCount())
        return nullptr;
    CObject* object = list.GetAt(s_index);
    // A matching name does not prove the type, so the class is checked before the cast below.
    if (!object || !object->IsKindOf(CMainMenuOptions::SGetClassInfo()))
        return nullptr;
    g_loadedOptions = static_cast<CMainMenuOptions*>(object);
    return g_loadedOptions;
}

DString MainMenu_HighScoresText(const DString& fallback)
{
    CMainMenuOptions* options = GetMainMenuOptions();
    return options ? Shown(options->m_HighScores) : fallback;
}

// --- windows ---------------------------------------------------------------------------------

CMainMenuButton::CMainMenuButton(CJWindow* parent) : CJButton(parent)
{
    SetTabStop(false);
    SetOutlined(false);
}

CMainMenuWindow::CMainMenuWindow(CJWindow* parent) : CJNavigableDialog(parent, "") {}

CMainMenuWindow::~CMainMenuWindow() = default;

// Works in three stages: a requested rebuild ends the update at once, an inactive menu does
// nothing, and an active one tracks the pointer before the base update. ShowSelection comes last
// because both the hover and the base dialog may have changed which child is in front.
void CMainMenuWindow::Update(float seconds)
{
    if (m_rebuildRequested && !GetParent())
        m_rebuildRequested = false; // not opened: nothing to hand over to
    if (m_rebuildRequested)
    {
        // Building the fresh menu also moves the global handle to it, so GetMainMenu already
        // returns the new window when this one is handed over. It takes this window's rectangle,
        // so the menu does not jump.
        auto* fresh = new CMainMenuWindow(this);
        BuildMainMenu(fresh);
        fresh->SetRect(GetRect());
        // Closes and deletes this window: nothing of it is used after.
        HandOverReplaced(fresh, false);
        return;
    }
    if (!IsActive())
        return;
    TrackMainMenuHover(this, seconds);
    CJNavigableDialog::Update(seconds);
    ShowSelection();
}

// The null test matters: before BuildMainMenu has run the five members are null, and a null child
// would otherwise match them.
bool CMainMenuWindow::IsTextButton(const CJWindow* child) const
{
    return child && (child == m_playGame || child == m_highScores || child == m_levelEditor || child == m_options ||
                     child == m_exit);
}

// Walks the children from the front, skipping the logo and power-up areas, and stops at the first
// text button. With the power-up area in front and Options next, it returns Options. The cast
// holds because IsTextButton accepts nothing but the five CJButton members.
CJButton* CMainMenuWindow::GetSelectedButton() const
{
    for (CJWindow* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (IsTextButton(child))
            return static_cast<CJButton*>(child);
    return nullptr;
}

// Must run after anything that reorders the children, since the highlight is derived from that
// order. The null test covers a window that has not been built.
void CMainMenuWindow::ShowSelection()
{
    CJButton* selected = GetSelectedButton();
    for (CJButton* button : {m_playGame, m_highScores, m_levelEditor, m_options, m_exit})
        if (button)
            button->SetHighlighted(button == selected);
}

bool CMainMenuWindow::OnKeyDown(int key)
{
    // A click on a power-up area brings that area to the front; Return still
    // presses the highlighted button, not the area.
    CJButton* selected = GetSelectedButton();
    if (key == TypedKey::kEnter && selected && selected->IsEnabled())
    {
        BringChildToFront(selected);
        // The press may close this window: nothing of it is used after.
        selected->ActivateByHotKey();
        return true;
    }
    const bool taken = CJNavigableDialog::OnKeyDown(key);
    // The base class may have closed or replaced this window while handling the key. The
    // comparison uses the address alone, so no member is touched unless this is still the current
    // menu.
    if (taken && GetMainMenu() == this)
        ShowSelection();
    return taken;
}

void CMainMenuWindow::Draw(CFrameInterface* frame)
{
    // Children only: the backdrop shows through.
    CJWindow::Draw(frame);
}

// Children get the press first, so a click on a button or hot area launches no ball. Other mouse
// buttons are swallowed inside the window and passed on outside it.
bool CMainMenuWindow::OnMouseDown(int button, const MousePoint& point)
{
    if (CJWindow::OnMouseDown(button, point))
        return true;
    if (button != kLeftButton)
        return m_screenRect.Contains(point.x, point.y);
    // Converts to coordinates relative to the menu: with the window at 112, 84, a press at 512,
    // 384 aims the ball at 400, 300.
    MainMenu_LaunchBall(MousePoint{point.x - m_screenRect.left, point.y - m_screenRect.top});
    return true;
}

void CMainMenuWindow::OnChildNotify(CJWindow* child, int code)
{
    if (code != WindowNotify::kChosen || !child)
    {
        CJNavigableDialog::OnChildNotify(child, code);
        return;
    }
    if (child == m_playGame)
        ReplaceWith(new CSelectPlayerDialog(this), true);
    else if (child == m_highScores)
        ReplaceWith(new CStatisticsWindow(this, -1, nullptr, nullptr), true);
    else if (child == m_levelEditor)
        OpenLevelEditor();
    else if (child == m_options)
        ReplaceWith(new COptionsMenu(this), true);
    else if (child == m_exit)
        ExitProgram();
    else
        CJNavigableDialog::OnChildNotify(child, code);
}

void CMainMenuWindow::OpenLevelEditor()
{
    // Replaced windows are dropped before the close so that none of them comes back. The close
    // comes before the request because the game asks for the editor only with no window in front.
    DiscardReplacedWindows();
    Close();
    if (BrickGameHooks* game = GetBrickGameHooks())
        game->ConfirmEditMode();
}

void CMainMenuWindow::ExitProgram()
{
    // As a close of the window: the records are saved while the game can
    // still show a failure (a full disk), which is said over the menu, which
    // stays until Exit is chosen again, instead of on the way out.
    if (CGameBase* game = GetGameObject(); game && !game->MayCloseWindow())
        return;
    Close();
    PostCloseToMainWindow();
}

void CMainMenuWindow::ActivatePowerup(CMainMenuPowerupButton* element)
{
    MainMenu_ActivatePowerup(element);
}

// These words select a brick pattern and are independent of the captions, so translating or
// renaming a button does not change its pattern. A null result makes the hover code leave the
// current pattern alone.
const char* CMainMenuWindow::PatternWordOf(CJWindow* child) const
{
    if (!child)
        return nullptr;
    if (child == m_playGame)
        return "Start";
    if (child == m_highScores)
        return "Score";
    if (child == m_levelEditor)
        return "Other Games";
    if (child == m_options)
        return "Options";
    if (child == m_exit)
        return "Exit";
    if (child == m_logo)
        return "Quorvanta";
    return nullptr;
}

// --- building --------------------------------------------------------------------------------

CMainMenuWindow* ShowMainMenu()
{
    CMainMenuOptions* options = GetMainMenuOptions();
    CMainMenuWindow* window = nullptr;
    {
        // The menu takes this window's theme, which the theme list keeps.
        CJThemeRootWindow root(options ? options->m_JWindowSkinTheme : 0);
        window = new CMainMenuWindow(&root);
        BuildMainMenu(window);
    }
    return window;
}

void BuildMainMenu(CMainMenuWindow* window)
{
    if (!window)
        return;
    // Resets the hover state as well as building the children, so that TrackMainMenuHover starts
    // with its delay. The caller must pass a window without children, since nothing here removes
    // old ones.
    window->m_startDelay = kStartDelay;
    window->m_hoverTime = 0.0f;
    window->m_hovered.Reset();
    window->m_rebuildRequested = false;
    g_mainMenu = window;
    window->SetSize(800, 600);

    CMainMenuOptions* options = GetMainMenuOptions();
    const IntPoint first = options ? options->m_FirstButtonPosition : IntPoint{0, 0};
    auto text = [options](LocalizedStringPair CMainMenuOptions::*member, const char* fallback) {
        return options ? Shown(options->*member) : DString(fallback);
    };
    window->m_playGame = AddTextButton(window, text(&CMainMenuOptions::m_PlayGame, "Play Game"),
                                       WindowPlacement::kAtOffset, first.x, first.y, CJWindow::kPixelOffsets, 'p');
    window->m_highScores = AddTextButton(window, MainMenu_HighScoresText(DString("High Scores")),
                                         WindowPlacement::kBelowPrevious, 0, 1, 0, 's');
    window->m_levelEditor =
        AddTextButton(window, DString(s_levelEditor.CStr()), WindowPlacement::kBelowPrevious, 0, 1, 0, 'e');
    window->m_options = AddTextButton(window, text(&CMainMenuOptions::m_Options, "Options"),
                                      WindowPlacement::kBelowPrevious, 0, 1, 0, 'o');
    window->m_exit =
        AddTextButton(window, text(&CMainMenuOptions::m_Exit, "Exit"), WindowPlacement::kBelowPrevious, 0, 1, 0, 'x');

    // Must come before the centring below, which uses each button's width. At this point the five
    // text buttons are consecutive siblings, which is what lets both steps run from Play Game to
    // Exit.
    if (options && options->m_StretchAllButtonsToWidestWidth)
        CJWindow::AlignColumns(window->m_playGame, window->m_exit, TextAlign::kLeft);
    for (CJWindow* button = window->m_playGame; button; button = button->GetNextSibling())
    {
        // The configured x is the centre of the column, not its left edge: with x at 400 and a
        // button 120 wide, the left edge lands at 340.
        button->SetX(first.x - button->Width() / 2);
        if (button == window->m_exit)
            break;
    }

    window->m_logo = new CMainMenuButton(window);
    window->m_logo->SetSize(76, 26);
    window->AddChild(window->m_logo, WindowPlacement::kAtOffset, nullptr, 37, 544,
                     CJWindow::kPixelOffsets | CJWindow::kNoGrow);

    window->m_powerupButtons.clear();
    for (uint32_t i = 0; options && i < options->m_PowerupButtonCount; ++i)
    {
        CMainMenuPowerupButton* element = options->m_PowerupButtons[i];
        // Empty slots are skipped, so an index into m_powerupButtons need not be the same as the
        // index into the options' array.
        if (!element)
            continue;
        auto* area = new CMainMenuButton(window);
        area->SetSize(element->m_Size.x, element->m_Size.y);
        window->AddChild(area, WindowPlacement::kAtOffset, nullptr, element->m_Position.x, element->m_Position.y,
                         CJWindow::kPixelOffsets | CJWindow::kNoGrow);
        area->SetAction(new CMemberCommandWithArgument<CMainMenuWindow, CMainMenuPowerupButton*>(
            window, &CMainMenuWindow::ActivatePowerup, element));
        window->m_powerupButtons.push_back(area);
    }

    // Being in front is what makes Play Game the first selection; ShowSelection then draws it
    // highlighted.
    window->BringChildToFront(window->m_playGame);
    window->SetDefaultButton(window->m_playGame);
    window->ShowSelection();
}

void CloseMainMenu()
{
    if (CMainMenuWindow* menu = g_mainMenu.Get())
        menu->Close();
}

void MainMenu_RequestRebuild()
{
    if (CMainMenuWindow* menu = g_mainMenu.Get())
        menu->RequestRebuild();
}

CMainMenuWindow* GetMainMenu()
{
    return g_mainMenu.Get();
}

// --- hover, ball, power-up -------------------------------------------------------------------

void TrackMainMenuHover(CMainMenuWindow* window, float dt)
{
    if (!window)
        return;
    MousePoint mouse{0, 0};
    GetMouseState().GetPosition(&mouse);
    const FrameRect& screen = window->GetScreenRect();
    CJWindow* child = window->FindChildAt(MousePoint{mouse.x - screen.left, mouse.y - screen.top});
    // While the start delay runs, the child under the pointer is recorded with a hover time
    // already past the threshold. A menu that opens under a resting pointer therefore does not
    // swap the pattern. With updates of 0.04 the delay goes 0.1, 0.06, 0.02, -0.02, so the fourth
    // update is the first to track normally.
    if (window->m_startDelay > 0.0f)
    {
        window->m_hoverTime = 1.1f;
        window->m_hovered = child;
        window->m_startDelay -= dt;
        return;
    }
    if (child && window->m_hovered.Names(child))
    {
        // The pattern is chosen once per stay, on the update that carries the time past the
        // threshold. With updates of 0.04 the time goes 0.04, 0.08, 0.12 and the third one
        // selects; after that this test fails until the pointer has moved to something else.
        if (window->m_hoverTime < kHoverDelay)
        {
            window->m_hoverTime += dt;
            if (window->m_hoverTime >= kHoverDelay)
                if (const char* word = window->PatternWordOf(child))
                    SelectMainMenuBrickPattern(word);
        }
        return;
    }
    window->m_hoverTime = 0.0f;
    window->m_hovered = child;
    // Pointing at a button selects it, so the highlight and Return agree.
    if (window->IsTextButton(child))
        window->BringChildToFront(child);
}

void MainMenu_LaunchBall(const MousePoint& point)
{
    CBrickTeleporter* teleporter = PickRandomTeleporterBrick();
    CPlayfield* playfield = GetPlayfield();
    if (!teleporter || !teleporter->m_Sprite || !playfield)
        return;
    CSpriteList* balls = playfield->GetList(kListBalls);
    // Keeps the number of balls bounded: at eight or more, the ball at the head of the list is
    // flagged dead before another is created.
    if (balls && balls->Count() >= kMaxBalls && balls->GetHead())
        balls->GetHead()->m_Flags |= CSprite::SPRITE_DEAD;
    CBallAI* ball = playfield->CreateBall();
    if (!ball || !ball->GetSprite())
        return;
    CSprite* sprite = ball->GetSprite();
    const Vector2D from = teleporter->m_Sprite->m_Position;
    sprite->SetPosition(from);
    // From 100, 100 to a click at 400, 500 the difference is 300, 400 with length 500, so the
    // direction is 0.6, 0.8 and the velocity about 3.25, 4.33. A zero length is not normalised, as
    // that would divide by zero.
    Vector2D direction{float(point.x) - from.x, float(point.y) - from.y};
    if (Vector2D::Length(direction) != 0.0f)
        direction = Vector2D::Normalised(direction);
    ball->m_Speed = kLaunchSpeed;
    sprite->m_Velocity = Vector2D{direction.x * kLaunchSpeed, direction.y * kLaunchSpeed};
    teleporter->ShowSequence();
}

void MainMenu_ActivatePowerup(CMainMenuPowerupButton* element)
{
    CPlayfield* playfield = GetPlayfield();
    CSpriteList* ships = playfield ? playfield->GetList(kListShip) : nullptr;
    CSprite* ship = ships ? ships->GetHead() : nullptr;
    if (!element || !ship)
        return;
    PowerUpList& list = GetPowerUpList();
    // The index comes from the data and the list may be shorter than it was when the data was
    // written, so it is checked before use.
    if (element->m_PowerUp >= list.GetCount())
        return;
    if (CPowerUpBase* powerUp = list.GetAt(element->m_PowerUp))
        powerUp->Activate(PowerUpActivation{ship, false});
}
