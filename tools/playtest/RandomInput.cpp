#include "tools/playtest/RandomInput.h"

#include <cstddef>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define PLAYTEST_SANITIZER_DEATH_CALLBACK 1
#endif

#include "editors/CLevelEditor.h"
#include "editors/CListBrowser.h"
#include "editors/CPowerUpWeightsWindow.h"
#include "editors/CPropertyWindow.h"
#include "editors/CRoundListEditor.h"
#include "game/rounds/CRoundSet.h"
#include "objects/VirtualArrayBase.h"
#include "platform/Events.h"
#include "tools/playtest/ScriptedInput.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJDialog.h"
#include "ui/CJDropDownList.h"
#include "ui/CJListBox.h"
#include "ui/CJTabControl.h"
#include "ui/CScreenWindow.h"

namespace
{
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
// Updates from one event to the next: 4 events a second on average, about
// as fast as a player clicks through menus and the editor.
constexpr uint32_t kFewestUpdatesBetween = 3;
constexpr uint32_t kMostUpdatesBetween = 26;
// The editor's F6, once the main menu is up.
constexpr uint32_t kEditorKeyDelay = 3;
// The chance an event sets the stream heading for the editor's windows that
// show one set together (the weights panel, a set's window, the Rounds
// dialog), and the most steps it takes on the way: a few times a minute
// while the editor is up.
constexpr uint32_t kApproachPercent = 1;
constexpr uint32_t kApproachSteps = 16;
// The chance an event closes the front one of those windows, or else the
// list browser, when one is on screen: each redraws every update, and a
// stream that piled them up would play at half speed. The Rounds dialog
// goes sooner: it is modal, and while it is up the stream goes nowhere else.
constexpr uint32_t kLeavePercent = 4;
constexpr uint32_t kLeaveRoundsDialogPercent = 12;

// The keys a player uses in the menus, dialogs, play and the editor, by
// weight: "#" plays the commercial, "!" records a demo and "@" plays it,
// Pause is the Timeout control's key (the pause menu), "`" lists the rounds,
// "l" opens the list browser, letters are the editor's commands and hot keys.
struct WeightedKey
{
    const char* combination;
    const char* typed; // typed as text alone, as the script's "type" line types it
    uint32_t weight;
};
constexpr WeightedKey kKeys[] = {
    {"Return", nullptr, 8},    {"Escape", nullptr, 5}, {"Up", nullptr, 2},     {"Down", nullptr, 2},
    {"Left", nullptr, 2},      {"Right", nullptr, 2},  {"Tab", nullptr, 2},    {"Delete", nullptr, 3},
    {"Insert", nullptr, 3},    {"F1", nullptr, 1},     {"F2", nullptr, 1},     {"F3", nullptr, 1},
    {"F4", nullptr, 1},        {"F5", nullptr, 1},     {"F6", nullptr, 2},     {"F7", nullptr, 1},
    {"F8", nullptr, 1},        {"F9", nullptr, 1},     {"grave", nullptr, 2},  {nullptr, "#", 1},
    {"space", nullptr, 2},     {"ctrl+c", nullptr, 1}, {"ctrl+x", nullptr, 1}, {"ctrl+v", nullptr, 1},
    {"BackSpace", nullptr, 1}, {"Pause", nullptr, 2},  {nullptr, "!", 1},      {nullptr, "@", 1},
    {"l", nullptr, 2},
};
constexpr uint32_t kLetterWeight = 10; // a letter key, a to z

const char* const kStartNames[] = {"menu", "editor", "own-set"};

// Controls a stream presses more often than others, by their text without
// the "&" marks: the pause menu's entries, the buttons that open a window to
// edit or bind, and in a set's window the rows' and the editor's commands
// that take a round away.
const char* const kSoughtControls[] = {"Restart Round", "Suspend Game", "Abort Game", "Configure Controls", "Edit",
                                       "Delete Slot",   "Delete",       "Cut Ctrl+X", "Delete Del"};
// Rows of lists a stream double-clicks more often than others: the list
// browser's list of round sets and the run's own set in it (its window).
const char* const kSoughtRows[] = {"Round Sets", Playtest::kRandomOwnSetName};
// The tab of a set's window that lists its rounds.
const char* const kSoughtTab = "Rounds";

// The keys a stream presses more often while a set's window is on screen:
// its slots' Delete and Insert, the clipboard's, and the keys that move
// between its rows and tabs.
const char* const kSetWindowKeys[] = {"Delete", "Insert", "ctrl+x", "ctrl+c", "ctrl+v", "Tab", "ctrl+Tab", "Down"};

// A control's text as a player reads it: the "&" marks of its hot key gone.
bool TextReads(const DString& text, const char* sought)
{
    const char* t = text.CStr();
    for (;; ++t)
    {
        while (*t == '&')
            ++t;
        if (*t != *sought)
            return false;
        if (*t == '\0')
            return true;
        ++sought;
    }
}

// A point on the text of a row of the list box; false when the row is not
// shown.
bool RowPoint(CJListBox* list, uint32_t row, MousePoint* out)
{
    const int32_t height = list->GetRowHeight();
    const FrameRect& shown = list->GetVisibleScreenRect();
    if (height <= 0 || row >= list->GetRowCount())
        return false;
    const int32_t y = list->GetScreenRect().top + height * int32_t(row) + list->GetUnit() -
                      int32_t(list->GetScrollPosition()) - list->GetScrollY() + height / 2;
    if (y <= shown.top || y >= shown.bottom - 1)
        return false;
    *out = MousePoint{shown.left + 2 * list->GetUnit() + 8, y};
    return true;
}

// The first shown row of the list box whose text holds one of texts; false
// when none is shown.
template <size_t N>
bool FindRow(CJListBox* list, const char* const (&texts)[N], MousePoint* out)
{
    DString text;
    for (uint32_t row = 0; row < list->GetRowCount(); ++row)
    {
        list->GetRowText(text, row);
        for (const char* sought : texts)
            if (text.FindText(sought) >= 0 && RowPoint(list, row, out))
                return true;
    }
    return false;
}

// The middle of a shown row of a list box on screen whose text holds one of
// the sought texts; false when there is none.
bool FindSoughtRow(CJWindow* window, MousePoint* out)
{
    for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
    {
        if (!child->IsShown())
            continue;
        if (auto* list = dynamic_cast<CJListBox*>(child); list && FindRow(list, kSoughtRows, out))
            return true;
        if (FindSoughtRow(child, out))
            return true;
    }
    return false;
}

// The first shown window of the tree (window itself included) that is a T
// and passes the test.
template <class T, class Test>
T* FindShown(CJWindow* window, const Test& test)
{
    if (!window || !window->IsShown())
        return nullptr;
    if (auto* found = dynamic_cast<T*>(window); found && test(found))
        return found;
    for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
        if (T* found = FindShown<T>(child, test))
            return found;
    return nullptr;
}

// A set's window: the property window of a round set.
bool IsSetWindow(CPropertyWindow* window)
{
    return dynamic_cast<CRoundSet*>(window->GetObject()) != nullptr;
}

CPropertyWindow* FindSetWindow(CScreenWindow* screen)
{
    return FindShown<CPropertyWindow>(screen, IsSetWindow);
}

template <class T>
T* FindAnyShown(CScreenWindow* screen)
{
    return FindShown<T>(screen, [](T*) { return true; });
}

// The middle of a window's visible part; false when too little of it shows
// to click.
bool VisibleMiddle(CJWindow* window, MousePoint* out)
{
    if (!window || !window->IsShown() || !window->IsEnabled())
        return false;
    const FrameRect& r = window->GetVisibleScreenRect();
    if (r.GetWidth() < 3 || r.GetHeight() < 3)
        return false;
    *out = MousePoint{r.left + r.GetWidth() / 2, r.top + r.GetHeight() / 2};
    return true;
}

// splitmix64's mixing: the same numbers on every machine and library. The
// seed is mixed too, so that seeds next to each other start streams far
// apart rather than one step along the same one.
uint64_t Mix(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Set before the run; a sanitizer's report of the run ends with it.
char g_replayLine[2048] = "";
[[maybe_unused]] void SayReplay()
{
    std::fputs(g_replayLine, stderr);
}

// What the script line would say: the random stream can be read and played
// again as a script.
std::string PointText(const char* what, int32_t x, int32_t y)
{
    return std::string(what) + " " + std::to_string(x) + " " + std::to_string(y);
}

const char* ButtonName(uint8_t button)
{
    return button == kMouseRight ? "right" : "left";
}

// Every window on screen whose visible part is big enough to click, with its
// weight, the front window's children first in the tree's order.
struct Target
{
    FrameRect rect;
    uint32_t weight;
};
void CollectTargets(CJWindow* window, bool front, std::vector<Target>* out)
{
    for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
    {
        if (!child->IsShown())
            continue;
        const FrameRect& rect = child->GetVisibleScreenRect();
        if (rect.GetWidth() < 3 || rect.GetHeight() < 3)
            continue;
        // A player ends the game now and then, not at every fourth click in
        // the main menu: its Exit weighs as little as a window's background.
        // The pause menu's entries and the buttons that open a window to
        // edit or bind weigh more: a stream goes where their commands act.
        uint32_t control = child->HasChildren() || child->GetText().CompareText("Exit") == 0 ? 1 : 4;
        for (const char* sought : kSoughtControls)
            if (TextReads(child->GetText(), sought))
                control = 12;
        out->push_back({rect, control * (front ? 4 : 1)});
        // A tab control draws its tabs itself: each tab is a target of its
        // own, the rounds' tab of a set's window weighing as a sought one.
        if (auto* tabs = dynamic_cast<CJTabControl*>(child))
            for (uint32_t i = 0; i < tabs->GetPageCount(); ++i)
            {
                FrameRect tab = tabs->GetTabRect(i);
                tab.Offset(tabs->GetScreenRect().left, tabs->GetScreenRect().top);
                if (ClipRect(&rect, &tab) && tab.GetWidth() >= 3 && tab.GetHeight() >= 3)
                    out->push_back(
                        {tab, (TextReads(tabs->GetPage(i)->GetText(), kSoughtTab) ? 12u : 4u) * (front ? 4 : 1)});
            }
        CollectTargets(child, front, out);
    }
}
} // namespace

namespace Playtest
{
bool ParseRandomStart(const std::string& text, RandomStart* out)
{
    for (uint32_t i = 0; i < 3; ++i)
        if (text == kStartNames[i])
        {
            *out = RandomStart(i);
            return true;
        }
    return false;
}

const char* RandomStartName(RandomStart start)
{
    return kStartNames[uint32_t(start)];
}

void NoteRandomRun(const std::string& replay)
{
    std::snprintf(g_replayLine, sizeof g_replayLine, "playtest: the random stream failed; play it again: %s\n",
                  replay.c_str());
#ifdef PLAYTEST_SANITIZER_DEATH_CALLBACK
    __sanitizer_set_death_callback(&SayReplay);
#endif
}

RandomInput::RandomInput(uint32_t seed, RandomStart start, std::ostream* log)
    : m_state(Mix(uint64_t(seed) ^ 0x5DEECE66Dull)), m_start(start), m_log(log),
      m_editorKeyUpdate(start == RandomStart::kMenu ? 0 : kEditorKeyDelay), m_nextEvent(kEditorKeyDelay + 30)
{}

void RandomInput::StartedAgain(uint32_t update)
{
    m_later.clear();
    m_approachSteps = 0;
    if (m_start != RandomStart::kMenu)
        m_editorKeyUpdate = update + kEditorKeyDelay;
    m_nextEvent = update + kEditorKeyDelay + 30;
    if (m_log)
        *m_log << "# the game started again after update " << update << std::endl;
}

uint32_t RandomInput::Below(uint32_t bound)
{
    const uint64_t z = Mix(m_state += 0x9E3779B97F4A7C15ull);
    return bound ? uint32_t(z % bound) : 0;
}

RandomInput::Point RandomInput::AnyPoint()
{
    return {int32_t(Below(kScreenWidth)), int32_t(Below(kScreenHeight))};
}

RandomInput::Point RandomInput::WindowPoint()
{
    std::vector<Target> targets;
    if (CScreenWindow* screen = GetScreenWindowInstance())
    {
        CJWindow* front = screen->GetFirstChild();
        for (CJWindow* top = front; top; top = top->GetNextSibling())
            if (top->IsShown())
            {
                const FrameRect& rect = top->GetVisibleScreenRect();
                if (rect.GetWidth() >= 3 && rect.GetHeight() >= 3)
                    targets.push_back({rect, top == front ? 4u : 1u});
                CollectTargets(top, top == front, &targets);
            }
    }
    uint32_t total = 0;
    for (const Target& target : targets)
        total += target.weight;
    if (total == 0)
        return AnyPoint();
    uint32_t pick = Below(total);
    for (const Target& target : targets)
    {
        if (pick < target.weight)
        {
            // Inside, off the very edge.
            const FrameRect& r = target.rect;
            return {r.left + 1 + int32_t(Below(uint32_t(r.GetWidth() - 2))),
                    r.top + 1 + int32_t(Below(uint32_t(r.GetHeight() - 2)))};
        }
        pick -= target.weight;
    }
    return AnyPoint();
}

void RandomInput::Give(uint32_t update, ScriptLine line, const std::string& text)
{
    line.update = update;
    InjectInputLine(line);
    ++m_events;
    if (m_log)
        *m_log << update << " " << text << std::endl; // on disk before a crash
}

void RandomInput::Click(uint32_t update, int32_t x, int32_t y)
{
    ScriptLine line{};
    line.kind = ScriptLine::kClick;
    line.value = x;
    line.y = y;
    Give(update, line, PointText("click", x, y));
}

void RandomInput::PressKey(uint32_t update, const std::string& combination)
{
    ScriptLine line{};
    if (ReadKeyCombinationInto(combination, &line))
        Give(update, line, "key " + combination);
}

bool RandomInput::ApproachTogether(uint32_t update)
{
    CScreenWindow* screen = GetScreenWindowInstance();
    if (!screen || !CLevelEditor::Get() || FindAnyShown<CRoundListEditor>(screen))
        return false;
    // The panel first and the Rounds dialog last: the dialog is modal, and
    // nothing opens beside it once it is up.
    if (!FindAnyShown<CPowerUpWeightsWindow>(screen))
    {
        PressKey(update, "w");
        return true;
    }
    if (FindSetWindow(screen))
    {
        PressKey(update, "grave");
        return true;
    }
    auto* browser = FindAnyShown<CListBrowser>(screen);
    if (!browser)
    {
        PressKey(update, "l");
        return true;
    }
    CJComboBox* chooser = browser->GetChooser();
    CJListBox* items = browser->GetItemList();
    if (!chooser || !items)
        return false;
    static const char* const kRoundSetsList[] = {"Round Sets"};
    DString chosen;
    chooser->GetSelectedText(chosen);
    MousePoint at{0, 0};
    bool found = false;
    if (CJListBox* dropDown = chooser->GetDropDown())
        found = FindRow(dropDown, kRoundSetsList, &at) || VisibleMiddle(chooser->GetDropButton(), &at);
    else if (chosen.CompareText(kRoundSetsList[0]) != 0)
        found = VisibleMiddle(chooser->GetDropButton(), &at);
    else if (browser->GetSelectedIndex() == VirtualArrayBase::kNoIndex)
    {
        // The run's own set when the list shows it: only its rounds can go.
        static const char* const kOwnSet[] = {Playtest::kRandomOwnSetName};
        found = FindRow(items, kOwnSet, &at) || RowPoint(items, Below(items->GetRowCount()), &at);
    }
    else
        found = VisibleMiddle(browser->GetEditButton(), &at);
    if (found)
        Click(update, at.x, at.y);
    return found;
}

bool RandomInput::LeaveTogether(uint32_t update)
{
    CScreenWindow* screen = GetScreenWindowInstance();
    if (!screen)
        return false;
    // The front one first: the Rounds dialog is modal over the others.
    CJDialog* dialog = FindAnyShown<CRoundListEditor>(screen);
    if (!dialog)
        dialog = FindSetWindow(screen);
    if (!dialog && m_approachSteps == 0)
        dialog = FindAnyShown<CListBrowser>(screen);
    if (!dialog && m_approachSteps == 0)
        dialog = FindAnyShown<CPowerUpWeightsWindow>(screen);
    MousePoint at{0, 0};
    if (!dialog || !VisibleMiddle(dialog->GetCloseButton(), &at))
        return false;
    Click(update, at.x, at.y);
    return true;
}

void RandomInput::CountReached()
{
    CScreenWindow* screen = GetScreenWindowInstance();
    const bool open[] = {screen && FindSetWindow(screen), screen && FindAnyShown<CRoundListEditor>(screen),
                         screen && FindAnyShown<CPowerUpWeightsWindow>(screen)};
    Reached* counts[] = {&m_reached.setWindow, &m_reached.roundsDialog, &m_reached.weightsPanel};
    bool all = true;
    for (size_t i = 0; i < std::size(open); ++i)
    {
        counts[i]->Count(open[i]);
        all = all && open[i];
    }
    m_reached.together.Count(all);
}

void RandomInput::Key(uint32_t update)
{
    if (CScreenWindow* screen = GetScreenWindowInstance(); screen && Chance(40) && FindSetWindow(screen))
    {
        PressKey(update, kSetWindowKeys[Below(std::size(kSetWindowKeys))]);
        return;
    }
    uint32_t total = kLetterWeight;
    for (const WeightedKey& key : kKeys)
        total += key.weight;
    uint32_t pick = Below(total);
    std::string combination(1, char('a' + Below(26)));
    for (const WeightedKey& key : kKeys)
    {
        if (pick < key.weight)
        {
            ScriptLine line{};
            if (key.typed)
            {
                line.kind = ScriptLine::kType;
                line.name = key.typed;
                Give(update, line, std::string("type ") + key.typed);
                return;
            }
            combination = key.combination;
            break;
        }
        pick -= key.weight;
    }
    PressKey(update, combination);
}

void RandomInput::Drag(uint32_t update, Point from, uint8_t button)
{
    ScriptLine down{};
    down.kind = ScriptLine::kButtonDown;
    down.value = from.x;
    down.y = from.y;
    down.button = button;
    Give(update, down, PointText("down", from.x, from.y) + " " + ButtonName(button));
    // A short drag: a few steps, two updates apart, then the button let go.
    const uint32_t steps = 2 + Below(6);
    const int32_t dx = int32_t(Below(121)) - 60, dy = int32_t(Below(121)) - 60;
    for (uint32_t step = 1; step <= steps; ++step)
    {
        ScriptLine move{};
        move.kind = step == steps ? ScriptLine::kButtonUp : ScriptLine::kMove;
        move.update = update + 2 * step;
        move.value = from.x + dx * int32_t(step) / int32_t(steps);
        move.y = from.y + dy * int32_t(step) / int32_t(steps);
        move.button = button;
        m_later.push_back(move);
    }
    m_nextEvent = update + 2 * steps + kFewestUpdatesBetween;
}

void RandomInput::GiveEvent(uint32_t update)
{
    m_nextEvent = update + kFewestUpdatesBetween + Below(kMostUpdatesBetween - kFewestUpdatesBetween + 1);
    CScreenWindow* screen = GetScreenWindowInstance();
    const bool roundsDialog = screen && CLevelEditor::Get() && FindAnyShown<CRoundListEditor>(screen);
    if (Chance(roundsDialog ? kLeaveRoundsDialogPercent : kLeavePercent) && LeaveTogether(update))
        return;
    // Now and then the stream heads for the windows of one set together, its
    // steps mixed with random events that may lead it astray.
    if (m_approachSteps == 0 && Chance(kApproachPercent))
        m_approachSteps = kApproachSteps;
    if (m_approachSteps > 0 && Chance(60))
    {
        --m_approachSteps;
        if (ApproachTogether(update))
            return;
        m_approachSteps = 0;
    }
    uint32_t kind = Below(100);
    ScriptLine line{};
    if (kind < 25)
    {
        Key(update);
        return;
    }
    if (kind < 29)
    {
        // A short word, as into a name box.
        line.kind = ScriptLine::kType;
        const uint32_t length = 1 + Below(6);
        for (uint32_t i = 0; i < length; ++i)
            line.name += char(Below(5) == 0 ? '0' + Below(10) : 'a' + Below(26));
        Give(update, line, "type " + line.name);
        return;
    }
    if (kind < 41)
    {
        const Point from = Chance(70) ? WindowPoint() : AnyPoint();
        Drag(update, from, Chance(70) ? kMouseLeft : kMouseRight);
        return;
    }
    Point at = kind < 90 || Chance(50) ? WindowPoint() : AnyPoint();
    MousePoint row{0, 0};
    if (kind < 86 && Chance(30) && screen && FindSoughtRow(screen, &row))
    {
        at = {row.x, row.y};
        kind = 80; // a double click: it chooses a list, opens a folder or an item
    }
    line.value = at.x;
    line.y = at.y;
    if (kind < 80)
    {
        line.kind = ScriptLine::kClick;
        Give(update, line, PointText("click", at.x, at.y));
    }
    else if (kind < 86)
    {
        line.kind = ScriptLine::kDoubleClick;
        Give(update, line, PointText("double", at.x, at.y));
    }
    else if (kind < 94)
    {
        // A right click: lays or repaints a brick in the editor.
        line.kind = ScriptLine::kButtonDown;
        line.button = kMouseRight;
        Give(update, line, PointText("down", at.x, at.y) + " right");
        line.kind = ScriptLine::kButtonUp;
        Give(update, line, PointText("up", at.x, at.y) + " right");
    }
    else if (kind < 98)
    {
        line.kind = ScriptLine::kMove;
        Give(update, line, PointText("move", at.x, at.y));
        ScriptLine wheel{};
        wheel.kind = ScriptLine::kWheel;
        wheel.value = int32_t(Below(7)) - 3;
        Give(update, wheel, "wheel " + std::to_string(wheel.value));
    }
    else
    {
        line.kind = ScriptLine::kMove;
        Give(update, line, PointText("move", at.x, at.y));
    }
}

void RandomInput::Apply(uint32_t update)
{
    CountReached();
    if (update == m_editorKeyUpdate)
    {
        ScriptLine line{};
        ReadKeyCombinationInto("F6", &line);
        Give(update, line, "key F6");
    }
    while (!m_later.empty() && m_later.front().update <= update)
    {
        const ScriptLine& line = m_later.front();
        if (line.kind == ScriptLine::kButtonUp)
            Give(update, line, PointText("up", line.value, line.y) + " " + ButtonName(line.button));
        else
            Give(update, line, PointText("move", line.value, line.y));
        m_later.pop_front();
    }
    if (update >= m_nextEvent)
        GiveEvent(update);
}
} // namespace Playtest
