/*
 * Turns a script's text into ScriptLine records, one for each line that is neither blank nor a
 * comment. ReadScript cuts a line into an update number, a command word and the rest, and the
 * command's branch checks the rest with the small parsers above it. The first line that cannot be
 * read ends the reading. Records keep the file's order and are not sorted here: ApplyInput walks
 * them once with a single index and passes over a line whose update has gone by, so updates must
 * not decrease down the file.
 */
#include "tools/playtest/Script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/Events.h"
#include "platform/Keys.h"

namespace
{
// A decimal number, all of the text, finite.
bool ParseDecimal(const std::string& text, float* out)
{
    if (text.empty() || text.size() > 32)
        return false;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so "1.5x" leaves end short of the text.
    // An overflow such as "1e99" comes back infinite and is refused here too.
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return false;
    for (char c : text)
        if (!std::strchr("0123456789+-.eE", c))
            return false; // no hex, no "inf" or "nan"
    *out = value;
    return true;
}

// "alt+s": the key codes of each '+'-separated xdotool key name; false when
// a name is no key.
bool ReadKeyCombination(const std::string& text, std::vector<int>* keys)
{
    size_t start = 0;
    // start may equal the size, so the empty name after the plus in "alt+" is still looked up
    // instead of being passed over.
    while (start <= text.size())
    {
        const size_t plus = text.find('+', start);
        const std::string name = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const int code = Keys_KeyCodeFromName(name.c_str());
        if (code == 0)
            return false;
        // Codes found before a bad name stay in keys, so after a false the caller must not use
        // them.
        keys->push_back(code);
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    return !keys->empty();
}

// The text a window system types for the combination, as X does for xdotool's
// keys: the last key's character ("a", "A" with shift, "3", "`" for grave, a
// blank for space); none with ctrl or alt held, or for a key that types none.
std::string TextOfKeyCombination(const std::string& text)
{
    const size_t plus = text.find_last_of('+');
    const std::string key = plus == std::string::npos ? text : text.substr(plus + 1);
    // For "ctrl+a" held is "ctrl+" and key is "a"; a lone key leaves held empty.
    const std::string held = plus == std::string::npos ? std::string() : text.substr(0, plus + 1);
    std::string lowered = held;
    for (char& c : lowered)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // Substrings are matched in lower case, so sided names such as "Control_L" or "Alt_R" count as
    // well.
    if (lowered.find("ctrl") != std::string::npos || lowered.find("control") != std::string::npos ||
        lowered.find("alt") != std::string::npos)
        return {};
    const bool shift = lowered.find("shift") != std::string::npos;
    if (key == "grave")
        return "`";
    if (key == "space")
        return " ";
    // Longer names, such as "Return", type nothing; only their key codes are sent.
    if (key.size() != 1 || !std::isgraph(static_cast<unsigned char>(key[0])))
        return {};
    const char c = key[0];
    return std::string(1, shift ? char(std::toupper(static_cast<unsigned char>(c))) : c);
}
} // namespace

namespace Playtest
{
bool ParseNumber(const std::string& text, uint32_t* out)
{
    // Ten digits is the length of 4294967295, the largest value allowed, so the 64-bit sum cannot
    // overflow before the range check. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint64_t(c - '0');
    }
    if (value > UINT32_MAX)
        return false;
    *out = uint32_t(value);
    return true;
}

bool ParseSigned(const std::string& text, int32_t* out)
{
    uint32_t magnitude = 0;
    const bool negative = !text.empty() && text[0] == '-';
    // The sign is cut off first, so "-" alone leaves an empty text and fails, as does "+5".
    // Holding the magnitude to 0x7FFFFFFF keeps the negation in range, which also refuses
    // -2147483648.
    if (!ParseNumber(negative ? text.substr(1) : text, &magnitude) || magnitude > 0x7FFFFFFFu)
        return false;
    *out = negative ? -int32_t(magnitude) : int32_t(magnitude);
    return true;
}

bool ReadKeyCombinationInto(const std::string& combination, ScriptLine* line)
{
    line->kind = ScriptLine::kKey;
    line->name = TextOfKeyCombination(combination);
    // Codes are appended, so line must come in with no keys. The kind and the text are set even
    // when this fails.
    return ReadKeyCombination(combination, &line->keys);
}

bool ReadScript(const std::string& file, std::vector<ScriptLine>* lines, std::ostream& err)
{
    std::ifstream in(file);
    if (!in)
    {
        err << "playtest: cannot read the script \"" << file << "\"\n";
        return false;
    }
    std::string text;
    // Blank and comment lines are counted too, so the number matches the one an editor shows.
    for (uint32_t number = 1; std::getline(in, text); ++number)
    {
        // getline leaves the carriage return of a CRLF file where the stream does not translate
        // line ends; it would otherwise become part of a name.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text[start] == '#')
            continue;
        std::istringstream words(text);
        std::string update, what, value, extra;
        // "120 drop Big Ball" gives update "120", what "drop" and rest "Big Ball"; value is then
        // "Big" and extra "Ball".
        words >> update >> what;
        // A power-up's name is the rest of the line, spaces and all.
        std::string rest;
        std::getline(words, rest);
        const size_t first = rest.find_first_not_of(" \t");
        rest =
            first == std::string::npos ? std::string() : rest.substr(first, rest.find_last_not_of(" \t") + 1 - first);
        std::istringstream(rest) >> value >> extra;
        ScriptLine line{};
        line.number = number;
        // A bad update number makes every branch below fail its test and ends in the error report.
        bool ok = ParseNumber(update, &line.update);
        // The order of the branches matters: those that take several words, or check extra
        // themselves, stand before the test that refuses a second word for all the later ones.
        if (ok && (what == "activate" || what == "drop") && !rest.empty())
        {
            line.kind = what == "activate" ? ScriptLine::kActivate : ScriptLine::kDrop;
            line.name = rest;
        }
        else if (ok && what == "type" && !rest.empty())
        {
            // The text comes from the trimmed rest: blanks inside it are kept, those at its ends
            // are lost.
            line.kind = ScriptLine::kType;
            line.name = rest;
        }
        else if (ok && what == "tutorial" && !rest.empty())
        {
            // A page's name may hold spaces; a last word "force" is not part of it.
            line.kind = ScriptLine::kTutorial;
            line.name = rest;
            // "Two Balls force" has its last blank at 9, so value becomes 1 and the name is cut
            // back to "Two Balls". A lone "force" has no blank and stays a page's name.
            const size_t last = rest.find_last_of(" \t");
            if (last != std::string::npos && rest.substr(last + 1) == "force")
            {
                line.value = 1;
                line.name = rest.substr(0, rest.find_last_not_of(" \t", last) + 1);
            }
        }
        else if (ok && what == "key" && !value.empty() && extra.empty())
        {
            ok = ReadKeyCombinationInto(value, &line);
        }
        else if (ok && what == "ball")
        {
            line.kind = ScriptLine::kBall;
            std::istringstream numbers(rest);
            std::string word;
            int count = 0;
            // count is tested before the write, so a fifth word fails without touching memory past
            // ball[3]; fewer than four fail after the loop.
            while (ok && numbers >> word)
                ok = count < 4 && ParseDecimal(word, &line.ball[count++]);
            ok = ok && count == 4;
        }
        else if (ok && (what == "click" || what == "double" || what == "move"))
        {
            line.kind = what == "click"    ? ScriptLine::kClick
                        : what == "double" ? ScriptLine::kDoubleClick
                                           : ScriptLine::kMove;
            std::istringstream numbers(rest);
            std::string x, y, more;
            numbers >> x >> y >> more;
            // A missing coordinate is left empty, which ParseSigned refuses.
            ok = more.empty() && ParseSigned(x, &line.value) && ParseSigned(y, &line.y);
        }
        else if (ok && (what == "down" || what == "up"))
        {
            line.kind = what == "down" ? ScriptLine::kButtonDown : ScriptLine::kButtonUp;
            std::istringstream words3(rest);
            std::string x, y, button, more;
            words3 >> x >> y >> button >> more;
            // 0 marks a missing or unknown button and is refused below, so no button constant may
            // be 0.
            line.button = button == "left"     ? kMouseLeft
                          : button == "right"  ? kMouseRight
                          : button == "middle" ? kMouseMiddle
                                               : 0;
            ok = more.empty() && line.button != 0 && ParseSigned(x, &line.value) && ParseSigned(y, &line.y);
        }
        else if (ok && !extra.empty())
            ok = false;
        else if (ok && (what == "hold" || what == "let"))
        {
            line.kind = what == "hold" ? ScriptLine::kHold : ScriptLine::kLet;
            // The word is looked up whole, not split at '+': InjectInputLine sends only keys[0]
            // for these two.
            const int code = Keys_KeyCodeFromName(value.c_str());
            line.keys.push_back(code);
            ok = code != 0;
        }
        else if (ok && what == "wheel")
        {
            line.kind = ScriptLine::kWheel;
            ok = ParseSigned(value, &line.value);
        }
        else if (ok && what == "mouse")
        {
            line.kind = ScriptLine::kMouse;
            // This is the x alone; ApplyInput supplies a fixed y of 300.
            ok = ParseSigned(value, &line.value);
        }
        else if (ok && what == "shoot" && value.empty())
            line.kind = ScriptLine::kShoot;
        else if (ok && what == "drop-ball" && value.empty())
            line.kind = ScriptLine::kDropBall;
        else if (ok && what == "autopilot" && (value == "on" || value == "off"))
        {
            line.kind = ScriptLine::kAutopilot;
            line.value = value == "on" ? 1 : 0;
        }
        else
            ok = false;
        // Lines read before the bad one are already in the caller's list and stay there.
        if (!ok)
        {
            err << "playtest: " << file << " line " << number << ": cannot read \"" << text << "\"\n";
            return false;
        }
        lines->push_back(line);
    }
    return true;
}
} // namespace Playtest
