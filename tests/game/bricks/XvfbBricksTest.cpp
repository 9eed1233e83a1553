// The bricks in a real window at both display depths, drawn and presented
// as the game does it: a playfield holding one ring, starfish and ball brick
// of each kind, a starfish hidden in a normal brick and a ball carrying
// another; and one holding an area, factory, mover and special brick of each
// kind and a brick dissolving mid-way. What reaches the screen is compared with the drawn frame, and the
// drawn frame has each brick, the starfish over its brick and the overlay on
// the ball where they stand. The test program starts itself again inside
// xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/play/PlayWorld.h"
#include "blit/BlitTypeRegistration.h"
#include "game/bricks/CBrickBallDeflector.h"
#include "game/bricks/CBrickBallFactory.h"
#include "game/bricks/CBrickCoin.h"
#include "game/bricks/CBrickFloatingBall.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickPlugAcid.h"
#include "game/bricks/CBrickPlugInStarFish.h"
#include "game/bricks/CBrickStarfishGoal.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/bricks/CBrickSwitch.h"
#include "game/bricks/CBrickTeleporter.h"
#include "game/play/CBallPlugInStarFish.h"
#include "tests/images/FrameTestHelpers.h"
#include "platform/Events.h"
#include "platform/Window.h"
#include "shell/ScreenFrame.h"
#include "tests/support/PlayfieldPresent.h"
#include "tests/support/RleFrames.h"
#include "tests/support/XvfbRun.h"

