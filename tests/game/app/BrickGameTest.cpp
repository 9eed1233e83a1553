// The game object over the game's generated data, headless, with a fake
// clock: start-up, the main menu, messages, key commands, typed codes, the
// ticker, the music choice, the detail level and the loading feedback.
#include "shell/TestSeams.h"
#include "platform/TestSeams.h"
#include "tests/support/LevelEditorRecorder.h"
#include "tests/support/GameOnDataTest.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DataError.h"
#include "foundation/FileEnumeration.h"
#include "foundation/FileFlags.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/frontend/CCommercial.h"
#include "game/frontend/CModuleInfo.h"
#include "game/frontend/ControlsDialog.h"
#include "game/frontend/InGameMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/app/CBrickGame.h"
#include "game/app/TestSeams.h"
#include "game/play/CMegOVision.h"
#include "tests/support/BoardText.h"
#include "game/play/CUILayout.h"
#include "game/play/BrickGameHooks.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/CBallAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "game/stats/CStats.h"
#include "game/stats/TestSeams.h"
#include "game/play/GeneralObjectList.h"
#include "images/SequenceList.h"
#include "images/PixelFormat.h"
#include "images/CDirtyRectFrame.h"
#include "images/CFrame.h"
#include "images/CTGAFileIO.h"
#include "images/TimedTextBox.h"
#include "objects/CArrayProperty.h"
#include "objects/CClassInfo.h"
#include "objects/CMessage.h"
#include "objects/CObject.h"
#include "objects/ShuffledFileList.h"
#include "platform/Events.h"
#include "platform/TestSeams.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/KeyboardState.h"
#include "shell/MessagePump.h"
#include "shell/ScreenFrame.h"
#include "shell/SplashPresenter.h"
#include "shell/StartGame.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundList.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"
#include "shell/TypedKeys.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"
#include "ui/WindowHandle.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
uint32_t Plays(const char* name)
{
    SoundList& list = GetSoundList();
    const uint32_t index = list.FindWithExtensionFallback(name, VirtualArrayBase::kNoIndex);
    return index == VirtualArrayBase::kNoIndex ? 0 : list.GetUsageStamp(index)->totalUses;
}

// The demo-file list over a folder outside the data (the data folder is the
// build's, which no test writes into).
void ListClipsIn(const std::string& folder)
{
    const std::string withSlash = folder + "/";
    FileSearchSpec spec;
    spec.SetFolderAndExtension(withSlash.c_str(), "Demo");
    GetDemoFileList().Fill(spec, ShuffledFileList::kInOrder, nullptr, kFileNameAsIs);
}

// Appends an item of the demo-file list to the commercial's clips.
void AddClip(CCommercial& commercial, uint32_t item)
{
    CClassInfo* info = CCommercial::SGetClassInfo();
    auto* clips = static_cast<CArrayProperty*>(info->GetProperty(info->GetInheritedPropertyCount()));
    *static_cast<uint32_t*>(clips->AppendElement(&commercial)) = item;
}

std::string BoardText()
{
    return BoardText(*GetMegOVision());
}

bool BoardSaid(const std::string& text)
{
    return BoardSays(*GetMegOVision(), text);
}

class BrickGameTest : public GameOnDataTest
{
protected:
    void TearDown() override
    {
        ObjectRead_SetHooks(nullptr);
        CheatCodes::RemoveAll();
        GameOnDataTest::TearDown();
    }

    // The game object, started up (and in the main menu unless told not to).
    CBrickGame& StartGame(bool mainMenu = true)
    {
        GameOnDataTest::StartGame();
        if (mainMenu)
            game_->EnterMainMenu(true);
        return *game_;
    }

    // A game recorded as a player records one: "!" in play, some frames,
    // "!" again, then back to the main menu.
    void RecordAGame(CBrickGame& game, int frames)
    {
        CloseMainMenu();
        game.StartNewGame(1, 0);
        game.HandleGameKey('!');
        ASSERT_TRUE(GetDemoRecorder().IsRecording());
        for (int frame = 0; frame < frames; ++frame)
            game.DrawFrame();
        game.HandleGameKey('!');
        game.EnterMainMenu(true);
        ASSERT_TRUE(std::filesystem::exists(folder_.File("Demo.Demo")));
    }

    // Types the text through the keyboard's handlers, as the pump does.
    static void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            GetKeyboardState().DeliverTypedKey(*c);
    }

    ScopedDataFolder data_{PELLORIN_GAME_DATA_DIR};
    FakeClock clock_{5000};
    ScopedClockSource clockSource_{&clock_};
};

// --- pure rules -----------------------------------------------------------------------------

TEST(BrickGameRules, UnionRectTakesAnEmptyTargetsSourceAndElseGrows)
{
    struct Case
    {
        FrameRect target, source, expected;
    } cases[] = {
        {{0, 0, 0, 0}, {100, 120, 140, 150}, {100, 120, 140, 150}},
        {{0, 0, 50, 60}, {100, 120, 140, 150}, {0, 0, 140, 150}},
        {{20, 30, 50, 60}, {10, 40, 45, 90}, {10, 30, 50, 90}},
    };
    for (const Case& c : cases)
    {
        FrameRect target = c.target;
        UnionRect(target, c.source);
        EXPECT_EQ(target.left, c.expected.left);
        EXPECT_EQ(target.top, c.expected.top);
        EXPECT_EQ(target.right, c.expected.right);
        EXPECT_EQ(target.bottom, c.expected.bottom);
    }
}

// A win screen's screenshot holds what the display shows: the picture
// centred on black, not the playfield behind it.
TEST(BrickGameRules, TheShownSplashIsDrawnCentredOnBlackIntoTheSavedFrame)
{
    SetScreenBitDepth(32);
    CFrame target;
    target.Create(800, 600, 32);
    target.Fill(CColor(0, 255, 0));
    CFrame picture;
    picture.Create(200, 100, 32);
    picture.Fill(CColor(255, 0, 0));
    DrawShownSplash(&target, &picture);
    CColor colour;
    ASSERT_TRUE(target.GetPixelColor(300, 250, &colour));
    EXPECT_EQ(colour.red, 255);
    ASSERT_TRUE(target.GetPixelColor(499, 349, &colour));
    EXPECT_EQ(colour.red, 255);
    ASSERT_TRUE(target.GetPixelColor(299, 249, &colour));
    EXPECT_EQ(colour.red + colour.green + colour.blue, 0);
    ASSERT_TRUE(target.GetPixelColor(0, 0, &colour));
    EXPECT_EQ(colour.green, 0);
    SetScreenBitDepth(0);
}

