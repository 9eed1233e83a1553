/*
 * Translates between USB usage ids, PC scan codes, virtual keys and key names. The rows of kKeys
 * are the one source; lookup tables built from them on first use turn searches by usage or scan
 * code into array reads. The name functions go through SDL's scancodes, which are the same numbers
 * as the usages here, and then through those tables. 0 means "no such key" for codes and usages
 * alike, so it cannot stand for a real one.
 */
#include "platform/Keys.h"

#include "platform/SdlVideo.h"
#include "platform/TextCodec.h"

#include <SDL.h>
#include <array>

namespace
{

// One physical key. The last field is 0 when Num Lock makes no difference. The scan code tells
// apart keys that share a virtual key: the main Return is 0x1C and the keypad's 0x11C.
struct KeyEntry
{
    int usage;
    int keyCode;
    int virtualKey;
    int withoutNumLock; // keypad keys: the virtual key while Num Lock is off
};

namespace VK = VirtualKey;

// USB usage ids (SDL's scancodes) against PC set-1 scan codes and Windows
// virtual keys. Extended keys carry 0x100, as Windows reports them: note
// that Num Lock is the extended 0x45 and Pause the plain one.
constexpr KeyEntry kKeys[] = {
    {4, 0x1E, 'A', 0},
    {5, 0x30, 'B', 0},
    {6, 0x2E, 'C', 0},
    {7, 0x20, 'D', 0},
    {8, 0x12, 'E', 0},
    {9, 0x21, 'F', 0},
    {10, 0x22, 'G', 0},
    {11, 0x23, 'H', 0},
    {12, 0x17, 'I', 0},
    {13, 0x24, 'J', 0},
    {14, 0x25, 'K', 0},
    {15, 0x26, 'L', 0},
    {16, 0x32, 'M', 0},
    {17, 0x31, 'N', 0},
    {18, 0x18, 'O', 0},
    {19, 0x19, 'P', 0},
    {20, 0x10, 'Q', 0},
    {21, 0x13, 'R', 0},
    {22, 0x1F, 'S', 0},
    {23, 0x14, 'T', 0},
    {24, 0x16, 'U', 0},
    {25, 0x2F, 'V', 0},
    {26, 0x11, 'W', 0},
    {27, 0x2D, 'X', 0},
    {28, 0x15, 'Y', 0},
    {29, 0x2C, 'Z', 0},
    {30, 0x02, '1', 0},
    {31, 0x03, '2', 0},
    {32, 0x04, '3', 0},
    {33, 0x05, '4', 0},
    {34, 0x06, '5', 0},
    {35, 0x07, '6', 0},
    {36, 0x08, '7', 0},
    {37, 0x09, '8', 0},
    {38, 0x0A, '9', 0},
    {39, 0x0B, '0', 0},
    {40, 0x1C, VK::Return, 0},
    {41, 0x01, VK::Escape, 0},
    {42, 0x0E, VK::Back, 0},
    {43, 0x0F, VK::Tab, 0},
    {44, 0x39, VK::Space, 0},
    {45, 0x0C, 0xBD, 0},
    {46, 0x0D, 0xBB, 0},
    {47, 0x1A, 0xDB, 0},
    {48, 0x1B, 0xDD, 0},
    {49, 0x2B, 0xDC, 0},
    {50, 0x2B, 0xDC, 0},
    {51, 0x27, 0xBA, 0},
    {52, 0x28, 0xDE, 0},
    {53, 0x29, 0xC0, 0},
    {54, 0x33, 0xBC, 0},
    {55, 0x34, 0xBE, 0},
    {56, 0x35, 0xBF, 0},
    {57, 0x3A, VK::Capital, 0},
    {58, 0x3B, VK::F1, 0},
    {59, 0x3C, VK::F1 + 1, 0},
    {60, 0x3D, VK::F1 + 2, 0},
    {61, 0x3E, VK::F1 + 3, 0},
    {62, 0x3F, VK::F1 + 4, 0},
    {63, 0x40, VK::F1 + 5, 0},
    {64, 0x41, VK::F1 + 6, 0},
    {65, 0x42, VK::F1 + 7, 0},
    {66, 0x43, VK::F1 + 8, 0},
    {67, 0x44, VK::F1 + 9, 0},
    {68, 0x57, VK::F1 + 10, 0},
    {69, 0x58, VK::F1 + 11, 0},
    {70, 0x137, VK::Snapshot, 0},
    {71, 0x46, VK::Scroll, 0},
    {72, 0x45, VK::Pause, 0},
    {73, 0x152, VK::Insert, 0},
    {74, 0x147, VK::Home, 0},
    {75, 0x149, VK::Prior, 0},
    {76, 0x153, VK::Delete, 0},
    {77, 0x14F, VK::End, 0},
    {78, 0x151, VK::Next, 0},
    {79, 0x14D, VK::Right, 0},
    {80, 0x14B, VK::Left, 0},
    {81, 0x150, VK::Down, 0},
    {82, 0x148, VK::Up, 0},
    {83, 0x145, VK::NumLock, 0},
    {84, 0x135, VK::Divide, 0},
    {85, 0x37, VK::Multiply, 0},
    {86, 0x4A, VK::Subtract, 0},
    {87, 0x4E, VK::Add, 0},
    {88, 0x11C, VK::Return, 0},
    {89, 0x4F, VK::Numpad0 + 1, VK::End},
    {90, 0x50, VK::Numpad0 + 2, VK::Down},
    {91, 0x51, VK::Numpad0 + 3, VK::Next},
    {92, 0x4B, VK::Numpad0 + 4, VK::Left},
    {93, 0x4C, VK::Numpad0 + 5, VK::Clear},
    {94, 0x4D, VK::Numpad0 + 6, VK::Right},
    {95, 0x47, VK::Numpad0 + 7, VK::Home},
    {96, 0x48, VK::Numpad0 + 8, VK::Up},
    {97, 0x49, VK::Numpad0 + 9, VK::Prior},
    {98, 0x52, VK::Numpad0, VK::Insert},
    {99, 0x53, VK::Decimal, VK::Delete},
    {100, 0x56, 0xE2, 0},
    {101, 0x15D, VK::Apps, 0},
    {103, 0x59, 0x92, 0},
    {104, 0x64, VK::F1 + 12, 0},
    {105, 0x65, VK::F1 + 13, 0},
    {106, 0x66, VK::F1 + 14, 0},
    {107, 0x67, VK::F1 + 15, 0},
    {108, 0x68, VK::F1 + 16, 0},
    {109, 0x69, VK::F1 + 17, 0},
    {110, 0x6A, VK::F1 + 18, 0},
    {111, 0x6B, VK::F1 + 19, 0},
    {112, 0x6C, VK::F1 + 20, 0},
    {113, 0x6D, VK::F1 + 21, 0},
    {114, 0x6E, VK::F1 + 22, 0},
    {115, 0x76, VK::F1 + 23, 0},
    {127, 0x120, 0xAD, 0},
    {128, 0x130, 0xAF, 0},
    {129, 0x12E, 0xAE, 0},
    {133, 0x7E, 0xC2, 0},
    {135, 0x73, 0xC1, 0},
    {136, 0x70, 0x15, 0},
    {137, 0x7D, 0xDC, 0},
    {138, 0x79, 0x1C, 0},
    {139, 0x7B, 0x1D, 0},
    {144, 0x72, 0x15, 0},
    {145, 0x71, 0x19, 0},
    {224, 0x1D, VK::Control, 0},
    {225, 0x2A, VK::Shift, 0},
    {226, 0x38, VK::Menu, 0},
    {227, 0x15B, VK::LeftWindows, 0},
    {228, 0x11D, VK::Control, 0},
    {229, 0x36, VK::Shift, 0},
    {230, 0x138, VK::Menu, 0},
    {231, 0x15C, VK::RightWindows, 0},
    // SDL's own numbers past the USB range for the media keys.
    {258, 0x119, 0xB0, 0},
    {259, 0x110, 0xB1, 0},
    {260, 0x124, 0xB2, 0},
    {261, 0x122, 0xB3, 0},
    {262, 0x120, 0xAD, 0},
    {282, 0x15F, VK::Sleep, 0},
};

// Must stay above the largest usage and the largest scan code in kKeys, now 282 and 0x15F (351):
// the Tables constructor uses both as subscripts without a check.
constexpr int kTableSize = 512;

// Holds pointers into kKeys, which lives as long as the program. Slots without a row stay null or
// 0 from the initialisers, and the lookups pass that on as "no such key".
struct Tables
{
    std::array<const KeyEntry*, kTableSize> byUsage{};
    std::array<int, kTableSize> usageByKeyCode{};