namespace
{

TEST(XvfbBricksTest, TheBrickScenesReachTheScreenInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("Depths/XvfbBricksInsideTest.*");
}

class XvfbBricksInsideTest;

// A point of a brick, from its sprite's place, and the colour drawn there.
struct Probe
{
    int dx, dy;
    CColor colour;
};

// One brick of the scene: its sheet, where its sprite stands and the colour
// of its image. The second scene's rows may also name a step of the fixture
// that prepares their brick once it stands in the brick list (plug-ins,
// updates), and the points to look at (none: its centre in its colour).
struct Placed
{
    const char* name;
    const char* sheetClass;
    const char* extraLines;
    float x, y;
    CColor colour;
    void (XvfbBricksInsideTest::*prepare)(CBrickBase& brick) = nullptr;
    std::vector<Probe> probes = {};
};

const CColor kStarfish(255, 230, 40, 255);
const CColor kOverlay(250, 60, 220, 255);
const CColor kBall(60, 120, 250, 255);
const CColor kMagnetOn(250, 90, 150, 255);
const CColor kDissolving(200, 200, 60, 255);
// A dissolve blends even its opaque pixels: they move 254/255 of the way.
const CColor kDissolvingDrawn(199, 199, 59, 255);

const std::vector<Placed>& Scene()
{
    static const std::vector<Placed> scene = {
        {"Normal", "CBrickStyleSheetNormal", "", 60.0f, 100.0f, CColor(200, 40, 40, 255)},
        {"Coin", "CBrickStyleSheetCoin", "", 170.0f, 100.0f, CColor(240, 200, 60, 255)},
        {"Goal", "CBrickStyleSheetStarfishGoal", "", 280.0f, 100.0f, CColor(40, 200, 200, 255)},
        {"Deflector", "CBrickStyleSheetBallDeflector", "", 390.0f, 100.0f, CColor(150, 150, 160, 255)},
        {"Factory", "CBrickStyleSheetBallFactory", "", 500.0f, 100.0f, CColor(90, 220, 90, 255)},
        {"Floating", "CBrickStyleSheetFloatingBall", "", 610.0f, 100.0f, CColor(130, 90, 240, 255)},
        {"Switch", "CBrickStyleSheetSwitch", "", 100.0f, 260.0f, CColor(240, 140, 40, 255)},
        {"Entrance", "CBrickStyleSheetTeleporter", "\tType=Entrance\r\n\tTeleporter Group Name=Red\r\n", 300.0f, 260.0f,
         CColor(220, 90, 120, 255)},
        {"Exit", "CBrickStyleSheetTeleporter", "\tType=Exit\r\n\tTeleporter Group Name=Red\r\n", 500.0f, 260.0f,
         CColor(120, 220, 200, 255)},
    };
    return scene;
}

class XvfbBricksInsideTest : public PlayWorldTest, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        if (!Xvfb_IsInsideRun())
            GTEST_SKIP() << "runs inside Xvfb only";
        PlayWorldTest::SetUp();
        depth_.emplace(uint32_t(GetParam()));
        // Images at the display's depth, each of its own colour.
        // The destructible sheets' default sound.
        std::filesystem::copy_file(folder_.File("Sounds/Bounce.wav"), folder_.File("Sounds/Pop Brick.wav"));
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        AddColoured("Ball", 18, 18, kBall);
        AddColoured("Starfish1", 10, 10, kStarfish);
        AddColoured("Starfish Ball Overlay", 8, 8, kOverlay);
        AddColoured("Starfish overlay small", 4, 4, kOverlay);
        AddColoured("Magnet On", 36, 18, kMagnetOn);
        for (const std::vector<Placed>* scene : {&Scene(), &AreaAndMoverScene()})
            for (const Placed& brick : *scene)
            {
                AddColoured(brick.name, 36, 18, brick.colour);
                const char* image = std::string(brick.name) == "Switch" ? "Idle Sequence" : "Primary Sequence";
                folder_.WriteText(std::string("Resources/Brick Style Sheets/Play/") + brick.name + ".BrickStyleSheet",
                                  std::string(brick.sheetClass) + "\r\n{\r\n\t" + image + "=" + brick.name + "\r\n" +
                                      brick.extraLines + "}\r\n");
            }
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);

        ASSERT_TRUE(Window_Create("Xvfb Bricks", 800, 600));
        CScreenFrame& screen = GetScreenFrame();
        screen.SetFullScreenFlag(true);
        int width = 800, height = 600, depth = GetParam();
        ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &depth, GetParam()));
        ASSERT_EQ(depth, GetParam());
        Window_Focus();
        Events_DiscardPending();
        background_.Create(800, 600, uint32_t(GetParam()));
        background_.Fill(CColor(0, 0, 0, 255));
        draw_.Create(800, 600, uint32_t(GetParam()));
        draw_.SetBackgroundFrame(&background_);
        draw_.SetBufferCount(1);
        draw_.MarkAllDirty();
    }
    void TearDown() override
    {
        if (!Xvfb_IsInsideRun())
            return;
        field_->ClearAllLists();
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        ReleaseDisplay();
        Window_Destroy();
        depth_.reset();
        PlayWorldTest::TearDown();
    }

    // The named sequence (made when missing) now holds one solid frame of
    // that colour at the display's depth, its hot spot in the middle.
    void AddColoured(const char* name, uint32_t width, uint32_t height, const CColor& colour)
    {
        SequenceList& list = GetSequenceList();
        uint32_t index = list.Find(name, VirtualArrayBase::kNoIndex);
        if (index == VirtualArrayBase::kNoIndex)
            index = list.AddItem(DString(name));
        CSequence* sequence = list.GetAt(index);
        sequence->ClearFrames();
        CFrame* frame = MakeSolidFrame(uint32_t(GetParam()), width, height);
        frame->Fill(colour);
        frame->SetOffset(int16_t(-int32_t(width / 2)), int16_t(-int32_t(height / 2)));
        sequence->AddFrame(frame, false, false);
    }

    template <class T>
    T* Add(const Placed& placed)
    {
        auto* brick = new T();
        brick->m_BrickPosition = {placed.x - CBrickBase::kSpriteOffsetX, placed.y - CBrickBase::kSpriteOffsetY};
        brick->m_StyleSheetIndex =
            GetStyleSheetList().Find((std::string("Play/") + placed.name).c_str(), VirtualArrayBase::kNoIndex);
        EXPECT_NE(brick->m_StyleSheetIndex, VirtualArrayBase::kNoIndex) << placed.name;
        auto* sprite = new CLayeredSprite();
        brick->AttachToSprite(sprite);
        field_->GetList(kListBricks)->Append(sprite);
        return brick;
    }

    void LayOutScene()
    {
        const std::vector<Placed>& scene = Scene();
        CBrickBase* normal = Add<CBrickNormal>(scene[0]);
        auto* starfish = new CBrickPlugInStarFish();
        starfish->ResetToDefaults();
        normal->m_PlugIns.AddPlugIn(starfish);
        Add<CBrickCoin>(scene[1]);
        Add<CBrickStarfishGoal>(scene[2]);
        Add<CBrickBallDeflector>(scene[3]);
        Add<CBrickBallFactory>(scene[4]);
        Add<CBrickFloatingBall>(scene[5]);
        Add<CBrickSwitch>(scene[6]);
        Add<CBrickTeleporter>(scene[7]);
        Add<CBrickTeleporter>(scene[8]);
        ball_ = AddBall(400.0f, 400.0f, {0.0f, 0.0f});
        auto* carried = new CBallPlugInStarFish();
        carried->ResetToDefaults();
        ball_->AddPlugIn(carried);
    }

    // The second scene; defined below the fixture, so that its rows can name
    // the fixture's steps.
    static const std::vector<Placed>& AreaAndMoverScene();

    // A lone magnet hit turns on and shows its "Activated Sequence".
    void HitOnce(CBrickBase& brick) { EXPECT_TRUE(brick.OnHit(nullptr, {0.0f, 1.0f})); }

    // The acid met the brick in its middle, and the mask of the dissolve
    // still covers the brick's right half only: its left half is eaten. At
    // 16 bits the brick's image is run-length with alpha, the form frames
    // take there.
    void StartDissolving(CBrickBase& brick)
    {
        const uint32_t width = 36, height = 18;
        if (GetParam() == 16)
        {
            const CColor c = kDissolving;
            const uint32_t rgb565 = uint32_t((c.red >> 3) << 11 | (c.green >> 2) << 5 | (c.blue >> 3));
            const std::vector<uint32_t> values(width * height, rgb565);
            const std::vector<uint8_t> alpha(width * height, 255);
            auto* frame = new CFrame();
            MakeRleAlphaFrame(*frame, values.data(), alpha.data(), width, height, 16);
            frame->SetOffset(-int16_t(width / 2), -int16_t(height / 2));
            CSequence* sequence = GetSequenceList().GetAt(GetSequenceList().Find("Dissolving", 0));
            sequence->ClearFrames();
            sequence->AddFrame(frame, false, false);
        }
        AddColoured("Acid Mask", width / 2, height, kDissolving);
        CSequence* mask = GetSequenceList().GetAt(GetSequenceList().Find("Acid Mask", 0));
        mask->GetFrame(0)->SetOffset(0, -int16_t(height / 2));
        brick.m_PlugIns.AddPlugIn(new CBrickPlugAcid(GetSequenceList().Find("Acid Mask", 0), 0, 0, 0));
        ASSERT_TRUE(CBrickPlugAcid::IsDissolving(brick));
    }

    // Every brick of the second scene, of its sheet's brick class, prepared
    // as its row asks.
    void LayOutAreaAndMoverScene()
    {
        for (const Placed& placed : AreaAndMoverScene())
        {
            const uint32_t sheet =
                GetStyleSheetList().Find((std::string("Play/") + placed.name).c_str(), VirtualArrayBase::kNoIndex);
            ASSERT_NE(sheet, VirtualArrayBase::kNoIndex) << placed.name;
            CClassInfo* brickClass = GetStyleSheetList().GetAt(sheet)->GetBrickClass();
            CObject* made = brickClass->CreateObject(0, 0xFFFFFFFFu);
            auto* brick = dynamic_cast<CBrickBase*>(made);
            ASSERT_NE(brick, nullptr) << placed.name;
            brick->m_BrickPosition = {placed.x - CBrickBase::kSpriteOffsetX, placed.y - CBrickBase::kSpriteOffsetY};
            brick->m_StyleSheetIndex = sheet;
            auto* sprite = new CLayeredSprite();
            brick->AttachToSprite(sprite);
            field_->GetList(kListBricks)->Append(sprite);
            if (placed.prepare)
                (this->*placed.prepare)(*brick);
        }
    }

    // The picture drawn and presented as the game does it.
    void DrawAndPresent() { ASSERT_TRUE(Playfield_DrawAndPresent(*field_, draw_)); }

    // Channels agree to the precision of the display: at 16 bits a colour
    // is scaled to 5-6-5 and widened again, the screen's copy shifted.
    bool Same(const CColor& a, const CColor& b) const
    {
        const int slack = GetParam() == 16 ? 12 : 0;
        return std::abs(a.red - b.red) <= slack && std::abs(a.green - b.green) <= slack &&
               std::abs(a.blue - b.blue) <= slack;
    }
    CColor Drawn(int x, int y)
    {
        CColor colour;
        draw_.GetPixelColor(x, y, &colour);
        return colour;
    }
    static CColor OnScreen(const std::vector<uint32_t>& pixels, int x, int y)
    {
        const uint32_t p = pixels[size_t(y) * 800 + size_t(x)];
        return CColor(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255);
    }
    int PixelsNotShown(const std::vector<uint32_t>& pixels)
    {
        int wrong = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                wrong += Same(Drawn(x, y), OnScreen(pixels, x, y)) ? 0 : 1;
        return wrong;
    }

    std::optional<ScopedScreenDepth> depth_;
    CFrame background_;
    CDirtyRectFrame draw_;
    CBallAI* ball_ = nullptr;
};

