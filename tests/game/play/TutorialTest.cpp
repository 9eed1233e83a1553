// Tutorial pages: each shown once per player (again when forced or with
// Shift held), the history that keeps them by name in the statistics, and
// the page window: its fades, its delay before input counts, its place, its
// art and theme. Pictures of a page with art are pinned at 16 bits (both
// blend forms) and 32 bits.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "foundation/TestSeams.h"
#include "tests/game/play/TutorialTestData.h"
#include "foundation/CpuInfo.h"
#include "game/bricks/CAction.h"
#include "game/bricks/CActionDisplayTutialPage.h"
#include "tools/playtest/PlayTestState.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "game/play/CTutorialPageWindow.h"
#include "game/play/GeneralObjectList.h"
#include "game/play/Tutorial.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/FontFace.h"
#include "tests/images/FontTestHelpers.h"
#include "images/SequenceList.h"
#include "objects/CObjectProperty.h"
#include "platform/TestSeams.h"
#include "platform/Keys.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "sound/SoundList.h"
#include "tests/support/FileTestData.h"
#include "tests/support/FrameHash.h"
#include "tests/support/TempFolder.h"
#include "tests/support/PlayTestReset.h"
#include "ui/CJButton.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"
#include "ui/CWindowedBrowsableImage.h"
#include "ui/JWindowToolkit.h"
#include "ui/SkinThemeList.h"
#include "ui/TestSeams.h"

namespace
{
constexpr float kTutorialStep = 1.0f / 60.0f;

// The tutorial's data folder (TutorialTestData.h), the project's font and a
// screen window of its own, on a fake clock.
class TutorialClock
{
protected:
    // m_ClockSource takes the address of m_Clock, so the clock must be declared first, to be built
    // before it and destroyed after it.
    FakeClock m_Clock{5000};
    ScopedClockSource m_ClockSource{&m_Clock};
};

// TutorialClock comes first among the bases so that the fake clock is in place before
// TutorialTestData is built and remains until after that is destroyed.
class TutorialWorld : private TutorialClock, public TutorialTestData
{
public:
    // The comma expression resets the toolkit before TutorialTestData is constructed; a call in
    // the constructor body would come after it.
    explicit TutorialWorld(uint32_t depth) : TutorialTestData((JWindow_ResetToolkit(), depth))
    {
        m_Font = std::make_unique<DefaultFont>(); // the face of the folder's font file
        m_Font->SetPointSize(11.0f);
        // The toolkit gets a plain pointer, and m_Font keeps the ownership.
        JWindow_GetToolkit().defaultFont = m_Font.get();
        m_ScreenFrame.Create(600, 400, depth);
        m_Screen.reset(new CScreenWindow(&m_ScreenFrame, m_Font.get()));
        GetKeyboardState().ClearAll(true);
        GetMouseState().SetPosition(40, 50);
    }
    ~TutorialWorld()
    {
        // The order matters: the screen window was made with the font, and the toolkit points to
        // it, so both let go before m_Font is freed.
        m_Screen.reset();
        JWindow_ResetToolkit();
        m_Font.reset();
        GetKeyboardState().ClearAll(true);
        // A press no window took would serve the next test's ball.
        GetMouseState().TakePressedButtons();
        GetMouseState().ClearButtonEvents();
    }

    std::vector<CTutorialPageWindow*> Windows() const { return TutorialPageWindowsIn(m_Screen.get()); }
    // Gives the page shown last, or nullptr when none is open. Tests with two pages rely on that
    // order.
    CTutorialPageWindow* Front() const
    {
        const auto windows = Windows();
        return windows.empty() ? nullptr : windows.front();
    }
    void Update(uint32_t times = 1)
    {
        for (uint32_t i = 0; i < times; ++i)
            m_Screen->Update(kTutorialStep);
    }
    static uint32_t Plays(const char* sound)
    {
        // The stamp is dereferenced directly, so the name must be that of a sound in the list.
        return GetSoundList().GetUsageStamp(GetSoundList().Find(sound, VirtualArrayBase::kNoIndex))->totalUses;
    }