TEST(BrickGameRules, ScoreBoardTextsAndSpeed)
{
    EXPECT_STREQ(FormatScoreBoardTime(75.5f).CStr(), "1:15:50");
    EXPECT_STREQ(FormatScoreBoardTime(0.0f).CStr(), "0:00:00");
    CScoreBoardLayout layout;
    layout.m_CoinsOnLevelFormat.localized = "%d[PickedUpCount] of %d[PickedUpCount]";
    EXPECT_STREQ(layout.FormatCoinsOnLevel(1200).CStr(), "1,200 of 1,200");
    EXPECT_EQ(ScoreBoardSpeed(494.0f), 121);
    EXPECT_EQ(ScoreBoardSpeed(282.0f), 69);
    EXPECT_EQ(ScoreBoardSpeed(0.0f), 0);
}

TEST(BrickGameRules, MusicFollowsPauseArmsBallsAndSpeed)
{
    struct Case
    {
        bool paused;
        int32_t speed;
        bool armed;
        bool several;
        uint32_t slot;
    } cases[] = {
        {true, 121, true, true, 2},    {false, 50, true, false, 0},   {false, 50, false, true, 0},
        {false, 121, false, false, 0}, {false, 120, false, false, 1}, {false, 69, false, false, 2},
        {false, 70, false, false, 1},  {false, 0, false, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseMusicSlot(c.paused, c.speed, c.armed, c.several), c.slot)
            << c.paused << " " << c.speed << " " << c.armed << " " << c.several;
}

TEST(BrickGameRules, DetailLevelDefaultFollowsTheProcessorClass)
{
    const uint32_t expected[] = {1, 1, 1, 1, 1, 2, 2, 2};
    for (uint32_t speedClass = 1; speedClass <= 8; ++speedClass)
        EXPECT_EQ(CBrickGame::DefaultDetailLevelForSpeedClass(speedClass), expected[speedClass - 1]) << speedClass;
}

// --- the game object --------------------------------------------------------------------------

TEST_F(BrickGameTest, RunGameStartsUpIntoTheMainMenuOverItsStartRound)
{
    BrickGame_RunGame();
    auto* game = CBrickGame::Get();
    ASSERT_NE(game, nullptr);
    game_ = game;
    EXPECT_EQ(game->GetGameState(), BrickGameState::MainMenu);
    ASSERT_NE(GetMainMenu(), nullptr);
    EXPECT_EQ(game->GetScreenWindow()->GetFirstChild(), GetMainMenu());
    EXPECT_EQ(GetPlayfield(), game->GetOwnPlayfield());
    EXPECT_EQ(GetPlayfield()->GetRoundListIndex(), GetRoundList().Find("Main Menu Start", 0));
    EXPECT_EQ(BrickGame_GetScreenFrame(), game->GetDrawFrame());
    EXPECT_EQ(game->GetDrawFrame()->GetWidth(), 800);
    // The display presents one buffer, whatever the screen's pages.
    EXPECT_EQ(game->GetDrawFrame()->GetBufferCount(), 1u);
    for (uint32_t player = 0; player < 3; ++player)
        EXPECT_NE(BrickGame_GetControlSet(player), nullptr);
    EXPECT_EQ(ObjectRead_GetHooks(), nullptr);
    EXPECT_TRUE(CheatCodes::IsEnabled());
    VirtualArrayOf<CModuleInfo>& modules = GetModuleInfoList();
    const uint32_t theGame = modules.Find("TheGame", VirtualArrayBase::kNoIndex);
    ASSERT_NE(theGame, VirtualArrayBase::kNoIndex);
    EXPECT_EQ(modules.GetAt(theGame)->m_BuildNumber, 29u);
    EXPECT_STREQ(modules.GetAt(theGame)->m_DisplayVersionNumber.CStr(), "1.1 Build 29");
    EXPECT_STREQ(GetWindowSettingsFile(), ".\\Pellorin Editor.ini");
    // A frame composes and reaches the screen.
    game->UpdateFrame(1.0f / 60.0f);
    game->DrawFrame();
}

// The loading screen stands until the menu draws and then cross-fades into
// it: the first frame is the loading screen as it stood, no frame is black,
// the brightness moves in steps no larger than one frame's share of the
// whole change, and the menu stands whole within the fade's time.
TEST_F(BrickGameTest, TheLoadingScreenCrossFadesIntoTheMenu)
{
    auto* splash = new CSplashPresenter;
    game_ = new CBrickGame(splash);
    game_->Startup(splash); // which deletes the splash
    stats_.Load();
    OverrideStats(&stats_);
    CScreenFrame& screen = GetScreenFrame();
    CFrame shown;
    // The mean of the pixels' red, green and blue (0..255) on the screen,
    // and whether all are 0.
    const auto brightness = [&screen, &shown](bool* black) {
        EXPECT_TRUE(screen.CopyPicture(shown));
        const uint32_t bytes = shown.GetBytesPerPixel();
        const uint32_t greenBits = screen.Is565() ? 6 : 5;
        double sum = 0.0;
        for (uint32_t y = 0; y < shown.GetHeight(); ++y)
        {
            const uint8_t* row = shown.GetBits() + size_t(shown.GetPitch()) * bytes * y;
            for (uint32_t x = 0; x < shown.GetWidth(); ++x, row += bytes)
            {
                if (bytes == 2)
                {
                    uint16_t v = 0;
                    std::memcpy(&v, row, 2);
                    sum += double(v >> (5 + greenBits)) * 255.0 / 31.0 +
                           double((v >> 5) & ((1u << greenBits) - 1)) * 255.0 / double((1u << greenBits) - 1) +
                           double(v & 31u) * 255.0 / 31.0;
                }
                else
                    sum += double(row[0]) + double(row[1]) + double(row[2]);
            }
        }
        *black = sum == 0.0;
        return sum / (3.0 * shown.GetWidth() * shown.GetHeight());
    };
    bool black = false;
    const double loading = brightness(&black);
    ASSERT_FALSE(black) << "the loading screen stands after start-up";
    CBrickGame& game = *game_;
    game.EnterMainMenu(true);
    std::vector<double> levels;
    constexpr int kFadeFrames = int(CBrickGame::kLoadingCrossFadeSeconds * 60.0f);
    for (int frame = 0; frame < kFadeFrames + 30; ++frame)
    {
        clock_.AdvanceMilliseconds(16);
        game.UpdateFrame(1.0f / 60.0f);
        game.DrawFrame();
        levels.push_back(brightness(&black));
        EXPECT_FALSE(black) << "frame " << frame;
    }
    const double menu = levels.back();
    ASSERT_GT(std::abs(menu - loading), 1.0) << "the two pictures differ enough to see the fade";
    EXPECT_NEAR(levels.front(), loading, 0.5) << "the first frame is the loading screen as it stood";
    // A frame's share of the change, and one step of a 5-bit colour field
    // (a 16-bit screen moves its pixels by no less).
    const double frameShare = std::abs(menu - loading) / kFadeFrames;
    const double fieldStep = 255.0 / 31.0;
    double previous = loading;
    for (size_t frame = 0; frame < levels.size(); ++frame)
    {
        EXPECT_LE(std::abs(levels[frame] - previous), frameShare + fieldStep) << "frame " << frame;
        previous = levels[frame];
    }
    for (size_t frame = kFadeFrames + 2; frame < levels.size(); ++frame)
        EXPECT_EQ(levels[frame], menu) << "the menu stands whole by frame " << frame;
}

// The data loads under the loading screen's fade-in, and start-up waits out
// only what is left of it: with loading that takes no time (the fake clock
// moves only by the waits), start-up ends as that short fade ends, with the
// picture whole for the cross-fade to start from.
TEST_F(BrickGameTest, StartUpWaitsOutOnlyTheLoadingScreensShortFadeIn)
{
    auto* splash = new CSplashPresenter;
    const uint32_t start = clock_.GetTickCount();
    game_ = new CBrickGame(splash);
    game_->Startup(splash);
    const uint32_t waited = clock_.GetTickCount() - start;
    const auto fadeIn = uint32_t(CBrickGame::kLoadingFadeInSeconds * 1000.0f);
    EXPECT_GE(waited, fadeIn);
    EXPECT_LE(waited, fadeIn + 20) << "no wait beyond the fade";
    EXPECT_EQ(GetScreenFrame().GetFadeLevel(), 1.0f);
}

TEST_F(BrickGameTest, AStoredDetailLevelWinsOverTheDefault)
{
    StartGame(false); // the game base chooses the settings file
    DeleteGameObject();
    game_ = nullptr;
    Ini_WriteInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Background Detail Level", 0);
    game_ = new CBrickGame(nullptr);
    EXPECT_EQ(BrickGame_GetBackgroundDetailLevel(), 0u);
}

TEST_F(BrickGameTest, MessagesSwitchStatesOnlyWhereTheyApply)
{
    CBrickGame& game = StartGame();
    CMessage closing("Stats Window Closing");
    CMessage unknown("Some Other Message");
    game.StartNewGame(1, 0);
    ASSERT_EQ(game.GetGameState(), BrickGameState::Playing);
    EXPECT_TRUE(game.HandleGameMessage(closing));
    EXPECT_EQ(game.GetGameState(), BrickGameState::Playing);
    game.EnterInterlude();
    EXPECT_TRUE(game.HandleGameMessage(closing));
    EXPECT_EQ(game.GetGameState(), BrickGameState::MainMenu);
    EXPECT_FALSE(game.HandleGameMessage(unknown));

    CMessage withoutCommercial("Activate MainMenu Without Commercial");
    game.StartNewGame(1, 0);
    EXPECT_TRUE(game.HandleGameMessage(withoutCommercial));
    EXPECT_EQ(game.GetGameState(), BrickGameState::MainMenu);
}

TEST_F(BrickGameTest, ACommercialPlaysFromTheMainMenuAndItsEndReturnsThere)
{
    CBrickGame& game = StartGame();
    folder_.WriteText("Clips/Clip.Demo", "clip");
    ListClipsIn(folder_.File("Clips"));
    CCommercial commercial;
    AddClip(commercial, 0);
    CStartPlayingCommercialMessage message(&commercial);
    EXPECT_TRUE(game.HandleGameMessage(message));
    EXPECT_EQ(game.GetGameState(), BrickGameState::Playing);
    EXPECT_EQ(game.GetCommercial(), &commercial);
    EXPECT_TRUE(GetDemoRecorder().IsPlayingBack());
    EXPECT_EQ(GetDemoRecorder().GetTargetFrame(), game.GetDrawFrame());
    EXPECT_EQ(GetMainMenu(), nullptr);
    EXPECT_TRUE(BoardSaid("Demo Mode Press any key to exit")) << BoardText();
    EXPECT_TRUE(GetMegOVision()->IsBlinking());
    // A key ends the playback, whose end returns to the main menu.
    EXPECT_TRUE(game.HandleGameKey('x'));
    EXPECT_FALSE(GetDemoRecorder().IsPlayingBack());
    EXPECT_EQ(game.GetGameState(), BrickGameState::MainMenu);
    EXPECT_NE(GetMainMenu(), nullptr);
    EXPECT_EQ(game.GetCommercial(), nullptr);
    EXPECT_EQ(GetMegOVision()->GetLineCount(), 0u);
}

// A commercial whose playback does not begin leaves nothing to wait for:
// the main menu is back at once. "#" finds no commercial in the data set.
TEST_F(BrickGameTest, ACommercialThatCannotPlayLeavesTheMainMenuOpen)
{
    CBrickGame& game = StartGame();
    folder_.WriteText("Clips/Gone.Demo", "clip");
    ListClipsIn(folder_.File("Clips"));
    std::filesystem::remove(folder_.File("Clips/Gone.Demo"));
    CCommercial withoutClips;
    CCommercial withAMissingClip;
    AddClip(withAMissingClip, 0);
    for (CCommercial* commercial : {&withoutClips, &withAMissingClip, static_cast<CCommercial*>(nullptr)})
    {
        CStartPlayingCommercialMessage message(commercial);
        EXPECT_TRUE(game.HandleGameMessage(message));
        EXPECT_EQ(game.GetGameState(), BrickGameState::MainMenu);
        EXPECT_NE(GetMainMenu(), nullptr);
        EXPECT_EQ(game.GetCommercial(), nullptr);
        EXPECT_FALSE(GetDemoRecorder().IsPlayingBack());
        EXPECT_EQ(GetMegOVision()->GetLineCount(), 0u);
    }
    CJWindow* menu = GetMainMenu();
    GetCommercialList().Setup("Commercial", "No Such Folder", 0); // the data set has one
    ASSERT_EQ(GetCommercialList().GetCount(), 0u);
    game.HandleGameKey('#');
    EXPECT_EQ(game.GetGameState(), BrickGameState::MainMenu);
    EXPECT_EQ(GetMainMenu(), menu);
}

TEST_F(BrickGameTest, F5CyclesTheDetailLevelWithItsSound)
{
    CBrickGame& game = StartGame();
    BrickGame_ApplyBackgroundDetailLevel(2);
    const uint32_t before = Plays("Button Switch.wav");
    const uint32_t expected[] = {1, 0, 2, 1};
    for (uint32_t level : expected)
    {
        game.HandleGameKey(2);
        EXPECT_EQ(BrickGame_GetBackgroundDetailLevel(), level);
        EXPECT_EQ(Ini_ReadInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Background Detail Level", -1),
                  int(level));
    }
    EXPECT_EQ(Plays("Button Switch.wav"), before + 4);
}

TEST_F(BrickGameTest, F10SavesNumberedScreenshotsAndSaysWhenOneCannotBeWritten)
{
    CBrickGame& game = StartGame();
    game.DrawFrame();
    game.HandleGameKey(25);
    game.HandleGameKey(25);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.File("Pellorin Screen Shot 00.TGA")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.File("Pellorin Screen Shot 01.TGA")));
    EXPECT_TRUE(BoardSaid("Screenshot saved Pellorin Screen Shot 01.TGA")) << BoardText();
    EXPECT_FLOAT_EQ(GetMegOVision()->GetDisplayTime(), 4.0f);
    const std::string header = folder_.ReadText("Pellorin Screen Shot 00.TGA").substr(12, 4);
    EXPECT_EQ(header, std::string("\x20\x03\x58\x02", 4)); // 800 x 600

    // A folder that is gone takes no file, as root too.
    TempFolder gone;
    ASSERT_TRUE(Process_SetCurrentFolder(gone.Path().c_str()));
    std::filesystem::remove_all(gone.Path());
    game.HandleGameKey(25);
    EXPECT_TRUE(BoardSaid("Screenshot not saved Pellorin Screen Shot 00.TGA")) << BoardText();
    ASSERT_TRUE(Process_SetCurrentFolder(folder_.Path().c_str()));
}

