// Asset lists over a data folder of note files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/objects/ObjectFileClasses.h"
#include "foundation/File.h"
#include "foundation/LoadingLines.h"
#include "objects/DataErrorPolicy.h"
#include "objects/EditorHooks.h"
#include "objects/TestSeams.h"
#include "objects/VirtualArrayFolderTree.h"
#include "objects/VirtualArrayOf.h"
#include "platform/FileSystem.h"
#include "platform/TestSeams.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
constexpr const char* kNote = "CTestNote\r\n{\r\nTitle=%s\r\n}\r\n";

std::string NoteText(const char* title)
{
    char text[128];
    std::snprintf(text, sizeof text, kNote, title);
    return text;
}

class VirtualArrayOfTest : public ::testing::Test
{
protected:
    VirtualArrayOfTest()
    {
        old_ = LoadingLines_SetHooks([this](const char* text, bool, int) {
            lines_.push_back(text);
            return 0;
        });
    }
    ~VirtualArrayOfTest() override { LoadingLines_SetHooks(old_); }

    std::vector<std::string> Names(VirtualArrayOfBase& list)
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetItemName(i));
        return names;
    }

    TempFolder dir_;
    ScopedDataFolder data_{dir_.Path()};
    std::vector<std::string> lines_;
    LoadingLinesHook old_;
};

using NoteList = VirtualArrayOf<CTestNote>;

TEST_F(VirtualArrayOfTest, EnumeratesNamesLoadsAndForgetsWhenSetUpAgain)
{
    dir_.WriteText("Resources/b.Note", NoteText("bee"));
    dir_.WriteText("Resources/Dir/-Foo.note", NoteText("foo"));
    dir_.WriteText("Resources/A.NOTE", NoteText("upper"));
    dir_.WriteText("Resources/a.Note", NoteText("lower"));
    dir_.WriteText("Resources/c.Other", NoteText("other"));
    NoteList list("Note");
    EXPECT_EQ(list.GetAt(0), nullptr); // not set up: empty, nothing read
    list.Setup(nullptr, "Resources", 0);
    std::vector<std::string> names = Names(list);
    ASSERT_EQ(names.size(), 3u); // a.Note and A.NOTE are one item
    EXPECT_TRUE(names[0] == "a" || names[0] == "A");
    EXPECT_EQ(names[2], "Dir/Foo");
    EXPECT_TRUE(list.IsSorted());
    EXPECT_EQ(lines_, std::vector<std::string>{"Enumerating ..."});

    EXPECT_FALSE(list.IsItemLoaded(1));
    CTestNote* bee = list.GetAt(1);
    ASSERT_NE(bee, nullptr);
    EXPECT_STREQ(bee->m_title.CStr(), "bee");
    EXPECT_EQ(list.GetAt(3), list.GetAt(0)); // past the end serves item 0
    EXPECT_EQ(list.GetUsageStamp(1)->loadCount, 1u);
    EXPECT_EQ(list.IndexOfObject(bee), 1u);
    DString path;
    ASSERT_TRUE(list.GetFileNameOfObject(bee, &path));
    EXPECT_STREQ(path.CStr(), "Resources/b.Note");
    list.GetItemPath(2, &path);
    EXPECT_STREQ(path.CStr(), "Resources/Dir/Foo.Note");

    list.Unload(1);
    EXPECT_FALSE(list.IsItemLoaded(1));
    EXPECT_EQ(list.GetUsageStamp(1)->unloadCount, 1u);

    CTestNote* a = list.GetAt(0);
    list.Setup(nullptr, "Resources", 0); // dirty: reports nothing, even for an object it held
    EXPECT_EQ(list.IndexOfObject(a), VirtualArrayBase::kNoIndex);
    EXPECT_FALSE(list.GetFileNameOfObject(a, &path));
    EXPECT_FALSE(list.IsEnumerated());
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_FALSE(list.IsItemLoaded(0));
}

TEST_F(VirtualArrayOfTest, RemoveAllEmptiesTheFolderTreeToo)
{
    dir_.WriteText("Resources/b.Note", NoteText("bee"));
    dir_.WriteText("Resources/Dir/Foo.note", NoteText("foo"));
    NoteList list("Note");
    list.Setup(nullptr, "Resources", 0);
    VirtualArrayFolderTree* tree = list.GetFolderTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetItemCount(), 2u);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    ASSERT_EQ(list.GetFolderTree(), tree);
    EXPECT_EQ(tree->GetItemCount(), 0u) << "no item of the tree names a slot that is gone";
    EXPECT_EQ(tree->GetChildCount(tree->GetRoot()), 0u);
}

