/*
 * Polls joysticks through SDL and turns their state into a JoystickPosition. Reads and
 * virtual-device setters share one map of open handles, filled by Open, which checks that a stored
 * handle still belongs to the device before using it again. The joystick subsystem has to be up
 * before other SDL joystick calls, so Acquire comes first on those paths.
 */
#include "platform/JoystickDevice.h"

#include "platform/SdlVideo.h"
#include "platform/TextCodec.h"

#include <SDL.h>
#include <map>

namespace
{

bool Acquire()
{
    // Has to succeed before the static below, whose initialiser runs just once, on the first call
    // that gets past this point.
    if (!SdlVideo_AcquireSubsystem(SDL_INIT_JOYSTICK))
        return false;
    // Devices are polled; their events would only fill the queue.
    static const bool ignored = SDL_JoystickEventState(SDL_IGNORE) == SDL_IGNORE;
    (void)ignored;
    return true;
}

// Keyed by device number, which SDL can give to another device later; the map owns the handles
// until they are closed.
std::map<int, SDL_Joystick*>& Opened()
{
    static std::map<int, SDL_Joystick*> opened;
    return opened;
}

// The open handle of a device number; reopened when another device has
// taken the number since (devices come and go).
SDL_Joystick* Open(int number)
{
    // Acquire is tested first because the count needs the subsystem. A negative count, SDL's error
    // result, refuses the number too.
    if (!Acquire() || number < 0 || number >= SDL_NumJoysticks())
        return nullptr;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(number);
    auto& opened = Opened();
    auto found = opened.find(number);
    if (found != opened.end())
    {
        // The instance id stays with one physical connection while numbers shift: if device 0 is
        // unplugged, the former device 1 may become 0, and the handle stored under 0 must be
        // closed and replaced.
        if (SDL_JoystickGetAttached(found->second) && SDL_JoystickInstanceID(found->second) == id)
            return found->second;
        SDL_JoystickClose(found->second);
        opened.erase(found);
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(number);
    // A failed open is not stored, so the next call tries again.
    if (joystick)
        opened[number] = joystick;
    return joystick;
}

struct HatDirection
{
    Uint8 hat;
    uint32_t pov;
};

// Eight positions clockwise in steps of 4500, used for both directions of the conversion. Centred
// has no row: it is what both lookups return when nothing matches.
constexpr HatDirection kHatDirections[] = {
    {SDL_HAT_UP, 0},       {SDL_HAT_RIGHTUP, 4500},   {SDL_HAT_RIGHT, 9000}, {SDL_HAT_RIGHTDOWN, 13500},
    {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000}, {SDL_HAT_LEFTUP, 31500},
};

uint32_t PovFromHat(Uint8 hat)
{
    for (const HatDirection& d : kHatDirections)
        if (d.hat == hat)
            return d.pov;
    return kJoystickPovCentred;
}

// Matches exactly: 9000 is right, but 4600 or 36000 gives a centred hat.
Uint8 HatFromPov(uint32_t pov)
{
    for (const HatDirection& d : kHatDirections)
        if (d.pov == pov)
            return d.hat;
    return SDL_HAT_CENTERED;
}

} // namespace

int JoystickDevice_GetCount()
{
    if (!Acquire())
        return 0;
    SDL_JoystickUpdate(); // notices devices that came or went
    const int count = SDL_NumJoysticks();
    return count < 0 ? 0 : count;
}

bool JoystickDevice_Read(int number, JoystickPosition& out)
{
    // Reset before anything can fail, so a false return leaves zero axes, no buttons and a centred
    // hat.
    out = JoystickPosition{};
    if (!Acquire())
        return false;
    // Updated before Open, so that the device list and the values read are both current.
    SDL_JoystickUpdate();
    SDL_Joystick* joystick = Open(number);
    if (!joystick)
        return false;
    const int axes = SDL_JoystickNumAxes(joystick);
    // Lets the axis number pick the field; the loop's limit of 4 must match this array.
    int32_t* const fields[] = {&out.x, &out.y, &out.z, &out.r};
    for (int axis = 0; axis < 4 && axis < axes; ++axis)
        *fields[axis] = SDL_JoystickGetAxis(joystick, axis);
    const int buttons = SDL_JoystickNumButtons(joystick);
    // Stops at 32, the width of the mask; a larger shift would be undefined. Button index 3 sets
    // bit value 8.
    for (int button = 0; button < buttons && button < 32; ++button)
        if (SDL_JoystickGetButton(joystick, button))
            out.buttons |= 1u << button;
    if (SDL_JoystickNumHats(joystick) > 0)
        out.pov = PovFromHat(SDL_JoystickGetHat(joystick, 0));
    return true;
}

bool JoystickDevice_GetName(int number, std::string& out)
{
    out.clear();
    if (!Acquire() || number < 0 || number >= SDL_NumJoysticks())
        return false;
    const char* name = SDL_JoystickNameForIndex(number);
    if (!name || !*name)
        return false;
    out = TextCodec_Utf8ToLatin1(name);
    return true;
}

void JoystickDevice_CloseAll()
{
    // The handles are dead once closed, so the map is emptied right after and a later Open starts
    // anew.
    for (auto& [number, joystick] : Opened())
        SDL_JoystickClose(joystick);
    Opened().clear();
}

int JoystickDevice_AttachVirtual(const char* name, int axes, int buttons, int hats)
{
    if (!Acquire())
        return -1;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

bool JoystickDevice_DetachVirtual(int number)
{
    if (!Acquire())
        return false;
    // Our own handle is closed and forgotten before the device goes, so no entry is left for it
    // under this number.
    auto found = Opened().find(number);
    if (found != Opened().end())
    {
        SDL_JoystickClose(found->second);
        Opened().erase(found);
    }
    return SDL_JoystickDetachVirtual(number) == 0;
}

bool JoystickDevice_SetVirtualAxis(int number, int axis, int16_t value)
{
    SDL_Joystick* joystick = Open(number);
    return joystick && SDL_JoystickSetVirtualAxis(joystick, axis, value) == 0;
}

bool JoystickDevice_SetVirtualButton(int number, int button, bool down)
{
    SDL_Joystick* joystick = Open(number);
    return joystick && SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool JoystickDevice_SetVirtualHat(int number, int hat, uint32_t pov)
{
    SDL_Joystick* joystick = Open(number);
    // A pov outside the table centres the hat.
    return joystick && SDL_JoystickSetVirtualHat(joystick, hat, HatFromPov(pov)) == 0;
}
