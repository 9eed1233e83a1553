/*
 * Builds a player's control set: the actions are defined first, then bound to built-in inputs, and
 * saved bindings go over them last. Players beyond the third get no built-in inputs.
 */
#include "game/controls/DefaultControls.h"

#include "foundation/LocalizedText.h"
#include "game/controls/CControlSet.h"
#include "ui/JWindowToolkit.h"

namespace
{
const LocalizedText s_shoot("Shoot", "Player action: fire, launch the ball");
const LocalizedText s_timeout("Timeout", "Player action: open the in-game menu");
const LocalizedText s_general("General", "Group of the player actions");

struct DefaultBinding
{
    uint32_t key;
    uint32_t secondKey;
    uint32_t joystickMask;
    uint32_t mouseMask;
};

// Shoot, then Timeout, for players 0-2. Keys are scan codes.
constexpr DefaultBinding kDefaults[3][kPlayerActionCount] = {
    {{57, 0, 1, 1}, {69, 0, 256, 2}}, // space bar, Pause
    {{76, 0, 1, 0}, {0, 0, 0, 0}},    // keypad 5
    {{29, 0, 1, 0}, {0, 0, 0, 0}},    // left Ctrl
};
} // namespace

CControlSet* SetDefaultControlBindings(uint32_t player)
{
    auto* set = new CControlSet(true, player, -1, kPlayerActionCount);
    // The group and name become settings keys, so they are taken in English and do not change with
    // the language.
    set->DefineAction(kActionShoot, s_general.GetEnglish(), s_shoot.GetEnglish(), ControlBinding::kOnce, 250, 0);
    set->DefineAction(kActionTimeout, s_general.GetEnglish(), s_timeout.GetEnglish(), ControlBinding::kOnce, 250, 0);
    if (player < 3)
        for (uint32_t action = 0; action < kPlayerActionCount; ++action)
        {
            const DefaultBinding& b = kDefaults[player][action];
            set->SetBinding(action, b.key, b.secondKey, b.joystickMask, b.mouseMask);
        }
    // Stored before Load, which may overwrite the bindings and falls back on these defaults for a
    // damaged entry.
    set->StoreDefaults();
    set->Load(nullptr);
    if (player == 0)
        SetJWindowInputBindings(set, 1, 0);
    return set;
}