// The screen's fourth byte is no alpha: a 32-bit shot holds the screen's
// colours, every pixel opaque.
TEST_F(BrickGameTest, A32BitScreenshotIsOpaque)
{
    CBrickGame& game = StartGame();
    CFrame screen;
    screen.Create(4, 2, 32);
    std::memset(screen.GetBits(), 0, 4 * 2 * 4);
    screen.GetBits()[4 * 5 + 2] = 0xC0; // one red pixel, its fourth byte 0 as a blend leaves it
    ASSERT_TRUE(game.SaveScreenShot("Shot %02d.TGA", &screen));
    const std::string bytes = folder_.ReadText("Shot 00.TGA");
    CFrame back;
    CTGAFileIO tga;
    ASSERT_EQ(tga.ReadFrameFromData(&back, reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()),
                                    "Shot 00.TGA", 32),
              4);
    const uint8_t* bits = back.GetBits();
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(bits[i * 4 + 3], 0xFF) << "pixel " << i;
    EXPECT_EQ(bits[4 * 5 + 2], 0xC0) << "colours kept";
    EXPECT_EQ(bits[4 * 5 + 1], 0);
}

// A new draw frame (as the win screen makes one) is where the windows are
// drawn next: the screen window never draws into the one deleted.
TEST_F(BrickGameTest, TheWindowsFollowANewDrawFrame)
{
    CBrickGame& game = StartGame();
    ASSERT_NE(GetMainMenu(), nullptr);
    game.ResetDrawFrame();
    game.DrawFrame();
    CFrameInterface* frame = game.GetDrawFrame();
    const FrameRect menu = GetMainMenu()->GetScreenRect();
    uint32_t lit = 0;
    for (int32_t y = menu.top; y < menu.bottom; ++y)
        for (int32_t x = menu.left; x < menu.right; ++x)
        {
            CColor colour;
            if (frame->GetPixelColor(x, y, &colour) && colour.red + colour.green + colour.blue > 0)
                ++lit;
        }
    EXPECT_GT(lit, 0u) << "the main menu is drawn into the new frame";
}

