// What the toolkit takes from the game's lists: the window textures, taken
// by the first window constructed, and the cursor table.
#include "tests/ui/UiTestFixture.h"

#include "images/CSequence.h"
#include "objects/VirtualArrayBase.h"
#include "tests/support/TestWindow.h"

namespace
{

// A named list of objects the test owns; it remembers the flags set.
class ObjectList : public VirtualArrayBase
{
public:
    void Add(const char* name, CObject* object)
    {
        m_names.push_back(name);
        m_objects.push_back(object);
        m_flags.push_back(false);
    }
    const char* GetItemName(uint32_t index) override { return m_names[index]; }
    DString* GetNameAt(DString* out, uint32_t index) override
    {
        *out = m_names[index];
        return out;
    }
    uint32_t GetCount() override { return uint32_t(m_names.size()); }
    CObject* GetAt(uint32_t index) override { return m_objects[index]; }
    void SetItemFlag(uint32_t index, bool flag) override { m_flags[index] = flag; }
    bool GetItemFlag(uint32_t index) override { return m_flags[index]; }

private:
    std::vector<const char*> m_names;
    std::vector<CObject*> m_objects;
    std::vector<bool> m_flags;
};

using ToolkitResourcesTest = UiTest;

TEST_F(ToolkitResourcesTest, TheFirstWindowTakesTheTexturesAndTheInactiveOnesFallBack)
{
    CFrame texture, tile, other;
    ObjectList list;
    list.Add("Other", &other);
    list.Add("Window Texture", &texture);
    list.Add("Window Title Tile", &tile);
    SetJWindowResourceLists(nullptr, &list);
    TestWindow root(nullptr);
    const JWindowToolkit& toolkit = JWindow_GetToolkit();
    EXPECT_EQ(toolkit.windowTexture, &texture);
    EXPECT_EQ(toolkit.titleTile, &tile);
    EXPECT_EQ(toolkit.inactiveWindowTexture, &texture);
    EXPECT_EQ(toolkit.inactiveTitleTile, &tile);
    EXPECT_FALSE(list.GetItemFlag(0));
    EXPECT_TRUE(list.GetItemFlag(1));
    EXPECT_TRUE(list.GetItemFlag(2));

    // Later windows take nothing more; the active window gets the active
    // texture from the classic theme's fall-back.
    list.Add("Inactive Window Texture", &other);
    TestWindow child(&root);
    root.AddChild(&child, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    EXPECT_EQ(toolkit.inactiveWindowTexture, &texture);
    root.SetActive(true);
    EXPECT_EQ(child.GetBackgroundTexture(), &texture);
    root.RemoveChild(&child);

    // A game started again gives its own list: its first window takes from it.
    CFrame again;
    ObjectList next;
    next.Add("Window Texture", &again);
    SetJWindowResourceLists(nullptr, &next);
    TestWindow first(nullptr);
    EXPECT_EQ(toolkit.windowTexture, &again);
    EXPECT_EQ(toolkit.inactiveWindowTexture, &again);
    EXPECT_EQ(toolkit.titleTile, nullptr);
}

TEST_F(ToolkitResourcesTest, RegisteredCursorsComeFromTheList)
{
    CSequence arrow, text;
    ObjectList sequences;
    sequences.Add("MouseCursor", &arrow);
    sequences.Add("Text Cursor", &text);
    CJWindow::RegisterCursor(0, "MouseCursor", &sequences);
    CJWindow::RegisterCursor(1, "Text Cursor", &sequences);
    EXPECT_EQ(CJWindow::GetWindowCursor(1), &text);
    EXPECT_EQ(CJWindow::GetDefaultWindowCursor(), &arrow);
    EXPECT_EQ(CJWindow::GetWindowCursor(15), &arrow);
    TestWindow window(nullptr);
    EXPECT_EQ(window.GetCursor(MousePoint{0, 0}), &arrow);
}

} // namespace
