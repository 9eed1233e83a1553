/*
 * Checks the order in which a list of files found by folder and extension is dealt out, one name
 * at a time. The fixture writes small files into a temporary folder, fills the list in a given
 * mode and collects what successive NextName calls return. Files have to exist before Fill runs,
 * and each refill of the shared list starts a new order.
 */
#include "objects/ShuffledFileList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/Str.h"
#include "objects/VirtualArrayFolderTree.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{

class ShuffledFileListTest : public testing::Test
{
protected:
    void Files(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            dir_.WriteText(std::string("Music/") + name, "x");
    }
    uint32_t Fill(uint32_t mode, ShuffledFileCompare compare = nullptr)
    {
        FileSearchSpec spec;
        spec.SetFolderAndExtension("Music/", "ogg");
        return list_.Fill(spec, mode, compare, 0);
    }
    std::vector<std::string> Deal(size_t count, const char* preferred = nullptr)
    {
        std::vector<std::string> dealt;
        for (size_t i = 0; i < count; ++i)
        {
            const char* name = list_.NextName(i == 0 ? preferred : nullptr);
            dealt.emplace_back(name ? name : "<none>");
        }
        return dealt;
    }

    TempFolder dir_;
    // Built from the path of dir_, so it must stay declared after it.
    ScopedDataFolder data_{dir_.Path()};
    ShuffledFileList list_;
};

TEST_F(ShuffledFileListTest, DealsInOrderSortedOrByComparison)
{
    Files({"b.ogg", "a.ogg", "D.ogg", "c.ogg", "skip.txt"});
    ASSERT_EQ(Fill(ShuffledFileList::kInOrder), 4u);
    EXPECT_STREQ(list_.GetName(0), "a.ogg"); // names lose the folder
    // The fifth deal goes round to the first name again.
    EXPECT_EQ(Deal(5), (std::vector<std::string>{"a.ogg", "b.ogg", "c.ogg", "D.ogg", "a.ogg"}));
    EXPECT_STREQ(list_.GetCurrentName(), "a.ogg");
    // NextPath moves the same position on as NextName: a.ogg was current, so b.ogg follows.
    EXPECT_STREQ(list_.NextPath(nullptr), "Music/b.ogg");
    EXPECT_STREQ(list_.GetPath(3), "Music/D.ogg");
    ASSERT_NE(list_.GetFolderTree(), nullptr);
    EXPECT_EQ(list_.GetFolderTree()->GetItemCount(), 4u);

    ASSERT_EQ(Fill(ShuffledFileList::kByName), 4u);
    EXPECT_EQ(Deal(4), (std::vector<std::string>{"a.ogg", "b.ogg", "c.ogg", "D.ogg"}));

    // The comparison reaches the names through the list being sorted.
    ASSERT_EQ(Fill(ShuffledFileList::kByComparison,
                   [](uint32_t a, uint32_t b) {
                       // The callback receives indices, not names, and has no context argument.
                       // Negating the result turns the order round, so D.ogg comes first.
                       ShuffledFileList* list = ShuffledFileList::GetSortingList();
                       return -Str_CompareNoCase(list->GetName(a), list->GetName(b));
                   }),
              4u);
    EXPECT_EQ(ShuffledFileList::GetSortingList(), nullptr);
    EXPECT_EQ(Deal(4), (std::vector<std::string>{"D.ogg", "c.ogg", "b.ogg", "a.ogg"}));
}

TEST_F(ShuffledFileListTest, PreferredNamesAreDealtNextAndTheOrderGoesOn)
{
    Files({"a.ogg", "b.ogg", "c.ogg", "d.ogg"});
    Fill(ShuffledFileList::kInOrder);
    EXPECT_EQ(Deal(1), std::vector<std::string>{"a.ogg"});
    // The match ignores case and accepts the folder. With a dealt from a, b, c, d, moving c
    // forward gives a, c, b, d, so b and d follow.
    EXPECT_EQ(Deal(3, "Music/C.OGG"), (std::vector<std::string>{"c.ogg", "b.ogg", "d.ogg"}));
    Fill(ShuffledFileList::kInOrder);
    EXPECT_EQ(Deal(2), (std::vector<std::string>{"a.ogg", "b.ogg"}));
    // After a and b are dealt, a moves behind b. The order becomes b, a, c, d, so the deals are a,
    // c, d and then b.
    EXPECT_EQ(Deal(3, "a.ogg"), (std::vector<std::string>{"a.ogg", "c.ogg", "d.ogg"})); // from before the position
    EXPECT_EQ(Deal(1, "missing.ogg"), std::vector<std::string>{"b.ogg"});               // the moved order goes round
}

TEST_F(ShuffledFileListTest, ShufflesNeverRepeatAcrossAReshuffle)
{
    Files({"only.ogg"});
    ASSERT_EQ(Fill(ShuffledFileList::kShuffled), 1u);
    EXPECT_EQ(Deal(3), (std::vector<std::string>{"only.ogg", "only.ogg", "only.ogg"}));

    Files({"two.ogg"});
    ASSERT_EQ(Fill(ShuffledFileList::kShuffled), 2u);
    // With two files, a round must not open with the name that closed the last one, so the deals
    // have to alternate.
    const std::vector<std::string> dealt = Deal(200);
    for (size_t i = 1; i < dealt.size(); ++i)
        ASSERT_NE(dealt[i], dealt[i - 1]) << "deal " << i;

    Files({"c.ogg", "d.ogg", "e.ogg"});
    ASSERT_EQ(Fill(ShuffledFileList::kShuffled), 5u);
    // Five deals make one full round, so sorting them must give each file once, whatever the
    // shuffle was.
    std::vector<std::string> round = Deal(5);
    std::sort(round.begin(), round.end());
    EXPECT_EQ(round, (std::vector<std::string>{"c.ogg", "d.ogg", "e.ogg", "only.ogg", "two.ogg"}));

    dir_.WriteText("Empty/readme.txt", "");
    FileSearchSpec spec;
    spec.SetFolderAndExtension("Empty/", "ogg");
    EXPECT_EQ(list_.Fill(spec, ShuffledFileList::kShuffled, nullptr, 0), 0u);
    EXPECT_EQ(list_.NextName(nullptr), nullptr);
    EXPECT_EQ(list_.GetCurrentName(), nullptr);
}

} // namespace
