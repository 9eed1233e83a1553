/*
 * Turns the command line into an Options record and refuses combinations a run cannot start with.
 * ParseOptions walks the arguments once, storing and range-checking each value as it comes, and
 * weighs options against each other only after the walk, so their order on the command line does
 * not decide whether they fit together. The default data folder is shared state that has to be set
 * before parsing. Parsing also has to happen before the session enters its work folder, because
 * relative names are resolved and the script is read against the folder the tool was started in.
 */
#include "tools/playtest/Options.h"

#include <ostream>
#include <system_error>

#include "game/play/CBallAI.h"
#include "tools/playtest/PlayDriver.h"

namespace
{
namespace fs = std::filesystem;

// Empty until PlayDriver_SetDefaultDataFolder is called; while it is empty, a run without --data
// is refused at the end of ParseOptions.
std::string g_defaultData;

// The run plays in its work folder, and the frame writer resolves names in
// the data folder: the files named go by the folder the tool was started in.
bool MakeAbsolute(std::string* name)
{
    std::error_code error;
    // The overload with an error code does not throw, and the file need not exist, which matters
    // for outputs such as --trace. Started in /tmp, "run.txt" becomes "/tmp/run.txt". On failure
    // the path comes back empty, so the name is cleared, and the false result makes the caller
    // report a bad option.
    const fs::path absolute = fs::absolute(*name, error);
    *name = absolute.string();
    return !error;
}
} // namespace

// Kept for the whole process: every later ParseOptions starts from this folder until another call
// replaces it.
void PlayDriver_SetDefaultDataFolder(const std::string& folder)
{
    g_defaultData = folder;
}

