/*
 * Runs the playfield from command-line style options in fixed steps and reports a summary, with an
 * optional trace and one dumped frame. Options are parsed first; a session then sets up the global
 * lists, generators, input and clock, and the scene is laid out in it. Each update feeds scripted
 * or automatic input through the mouse and keyboard states before it steps the field, and a hash
 * of the resulting state lets two runs be compared. The session changes process-wide state and
 * resets it at its end, so two worlds must not overlap.
 */
#include "game/play/PlayDriver.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "blit/BlitTypeRegistration.h"
#include "foundation/File.h"
#include "foundation/R250Random.h"
#include "foundation/SettingsFile.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/frontend/CControlSet.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/CTimedCallbackList.h"
#include "game/play/DefaultControls.h"
#include "game/play/PlayStandIns.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/play/Playfield.h"
#include "images/CDirtyRectFrame.h"
#include "images/CTGAFileIO.h"
#include "images/FrameList.h"
#include "images/PixelFormat.h"
#include "images/SequenceList.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "platform/FakeClock.h"
#include "shell/KeyboardState.h"
#include "shell/MessagePump.h"
#include "shell/MouseState.h"
#include "sound/DemoRecorderStandIn.h"
#include "sound/SoundList.h"
#include "sound/SoundSystem.h"
#include "game/rounds/CStats.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kSpaceBar = 57;
constexpr uint32_t kStartTick = 0x10000;
constexpr uint64_t kCountsPerSecond = 60000;
// 1000 counts at 60000 a second are exactly 1/60 second, so the fake clock moves in step with
// kUpdateStep.
constexpr uint64_t kCountsPerUpdate = 1000;
constexpr float kUpdateStep = 1.0f / 60.0f;

std::string g_defaultData;

// One parsed script line. The value is the mouse x for kMouse, 1 or 0 for kAutopilot, and stays 0
// for kShoot.
struct ScriptLine
{
    uint32_t update;
    enum Kind { kMouse, kShoot, kAutopilot } kind;
    int32_t value;
};

struct Options
{
    std::string data;
    uint32_t depth = 16;
    uint32_t difficulty = 1;
    uint32_t seed = 1;
    std::string scene = "ballbox";
    // Balls in flight, in addition to the one the ship holds.
    uint32_t balls = 0;
    std::string script;
    bool autopilot = false;
    uint32_t updates = 0;
    bool draw = false;
    std::string trace;
    bool json = false;
    // Updates count from 1, so 0 dumps nothing.
    uint32_t dumpUpdate = 0;
    std::string dumpFile;
    std::vector<ScriptLine> lines;
};

// Accepts plain decimal digits only, without sign or spaces. The limit of ten characters keeps the
// 64-bit sum from overflowing; the range check then passes 4294967295 and refuses 4294967296. On
// failure *out is left alone.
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

// The magnitude may be at most 2147483647, so the negation cannot overflow; -2147483648 is refused
// for that reason. A lone minus sign fails because no digits are left to parse.
bool ParseSigned(const std::string& text, int32_t* out)
{
    uint32_t magnitude = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!ParseNumber(negative ? text.substr(1) : text, &magnitude) || magnitude > 0x7FFFFFFFu)
        return false;
    *out = negative ? -int32_t(magnitude) : int32_t(magnitude);
    return true;
}

// Appends the script's commands in file order and stops at the first line it cannot read. Update
// numbers should not decrease from line to line, because PlayDriverWorld::Update walks the list
// with a single forward index.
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
        // Files with CR LF line ends can leave the CR in the text, where it would spoil the quoted
        // error message.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text[start] == '#')
            continue;
        std::istringstream words(text);
        std::string update, what, value, extra;
        // Absent words stay empty, and a fourth word makes the line invalid. A comment must
        // therefore have its own line: "5 shoot # now" is refused.
        words >> update >> what >> value >> extra;
        ScriptLine line{};
        bool ok = ParseNumber(update, &line.update) && extra.empty();
        if (ok && what == "mouse")
        {
            line.kind = ScriptLine::kMouse;
            ok = ParseSigned(value, &line.value);
        }
        else if (ok && what == "shoot" && value.empty())
            line.kind = ScriptLine::kShoot;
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