TEST_F(VirtualArrayOfTest, SplitFolderAndCacheFallBack)
{
    dir_.WriteText("Resources/Fonts/Small.Note", NoteText("small"));
    dir_.WriteText("Resources/Other.Note", NoteText("other"));
    NoteList fonts("Note");
    fonts.Setup(nullptr, "Resources|Fonts", 0);
    EXPECT_EQ(Names(fonts), std::vector<std::string>{"Fonts/Small"});
    EXPECT_STREQ(fonts.GetFolder(), "Resources");
    EXPECT_STREQ(fonts.GetSourceFolder().CStr(), "Resources/Fonts");
    EXPECT_STREQ(fonts.GetAt(0)->m_title.CStr(), "small");

    // Nothing in the folder: the cache's property files, each suffix removed once.
    dir_.WriteText("Cache/Empty/Fonts/X.Note.property", NoteText("cached"));
    NoteList cached("Note");
    cached.Setup(nullptr, "Empty", 0);
    EXPECT_EQ(Names(cached), std::vector<std::string>{"Fonts/X.Note"});

    NoteList none("Note");
    none.Setup(nullptr, "Missing", 0);
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_EQ(none.GetAt(0), nullptr);
}

TEST_F(VirtualArrayOfTest, RegisteredListCreatesAndSavesNewItems)
{
    dir_.WriteText("Resources/a.Note", NoteText("a"));
    {
        NoteList list("Note");
        list.Setup("Test Notes", "Resources", 0);
        EXPECT_EQ(ListRegistry_Get()->IndexOf(&list) != VirtualArrayBase::kNoIndex, true);
        const uint32_t index = list.AddItem(DString("Fresh.note"));
        EXPECT_STREQ(list.GetItemName(index), "Fresh");
        EXPECT_FALSE(list.IsSorted());
        EXPECT_TRUE(dir_.Exists("Resources/Fresh.Note")); // saved through the registry's resolver
        EXPECT_EQ(lines_, std::vector<std::string>{"Enumerating Test Notes..."});

        std::unique_ptr<NewObjectRequest> request(list.CreateNewItemRequest());
        ASSERT_TRUE(request);
        EXPECT_STREQ(request->baseFolder.CStr(), "Resources");
        EXPECT_STREQ(request->extension.CStr(), ".Note");
        EXPECT_EQ(request->chosenClass, CTestNote::SGetClassInfo());
        EXPECT_STREQ(request->classDisplayName.CStr(), CTestNote::SGetClassInfo()->GetShortName());
        NoteList bare("");
        EXPECT_EQ(bare.CreateNewItemRequest(), nullptr);
    }
    EXPECT_EQ(ListRegistry_Get()->Find("Test Notes", VirtualArrayBase::kNoIndex), VirtualArrayBase::kNoIndex)
        << "a destroyed list leaves the registry";
}

