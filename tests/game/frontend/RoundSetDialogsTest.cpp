// Choosing a round set and making one: the order of the rows, the completed
// counts, where Select leads, the link to more sets, and a new set of the
// player's with every refusal.
#include "tests/game/frontend/FrontEndGameFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/frontend/NewGameDialogs.h"
#include "game/frontend/RoundSetDialogs.h"
#include "game/play/ChannelSettings.h"
#include "game/play/TestSeams.h"
#include "game/rounds/TestSeams.h"
#include "objects/BoundMethodAction.h"
#include "platform/Events.h"
#include "shell/KeyboardState.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ReportCapture.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"
#include "tests/ui/UiTestFixture.h"

namespace
{

// Exercises the dialog that lists round sets and the one that makes a new set, checking rows,
// sorting, where a choice leads, and what reaches the disk. Rows are read back as tab-joined text
// of name, rounds and completed count, while a set is chosen by its index in the global round set
// list, which the helpers translate into a row. Some closes are deferred, so Pump has to run a
// window update before those dialogs are counted as gone. Look-up counts, captured reports and
// recorded sounds cover what the dialogs alone do not show, and Counter stands in for a listener,
// counting how often it is run.
struct Counter
{
    int calls = 0;
    void Count() { ++calls; }
};

// Adds to the front-end fixture the helpers that read and click the round set list, and puts back
// the channel settings that tests of the link redirect.
class RoundSetDialogsTest : public FrontEndGameTest
{
protected:
    void TearDown() override
    {
        // The settings object is reached through a global accessor and keeps its file name after a
        // test, so the name is put back here. Otherwise a later test would go on looking for this
        // one's channel.ini.
        ChannelSettingsSeams::SetFileName(GetChannelSettings(), ".\\Date2.dat");
        FrontEndGameTest::TearDown();
    }
    // The rows as the list shows them, top to bottom.
    static std::vector<std::string> Rows(CSelectRoundSetDialog* dialog)
    {
        std::vector<std::string> rows;
        CJListBox* list = dialog->GetListBox();
        for (uint32_t r = 0; r < list->GetRowCount(); ++r)
        {
            DString text;
            list->GetRowText(text, r);
            rows.push_back(text.CStr());
        }
        return rows;
    }
    // A click x pixels into the header.
    static void ClickColumn(CJHeader* header, int32_t x)
    {
        // The header takes screen coordinates, so its own corner is added. Press and release come
        // at the same point, which makes a click and not a drag of a column.
        const MousePoint point{header->GetScreenRect().left + x, header->GetScreenRect().top + 2};
        header->OnMouseDown(0, point);
        header->OnMouseUp(0, point);
    }
    // List items are numbered by their place in the dialog's rows, not by set index, so the index
    // is first looked up with IndexOfValue. The dialog may close on the click, so callers look it
    // up again with Find instead of using the pointer.
    static void Select(CSelectRoundSetDialog* dialog, uint32_t setIndex)
    {
        dialog->GetListBox()->SelectItem(dialog->GetRows().IndexOfValue(setIndex), true);
        dialog->GetSelectButton()->Click();
    }
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // the settings are pointed at it. Call it before clicking the download button.
    void WriteChannel(const std::string& url)
    {
        std::ofstream(folder_.File("channel.ini")) << "[Channel]\nAdditional Levels URL=" << url << "\n";
        ChannelSettingsSeams::SetFileName(GetChannelSettings(), "./channel.ini");
    }
    // Runs the window updates (deferred closes).
    void Pump() { Screen()->Update(0.01f); }
    // Needs a selection dialog that has a New button, which these tests get by passing true when
    // they make it. Returns null if the click opened no dialog.
    CNewRoundSetDialog* OpenNew(CSelectRoundSetDialog* select)
    {
        select->GetNewButton()->Click();
        return Find<CNewRoundSetDialog>();
    }
};

// Completed is the highest round plus one, held to the number of rounds. For "Big" 999 + 1 is cut
// to 25, and for "Empty" even the first round is cut to 0. A highest of 4 in a set of 12 would
// show 5.
TEST_F(RoundSetDialogsTest, CompletedIsTheRoundAfterTheHighestKeptInsideTheSet)
{
    const uint32_t big = AddSet("Big", 25, 100);
    const uint32_t empty = AddSet("Empty", 0, 100);
    stats_.GetCurrentPlayer()->GetStatsForRoundSet(big)->RaiseHighestRoundCompleted(999);
    auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    const std::vector<std::string> rows = Rows(dialog);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Big\t25\t25"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Empty\t0\t0"), rows.end());
    (void)empty;
}

