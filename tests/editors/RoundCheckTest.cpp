// The palette window's round checks and what its hookup reads from the
// game: the rings and errors of a round built here, the palette's styles
// for a background, and a background change.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editors/CLevelEditorStatusWindow.h"
#include "editors/CRoundCheck.h"
#include "editors/CRoundListEditor.h"
#include "editors/TestSeams.h"
#include "game/bricks/CBrickChangeArea.h"
#include "game/bricks/CBrickCoin.h"
#include "game/bricks/CBrickExploder.h"
#include "game/bricks/CBrickFactory.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickPathPolygon.h"
#include "game/bricks/CBrickPlugInChangeSelfAfterDelay.h"
#include "game/bricks/CBrickPlugInMoveAlongPath.h"
#include "game/bricks/CBrickPlugInStarFish.h"
#include "game/bricks/CBrickStarfishGoal.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "tests/editors/PropertyRowTestSupport.h"
#include "game/play/Tutorial.h"
#include "foundation/SettingsFile.h"
#include "images/CFrame.h"
#include "images/CTGAFileIO.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/SequenceList.h"
#include "objects/CArrayProperty.h"
#include "sound/MusicStream.h"
#include "sound/SoundList.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{

// A data folder of three backgrounds and sheets of the brick kinds the
// checks read. The lists are emptied afterwards, as this program's other
// tests expect them (never set up).
class PaletteRounds
{
public:
    // The files are written before the lists are set up, because the lists take their items from
    // this folder. The members are built before this body runs, so the temporary folder is already
    // the data folder here.
    PaletteRounds()
    {
        SettingsFile::SetFileAndSection(m_Dir.File("Config.INI").c_str(), "Options");
        PrepareFrameTests();
        for (const char* name : {"!None", "Still", "Starfish1"})
            WriteSequence(name);
        for (const char* name : {"!None.wav", "Pop Brick.wav"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        m_Dir.WriteText("Resources/!None.Tutorial.txt", "");
        m_Dir.WriteText("Resources/Power Ups/!None.PowerUp", "CPowerUpBase\r\n{\r\n}\r\n");
        m_Dir.WriteText("Resources/!None.PGen", "CParticleGeneratorInfo\r\n{\r\n}\r\n");
        for (const char* name : {"Cave", "Common", "Play"})
            m_Dir.WriteText(std::string("Resources/") + name + ".Background", "CBackgroundDefinition\r\n{\r\n}\r\n");
        for (const char* name : {"Play/!None", "Play/Red", "Play/Blue", "Common/Wall", "Cave/Rock"})
            WriteSheet(name, "CBrickStyleSheetNormal");
        WriteSheet("Common/Coin", "CBrickStyleSheetCoin");
        WriteSheet("Play/Boom", "CBrickStyleSheetExploder");
        WriteSheet("Play/Maker", "CBrickStyleSheetFactory");
        WriteSheet("Play/Changer", "CBrickStyleSheetChangeArea");
        WriteSheet("Play/Goal", "CBrickStyleSheetStarfishGoal");
        WriteSheet("Play/Track", "CBrickStyleSheetPathPolygon");
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        GetTutorialList().Setup("Tutorial", "Resources", 0);
        GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
        GetBackgroundList().Setup("Background Definition", "Resources", 0);
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        // A real name keeps "Unnamed Round" out of the error texts, which the tests compare in
        // full.
        m_Round.m_DisplayName.text = "Reef";
    }
    // The round is emptied first, while the lists its bricks index into are still filled. The
    // members go after this body, so the temporary folder still exists while the lists are read
    // and emptied.
    virtual ~PaletteRounds()
    {
        m_Round.ResetToDefaults();
        // A list set up but never read would read the next data folder.
        for (VirtualArrayBase* list : std::initializer_list<VirtualArrayBase*>{
                 &GetStyleSheetList(), &GetBackgroundList(), &GetPowerUpList(), &GetTutorialList(),
                 &GetParticleGeneratorList(), &GetSequenceList()})
        {
            list->GetCount();
            list->RemoveAll();
        }
        // A folder that does not exist gives the reload no sounds to list, which drops the ones
        // found in the temporary folder.
        GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
        // The backgrounds' songs filled the music list from this folder: the
        // next game fills it from its own.
        MusicStream::Shutdown();
        SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    }

    // Writes a sequence as a folder, its name led by "-", that holds one 8 x 4 frame of 32 bits.
    // The method returns void because ASSERT_TRUE needs that; a failed write ends this method but
    // not the constructor that called it.
    void WriteSequence(const char* name)
    {
        const std::string folder = std::string("Resources/-") + name;
        std::filesystem::create_directories(m_Dir.File(folder));
        CFrame frame;
        frame.Create(8, 4, 32);
        MakePattern32(frame, 8, 4);
        CTGAFileIO tga;
        ASSERT_TRUE(tga.WriteFrame(&frame, m_Dir.File(folder + "/0000.TGA").c_str(), 0));
    }
    // Inserting at the current count appends, so bricks stay in the order the tests add them. The
    // brick is handed over to the layout and is not deleted here.
    static void AddBrick(CBrickLayout& layout, CBrickBase* brick) { layout.InsertBrick(layout.GetBrickCount(), brick); }
    // A sheet's file holds its class name and then a block of properties. The list names the sheet
    // by its path below "Brick Style Sheets" without the extension, so "Play/Red" has the folder
    // of a background in front.
    void WriteSheet(const std::string& name, const char* className)
    {
        m_Dir.WriteText("Resources/Brick Style Sheets/" + name + ".BrickStyleSheet",
                        std::string(className) + "\r\n{\r\n\tPrimary Sequence=Still\r\n}\r\n");
    }
    // Finds a sheet by its path or by its short name: the tests ask for both "Common/Coin" and
    // "Coin". A missing sheet fails the test but still returns kNoIndex, and the test runs on.
    static uint32_t Style(const char* name)
    {
        const uint32_t index = GetStyleSheetList().Find(name, VirtualArrayBase::kNoIndex);
        EXPECT_NE(index, VirtualArrayBase::kNoIndex) << name;
        return index;
    }
    // Nothing here compares the brick class T with the class of the sheet, so the caller has to
    // name a sheet that fits. The height matters to the exploder check, which is why it can be
    // passed in.
    template <class T>
    T* Add(const char* sheet, float y = 100.0f)
    {
        auto* brick = new T();
        brick->m_StyleSheetIndex = Style(sheet);
        brick->m_BrickPosition = {100.0f, y};
        AddBrick(m_Round, brick);
        return brick;
    }
    void AddCoins(int count)
    {
        for (int i = 0; i < count; ++i)
            Add<CBrickCoin>("Common/Coin");
    }
    // Runs a new check on the round, so no text is left over from an earlier call. The text is
    // returned as a string of its own because the check ends with this method.
    std::string Errors(bool* ok = nullptr)
    {
        CRoundErrorCheck check;
        const bool passed = check.Run(&m_Round);
        if (ok)
            *ok = passed;
        EXPECT_EQ(check.GetRound(), &m_Round);
        return check.GetText().CStr();
    }

    // The order of these members matters: the data folder is set from the path of the temporary
    // one, and on the way out it is given back before that folder goes.
    TempFolder m_Dir;
    ScopedDataFolder m_Data{m_Dir.Path()};
    CBrickLayout m_Round;
};

class RoundCheckTest : public ::testing::Test, public PaletteRounds
{};

// Five rings are enough and four are not. Placed coins and those made by factories add up, while a
// change area to coin counts as an unknown number and lets the round pass, even with no coin
// placed.
TEST_F(RoundCheckTest, RingsCountPlacedGeneratedAndChangedCoins)
{
    struct Case
    {
        const char* what;
        std::function<void(RoundCheckTest&)> build;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {"4 coins and a factory making 1",
         [](RoundCheckTest& t) {
             t.AddCoins(4);
             auto* factory = t.Add<CBrickFactory>("Play/Maker");
             factory->m_GenerateBrickStyle = Style("Coin");
             factory->m_BricksToGenerate = 1;
             // This factory makes exploders, so it must add nothing: 4 placed + 1 generated stays
             // 5.
             t.Add<CBrickFactory>("Play/Maker")->m_GenerateBrickStyle = Style("Play/Boom");
         },
         true, "5(4 placed + 1 generated)"},
        {"no coins, a change area to coin",
         [](RoundCheckTest& t) {
             t.Add<CBrickChangeArea>("Play/Changer")->m_ChangeToStyle = Style("Coin");
             // An area that changes bricks to style 0 makes no coins, so the text names 1 changer
             // and not 2.
             t.Add<CBrickChangeArea>("Play/Changer")->m_ChangeToStyle = 0;
         },
         true, "0 + ??? made by 1 changers"},
        {"4 coins", [](RoundCheckTest& t) { t.AddCoins(4); }, false, "4"},
        {"7 coins, 2 made, a changer",
         [](RoundCheckTest& t) {
             t.AddCoins(5);
             auto* factory = t.Add<CBrickFactory>("Play/Maker");
             factory->m_GenerateBrickStyle = Style("Coin");
             factory->m_BricksToGenerate = 2;
             t.Add<CBrickChangeArea>("Play/Changer")->m_ChangeToStyle = Style("Coin");
         },
         true, "7(5 placed + 2 generated) + ??? made by 1 changers"},
    };
    for (const Case& c : cases)
    {
        // Without this the coins of the case before would be counted again.
        m_Round.ResetToDefaults();
        c.build(*this);
        CRoundRingCheck check;
        EXPECT_EQ(check.Run(&m_Round), c.ok) << c.what;
        EXPECT_STREQ(check.GetText().CStr(), c.text) << c.what;
    }

    // Without a "Coin" sheet nothing is a ring, not even a brick of the
    // index the sheet had.
    m_Round.ResetToDefaults();
    // The coins go in while their sheet can still be found by name. They keep its index after the
    // file is removed and the list is set up anew, and the check must then count 0 of the 6.
    AddCoins(6);
    std::filesystem::remove(m_Dir.File("Resources/Brick Style Sheets/Common/Coin.BrickStyleSheet"));
    GetStyleSheetList().RemoveAll();
    GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    ASSERT_EQ(RoundCheck_CoinStyle(), VirtualArrayBase::kNoIndex);
    CRoundRingCheck check;
    EXPECT_FALSE(check.Run(&m_Round));
    EXPECT_STREQ(check.GetText().CStr(), "0");
}

TEST_F(RoundCheckTest, ErrorsListEachProblemWithItsCountInOrder)
{
    bool ok = false;
    AddCoins(5);
    EXPECT_EQ(Errors(&ok), "");
    EXPECT_TRUE(ok) << "a clean round";

    Add<CBrickChangeArea>("Play/Changer")->m_ChangeToStyle = 0;
    Add<CBrickChangeArea>("Play/Changer")->m_ChangeToStyle = 0;
    auto* track = Add<CBrickPathPolygon>("Play/Track");
    track->m_Name = "Track";
    // One point is too few for a path, so the reference below is bad although the name matches.
    // The names differ in case, "Track" and "track", and once a second point is added the error
    // goes away, so case does not count.
    track->m_Polygon.InsertPoint(0.0f, 0.0f, -1);
    auto* follow = new CBrickPlugInMoveAlongPath();
    follow->m_Path.m_Name = "track";
    Add<CBrickNormal>("Play/Red")->m_PlugIns.AddPlugIn(follow);
    EXPECT_EQ(Errors(&ok), "change to invisible:2,Bad Path Reference:1");
    EXPECT_FALSE(ok);

    // A path of two points is a path.
    track->m_Polygon.InsertPoint(10.0f, 0.0f, -1);
    EXPECT_EQ(Errors(), "change to invisible:2");
}

// The column joins two checks: the ring check supplies "missing rings" and the error check the
// rest. With 4 coins both speak, a fifth coin silences the first, and giving the area a real style
// leaves "none".
TEST_F(RoundCheckTest, TheRoundListsErrorsColumnPutsMissingRingsFirst)
{
    AddCoins(4);
    auto* area = Add<CBrickChangeArea>("Play/Changer");
    area->m_ChangeToStyle = 0;
    EXPECT_STREQ(CRoundListEditor::ErrorsText(&m_Round).CStr(), "missing rings, change to invisible:1");
    AddCoins(1);
    EXPECT_STREQ(CRoundListEditor::ErrorsText(&m_Round).CStr(), "change to invisible:1");
    area->m_ChangeToStyle = Style("Common/Coin");
    EXPECT_STREQ(CRoundListEditor::ErrorsText(&m_Round).CStr(), "none");
}

TEST_F(RoundCheckTest, ExplodersStarfishAndTheRoundsName)
{
    AddCoins(5);
    // The limit itself is still allowed: 485.0 is not reported, 485.5 is. The one at 600 is lower
    // still but is marked as not spawned by the brick layer, so the count stays 1.
    Add<CBrickExploder>("Play/Boom", 485.0f);
    Add<CBrickExploder>("Play/Boom", 485.5f);
    Add<CBrickExploder>("Play/Boom", 600.0f)->m_SpawnedByBrickLayer = false;
    EXPECT_EQ(Errors(), "Collidable exploders near bottom:1") << "below 485 only, and only as laid out";

    m_Round.ResetToDefaults();
    m_Round.m_DisplayName.text = "unnamed round";
    // The reset round has no coins, yet no ring error is expected below, because this check leaves
    // rings to the ring check.
    Add<CBrickStarfishGoal>("Play/Goal");
    Add<CBrickStarfishGoal>("Play/Goal");
    // With its type left at the default this one counts as a real starfish, which makes 1 for the
    // 2 goals.
    auto* actual = new CBrickPlugInStarFish();
    actual->m_Image = GetSequenceList().Find("Starfish1", VirtualArrayBase::kNoIndex);
    Add<CBrickNormal>("Play/Red")->m_PlugIns.AddPlugIn(actual);
    // This one looks like a starfish but just plays an effect, which is the mismatch reported
    // once. The next has the same type with another image, so its look promises nothing and it is
    // not counted.
    auto* effect = new CBrickPlugInStarFish();
    effect->m_Image = actual->m_Image;
    effect->m_Type = CBrickPlugInStarFish::kJustPlayAnEffect;
    auto* plain = new CBrickPlugInStarFish();
    plain->m_Image = GetSequenceList().Find("Still", VirtualArrayBase::kNoIndex);
    plain->m_Type = CBrickPlugInStarFish::kJustPlayAnEffect;
    CBrickNormal* holder = Add<CBrickNormal>("Play/Red");
    holder->m_PlugIns.AddPlugIn(effect);
    holder->m_PlugIns.AddPlugIn(plain);
    holder->m_PlugIns.AddPlugIn(CBrickPlugInChangeSelfAfterDelay::Create(1.0f, 0));
    EXPECT_EQ(Errors(), "change self to invisible:1,Only 1 starfish for 2 goals,Unnamed Round,"
                        "Starfish Appearance Not Matching Behavior:1");
}

TEST_F(RoundCheckTest, PaletteOffersTheBackgroundsAndCommonStylesInOrder)
{
    const uint32_t play = GetBackgroundList().Find("Play", VirtualArrayBase::kNoIndex);
    const uint32_t cave = GetBackgroundList().Find("Cave", VirtualArrayBase::kNoIndex);
    // Class names: CBrickChangeArea < CBrickExploder < CBrickFactory <
    // CBrickNormal < CBrickPathPolygon < CBrickStarfishGoal.
    const std::vector<uint32_t> common = {Style("Common/Coin"), Style("Common/Wall")};
    // The common styles come first, then those of the chosen background. Each group is sorted by
    // class name and, within a class, by sheet name, so "Play/!None", "Play/Blue" and "Play/Red"
    // stand together. "Cave/Rock" belongs to another background and is left out.
    std::vector<uint32_t> expected = common;
    for (const char* name :
         {"Play/Changer", "Play/Boom", "Play/Maker", "Play/!None", "Play/Blue", "Play/Red", "Play/Track", "Play/Goal"})
        expected.push_back(Style(name));
    std::vector<uint32_t> styles;
    CLevelEditorStatusWindow::PaletteStyles(play, &styles);
    EXPECT_EQ(styles, expected);

    // The case below rests on this sheet being first in the list, so the test stops here if a new
    // sheet takes its place. The same vector is passed again, so the call has to replace its
    // contents and not add to them.
    ASSERT_EQ(Style("Cave/Rock"), 0u);
    CLevelEditorStatusWindow::PaletteStyles(cave, &styles);
    EXPECT_EQ(styles, common) << "style 0 is never offered";

    DString name;
    DString tooltip;
    CFrameInterface* face = nullptr;
    CLevelEditorStatusWindow::DescribeStyle(Style("Common/Coin"), &name, &tooltip, &face);
    EXPECT_STREQ(name.CStr(), "Common/Coin");
    EXPECT_STREQ(tooltip.CStr(), "Coin");
    EXPECT_EQ(face, nullptr) << "no editor button: the name shows";
}

TEST_F(RoundCheckTest, ABackgroundChoiceGoesToTheRoundAndThePlayfield)
{
    CPlayfield field;
    SetPlayfieldForTests(&field);
    const uint32_t cave = GetBackgroundList().Find("Cave", VirtualArrayBase::kNoIndex);
    // The round starts on another background, so the change to "Cave" can be seen.
    m_Round.m_BackgroundType = GetBackgroundList().Find("Play", VirtualArrayBase::kNoIndex);
    CLevelEditorStatusWindow::SetRoundBackground(&m_Round, cave);
    EXPECT_EQ(m_Round.m_BackgroundType, cave);
    EXPECT_EQ(field.GetBackground(), GetBackgroundList().GetAt(cave));
    // The count is one past the last valid index, the smallest value that has to be refused.
    CLevelEditorStatusWindow::SetRoundBackground(&m_Round, GetBackgroundList().GetCount());
    EXPECT_EQ(m_Round.m_BackgroundType, cave) << "past the list: ignored";
    // The playfield is local to this test, so the global pointer to it must be cleared before the
    // test returns.
    field.ClearAllLists();
    SetPlayfieldForTests(nullptr);
}

// The test framework runs TearDown before it destroys the fixture, so the property windows are
// forgotten before the destructor of PaletteRounds removes the sheets they show.
class PaletteDoubleClickTest : public PropertyRowTest, public PaletteRounds
{};

TEST_F(PaletteDoubleClickTest, OpensTheSheetAsItsOwnOwnerContinuingTheHistory)
{
    CBrickStyleSheet* red = GetStyleSheetList().GetAt(Style("Play/Red"));
    // Opening this sheet first gives the history an entry that the second opening has to keep.
    Open(red);
    const uint32_t history = PropertyHistory_GetCount();
    CLevelEditorStatusWindow::OpenStyle(Style("Common/Coin"));
    Step();
    // Opening the style replaces the window, so the pointer from Open is stale and the current one
    // is fetched again.
    CPropertyWindow* window = Current();
    ASSERT_NE(window, nullptr);
    CBrickStyleSheet* coin = GetStyleSheetList().GetAt(Style("Common/Coin"));
    EXPECT_EQ(window->GetObject(), coin);
    EXPECT_EQ(window->GetOwner(), coin);
    EXPECT_GT(PropertyHistory_GetCount(), history);
    EXPECT_EQ(PropertyHistory_GetEntry(0).object, red) << "the history goes on";
    // The window is closed while the sheet it shows is still in the list.
    ClosePropertyWindow();
    Step();
}

} // namespace