TEST_F(BrickGameTest, AnyKeyDuringADemoEndsItWithoutItsCommand)
{
    CBrickGame& game = StartGame();
    RecordAGame(game, 2);
    game.HandleGameKey('@');
    ASSERT_TRUE(GetDemoRecorder().IsPlayingBack());
    EXPECT_EQ(game.GetGameState(), BrickGameState::Playing);
    EXPECT_TRUE(game.HandleGameKey(25));
    EXPECT_FALSE(GetDemoRecorder().IsPlayingBack());
    EXPECT_FALSE(std::filesystem::exists(folder_.File("Pellorin Screen Shot 00.TGA")));
    // The end of the playback returns to the main menu.
    EXPECT_EQ(game.GetGameState(), BrickGameState::MainMenu);
}

// A playback empties the playfield: over a game it would throw the game away,
// neither counted nor kept to resume. In play the keys do nothing; from the
// main menu "@" still plays the recording.
TEST_F(BrickGameTest, PlaybackKeysInPlayLeaveTheGameAsItIs)
{
    CBrickGame& game = StartGame();
    RecordAGame(game, 2);
    CloseMainMenu();
    game.StartNewGame(1, 0);
    for (const int key : {'#', '@', '#'})
    {
        game.HandleGameKey(key);
        EXPECT_FALSE(GetDemoRecorder().IsPlayingBack()) << char(key);
        EXPECT_EQ(game.GetCommercial(), nullptr) << char(key);
        EXPECT_EQ(game.GetGameState(), BrickGameState::Playing) << char(key);
        EXPECT_EQ(GetMainMenu(), nullptr) << char(key) << ": the game goes on, no menu over it";
    }
    game.EnterMainMenu(true);
    game.HandleGameKey('@');
    EXPECT_TRUE(GetDemoRecorder().IsPlayingBack()) << "from the main menu the recording plays";
    GetDemoRecorder().StopPlayback();
}