TEST_F(RoundSetDialogsTest, RankOneSetsComeFirstWhicheverColumnSortsAndANewPlayerHasCompletedOne)
{
    ASSERT_EQ(GetRoundSetList().GetCount(), 1u) << "the standard set alone, of rank 1 and 30 rounds";
    // The last two arguments are the number of rounds and the rank. Zeta shares rank 1 with the
    // standard set but has a single round, while Beta has 25 rounds at rank 100, so sorting by
    // rounds alone would put Beta above Zeta.
    AddSet("Zeta", 1, 1);
    AddSet("Alpha", 2, 100);
    AddSet("Beta", 25, 100);
    auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    const std::string standard = "Pellorin Umbervaults Standard\t30\t1";

    // Name is the sorted column: its click turns it to descending.
    CJHeader* header = dialog->GetHeader();
    ClickColumn(header, 10);
    // Descending by name inside each rank: Z before P in rank 1, then B before A in rank 100. A
    // new player's highest round is 0, so each set here shows one completed.
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Zeta\t1\t1", standard, "Beta\t25\t1", "Alpha\t2\t1"}));
    // Rounds sorts descending: the 25 rounds of rank 100 stay below.
    ClickColumn(header, header->GetColumnWidth(0) + header->GetColumnWidth(1) / 2);
    ASSERT_EQ(header->GetSortColumn(), 1u);
    // In rank 1 the order is now 30 then 1, in rank 100 it is 25 then 2; the sorted column decides
    // inside a rank and does not cross it.
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{standard, "Zeta\t1\t1", "Beta\t25\t1", "Alpha\t2\t1"}));
}

// A list of many sets looks each set's summary up once as it is filled;
// its sorts compare the ranks taken then (a look-up per comparison froze
// "Play Game" for minutes with 20,000 sets).
TEST_F(RoundSetDialogsTest, SortingManySetsLooksNoSetUpAgain)
{
    constexpr uint32_t kSets = 200;
    for (uint32_t i = 0; i < kSets; ++i)
    {
        // 7919 shares no factor with 200, so the remainders run through all the numbers from 0 to
        // 199 once, in scrambled order: 0, 119, 38 and so on. The names are distinct and arrive
        // unsorted, which gives the sort real work.
        const std::string name = "Set " + std::to_string((i * 7919) % kSets);
        // Rounds run from 1 to 3 and ranks from 1 to 5, so both repeat often and the sorts meet
        // many ties.
        AddSet(name.c_str(), 1 + i % 3, int32_t(1 + i % 5));
    }
    // The count is a running total that other work adds to, so differences are compared: one
    // look-up per row at most for filling, then none for the two sorts.
    const uint64_t before = RoundSetInfoCache_GetLookupCount();
    auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    const uint32_t rows = dialog->GetListBox()->GetRowCount();
    // One more than the sets added, for the standard set.
    ASSERT_EQ(rows, kSets + 1);
    EXPECT_LE(RoundSetInfoCache_GetLookupCount() - before, uint64_t(rows)) << "a look-up per row to fill the list";
    const uint64_t filled = RoundSetInfoCache_GetLookupCount();
    CJHeader* header = dialog->GetHeader();
    ClickColumn(header, 10);
    ClickColumn(header, header->GetColumnWidth(0) + header->GetColumnWidth(1) / 2);
    EXPECT_EQ(RoundSetInfoCache_GetLookupCount(), filled) << "the sorts looked sets up again";
    EXPECT_EQ(dialog->GetListBox()->GetRowCount(), rows);
}