namespace Playtest
{
const char* const kUsage =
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
    "  --stop-after-rounds N   end the run early once N rounds are completed and the game has gone on\n"
    "                          (the next round set up, or the completed-game screen shown); the\n"
    "                          summary's updates says how many ran\n"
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
    "                          that played a demo's frame; after a demo also demo_sounds, the sounds its\n"
    "                          frames played, by name), demo_listener_calls, game_state (MainMenu,\n"
    "                          Playing, Interlude), text_boxes (the texts shown in the timed text box),\n"
    "                          tutorial_pages (the tutorial pages whose window opened, in order),\n"
    "                          windows (the windows opened from update 1 on, by title), front_window,\n"
    "                          new_games ([difficulty, round] per new game), continued_games, players\n"
    "                          (names in statistics order), current_player and saved (the files under\n"
    "                          the data folder that object saves wrote during the updates, in order)\n"
    "                          among it; with --attract also commercials_started, resident_kb_first and\n"
    "                          resident_kb_last (the process's size at the second and the last start)\n"
    "  --record FILE           whole games: \"!\" at update 1 and again after the last, the recording\n"
    "                          (the player's \"Demo.Demo\") copied to FILE\n"
    "  --play-demo FILE        whole games: FILE copied to the player's \"Demo.Demo\", \"@\" at update 1\n"
    "  --attract               with --menu: \"#\" at update 1 and again after each return to the menu\n"
    "  --answer-boxes          whole games: a message box in front (a report, which holds play) is\n"
    "                          answered with Return at the update after it opened, as a reader would\n"
    "  --lists                 each list's sprites after the run\n"
    "  --dump-frame N FILE     the frame drawn at update N, as TGA\n"
    "  --load-every-item       after start-up, every item of every list the game set up is read as\n"
    "                          its list reads it (which saves back a file not in the engine's saved form)\n"
    "  --fail-save NAME        every save of a file of that name fails as a full disk would, after\n"
    "                          the checks before the write passed\n"
    "  --random-input SEED     the whole game played by a seeded stream of random input a player might\n"
    "                          give (keys, typed words, left, right and double clicks on the windows'\n"
    "                          controls, short drags, the wheel); SEED also seeds the generators. The game\n"
    "                          ending (Exit) starts it again in the same work folder; a document to open\n"
    "                          goes to an opener that opens nothing\n"
    "  --start menu|editor|own-set  where the random stream starts: the main menu (default), the level\n"
    "                          editor on the standard set, or the editor on a set of the run's own,\n"
    "                          \"Random Input\", which the run makes in its work folder\n"
    "  --random-log FILE       each random event written to FILE as a script line, as it is given\n"
    "  --help                  this text\n";

// Fields whose option is not given keep the defaults set in Options. After a false return the
// record may be partly filled, so it must not be used; PlayDriverWorld::Create drops it and makes
// no work folder.
bool ParseOptions(const std::vector<std::string>& args, Options* o, std::ostream& err)
{
    // Set before the walk so that --data simply overwrites it.
    o->data = g_defaultData;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // Takes the next argument and moves the loop's own index past it, so a value is never
        // examined as an option. It is taken whatever it looks like: "--work --json" names a work
        // folder "--json". When nothing follows, the index and the output stay as they were.
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size())
                return false;
            *out = args[++i];
            return true;
        };
        // A missing value stops before ParseNumber is tried. Limits belong to the branches, which
        // test the field after it is stored: "--depth 24" leaves 24 in depth and then fails.
        auto number = [&](uint32_t* out) {
            std::string text;
            return value(&text) && ParseNumber(text, out);
        };
        bool ok = true;
        // Names must match exactly. An option with a value given twice keeps the last one, while a
        // plain flag can only be switched on.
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
            // The scene's name has a default, so the name alone cannot show that it was asked for.
            // With this flag, "--scene ballbox --menu" is refused even though ballbox is the
            // default.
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
            // --round alone also asks for a new game, with the round set's name left empty.
            // Sharing one flag lets --roundset and --round be given together and count as one
            // choice below.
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
        else if (a == "--stop-after-rounds")
            ok = number(&o->stopAfterRounds);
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
        else if (a == "--answer-boxes")
            o->answerBoxes = true;
        else if (a == "--load-every-item")
            o->loadEveryItem = true;
        else if (a == "--fail-save")
            ok = value(&o->failSave) && !o->failSave.empty();
        else if (a == "--random-input")
        {
            // Writes the same field as --seed, so the later of the two wins: "--seed 5
            // --random-input 9" runs with 9, the reverse order with 5. The flag is separate
            // because no seed value could mean that the option is absent.
            ok = number(&o->seed);
            o->randomInput = true;
        }
        else if (a == "--start")
        {
            std::string start;
            ok = value(&start) && ParseRandomStart(start, &o->randomStart);
        }
        else if (a == "--random-log")
            ok = value(&o->randomLog) && !o->randomLog.empty() && MakeAbsolute(&o->randomLog);
        else if (a == "--dump-frame")
        {
            // Takes two arguments, the update first: "--dump-frame 60 out.tga" reads 60, then the
            // name. Updates are counted from 1, so the default of 0 matches none and no frame is
            // written.
            ok = number(&o->dumpUpdate) && value(&o->dumpFile) && MakeAbsolute(&o->dumpFile);
        }
        else
            ok = false;
        if (!ok)
        {
            // The reference a still names the option, even when value has moved the index on. The
            // hint goes by position alone: it is added when no argument is left after the last one
            // read.
            err << "playtest: bad option \"" << a << "\"" << (i + 1 < args.size() ? "" : " (a value missing?)") << "\n";
            return false;
        }
    }
    // Each way of choosing what is played adds 1. "--menu --random-input 3" adds up to 1 and
    // passes; "--scene bricks --menu" adds up to 2 and fails. A round name counts by not being
    // empty, which is why its branch refuses an empty one.
    if (int(o->sceneGiven) + int(!o->roundName.empty()) + int(o->roundSetGiven) + int(o->menu || o->randomInput) > 1)
    {
        err << "playtest: --scene, --round-name, --roundset/--round and --menu or --random-input exclude each other\n";
        return false;
    }
    // A random stream plays the whole game from its main menu.
    o->menu = o->menu || o->randomInput;
    // Only a start other than the default is noticed, so "--start menu" passes without a random
    // stream, and "--start editor" does not.
    if ((o->randomStart != RandomStart::kMenu || !o->randomLog.empty()) && !o->randomInput)
    {
        err << "playtest: --start and --random-log need --random-input\n";
        return false;
    }
    // A demo is recorded and played by the game object's keys and frames; a
    // scene or a round by name has no game loop around its playfield.
    if ((!o->record.empty() || !o->playDemo.empty()) && !o->WholeGame())
    {
        err << "playtest: --record and --play-demo need a whole game (--menu or --roundset/--round)\n";
        return false;
    }
    // A random stream has already switched the menu on above, so it satisfies this too; a new game
    // from --roundset does not.
    if (o->attract && !o->menu)
    {
        err << "playtest: --attract needs --menu\n";
        return false;
    }
    // Passed so that the file checks below return false instead of throwing; a path that cannot be
    // examined is then reported like one that is absent.
    std::error_code error;
    if (!o->playDemo.empty() && !fs::is_regular_file(o->playDemo, error))
    {
        err << "playtest: no demo \"" << o->playDemo << "\"\n";
        return false;
    }
    // Only a missing name is caught here; whether the folder exists is not looked at.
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
    // Read last, once the other options have passed. Its name was not made absolute because the
    // file is read right here, before the current folder changes. Without a script the lines stay
    // empty and the options are accepted.
    return o->script.empty() || ReadScript(o->script, &o->lines, err);
}
} // namespace Playtest