TEST_F(BrickGameTest, EscapeOpensTheInGameMenuOnlyInAGame)
{
    CBrickGame& game = StartGame();
    const uint32_t before = Plays("Timeout.wav");
    CScreenWindow* screen = game.GetScreenWindow();
    const auto pauseMenus = [screen] {
        int count = 0;
        for (CJWindow* child = screen->GetFirstChild(); child; child = child->GetNextSibling())
            count += dynamic_cast<CInGameMenu*>(child) != nullptr;
        return count;
    };
    game.HandleGameKey(27);
    EXPECT_EQ(pauseMenus(), 0);
    // The menu closes as its game starts.
    CloseMainMenu();
    game.StartNewGame(1, 0);
    game.HandleGameKey(27);
    EXPECT_EQ(pauseMenus(), 1);
    EXPECT_STREQ(screen->GetFirstChild()->GetTextCStr(), "Pause");
    EXPECT_EQ(Plays("Timeout.wav"), before + 1);
}

// Closing the window (its close button, Alt+F4, SIGTERM) in a player's game
// keeps it as Suspend does: on disk, resumable at the next start, under the
// player's name. In the main menu or after the game is over nothing is kept.
TEST_F(BrickGameTest, ClosingTheWindowInAGameKeepsItToResume)
{
    enum class When
    {
        kMainMenu,
        kInAGame,
        kGameOver,
    };
    for (const When when : {When::kMainMenu, When::kInAGame, When::kGameOver})
    {
        SCOPED_TRACE(int(when));
        std::filesystem::remove(folder_.File("Stats.dat"));
        CBrickGame& game = StartGame();
        stats_.GetCurrentPlayer()->m_Name = "Ann";
        if (when != When::kMainMenu)
        {
            CloseMainMenu();
            game.StartNewGame(2, 0);
        }
        if (when == When::kGameOver)
            game.GetOwnPlayfield()->SetGameOver(0);
        Events_InjectClose();
        ReportCapture capture;
        EXPECT_EQ(capture.Run([] { ProcessSystemEvents(); }), 0);
        EXPECT_EQ(GetGameObject(), nullptr);
        game_ = nullptr;
        Events_DiscardPending();

        CStats restarted;
        ReadStatsFile(restarted, "Stats.dat");
        OverrideStats(&restarted);
        const CSuspendedGameStats* kept = restarted.GetPlayerCount() ? restarted.GetResumableGame() : nullptr;
        EXPECT_EQ(kept != nullptr, when == When::kInAGame);
        if (kept)
        {
            EXPECT_STREQ(restarted.GetCurrentPlayer()->m_Name.CStr(), "Ann");
            EXPECT_EQ(kept->m_LevelOfDifficulty, 2u);
            EXPECT_EQ(kept->m_EndingRoundNumber, 0u);
        }
        OverrideStats(&stats_);
        stats_.ResetToDefaults();
    }
}

// The player's close (its button, Alt+F4) keeps what it keeps while the game
// can still show a failure: on a full disk the failure is said and the game
// goes on where it was; a second close goes. A signal's quit never waits.
TEST_F(BrickGameTest, AClosesFailedSaveIsShownAndTheGameGoesOnUntilClosedAgain)
{
    for (const bool inAGame : {false, true})
    {
        SCOPED_TRACE(inAGame);
        std::filesystem::remove(folder_.File("Stats.dat"));
        CBrickGame& game = StartGame();
        if (inAGame)
        {
            CloseMainMenu();
            game.StartNewGame(2, 0);
        }
        ReportCapture capture;
        FileSystem_FailSavesNamed("Stats.dat");
        Events_InjectWindowClose();
        EXPECT_EQ(capture.Run([] { ProcessSystemEvents(); }), std::nullopt);
        ASSERT_EQ(GetGameObject(), &game);
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Player Statistics Not Saved");
        EXPECT_NE(capture.Reports()[0].text.find("\"Stats.dat\": No space left on device"), std::string::npos);
        EXPECT_EQ(game.GetGameState(), inAGame ? BrickGameState::Playing : BrickGameState::MainMenu);

        // Told once: the next close goes, whatever its save does.
        Events_InjectWindowClose();
        EXPECT_EQ(capture.Run([] { ProcessSystemEvents(); }), 0);
        EXPECT_EQ(GetGameObject(), nullptr);
        game_ = nullptr;
        FileSystem_FailSavesNamed("");
        Events_DiscardPending();
        OverrideStats(&stats_);
        stats_.ResetToDefaults();
    }
    // Saved, the close goes at once and the game is kept to resume.
    CBrickGame& game = StartGame();
    stats_.GetCurrentPlayer()->m_Name = "Ann";
    CloseMainMenu();
    game.StartNewGame(2, 0);
    Events_InjectWindowClose();
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { ProcessSystemEvents(); }), 0);
    EXPECT_TRUE(capture.Reports().empty());
    game_ = nullptr;
    Events_DiscardPending();
    CStats restarted;
    ReadStatsFile(restarted, "Stats.dat");
    OverrideStats(&restarted);
    EXPECT_NE(restarted.GetResumableGame(), nullptr);
    OverrideStats(&stats_);
    stats_.ResetToDefaults();
}

// A pause of seconds under the menu shows no countdown; the "3" comes once
// the menu has closed and play goes on.
TEST_F(BrickGameTest, TheResumeCountdownStartsWhenThePauseMenuCloses)
{
    CBrickGame& game = StartGame(false);
    game.StartNewGame(1, 0);
    CPlayfield& field = *game.GetOwnPlayfield();
    ASSERT_NE(field.CreateBall(), nullptr);
    field.GetList(kListBalls)->GetHead()->m_Velocity = Vector2D{3.0f, -4.0f};
    const auto frame = [&] {
        clock_.AdvanceMilliseconds(16);
        game.UpdateFrame(1.0f / 60.0f);
    };
    frame();
    game.HandleGameKey(27);
    CJWindow* menu = game.GetScreenWindow()->GetFirstChild();
    ASSERT_NE(dynamic_cast<CInGameMenu*>(menu), nullptr);
    for (int i = 0; i < 250; ++i) // four seconds paused
    {
        frame();
        ASSERT_EQ(field.GetResumeDelay(), 0.0f) << "no countdown under the menu, frame " << i;
    }
    menu->Close();
    frame();
    EXPECT_EQ(int(field.GetResumeDelay() + 0.999f), 3) << "the countdown shows 3 as play goes on";
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_EQ(field.GetResumeDelay(), 0.0f);
}

