/*
 * Checks the folder tree built from the slash-separated names of a list. Folders become nodes,
 * items become leaves, and handles to either are used to walk down, up and back to a full path.
 * The tree reads the list when it is built, so later changes to the names need a Rebuild.
 */
#include "objects/VirtualArrayFolderTree.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/objects/TestLists.h"

namespace
{

std::string Text(VirtualArrayFolderTree& tree, FolderTreeHandle handle)
{
    DString out;
    tree.GetText(out, handle);
    return out.CStr();
}

std::string PathOf(VirtualArrayFolderTree& tree, FolderTreeHandle handle)
{
    DString out;
    tree.GetPath(out, handle);
    return out.CStr();
}

// Only item 1 has its flag off. The display names gain a leading "Shown/" folder, so they differ
// from the real paths.
class FlaggedList : public NameList
{
public:
    using NameList::NameList;
    bool GetItemFlag(uint32_t index) override { return index != 1; }
    DString* GetItemDisplayName(DString* out, uint32_t index) override
    {
        *out = ("Shown/" + names[index]).c_str();
        return out;
    }
};

TEST(VirtualArrayFolderTree, BuildsFoldersFromItemNames)
{
    FlaggedList list{"a", "x/b", "x/y/c", "X/d"};
    list.listName = "Things";
    VirtualArrayFolderTree tree(&list);
    const FolderTreeHandle root = tree.GetRoot();
    EXPECT_EQ(Text(tree, root), "Things");
    EXPECT_EQ(PathOf(tree, root), "");
    ASSERT_EQ(tree.GetChildCount(root), 2u); // the item a, then the folder x
    const FolderTreeHandle a = tree.GetChild(root, 0);
    ASSERT_TRUE(a.IsItem());
    EXPECT_EQ(a.GetItem(), 0u);
    const FolderTreeHandle x = tree.GetChild(root, 1);
    ASSERT_TRUE(x.IsNode());
    EXPECT_EQ(Text(tree, x), "x"); // X/d shares the node, named as first met
    // Items come before subfolders, whatever the list order: b (1) and d (3), then the folder y,
    // although x/y/c stands before X/d in the list.
    ASSERT_EQ(tree.GetChildCount(x), 3u);
    EXPECT_EQ(tree.GetChild(x, 0).GetItem(), 1u);
    EXPECT_EQ(tree.GetChild(x, 1).GetItem(), 3u);
    const FolderTreeHandle y = tree.GetChild(x, 2);
    EXPECT_EQ(Text(tree, y), "y");
    const FolderTreeHandle c = tree.GetChild(y, 0);
    EXPECT_EQ(c.GetItem(), 2u);
    EXPECT_EQ(Text(tree, c), "c");
    EXPECT_EQ(PathOf(tree, c), "x/y/c");
    EXPECT_EQ(PathOf(tree, y), "x/y");
    EXPECT_EQ(tree.GetParent(c), y);
    EXPECT_EQ(tree.GetParent(a), root);
    EXPECT_EQ(tree.GetParent(y), x);
    // A child index past the end, or any child of an item, gives an empty handle.
    EXPECT_TRUE(tree.GetChild(y, 5).IsEmpty());
    EXPECT_TRUE(tree.GetChild(c, 0).IsEmpty());
    EXPECT_EQ(tree.GetChildCount(c), 0u);

    DString display;
    // The display name is "Shown/x/y/c", and only its last part is shown.
    tree.GetDisplayText(display, c);
    EXPECT_STREQ(display.CStr(), "c");
    // The folder x reports true although its item b has the flag off; d and c below it have it on.
    EXPECT_TRUE(tree.GetItemFlag(x));
    EXPECT_FALSE(tree.GetItemFlag(tree.GetChild(x, 0)));
    EXPECT_EQ(tree.GetList(), &list);

    list.names.push_back("z/e");
    tree.Rebuild(&list);
    // The new name "z/e" adds one item and a third child of the root, the folder z. The root is
    // fetched again after the rebuild.
    EXPECT_EQ(tree.GetItemCount(), 5u);
    EXPECT_EQ(tree.GetChildCount(tree.GetRoot()), 3u);
}

// The designer's own items ("./Rounds/...") sit in one folder named by its
// path, beside the game's folder of the same last name, not in a folder "."
// holding "Rounds"; the paths still lead to the items.
TEST(VirtualArrayFolderTree, TheDesignersOwnFolderIsOneFolder)
{
    NameList list{"Rounds/game", "./Rounds/mine", "./Rounds/Sub/deep", "./Rounds/other"};
    VirtualArrayFolderTree tree(&list);
    const FolderTreeHandle root = tree.GetRoot();
    // "Rounds" and "./Rounds" stay apart, although their last parts are equal.
    ASSERT_EQ(tree.GetChildCount(root), 2u);
    const FolderTreeHandle game = tree.GetChild(root, 0);
    const FolderTreeHandle own = tree.GetChild(root, 1);
    EXPECT_EQ(Text(tree, game), "Rounds");
    EXPECT_EQ(Text(tree, own), "./Rounds");
    ASSERT_EQ(tree.GetChildCount(own), 3u); // mine, other, then the folder Sub
    EXPECT_EQ(PathOf(tree, tree.GetChild(own, 0)), "./Rounds/mine");
    EXPECT_EQ(PathOf(tree, tree.GetChild(own, 1)), "./Rounds/other");
    // Only the first folder after "./" is joined to it; deeper ones such as Sub are ordinary
    // nodes.
    const FolderTreeHandle sub = tree.GetChild(own, 2);
    EXPECT_EQ(Text(tree, sub), "Sub");
    EXPECT_EQ(PathOf(tree, tree.GetChild(sub, 0)), "./Rounds/Sub/deep");
    EXPECT_EQ(tree.GetParent(tree.GetChild(sub, 0)), sub);
}

} // namespace