    std::unique_ptr<DefaultFont> m_Font;
    CFrame m_ScreenFrame;
    std::unique_ptr<CScreenWindow, UiTestSeams::WindowDeleter> m_Screen;
};

class TutorialTest : public ::testing::Test, public TutorialWorld
{
protected:
    TutorialTest() : TutorialWorld(32) {}
};

TEST_F(TutorialTest, APageShowsOncePerPlayerUnlessForcedOrShiftIsHeldAndPageZeroIsNothing)
{
    struct Case
    {
        const char* what;
        bool force;
        bool shift;
        uint32_t page;
        size_t windows;  // after asking twice
        uint32_t stored; // history entries
    };
    // A page that is forced or asked for with Shift opens a second window but leaves one history
    // entry, so showing a page again adds no duplicate. Page 0 opens nothing and stores nothing.
    for (const Case& c : {Case{"twice", false, false, 1, 1, 1}, Case{"forced", true, false, 1, 2, 1},
                          Case{"shift", false, true, 1, 2, 1}, Case{"page 0", false, false, 0, 0, 0}})
    {
        // The cases share one fixture, so each starts with an empty history and no open page.
        History()->Clear();
        // The loop ends because Close takes the window out of the screen at once, without waiting
        // for a fade.
        while (CTutorialPageWindow* w = Front())
            w->Close();
        if (c.shift)
            GetKeyboardState().OnKeyDown(KeyCode::LeftShift);
        const uint32_t page = c.page ? Page("Alpha") : 0;
        ShowTutorialPage(page, c.force);
        ShowTutorialPage(page, c.force);
        // Shift must be up again, or it would force the pages of the next case.
        GetKeyboardState().ClearAll(true);
        EXPECT_EQ(Windows().size(), c.windows) << c.what;
        EXPECT_EQ(History()->GetCount(), c.stored) << c.what;
        if (c.stored)
        {
            EXPECT_EQ(History()->GetAt(0), page) << c.what;
        }
    }
}

TEST_F(TutorialTest, ClearShowsAgainANewPlayerGetsAHistoryAndTheScriptActionShowsItsPageUnforced)
{
    ShowTutorialPage(Page("Alpha"), false);
    ASSERT_TRUE(History()->HasEntries());
    History()->Clear();
    EXPECT_FALSE(History()->HasEntries());
    ShowTutorialPage(Page("Alpha"), false);
    // Clearing the history does not close the first page, so the second showing makes two.
    EXPECT_EQ(Windows().size(), 2u);

    auto* guest = new CPlayerStats;
    guest->ResetToDefaults();
    m_Stats.AddPlayer(guest);
    CPlayerStats* current = m_Stats.GetCurrentPlayer();
    // A new player has no history value at all; it appears when a page is first shown to that
    // player, here by the action below.
    EXPECT_FALSE(CTutorialHistory::Property().HasDynamicValue(current));
    CActionDisplayTutialPage action;
    action.ResetToDefaults();
    action.m_Tutorial = Page("Pictured");
    ActionContext context;
    action.Execute(&context);
    ASSERT_TRUE(CTutorialHistory::Property().HasDynamicValue(current));
    EXPECT_EQ(History()->GetCount(), 1u);
    EXPECT_EQ(History()->GetAt(0), Page("Pictured"));
    ASSERT_FALSE(GetTutorialRequests().empty());
    EXPECT_EQ(GetTutorialRequests().back().page, Page("Pictured"));
    EXPECT_FALSE(GetTutorialRequests().back().force);
    // Two windows of Alpha from the first player are still open, and the action adds the third.
    EXPECT_EQ(Windows().size(), 3u);
}

TEST_F(TutorialTest, TheHistoryIsStoredByNameAndAMissingPageReadsAsZero)
{
    ShowTutorialPage(Page("Pictured"), false);
    ShowTutorialPage(Page("Alpha"), false);
    const std::string file = m_Dir.File("Stats.txt");
    ASSERT_TRUE(m_Stats.SaveToFile(file.c_str(), 0x20));
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    // The file holds page names and not numbers, so a saved history still fits when pages are
    // added or removed and the numbers shift.
    EXPECT_NE(text.str().find("Has Been Displayed=Pictured\r\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Has Been Displayed=Alpha\r\n"), std::string::npos) << text.str();

    CStats loaded;
    ASSERT_EQ(ReadStatsFile(loaded, file.c_str()), StatsFile::kRead);
    CTutorialHistory* history = GetTutorialHistory(loaded.GetCurrentPlayer());
    ASSERT_EQ(history->GetCount(), 2u);
    EXPECT_EQ(history->GetAt(0), Page("Pictured"));
    EXPECT_EQ(history->GetAt(1), Page("Alpha"));

    // A page gone from the data: that entry reads as page 0, the other stays.
    std::filesystem::remove(m_Dir.File("Resources/Pictured.Tutorial.txt"));
    // The list is read again so that the saved names are looked up without Pictured. Alpha may
    // have another number now, which is why the check below asks Page again.
    GetTutorialList().RemoveAll();
    GetTutorialList().Setup("Tutorial", "Resources", 0);
    CStats fallen;
    ASSERT_EQ(ReadStatsFile(fallen, file.c_str()), StatsFile::kRead);
    history = GetTutorialHistory(fallen.GetCurrentPlayer());
    ASSERT_EQ(history->GetCount(), 2u);
    EXPECT_EQ(history->GetAt(0), 0u);
    EXPECT_EQ(history->GetAt(1), Page("Alpha"));
}

TEST_F(TutorialTest, InputIsSwallowedUntilTheDelayThenTheCloseSoundAndTheFadeOut)
{
    ShowTutorialPage(Page("Alpha"), false);
    CTutorialPageWindow* window = Front();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Plays("Open.wav"), 1u);
    EXPECT_FALSE(window->GetContinueLabel()->IsVisible());
    // 30 steps are half a second, short of the delay of one second.
    Update(30);
    // True means the input was taken, although the page does nothing with it yet; nothing behind
    // the page gets it.
    EXPECT_TRUE(m_Screen->OnKeyDown(KeyCode::Enter));
    EXPECT_TRUE(window->OnMouseDown(1, MousePoint{300, 300}));
    EXPECT_FALSE(window->IsClosing());
    EXPECT_EQ(Plays("Close.wav"), 0u);
    // 30 and 31 make 61 steps, about 1.017 seconds; the step beyond 60 leaves room for rounding in
    // the summed time.
    Update(31); // past 1 second
    EXPECT_TRUE(window->GetContinueLabel()->IsVisible());
    EXPECT_TRUE(m_Screen->OnKeyDown(KeyCode::Enter));
    EXPECT_TRUE(window->IsClosing());
    EXPECT_EQ(Plays("Close.wav"), 1u);
    EXPECT_TRUE(window->OnKeyDown(KeyCode::Enter)); // while fading: no second sound
    EXPECT_EQ(Plays("Close.wav"), 1u);
    // Half a second is longer than the default fade out, so the window is gone by the end.
    Update(30);
    EXPECT_TRUE(Windows().empty());
}

