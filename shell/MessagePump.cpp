#include "shell/MessagePump.h"

#include "foundation/ProfileSection.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/GameBase.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/ScreenFrame.h"
#include "shell/ShellSoundHooks.h"
#include "shell/StartGame.h"
#include "shell/TypedKeys.h"

namespace
{

ProfileSection g_pumpSection("ProcessSystemEvents", 0, 5.0f);
bool g_pumpRunning = false;
uint64_t g_eventCount = 0;
uint64_t g_moveCount = 0;

[[noreturn]] void ShutDown()
{
    if (CGameBase* game = GetGameObject())
        game->OnWindowClosing();
    ShellSound_StopAllSounds();
    SetShutdownFlag();
    DeleteGameObject();
    Process_Exit(0);
}

} // namespace

int TranslateVirtualKey(int virtualKey)
{
    switch (virtualKey)
    {
    case VirtualKey::F1 + 4: return TypedKey::kF5;
    case VirtualKey::Home: return TypedKey::kHome;
    case VirtualKey::Up: return TypedKey::kUp;
    case VirtualKey::Prior: return TypedKey::kPageUp;
    case VirtualKey::Tab: return GetKeyboardState().IsControlDown() ? TypedKey::kTab : 0;
    case VirtualKey::Down: return TypedKey::kDown;
    case VirtualKey::Left: return TypedKey::kLeft;
    case VirtualKey::Right: return TypedKey::kRight;
    case VirtualKey::End: return TypedKey::kEnd;
    case VirtualKey::Next: return TypedKey::kPageDown;
    case VirtualKey::Insert: return TypedKey::kInsert;
    case VirtualKey::Delete: return TypedKey::kDelete;
    case VirtualKey::F1: return TypedKey::kF1;
    case VirtualKey::F1 + 3: return TypedKey::kF4;
    case VirtualKey::F1 + 6: return TypedKey::kF7;
    case VirtualKey::F1 + 7: return TypedKey::kF8;
    case VirtualKey::F1 + 9: return TypedKey::kF10;
    case VirtualKey::F1 + 10: return TypedKey::kF11;
    case VirtualKey::F1 + 5: return TypedKey::kF6;
    case VirtualKey::F1 + 8: return TypedKey::kF9;
    case VirtualKey::F1 + 1: return TypedKey::kF2;
    default: break;
    }
    if (virtualKey >= VirtualKey::Digit0 && virtualKey <= VirtualKey::Digit0 + 9)
        return GetKeyboardState().IsControlDown() ? virtualKey : 0;
    return 0;
}

void RecordInputEvent(const PlatformEvent& event)
{
    KeyboardState& keyboard = GetKeyboardState();
    MouseState& mouse = GetMouseState();
    switch (event.type)
    {
    case PlatformEventType::MouseWheel: mouse.AddWheel(float(event.wheelDelta) / 120.0f); break;
    case PlatformEventType::KeyDown:
        // The typed code goes to the handlers before the key counts as down.
        keyboard.DeliverTypedKey(TranslateVirtualKey(event.virtualKey));
        keyboard.OnKeyDown(event.key);
        break;
    case PlatformEventType::KeyUp: keyboard.OnKeyUp(event.key); break;
    case PlatformEventType::Char: keyboard.DeliverTypedKey(event.character); break;
    case PlatformEventType::ContextMenu: keyboard.DeliverTypedKey(TypedKey::kContextMenu); break;
    case PlatformEventType::MouseMove:
        mouse.OnSystemMove(event.x < 0 ? 0 : event.x, event.y < 0 ? 0 : event.y);
        mouse.UseGameCursor();
        break;
    case PlatformEventType::MouseDown: mouse.OnButtonDown(event.button, event.doubleClick); break;
    case PlatformEventType::MouseUp: mouse.OnButtonUp(event.button); break;
    default: break;
    }
}

uint64_t MessagePump_GetEventCount()
{
    return g_eventCount;
}

uint64_t MessagePump_GetEventCountBesideMoves()
{
    return g_eventCount - g_moveCount;
}

namespace
{
// A game in the background rests a tenth of a second before each event, in
// short naps that end as soon as a close (a signal's among them) waits: the
// close, and every event queued before it, is then taken at once.
void RestInBackground()
{
    constexpr uint32_t kRest = 100;
    constexpr uint32_t kNap = 10;
    for (uint32_t rested = 0; rested < kRest && !Events_IsClosePending(); rested += kNap)
        Clock_Sleep(kNap);
}
} // namespace

void ProcessSystemEvents()
{
    if (g_pumpRunning)
        return;
    // Also ends the run when a handler leaves by an exception (a test's
    // caught exit), so the pump works again afterwards.
    struct RunningGuard
    {
        RunningGuard()
        {
            g_pumpRunning = true;
            g_pumpSection.Start();
        }
        ~RunningGuard()
        {
            g_pumpSection.Stop();
            g_pumpRunning = false;
        }
    } running;
    for (;;)
    {
        if (!Shell_IsForeground())
        {
            CGameBase* game = GetGameObject();
            if (game && game->RunsInBackground())
                Clock_Sleep(1);
            else
            {
                RestInBackground();
                Shell_SetMinimized(Window_IsMinimized());
            }
        }
        PlatformEvent event;
        if (!Events_Poll(event))
            break;
        ++g_eventCount;
        if (event.type == PlatformEventType::MouseMove)
            ++g_moveCount;
        RecordInputEvent(event);
        GameWindowProc(event);
    }
}

void GameWindowProc(const PlatformEvent& event)
{
    CGameBase* game = GetGameObject();
    switch (event.type)
    {
    case PlatformEventType::Activate:
    {
        Shell_SetActive(event.active);
        Shell_SetMinimized(Window_IsMinimized());
        const bool foreground = Shell_IsForeground();
        if (game)
        {
            game->SetGameCursor(foreground);
            GetKeyboardState().ClearAll(true);
            game->ResetFrameTimers();
        }
        if (!foreground)
            GetMouseState().ReleaseClip();
        break;
    }
    case PlatformEventType::Move:
    case PlatformEventType::Size:
        Shell_SetMinimized(Window_IsMinimized());
        if (game)
            game->SetGameCursor(Shell_IsForeground());
        break;
    case PlatformEventType::Paint:
    {
        // Full screen too: here it is a window like any other, which a window
        // manager's frame or another window uncovers. The display sends the
        // whole picture after such an event, also while the game is inactive
        // and runs no frames.
        CScreenFrame& screen = GetScreenFrame();
        if (IsDisplayReady() && Shell_IsSetupDone())
        {
            if (game)
                game->Draw();
            screen.Present();
        }
        break;
    }
    case PlatformEventType::MouseEnter: GetMouseState().RefreshSystemCursor(); break;
    case PlatformEventType::MouseLeave:
        // The cursor over the frame or outside the window: the system's.
        GetMouseState().UseSystemCursor();
        break;
    case PlatformEventType::Close:
        if (event.byPlayer && game && !game->MayCloseWindow())
            break;
        if (!event.byPlayer)
            SetQuittingAtOnce(true);
        ShutDown();
    default: break;
    }
}