// Fills the options from left to right, so a repeated option keeps its last value. The script is
// read only after the whole list has parsed, and its failure fails the options too.
bool ParseOptions(const std::vector<std::string>& args, Options* o, std::ostream& err)
{
    o->data = g_defaultData;
    for (size_t i = 0; i < args.size(); ++i)
    {
        // The reference keeps naming the option after value() has moved i on to its argument, so
        // the error message shows the option itself.
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: "--data --json" makes "--json" the
        // folder. Moving i here keeps the loop from reading the value as an option.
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
            ok = value(&o->scene) && (o->scene == "ballbox" || o->scene == "bricks");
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
            ok = value(&o->trace);
        else if (a == "--json")
            o->json = true;
        else if (a == "--dump-frame")
        {
            // The frame writer resolves names in the data folder: the name
            // is made absolute against the working folder first.
            ok = number(&o->dumpUpdate) && value(&o->dumpFile);
            if (ok)
            {
                std::error_code error;
                const fs::path absolute = fs::absolute(o->dumpFile, error);
                ok = !error;
                o->dumpFile = absolute.string();
            }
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
    if (o->data.empty())
    {
        err << "playtest: no data folder (--data DIR)\n";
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
    // Hashes the raw bytes of the object in memory, so T must have no padding; padding bytes could
    // differ between equal states. The result also depends on the machine's byte order.
    template <class T>
    void Add(const T& v)
    {
        Bytes(&v, sizeof v);
    }
    // Goes by the bit pattern, so the smallest drift in a float changes the hash, and 0.0 differs
    // from -0.0.
    void Float(float f)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
};

// Lists go in index order and sprites from head to tail, so a changed sprite order changes the
// hash even when each sprite is the same. Adding, removing or reordering an item here makes hashes
// from earlier traces incomparable.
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
        }
    h.Add(field.m_SpareBalls);
    // The casts fix each flag at one byte of 0 or 1.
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

// Counts what still stands between the player and the end of the round. Sprites without a brick
// behaviour, bricks already destroyed but still listed, and bricks the round does not require are
// left out.
uint32_t CountRequiredBricks(const CPlayfield& field)
{
    uint32_t n = 0;
    for (CSprite* s = field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
        if (CBrickBase* brick = GetBrickOfSprite(s))
            n += (!brick->IsDestroyed() && brick->MustBeDestroyedToCompleteRound()) ? 1 : 0;
    return n;
}

// Everything a run sets up, undone in reverse when it ends.
class PlaySession
{
public:
    // The fake clock and its scoped source are built in the initialiser list, so the whole set-up
    // below already runs under them. The data folder is set before the lists are loaded, and the
    // field is made last, once the screen, controls and lists it may use are in place.
    explicit PlaySession(const Options& o) : m_clock(kStartTick, kCountsPerSecond), m_clockSource(&m_clock)
    {
        m_settingsFolder = MakeSettingsFolder();
        const std::string settings = (m_settingsFolder / "Config.INI").string();
        SettingsFile::SetFileAndSection(settings.c_str(), "Options");
        ClassRegistry_Get().Sort();
        SetScreenBitDepth(o.depth);
        BuildPixelTables();
        RegisterBlitTypes();
        File_SetDataFolder(o.data.c_str());

        ResetPlayStandIns();
        ResetShipLookMemory();
        GetStats().GetCurrentGame().m_LevelOfDifficulty = o.difficulty;
        GetDemoRecorder().Reset();
        GetSoundSystem()->Init();
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        GetFrameList().Setup("Frames", "Resources", 0);
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);

        // Seeding comes after loading and before the scene is laid out, so numbers drawn during
        // the set-up above do not shift what the scene and the updates get.
        GameRandom.SeedFromTick(o.seed);
        AmbientRandom.SeedFromTick(o.seed);
        LightningRandom().SeedFromTick(o.seed);

        m_screen.Create(800, 600, o.depth);
        CBrickGame::SetScreenFrame(&m_screen);
        for (uint32_t player = 0; player < 3; ++player)
        {
            // The session owns the control sets; the game is given plain pointers, which the
            // destructor clears before it deletes the sets.
            m_controls[player].reset(SetDefaultControlBindings(player));
            CBrickGame::SetControlSet(player, m_controls[player].get());
        }
        GetKeyboardState().ClearAll(true);
        GetMouseState().OnSystemMove(400, 300);
        m_field = std::make_unique<CPlayfield>();
        SetPlayfieldForTests(m_field.get());
        m_field->SetBackground(&m_background);
    }

    // The field goes first, while the controls, screen and lists its sprites may refer to still
    // exist. Each global pointer is cleared before its object dies, and sounds are stopped before
    // their list is reloaded.
    ~PlaySession()
    {
        m_field.reset();
        SetPlayfieldForTests(nullptr);
        for (uint32_t player = 0; player < 3; ++player)
        {
            CBrickGame::SetControlSet(player, nullptr);
            m_controls[player].reset();
        }
        CBrickGame::SetScreenFrame(nullptr);
        GetKeyboardState().ClearAll(true);
        GetSoundSystem()->StopAllSounds();
        GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
        for (VirtualArrayBase* list : std::initializer_list<VirtualArrayBase*>{
                 &GetFrameList(), &GetSequenceList(), &GetParticleGeneratorList(), &GetStyleSheetList()})
            list->RemoveAll();
        ResetPlayStandIns();
        std::error_code ignored;
        fs::remove_all(m_settingsFolder, ignored);
        SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
        File_SetDataFolder(".");
    }

    CPlayfield& Field() { return *m_field; }
    CControlSet& Controls(uint32_t player) { return *m_controls[player]; }
    FakeClock& Clock() { return m_clock; }

private:
    static fs::path MakeSettingsFolder()
    {
        const fs::path base = fs::temp_directory_path();
        for (uint32_t attempt = 0;; ++attempt)
        {
            char name[64];
            std::snprintf(name, sizeof name, "playtest-%08x-%u", uint32_t(reinterpret_cast<uintptr_t>(&attempt)),
                          attempt);
            std::error_code error;
            if (fs::create_directory(base / name, error))
                return base / name;
            if (attempt > 1000)
                return base;
        }
    }

    // Declaration order matters: members are destroyed in reverse, so the clock source, which
    // holds the clock's address, goes before the clock.
    FakeClock m_clock;
    ScopedClockSource m_clockSource;
    fs::path m_settingsFolder;
    CFrame m_screen;
    CBackgroundDefinition m_background;
    std::unique_ptr<CControlSet> m_controls[3];
    std::unique_ptr<CPlayfield> m_field;
};

// The normal brick type, made by name so the driver works before it is
// built (the "bricks" scene is refused then).
constexpr const char* kNormalBrickClass = "CBrickNormal";

// Null when no class of that name is registered. LayOutBricks uses the result unchecked, so
// BricksSceneAvailable must have been asked first, as PlayDriverWorld::Create does.
CClassInfo* NormalBrickClass()
{
    return ClassRegistry_Get().FindByName(kNormalBrickClass);
}

bool BricksSceneAvailable()
{
    return NormalBrickClass() != nullptr;
}

// The first style sheet of the normal brick type; 0 when none.
uint32_t FirstNormalSheet()
{
    BrickStyleSheetList& sheets = GetStyleSheetList();
    CClassInfo* normal = NormalBrickClass();
    for (uint32_t i = 0; i < sheets.GetCount(); ++i)
        if (CBrickStyleSheet* sheet = sheets.GetAt(i))
            if (sheet->GetBrickClass() == normal)
                return i;
    return 0;
}

// 15 x 10 bricks on the 39.5 x 22 grid, centred in the play area's width.
void LayOutBricks(CPlayfield& field)
{
    const uint32_t sheet = FirstNormalSheet();
    constexpr float kCellWidth = 39.5f;
    constexpr float kCellHeight = 22.0f;
    // 15 cells take 592.5 of the 615, which leaves 11.25 on each side: left is 22.25 and the first
    // column's centre is 22.25 + 19.75 = 42. The first row's centre is at 54 + 11 = 65, the last
    // at 263.
    const float left = 11.0f + (615.0f - 15.0f * kCellWidth) / 2.0f;
    for (uint32_t row = 0; row < 10; ++row)
        for (uint32_t column = 0; column < 15; ++column)
        {
            // The cast is unchecked, so the class registered under this name must derive from
            // CBrickBase.
            auto* brick = static_cast<CBrickBase*>(NormalBrickClass()->CreateObject(0, 0));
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

// Puts the ship in its list, has it hold a first ball, and then adds the optional bricks and extra
// balls. The session must be complete by then, since the field, controls and statistics are all
// used.
void LayOutScene(const Options& o, CPlayfield& field, CControlSet& controls)
{
    auto* shipSprite = new CLayeredSprite();
    shipSprite->SetPosition({320.0f, 560.0f});
    auto* ship = new CPlayerShipAI(shipSprite, &controls, GetStats().GetCurrentShipArt());
    shipSprite->AddAI(ship);
    field.GetList(kListShip)->Append(shipSprite);

    CBallAI* ball = field.CreateBall();
    ship->Reset(shipSprite, false);
    ship->HoldBall(shipSprite, ball->GetSprite(), true);

    if (o.scene == "bricks")
        LayOutBricks(field);

    // Extra balls in flight, spread over the upper half.
    for (uint32_t i = 0; i < o.balls; ++i)
    {
        CBallAI* extra = field.CreateBall();
        CSprite* s = extra->GetSprite();
        // Twelve balls to a row, 45 apart, with rows 12 apart: ball 13 is in column 1 of row 1, at
        // (105, 312).
        s->SetPosition({60.0f + float(i % 12) * 45.0f, 300.0f + float(i / 12) * 12.0f});
        static_cast<CLayeredSprite*>(s)->ResetPreviousPosition();
        Vector2D v{0.0f, -extra->m_Speed};
        // Turns the straight-up velocity by one of seven angles from -1.0 to 1.22 radians, so the
        // speed is kept and neighbours fly apart; i = 3 gives 0.11.
        RotateVector2D(&v, -1.0f + 0.37f * float(i % 7));
        s->m_Velocity = v;
    }
}

// Writes the update number, the hash, and the first ball's position, velocity and speed. Without a
// ball, five dashes keep the column count the same. Nine significant digits are enough to restore
// a float exactly.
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

// Applies to worlds created afterwards; a --data option still overrides it.
void PlayDriver_SetDefaultDataFolder(const std::string& folder)
{
    g_defaultData = folder;
}

// --- the world: a session, its scene and the state between updates ------------------------------

struct PlayDriverWorld::Impl
{
    explicit Impl(const Options& options) : o(options), session(o)
    {
        LayOutScene(o, session.Field(), session.Controls(0));
        // The statistics outlive a session, so the summary reports the difference from this
        // starting count.
        destroyedAtStart = GetStats().GetCurrentGame().m_BricksDestroyed;
        autopilot = o.autopilot;
        target.Create(800, 600, o.depth);
        // Gives a run of zero updates a valid final hash, that of the untouched scene.
        hash = HashState(session.Field());
    }

    // Must stay declared before session, which is built from this copy and not from the
    // constructor's argument.
    Options o;
    PlaySession session;
    CDirtyRectFrame target;
    uint32_t update = 0;
    uint32_t destroyedAtStart = 0;
    bool autopilot = false;
    // The space bar went down in this update and has to come up at the start of the next.
    bool releaseShoot = false;
    // Index of the first script line not yet consumed.
    size_t nextLine = 0;
    uint32_t ballsOut = 0;
    uint64_t hash = 0;
};

// Returns null after writing the reason to err. Both checks come before the session is built, so a
// refused request leaves the global state alone.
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
    std::unique_ptr<PlayDriverWorld> world(new PlayDriverWorld());
    world->m_impl = std::make_unique<Impl>(o);
    return world;
}

// Both are defined here, where Impl is complete, because deleting it through the smart pointer
// needs the full type.
PlayDriverWorld::PlayDriverWorld() = default;
PlayDriverWorld::~PlayDriverWorld() = default;

CPlayfield& PlayDriverWorld::Field()
{
    return m_impl->session.Field();
}

// The hash as of the last UpdateHash, or of the starting scene; Update alone does not refresh it.
uint64_t PlayDriverWorld::GetHash() const
{
    return m_impl->hash;
}

// Runs one step in a fixed order: clock, key release, script, autopilot, polling, field, timed
// callbacks, sound. Input has to be set before the controls are polled, and the controls polled
// before the field moves, or a command would act one update late.
void PlayDriverWorld::Update()
{
    Impl& w = *m_impl;
    CPlayfield& field = w.session.Field();
    const uint32_t update = ++w.update;
    w.session.Clock().AdvanceCounter(kCountsPerUpdate);
    KeyboardState& keyboard = GetKeyboardState();
    // A shot holds the key through one polling only; the release comes first so that a new press
    // in this update is not undone.
    if (w.releaseShoot)
    {
        keyboard.OnKeyUp(kSpaceBar);
        w.releaseShoot = false;
    }
    for (; w.nextLine < w.o.lines.size() && w.o.lines[w.nextLine].update <= update; ++w.nextLine)
    {
        const ScriptLine& line = w.o.lines[w.nextLine];
        // A line whose update has already passed is dropped: 20 after 50 is reached only at update
        // 50 and does nothing. Update 0 never matches, as the first update is 1.
        if (line.update != update)
            continue;
        if (line.kind == ScriptLine::kMouse)
            GetMouseState().OnSystemMove(line.value, 300);
        else if (line.kind == ScriptLine::kShoot)
        {
            keyboard.OnKeyDown(kSpaceBar);
            w.releaseShoot = true;
        }
        else
            w.autopilot = line.value != 0;
    }
    // Runs after the script, so while a ball exists its mouse position replaces one scripted for
    // the same update.
    if (w.autopilot)
    {
        if (const CSprite* ball = field.GetList(kListBalls)->GetHead())
        {
            // Maps ball x from 35 to 602 onto mouse x from 0 to 800: 318.5 gives 0.5 and so 400.
            // Positions outside that range are not clamped here.
            const float v = (ball->m_Position.x - 35.0f) / 567.0f;
            GetMouseState().OnSystemMove(int32_t(std::lrint(v * 800.0f)), 300);
        }
        CPlayerShipAI* ship = GetPlayerShipAI();
        // Serves a held ball. If the script pressed the key in this update, releaseShoot is
        // already set and no second press is sent.
        if (ship && ship->GetHeldBall() && !w.releaseShoot)
        {
            keyboard.OnKeyDown(kSpaceBar);
            w.releaseShoot = true;
        }
    }

    ProcessSystemEvents();
    for (uint32_t player = 0; player < 3; ++player)
        w.session.Controls(player).Poll(player != 0);
    const uint32_t ballsBefore = field.GetList(kListBalls)->Count();
    field.Update(kUpdateStep);
    // The game object's part of an update: the timed callbacks run in game time.
    GetTimedCallbackList().Tick(kUpdateStep);
    GetSoundSystem()->AdvanceFrame();
    const uint32_t ballsAfter = field.GetList(kListBalls)->Count();
    // Counts the net fall within one update: 5 balls before and 3 after add 2. Balls added in the
    // same update offset lost ones.
    if (ballsAfter < ballsBefore)
        w.ballsOut += ballsBefore - ballsAfter;
}

// The returned frame belongs to the world and is drawn over by the next call.
CDirtyRectFrame& PlayDriverWorld::Draw()
{
    m_impl->session.Field().Draw(&m_impl->target);
    return m_impl->target;
}

void PlayDriverWorld::UpdateHash()
{
    m_impl->hash = HashState(m_impl->session.Field());
}

// Returns 2 when the world cannot be made or the trace cannot be opened, leaving the summary
// untouched, and 0 otherwise. A frame that cannot be written is reported on err without changing
// the result. The summary pointer may be null.
int PlayDriver_Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   PlayDriverSummary* summary)
{
    std::unique_ptr<PlayDriverWorld> world = PlayDriverWorld::Create(args, err);
    if (!world)
        return 2;
    const Options& o = world->m_impl->o;
    std::ofstream trace;
    if (!o.trace.empty())
    {
        // Binary mode keeps line ends as a single LF on Windows too, so traces can be compared
        // byte for byte.
        trace.open(o.trace, std::ios::binary | std::ios::trunc);
        if (!trace)
        {
            err << "playtest: cannot write the trace \"" << o.trace << "\"\n";
            return 2;
        }
    }

    CPlayfield& field = world->Field();
    for (uint32_t update = 1; update <= o.updates; ++update)
    {
        world->Update();
        // The dump update is drawn even without --draw. A dump number above the update count is
        // never reached, so no file is written then.
        if (o.draw || update == o.dumpUpdate)
        {
            CDirtyRectFrame& frame = world->Draw();
            CTGAFileIO writer;
            if (update == o.dumpUpdate && !writer.WriteFrame(&frame, o.dumpFile.c_str(), 0))
                err << "playtest: cannot write the frame \"" << o.dumpFile << "\"\n";
        }
        // Taken after any drawing, so a state change caused by drawing would show in the hash as
        // well.
        world->UpdateHash();
        if (trace.is_open())
            WriteTraceLine(trace, update, world->GetHash(), field);
    }

    PlayDriverSummary result;
    result.seed = o.seed;
    result.updates = o.updates;
    result.score = field.GetScore();
    result.bricksDestroyed = GetStats().GetCurrentGame().m_BricksDestroyed - world->m_impl->destroyedAtStart;
    result.bricksLeft = CountRequiredBricks(field);
    result.ballsInPlay = field.GetList(kListBalls)->Count();
    result.ballsOut = world->m_impl->ballsOut;
    result.finalHash = world->GetHash();
    if (o.json)
    {
        char text[512];
        // The quoted hex string keeps all 64 bits of the hash for JSON readers that hold numbers
        // as doubles, which are exact only up to 2^53.
        std::snprintf(text, sizeof text,
                      "{\"seed\": %u, \"updates\": %u, \"score\": %u, \"bricks_destroyed\": %u, \"bricks_left\": %u, "
                      "\"balls_in_play\": %u, \"balls_out\": %u, \"final_hash\": \"%016" PRIx64 "\"}\n",
                      result.seed, result.updates, result.score, result.bricksDestroyed, result.bricksLeft,
                      result.ballsInPlay, result.ballsOut, result.finalHash);
        out << text;
    }
    if (summary)
        *summary = result;
    return 0;
}