// Listing sets records nothing: a player who played one set and opens a
// list of many keeps exactly the records, and the "Stats.dat" bytes, they
// had; the row of the set played still shows the player's progress.
TEST_F(RoundSetDialogsTest, OpeningTheListAddsNoRecordAndLeavesStatsDatAsItWas)
{
    const uint32_t played = AddSet("Played", 12, 100);
    for (int i = 0; i < 30; ++i)
        AddSet(("Listed " + std::to_string(i)).c_str(), 3, 100);
    CPlayerStats* player = stats_.GetCurrentPlayer();
    player->GetStatsForRoundSet(played)->RaiseHighestRoundCompleted(4);
    // Selected before the first save, so the choice is already part of the bytes that the later
    // save is compared with.
    stats_.SetSelectedRoundSet(played);
    ASSERT_TRUE(stats_.Save());
    const std::string before = ReadBytes(folder_.File("Stats.dat"));
    // Taken after the record for the played set was made, so the number covers exactly what the
    // player had before the list was opened.
    const uint32_t records = player->GetRoundSetRecordCount();

    auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    const std::vector<std::string> rows = Rows(dialog);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Played\t12\t5"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Listed 7\t3\t1"), rows.end());
    // Filled a second time, because a refill walks the sets again and must not make records
    // either.
    dialog->FillList();
    Screen()->CloseAllChildren();
    Pump();

    EXPECT_EQ(player->GetRoundSetRecordCount(), records);
    // Saving again is what makes the comparison tell anything: a record added in memory alone
    // would leave the old file untouched until the next save.
    ASSERT_TRUE(stats_.Save());
    EXPECT_EQ(ReadBytes(folder_.File("Stats.dat")), before);
}

// A close (the window's, SIGTERM) asked for while a long list is filled
// stops the filling: the game ends at once instead of after every set.
TEST_F(RoundSetDialogsTest, ACloseAskedForStopsFillingALongList)
{
    // Twice the limit of 300 checked below, so a filling that ran to its end would miss it by a
    // wide margin. The sets hold no rounds, since only their number matters here.
    constexpr uint32_t kSets = 600;
    for (uint32_t i = 0; i < kSets; ++i)
        AddSet(("Set " + std::to_string(i)).c_str(), 0, 100);
    // Injected before the dialog is made, so the request is already waiting when the filling
    // starts.
    Events_InjectClose();
    ASSERT_TRUE(Events_IsClosePending());
    const uint64_t before = RoundSetInfoCache_GetLookupCount();
    auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    EXPECT_LT(dialog->GetListBox()->GetRowCount(), 300u);
    EXPECT_LT(RoundSetInfoCache_GetLookupCount() - before, 300u);
    EXPECT_TRUE(Events_IsClosePending()) << "the close is left for the game to take";
    // With the request dropped, the same dialog must fill completely: 600 sets and the standard
    // one. The early stop leaves no state behind that would block a later filling.
    Events_DiscardPending();
    EXPECT_FALSE(Events_IsClosePending());
    dialog->FillList();
    EXPECT_EQ(dialog->GetListBox()->GetRowCount(), kSets + 1);
}

// A player's own set chosen sorts below the standard set; the list opens
// with every row in view, the standard set's first, never scrolled past it.
TEST_F(RoundSetDialogsTest, WithTheirOwnSetChosenTheStandardSetStaysInView)
{
    const uint32_t own = AddSet("Alpha", 10, 100);
    stats_.SetSelectedRoundSet(own);
    auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    // One update runs before the scroll values are read, so a scroll that started on opening would
    // have had a chance to show.
    Pump();
    CJListBox* list = dialog->GetListBox();
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Pellorin Umbervaults Standard\t30\t1", "Alpha\t10\t1"}));
    EXPECT_EQ(list->GetRowCount(), list->GetVisibleRows());
    EXPECT_EQ(list->GetScrollPosition(), 0u);
    // The target is checked besides the position, because a position of 0 alone could belong to a
    // scroll that is just starting.
    EXPECT_EQ(list->GetScrollTarget(), 0u);
    EXPECT_EQ(list->GetSelectedItemId(), dialog->GetRows().IndexOfValue(own));
}

