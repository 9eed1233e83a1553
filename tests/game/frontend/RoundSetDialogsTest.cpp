// Choosing a round set and making one: the completed counts, and a new set
// of the player's with every refusal.
#include "FrontEndGameFixture.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "game/frontend/NewGameDialogs.h"
#include "game/frontend/RoundSetDialogs.h"
#include "game/play/ChannelSettings.h"
#include "objects/BoundMethodAction.h"
#include "platform/ScopedEnvironment.h"
#include "shell/KeyboardState.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"

namespace {

class RoundSetDialogsTest : public FrontEndGameTest
{
protected:
    void TearDown() override
    {
        GetChannelSettings().SetFileName(".\\Date2.dat");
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
    static void ClickColumn(CJHeader* header, int32_t x)
    {
        const MousePoint point{x, 2};
        header->OnMouseDown(0, point);
        header->OnMouseUp(0, point);
    }
    static void Select(CSelectRoundSetDialog* dialog, uint32_t setIndex)
    {
        dialog->GetListBox()->SelectItem(dialog->GetRows().IndexOfValue(setIndex), true);
        dialog->GetSelectButton()->Click();
    }
    void WriteChannel(const std::string& url)
    {
        std::ofstream(folder_.File("channel.ini")) << "[Channel]\nAdditional Levels URL=" << url << "\n";
        GetChannelSettings().SetFileName("channel.ini");
    }
    CNewRoundSetDialog* OpenNew(CSelectRoundSetDialog* select)
    {
        select->GetNewButton()->Click();
        return Find<CNewRoundSetDialog>();
    }
};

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

TEST_F(RoundSetDialogsTest, ANewSetIsSavedListedOpenedAndTheStatisticsSaved)
{
    auto* select = Open(new CSelectRoundSetDialog(Screen(), true));
    ASSERT_NE(select->GetNewButton(), nullptr);
    CNewRoundSetDialog* dialog = OpenNew(select);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    dialog->GetNameBox()->SetText(DString("  Mine "));
    dialog->GetSaveButton()->Click();

    EXPECT_EQ(Find<CNewRoundSetDialog>(), nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.File("Rounds/Mine.PellorinUV")));
    const uint32_t index = GetRoundSetList().Find("./Rounds/Mine", VirtualArrayBase::kNoIndex);
    ASSERT_NE(index, VirtualArrayBase::kNoIndex);
    EXPECT_EQ(stats_.GetCurrentPlayer()->GetStatsForRoundSet(index)->m_HighestRoundCompleted, 999u);
    EXPECT_TRUE(std::filesystem::exists(folder_.File("Stats.dat")));
    EXPECT_EQ(select->GetRows().GetCount(), GetRoundSetList().GetCount()) << "the list refilled";
}

TEST_F(RoundSetDialogsTest, RefusedNamesShowWhyWriteNothingAndKeepTheName)
{
    auto* select = Open(new CSelectRoundSetDialog(Screen(), true));
    CNewRoundSetDialog* first = OpenNew(select);
    first->GetNameBox()->SetText(DString("Mine"));
    first->GetSaveButton()->Click();
    ASSERT_EQ(Find<CNewRoundSetDialog>(), nullptr);
    const uint32_t sets = GetRoundSetList().GetCount();

    const std::string exists = "Error|Can not create file.  File with same name already exists.";
    struct Case
    {
        const char* name;
        std::string message;
    } cases[] = {
        {"  ", "Error|You must specify a file name."},
        {"MINE", exists},
        {"pellorin umbervaults standard", exists},
        {"a\x01", "Error|That name cannot be used for a file."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CNewRoundSetDialog* dialog = OpenNew(select);
        ASSERT_NE(dialog, nullptr);
        dialog->GetNameBox()->SetText(DString(c.name));
        EXPECT_FALSE(dialog->CreateUserRoundSet());
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Find<CNewRoundSetDialog>(), dialog) << "stays open";
        EXPECT_STREQ(dialog->GetNameBox()->GetText().CStr(), c.name);
        EXPECT_EQ(GetRoundSetList().GetCount(), sets);
        Screen()->RemoveChild(select);
        Screen()->CloseAllChildren();
        Open(select);
    }
    std::error_code error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.File("Rounds"), error),
                            std::filesystem::directory_iterator()),
              1) << "only Mine";
}

TEST_F(RoundSetDialogsTest, ASetThatCannotBeWrittenIsReportedWithItsFile)
{
    std::ofstream(folder_.File("Rounds")) << "a plain file";
    auto* select = Open(new CSelectRoundSetDialog(Screen(), true));
    const uint32_t sets = GetRoundSetList().GetCount();
    CNewRoundSetDialog* dialog = OpenNew(select);
    dialog->GetNameBox()->SetText(DString("Mine"));
    dialog->GetSaveButton()->Click();
    EXPECT_EQ(Message(), "Error|The round set could not be saved.\n./Rounds/Mine.PellorinUV");
    EXPECT_EQ(Find<CNewRoundSetDialog>(), dialog);
    EXPECT_EQ(GetRoundSetList().GetCount(), sets);
}

} // namespace