TEST_F(TutorialTest, ZeroDelayAndZeroFadeTimesEndInOneUpdate)
{
    CTutorialDisplayOptions* options = GetTutorialDisplayOptions();
    ASSERT_NE(options, nullptr);
    // The options are set before the page is shown, so they hold for the whole life of the window.
    options->m_ContinueDelay = 0.0f;
    options->m_FadeInTime = 0.0f;
    options->m_FadeOutTime = 0.0f;
    ShowTutorialPage(Page("Alpha"), false);
    CTutorialPageWindow* window = Front();
    ASSERT_NE(window, nullptr);
    Update();
    EXPECT_TRUE(window->GetContinueLabel()->IsVisible());
    EXPECT_EQ(window->GetOpacity(), 1.0f);
    EXPECT_TRUE(window->OnKeyDown(KeyCode::Enter));
    // Even with no fade time the key only starts the closing; the window is removed by the next
    // update, not inside its own key handler.
    EXPECT_EQ(Windows().size(), 1u);
    Update();
    EXPECT_TRUE(Windows().empty());
}

TEST_F(TutorialTest, DefaultFadesTakeAboutAThirdOfASecondEachWay)
{
    ShowTutorialPage(Page("Alpha"), false);
    CTutorialPageWindow* window = Front();
    ASSERT_NE(window, nullptr);
    uint32_t updates = 0;
    // The limit of 100 ends the loop if the fade never finishes, and the range check below then
    // fails.
    while (window->GetOpacity() < 1.0f && updates < 100)
    {
        Update();
        ++updates;
    }
    // 18 steps of 1/60 are 0.3 second; one more is allowed because the summed float time may fall
    // just short.
    EXPECT_GE(updates, 18u);
    EXPECT_LE(updates, 19u);
    // These 60 updates carry the page past its one second delay; without them the key would be
    // swallowed and no fade out would start.
    Update(60);
    ASSERT_TRUE(window->OnKeyDown(KeyCode::Enter));
    updates = 0;
    while (!Windows().empty() && updates < 100)
    {
        Update();
        ++updates;
    }
    EXPECT_GE(updates, 18u);
    EXPECT_LE(updates, 19u);
}

