#include "tests/shell/GameTestFixture.h"

#include <cstring>
#include <string>

#include "foundation/Ini.h"
#include "foundation/ProfileSection.h"
#include "foundation/SettingsFile.h"
#include "tests/images/FontTestHelpers.h"
#include "foundation/FileFlags.h"
#include "images/CTGAFileIO.h"
#include "images/FrameList.h"
#include "images/FrameOverlay.h"
#include "images/PolygonLabelFont.h"
#include "objects/CoreMessages.h"
#include "shell/LoadingScreen.h"
#include "shell/SplashPresenter.h"
#include "tests/support/ShellSoundRecorder.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestPictureGame.h"

namespace
{

constexpr float kStep = 1.0f / 60.0f;

TEST_F(GameTest, TheMainLoopStepUpdatesInFixedStepsAndCarriesTheRest)
{
    RecordingGame& game = MakeGame();
    game.SetForeground(true);

    clock_.AdvanceMilliseconds(10);
    EXPECT_NEAR(game.RunFrame(), kStep - 0.010f, 1e-5f);
    EXPECT_TRUE(game.updates.empty());
    EXPECT_EQ(game.draws, 0);
    EXPECT_NEAR(game.GetCarry(), 0.010f, 1e-5f);

    clock_.AdvanceMilliseconds(10);
    game.RunFrame();
    ASSERT_EQ(game.updates.size(), 1u);
    EXPECT_FLOAT_EQ(game.updates[0], kStep);
    EXPECT_EQ(game.draws, 1);
    EXPECT_NEAR(game.GetCarry(), 0.020f - kStep, 1e-5f);

    // A stall of any length advances the game by at most 1/12 s.
    game.updates.clear();
    clock_.AdvanceMilliseconds(2000);
    game.RunFrame();
    ASSERT_EQ(game.updates.size(), 5u);
    for (float seconds : game.updates)
        EXPECT_NEAR(seconds, kStep, 1e-6f);
    EXPECT_EQ(game.draws, 2);
    EXPECT_NEAR(game.GetTotalTime(), 6.0 * kStep, 1e-5);
    EXPECT_EQ(game.GetStepNumber(), 6u);
}

// The main loop begins after start-up: its first pass measures from there,
// one step and a draw, not the most steps a stall may run.
TEST_F(GameTest, TheFirstPassAfterStartUpRunsOneStep)
{
    RecordingGame& game = MakeGame();
    game.SetForeground(true);
    clock_.AdvanceMilliseconds(1500); // the loading
    game.RestartStepClock();
    clock_.AdvanceMilliseconds(17);
    game.RunFrame();
    ASSERT_EQ(game.updates.size(), 1u);
    EXPECT_FLOAT_EQ(game.updates[0], kStep);
    EXPECT_EQ(game.draws, 1);
}

TEST_F(GameTest, WhileProfilingEveryPassRunsOneMaximumStepAndOneDraw)
{
    RecordingGame& game = MakeGame();
    Profiler_RequestSwitch(true);
    Profiler_EndFrame();
    ASSERT_TRUE(Profiler_IsOn());
    for (int pass = 0; pass < 3; ++pass)
    {
        Profiler_BeginFrame();
        game.RunFrame(); // no time passes at all
        Profiler_EndFrame();
    }
    Profiler_RequestSwitch(false);
    Profiler_EndFrame();
    ASSERT_EQ(game.updates.size(), 3u);
    for (float seconds : game.updates)
        EXPECT_FLOAT_EQ(seconds, kStep);
    EXPECT_EQ(game.draws, 3);
}

// A game whose draws take time on the fake clock, as a present that waits
// for the display's refresh does.
class SlowDrawGame : public RecordingGame
{
public:
    SlowDrawGame(FakeClock& clock, uint64_t drawMicroseconds) : m_clock(clock), m_drawMicroseconds(drawMicroseconds) {}
    bool Draw() override
    {
        m_clock.AdvanceCounter(m_drawMicroseconds);
        return RecordingGame::Draw();
    }

private:
    FakeClock& m_clock;
    uint64_t m_drawMicroseconds;
};

TEST_F(GameTest, TheFrameLoopSleepsBetweenUpdatesAndKeepsTheirRate)
{
    for (const uint64_t drawMicroseconds : {uint64_t{0}, uint64_t{5000}, uint64_t{16500}})
    {
        SCOPED_TRACE(drawMicroseconds);
        // A clock of its own, at 0 like the new game's step: nothing carried.
        FakeClock clock;
        ScopedClockSource useClock(&clock);
        auto* game = new SlowDrawGame(clock, drawMicroseconds);
        ASSERT_EQ(clock.GetCounter(), 0u);
        int passes = 0;
        // Ten seconds and half a step, so the 600th update is in and the 601st not.
        while (clock.GetCounter() < 10000000 + 8333)
        {
            RunFrameLoopPass();
            ASSERT_LT(++passes, 10000) << "the loop does not rest";
        }
        ASSERT_EQ(game->updates.size(), 600u);
        for (float seconds : game->updates)
            ASSERT_FLOAT_EQ(seconds, kStep);
        EXPECT_EQ(game->draws, 600);
        // One sleep between two updates: an idle game wakes once per update.
        EXPECT_LE(clock.GetSleepCount(), 601u);
        EXPECT_LE(passes, 602);
        const uint64_t drawn = 600 * drawMicroseconds;
        EXPECT_GE(clock.GetSleptMicroseconds(), 10000000 - drawn - 20000);
        DeleteGameObject();
    }
}

TEST_F(GameTest, TheFrameLoopDoesNotSleepWhileProfiling)
{
    RecordingGame& game = MakeGame();
    Profiler_RequestSwitch(true);
    Profiler_EndFrame();
    for (int pass = 0; pass < 3; ++pass)
        RunFrameLoopPass();
    Profiler_RequestSwitch(false);
    Profiler_EndFrame();
    EXPECT_EQ(game.updates.size(), 3u);
    EXPECT_EQ(clock_.GetSleepCount(), 0u);
}

TEST_F(GameTest, StartUpSetsTheDisplayTheSettingsAndTheSound)
{
    const int initsBefore = GetShellSoundRecorder().inits;
    RecordingGame& game = MakeGame();
    EXPECT_EQ(GetGameObject(), &game);
    EXPECT_EQ(GetShellSoundRecorder().inits, initsBefore + 1);
    EXPECT_FALSE(folder_.Exists("TestSave.dat"));

    // The program folder takes files, so the settings live beside it.
    const std::string settings = folder_.ReadText("Pellorin Umbervaults.CFG");
    EXPECT_NE(settings.find("Screen Width=800"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Screen Height=600"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Use Legacy Color Mode=0"), std::string::npos) << settings;

    ASSERT_TRUE(IsDisplayReady());
    CScreenFrame& screen = GetScreenFrame();
    EXPECT_EQ(screen.GetWidth(), 800);
    EXPECT_EQ(screen.GetHeight(), 600);
    EXPECT_EQ(screen.GetBitDepth(), 16u);
    EXPECT_TRUE(screen.IsFullScreen());
    EXPECT_TRUE(GetLoadingScreen().IsEnabled());

    game.Startup(nullptr);
    EXPECT_EQ(GetShellSoundRecorder().reloadText, "Sounds|Sounds|.wav|.ogg");

    game.SetDisplayFPS(true);
    EXPECT_EQ(Ini_ReadInt(SettingsFile::GetFileName(), "Options", "Display FPS", 0), 1);
}

TEST_F(GameTest, BroadcastMessagesReachTheirHandlers)
{
    MakeGame();
    GetShellSoundRecorder().played.clear();
    CPlaySoundMessage sound(DString("UI/Button Action.wav"));
    EXPECT_TRUE(MessageListenerList_Get().Broadcast(sound));
    ASSERT_EQ(GetShellSoundRecorder().played.size(), 1u);
    EXPECT_EQ(GetShellSoundRecorder().played[0], "UI/Button Action.wav");

    const int applied = GetShellSoundRecorder().musicApplied;
    CDoIdleProcessingMessage idle;
    EXPECT_TRUE(MessageListenerList_Get().Broadcast(idle));
    EXPECT_EQ(GetShellSoundRecorder().musicApplied, applied + 1);

    CCharacterTypedMessage typed('a');
    EXPECT_FALSE(MessageListenerList_Get().Broadcast(typed)) << "the base uses no typed character";
}

TEST_F(GameTest, PauseCountsAndTheCursorSwitch)
{
    RecordingGame& game = MakeGame();
    EXPECT_FALSE(game.IsPaused());
    game.Pause(true);
    EXPECT_TRUE(game.IsPaused()) << "a soft pause counts while the game does not run through it";
    game.Resume(true);
    game.Resume(false);
    EXPECT_FALSE(game.IsPaused()) << "a negative count is not a pause";
    game.Pause(false);
    game.Pause(false);
    EXPECT_TRUE(game.IsPaused());

    // The same cursor kind again changes nothing, and leaves the keys alone.
    GetKeyboardState().OnKeyDown(30);
    EXPECT_FALSE(game.SetGameCursor(true));
    EXPECT_TRUE(GetKeyboardState().IsKeyDown(30));
    EXPECT_TRUE(game.SetGameCursor(false));
    EXPECT_FALSE(GetKeyboardState().IsKeyDown(30));
    EXPECT_FALSE(game.IsGameCursor());
}

TEST_F(GameTest, TheWindowSystemWaitsForTheToolkit)
{
    RecordingGame& game = MakeGame();
    game.InitWindowSystem(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(game.GetScreenWindow(), nullptr);
    EXPECT_FALSE(game.IsWindowOpen(0));
    EXPECT_FALSE(game.IsWindowOpen(1));
    auto* font = reinterpret_cast<CFont*>(uintptr_t(16));
    game.InitWindowSystem(nullptr, nullptr, nullptr, font, nullptr);
    EXPECT_EQ(game.GetTitleFont(), font) << "the default font stands in for a missing title font";
}

TEST_F(GameTest, OnlyTheArgumentRemoveAsksForTheUninstallWhichOnlyExplains)
{
    ReportCapture capture;
    Process_SetCommandLineText("/ScreenWidth 800 C:/REMOVE/x REMOVED");
    EXPECT_EQ(capture.Run([this] { MakeGame(); }), std::nullopt);
    EXPECT_TRUE(capture.Reports().empty());
    DeleteGameObject();

    Process_SetCommandLineText("/exit REMOVE");
    EXPECT_EQ(capture.Run([] { new RecordingGame; }), 0);
    Process_SetCommandLineText("");
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("no uninstaller"), std::string::npos);
    EXPECT_EQ(GetGameObject(), nullptr);
}

// ---- the fonts, and the frame-rate overlay on the dumped screen ----

// The project's default font at 10 points, noting every glyph it is asked
// for (so the text it draws can be read back).
struct OverlayFont : DefaultFont
{
    OverlayFont() { SetPointSize(10.0f); }
    CFrame* GetGlyph(uint32_t code) override
    {
        asked.push_back(char(code));
        return DefaultFont::GetGlyph(code);
    }
    std::string asked;
};

uint16_t ScreenPixel(int x, int y)
{
    const DisplayBuffer buffer = Display_GetBuffer();
    uint16_t pixel;
    std::memcpy(&pixel, buffer.pixels + y * buffer.pitch + x * 2, 2);
    return pixel;
}

// Games whose "Data" folder holds the project's resources (its fonts).
class FontGameTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        std::filesystem::create_directories(folder_.File("Data"));
        const std::filesystem::path data = folder_.Path() / std::filesystem::path("Data");
        std::filesystem::copy(std::filesystem::path(ProjectDataFolder()) / "Resources", data / "Resources",
                              std::filesystem::copy_options::recursive);
        FontFileList::Forget(); // the game lists its folder afresh
    }
    void TearDown() override
    {
        GameTest::TearDown();
        FontFileList::Forget();
    }
    // One pass of 1/60 s with the game in front.
    void Pass(RecordingGame& game)
    {
        clock_.AdvanceCounter(1000000 / 60 + 1);
        game.RunFrame();
    }
};

