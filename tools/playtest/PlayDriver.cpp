#include "tools/playtest/PlayDriver.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "foundation/File.h"
#include "foundation/Ini.h"
#include "foundation/R250Random.h"
#include "foundation/SettingsFile.h"
#include "foundation/Str.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPlugAcid.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CControlSet.h"
#include "game/play/CBallAI.h"
#include "game/app/CBrickGame.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/CTimedCallbackList.h"
#include "game/play/BrickGameHooks.h"
#include "game/frontend/MainMenu.h"
#include "tools/playtest/PlayTestState.h"
#include "game/powerups/CPowerUpBase.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CFlockingSimulation.h"
#include "game/rounds/CSeaWeed.h"
#include "game/rounds/CSmokeGenerator.h"
#include "game/rounds/CRoundSetInfoCache.h"
#include "game/rounds/CRoundSet.h"
#include "game/rounds/CStats.h"
#include "game/rounds/Tutorial.h"
#include "images/CDirtyRectFrame.h"
#include "images/CTGAFileIO.h"
#include "images/TimedTextBox.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/FakeClock.h"
#include "platform/FileSystem.h"
#include "platform/Keys.h"
#include "platform/Process.h"
#include "platform/ScopedEnvironment.h"
#include "platform/Window.h"
#include "shell/GameBase.h"
#include "shell/KeyboardState.h"
#include "shell/MessagePump.h"
#include "shell/MouseState.h"
#include "shell/ScreenFrame.h"
#include "shell/StartGame.h"
#include "shell/UiTrace.h"
#include "ui/CScreenWindow.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundSystem.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kSpaceBar = 57;
constexpr uint32_t kStartTick = 0x10000;
constexpr uint64_t kCountsPerSecond = 60000;
constexpr uint64_t kCountsPerUpdate = 1000;
constexpr float kUpdateStep = 1.0f / 60.0f;

std::string g_defaultData;

constexpr const char* kUsage =
    "usage: playtest [options]\n"
    "  --data DIR              the data folder (default: the build's generated one)\n"
    "  --overlay DIR           a folder laid out as the data folder, copied over the run's copy of the data\n"
    "  --work DIR              the work folder the run writes into, kept (default: a new temporary one)\n"
    "  --scene ballbox|bricks  a scene on the game's playfield (default ballbox)\n"
    "  --round-name NAME       a round of \"Rounds\" laid out on the playfield\n"
    "  --roundset NAME         a new game of the round set, played by the whole game\n"
    "  --round N               the round the new game starts from (default 0)\n"
    "  --menu                  the whole game in its main menu\n"
    "  --depth 16|32           the screen's bit depth (default 16)\n"
    "  --difficulty 0..3       the new game's difficulty (default 1)\n"
    "  --detail 0|1|2          the background detail level (default 2)\n"
    "  --seed N                the generators' seed (default 1)\n"
    "  --balls N               balls in flight beside the served one\n"
    "  --updates N             updates to run, one sixtieth of a second each\n"
    "  --autopilot             the ship follows the ball and serves it\n"
    "  --script FILE           lines \"UPDATE mouse X|shoot|autopilot on|off|drop-ball\" and\n"
    "                          \"UPDATE activate NAME|drop NAME\" (NAME: an item of \"PowerUp\", spaces allowed),\n"
    "                          \"UPDATE ball X Y VX VY\" (the first ball placed, velocity in pixels per update),\n"
    "                          \"UPDATE key NAME\" (an xdotool key name or combination: Return, F10, alt+s; a\n"
    "                          key that types a character types it, as X does: w, shift+w, grave),\n"
    "                          \"UPDATE type TEXT\" (the rest of the line typed), \"UPDATE move X Y\" and\n"
    "                          \"UPDATE click X Y\" (the pointer moved over a game point; click: a left click\n"
    "                          there), \"UPDATE down X Y BUTTON\" and \"UPDATE up X Y BUTTON\" (left, right or\n"
    "                          middle, pressed or let go there), \"UPDATE hold KEY\" and \"UPDATE let KEY\" (a key\n"
    "                          such as shift, ctrl or alt kept down until let go), \"UPDATE wheel N\" (N notches,\n"
    "                          negative towards the user) and \"UPDATE tutorial NAME\" (the tutorial page of that\n"
    "                          name shown; a last word \"force\" shows it again)\n"
    "  --draw                  draw every update\n"
    "  --trace FILE            one line per update: state hash, the first ball's position, velocity, speed\n"
    "  --json                  the final state as JSON, dissolving (bricks an acid ball is eating),\n"
    "                          rings_this_round, rings_banked, ship_starfish, balls_with_starfish,\n"
    "                          powerups_dropped, powerups_collected, shots_fired, special_balls (power-ups\n"
    "                          that gave the balls a plug-in), round_updates ([round, updates] per round\n"
    "                          completed: the updates from its start to its completion), demo_frames (updates\n"
    "                          that played a demo's frame), demo_listener_calls, game_state (MainMenu,\n"
    "                          Playing, Interlude), text_boxes (the texts shown in the timed text box),\n"
    "                          tutorial_pages (the tutorial pages whose window opened, in order),\n"
    "                          windows (the windows opened from update 1 on, by title), front_window,\n"
    "                          new_games ([difficulty, round] per new game), continued_games, players\n"
    "                          (names in statistics order), current_player and saved (the files under\n"
    "                          the data folder that object saves wrote during the updates, in order)\n"
    "                          among it; with --attract also commercials_started, resident_kb_first and\n"
    "                          resident_kb_last (the process's size at the second and the last start)\n"
    "  --record FILE           whole games: \"!\" at update 1 and again after the last, the recording\n"
    "                          (the data's \"Demo.Demo\") copied to FILE\n"
    "  --play-demo FILE        whole games: FILE copied to the data's \"Demo.Demo\", \"@\" at update 1\n"
    "  --attract               with --menu: \"#\" at update 1 and again after each return to the menu\n"
    "  --lists                 each list's sprites after the run\n"
    "  --dump-frame N FILE     the frame drawn at update N, as TGA\n"
    "  --load-every-item       after start-up, every item of every list the game set up is read as\n"
    "                          its list reads it (which saves back a file not in the engine's saved form)\n"
    "  --fail-save NAME        every save of a file of that name fails as a full disk would, after\n"
    "                          the checks before the write passed\n"
    "  --help                  this text\n";

struct ScriptLine
{
    uint32_t update;
    enum Kind
    {
        kMouse, kShoot, kAutopilot, kDropBall, kActivate, kDrop, kBall, kKey, kType, kTutorial,
        kClick, kMove, kButtonDown, kButtonUp, kHold, kLet, kWheel
    } kind;
    int32_t value;
    int32_t y = 0;      // click, move, down and up: the point is (value, y)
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

struct Options
{
    std::string data;
    std::string overlay; // copied over the run's copy of the data when given
    uint32_t depth = 16;
    uint32_t difficulty = 1;
    uint32_t seed = 1;
    std::string scene = "ballbox";
    bool sceneGiven = false;
    std::string roundName; // in place of the scene when given
    std::string work;      // empty: a new temporary folder
    std::string roundSet;  // with round: a new game in place of the scene
    uint32_t round = 0;
    bool roundSetGiven = false;
    uint32_t detail = 2;
    uint32_t balls = 0;
    std::string script;
    bool autopilot = false;
    uint32_t updates = 0;
    bool draw = false;
    std::string trace;
    bool json = false;
    bool lists = false;
    uint32_t dumpUpdate = 0;
    std::string dumpFile;
    std::vector<ScriptLine> lines;
    std::filesystem::path workPath; // absolute, made by PrepareWorkFolder
    bool ownsWork = false;          // a temporary folder, removed at the end
    bool menu = false; // the whole game in its main menu
    std::string record;   // whole games: "!" at update 1 and after the last, the demo copied here
    std::string playDemo; // whole games: copied to the data's "Demo.Demo", "@" at update 1
    bool attract = false; // with --menu: "#" at update 1 and after each return to the menu
    std::string failSave; // a file name whose saves fail at the write
    bool loadEveryItem = false; // after start-up, every item of every registered list read