TEST_F(TutorialTest, TextAloneIsAtTheTopArtIsCentredAboveItAndTheOptionsThemeStays)
{
    ShowTutorialPage(Page("Alpha"), false);
    CTutorialPageWindow* plain = Front();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetArtWindow(), nullptr);
    // Kept as the reference for the page with art, whose art and text are both compared with it.
    const int32_t plainTop = plain->GetTextLabel()->GetRect().top;
    EXPECT_EQ(plain->GetSkinTheme(), GetSkinThemeList().GetAt(0)) << "the temporary window's theme, kept";
    // The theme must differ from the default one, or the check above could not tell a kept theme
    // from a fallback.
    EXPECT_NE(plain->GetSkinTheme(), GetDefaultSkinTheme());
    EXPECT_EQ(plain->GetTextLabel()->GetSkinTheme(), plain->GetSkinTheme());

    ShowTutorialPage(Page("Pictured"), false);
    CTutorialPageWindow* pictured = Front();
    ASSERT_NE(pictured, plain);
    CWindowedBrowsableImage* art = pictured->GetArtWindow();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Width(), 64);
    EXPECT_GE(pictured->GetTextLabel()->GetRect().top, art->GetRect().bottom) << "the text under the art";
    EXPECT_LE(art->GetRect().top, plainTop) << "the art where the text alone would be";
    EXPECT_GT(pictured->GetTextLabel()->GetRect().top, plainTop);
    const int32_t client = pictured->GetClientWidth();
    // For a centred window, left plus right equals the client width. The sum is twice the centre,
    // so a difference of 1 is the half pixel left by an odd width.
    EXPECT_LE(std::abs((art->GetRect().left + art->GetRect().right) - client), 1) << "centred";
    Update(3);
}

TEST_F(TutorialTest, TheMouseStaysWhereItWasAndTheWindowIsCentredOnTheOptionsPoint)
{
    ShowTutorialPage(Page("Alpha"), false);
    CTutorialPageWindow* window = Front();
    ASSERT_NE(window, nullptr);
    // The point is 300, 300 on a screen of 600 by 400, so vertically it is not the middle of the
    // screen, which would be 200.
    EXPECT_EQ((window->GetRect().left + window->Width() / 2), 300);
    EXPECT_EQ((window->GetRect().top + window->Height() / 2), 300);
    // Halves rounded toward zero: a window of width 301 starts at 300 - 150.
    EXPECT_EQ(window->GetRect().left, 300 - window->Width() / 2);
    window->Close();

    ShowTutorialPage(Page("Pictured"), false);
    // The pointer was at 40, 50 when the page opened, set by TutorialWorld, and one update is
    // enough to undo this move.
    GetMouseState().SetPosition(400, 10);
    Update();
    MousePoint at{};
    GetMouseState().GetPosition(&at);
    EXPECT_EQ(at.x, 40);
    EXPECT_EQ(at.y, 50);
}