// A report raised before the game's windows are up is the system's box
// alone; once they are, the game's own box: opened by the next update (not
// inside the code that raised it), modal, the first raised in front (they
// read in order), inside the screen however long the text, and closed by
// Return, after which the menu takes keys again. The capturing hook (a test's, or standard error headless) has every
// report whole either way; a game that has gone takes no more.
TEST_F(BrickGameTest, ReportsAreTheGamesOwnBoxOnceItsWindowsAreUp)
{
    ReportCapture capture;
    const auto boxes = [this](const char* title) {
        std::vector<CJMessageDialog*> found;
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* box = dynamic_cast<CJMessageDialog*>(child); box && std::strcmp(box->GetTextCStr(), title) == 0)
                found.push_back(box);
        return found;
    };
    const auto frame = [this] {
        clock_.AdvanceMilliseconds(16);
        game_->UpdateFrame(1.0f / 60.0f);
    };
    ShowMessageBox("Round Set Damaged", "The round set \"./Rounds/Mine.PellorinUV\" could not be read.");
    StartGame();
    frame();
    EXPECT_TRUE(boxes("Round Set Damaged").empty()) << "shown by the system box, not again in the game's";
    ASSERT_EQ(capture.Reports().size(), 1u);

    std::string tall;
    for (int line = 1; line <= 200; ++line)
        tall += "Line " + std::to_string(line) + " of a report taller than any screen.\r\n";
    ShowDataError("Damaged Value", tall.c_str());
    ShowMessageBox("Round Set Damaged", "The round set \"./Rounds/Mine.PellorinUV\" could not be read.");
    ASSERT_EQ(capture.Reports().size(), 3u);
    EXPECT_EQ(capture.Reports()[1].text, tall) << "the hook has the whole text";
    EXPECT_TRUE(boxes("Damaged Value").empty()) << "opened by the game's loop, not inside the report";
    frame();
    ASSERT_EQ(boxes("Damaged Value").size(), 1u);
    ASSERT_EQ(boxes("Round Set Damaged").size(), 1u);
    CJMessageDialog* box = boxes("Damaged Value")[0];
    EXPECT_EQ(Screen()->GetFirstChild(), box) << "the first report in front";
    EXPECT_TRUE(box->IsModal());
    const FrameRect screen = Screen()->GetScreenRect();
    for (CJMessageDialog* shown : {box, boxes("Round Set Damaged")[0]})
    {
        const FrameRect rect = shown->GetScreenRect();
        EXPECT_GE(rect.top, screen.top);
        EXPECT_LE(rect.bottom, screen.bottom);
        EXPECT_GE(rect.left, screen.left);
        EXPECT_LE(rect.right, screen.right);
    }

    // Return closes the front box, then the next; then the menu has the keys.
    GetKeyboardState().DeliverTypedKey(TypedKey::kEnter);
    frame();
    EXPECT_TRUE(boxes("Damaged Value").empty());
    ASSERT_EQ(boxes("Round Set Damaged").size(), 1u);
    GetKeyboardState().DeliverTypedKey(TypedKey::kEnter);
    frame();
    EXPECT_TRUE(boxes("Round Set Damaged").empty());
    EXPECT_EQ(Screen()->GetFirstChild(), GetMainMenu());

    // A flood of reports (many damaged files): the queue shows the first
    // ones in order, and a last box counts the rest, which are on standard
    // error with the others.
    const size_t before = capture.Reports().size();
    for (int i = 1; i <= 50; ++i)
        ShowDataError("Damaged Value", ("Report " + std::to_string(i) + ".").c_str());
    EXPECT_EQ(capture.Reports().size(), before + 50);
    frame();
    std::vector<std::string> shown;
    for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* report = dynamic_cast<CJMessageDialog*>(child))
            for (CJWindow* line = report->GetFirstChild(); line; line = line->GetNextSibling())
                if (auto* label = dynamic_cast<CJStaticText*>(line))
                {
                    std::string text = label->GetTextCStr();
                    std::replace(text.begin(), text.end(), '\n', ' ');
                    shown.push_back(text);
                }
    ASSERT_EQ(shown.size(), 17u);
    EXPECT_EQ(shown.front(), "Report 1.") << "the first in front";
    EXPECT_EQ(shown[15], "Report 16.");
    EXPECT_EQ(shown.back(), "34 more reports were not shown here: every report is on standard error.");
    Screen()->CloseAllChildren();
    frame();

    DeleteGameObject();
    game_ = nullptr;
    ShowMessageBox("Round Set Damaged", "after");
    ASSERT_EQ(capture.Reports().size(), before + 51);
    EXPECT_EQ(capture.Reports().back().text, "after");
}

TEST_F(BrickGameTest, F6StartsTheEditorFromTheMenuAndAsksFirstInAGameWithPoints)
{
    LevelEditorRecorder editor;
    CBrickGame& game = StartGame();
    GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = 3;
    EXPECT_FALSE(game.HandleGameKey(28));
    EXPECT_EQ(game.GetGameState(), BrickGameState::Playing);
    EXPECT_EQ(game.GetOwnPlayfield()->GetRoundIndex(), 0u);
    EXPECT_EQ(LevelEditorRecorder::Opens(), 1u);

    GetStats().GetCurrentGame().m_PointsScored = 500;
    EXPECT_TRUE(game.HandleGameKey(28));
    EXPECT_EQ(LevelEditorRecorder::Opens(), 1u); // the question is open
    ASSERT_NE(game.GetScreenWindow()->GetFirstChild(), nullptr);
    game.GetScreenWindow()->CloseAllChildren();

    GetStats().GetCurrentGame().m_PointsScored = 0;
    EXPECT_TRUE(game.HandleGameKey(28));
    EXPECT_EQ(LevelEditorRecorder::Opens(), 2u);
}

