#include "tools/playtest/ScriptedInput.h"

#include <ostream>

#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/play/CPowerUpBase.h"
#include "game/play/Tutorial.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "shell/KeyboardState.h"
#include "platform/Keys.h"
#include "shell/MouseState.h"
#include "tools/playtest/Autopilot.h"
#include "tools/playtest/Options.h"

namespace
{
// The first ball leaves the ship and drops below the play area.
void DropFirstBall(CPlayfield& field)
{
    CSprite* ball = field.GetList(kListBalls)->GetHead();
    if (!ball)
        return;
    CSprite* ship = field.GetList(kListShip)->GetHead();
    CPlayerShipAI* shipAI = GetPlayerShipAI();
    if (ship && shipAI && shipAI->GetHeldBall() == ball)
        shipAI->ReleaseBall(ship);
    ball->SetPosition({ball->m_Position.x, float(field.GetPlayRect().bottom) + 40.0f});
    static_cast<CLayeredSprite*>(ball)->ResetPreviousPosition();
    ball->m_Velocity = {0.0f, 1.0f};
}

// The first ball placed with a velocity in pixels per update, its previous
// position reset: made when list 0 has none, released when the ship holds it.
void PlaceFirstBall(CPlayfield& field, const float (&ball)[4])
{
    CSprite* sprite = field.GetList(kListBalls)->GetHead();
    if (!sprite)
        sprite = field.CreateBall()->GetSprite();
    CSprite* ship = field.GetList(kListShip)->GetHead();
    CPlayerShipAI* shipAI = GetPlayerShipAI();
    if (ship && shipAI && shipAI->GetHeldBall() == sprite)
        shipAI->ReleaseBall(ship);
    sprite->SetPosition({ball[0], ball[1]});
    static_cast<CLayeredSprite*>(sprite)->ResetPreviousPosition();
    sprite->m_Velocity = {ball[2], ball[3]};
}

// The item activated as a main-menu button activates it: the list's own
// object, the ship (when there is one) as collector, not quiet.
void ActivatePowerUp(CPlayfield& field, uint32_t item)
{
    if (CPowerUpBase* powerUp = GetPowerUpList().GetAt(item))
        powerUp->Activate(PowerUpActivation{field.GetList(kListShip)->GetHead(), false});
}

// The item dropped as CPlayfield::DropPowerUp drops a given index, from a
// sprite at (ship x, 200) that is in no list (the middle of the play area
// without a ship).
void DropPowerUpAboveShip(CPlayfield& field, uint32_t item)
{
    const CSprite* ship = field.GetList(kListShip)->GetHead();
    const PlayRect& play = field.GetPlayRect();
    CLayeredSprite source;
    source.SetPosition({ship ? ship->m_Position.x : float(play.left + play.right) / 2.0f, 200.0f});
    source.ResetPreviousPosition();
    field.DropPowerUp(&source, item, false, {});
}
} // namespace

namespace Playtest
{
// The "PowerUp" items the script's activate and drop lines name, found
// once the game has started (start-up loads the list): false, with the
// script's file and line in err, for a name the list lacks.
bool FindScriptPowerUps(Options* o, std::ostream& err)
{
    auto& list = GetPowerUpList();
    for (ScriptLine& line : o->lines)
    {
        if (line.kind != ScriptLine::kActivate && line.kind != ScriptLine::kDrop)
            continue;
        line.item = list.Find(line.name.c_str(), VirtualArrayBase::kNoIndex);
        if (line.item == VirtualArrayBase::kNoIndex)
        {
            err << "playtest: " << o->script << " line " << line.number << ": no \"" << line.name
                << "\" in \"PowerUp\"\n";
            return false;
        }
    }
    return true;
}

bool InjectInputLine(const ScriptLine& line)
{
    if (line.kind == ScriptLine::kKey)
    {
        // As xdotool presses a combination: every key down in order, then up
        // in reverse. Queued: the update's event pump delivers them.
        for (int code : line.keys)
            Events_InjectKey(code, true);
        if (!line.name.empty())
            Events_InjectText(line.name.c_str());
        for (auto code = line.keys.rbegin(); code != line.keys.rend(); ++code)
            Events_InjectKey(*code, false);
    }
    else if (line.kind == ScriptLine::kType)
        Events_InjectText(line.name.c_str());
    else if (line.kind == ScriptLine::kMove || line.kind == ScriptLine::kClick ||
             line.kind == ScriptLine::kDoubleClick || line.kind == ScriptLine::kButtonDown ||
             line.kind == ScriptLine::kButtonUp)
    {
        // The script names game points; the events carry the window
        // points the pointer would be at over them.
        int x = line.value, y = line.y;
        Display_GetViewport().FrameToWindow(x, y);
        Events_InjectMouseMove(x, y);
        const bool click = line.kind == ScriptLine::kClick || line.kind == ScriptLine::kDoubleClick;
        const uint8_t button = click ? kMouseLeft : line.button;
        // A double click is two, the second press counted as the second click.
        const int presses = line.kind == ScriptLine::kDoubleClick ? 2 : 1;
        for (int press = 1; press <= presses; ++press)
        {
            if (line.kind != ScriptLine::kButtonUp && line.kind != ScriptLine::kMove)
                Events_InjectMouseButton(button, true, press, x, y);
            if (line.kind != ScriptLine::kButtonDown && line.kind != ScriptLine::kMove)
                Events_InjectMouseButton(button, false, press, x, y);
        }
    }
    else if (line.kind == ScriptLine::kHold || line.kind == ScriptLine::kLet)
        Events_InjectKey(line.keys[0], line.kind == ScriptLine::kHold);
    else if (line.kind == ScriptLine::kWheel)
        Events_InjectWheel(float(line.value));
    else
        return false;
    return true;
}

void ApplyInput(const Options& o, InputState& input, CPlayfield& field, uint32_t update)
{
    KeyboardState& keyboard = GetKeyboardState();
    if (input.releaseShoot)
    {
        keyboard.OnKeyUp(KeyCode::Space);
        input.releaseShoot = false;
    }
    for (; input.nextLine < o.lines.size() && o.lines[input.nextLine].update <= update; ++input.nextLine)
    {
        const ScriptLine& line = o.lines[input.nextLine];
        if (line.update != update || InjectInputLine(line))
            continue;
        if (line.kind == ScriptLine::kMouse)
            GetMouseState().OnSystemMove(line.value, 300);
        else if (line.kind == ScriptLine::kShoot)
        {
            keyboard.OnKeyDown(KeyCode::Space);
            input.releaseShoot = true;
        }
        else if (line.kind == ScriptLine::kDropBall)
            DropFirstBall(field);
        else if (line.kind == ScriptLine::kActivate)
            ActivatePowerUp(field, line.item);
        else if (line.kind == ScriptLine::kDrop)
            DropPowerUpAboveShip(field, line.item);
        else if (line.kind == ScriptLine::kBall)
            PlaceFirstBall(field, line.ball);
        else if (line.kind == ScriptLine::kTutorial)
            ShowTutorialPageNamed(line.name.c_str(), line.value != 0);
        else
            input.autopilot = line.value != 0;
    }
    if (input.autopilot && SteerAutopilot(field) && !input.releaseShoot)
    {
        keyboard.OnKeyDown(KeyCode::Space);
        input.releaseShoot = true;
    }
}
} // namespace Playtest