TEST_F(FontGameTest, TheGameSetsUpTheFontListsAndTheTestPictureGameTakesBigWhiteAsTitleFont)
{
    RunTestPictureGame();
    CGameBase* game = GetGameObject();
    ASSERT_NE(game, nullptr);
    DString name;
    EXPECT_STREQ(FontList().GetListName(&name)->CStr(), "Fonts");
    EXPECT_STREQ(FrameOverlayOptionsList().GetListName(&name)->CStr(), "Frame Overlay Options");
    const uint32_t index = FontList().Find("Big White", VirtualArrayBase::kNoIndex);
    ASSERT_NE(index, VirtualArrayBase::kNoIndex);
    ASSERT_NE(game->GetTitleFont(), nullptr);
    EXPECT_EQ(game->GetTitleFont(), FontList().GetAt(index));
    EXPECT_EQ(game->GetTitleFont()->GetPointSize(), 20);
    EXPECT_EQ(PolygonLabel_GetFont(), game->GetTitleFont()) << "polygon labels use the title font";
    DeleteGameObject();
    EXPECT_EQ(PolygonLabel_GetFont(), nullptr);
}

TEST_F(FontGameTest, TheOverlayAppearsAfterThirtyIntervalsAndFlashesWhenSlow)
{
    RecordingGame& game = MakeGame();
    OverlayFont font; // after the game has listed the font files
    game.InitWindowSystem(nullptr, nullptr, nullptr, &font, &font);
    game.SetDisplayFPS(true);
    game.SetForeground(true);
    game.ResetFrameTimers();

    // The first draw only starts the all-frame timer; 30 intervals follow.
    for (int draw = 0; draw < 30; ++draw)
        Pass(game);
    EXPECT_EQ(font.asked, "");
    EXPECT_EQ(ScreenPixel(400, 0), 0);

    // No time passes inside a pass, so processing looks infinitely slow:
    // the box flashes red, then yellow. It is one cell as wide as "X" per
    // character, one point size high, centred; the checks look at the
    // middle of the cell of the first space, where no glyph reaches.
    Pass(game);
    const std::string text = "U:0.0 D:0.0 P:0.0 A:60.0 FPS";
    EXPECT_NE(font.asked.find(text), std::string::npos) << font.asked;
    const int cell = int(font.GetCharWidth('X'));
    ASSERT_GT(cell, 0);
    const int width = int(text.size()) * cell;
    const int space = 400 - width / 2 + 5 * cell + cell / 2;
    EXPECT_EQ(ScreenPixel(space, 0), 0xF800);
    EXPECT_EQ(ScreenPixel(space, 9), 0xF800);
    EXPECT_EQ(ScreenPixel(space, 10), 0) << "one point size high";
    EXPECT_EQ(ScreenPixel(400 - width / 2 - 1, 5), 0);
    EXPECT_EQ(ScreenPixel(400 + width / 2, 5), 0) << "right edge exclusive";
    Pass(game);
    EXPECT_EQ(ScreenPixel(space, 0), 0xFFE0);

    // In the background nothing is shown.
    game.SetForeground(false);
    EXPECT_FALSE(game.Draw());
}

