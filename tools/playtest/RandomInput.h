#pragma once
// Seeded random input a player might give the whole game: keys, typed
// words, left, right and double clicks, short drags and the wheel. Most
// clicks land on the windows on screen, their controls and the front window
// first, so a stream goes deep into dialogs and the editor's windows rather
// than clicking on empty screen. Now and then, while the editor is up, a
// stream heads for three windows on one set together: the Power Up Weights
// panel ("w"), a round set's window through the list browser, then the
// Rounds dialog ("`") over them; it acts on their rows and closes them again. A seed gives the same stream again
// on the same game: every choice comes from the seed and the windows on
// screen.
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>

#include "tools/playtest/Script.h"

namespace Playtest
{
// Where a random stream starts: the main menu, the level editor on the
// standard set, or the editor on a set of the run's own.
enum class RandomStart
{
    kMenu,
    kEditor,
    kOwnSet
};

// The name a set of the run's own gets (--start own-set).
inline constexpr const char* kRandomOwnSetName = "Random Input";

// What a crash's report ends with under the sanitizers: the run's seed, start
// and a command that plays the stream again.
void NoteRandomRun(const std::string& replay);

bool ParseRandomStart(const std::string& text, RandomStart* out);
const char* RandomStartName(RandomStart start);

// How often a stream had a window on screen: the updates it was there, and
// the times it came (from one update to the next).
struct Reached
{
    uint32_t updates = 0;
    uint32_t openings = 0;
    void Count(bool open)
    {
        openings += open && !m_was;
        updates += open;
        m_was = open;
    }

private:
    bool m_was = false;
};
struct ReachCounts
{
    Reached setWindow;    // a round set's window
    Reached roundsDialog; // the Rounds dialog
    Reached weightsPanel; // the Power Up Weights panel
    Reached together;     // the three at once
};

class RandomInput
{
public:
    // log, when not null, gets each event as a script line, as it is given.
    RandomInput(uint32_t seed, RandomStart start, std::ostream* log);

    // The update's events, queued before its event pump.
    void Apply(uint32_t update);
    // The game started again after its Exit, in the update: an editor start
    // opens the editor again; a drag under way is dropped.
    void StartedAgain(uint32_t update);
    uint32_t EventCount() const { return m_events; }
    const ReachCounts& Reach() const { return m_reached; }

private:
    struct Point
    {
        int32_t x, y;
    };
    uint32_t Below(uint32_t bound); // 0 .. bound - 1
    bool Chance(uint32_t percent) { return Below(100) < percent; }
    Point AnyPoint();
    // A point on a window on screen, chosen by weight: controls over the
    // windows holding them, the front window's over the others'.
    Point WindowPoint();
    void GiveEvent(uint32_t update);
    void Give(uint32_t update, ScriptLine line, const std::string& text);
    void Key(uint32_t update);
    void Drag(uint32_t update, Point from, uint8_t button);
    void Click(uint32_t update, int32_t x, int32_t y);
    void PressKey(uint32_t update, const std::string& combination);
    // One step towards the weights panel, a set's window and the Rounds
    // dialog together while the editor is up: "w", then "l" (the list
    // browser), its list of round sets, a set, its Edit, then "`". False when
    // there is no step to take (no editor, the dialog already open, the way
    // covered).
    bool ApproachTogether(uint32_t update);
    // The front one of the Rounds dialog and the set's window closed, or
    // else, when the stream is not on its way, the list browser or the
    // weights panel; false when none is on screen.
    bool LeaveTogether(uint32_t update);
    // Which of the three is on screen before the update's events.
    void CountReached();

    uint64_t m_state;
    RandomStart m_start;
    std::ostream* m_log;
    uint32_t m_editorKeyUpdate; // the editor's F6, once the main menu is up (0: none)
    uint32_t m_nextEvent;
    uint32_t m_events = 0;
    uint32_t m_approachSteps = 0;   // left of the way to the three windows (0: not on it)
    std::deque<ScriptLine> m_later; // a drag's steps, by update
    ReachCounts m_reached;
};
} // namespace Playtest