TEST_F(RoundSetDialogsTest, SelectRunsTheListenerOrLeadsToResumeOrTheOptionsOrJustCloses)
{
    // One set: the choice is made, nothing to ask.
    auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    // The first part depends on there being a single set; with two, the same choice leads on to
    // the options, as the next part shows.
    ASSERT_EQ(GetRoundSetList().GetCount(), 1u);
    Select(dialog, 0);
    Pump();
    EXPECT_EQ(CountOpen(), 0);

    const uint32_t second = AddSet("Second", 2, 100);
    dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    Select(dialog, second);
    EXPECT_EQ(Find<CSelectRoundSetDialog>(), nullptr);
    EXPECT_NE(Find<CNewGameOptionsDialog>(), nullptr);
    // The choice is stored in the statistics before the next dialog takes over, so the options
    // already work with the new set.
    EXPECT_EQ(GetStats().GetSelectedRoundSetIndex(), second);
    Screen()->CloseAllChildren();

    // Placed on set 0 and left there, so the listener check further down also runs with a
    // suspended game present.
    stats_.GetCurrentPlayer()->GetStatsForRoundSet(0)->SetSuspendedGame(new CSuspendedGameStats);
    dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    Select(dialog, 0);
    ASSERT_NE(Find<CResumeGameDialog>(), nullptr);
    // The prompt reached from a round set speaks of the set, unlike the one reached by choosing a
    // player.
    EXPECT_TRUE(Find<CResumeGameDialog>()->HasRoundSetWording());
    Screen()->CloseAllChildren();

    // A listener takes the place of the next screen, suspended game or not.
    Counter counter;
    dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    dialog->SetListener(new BoundMethodActionOf<Counter>(&counter, &Counter::Count));
    Select(dialog, 0);
    EXPECT_EQ(counter.calls, 1);
    // With a listener the dialog is still there right after the click, although the listener has
    // already run; the close is carried out by the next update.
    EXPECT_EQ(Find<CSelectRoundSetDialog>(), dialog) << "closed later";
    EXPECT_EQ(CountOpen(), 1);
    Pump();
    EXPECT_EQ(CountOpen(), 0);
}

TEST_F(RoundSetDialogsTest, TheLinkOpensOnlyAWebAddressAndAnyOtherShowsTheFallback)
{
    // Stands in place of the real opener while it is in scope, recording what would have been
    // started, so it is made before the first click.
    RecordingOpener opener;
    const std::string fallback = "Download|Find more round sets on the web";
    // One address for each kind of refusal: none at all, another scheme, a web address with a
    // blank in it, and text that is no address but a shell command.
    for (const char* refused : {"", "file:x.htm", "http://a b", "; rm -rf ~"})
    {
        SCOPED_TRACE(refused);
        WriteChannel(refused);
        auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
        dialog->GetDownloadButton()->Click();
        EXPECT_EQ(Message(), fallback);
        Screen()->CloseAllChildren();
    }
    WriteChannel("https://example.org/x");
    auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    dialog->GetDownloadButton()->Click();
    // No message box is shown when the address is accepted; the fallback belongs to refusals.
    EXPECT_EQ(Message(), "");
    // Refused addresses, had they gone out, were started before this one.
    EXPECT_EQ(opener.WaitForStarts(1), std::vector<std::string>{"https://example.org/x|"});
}