TEST_F(BrickGameTest, DemoKeysRecordSaveAndPlayBack)
{
    CBrickGame& game = StartGame();
    CDemoRecorder& recorder = GetDemoRecorder();
    TimedTextBox& box = *GetDefaultTextStyle();
    // No "Demo.Demo" yet: the main menu comes back at once.
    game.HandleGameKey('@');
    EXPECT_FALSE(recorder.IsPlayingBack());
    EXPECT_EQ(game.GetGameState(), BrickGameState::MainMenu);

    // In the main menu, which shows no board, "!" says on the screen that
    // the next game is recorded; the menu itself is not.
    game.HandleGameKey('!');
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_TRUE(game.IsDemoRecordingArmed());
    EXPECT_STREQ(box.GetText().CStr(), "Recording Demo");
    EXPECT_GT(box.GetRemaining(), 0.0f);
    CloseMainMenu();
    game.StartNewGame(1, 0);
    EXPECT_TRUE(recorder.IsRecording()) << "the game is recorded from its start";
    EXPECT_FALSE(game.IsDemoRecordingArmed());
    EXPECT_TRUE(BoardSaid("Recording Demo")) << BoardText();
    EXPECT_EQ(box.GetRemaining(), 0.0f) << "the board says it now";
    for (int frame = 0; frame < 3; ++frame)
        game.DrawFrame();
    game.HandleGameKey('!');
    EXPECT_FALSE(recorder.IsRecording());
    const MessageStream& stream = recorder.GetStream();
    // In the player's folder, beside "Stats.dat", never in the game's data.
    EXPECT_EQ(folder_.ReadText("Demo.Demo"),
              std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetLength()));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("Data/Demo.Demo")));
    EXPECT_FALSE(std::filesystem::exists(PELLORIN_GAME_DATA_DIR "/Demo.Demo"));

    // "@" from the main menu plays the game as it was played.
    game.EnterMainMenu(true);
    game.HandleGameKey('@');
    EXPECT_EQ(game.GetGameState(), BrickGameState::Playing);
    EXPECT_TRUE(recorder.IsPlayingBack());
    EXPECT_EQ(recorder.GetTargetFrame(), game.GetDrawFrame());
    // Three recorded frames play in three, then the menu is back.
    int frames = 0;
    while (recorder.IsPlayingBack() && frames < 10)
    {
        game.DrawFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(game.GetGameState(), BrickGameState::MainMenu);
}

// A recording holds play only: "!" twice outside play records nothing, and
// a game's way back to the main menu ends and saves its recording.
TEST_F(BrickGameTest, ARecordingHoldsOnlyPlay)
{
    CBrickGame& game = StartGame();
    CDemoRecorder& recorder = GetDemoRecorder();
    game.HandleGameKey('!');
    ASSERT_TRUE(game.IsDemoRecordingArmed());
    game.HandleGameKey('!');
    EXPECT_FALSE(game.IsDemoRecordingArmed());
    EXPECT_EQ(GetDefaultTextStyle()->GetRemaining(), 0.0f) << "the sign goes with it";
    CloseMainMenu();
    game.StartNewGame(1, 0);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_FALSE(std::filesystem::exists(folder_.File("Demo.Demo")));

    game.HandleGameKey('!');
    ASSERT_TRUE(recorder.IsRecording());
    game.DrawFrame();
    game.EnterMainMenu(true);
    EXPECT_FALSE(recorder.IsRecording());
    const MessageStream& stream = recorder.GetStream();
    EXPECT_EQ(folder_.ReadText("Demo.Demo"),
              std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetLength()));
}

// F1 opens the controls dialog once: over its own it brings that one to the
// front, over the one Options shows it takes that one's place.
TEST_F(BrickGameTest, F1NeverStacksASecondControlsDialog)
{
    CBrickGame& game = StartGame();
    CScreenWindow* screen = game.GetScreenWindow();
    const auto controlsDialogs = [screen] {
        int count = 0;
        for (CJWindow* child = screen->GetFirstChild(); child; child = child->GetNextSibling())
            count += dynamic_cast<CControlsDialog*>(child) != nullptr;
        return count;
    };
    game.HandleGameKey(TypedKey::kF1);
    ASSERT_EQ(controlsDialogs(), 1);
    CJWindow* first = screen->GetFirstChild();
    game.HandleGameKey(TypedKey::kF1);
    EXPECT_EQ(controlsDialogs(), 1);
    EXPECT_EQ(screen->GetFirstChild(), first);
    first->Destroy();
    JWindow_DeleteClosedWindows();

    // The one Options shows says F1 sets the keys: F1 puts the one that
    // does in its place.
    auto* shown = new CControlsDialog(screen, game.GetPlayerControls(0), false);
    const WindowHandleOf<CControlsDialog> shownHandle(shown);
    game.OpenWindow(shown, true);
    game.HandleGameKey(TypedKey::kF1);
    EXPECT_EQ(controlsDialogs(), 1);
    EXPECT_EQ(shownHandle.Get(), nullptr) << "the dialog that only shows the keys closed";
    auto* front = dynamic_cast<CControlsDialog*>(screen->GetFirstChild());
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->CapturesBindings());
}

TEST_F(BrickGameTest, TheGameGoingLeavesTheRecorderNothingOfIt)
{
    CBrickGame& game = StartGame();
    RecordAGame(game, 2);
    game.HandleGameKey('@');
    CDemoRecorder& recorder = GetDemoRecorder();
    ASSERT_TRUE(recorder.IsPlayingBack());
    DeleteGameObject();
    game_ = nullptr;
    // The playback lost its frame and no listener or redraw reaches the game.
    EXPECT_FALSE(recorder.IsPlayingBack());
    EXPECT_EQ(recorder.GetTargetFrame(), nullptr);
    const uint32_t redraws = BrickGame_GetInvalidateScreenCount();
    recorder.StartRecording();
    recorder.StopPlayback();
    EXPECT_EQ(BrickGame_GetInvalidateScreenCount(), redraws);
}

TEST_F(BrickGameTest, TypedCodesToggleThePointsMultiplierAndTheSpeedMessage)
{
    CBrickGame& game = StartGame();
    game.StartNewGame(1, 0);
    GetStats().GetCurrentGame().m_PointsScored = 10;
    Type("Frolvexit");
    EXPECT_EQ(GetScoreDisplayFactor(), 57);
    EXPECT_TRUE(BoardSaid("Crazy points display")) << BoardText();
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 10); // the statistics keep the real score
    Type("Frolvexit");
    EXPECT_EQ(GetScoreDisplayFactor(), 1);
    EXPECT_TRUE(BoardSaid("Normal points display")) << BoardText();

    // Every other use shows the text.
    GetMegOVision()->Clear();
    Type("glimZTV");
    EXPECT_NE(GetMegOVision()->GetLineCount(), 0u);
    GetMegOVision()->Clear();
    Type("glimZTV");
    EXPECT_EQ(GetMegOVision()->GetLineCount(), 0u);
}

