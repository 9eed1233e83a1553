#pragma once
// The script a run reads (--script): input lines, each for one update; see
// tools/playtest/PlayDriver.h for what they say.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Playtest
{
struct ScriptLine
{
    uint32_t update;
    enum Kind
    {
        kMouse,
        kShoot,
        kAutopilot,
        kDropBall,
        kActivate,
        kDrop,
        kBall,
        kKey,
        kType,
        kTutorial,
        kClick,
        kMove,
        kButtonDown,
        kButtonUp,
        kHold,
        kLet,
        kWheel,
        kDoubleClick
    } kind;
    int32_t value;
    int32_t y = 0;      // click, double, move, down and up: the point is (value, y)
    uint8_t button = 0; // down and up
    float ball[4] = {}; // ball: x, y, vx, vy
    // activate and drop: the item's name, the line it was read from, and its
    // index in "PowerUp" once the game has started; type: the text; key: the
    // key codes of the combination, modifiers first; tutorial: the page's name.
    std::string name;
    std::vector<int> keys;
    uint32_t number = 0;
    uint32_t item = 0;
};

// A decimal number (a sign allowed for ParseSigned), all of the text, in
// range: the options' and the script's numbers.
bool ParseNumber(const std::string& text, uint32_t* out);
bool ParseSigned(const std::string& text, int32_t* out);

// A key line's combination ("alt+s", "grave"): its key codes and the text it
// types; false when a name is no key.
bool ReadKeyCombinationInto(const std::string& combination, ScriptLine* line);

// The file's lines in order, '#' comments and blank lines left out; false,
// the file and line in err, for a line that cannot be read.
bool ReadScript(const std::string& file, std::vector<ScriptLine>* lines, std::ostream& err);
} // namespace Playtest