// The area, factory, mover and special bricks, each of the class its sheet
// names, five a row inside the play area (x 11 to 626). A row here (and a
// step of the fixture, when the brick needs one) is all a further brick
// needs; (440, 500) and (560, 500) are free.
const std::vector<Placed>& XvfbBricksInsideTest::AreaAndMoverScene()
{
    static const std::vector<Placed> scene = {
        {"Change Area", "CBrickStyleSheetChangeArea", "", 80.0f, 340.0f, CColor(230, 70, 70, 255)},
        {"Concussion", "CBrickStyleSheetConcussion", "", 200.0f, 340.0f, CColor(70, 230, 70, 255)},
        {"Exploder", "CBrickStyleSheetExploder", "", 320.0f, 340.0f, CColor(70, 70, 230, 255)},
        {"Brick Factory", "CBrickStyleSheetFactory", "", 440.0f, 340.0f, CColor(230, 230, 70, 255)},
        {"Factory Shutdown", "CBrickStyleSheetFactoryShutdown", "", 560.0f, 340.0f, CColor(70, 230, 230, 255)},
        {"Magnet",
         "CBrickStyleSheetMagnetic",
         "\tMagnetic Group Name=Red\r\n\tActivated Sequence=Magnet On\r\n",
         80.0f,
         420.0f,
         CColor(230, 70, 230, 255),
         &XvfbBricksInsideTest::HitOnce,
         {{0, 0, kMagnetOn}}},
        {"Nudge", "CBrickStyleSheetNudge", "", 200.0f, 420.0f, CColor(250, 160, 100, 255)},
        {"Rail", "CBrickStyleSheetRail", "", 320.0f, 420.0f, CColor(100, 250, 160, 255)},
        {"Power Up", "CBrickStyleSheetPowerup", "", 440.0f, 420.0f, CColor(160, 100, 250, 255)},
        {"Shredder", "CBrickStyleSheetShredder", "", 560.0f, 420.0f, CColor(180, 180, 180, 255)},
        {"Speed Change", "CBrickStyleSheetSpeedChange", "", 80.0f, 500.0f, CColor(250, 250, 250, 255)},
        {"Splitter", "CBrickStyleSheetSplitN", "", 200.0f, 500.0f, CColor(120, 60, 20, 255)},
        {"Dissolving",
         "CBrickStyleSheetNormal",
         "",
         320.0f,
         500.0f,
         kDissolving,
         &XvfbBricksInsideTest::StartDissolving,
         {{-12, 0, CColor(0, 0, 0, 255)}, {12, 0, kDissolvingDrawn}}},
    };
    return scene;
}