TEST_F(RoundSetDialogsTest, ANewSetIsSavedListedOpenedAndTheStatisticsSaved)
{
    // Passing true gives the dialog its New button, which a player on the way to a game does not
    // see.
    auto* select = Open(new CSelectRoundSetDialog(Screen(), true));
    ASSERT_NE(select->GetNewButton(), nullptr);
    EXPECT_TRUE(InsideParent({select->GetSelectButton(), select->GetNewButton(), select->GetDownloadButton()}));
    CNewRoundSetDialog* dialog = OpenNew(select);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_TRUE(InsideParent({dialog->GetSaveButton(), dialog->GetCancelButtonWindow()}));
    // The blanks around the name are dropped for the file, so "  Mine " becomes "Mine". A player's
    // name, by contrast, is kept as typed.
    dialog->GetNameBox()->SetText(DString("  Mine "));
    dialog->GetSaveButton()->Click();

    EXPECT_EQ(Find<CNewRoundSetDialog>(), nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.File("Rounds/Mine.PellorinUV")));
    // The list knows a set by its path without the extension, so the file name checked above is
    // not the name to look up.
    const uint32_t index = GetRoundSetList().Find("./Rounds/Mine", VirtualArrayBase::kNoIndex);
    ASSERT_NE(index, VirtualArrayBase::kNoIndex);
    EXPECT_EQ(stats_.GetCurrentPlayer()->GetStatsForRoundSet(index)->m_HighestRoundCompleted, 0u);
    EXPECT_TRUE(std::filesystem::exists(folder_.File("Stats.dat")));
    // The selection dialog stayed open beneath the new one, so it has to refill itself after the
    // save; otherwise it would not have the set just made.
    EXPECT_EQ(select->GetRows().GetCount(), GetRoundSetList().GetCount()) << "the list refilled";
    // Read as any set not played yet reads, not as one played through.
    const std::vector<std::string> rows = Rows(select);
    // A new set starts with ten rounds, and a highest round of 0 shows as one completed.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Mine\t10\t1"), rows.end());
}

TEST_F(RoundSetDialogsTest, RefusedNamesShowWhyWriteNothingAndKeepTheName)
{
    auto* select = Open(new CSelectRoundSetDialog(Screen(), true));
    CNewRoundSetDialog* first = OpenNew(select);
    first->GetNameBox()->SetText(DString("Mine"));
    first->GetSaveButton()->Click();
    ASSERT_EQ(Find<CNewRoundSetDialog>(), nullptr);
    // Counted after "Mine" was saved, so it is the number that each refusal below must leave
    // unchanged.
    const uint32_t sets = GetRoundSetList().GetCount();

    const std::string exists = "Error|Can not create file.  File with same name already exists.";
    // "MINE" and the lower-case standard name show that names clash whatever their case. "../Evil"
    // breaks two rules, the leading dot and the slash, and the message expected is the one for the
    // dot, so that rule is tested first. "My/Set" then reaches the rule for slashes.
    struct Case
    {
        const char* name;
        std::string message;
    } cases[] = {
        {"  ", "Error|You must specify a file name."},
        {"MINE", exists},
        {"pellorin umbervaults standard", exists},
        {"a\x01", "Error|That name cannot be used for a file. A name may not hold a control character. Nothing was "
                  "made."},
        // The lists never show a file whose name begins with '.'.
        {"../Evil", "Error|That name cannot be used for a file. A name may not begin with \".\": the game's lists "
                    "never show such a file. Nothing was made."},
        {"My/Set", "Error|That name cannot be used for a file. A name may not hold \"/\" or \"\\\": it names one "
                   "file, in no folder of its own. Nothing was made."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CNewRoundSetDialog* dialog = OpenNew(select);
        ASSERT_NE(dialog, nullptr);
        dialog->GetNameBox()->SetText(DString(c.name));
        // Called directly instead of through the Save button, so that its result can be checked
        // along with the message.
        EXPECT_FALSE(dialog->CreateUserRoundSet());
        // The box wraps long texts at a blank.
        std::string said = Message();
        std::replace(said.begin(), said.end(), '\n', ' ');
        EXPECT_EQ(said, c.message);
        EXPECT_EQ(Find<CNewRoundSetDialog>(), dialog) << "stays open";
        EXPECT_STREQ(dialog->GetNameBox()->GetText().CStr(), c.name);
        EXPECT_EQ(GetRoundSetList().GetCount(), sets);
        // Taken off the screen first, so that closing the children closes the new-set dialog and
        // its message but spares the selection. It is then opened again for the next case, which
        // needs its New button.
        Screen()->RemoveChild(select);
        Screen()->CloseAllChildren();
        Open(select);
    }
    std::error_code error;
    // Counts the entries of the folder by walking it to the end iterator. The error code keeps a
    // folder that cannot be read from throwing, so the count comparison reports the failure.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.File("Rounds"), error),
                            std::filesystem::directory_iterator()),
              1)
        << "only Mine";
}