TEST_F(BrickGameTest, TypedCodesMoveTheFirstBall)
{
    CBrickGame& game = StartGame();
    game.StartNewGame(1, 0);
    CPlayfield& field = *game.GetOwnPlayfield();
    Type("BlorpQuix"); // no ball: nothing
    CBallAI* ball = field.CreateBall();
    ASSERT_NE(ball, nullptr);
    CSprite* sprite = field.GetList(kListBalls)->GetHead();
    ASSERT_NE(sprite, nullptr);
    sprite->m_Velocity = Vector2D{3.0f, -4.0f};
    GetStats().GetCurrentGame().m_PointsScored = 900;
    Type("wimbatrosk");
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 0);
    EXPECT_TRUE(GetStats().GetCurrentGame().m_UsedCheat);
    EXPECT_TRUE(BoardSaid("You are cheating")) << BoardText();
    EXPECT_FLOAT_EQ(sprite->m_Velocity.x, 5.0f);
    EXPECT_FLOAT_EQ(sprite->m_Velocity.y, 0.02f);
    Type("BlorpQuix");
    EXPECT_FLOAT_EQ(sprite->m_Position.x, 320.0f);
    EXPECT_FLOAT_EQ(sprite->m_Position.y, 600.0f);
}

TEST_F(BrickGameTest, TheAdvertisementCodeRedrawsThePanelWithItsSound)
{
    CBrickGame& game = StartGame();
    game.StartNewGame(1, 0);
    game.UpdateFrame(1.0f / 60.0f);
    game.DrawFrame();
    ASSERT_TRUE(game.GetPendingRedraw().IsEmpty());
    const uint32_t scores = Plays("Score.wav");
    Type("kruvel");
    EXPECT_EQ(Plays("Score.wav"), scores + 1);
    const IntPoint& at = GetScoreBoardAdvertisementLayout()->m_Position;
    const FrameRect& pending = game.GetPendingRedraw();
    EXPECT_EQ(pending.left, at.x);
    EXPECT_EQ(pending.top, at.y);
    EXPECT_EQ(pending.right, at.x + 144);
    EXPECT_EQ(pending.bottom, at.y + 146);
    EXPECT_TRUE(GetGameObjectCalls().invalidatedRects.empty()) << "the game's own rectangle took it";
}

TEST(RoundNameTickerTest, TheTickerScrollsAndWraps)
{
    struct Case
    {
        int32_t width;
        int32_t after600;
        int32_t after601;
    } cases[] = {{500, 1, 2}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        RoundNameTicker ticker{c.width, -99}; // as the game builds it
        int32_t highest = -99;
        for (int i = 0; i < 599; ++i)
        {
            ticker.Advance();
            highest = std::max(highest, ticker.scroll);
        }
        EXPECT_EQ(highest, c.width);
        ticker.Advance();
        EXPECT_EQ(ticker.scroll, c.after600) << c.width;
        ticker.Advance();
        EXPECT_EQ(ticker.scroll, c.after601) << c.width;
    }
}

TEST_F(BrickGameTest, TheTickerNamesTheRoundOrSaysItHasNoName)
{
    CBrickGame& game = StartGame();
    game.StartNewGame(1, 0);
    CBrickLayout* round = GetCurrentLayout(*game.GetOwnPlayfield());
    ASSERT_NE(round, nullptr);
    round->m_DisplayName.text = "";
    game.BuildRoundNameTicker();
    EXPECT_STREQ(game.GetTickerText().CStr(), "Round 1: Round with no name - Round 1: Round with no name - ");
    EXPECT_EQ(game.GetTickerScroll(), -99);
    EXPECT_GT(game.GetTickerWidth(), 0);
    round->m_DisplayName.text = "Cellar";
    game.BuildRoundNameTicker();
    EXPECT_STREQ(game.GetTickerText().CStr(), "Round 1: Cellar - Round 1: Cellar - ");
}

TEST_F(BrickGameTest, LoadingFeedbackPassesAfterMoreThan50MsAndShowsConsecutiveFrames)
{
    StartGame(false);
    ResetLoadingFeedback();
    uint32_t lastFrame = LoadingFeedbackShownFrame();
    bool consecutive = true;
    for (int call = 0; call <= 60; ++call) // every 10 ms for 600 ms
    {
        DrawLoadingFeedback();
        const uint32_t frame = LoadingFeedbackShownFrame();
        if (frame != lastFrame && lastFrame != UINT32_MAX && frame != (lastFrame + 1) % 4)
            consecutive = false;
        lastFrame = frame;
        clock_.AdvanceMilliseconds(10);
    }
    EXPECT_EQ(LoadingFeedbackPasses(), 11u); // 0, 60, 120, ..., 600 ms
    EXPECT_NE(LoadingFeedbackShownFrame(), UINT32_MAX);
    EXPECT_TRUE(consecutive);
}

// Drawing the feedback may load its sequence, whose reads call the feedback
// again; on a slow machine each of those finds it due too. The inner call
// must not ask for the sequence being loaded (a fatal self-reference).
TEST_F(BrickGameTest, LoadingFeedbackThatLoadsItsSequenceIsNotDrawnAgainByTheReads)
{
    StartGame(false);
    GeneralObjectList& general = GetGeneralObjectList();
    auto* options = dynamic_cast<CLoadingFeedbackDisplayOptions*>(
        general.GetAt(general.FindOrReportMissing("Loading Feedback Display Options", 0)));
    ASSERT_NE(options, nullptr);
    SequenceList& sequences = GetSequenceList();
    const uint32_t sequence = options->m_SequenceToUse;
    sequences.Unload(sequence);
    ASSERT_FALSE(sequences.IsItemLoaded(sequence));
    // Every look at the clock is 60 ms after the one before.
    struct SlowMachineClock : FakeClock
    {
        SlowMachineClock() : FakeClock(5000) {}
        uint32_t GetTickCount() override
        {
            AdvanceMilliseconds(60);
            return FakeClock::GetTickCount();
        }
    } slow;
    ScopedClockSource source(&slow);
    ResetLoadingFeedback();
    ObjectRead_SetHooks(&DrawLoadingFeedback);
    ReportCapture capture;
    const std::optional<int> exit = capture.Run([] { DrawLoadingFeedback(); });
    ObjectRead_SetHooks(nullptr);
    EXPECT_FALSE(exit.has_value());
    for (const CapturedReport& report : capture.Reports())
        ADD_FAILURE() << report.title << ": " << report.text;
    EXPECT_TRUE(sequences.IsItemLoaded(sequence));
    EXPECT_EQ(LoadingFeedbackPasses(), 1u);
    EXPECT_NE(LoadingFeedbackShownFrame(), UINT32_MAX);
}

} // namespace
