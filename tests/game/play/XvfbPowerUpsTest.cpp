// The playfield in a real window: the ship holds a ball, "Laser Gun" and
// "Laser Sight" collected; Space, pressed by xdotool, launches the ball and
// then fires the gun. Every update is drawn and presented as the game does
// it, and what reaches the screen is compared with the drawn frame. The test
// program starts itself again inside xvfb-run.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/play/PlayWorld.h"
#include "blit/BlitTypeRegistration.h"
#include "game/controls/CControlSet.h"
#include "game/controls/DefaultControls.h"
#include "game/powerups/BallPowerUps.h"
#include "game/play/CPowerUpBase.h"
#include "game/powerups/CPowerUpLaserSight.h"
#include "game/powerups/GunPowerUps.h"
#include "game/powerups/ShipAccessory.h"
#include "game/powerups/ShotAI.h"
#include "platform/Events.h"
#include "platform/Spawn.h"
#include "platform/Window.h"
#include "shell/KeyboardState.h"
#include "shell/MessagePump.h"
#include "shell/ScreenFrame.h"
#include "tests/support/PlayfieldPresent.h"
#include "tests/support/XvfbRun.h"
#include "ui/JWindowToolkit.h"

namespace
{

TEST(XvfbPowerUpsTest, SightLaunchAndGunShotReachTheScreenInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbPowerUpsInsideTest.*");
}

// What the screen shows: 0x00RRGGBB rows of 800 pixels.
struct ScreenShot
{
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * 800 + size_t(x)]; }
};

class XvfbPowerUpsInsideTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        if (!Xvfb_IsInsideRun())
            GTEST_SKIP() << "runs inside Xvfb only";
        PlayWorldTest::SetUp();
        AddSequence("Gun", 6, 6, 4);
        // Green, so the shot stands apart from the blue test images.
        CSequence* laser = AddSequence("Laser", 3, 10);
        laser->GetFrame(0)->Fill(CColor(0, 255, 0, 255));
        // A brick to destroy keeps the round going.
        AddBrick(580.0f, 60.0f);

        ASSERT_TRUE(Window_Create("Xvfb Power-Ups", 800, 600));
        // The game's default display: full screen, here the X screen's 800 x 600.
        CScreenFrame& screen = GetScreenFrame();
        screen.SetFullScreenFlag(true);
        int width = 800, height = 600, depth = 16;
        ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &depth, 16));
        ASSERT_EQ(depth, 16);
        Window_Focus();
        Events_DiscardPending();
        GetKeyboardState().ClearAll(true);
        controls_.reset(SetDefaultControlBindings(0));
        // As the game composes its picture: a draw frame over a black
        // background, its changed cells copied to the screen. One buffer:
        // the display keeps its one picture between presents.
        background_.Create(800, 600, 16);
        background_.Fill(CColor(0, 0, 0, 255));
        draw_.Create(800, 600, 16);
        draw_.SetBackgroundFrame(&background_);
        draw_.SetBufferCount(1);
        draw_.MarkAllDirty();

        ship_ = AddShip(controls_.get());
        shipSprite_ = field_->GetList(kListShip)->GetHead();
        ball_ = AddBall(320.0f, 530.0f, {0.0f, 0.0f});
        // Slow enough to be still rising when the checks end.
        ball_->m_Speed = 3.0f;
        ship_->HoldBall(shipSprite_, ball_->GetSprite(), true);

        PowerUpList& list = GetPowerUpList();
        list.GetCount();
        list.RemoveAll();
        list.AppendItem("!None", new CPowerUpBase);

        // The ship follows the pointer, which starts in the middle of the
        // screen: it moves there, and then stays put.
        ASSERT_TRUE(Xdotool({"mousemove", "390", "300", "sleep", "0.05", "mousemove", "400", "300"}));
        Run(30);
    }
    void TearDown() override
    {
        if (!Xvfb_IsInsideRun())
            return;
        field_->ClearAllLists();
        GetPowerUpList().RemoveAll();
        PlayWorldTest::TearDown();
        SetJWindowInputBindings(nullptr, 0, -1);
        controls_.reset();
        ReleaseDisplay();
        Window_Destroy();
    }

    static bool Xdotool(const std::vector<std::string>& arguments)
    {
        SpawnedProcess tool;
        if (!Spawn_Start("xdotool", arguments, nullptr, &tool))
            return false;
        int32_t status = -1;
        return tool.Wait(&status) && status == 0;
    }

    // "Laser Gun" and "Laser Sight" as the data set has them, made in
    // memory, activated from the list with the ship as collector.
    void ActivateLaserGunAndSight()
    {
        auto* shot = new CShotGunLaser();
        shot->m_ShotSequence = GetSequenceList().Find("Laser", 0);
        auto* gun = new CAccessoryGunLaser();
        gun->m_ShotType = shot;
        gun->m_LeftGunSequence = gun->m_RightGunSequence = GetSequenceList().Find("Gun", 0);
        auto* laserGun = new CPowerUpAddAccessoryToShip();
        laserGun->m_ShipAccessory = gun;
        auto* laserSight = new CPowerUpAddPlugInToBall();
        laserSight->m_PlugIn = new CPowerUpLaserSight();
        PowerUpList& list = GetPowerUpList();
        list.AppendItem("Laser Gun", laserGun);
        list.AppendItem("Laser Sight", laserSight);
        for (const char* name : {"Laser Gun", "Laser Sight"})
        {
            CPowerUpBase* item = list.GetAt(list.Find(name, 0));
            item->m_Name.text = item->m_Name.localized = name;
            item->Activate({shipSprite_, false});
        }
    }

    // One game update from the window's messages and the polled controls,
    // then the picture drawn and presented.
    void Step()
    {
        ProcessSystemEvents();
        controls_->Poll(false);
        field_->Update(1.0f / 60.0f);
        clock_.AdvanceMilliseconds(16);
        ASSERT_TRUE(Playfield_DrawAndPresent(*field_, draw_));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void Run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            Step();
    }
    // Updates until done says so (a few seconds at most).
    template <class Done>
    bool RunUntil(Done done)
    {
        for (int i = 0; i < 300 && !done(); ++i)
            Step();
        return done();
    }
    // Starts xdotool and keeps the game running while it works, then until
    // done says so.
    template <class Done>
    bool RunWhile(const std::vector<std::string>& arguments, Done done)
    {
        SpawnedProcess tool;
        if (!Spawn_Start("xdotool", arguments, nullptr, &tool))
            return false;
        for (int i = 0; i < 500 && tool.IsRunning(); ++i)
            Step();
        int32_t status = -1;
        if (!tool.Wait(&status) || status != 0)
            return false;
        return RunUntil(done);
    }

    // The window's pixels, also written as a scene when asked.
    static ScreenShot ReadScreen(const char* scene) { return ScreenShot{Xvfb_ReadScreen(scene)}; }
    // The drawn frame's 5-6-5 pixel as the screen shows it: the top bits of
    // each channel agree.
    bool Shows(const ScreenShot& screen, int x, int y)
    {
        const uint32_t drawn = draw_.GetPixel(x, y) & 0xFFFF;
        const uint32_t c = screen.At(x, y);
        return ((c >> 19) & 31) == (drawn >> 11) && ((c >> 10) & 63) == ((drawn >> 5) & 63) &&
               ((c >> 3) & 31) == (drawn & 31);
    }
    int PixelsNotShown(const ScreenShot& screen)
    {
        int wrong = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                wrong += Shows(screen, x, y) ? 0 : 1;
        return wrong;
    }
    // The sight's red (255, 100, 100), at least half covered by the line.
    static bool IsSightRed(uint32_t pixel)
    {
        const uint32_t r = ((pixel >> 11) & 31) << 3, g = ((pixel >> 5) & 63) << 2, b = (pixel & 31) << 3;
        return r >= 120 && r > g + 32 && r > b + 32;
    }
    int SightPixelsDrawn()
    {
        int count = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                count += IsSightRed(draw_.GetPixel(x, y)) ? 1 : 0;
        return count;
    }
    uint32_t Shots() const { return field_->GetList(kListShots)->Count(); }

    CFrame background_;
    CDirtyRectFrame draw_;
    std::unique_ptr<CControlSet> controls_;
    CPlayerShipAI* ship_ = nullptr;
    CSprite* shipSprite_ = nullptr;
    CBallAI* ball_ = nullptr;
};