TEST_P(XvfbBricksInsideTest, EveryBrickTheStarfishAndTheBallOverlayAreShownWhereDrawn)
{
    LayOutScene();
    DrawAndPresent();
    const std::vector<uint32_t> screen = Xvfb_ReadScreen(("xvfb-bricks-" + std::to_string(GetParam())).c_str());
    EXPECT_EQ(PixelsNotShown(screen), 0);

    const std::vector<Placed>& scene = Scene();
    // The starfish covers the middle of its brick; the brick shows around it.
    const int sx = int(scene[0].x), sy = int(scene[0].y);
    EXPECT_TRUE(Same(Drawn(sx, sy), kStarfish)) << "the starfish over its brick";
    EXPECT_TRUE(Same(Drawn(sx + 12, sy), scene[0].colour)) << "the brick around the starfish";
    for (size_t i = 1; i < scene.size(); ++i)
    {
        const CColor c = Drawn(int(scene[i].x), int(scene[i].y));
        EXPECT_TRUE(Same(c, scene[i].colour)) << scene[i].name;
    }
    const CSprite* ball = ball_->GetSprite();
    const int bx = ball->m_IntPosition.x, by = ball->m_IntPosition.y;
    EXPECT_TRUE(Same(Drawn(bx, by), kOverlay)) << "the overlay on the ball";
    EXPECT_TRUE(Same(Drawn(bx + 7, by), kBall)) << "the ball around its overlay";
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{sx, sy}, {bx, by}, {sx + 12, sy}})
        EXPECT_TRUE(Same(OnScreen(screen, x, y), Drawn(x, y))) << x << ", " << y;
}