    // The main menu or a new game, which the game object runs; else a scene
    // or a round by name on the bare playfield.
    bool WholeGame() const { return menu || roundSetGiven; }
};

// What the scripted and automatic input carries from one update to the next.
struct InputState
{
    bool autopilot = false;
    bool releaseShoot = false; // the shot's key goes up in the next update
    size_t nextLine = 0;
};

bool ParseNumber(const std::string& text, uint32_t* out)
{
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
    if (!ParseNumber(negative ? text.substr(1) : text, &magnitude) || magnitude > 0x7FFFFFFFu)
        return false;
    *out = negative ? -int32_t(magnitude) : int32_t(magnitude);
    return true;
}

// A decimal number, all of the text, finite.
bool ParseDecimal(const std::string& text, float* out)
{
    if (text.empty() || text.size() > 32)
        return false;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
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
    while (start <= text.size())
    {
        const size_t plus = text.find('+', start);
        const std::string name = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const int code = Keys_KeyCodeFromName(name.c_str());
        if (code == 0)
            return false;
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
    const std::string held = plus == std::string::npos ? std::string() : text.substr(0, plus + 1);
    std::string lowered = held;
    for (char& c : lowered)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lowered.find("ctrl") != std::string::npos || lowered.find("control") != std::string::npos ||
        lowered.find("alt") != std::string::npos)
        return {};
    const bool shift = lowered.find("shift") != std::string::npos;
    if (key == "grave")
        return "`";
    if (key == "space")
        return " ";
    if (key.size() != 1 || !std::isgraph(static_cast<unsigned char>(key[0])))
        return {};
    const char c = key[0];
    return std::string(1, shift ? char(std::toupper(static_cast<unsigned char>(c))) : c);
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
    for (uint32_t number = 1; std::getline(in, text); ++number)
    {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text[start] == '#')
            continue;
        std::istringstream words(text);
        std::string update, what, value, extra;
        words >> update >> what;
        // A power-up's name is the rest of the line, spaces and all.
        std::string rest;
        std::getline(words, rest);
        const size_t first = rest.find_first_not_of(" \t");
        rest = first == std::string::npos ? std::string()
                                          : rest.substr(first, rest.find_last_not_of(" \t") + 1 - first);
        std::istringstream(rest) >> value >> extra;
        ScriptLine line{};
        line.number = number;
        bool ok = ParseNumber(update, &line.update);
        if (ok && (what == "activate" || what == "drop") && !rest.empty())
        {
            line.kind = what == "activate" ? ScriptLine::kActivate : ScriptLine::kDrop;
            line.name = rest;
        }
        else if (ok && what == "type" && !rest.empty())
        {
            line.kind = ScriptLine::kType;
            line.name = rest;
        }
        else if (ok && what == "tutorial" && !rest.empty())
        {
            // A page's name may hold spaces; a last word "force" is not part of it.
            line.kind = ScriptLine::kTutorial;
            line.name = rest;
            const size_t last = rest.find_last_of(" \t");
            if (last != std::string::npos && rest.substr(last + 1) == "force")
            {
                line.value = 1;
                line.name = rest.substr(0, rest.find_last_not_of(" \t", last) + 1);
            }
        }
        else if (ok && what == "key" && !value.empty() && extra.empty())
        {
            line.kind = ScriptLine::kKey;
            ok = ReadKeyCombination(value, &line.keys);
            line.name = TextOfKeyCombination(value);
        }
        else if (ok && what == "ball")
        {
            line.kind = ScriptLine::kBall;
            std::istringstream numbers(rest);
            std::string word;
            int count = 0;
            while (ok && numbers >> word)
                ok = count < 4 && ParseDecimal(word, &line.ball[count++]);
            ok = ok && count == 4;
        }
        else if (ok && (what == "click" || what == "move"))
        {
            line.kind = what == "click" ? ScriptLine::kClick : ScriptLine::kMove;
            std::istringstream numbers(rest);
            std::string x, y, more;
            numbers >> x >> y >> more;
            ok = more.empty() && ParseSigned(x, &line.value) && ParseSigned(y, &line.y);
        }
        else if (ok && (what == "down" || what == "up"))
        {
            line.kind = what == "down" ? ScriptLine::kButtonDown : ScriptLine::kButtonUp;
            std::istringstream words3(rest);
            std::string x, y, button, more;
            words3 >> x >> y >> button >> more;
            line.button = button == "left" ? kMouseLeft : button == "right" ? kMouseRight
                                                        : button == "middle" ? kMouseMiddle : 0;
            ok = more.empty() && line.button != 0 && ParseSigned(x, &line.value) && ParseSigned(y, &line.y);
        }
        else if (ok && !extra.empty())
            ok = false;
        else if (ok && (what == "hold" || what == "let"))
        {
            line.kind = what == "hold" ? ScriptLine::kHold : ScriptLine::kLet;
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
        if (!ok)
        {
            err << "playtest: " << file << " line " << number << ": cannot read \"" << text << "\"\n";
            return false;
        }
        lines->push_back(line);
    }
    return true;
}

// The run plays in its work folder, and the frame writer resolves names in
// the data folder: the files named go by the folder the tool was started in.
bool MakeAbsolute(std::string* name)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(*name, error);
    *name = absolute.string();
    return !error;
}

bool ParseOptions(const std::vector<std::string>& args, Options* o, std::ostream& err)
{
    o->data = g_defaultData;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size())
                return false;
            *out = args[++i];
            return true;
        };
        auto number = [&](uint32_t* out) {
            std::string text;
            return value(&text) && ParseNumber(text, out);
        };
        bool ok = true;
        if (a == "--data")
            ok = value(&o->data);
        else if (a == "--depth")
            ok = number(&o->depth) && (o->depth == 16 || o->depth == 32);
        else if (a == "--difficulty")
            ok = number(&o->difficulty) && o->difficulty <= 3;
        else if (a == "--seed")
            ok = number(&o->seed);
        else if (a == "--scene")
        {
            ok = value(&o->scene) && (o->scene == "ballbox" || o->scene == "bricks");
            o->sceneGiven = true;
        }
        else if (a == "--round-name")
            ok = value(&o->roundName) && !o->roundName.empty();
        else if (a == "--overlay")
            ok = value(&o->overlay) && !o->overlay.empty() && MakeAbsolute(&o->overlay);
        else if (a == "--work")
            ok = value(&o->work) && !o->work.empty();
        else if (a == "--roundset")
        {
            ok = value(&o->roundSet) && !o->roundSet.empty();
            o->roundSetGiven = true;
        }
        else if (a == "--round")
        {
            ok = number(&o->round);
            o->roundSetGiven = true;
        }
        else if (a == "--detail")
            ok = number(&o->detail) && o->detail <= 2;
        else if (a == "--balls")
            ok = number(&o->balls) && o->balls < CBallAI::kMaxBallsForSplit;
        else if (a == "--script")
            ok = value(&o->script);
        else if (a == "--autopilot")
            o->autopilot = true;
        else if (a == "--updates")
            ok = number(&o->updates);
        else if (a == "--draw")
            o->draw = true;
        else if (a == "--trace")
            ok = value(&o->trace) && MakeAbsolute(&o->trace);
        else if (a == "--json")
            o->json = true;
        else if (a == "--lists")
            o->lists = true;
        else if (a == "--menu")
            o->menu = true;
        else if (a == "--record")
            ok = value(&o->record) && !o->record.empty() && MakeAbsolute(&o->record);
        else if (a == "--play-demo")
            ok = value(&o->playDemo) && !o->playDemo.empty() && MakeAbsolute(&o->playDemo);
        else if (a == "--attract")
            o->attract = true;
        else if (a == "--load-every-item")
            o->loadEveryItem = true;
        else if (a == "--fail-save")
            ok = value(&o->failSave) && !o->failSave.empty();
        else if (a == "--dump-frame")
        {
            ok = number(&o->dumpUpdate) && value(&o->dumpFile) && MakeAbsolute(&o->dumpFile);
        }
        else
            ok = false;
        if (!ok)
        {
            err << "playtest: bad option \"" << a << "\"" << (i + 1 < args.size() ? "" : " (a value missing?)")
                << "\n";
            return false;
        }
    }
    if (int(o->sceneGiven) + int(!o->roundName.empty()) + int(o->roundSetGiven) + int(o->menu) > 1)
    {
        err << "playtest: --scene, --round-name, --roundset/--round and --menu exclude each other\n";
        return false;
    }
    // A demo is recorded and played by the game object's keys and frames; a
    // scene or a round by name has no game loop around its playfield.
    if ((!o->record.empty() || !o->playDemo.empty()) && !o->WholeGame())
    {
        err << "playtest: --record and --play-demo need a whole game (--menu or --roundset/--round)\n";
        return false;
    }
    if (o->attract && !o->menu)
    {
        err << "playtest: --attract needs --menu\n";
        return false;
    }
    std::error_code error;
    if (!o->playDemo.empty() && !fs::is_regular_file(o->playDemo, error))
    {
        err << "playtest: no demo \"" << o->playDemo << "\"\n";
        return false;
    }
    if (o->data.empty())
    {
        err << "playtest: no data folder (--data DIR)\n";
        return false;
    }
    if (!o->overlay.empty() && !fs::is_directory(o->overlay, error))
    {
        err << "playtest: no overlay folder \"" << o->overlay << "\"\n";
        return false;
    }
    return o->script.empty() || ReadScript(o->script, &o->lines, err);
}