TEST(DesignerFolderOfTest, RoundsStandsForResources)
{
    const struct
    {
        const char* folder;
        const char* own;
    } cases[] = {{"Resources", "./Rounds/"},
                 {"Resources/Brick Style Sheets", "./Rounds/Brick Style Sheets/"},
                 {"resources\\Power Ups", "./Rounds/Power Ups/"},
                 {"ResourcesMore", "./Rounds/ResourcesMore/"},
                 {"Interface/Textures", "./Rounds/Interface/Textures/"},
                 {"", "./Rounds/"},
                 {"./Rounds", ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(DesignerFolderOf(c.folder).CStr(), c.own) << c.folder;
}

// Over the game's own data a list's new item goes to the designer's own
// folder beside the program ("./Rounds/", which stands for "Resources"),
// its folders made there; the list finds it there again when set up anew.
TEST_F(VirtualArrayOfTest, NewItemsOverTheGamesDataGoToTheDesignersFolder)
{
    TempFolder program;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(program.Path());
    dir_.WriteText("Resources/Shapes/a.Note", NoteText("a"));
    dir_.WriteText(kGameDataMarkFile, "mark");
    {
        NoteList list("Note");
        list.Setup("Test Notes", "Resources/Shapes", 0);
        std::unique_ptr<NewObjectRequest> request(list.CreateNewItemRequest());
        ASSERT_TRUE(request);
        EXPECT_STREQ(request->baseFolder.CStr(), "./Rounds/Shapes");
        EXPECT_TRUE(request->makesFolders);
        request->path = "Play/Mine.Note";
        const uint32_t index = list.AddItemFromRequest(request.get());
        ASSERT_NE(index, VirtualArrayBase::kNoIndex);
        EXPECT_STREQ(list.GetItemName(index), "./Rounds/Shapes/Play/Mine");
        EXPECT_TRUE(program.Exists("Rounds/Shapes/Play/Mine.Note"));
        EXPECT_FALSE(dir_.Exists("Resources/Shapes/Play"));

        list.Setup("Test Notes", "Resources/Shapes", 0);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "./Rounds/Shapes/Play/Mine"}));
        ASSERT_NE(list.GetAt(1), nullptr);
    }
    // Without the mark the list's own folder takes new items, as before.
    std::filesystem::remove(dir_.File(kGameDataMarkFile));
    {
        NoteList list("Note");
        list.Setup("Test Notes", "Resources/Shapes", 0);
        std::unique_ptr<NewObjectRequest> request(list.CreateNewItemRequest());
        EXPECT_STREQ(request->baseFolder.CStr(), "Resources/Shapes");
        EXPECT_FALSE(request->makesFolders);
    }
    std::filesystem::current_path(previous);
}

// A designer's own items sort after every item of the game's, whatever
// their names, so that the game's items keep their indices (the first
// background, a sheet's background); every lookup agrees with that order.
TEST_F(VirtualArrayOfTest, OwnItemsSortAfterTheGamesAndEveryLookupFindsThem)
{
    TempFolder program;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(program.Path());
    for (const char* name : {"!None", "Common", "Play/Red", "zeta", "#1"})
        dir_.WriteText(std::string("Resources/Shapes/") + name + ".Note", NoteText(name));
    for (const char* name : {"Play/Mine", "!Own", "Aa", "Red", "zz"})
        program.WriteText(std::string("Rounds/Shapes/") + name + ".Note", NoteText(name));
    {
        NoteList list("Note");
        list.Setup("Test Notes", "Resources/Shapes", 0);
        const std::vector<std::string> sorted{"!None",
                                              "#1",
                                              "Common",
                                              "Play/Red",
                                              "zeta",
                                              "./Rounds/Shapes/!Own",
                                              "./Rounds/Shapes/Aa",
                                              "./Rounds/Shapes/Play/Mine",
                                              "./Rounds/Shapes/Red",
                                              "./Rounds/Shapes/zz"};
        ASSERT_EQ(Names(list), sorted);
        for (uint32_t i = 0; i < sorted.size(); ++i)
        {
            SCOPED_TRACE(sorted[i]);
            const std::string upper = [&] {
                std::string text = sorted[i];
                for (char& c : text)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                return text;
            }();
            for (const uint32_t hint : {VirtualArrayBase::kNoIndex, 0u, uint32_t(sorted.size() - 1)})
            {
                EXPECT_EQ(list.BinarySearch(upper.c_str(), hint), i);
                EXPECT_EQ(list.BinarySearch(DString(upper.c_str()), hint), i);
                EXPECT_EQ(list.Find(upper.c_str(), hint), i);
                EXPECT_EQ(list.FindNoProfile(DString(upper.c_str()), hint), i);
            }
        }
        // The file-name fallback prefers the game's item.
        EXPECT_EQ(list.Find("Other/Red", VirtualArrayBase::kNoIndex), 3u);
        EXPECT_EQ(list.BinarySearch("./Rounds/Shapes/Common", VirtualArrayBase::kNoIndex), VirtualArrayBase::kNoIndex);
    }
    std::filesystem::current_path(previous);
}

