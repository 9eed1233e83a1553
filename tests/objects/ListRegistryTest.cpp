// The directory of asset lists: registration, the whole-registry passes and
// the save machinery's file-name question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LoadingLines.h"
#include "objects/EditorHooks.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"

namespace
{
// A tracked list that records the registry's calls into a shared log.
class RecordingList : public TrackedVirtualArray
{
public:
    // The log is borrowed, not owned, and must outlive the list. Sharing one log between lists
    // lets a test check the order of calls across them.
    RecordingList(const char* tag, std::vector<std::string>* log) : m_tag(tag), m_log(log) {}

    const char* GetItemName(uint32_t) override { return "item"; }
    DString* GetNameAt(DString* out, uint32_t) override
    {
        *out = "item";
        return out;
    }
    // One item per list means that disposing of a registry entry logs exactly one unload.
    uint32_t GetCount() override { return 1; }
    UsageStamp* GetUsageStamp(uint32_t) override { return &m_stamp; }
    void Preload(uint32_t) override {}
    void Unload(uint32_t) override { m_log->push_back(m_tag + " unload"); }
    bool IsItemLoaded(uint32_t) override { return true; }
    void ClearUsageMarks() override { m_log->push_back(m_tag + " clear"); }
    void Setup(const char* name, const char* folder, uint32_t flags) override
    {
        m_log->push_back(m_tag + " setup " + (name ? name : "null") + " " + folder + " " + std::to_string(flags));
    }
    // 5 is an arbitrary index that a test can recognise in the registry's answer. While held is
    // null, no object from FakeObject(1) and up matches.
    uint32_t IndexOfObject(CObject* object) override { return object == held ? 5 : kNoIndex; }
    bool GetFileNameOfObject(CObject* object, DString* out) override
    {
        if (object != held)
            return false;
        *out = (m_tag + ".txt").c_str();
        return true;
    }

    CObject* held = nullptr;

private:
    std::string m_tag;
    std::vector<std::string>* m_log;
    UsageStamp m_stamp{};
};

// Makes distinct pointers that are only compared and never followed, so no real object is needed.
// Multiplying by 16 keeps them aligned.
CObject* FakeObject(uintptr_t n)
{
    return reinterpret_cast<CObject*>(n * 16);
}
} // namespace

TEST(ListRegistryTest, EntriesAndWholeRegistryPasses)
{
    std::vector<std::string> log;
    RecordingList fonts("fonts", &log), bricks("bricks", &log);
    ListRegistry registry;
    EXPECT_EQ(registry.Register("Fonts", "Resources|Fonts", &fonts, nullptr, false), 0u);
    EXPECT_EQ(registry.Register("Brick Info", nullptr, &bricks, nullptr, false), 1u);
    // The same list under another name gets an entry of its own, so one list can stand in the
    // registry twice.
    EXPECT_EQ(registry.Register("Fonts again", nullptr, &fonts, nullptr, false), 2u);
    // The same list, name and folder again (a list set up once more) keeps
    // its entry, however often it comes.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(registry.Register("Fonts", "Resources|Fonts", &fonts, nullptr, false), 0u);
        // The last argument differs from the first registration, and the entry is still recognised
        // as the same.
        EXPECT_EQ(registry.Register("Brick Info", nullptr, &bricks, nullptr, true), 1u);
    }
    EXPECT_EQ(registry.GetCount(), 3u);
    EXPECT_EQ(registry.FindEntry(&fonts), registry.GetEntry(0)); // the first of two
    EXPECT_EQ(registry.IndexOf(&bricks), 1u);
    // Names are found without regard to case.
    EXPECT_EQ(registry.Find("brick info", ListRegistry::kNoIndex), 1u);

    registry.InvalidateAll(); // only the list registered with a folder
    registry.ClearAllUsageMarks();
    std::vector<std::string> lines;
    // The hook is process-wide and captures the local vector by reference, so the old one has to
    // be put back before the vector goes out of scope.
    LoadingLinesHook old = LoadingLines_SetHooks([&](const char* text, bool, int) {
        lines.push_back(text);
        return 0;
    });
    registry.DisposeAll();
    LoadingLines_SetHooks(old);
    // The passes go by entry, not by list: fonts has two entries and is therefore cleared twice
    // and unloaded twice.
    EXPECT_EQ(log, (std::vector<std::string>{"fonts setup null Resources|Fonts 0", "fonts clear", "bricks clear",
                                             "fonts clear", "fonts unload", "bricks unload", "fonts unload"}));
    // One line for each of the three entries and a closing one. The first names "Fonts again", the
    // entry registered last, so disposal runs from the end to the start.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Disposing of all items in the \"Fonts again\" list...");
    EXPECT_EQ(lines[3], "Finished disposing of all items in all lists.");
}

TEST(ListRegistryTest, FindsTheListAndFileOfAnObject)
{
    std::vector<std::string> log;
    RecordingList a("a", &log), b("b", &log);
    ListRegistry registry;
    DString path;
    // 77 is a marker: the failed search below must leave the list index as it was.
    uint32_t list = 77, item = 77;
    EXPECT_FALSE(registry.FindFileNameOfObject(FakeObject(1), &path)); // nothing registered
    registry.Register("A", nullptr, &a, nullptr, false);
    registry.Register("B", nullptr, &b, nullptr, false);
    b.held = FakeObject(1);
    EXPECT_FALSE(registry.FindItemInAnyList(FakeObject(2), &list, &item));
    EXPECT_EQ(list, 77u);
    ASSERT_TRUE(registry.FindItemInAnyList(FakeObject(1), &list, &item));
    // The search asks the lists in turn. The first does not hold the object, so the answer is list
    // 1 with the item index that this list reported.
    EXPECT_EQ(list, 1u);
    EXPECT_EQ(item, 5u);
    ASSERT_TRUE(registry.FindFileNameOfObject(FakeObject(1), &path));
    EXPECT_EQ(std::string(path.CStr()), "b.txt");
}

TEST(ListRegistryTest, GlobalRegistryAnswersTheSaveMachinery)
{
    // The global registry keeps its entries for the whole process.
    static std::vector<std::string> log;
    // The registry keeps a pointer to this list, so a local one would be left dangling. The log is
    // declared first and is therefore destroyed after the list.
    static RecordingList list("global", &log);
    list.held = FakeObject(3);
    ListRegistry_Get()->Register("Global Test List", nullptr, &list, nullptr, false);
    DString path;
    // This test installs no resolver; an entry in the global registry is enough for the free
    // function to find the file.
    EXPECT_TRUE(GetObjectFileName(FakeObject(3), &path));
    EXPECT_EQ(std::string(path.CStr()), "global.txt");
    EXPECT_FALSE(GetObjectFileName(FakeObject(4), &path));
}