// FNV-1a, 64 bits.
struct StateHash
{
    uint64_t value = 0xCBF29CE484222325ull;
    void Bytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            value ^= p[i];
            value *= 0x100000001B3ull;
        }
    }
    template <class T>
    void Add(const T& v)
    {
        Bytes(&v, sizeof v);
    }
    void Float(float f)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
};

uint64_t HashState(const CPlayfield& field)
{
    StateHash h;
    for (uint32_t i = 0; i < kPlayfieldListCount; ++i)
        for (const CSprite* s = field.GetList(i)->GetHead(); s; s = s->m_Next)
        {
            h.Add(s->m_Flags);
            h.Float(s->m_Position.x);
            h.Float(s->m_Position.y);
            h.Float(s->m_Velocity.x);
            h.Float(s->m_Velocity.y);
            h.Add(s->m_IntPosition.x);
            h.Add(s->m_IntPosition.y);
            h.Add(s->m_FrameIndex);
            if (CSpriteAI* ai = s->FindAIOfClass(CFlockingSimulationAI::SGetClassInfo()))
                for (const Boid& boid : static_cast<CFlockingSimulationAI*>(ai)->m_Flock.GetBoids())
                {
                    h.Float(boid.x);
                    h.Float(boid.y);
                    h.Float(boid.heading);
                    h.Float(boid.speed);
                    h.Float(boid.targetHeading);
                }
            if (CSpriteAI* ai = s->FindAIOfClass(CSeaWeedAI::SGetClassInfo()))
            {
                const CSpringSystem& springs = static_cast<CSeaWeedAI*>(ai)->m_SeaWeed.GetSprings();
                for (uint32_t n = 0; n < springs.GetNodeCount(); ++n)
                {
                    const SpringNode& node = springs.GetNode(n);
                    h.Float(node.position.x);
                    h.Float(node.position.y);
                    h.Float(node.velocity.x);
                    h.Float(node.velocity.y);
                }
            }
            if (CSpriteAI* ai = s->FindAIOfClass(CSmokeGeneratorAI::SGetClassInfo()))
            {
                const CSmokeGeneratorCollection& smoke = static_cast<CSmokeGeneratorAI*>(ai)->m_Collection;
                for (uint32_t g = 0; g < smoke.m_SmokeGeneratorCount; ++g)
                {
                    const CSmokeGenerator* generator = smoke.m_SmokeGenerators[g];
                    for (uint32_t n = 0; generator && n < generator->GetParticles().GetCount(); ++n)
                    {
                        const SmokeParticle& p = generator->GetParticles()[n];
                        h.Float(p.x);
                        h.Float(p.y);
                        h.Float(p.vx);
                        h.Float(p.vy);
                        h.Float(p.age);
                    }
                }
            }
        }
    h.Add(field.m_SpareBalls);
    h.Add(uint8_t(field.m_GameOver));
    h.Float(field.m_GameOverDelay);
    h.Float(field.m_RoundTime);
    h.Add(field.m_RingsThisRound);
    h.Add(uint8_t(field.m_RoundComplete));
    h.Float(field.m_LastBallSpeed);
    h.Float(field.m_ResumeDelay);
    h.Add(field.GetScore());
    return h.value;
}

// The bricks of the brick list, not destroyed, for which the test holds.
template <class Test>
uint32_t CountLiveBricks(const CPlayfield& field, Test test)
{
    uint32_t n = 0;
    for (CSprite* s = field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
        if (CBrickBase* brick = GetBrickOfSprite(s))
            n += (!brick->IsDestroyed() && test(*brick)) ? 1 : 0;
    return n;
}

// A new temporary folder; false when none can be made.
bool MakeTemporaryFolder(fs::path* out)
{
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error)
        return false;
    for (uint32_t attempt = 0; attempt < 1000; ++attempt)
    {
        char name[64];
        std::snprintf(name, sizeof name, "playtest-%08x-%u", uint32_t(reinterpret_cast<uintptr_t>(&attempt)), attempt);
        if (fs::create_directory(base / name, error))
        {
            *out = base / name;
            return true;
        }
    }
    return false;
}

// The data folder copied but for the game's cache of built pictures, which
// a game playing on the folder meanwhile may be writing (the run builds its
// own).
bool CopyDataFolder(const fs::path& data, const fs::path& copy)
{
    std::error_code error;
    fs::create_directories(copy, error);
    for (fs::directory_iterator entry(data, error), end; !error && entry != end; entry.increment(error))
        if (Str_CompareNoCase(entry->path().filename().string().c_str(), File_GetCacheFolderName()) != 0)
        {
            std::error_code copyError;
            fs::copy(entry->path(), copy / entry->path().filename(), fs::copy_options::recursive, copyError);
            if (copyError)
                return false;
        }
    return !error;
}

// The overlay's files copied over the copy of the data. Names match as the
// file layer matches them, whatever their case: an overlay's "resources"
// replaces the files of "Resources" rather than making a second folder
// beside it.
bool CopyOverlay(const fs::path& overlay, const fs::path& copy)
{
    std::error_code error;
    for (fs::directory_iterator entry(overlay, error), end; !error && entry != end; entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        fs::path target = copy / name;
        std::error_code listError;
        for (fs::directory_iterator existing(copy, listError), last; !listError && existing != last;
             existing.increment(listError))
            if (Str_CompareNoCase(existing->path().filename().string().c_str(), name.c_str()) == 0)
            {
                target = existing->path();
                break;
            }
        std::error_code copyError;
        if (entry->is_directory(copyError))
        {
            if (!fs::is_directory(target, copyError))
            {
                fs::remove_all(target, copyError);
                fs::create_directories(target, copyError);
            }
            if (copyError || !CopyOverlay(entry->path(), target))
                return false;
        }
        else
        {
            if (fs::is_directory(target, copyError))
                fs::remove_all(target, copyError);
            fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing, copyError);
            if (copyError)
                return false;
        }
    }
    return !error;
}