TEST_P(XvfbBricksInsideTest, EveryAreaFactoryMoverAndSpecialBrickIsShownWhereDrawn)
{
    LayOutAreaAndMoverScene();
    DrawAndPresent();
    const std::vector<uint32_t> screen =
        Xvfb_ReadScreen(("xvfb-area-and-mover-bricks-" + std::to_string(GetParam())).c_str());
    EXPECT_EQ(PixelsNotShown(screen), 0);

    for (const Placed& placed : AreaAndMoverScene())
    {
        const std::vector<Probe> probes =
            placed.probes.empty() ? std::vector<Probe>{{0, 0, placed.colour}} : placed.probes;
        for (const Probe& probe : probes)
        {
            const int x = int(placed.x) + probe.dx, y = int(placed.y) + probe.dy;
            const CColor drawn = Drawn(x, y);
            EXPECT_TRUE(Same(drawn, probe.colour))
                << placed.name << " at " << probe.dx << ", " << probe.dy << ": (" << int(drawn.red) << ", "
                << int(drawn.green) << ", " << int(drawn.blue) << ")";
            EXPECT_TRUE(Same(OnScreen(screen, x, y), Drawn(x, y))) << placed.name << " on screen";
        }
        // The background just outside its image.
        EXPECT_TRUE(Same(Drawn(int(placed.x) + 19, int(placed.y)), CColor(0, 0, 0, 255))) << placed.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, XvfbBricksInsideTest, testing::Values(16, 32),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Bits"; });

} // namespace