TEST_F(XvfbPowerUpsInsideTest, SightBeforeTheLaunchAndOneShotAfterTheFiringAreWhereTheFrameHasThem)
{
    ActivateLaserGunAndSight();
    ASSERT_NE(dynamic_cast<CAccessoryGunLaser*>(ship_->GetAccessory()), nullptr);
    ASSERT_EQ(ball_->GetPlugIns().size(), 1u);
    Run(5);
    ASSERT_EQ(ship_->GetHeldBall(), ball_->GetSprite());
    const ScreenShot held = ReadScreen("xvfb-powerups-held");
    EXPECT_EQ(PixelsNotShown(held), 0);
    const CSprite* ball = ball_->GetSprite();
    EXPECT_NE(draw_.GetPixel(ball->m_IntPosition.x, ball->m_IntPosition.y) & 0xFFFF, 0u) << "the held ball is drawn";
    // The sight runs from the held ball up to the top, turned as the launch
    // will turn the ball: every 40 pixels along that line the drawn frame
    // has its red within 2 pixels, and the screen shows that pixel.
    Vector2D up{0.0f, -1.0f};
    RotateVector2D(&up, ball_->GetShipBounceAngle(shipSprite_));
    EXPECT_GT(up.x, 0.1f) << "the ball sits right of the shield's centre";
    const Vector2D start = ball->m_Position;
    int points = 0;
    for (float t = 40.0f; start.y + up.y * t > 30.0f; t += 40.0f, ++points)
    {
        const int x = int(std::lround(start.x + up.x * t)), y = int(std::lround(start.y + up.y * t));
        int found = -1;
        for (int dx = -2; dx <= 2 && found < 0; ++dx)
            if (IsSightRed(draw_.GetPixel(x + dx, y)))
                found = x + dx;
        ASSERT_GE(found, 0) << "the sight is drawn near " << x << ", " << y;
        EXPECT_TRUE(Shows(held, found, y)) << found << ", " << y;
    }
    EXPECT_GE(points, 12);

    ASSERT_TRUE(RunWhile({"key", "space"}, [&] { return ship_->GetHeldBall() == nullptr; }))
        << "Space launches the ball";
    EXPECT_LT(ball->m_Velocity.y, 0.0f);
    // Well away from the gun's line before it fires.
    ASSERT_TRUE(RunUntil([&] { return ball->m_Position.y < start.y - 150.0f; }));
    EXPECT_EQ(Shots(), 0u) << "the launch fires nothing";

    ASSERT_TRUE(RunWhile({"key", "space"}, [&] { return Shots() > 0; })) << "Space fires the gun";
    Run(10);
    ASSERT_EQ(Shots(), 1u);
    EXPECT_EQ(field_->m_Counters.shotsFired, 1u);
    const CSprite* shot = field_->GetList(kListShots)->GetHead();
    const int x = shot->m_IntPosition.x, y = shot->m_IntPosition.y;
    EXPECT_EQ(draw_.GetPixel(x, y) & 0xFFFF, 0x07E0u) << "the shot is drawn at " << x << ", " << y;
    EXPECT_LT(y, 540) << "the shot flies up";
    ASSERT_LT(ball->m_Velocity.y, 0.0f) << "still rising";
    EXPECT_EQ(SightPixelsDrawn(), 0) << "a rising ball shows no sight";
    const ScreenShot fired = ReadScreen("xvfb-powerups-shot");
    EXPECT_EQ(PixelsNotShown(fired), 0);
    EXPECT_EQ(fired.At(x, y) & 0xF8FCF8, 0x00FC00u) << "the shot on the screen";
}

} // namespace