// The work folder made (or a new temporary one) and a fresh copy of the
// data folder in it as "Data", which the run plays from: what one run
// saves into its data never reaches the next.
bool PrepareWorkFolder(Options* o, std::ostream& err)
{
    std::error_code error;
    if (o->work.empty())
    {
        if (!MakeTemporaryFolder(&o->workPath))
        {
            err << "playtest: cannot make a temporary work folder\n";
            return false;
        }
        o->ownsWork = true;
    }
    else
    {
        fs::create_directories(o->work, error);
        o->workPath = fs::absolute(o->work, error);
        if (error || !fs::is_directory(o->workPath, error))
        {
            err << "playtest: cannot use the work folder \"" << o->work << "\"\n";
            return false;
        }
    }
    const fs::path copy = o->workPath / "Data";
    fs::remove_all(copy, error);
    if (!CopyDataFolder(o->data, copy))
    {
        err << "playtest: cannot copy the data folder \"" << o->data << "\" to \"" << copy.string() << "\"\n";
        if (o->ownsWork)
            fs::remove_all(o->workPath, error);
        return false;
    }
    if (!o->overlay.empty() && !CopyOverlay(o->overlay, copy))
    {
        err << "playtest: cannot copy the overlay \"" << o->overlay << "\" to \"" << copy.string() << "\"\n";
        if (o->ownsWork)
            fs::remove_all(o->workPath, error);
        return false;
    }
    if (!o->playDemo.empty())
    {
        // Where the "@" key finds its demo.
        fs::copy_file(o->playDemo, copy / "Demo.Demo", fs::copy_options::overwrite_existing, error);
        if (error)
        {
            err << "playtest: cannot copy the demo \"" << o->playDemo << "\"\n";
            if (o->ownsWork)
                fs::remove_all(o->workPath, error);
            return false;
        }
    }
    o->data = copy.string();
    return true;
}

// Every item of every list in the registry, read as its list reads it on
// first use; a list registered while another loads is read too.
void LoadEveryListItem()
{
    ListRegistry* registry = ListRegistry_Get();
    for (uint32_t entry = 0; entry < registry->GetCount(); ++entry)
        if (TrackedVirtualArray* list = registry->GetEntry(entry)->list)
            if (list->HasItemObjects())
                for (uint32_t item = 0; item < list->GetCount(); ++item)
                    list->GetAt(item);
}

void SeedGenerators(uint32_t seed)
{
    GameRandom.SeedFromTick(seed);
    AmbientRandom.SeedFromTick(seed);
    LightningRandom().SeedFromTick(seed);
    R250Random::GetShared().SeedFromTick(seed);
}

// The game object a run plays on, started as the program starts it: in the
// work folder (the settings, "Stats.dat", the user's store, the copy of the
// data), headless, on a clock that moves only when an update moves it. Its
// end is the program's exit: the exit saves land in the work folder, then
// everything is put back as it was.
class GameSession
{
public:
    explicit GameSession(const Options& o)
        : m_clock(kStartTick, kCountsPerSecond), m_clockSource(&m_clock), m_work(o.workPath),
          m_ownsWork(o.ownsWork), m_previousSettings(SettingsFile::GetFileName())
    {
        std::error_code ignored;
        m_previousFolder = fs::current_path(ignored);
        fs::create_directories(m_work / "User", ignored);
        m_environment.Set("SDL_VIDEODRIVER", "dummy");
        m_environment.Set("SDL_AUDIODRIVER", "dummy");
        m_environment.Set("PELLORIN_HEADLESS", "1");
        m_environment.Set("XDG_CONFIG_HOME", (m_work / "User").string().c_str());
        const std::string settings = (m_work / "Pellorin Umbervaults.CFG").string();
        Ini_WriteInt(settings.c_str(), "Options", "Screen Bit Depth", int(o.depth));
        Ini_WriteInt(settings.c_str(), "Options", "Background Detail Level", int(o.detail));
        ResetPlayTestState();
        // The statistics are the work folder's "Stats.dat", which start-up reads.
        SetStatsForTests(nullptr);
        ResetShipLookMemory();
        GetDemoRecorder().Reset();
        FileSystem_FailSavesNamed(o.failSave);
    }

    ~GameSession()
    {
        std::error_code ignored;
        if (m_game)
        {
            SaveStats();
            SaveRoundSetInfoCache();
            DeleteGameObject();
            CheatCodes::RemoveAll();
            GetScreenFrame().ReleaseDisplay();
        }
        if (m_window)
            Window_Destroy();
        GetKeyboardState().ClearAll(true);
        ResetPlayTestState();
        GetDemoRecorder().Reset();
        FileSystem_FailSavesNamed({});
        SettingsFile::SetFileName(m_previousSettings.c_str());
        Process_SetCurrentFolder(m_previousFolder.string().c_str());
        File_SetDataFolder(".");
        if (m_ownsWork)
            fs::remove_all(m_work, ignored);
    }

    // False, the reason in err, when the game cannot start.
    bool Start(const Options& o, std::ostream& err)
    {
        if (!Process_SetCurrentFolder(m_work.string().c_str()))
        {
            err << "playtest: cannot enter the work folder \"" << m_work.string() << "\"\n";
            return false;
        }
        m_window = Window_Create(kMainWindowTitle, 800, 600);
        if (!m_window)
        {
            err << "playtest: no window\n";
            return false;
        }
        m_game = new CBrickGame(nullptr);
        m_game->Startup(nullptr);
        SeedGenerators(o.seed);
        GetKeyboardState().ClearAll(true);
        GetMouseState().OnSystemMove(400, 300);
        return true;
    }

    CBrickGame& Game() { return *m_game; }

    // One sixtieth of a second of game time.
    void Tick() { m_clock.AdvanceCounter(kCountsPerUpdate); }

private:
    FakeClock m_clock;
    ScopedClockSource m_clockSource;
    fs::path m_work;
    bool m_ownsWork;
    std::string m_previousSettings;
    fs::path m_previousFolder;
    ScopedEnvironment m_environment;
    bool m_window = false;
    CBrickGame* m_game = nullptr;
};

// The normal brick type, made by name so the driver works before it is
// built (the "bricks" scene is refused then).
constexpr const char* kNormalBrickClass = "CBrickNormal";

CClassInfo* NormalBrickClass()
{
    return ClassRegistry_Get().FindByName(kNormalBrickClass);
}

bool BricksSceneAvailable()
{
    return NormalBrickClass() != nullptr;
}

// The scene's bricks: the data set's "Play/Blue", named so that sheets added
// to the list later leave the pinned scene alone; in another data folder the
// first sheet of the normal brick type; 0 when none.
uint32_t BricksSceneSheet()
{
    BrickStyleSheetList& sheets = GetStyleSheetList();
    CClassInfo* normal = NormalBrickClass();
    const uint32_t blue = sheets.Find("Play/Blue", VirtualArrayBase::kNoIndex);
    if (blue != VirtualArrayBase::kNoIndex)
        if (CBrickStyleSheet* sheet = sheets.GetAt(blue); sheet && sheet->GetBrickClass() == normal)
            return blue;
    for (uint32_t i = 0; i < sheets.GetCount(); ++i)
        if (CBrickStyleSheet* sheet = sheets.GetAt(i))
            if (sheet->GetBrickClass() == normal)
                return i;
    return 0;
}

// 15 x 10 bricks on the 39.5 x 22 grid, centred in the play area's width.
void LayOutBricks(CPlayfield& field)
{
    PlayDriver_LayBrickRows(field, 0, 10);
}