// A refresh of several lists over the same folders (each list searches
// the game's folder and the designer's, once per extension) reads each
// folder once for all of them; once it ends nothing of it is kept, so the
// next refresh reads the folders again and finds what changed, even where a
// folder's change time was put back.
TEST_F(VirtualArrayOfTest, ARefreshReadsEachFolderOnceForAllItsListsAndTheNextSeesWhatChanged)
{
    TempFolder program;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(program.Path());
    dir_.WriteText("Resources/Game.Note", NoteText("Game"));
    dir_.WriteText("Resources/Game.Memo", NoteText("Game"));
    for (int i = 0; i < 50; ++i)
        program.WriteText("Rounds/Set " + std::to_string(i) + ".Other", "x");
    program.WriteText("Rounds/Mine.Note", NoteText("Mine"));
    const uint64_t past = kFileTimeUnixEpoch + 946684800ull * 10000000ull; // 2000
    for (const std::string& folder : {dir_.File("Resources"), program.File("Rounds")})
        ASSERT_TRUE(FileSystem_SetTimes(folder.c_str(), &past, &past));
    {
        NoteList notes("Note");
        NoteList memos("Memo,Note");
        NoteList others("Other");
        const auto refresh = [&] {
            const uint64_t before = FileSystem_GetFolderReadCount();
            FileSystemSearchScope oneReading;
            for (NoteList* list : {&notes, &memos, &others})
            {
                list->Setup(nullptr, "Resources", 0);
                list->GetCount();
            }
            return FileSystem_GetFolderReadCount() - before;
        };
        // Resources and Rounds, once each.
        EXPECT_EQ(refresh(), 2u);
        EXPECT_EQ(Names(notes), (std::vector<std::string>{"Game", "./Rounds/Mine"}));
        EXPECT_EQ(Names(memos), (std::vector<std::string>{"Game", "./Rounds/Mine"}));
        EXPECT_EQ(others.GetCount(), 50u);

        program.WriteText("Rounds/New.Note", NoteText("New"));
        ASSERT_TRUE(FileSystem_SetTimes(program.File("Rounds").c_str(), &past, &past));
        EXPECT_EQ(refresh(), 2u);
        EXPECT_EQ(Names(notes), (std::vector<std::string>{"Game", "./Rounds/Mine", "./Rounds/New"}));
        EXPECT_EQ(Names(memos), (std::vector<std::string>{"Game", "./Rounds/Mine", "./Rounds/New"}));
    }
    std::filesystem::current_path(previous);
}

// A designer's own item that cannot be read (plain text, a kind of object
// the game does not know, another class than the list's) is a named
// report and an empty item, wherever it is first asked for: the game goes
// on. A tolerant read that asks for it (a round set's) fails with it, each
// time, and names it.
TEST_F(VirtualArrayOfTest, AnOwnItemThatCannotBeReadIsNamedAndCostsOnlyItself)
{
    TempFolder program;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(program.Path());
    dir_.WriteText(kGameDataMarkFile, "mark");
    dir_.WriteText("Resources/Shapes/a.Note", NoteText("a"));
    const struct
    {
        const char* name;
        const char* text;
        const char* said; // a piece of the report; null: read
    } cases[] = {
        {"Plain", "Page text Page text Page text\r\n", "does not know"},
        {"Unknown", "CNoSuchKind\r\n{\r\n}\r\n", "CNoSuchKind"},
        {"Wrong", "CTestBallAI\r\n{\r\n}\r\n", "holds a CTestBallAI, where the list takes a CTestNote"},
        {"Good", "CTestNote\r\n{\r\nTitle=good\r\n}\r\n", nullptr},
    };
    for (const auto& c : cases)
        program.WriteText(std::string("Rounds/Shapes/") + c.name + ".Note", c.text);
    DataErrors_ForgetWarningsShown();
    {
        NoteList list("Note");
        list.Setup("Test Notes", "Resources/Shapes", 0);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::string name = std::string("./Rounds/Shapes/") + c.name;
            const uint32_t index = list.Find(name.c_str(), VirtualArrayBase::kNoIndex);
            ASSERT_NE(index, VirtualArrayBase::kNoIndex);
            ReportCapture capture;
            ScopedDataErrorsFailRead aroundIt;
            CObject* item = nullptr;
            EXPECT_EQ(capture.Run([&] { item = list.GetAt(index); }), std::nullopt) << "the game goes on";
            // The read that asked for it (a sheet asking for its folder's
            // background, a set naming a sheet) reads on without it.
            EXPECT_FALSE(aroundIt.Failed()) << aroundIt.FirstReport();
            if (!c.said)
            {
                ASSERT_NE(item, nullptr);
                EXPECT_TRUE(capture.Reports().empty());
                continue;
            }
            EXPECT_EQ(item, nullptr);
            ASSERT_EQ(capture.Reports().size(), 1u);
            const CapturedReport& report = capture.Reports()[0];
            EXPECT_EQ(report.title, "Own Item Not Read");
            EXPECT_NE(report.text.find(name + ".Note"), std::string::npos) << report.text;
            EXPECT_NE(report.text.find(c.said), std::string::npos) << report.text;
            // Asked for again: no new box, and the read around it still reads on.
            ReportCapture again;
            ScopedDataErrorsFailRead secondRead;
            EXPECT_EQ(again.Run([&] { item = list.GetAt(index); }), std::nullopt);
            EXPECT_EQ(item, nullptr);
            EXPECT_TRUE(again.Reports().empty());
            EXPECT_FALSE(secondRead.Failed()) << secondRead.FirstReport();
        }
    }
    std::filesystem::current_path(previous);
}