TEST_F(FontGameTest, NoTitleFontNoOverlay)
{
    RecordingGame& game = MakeGame();
    game.SetDisplayFPS(true);
    game.SetForeground(true);
    for (int draw = 0; draw < 40; ++draw)
        Pass(game);
    EXPECT_EQ(ScreenPixel(400, 0), 0);
    EXPECT_EQ(game.draws, 40) << "draws go on without the overlay";
}

// A game whose start-up is given a splash presenter.
class SplashGame : public CGameBase
{
public:
    explicit SplashGame(CSplashPresenter* splash)
        : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, splash, "Intro.wav", nullptr)
    {}
};

TEST_F(FontGameTest, TheSplashShowsTheCompanyLogoOfTheFramesWithItsOverlay)
{
    CFrame logo;
    logo.Create(40, 20, 32);
    logo.Fill(CColor(0, 0, 255));
    CTGAFileIO tga;
    ASSERT_TRUE(tga.WriteFrame(&logo, folder_.File("Data/Resources/CompanyLogo.tga").c_str(), kFileNameAsIs));
    folder_.WriteText("Data/Resources/CompanyLogo.FOO", "CFrameOverlayOptions\r\n{\r\n\tText Font=Big White\r\n"
                                                        "\tText Overlays=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                                                        "\t\tArray Item=\r\n\t\t{\r\n\t\t\tText String=W\r\n"
                                                        "\t\t}\r\n\t}\r\n}\r\n");

    // Sleeps of the splash's fade move on by 50 ms, so the fade takes a few rounds.
    struct StridingClock : FakeClock
    {
        StridingClock() : FakeClock(1000) {}
        void Sleep(uint32_t) override { FakeClock::Sleep(50); }
    } clock;
    ScopedClockSource source(&clock);
    CSplashPresenter splash;
    new SplashGame(&splash); // the game object owns itself
    DString name;
    EXPECT_STREQ(GetFrameList().GetListName(&name)->CStr(), "Frames");
    CFrameInterface* shown = splash.GetPicture();
    ASSERT_NE(shown, nullptr) << "the logo is shown";
    EXPECT_NE(shown, FrameList_Find("CompanyLogo")) << "the overlay goes onto a copy";
    ASSERT_EQ(shown->GetWidth(), 40);
    ASSERT_EQ(shown->GetHeight(), 20);
    ASSERT_EQ(shown->GetBitDepth(), 16u);
    int white = 0, blue = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
        {
            uint16_t pixel;
            std::memcpy(&pixel, shown->GetBits() + (size_t(shown->GetPlane0RowOffsets()[y]) + x) * 2, 2);
            white += pixel == 0xFFFF;
            blue += pixel == 0x001F;
        }
    EXPECT_GT(white, 10) << "the overlay's text";
    EXPECT_GT(blue, 400) << "the logo";
    DeleteGameObject(); // before the splash it was given
}

// The game's first picture (its loading screen) goes up as soon as the
// display is open, before the sound starts and the rest loads; once.
TEST_F(FontGameTest, TheFirstPictureGoesUpOnceTheDisplayIsOpenBeforeTheSound)
{
    struct Seen
    {
        int calls = 0;
        bool displayReady = false;
        int soundInits = 0;
    };
    static Seen seen;
    seen = Seen();
    const int initsBefore = GetShellSoundRecorder().inits;
    CSplashPresenter splash;
    splash.SetFirstPicture([](CSplashPresenter&) {
        ++seen.calls;
        seen.displayReady = IsDisplayReady();
        seen.soundInits = GetShellSoundRecorder().inits;
    });
    new SplashGame(&splash); // the game object owns itself
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.displayReady);
    EXPECT_EQ(seen.soundInits, initsBefore) << "the sound started before the first picture";
    EXPECT_EQ(GetShellSoundRecorder().inits, initsBefore + 1);
    splash.ShowFirstPicture();
    EXPECT_EQ(seen.calls, 1);
    DeleteGameObject(); // before the splash it was given
}

} // namespace