// Where the autopilot puts the ship for the ball: under the point where
// the ball will next come down to the ship (walls folded in, bricks
// ignored), off-centre so that it flies back towards the lowest brick
// still to clear.
float AutopilotShipX(const CPlayfield& field, CSprite* ball)
{
    constexpr float kShipLine = 540.0f;
    constexpr float kBouncePerPixel = 0.012667713f; // the ship's bounce: 45 degrees over 62 pixels
    constexpr float kLargestOffset = 14.0f;
    const CBallAI* ai = GetBallOfSprite(ball);
    const float r = ai ? ai->GetWallRadius() : 9.0f;
    const float left = 11.0f + r;
    const float right = float(field.GetPlayRect().right) - r;
    const float top = 10.0f + r;
    const Vector2D p = ball->m_Position;
    const Vector2D v = ball->m_Velocity;
    float x = p.x;
    if (std::fabs(v.y) > 0.01f)
    {
        const float t = v.y > 0.0f ? (kShipLine - p.y) / v.y : (p.y - top + kShipLine - top) / -v.y;
        const float span = right - left;
        float u = std::fmod(p.x - left + v.x * std::max(t, 0.0f), 2.0f * span);
        if (u < 0.0f)
            u += 2.0f * span;
        x = u <= span ? left + u : right - (u - span);
    }
    const CSprite* aim = nullptr;
    for (CSprite* s = field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
        if (CBrickBase* brick = GetBrickOfSprite(s))
            if (!brick->IsDestroyed() && brick->MustBeDestroyedToCompleteRound() &&
                (s->m_Flags & CSprite::SPRITE_ACTIVE) && (!aim || s->m_Position.y > aim->m_Position.y))
                aim = s;
    if (!aim)
        return x;
    const float angle = std::atan2(aim->m_Position.x - x, kShipLine - aim->m_Position.y);
    const float offset = std::clamp(angle / kBouncePerPixel, -kLargestOffset, kLargestOffset);
    return x - offset;
}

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

// The round set (as the player's selected one) and the round a new game
// starts from: false, the reason in err, when either is not there.
bool SelectRound(const Options& o, std::ostream& err)
{
    CStats& stats = GetStats();
    if (!o.roundSet.empty())
    {
        const uint32_t index = GetRoundSetList().Find(o.roundSet.c_str(), VirtualArrayBase::kNoIndex);
        if (index == VirtualArrayBase::kNoIndex)
        {
            err << "playtest: no round set \"" << o.roundSet << "\" in \"Round Sets\"\n";
            return false;
        }
        stats.SetSelectedRoundSet(index);
    }
    CRoundSet* set = GetCurrentRoundSet();
    const uint32_t count = set ? set->GetRoundCount() : 0;
    if (o.round >= count)
    {
        err << "playtest: the round set has " << count << " rounds, no round " << o.round << "\n";
        return false;
    }
    return true;
}

// False, the reason in err, when --round-name names no round.
bool LayOutScene(const Options& o, CPlayfield& field, CControlSet& controls, std::ostream& err)
{
    CBrickLayout* round = nullptr;
    if (!o.roundName.empty())
    {
        RoundList& rounds = GetRoundList();
        const uint32_t index = rounds.Find(o.roundName.c_str(), VirtualArrayBase::kNoIndex);
        round = index == VirtualArrayBase::kNoIndex ? nullptr : rounds.GetAt(index);
        if (!round)
        {
            err << "playtest: no round \"" << o.roundName << "\" in \"Rounds\"\n";
            return false;
        }
        field.m_RoundListIndex = index;
    }

    auto* shipSprite = new CLayeredSprite();
    shipSprite->SetPosition({320.0f, 560.0f});
    auto* ship = new CPlayerShipAI(shipSprite, &controls, GetStats().GetCurrentShipArt());
    shipSprite->AddAI(ship);
    field.GetList(kListShip)->Append(shipSprite);

    CBallAI* ball = field.CreateBall();
    ship->Reset(shipSprite, false);
    ship->HoldBall(shipSprite, ball->GetSprite(), true);

    // The round's clones as a round start lays them out; no brick layer
    // runs, so the bricks one would bring in stay inactive.
    if (round)
        round->StartRound(true);
    else if (o.scene == "bricks")
        LayOutBricks(field);
    else
        field.m_RoundListIndex = 0; // a box of balls: no round to complete, no game to lose

    // Extra balls in flight, spread over the upper half.
    for (uint32_t i = 0; i < o.balls; ++i)
    {
        CBallAI* extra = field.CreateBall();
        CSprite* s = extra->GetSprite();
        s->SetPosition({60.0f + float(i % 12) * 45.0f, 300.0f + float(i / 12) * 12.0f});
        static_cast<CLayeredSprite*>(s)->ResetPreviousPosition();
        Vector2D v{0.0f, -extra->m_Speed};
        RotateVector2D(&v, -1.0f + 0.37f * float(i % 7));
        s->m_Velocity = v;
    }
    return true;
}

// The update's input: the script's lines for it, then the autopilot.
void ApplyInput(const Options& o, InputState& input, CPlayfield& field, uint32_t update)
{
    KeyboardState& keyboard = GetKeyboardState();
    if (input.releaseShoot)
    {
        keyboard.OnKeyUp(kSpaceBar);
        input.releaseShoot = false;
    }
    for (; input.nextLine < o.lines.size() && o.lines[input.nextLine].update <= update; ++input.nextLine)
    {
        const ScriptLine& line = o.lines[input.nextLine];
        if (line.update != update)
            continue;
        if (line.kind == ScriptLine::kMouse)
            GetMouseState().OnSystemMove(line.value, 300);
        else if (line.kind == ScriptLine::kShoot)
        {
            keyboard.OnKeyDown(kSpaceBar);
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
        else if (line.kind == ScriptLine::kKey)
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
                 line.kind == ScriptLine::kButtonDown || line.kind == ScriptLine::kButtonUp)
        {
            // The script names game points; the events carry the window
            // points the pointer would be at over them.
            int x = line.value, y = line.y;
            Display_GetViewport().FrameToWindow(x, y);
            Events_InjectMouseMove(x, y);
            const uint8_t button = line.kind == ScriptLine::kClick ? kMouseLeft : line.button;
            if (line.kind != ScriptLine::kButtonUp && line.kind != ScriptLine::kMove)
                Events_InjectMouseButton(button, true, 1, x, y);
            if (line.kind != ScriptLine::kButtonDown && line.kind != ScriptLine::kMove)
                Events_InjectMouseButton(button, false, 1, x, y);
        }
        else if (line.kind == ScriptLine::kHold || line.kind == ScriptLine::kLet)
            Events_InjectKey(line.keys[0], line.kind == ScriptLine::kHold);
        else if (line.kind == ScriptLine::kWheel)
            Events_InjectWheel(float(line.value));
        else if (line.kind == ScriptLine::kTutorial)
            ShowTutorialPageNamed(line.name.c_str(), line.value != 0);
        else
            input.autopilot = line.value != 0;
    }
    if (input.autopilot)
    {
        if (CSprite* ball = field.GetList(kListBalls)->GetHead())
        {
            const float v = (AutopilotShipX(field, ball) - 35.0f) / 567.0f;
            GetMouseState().OnSystemMove(int32_t(std::lrint(v * 800.0f)), 300);
        }
        CPlayerShipAI* ship = GetPlayerShipAI();
        if (ship && ship->GetHeldBall() && !input.releaseShoot)
        {
            keyboard.OnKeyDown(kSpaceBar);
            input.releaseShoot = true;
        }
    }
}

// The starfish ball plug-in's class, found by name: none before that class
// is built, and then no ball counts.
constexpr const char* kStarfishPlugInClass = "CBallPlugInStarFish";

uint32_t CountBallsWithStarfish(const CPlayfield& field)
{
    const CClassInfo* starfish = ClassRegistry_Get().FindByName(kStarfishPlugInClass);
    if (!starfish)
        return 0;
    uint32_t n = 0;
    for (CSprite* s = field.GetList(kListBalls)->GetHead(); s; s = s->m_Next)
        if (const CBallAI* ball = GetBallOfSprite(s))
            n += ball->FindPlugInOfClass(starfish) ? 1 : 0;
    return n;
}

// The summary's fields read from the playfield, the statistics and the
// game object's calls after the run.
void FillSummary(const Options& o, const CPlayfield& field, uint32_t destroyedAtStart, PlayDriverSummary* result)
{
    result->seed = o.seed;
    result->updates = o.updates;
    result->score = field.GetScore();
    result->bricksDestroyed = GetStats().GetCurrentGame().m_BricksDestroyed - destroyedAtStart;
    result->bricksLeft = CountLiveBricks(field, [](CBrickBase& b) { return b.MustBeDestroyedToCompleteRound(); });
    result->dissolving = CountLiveBricks(field, [](CBrickBase& b) { return CBrickPlugAcid::IsDissolving(b); });
    result->ballsInPlay = field.GetList(kListBalls)->Count();
    result->roundIndex = int32_t(field.GetRoundIndex());
    result->spareBalls = field.GetSpareBalls();
    result->ballsLost = GetStats().GetCurrentGame().m_BallsLost;
    result->gameOver = field.IsGameOver();
    result->endOfGameRuns = GetGameObjectCalls().interludes + GetGameObjectCalls().mainMenus;
    result->completedGameScreen = !GetGameObjectCalls().splashes.empty();
    result->ringsThisRound = field.GetRingsThisRound();
    result->ringsBanked = GetStats().GetCurrentGame().m_CoinsCollected;
    const CPlayerShipAI* ship = GetPlayerShipAI();
    result->shipStarfish = ship ? ship->m_StarfishCount : 0;
    result->ballsWithStarfish = CountBallsWithStarfish(field);
}

// The trace file opened when one is asked for; false, the reason in err,
// when it cannot be written.
bool OpenTrace(const Options& o, std::ofstream& trace, std::ostream& err)
{
    if (o.trace.empty())
        return true;
    trace.open(o.trace, std::ios::binary | std::ios::trunc);
    if (!trace)
        err << "playtest: cannot write the trace \"" << o.trace << "\"\n";
    return bool(trace);
}

// What the timed text box was given during the run, in order.
std::vector<std::string>& TextBoxesShown()
{
    static std::vector<std::string> texts;
    return texts;
}

void NoteTextBox(const DString& text, float, int32_t)
{
    TextBoxesShown().emplace_back(text.CStr());
}

// The tutorial pages whose window opened during the run, in order, from the
// interface trace.
std::vector<std::string>& TutorialPagesShown()
{
    static std::vector<std::string> pages;
    return pages;
}

std::vector<std::string>& WindowsOpened()
{
    static std::vector<std::string> windows;
    return windows;
}

struct GamesStarted
{
    std::vector<std::pair<uint32_t, uint32_t>> newGames; // difficulty, round
    uint32_t continued = 0;
};

GamesStarted& GamesStartedRecord()
{
    static GamesStarted record;
    return record;
}

void NoteGameStart(bool continued, uint32_t difficulty, uint32_t roundIndex)
{
    if (continued)
        ++GamesStartedRecord().continued;
    else
        GamesStartedRecord().newGames.emplace_back(difficulty, roundIndex);
}

// The files object saves wrote under the data folder during the updates,
// relative to it.
struct SavedFiles
{
    std::filesystem::path dataRoot;
    std::vector<std::string> files;
};

// Never destroyed: a fatal data report ends the process inside a run, and
// the statistics saved on the way out still tell NoteObjectSaved.
SavedFiles& SavedFilesRecord()
{
    static auto* record = new SavedFiles;
    return *record;
}

void NoteObjectSaved(const char* path, uint32_t flags)
{
    // Resolved as the file layer resolves a name: under the data folder
    // unless it names its own place.
    std::string name(path);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::string disk = name;
    if (!(flags & kFileNameAsIs) && !File_IsUnchangedName(name.c_str()) && !File_MakeDiskPath(name.c_str(), flags, disk))
        return;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(disk, error).lexically_normal();
    const std::filesystem::path relative = file.lexically_relative(SavedFilesRecord().dataRoot);
    if (!error && !relative.empty() && *relative.begin() != "..")
        SavedFilesRecord().files.push_back(relative.generic_string());
}

void NoteTraceLine(const char* line, void*)
{
    constexpr const char kPage[] = "Tutorial: ";
    constexpr const char kWindow[] = "Window: ";
    if (std::strncmp(line, kPage, sizeof kPage - 1) == 0)
        TutorialPagesShown().emplace_back(line + sizeof kPage - 1);
    else if (std::strncmp(line, kWindow, sizeof kWindow - 1) == 0)
        WindowsOpened().emplace_back(line + sizeof kWindow - 1);
}

// The text as a JSON string: quotes, backslashes and control characters
// escaped; other bytes as they are (the game's texts are UTF-8 or ASCII).
std::string JsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            quoted += {'\\', char(c)};
        else if (c < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        }
        else
            quoted += char(c);
    }
    return quoted + "\"";
}