TEST_F(RoundSetDialogsTest, ACharacterAFileNameMayNotHoldIsRefusedWithTheErrorSound)
{
    auto* select = Open(new CSelectRoundSetDialog(Screen(), true));
    CNewRoundSetDialog* dialog = OpenNew(select);
    // Made after the dialogs are open, so sounds from opening them are not in the record.
    SoundRecorder sounds;
    // The keys go to the screen and not to the name box, so they arrive by way of the focus, as
    // typed ones do. The colon is dropped as it is typed and sounds once, while the letters after
    // it are still taken.
    for (int key : {'M', 'y', ':', 's'})
        Screen()->OnKeyDown(key);
    EXPECT_STREQ(dialog->GetNameBox()->GetText().CStr(), "Mys");
    EXPECT_EQ(sounds.sounds, std::vector<std::string>{"Player Error.wav"});
}

// A player's set that does not read is listed as damaged; choosing it says
// so, naming the file and line, and the set chosen before stays: the game
// never goes on with another set in its place.
TEST_F(RoundSetDialogsTest, ADamagedSetIsListedAsSuchAndChoosingItKeepsTheSetBefore)
{
    std::filesystem::create_directories(folder_.File("Rounds"));
    // The opening brace has no closing one, so the text ends in the middle of the set and cannot
    // be read.
    std::ofstream(folder_.File("Rounds/Broken.PellorinUV"), std::ios::binary)
        << "CRoundSetUserMade\r\n{\r\n\tDisplay Name=Broken\r\n";
    const uint32_t before = GetStats().GetSelectedRoundSetIndex();
    // ListName enters the set by name and gives its index; the report is expected from GetAt
    // below, so the capture is made between the two.
    const uint32_t broken = GetRoundSetList().ListName("./Rounds/Broken");
    ReportCapture reports;
    EXPECT_EQ(GetRoundSetList().GetAt(broken), nullptr);
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].text.find("line "), std::string::npos) << reports.Reports()[0].text;

    auto* dialog = Open(new CSelectRoundSetDialog(Screen(), false));
    const std::vector<std::string> rows = Rows(dialog);
    // The tab after the mark ties it to the end of the name column. Exactly one row may carry it,
    // so the standard set must not be marked along with the broken one.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const std::string& row) { return row.find(" (damaged)\t") != std::string::npos; }),
              1)
        << rows.size();
    // The damaged row can be selected like any other; the refusal comes when the choice is made,
    // and the dialog stays open for another one.
    Select(dialog, broken);
    EXPECT_EQ(GetStats().GetSelectedRoundSetIndex(), before);
    EXPECT_EQ(Find<CSelectRoundSetDialog>(), dialog);
    EXPECT_EQ(Find<CNewGameOptionsDialog>(), nullptr);
    const std::string said = Message();
    EXPECT_EQ(said.rfind("Round Set Damaged|", 0), 0u) << said;
    EXPECT_NE(said.find("./Rounds/Broken.PellorinUV"), std::string::npos) << said;
    EXPECT_NE(said.find("line "), std::string::npos) << said;
}

TEST_F(RoundSetDialogsTest, ASetThatCannotBeWrittenIsReportedWithItsFile)
{
    // A plain file takes the name of the folder that sets are saved in, so the folder cannot be
    // made and the write has to fail.
    std::ofstream(folder_.File("Rounds")) << "a plain file";
    auto* select = Open(new CSelectRoundSetDialog(Screen(), true));
    const uint32_t sets = GetRoundSetList().GetCount();
    CNewRoundSetDialog* dialog = OpenNew(select);
    dialog->GetNameBox()->SetText(DString("Mine"));
    dialog->GetSaveButton()->Click();
    EXPECT_EQ(Message(), "Error|The round set could not be saved.\n./Rounds/Mine.PellorinUV");
    EXPECT_EQ(Find<CNewRoundSetDialog>(), dialog);
    // A set that did not reach the disk must not be listed either, and the dialog stays open with
    // its name for another try.
    EXPECT_EQ(GetRoundSetList().GetCount(), sets);
}

} // namespace