// The designer's folder is read through links only where they stay in it:
// one into the game's data would list the game's items a second time as
// own ones, one out of it lists nothing.
TEST_F(VirtualArrayOfTest, OwnItemsAreReadThroughLinksOnlyWhereTheyStayInTheDesignersFolder)
{
    TempFolder program;
    TempFolder outside;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(program.Path());
    dir_.WriteText(kGameDataMarkFile, "mark");
    dir_.WriteText("Resources/Shapes/a.Note", NoteText("a"));
    dir_.WriteText("Resources/Shapes/Play/b.Note", NoteText("b"));
    program.WriteText("Rounds/Shapes/Mine.Note", NoteText("mine"));
    program.WriteText("Rounds/Kept/Shared.Note", NoteText("shared"));
    outside.WriteText("Far.Note", NoteText("far"));
    namespace fs = std::filesystem;
    fs::create_directory_symlink(dir_.File("Resources/Shapes"), program.File("Rounds/Shapes/IntoData"));
    fs::create_directory_symlink(dir_.File("Resources"), program.File("Rounds/Shapes/IntoResources"));
    fs::create_directory_symlink(outside.Path(), program.File("Rounds/Shapes/Away"));
    fs::create_symlink(dir_.File("Resources/Shapes/a.Note"), program.File("Rounds/Shapes/LinkedFile.Note"));
    fs::create_directory_symlink(program.File("Rounds/Kept"), program.File("Rounds/Shapes/Kept"));
    {
        NoteList list("Note");
        list.Setup("Test Notes", "Resources/Shapes", 0);
        EXPECT_EQ(Names(list),
                  (std::vector<std::string>{"a", "Play/b", "./Rounds/Shapes/Kept/Shared", "./Rounds/Shapes/Mine"}));
    }
    std::filesystem::current_path(previous);
}

// In the game's own data folder (the data tools' mark in it) a list's "new
// item" makes no file: the designer is told, and the list is as it was.
TEST_F(VirtualArrayOfTest, NoNewItemIsMadeInTheGamesOwnData)
{
    dir_.WriteText("Resources/a.Note", NoteText("a"));
    dir_.WriteText(kGameDataMarkFile, "mark");
    NoteList list("Note");
    list.Setup(nullptr, "Resources", 0);
    ReportCapture reports;
    EXPECT_EQ(list.AddItem(DString("Fresh")), VirtualArrayBase::kNoIndex);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_FALSE(dir_.Exists("Resources/Fresh.Note"));
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].text.find("Resources/Fresh.Note"), std::string::npos) << reports.Reports()[0].text;
}

namespace
{
// A list whose item needs itself while it loads.
class LoopingList : public NoteList
{
public:
    LoopingList() : NoteList("Note") {}
    CObject* LoadItemFromFile(const char*, const char*, CObject**) override { return GetAt(0); }
};
} // namespace

TEST_F(VirtualArrayOfTest, ItemThatNeedsItselfIsAFatalError)
{
    dir_.WriteText("Resources/Loop.Note", NoteText("loop"));
    LoopingList list;
    list.Setup(nullptr, "Resources", 0);
    ReportCapture capture;
    EXPECT_EQ(capture.Run([&] { list.GetAt(0); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Fatal Error");
    EXPECT_NE(capture.Reports()[0].text.find("infinite loop while trying to load \"Loop\"."), std::string::npos);
}

} // namespace