const char* BrickGameStateName(BrickGameState state)
{
    switch (state)
    {
    case BrickGameState::Playing:
        return "Playing";
    case BrickGameState::MainMenu:
        return "MainMenu";
    case BrickGameState::Interlude:
        return "Interlude";
    }
    return "Unknown";
}

void WriteJson(std::ostream& out, const PlayDriverSummary& result)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  "{\"seed\": %u, \"updates\": %u, \"score\": %u, \"bricks_destroyed\": %u, \"bricks_left\": %u, "
                  "\"dissolving\": %u, \"balls_in_play\": %u, \"balls_out\": %u, \"final_hash\": \"%016" PRIx64 "\", "
                  "\"rounds_completed\": %u, \"round_index\": %d, \"spare_balls\": %u, \"balls_lost\": %u, "
                  "\"game_over\": %s, \"end_of_game_runs\": %u, \"stats_saves\": %u, "
                  "\"completed_game_screen\": %s, \"rings_this_round\": %u, \"rings_banked\": %u, "
                  "\"ship_starfish\": %u, \"balls_with_starfish\": %u, \"powerups_dropped\": %u, "
                  "\"powerups_collected\": %u, \"shots_fired\": %u, \"special_balls\": %u",
                  result.seed, result.updates, result.score, result.bricksDestroyed, result.bricksLeft,
                  result.dissolving, result.ballsInPlay, result.ballsOut, result.finalHash, result.roundsCompleted, result.roundIndex,
                  result.spareBalls, result.ballsLost, result.gameOver ? "true" : "false", result.endOfGameRuns,
                  result.statsSaves, result.completedGameScreen ? "true" : "false", result.ringsThisRound,
                  result.ringsBanked, result.shipStarfish, result.ballsWithStarfish, result.powerUpsDropped,
                  result.powerUpsCollected, result.shotsFired, result.specialBalls);
    out << text << ", \"round_updates\": [";
    for (size_t i = 0; i < result.roundUpdates.size(); ++i)
        out << (i ? ", " : "") << "[" << result.roundUpdates[i].first << ", " << result.roundUpdates[i].second << "]";
    out << "], \"demo_frames\": " << result.demoFrames << ", \"demo_listener_calls\": "
        << result.demoListenerCalls << ", \"game_state\": \"" << result.gameState << "\", \"text_boxes\": [";
    for (size_t i = 0; i < result.textBoxes.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.textBoxes[i]);
    out << "], \"tutorial_pages\": [";
    for (size_t i = 0; i < result.tutorialPages.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.tutorialPages[i]);
    out << "], \"windows\": [";
    for (size_t i = 0; i < result.windows.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.windows[i]);
    out << "], \"front_window\": " << JsonString(result.frontWindow) << ", \"new_games\": [";
    for (size_t i = 0; i < result.newGames.size(); ++i)
        out << (i ? ", " : "") << "[" << result.newGames[i].first << ", " << result.newGames[i].second << "]";
    out << "], \"continued_games\": " << result.continuedGames << ", \"players\": [";
    for (size_t i = 0; i < result.players.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.players[i]);
    out << "], \"current_player\": " << JsonString(result.currentPlayer) << ", \"saved\": [";
    for (size_t i = 0; i < result.saved.size(); ++i)
        out << (i ? ", " : "") << JsonString(result.saved[i]);
    out << "]";
    if (result.attract)
        out << ", \"commercials_started\": " << result.commercialsStarted << ", \"resident_kb_first\": "
            << result.residentKbFirst << ", \"resident_kb_last\": " << result.residentKbLast;
    out << ", \"active_smoke\": " << result.activeSmoke << "}\n";
}

// Each list's sprites after the run, one line each: behaviour class, brick
// name ("-" for other sprites), integer position, active flag.
void WriteLists(std::ostream& out, const CPlayfield& field)
{
    for (uint32_t i = 0; i < kPlayfieldListCount; ++i)
    {
        const CSpriteList* list = field.GetList(i);
        out << "list " << i << ": " << list->Count() << "\n";
        for (CSprite* s = list->GetHead(); s; s = s->m_Next)
        {
            const CBrickBase* brick = GetBrickOfSprite(s);
            out << "  " << (s->m_AI ? s->m_AI->GetClassInfo()->GetName() : "-") << ' '
                << (brick ? "\"" + std::string(brick->m_Name.CStr()) + "\"" : std::string("-")) << ' '
                << s->m_IntPosition.x << ',' << s->m_IntPosition.y << ' '
                << ((s->m_Flags & CSprite::SPRITE_ACTIVE) ? "active" : "inactive") << "\n";
        }
    }
}