    Tables()
    {
        for (const KeyEntry& entry : kKeys)
        {
            // Usages are unique in the list, but scan codes are not: 0x2B stands at usages 49 and
            // 50, and 0x120 at 127 and 262. The reverse table keeps 49 and 127, so usage 50 turned
            // into a code and back comes out as 49. Changing the order of such rows changes the
            // result.
            byUsage[entry.usage] = &entry;
            // The first usage listed for a scan code is the key that has it.
            if (usageByKeyCode[entry.keyCode] == 0)
                usageByKeyCode[entry.keyCode] = entry.usage;
        }
    }
};

const Tables& GetTables()
{
    // Built once, on the first lookup; the language makes that initialisation safe when threads
    // race to it.
    static const Tables tables;
    return tables;
}

const KeyEntry* FindByUsage(int usage)
{
    // The range test comes before the subscript. A usage inside the range but without a row, such
    // as 102, gives null as well.
    return usage > 0 && usage < kTableSize ? GetTables().byUsage[usage] : nullptr;
}

} // namespace

int Keys_KeyCodeFromUsage(int usage)
{
    const KeyEntry* entry = FindByUsage(usage);
    return entry ? entry->keyCode : 0;
}

int Keys_UsageFromKeyCode(int keyCode)
{
    // Codes carry their 0x100 bit here: 0x1C gives usage 40, 0x11C gives 88.
    return keyCode > 0 && keyCode < kTableSize ? GetTables().usageByKeyCode[keyCode] : 0;
}