// A box over the page (a report) takes the pointer to its OK: the page pins
// the pointer only while it is in front.
TEST_F(TutorialTest, ABoxOverThePageLetsThePointerReachItsButtons)
{
    ShowTutorialPage(Page("Alpha"), false);
    CTutorialPageWindow* page = Front();
    ASSERT_NE(page, nullptr);
    Update();
    auto* box = new CJMessageDialog(m_Screen.get(), DString("Report"), DString("Something."), m_Screen.get(), nullptr,
                                    nullptr, false);
    ASSERT_EQ(m_Screen->GetFirstChild(), box);
    // Copied before the click, because the box is not to be used once OK has closed it.
    const FrameRect ok = box->GetDefaultButton()->GetScreenRect();
    // Three pixels inside the corner is on the button. OnSystemMove stands for a move of the real
    // mouse, which the page would undo if it were in front.
    GetMouseState().OnSystemMove(ok.left + 3, ok.top + 3);
    Update();
    MousePoint at{};
    GetMouseState().GetPosition(&at);
    EXPECT_EQ(at.x, ok.left + 3) << "the page held the pointer under the box";
    // Press and release are separated by an update so that the box sees the button go down before
    // it comes up.
    GetMouseState().OnButtonDown(1, false);
    Update();
    GetMouseState().OnButtonUp(1);
    Update(2);
    // The old pointer is compared by address alone and never dereferenced after the click.
    EXPECT_NE(m_Screen->GetFirstChild(), box) << "OK closed the box";
    EXPECT_EQ(Front(), page);
    // In front again, the page keeps the pointer where the box left it.
    GetMouseState().OnSystemMove(5, 5);
    Update();
    GetMouseState().GetPosition(&at);
    // The held place has moved with the box: it is now the OK button and neither the 40 from the
    // start nor the 5 just tried.
    EXPECT_EQ(at.x, ok.left + 3);
}

TEST_F(TutorialTest, WithoutAScreenWindowOnlyTheHistoryIsWrittenAndWithoutAPlayerNothing)
{
    // Destroying the screen window also clears the global instance, which the next line makes sure
    // of.
    m_Screen.reset();
    ASSERT_EQ(GetScreenWindowInstance(), nullptr);
    ShowTutorialPage(Page("Alpha"), false);
    EXPECT_EQ(History()->GetCount(), 1u);

    ResetPlayTestStateAndLog(); // statistics in memory without a player
    ASSERT_EQ(GetStats().GetCurrentPlayer(), nullptr);
    // Even a forced page has no history to write to and no screen to open on here, so the call
    // must simply return.
    ShowTutorialPage(Page("Alpha"), true);
    ShowTutorialPageNamed("Pictured", false);
    EXPECT_EQ(GetNamedTutorialRequests(), std::vector<std::string>{"Pictured"});
    // The reset emptied the log, so the request made before it is not counted. The request by name
    // is logged twice over: as a name, and again under the page number it resolves to.
    ASSERT_EQ(GetTutorialRequests().size(), 2u);
    EXPECT_EQ(GetTutorialRequests()[1].page, Page("Pictured"));
}

TEST_F(TutorialTest, TheOptionsAreFoundOnceAndAgainWhenTheirListIsReadAnew)
{
    CTutorialDisplayOptions* options = GetTutorialDisplayOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(GetTutorialDisplayOptions(), options);
    EXPECT_EQ(options->m_OpenSound, GetSoundList().Find("Open.wav", VirtualArrayBase::kNoIndex));
    // An object that sorts first moves the options to another index.
    m_Dir.WriteText("Resources/A First.Object.txt", "CTutorial\r\n{\r\n}\r\n");
    // RemoveAll makes the old options pointer stale, so it is fetched again below before any use.
    GetGeneralObjectList().RemoveAll();
    GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    options = GetTutorialDisplayOptions();
    ASSERT_NE(options, nullptr);
    // The right sound shows that the options were found at their new index, not the object that
    // now sorts before them.
    EXPECT_EQ(options->m_CloseSound, GetSoundList().Find("Close.wav", VirtualArrayBase::kNoIndex));
}