// What the options ask to be told after the run, and the caller's summary.
void ReportRun(const Options& o, const CPlayfield& field, const PlayDriverSummary& result, std::ostream& out,
               PlayDriverSummary* summary)
{
    if (o.json)
        WriteJson(out, result);
    if (o.lists)
        WriteLists(out, field);
    if (summary)
        *summary = result;
}

} // namespace

void PlayDriver_LayBrickRows(CPlayfield& field, uint32_t firstRow, uint32_t rowCount)
{
    CClassInfo* normal = NormalBrickClass();
    if (!normal)
        return;
    const uint32_t sheet = BricksSceneSheet();
    constexpr float kCellWidth = 39.5f;
    constexpr float kCellHeight = 22.0f;
    const float left = 11.0f + (615.0f - 15.0f * kCellWidth) / 2.0f;
    for (uint32_t row = firstRow; row < firstRow + rowCount; ++row)
        for (uint32_t column = 0; column < 15; ++column)
        {
            auto* brick = static_cast<CBrickBase*>(normal->CreateObject(0, 0));
            const float x = left + (float(column) + 0.5f) * kCellWidth;
            const float y = 54.0f + (float(row) + 0.5f) * kCellHeight;
            brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
            brick->m_StyleSheetIndex = sheet;
            auto* sprite = new CLayeredSprite();
            brick->AttachToSprite(sprite);
            sprite->ResetPreviousPosition();
            field.GetList(kListBricks)->Append(sprite);
        }
}

void PlayDriver_LayOutBricksScene(CPlayfield& field, CControlSet& controls, uint32_t extraBalls)
{
    Options o;
    o.scene = BricksSceneAvailable() ? "bricks" : "ballbox";
    o.balls = extraBalls;
    std::ostringstream ignored; // both scenes are built in
    LayOutScene(o, field, controls, ignored);
}

namespace
{
void WriteTraceLine(std::ostream& trace, uint32_t number, uint64_t hash, const CPlayfield& field)
{
    char text[256];
    const CSprite* ball = field.GetList(kListBalls)->GetHead();
    if (ball)
    {
        const float speed = std::sqrt(ball->m_Velocity.x * ball->m_Velocity.x + ball->m_Velocity.y * ball->m_Velocity.y);
        std::snprintf(text, sizeof text, "%u %016" PRIx64 " %.9g %.9g %.9g %.9g %.9g\n", number, hash,
                      double(ball->m_Position.x), double(ball->m_Position.y), double(ball->m_Velocity.x),
                      double(ball->m_Velocity.y), double(speed));
    }
    else
        std::snprintf(text, sizeof text, "%u %016" PRIx64 " - - - - -\n", number, hash);
    trace << text;
}
} // namespace

void PlayDriver_SetDefaultDataFolder(const std::string& folder)
{
    g_defaultData = folder;
}

// --- the world: the game, its scene and the state between updates ---------------------------------