int Keys_VirtualKeyFromUsage(int usage, bool numLock)
{
    const KeyEntry* entry = FindByUsage(usage);
    if (!entry)
        return 0;
    // Usage 95 is Numpad0 + 7 with Num Lock on and Home with it off. Usage 4 has no second key and
    // is 'A' either way. Left and right Shift, 225 and 229, both give Shift, so a caller that must
    // tell them apart needs the scan code.
    return !numLock && entry->withoutNumLock ? entry->withoutNumLock : entry->virtualKey;
}

int Keys_KeyCodeFromName(const char* name)
{
    if (!name || !*name)
        return 0;
    // The X key names that differ from SDL's scancode names; the rest match
    // SDL's once '_' reads as a space.
    static const struct
    {
        const char* x;
        const char* sdl;
    } kAliases[] = {
        {"alt", "Left Alt"},
        {"alt_l", "Left Alt"},
        {"alt_r", "Right Alt"},
        {"ctrl", "Left Ctrl"},
        {"control", "Left Ctrl"},
        {"control_l", "Left Ctrl"},
        {"control_r", "Right Ctrl"},
        {"shift", "Left Shift"},
        {"shift_l", "Left Shift"},
        {"shift_r", "Right Shift"},
        {"super", "Left GUI"},
        {"page_up", "PageUp"},
        {"prior", "PageUp"},
        {"page_down", "PageDown"},
        {"next", "PageDown"},
        {"kp_enter", "Keypad Enter"},
        {"caps_lock", "CapsLock"},
        {"num_lock", "Numlock"},
        {"grave", "`"},
    };
    std::string wanted = name;
    // Compares the caller's name, not the replaced one, so an alias is applied once and never
    // chained. Case does not matter: "Control_L" becomes "Left Ctrl", usage 224, and in the end
    // scan code 0x1D.
    for (const auto& alias : kAliases)
        if (SDL_strcasecmp(alias.x, name) == 0)
            wanted = alias.sdl;
    // Lets names without an alias through: "left_shift" becomes "left shift", which SDL matches
    // regardless of case. The alias results hold no '_' and pass unchanged.
    for (char& c : wanted)
        c = c == '_' ? ' ' : c;
    const SDL_Scancode usage = SDL_GetScancodeFromName(wanted.c_str());
    // A key that SDL knows but kKeys does not list also ends as 0.
    return usage == SDL_SCANCODE_UNKNOWN ? 0 : Keys_KeyCodeFromUsage(int(usage));
}

bool Keys_GetName(int keyCode, std::string& out)
{
    out.clear();
    const int usage = Keys_UsageFromKeyCode(keyCode);
    // The table lookup comes first, so an unknown code fails without bringing up SDL's video side.
    if (usage == 0 || !SdlVideo_Acquire())
        return false;
    // Goes through the current keyboard layout, so the name is what the key types and not its
    // position: scan code 0x10 is usage 20, named "Q" on a US layout and "A" on a French one. For
    // a scan code shared by two usages, the name is that of the first one listed.
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(usage));
    const char* name = key != SDLK_UNKNOWN ? SDL_GetKeyName(key) : nullptr;
    // Keys without a name in SDL fail here, with out still empty from the clear above.
    if (!name || !*name)
        return false;
    out = TextCodec_Utf8ToLatin1(name);
    return true;
}