// ---- the pinned pictures ---------------------------------------------------------------------------

class TutorialSceneTest : public testing::TestWithParam<std::tuple<uint32_t, CpuVectorForms>>, public TutorialWorld
{
protected:
    // The forced vector forms are a global setting, so the destructor puts back the detected ones
    // for the tests that follow.
    TutorialSceneTest() : TutorialWorld(std::get<0>(GetParam())) { Cpu_ForceVectorForms(std::get<1>(GetParam())); }
    ~TutorialSceneTest() override { Cpu_ForceVectorForms(CpuVectorForms::Detected); }
    // At 32 bits one value serves both vector settings, so the two must draw identical pixels. At
    // 16 bits each blend form has a hash of its own.
    uint64_t Expected(uint64_t at32, uint64_t at16Plain, uint64_t at16Vector) const
    {
        if (m_depth == 32)
            return at32;
        return std::get<1>(GetParam()) == CpuVectorForms::On ? at16Vector : at16Plain;
    }
    std::string Name(const char* stage) const
    {
        // Stage "90" at 16 bits with vector forms on gives tutorial-9016v. At 32 bits both forms
        // share one name, as they share one picture.
        return std::string("tutorial-") + stage +
               (m_depth == 32                                   ? "32"
                : std::get<1>(GetParam()) == CpuVectorForms::On ? "16v"
                                                                : "16");
    }
};

TEST_P(TutorialSceneTest, APageWithArtHalfFadedInAndWithItsContinueLine)
{
    CFrame texture;
    texture.Create(8, 8, m_depth == 32 ? 24 : 16);
    // The pattern shifts from row to row: row 0 is dark at x 0, 1, 5 and 6, row 1 at 3 and 4. A
    // texture drawn displaced or flipped would therefore change the hash.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture.SetPixel(x, y, (x + 2 * y) % 5 < 2 ? CColor(90, 70, 50) : CColor(120, 100, 80));
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    toolkit.texturesTaken = true;
    // The toolkit keeps the address, so texture has to stay alive through both drawings below.
    toolkit.windowTexture = toolkit.inactiveWindowTexture = &texture;
    ShowTutorialPage(Page("Pictured"), false);
    ASSERT_NE(Front(), nullptr);
    // Nine steps are 0.15 second, half of the 0.3 second fade in.
    Update(9);
    m_ScreenFrame.Fill(CColor(20, 40, 90));
    m_Screen->DrawAll();
    DumpSceneIfAsked(m_ScreenFrame, Name("9").c_str());
    const uint64_t at9 = FrameHash(m_ScreenFrame);
    // 90 steps in all, 1.5 seconds: the fade is over and the delay has passed, so the continue
    // line shows.
    Update(81);
    ASSERT_TRUE(Front()->GetContinueLabel()->IsVisible());
    // The background is painted anew so that nothing of the half faded picture remains under the
    // second one.
    m_ScreenFrame.Fill(CColor(20, 40, 90));
    m_Screen->DrawAll();
    DumpSceneIfAsked(m_ScreenFrame, Name("90").c_str());
    const uint64_t at90 = FrameHash(m_ScreenFrame);
    // Both hashes are taken before either is compared, and a mismatch prints the new value in
    // hexadecimal, the form of the constants here.
    EXPECT_EQ(at9, Expected(0x1ea8b0cca426289aull, 0xf7c7cba00cf07174ull, 0xd895b7bf749b91c4ull)) << std::hex << at9;
    EXPECT_EQ(at90, Expected(0xee4ca8e42620bd47ull, 0xaa014c70f8c462d6ull, 0x89d1a9e7d0ef121dull)) << std::hex << at90;
}

// Four runs, each depth with the vector forms off and on.
INSTANTIATE_TEST_SUITE_P(DepthsAndForms, TutorialSceneTest,
                         testing::Combine(testing::Values(16u, 32u),
                                          testing::Values(CpuVectorForms::Off, CpuVectorForms::On)));

} // namespace