struct PlayDriverWorld::Impl
{
    explicit Impl(const Options& options) : o(options), session(o)
    {
        input.autopilot = o.autopilot;
        TextBoxesShown().clear();
        previousTextBoxObserver = TimedTextBox_SetShowObserver(&NoteTextBox);
        TutorialPagesShown().clear();
        WindowsOpened().clear();
        GamesStartedRecord() = {};
        UiTrace_SetListener(&NoteTraceLine, nullptr);
        previousGameStartObserver = CBrickGame::SetGameStartObserver(&NoteGameStart);
    }
    ~Impl()
    {
        CBrickGame::SetGameStartObserver(previousGameStartObserver);
        UiTrace_SetListener(nullptr, nullptr);
        TimedTextBox_SetShowObserver(previousTextBoxObserver);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // False, the reason in err, when the game does not start or the scene's
    // round or the round set is not there.
    bool Start(std::ostream& err)
    {
        if (!session.Start(o, err))
            return false;
        if (o.loadEveryItem)
            LoadEveryListItem();
        CBrickGame& game = session.Game();
        field = game.GetOwnPlayfield();
        wholeGame = o.WholeGame();
        if (wholeGame)
        {
            game.EnterMainMenu(true);
            if (o.roundSetGiven)
            {
                // As the main menu starts a new game.
                if (!SelectRound(o, err))
                    return false;
                CloseMainMenu();
                SeedGenerators(o.seed);
                game.StartNewGame(o.difficulty, o.round);
            }
        }
        else
        {
            // A scene plays on the bare playfield of a game that is playing.
            target.Create(800, 600, o.depth);
            game.GameStateRef() = BrickGameState::Playing;
            GetStats().GetCurrentGame().m_LevelOfDifficulty = o.difficulty;
            field->SetBackground(&background);
            if (!LayOutScene(o, *field, *CBrickGame::GetControlSet(0), err))
                return false;
        }
        destroyedAtStart = GetStats().GetCurrentGame().m_BricksDestroyed;
        countersAtStart = field->m_Counters;
        roundPlayed = int32_t(field->GetRoundIndex());
        std::error_code absent;
        statsWritten = fs::last_write_time(kStatsFileName, absent);
        hash = HashState(*field);
        return true;
    }

    // The counts an update adds to: balls gone, rounds completed, and every
    // save, which writes a new "Stats.dat" in the work folder.
    void CountAfterUpdate(uint32_t ballsBefore, bool completeBefore)
    {
        // A round starts in the update that changes the index (its first
        // update is the next) and ends in the one that completes it.
        const int32_t round = int32_t(field->GetRoundIndex());
        if (round != roundPlayed)
        {
            roundPlayed = round;
            roundStartUpdate = update;
        }
        if (field->IsRoundComplete() && !completeBefore)
        {
            ++roundsCompleted;
            roundUpdates.emplace_back(round, update - roundStartUpdate);
        }
        const uint32_t ballsAfter = field->GetList(kListBalls)->Count();
        if (ballsAfter < ballsBefore)
            ballsOut += ballsBefore - ballsAfter;
        std::error_code error;
        const fs::file_time_type written = fs::last_write_time(kStatsFileName, error);
        if (!error && written != statsWritten)
        {
            ++statsSaves;
            statsWritten = written;
        }
    }

    // The demo keys a run types as a player would: "!" starts the recording,
    // "@" plays the data's "Demo.Demo", "#" the last commercial, at update 1;
    // in the attract cycle "#" again once the game is back in its menu.
    // They go straight to the game's key handler: text typed through the
    // platform's events in a run's first update does not reach it.
    void TypeDemoKeys(uint32_t update, CBrickGame& game)
    {
        if (update == 1 && !o.record.empty())
            game.OnCharacterTyped('!');
        if (update == 1 && !o.playDemo.empty())
            game.OnCharacterTyped('@');
        if (o.attract && (update == 1 || (awayFromMenu && game.GameStateRef() == BrickGameState::MainMenu)))
        {
            game.OnCharacterTyped('#');
            awayFromMenu = false;
        }
    }

    // A playback that began this update is a commercial started; the
    // process's size is taken at the second and at every later start.
    void CountDemoStates(bool playingBefore, CBrickGame& game)
    {
        if (game.GameStateRef() != BrickGameState::MainMenu)
            awayFromMenu = true;
        if (!GetDemoRecorder().IsPlayingBack() || playingBefore)
            return;
        ++commercialsStarted;
        const uint32_t kb = uint32_t(Process_GetResidentBytes() / 1024);
        if (commercialsStarted == 2)
            residentKbFirst = kb;
        residentKbLast = kb;
    }

    // After the last update of a recording run: "!" again stops the
    // recording and saves the data's "Demo.Demo", which is copied out.
    bool FinishRecording(std::ostream& err)
    {
        if (o.record.empty())
            return true;
        session.Game().OnCharacterTyped('!');
        std::error_code error;
        fs::copy_file(fs::path(o.data) / "Demo.Demo", o.record, fs::copy_options::overwrite_existing, error);
        if (error)
            err << "playtest: the recording was not saved to \"" << o.record << "\"\n";
        return !error;
    }

    Options o;
    GameSession session;
    CPlayfield* field = nullptr;
    bool wholeGame = false; // the main menu or a new game, else a scene
    CBackgroundDefinition background; // a scene's: plain black
    CDirtyRectFrame target;           // what a scene is drawn into
    uint32_t update = 0;
    uint32_t destroyedAtStart = 0;
    PlayCounters countersAtStart;
    InputState input;
    uint32_t ballsOut = 0;
    uint32_t roundsCompleted = 0;
    int32_t roundPlayed = 0;        // the round index after the last update
    uint32_t roundStartUpdate = 0;  // the update that started it (0: the start-up)
    std::vector<std::pair<int32_t, uint32_t>> roundUpdates;
    uint32_t statsSaves = 0;
    fs::file_time_type statsWritten{};
    uint64_t hash = 0;
    uint32_t demoFrames = 0;
    uint32_t commercialsStarted = 0;
    uint32_t residentKbFirst = 0;
    uint32_t residentKbLast = 0;
    bool awayFromMenu = false;
    TimedTextBoxShowObserver previousTextBoxObserver = nullptr;
    CBrickGame::GameStartObserver previousGameStartObserver = nullptr;
};

std::unique_ptr<PlayDriverWorld> PlayDriverWorld::Create(const std::vector<std::string>& args, std::ostream& err)
{
    Options o;
    if (!ParseOptions(args, &o, err))
        return nullptr;
    if (o.scene == "bricks" && !BricksSceneAvailable())
    {
        err << "playtest: the scene \"bricks\" needs the normal brick type, which this build lacks\n";
        return nullptr;
    }
    if (!PrepareWorkFolder(&o, err))
        return nullptr;
    std::unique_ptr<PlayDriverWorld> world(new PlayDriverWorld());
    world->m_impl = std::make_unique<Impl>(o);
    if (!world->m_impl->Start(err) || !FindScriptPowerUps(&world->m_impl->o, err))
        return nullptr;
    return world;
}

PlayDriverWorld::PlayDriverWorld() = default;
PlayDriverWorld::~PlayDriverWorld() = default;

CPlayfield& PlayDriverWorld::Field()
{
    return *m_impl->field;
}

CBrickGame& PlayDriverWorld::Game()
{
    return m_impl->session.Game();
}

uint64_t PlayDriverWorld::GetHash() const
{
    return m_impl->hash;
}

void PlayDriverWorld::Update()
{
    Impl& w = *m_impl;
    CPlayfield& field = *w.field;
    const uint32_t update = ++w.update;
    w.session.Tick();
    ApplyInput(w.o, w.input, field, update);
    const uint32_t ballsBefore = field.GetList(kListBalls)->Count();
    const bool completeBefore = field.IsRoundComplete();
    if (w.wholeGame)
    {
        CBrickGame& game = w.session.Game();
        const bool playingBefore = GetDemoRecorder().IsPlayingBack();
        w.TypeDemoKeys(update, game);
        // As the frame loop does before each frame: the injected and the
        // system's events reach the windows and the game's keys first.
        ProcessSystemEvents();
        game.UpdateFrame(kUpdateStep);
        // As the main loop adds after each update.
        game.AddToTotalTime(kUpdateStep);
        // The draw plays the demo's next frame while one plays.
        if (GetDemoRecorder().IsPlayingBack())
            ++w.demoFrames;
        game.DrawFrame();
        w.CountDemoStates(playingBefore, game);
    }
    else
    {
        ProcessSystemEvents();
        for (uint32_t player = 0; player < 3; ++player)
            CBrickGame::GetControlSet(player)->Poll(player != 0);
        // Once the game has ended, the game's state is no longer play: its
        // update no longer runs the playfield.
        if (BrickGame_IsPlaying())
            field.Update(kUpdateStep);
        // The game object's part of an update: the timed callbacks run in game time.
        GetTimedCallbackList().Tick(kUpdateStep);
        GetSoundSystem()->AdvanceFrame();
        w.session.Game().AddToTotalTime(kUpdateStep);
    }
    w.CountAfterUpdate(ballsBefore, completeBefore);
}

CDirtyRectFrame& PlayDriverWorld::Draw()
{
    Impl& w = *m_impl;
    if (w.wholeGame)
        return *w.session.Game().GetDrawFrame();
    // A scene has no game object to draw the screen behind the playfield:
    // start every frame from black, so a frame drawn after others is the
    // same as one drawn alone.
    w.target.Clear();
    w.field->Draw(&w.target);
    w.field->DrawOverlays(&w.target);
    return w.target;
}

void PlayDriverWorld::UpdateHash()
{
    m_impl->hash = HashState(*m_impl->field);
}

int PlayDriver_Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   PlayDriverSummary* summary)
{
    if (std::find(args.begin(), args.end(), "--help") != args.end())
    {
        out << kUsage;
        return 0;
    }
    std::unique_ptr<PlayDriverWorld> world = PlayDriverWorld::Create(args, err);
    if (!world)
        return 2;
    const PlayDriverWorld::Impl& w = *world->m_impl;
    const Options& o = w.o;
    std::ofstream trace;
    if (!OpenTrace(o, trace, err))
        return 2;

    CPlayfield& field = world->Field();
    WindowsOpened().clear(); // those of the start-up are not the run's
    std::error_code error;
    SavedFilesRecord() = {std::filesystem::absolute(o.data, error).lexically_normal(), {}};
    const CObject::SaveObserver previousSaveObserver = CObject::SetSaveObserver(&NoteObjectSaved);
    for (uint32_t update = 1; update <= o.updates; ++update)
    {
        world->Update();
        if (o.draw || update == o.dumpUpdate)
        {
            CDirtyRectFrame& frame = world->Draw();
            CTGAFileIO writer;
            if (update == o.dumpUpdate && !writer.WriteFrame(&frame, o.dumpFile.c_str(), w.wholeGame ? 32 : 0))
                err << "playtest: cannot write the frame \"" << o.dumpFile << "\"\n";
        }
        world->UpdateHash();
        if (trace.is_open())
            WriteTraceLine(trace, update, world->GetHash(), field);
    }
    CObject::SetSaveObserver(previousSaveObserver);

    if (!world->m_impl->FinishRecording(err))
        return 2;

    PlayDriverSummary result;
    FillSummary(o, field, w.destroyedAtStart, &result);
    result.demoFrames = w.demoFrames;
    result.demoListenerCalls = GetDemoRecorder().GetListenerCalls();
    result.textBoxes = TextBoxesShown();
    result.tutorialPages = TutorialPagesShown();
    result.windows = WindowsOpened();
    if (CScreenWindow* screen = GetScreenWindowInstance(); screen && screen->GetFirstChild())
        result.frontWindow = Ui_TraceTitle(*screen->GetFirstChild()).CStr();
    result.newGames = GamesStartedRecord().newGames;
    result.saved = SavedFilesRecord().files;
    result.continuedGames = GamesStartedRecord().continued;
    const CStats& stats = GetStats();
    for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
        result.players.emplace_back(stats.GetPlayer(i)->m_Name.CStr());
    if (const CPlayerStats* player = stats.GetCurrentPlayer())
        result.currentPlayer = player->m_Name.CStr();
    result.commercialsStarted = w.commercialsStarted;
    result.residentKbFirst = w.residentKbFirst;
    result.residentKbLast = w.residentKbLast;
    result.activeSmoke = g_ActiveSmokeCount;
    result.attract = o.attract;
    result.gameState = BrickGameStateName(world->Game().GameStateRef());
    result.ballsOut = w.ballsOut;
    result.finalHash = world->GetHash();
    result.roundsCompleted = w.roundsCompleted;
    result.statsSaves = w.statsSaves;
    const PlayCounters& counters = field.m_Counters;
    result.powerUpsDropped = counters.powerUpsDropped - w.countersAtStart.powerUpsDropped;
    result.powerUpsCollected = counters.powerUpsCollected - w.countersAtStart.powerUpsCollected;
    result.shotsFired = counters.shotsFired - w.countersAtStart.shotsFired;
    result.specialBalls = counters.specialBalls - w.countersAtStart.specialBalls;
    result.roundUpdates = w.roundUpdates;
    ReportRun(o, field, result, out, summary);
    return 0;
}
