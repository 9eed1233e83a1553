// The dissolve blit type: the blend of each form, the hole the mask leaves
// where it is placed, the overlay over what remains, the animations' clock,
// the pairs it does not draw, and the engine's run-length drawing untouched.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "tests/game/play/PlayWorld.h"
#include "blit/BlitTypeRegistration.h"
#include "game/play/CDissolveBlitType.h"
#include "tests/support/RleFrames.h"

namespace
{
struct Rgba
{
    uint8_t r, g, b, a;
};
using PixelFn = std::function<Rgba(int x, int y)>;

// A w x h frame with its hot spot in the middle, in one of the forms a brick
// frame takes: 16 (5-6-5 run-length with alpha planes), 24 (plain) or 32
// (plain with alpha).
std::unique_ptr<CFrame> MakeFrame(uint32_t form, int w, int h, const PixelFn& pixel)
{
    auto frame = std::make_unique<CFrame>();
    if (form == 16)
    {
        std::vector<uint32_t> values(size_t(w) * h);
        std::vector<uint8_t> alpha(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const Rgba p = pixel(x, y);
                values[size_t(y) * w + x] = uint32_t((p.r >> 3) << 11 | (p.g >> 2) << 5 | p.b >> 3);
                alpha[size_t(y) * w + x] = p.a;
            }
        MakeRleAlphaFrame(*frame, values.data(), alpha.data(), uint32_t(w), uint32_t(h), 16);
    }
    else
    {
        frame->Create(uint32_t(w), uint32_t(h), form);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const Rgba p = pixel(x, y);
                uint8_t* out = PixelAt(*frame, uint32_t(x), uint32_t(y));
                const uint8_t bytes[4] = {p.b, p.g, p.r, p.a};
                std::memcpy(out, bytes, form / 8);
            }
    }
    frame->SetOffset(int16_t(-w / 2), int16_t(-h / 2));
    return frame;
}

PixelFn Solid(Rgba colour)
{
    return [colour](int, int) { return colour; };
}

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};

// A 64 x 64 mask, opaque but for a clear disc of the radius at its middle.
PixelFn MaskWithHole(float radius)
{
    return [radius](int x, int y) {
        const float dx = float(x) - 32.0f, dy = float(y) - 32.0f;
        return std::sqrt(dx * dx + dy * dy) < radius ? Rgba{0, 0, 0, 0} : kWhite;
    };
}

// Channels as stored: 5-6-5 fields at 16 bits, bytes red, green, blue at 32.
std::array<int, 3> Channels(CFrame& frame, int x, int y)
{
    const uint8_t* p = PixelAt(frame, uint32_t(x), uint32_t(y));
    if (frame.GetBitDepth() == 16)
    {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return {v >> 11, (v >> 5) & 63, v & 31};
    }
    return {p[2], p[1], p[0]};
}

std::unique_ptr<CFrame> Target(uint32_t depth, Rgba fill, int w = 96, int h = 64)
{
    auto frame = std::make_unique<CFrame>();
    frame->Create(uint32_t(w), uint32_t(h), depth);
    frame->Fill(CColor(fill.r, fill.g, fill.b));
    return frame;
}

std::vector<uint8_t> FrameBytes(CFrame& frame)
{
    const size_t n = size_t(frame.GetPitch()) * frame.GetHeight() * frame.GetBytesPerPixel();
    return std::vector<uint8_t>(frame.GetBits(), frame.GetBits() + n);
}
} // namespace

class DissolveBlitTypeTest : public PlayWorldTest
{
protected:
    // A sequence of the frames at the rate, in the sequence list; its index.
    static uint32_t AddFrames(const char* name, std::vector<std::unique_ptr<CFrame>> frames, const char* fps = "20")
    {
        SequenceList& list = GetSequenceList();
        const uint32_t index = list.AddItem(DString(name));
        CSequence* sequence = list.GetAt(index);
        for (auto& frame : frames)
            sequence->AddFrame(frame.release(), false, false);
        SetSequenceProperty(*sequence, "Frames Per Second", fps);
        return index;
    }
    // A 64 x 64 mask of one frame.
    static uint32_t AddMask(const char* name, uint32_t form, const PixelFn& pixel)
    {
        std::vector<std::unique_ptr<CFrame>> frames;
        frames.push_back(MakeFrame(form, 64, 64, pixel));
        return AddFrames(name, std::move(frames));
    }
};

TEST_F(DissolveBlitTypeTest, EachFormMovesTheChannelsTowardTheBrickByTheShownShare)
{
    struct Case
    {
        uint32_t form; // of the brick frame; the target is 16-bit for 16, else 32-bit
        Rgba brick;
        Rgba under;
        std::array<int, 3> expected;
    };
    const Case cases[] = {
        {16, kWhite, kBlack, {30, 62, 30}},
        {16, {255, 255, 255, 128}, kBlack, {15, 31, 15}},
        {16, kBlack, kWhite, {1, 1, 1}},
        {32, kWhite, kBlack, {254, 254, 254}},
        {32, {255, 255, 255, 128}, kBlack, {127, 127, 127}},
        {24, kWhite, kBlack, {254, 254, 254}},
    };
    for (const Case& c : cases)
    {
        const uint32_t maskForm = c.form == 16 ? 16 : 32;
        CDissolveBlitType type(AddMask("Full", maskForm, Solid(kWhite)), 0, 0, 0);
        auto brick = MakeFrame(c.form, 8, 4, Solid(c.brick));
        auto target = Target(c.form == 16 ? 16 : 32, c.under);
        target->DrawAt(brick.get(), 20, 20, &type);
        EXPECT_EQ(Channels(*target, 20, 20), c.expected) << c.form << " alpha " << int(c.brick.a);
        // Outside the brick nothing changes.
        EXPECT_EQ(Channels(*target, 24, 20), Channels(*Target(target->GetBitDepth(), c.under), 24, 20));
    }
}

TEST_F(DissolveBlitTypeTest, TheMaskPlacedAtTheContactLeavesAHoleThereAndHidesWhatItDoesNotCover)
{
    // A 40 x 24 brick, hot spot (20, 12), drawn at (48, 32); the ball met its
    // left edge: offset (-20, 0). The mask spans x -52 .. 11 around the brick.
    const uint32_t mask = AddMask("Hole", 16, MaskWithHole(6.0f));
    auto brick = MakeFrame(16, 40, 24, Solid(kWhite));
    struct Case
    {
        int x, y; // relative to the brick's hot spot
        bool shown;
    };
    const Case cases[] = {
        {-20, 0, false}, // the contact
        {-15, 0, false}, // 5 px away, within the hole's radius of 6
        {-14, 0, true},  {-20, -12, true}, {0, 0, true}, {11, 11, true}, {12, 0, false}, // past the mask's right edge
        {19, 0, false},
    };
    CDissolveBlitType type(mask, 0, -20, 0);
    auto target = Target(16, kBlack);
    target->DrawAt(brick.get(), 48, 32, &type);
    for (const Case& c : cases)
    {
        const std::array<int, 3> shown{30, 62, 30};
        const std::array<int, 3> black{0, 0, 0};
        EXPECT_EQ(Channels(*target, 48 + c.x, 32 + c.y), c.shown ? shown : black) << c.x << ", " << c.y;
    }
}

TEST_F(DissolveBlitTypeTest, TheOverlayIsPaintedOverWhatRemainsOnly)
{
    // A 6 x 6 red overlay centred on the contact (-10, 0), half over the hole.
    const uint32_t mask = AddMask("Hole", 16, MaskWithHole(3.0f));
    std::vector<std::unique_ptr<CFrame>> overlays;
    overlays.push_back(MakeFrame(16, 6, 6, Solid(kRed)));
    const uint32_t overlay = AddFrames("Fumes", std::move(overlays));
    auto brick = MakeFrame(16, 40, 24, Solid(kWhite));
    CDissolveBlitType type(mask, overlay, -10, 0);
    auto target = Target(16, kBlack);
    target->DrawAt(brick.get(), 48, 32, &type);
    EXPECT_EQ(Channels(*target, 48 - 10, 32), (std::array<int, 3>{0, 0, 0}));      // the hole
    EXPECT_EQ(Channels(*target, 48 - 13, 32 - 3), (std::array<int, 3>{30, 0, 0})); // overlay, brick shown
    EXPECT_EQ(Channels(*target, 48 - 14, 32), (std::array<int, 3>{30, 62, 30}));   // brick beside the overlay
}

TEST_F(DissolveBlitTypeTest, AClippedDrawShowsTheSamePixelsAsTheWholeOne)
{
    const uint32_t mask = AddMask("Hole", 16, MaskWithHole(6.0f));
    auto brick = MakeFrame(16, 40, 24, [](int x, int y) {
        return Rgba{uint8_t(x * 6), uint8_t(y * 10), 128, uint8_t(x < 4 ? 100 : 255)};
    });
    CDissolveBlitType type(mask, 0, -8, 3);
    auto whole = Target(16, {40, 80, 120, 255});
    auto clipped = Target(16, {40, 80, 120, 255});
    whole->DrawAt(brick.get(), 48, 32, &type);
    // 30 columns further left and 30 rows higher: the brick's two left
    // columns and ten top rows are cut off.
    clipped->DrawAt(brick.get(), 18, 2, &type);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 38; ++x)
            ASSERT_EQ(Channels(*clipped, x, y), Channels(*whole, x + 30, y + 30)) << x << ", " << y;
}

TEST_F(DissolveBlitTypeTest, TheAnimationsPlayOnceByTheirRateAndTheLastFrameStays)
{
    // Mask frame i clears the brick's i leftmost columns.
    std::vector<std::unique_ptr<CFrame>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(MakeFrame(16, 64, 64, [i](int x, int) { return x < 30 + i ? Rgba{0, 0, 0, 0} : kWhite; }));
    CDissolveBlitType type(AddFrames("Eat", std::move(frames)), 0, 0, 0);
    auto brick = MakeFrame(16, 4, 4, Solid(kWhite)); // columns 30 .. 33 of the mask
    struct Step
    {
        float advance;
        int clearColumns;
        bool passedEnd;
    };
    const Step steps[] = {{0.0f, 0, false}, {0.05f, 1, false}, {0.05f, 2, false}, {0.05f, 2, true}, {1.0f, 2, true}};
    for (const Step& s : steps)
    {
        type.Advance(s.advance);
        auto target = Target(16, kBlack);
        target->DrawAt(brick.get(), 20, 20, &type);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Channels(*target, 18 + x, 20)[1], x < s.clearColumns ? 0 : 62)
                << type.GetElapsed() << " column " << x;
        EXPECT_EQ(type.HasPassedEnd(), s.passedEnd) << type.GetElapsed();
    }
}

TEST_F(DissolveBlitTypeTest, TheDissolveEndsWithTheFirstAnimationToEndOrAtOnceWhenNoneCan)
{
    std::vector<std::unique_ptr<CFrame>> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(MakeFrame(16, 4, 4, Solid(kWhite)));
    const uint32_t mask10 = AddFrames("Mask10", std::move(ten));
    std::vector<std::unique_ptr<CFrame>> two;
    for (int i = 0; i < 2; ++i)
        two.push_back(MakeFrame(16, 4, 4, Solid(kWhite)));
    const uint32_t overlay2 = AddFrames("Overlay2", std::move(two));
    std::vector<std::unique_ptr<CFrame>> still;
    still.push_back(MakeFrame(16, 4, 4, Solid(kWhite)));
    const uint32_t stillMask = AddFrames("Still", std::move(still), "0");
    const uint32_t empty = AddFrames("Empty", {});
    struct Case
    {
        uint32_t mask, overlay;
        float notYet, ended; // seconds; a negative notYet: ended from the start
    };
    const Case cases[] = {
        {mask10, 0, 0.45f, 0.5f}, {mask10, overlay2, 0.05f, 0.1f}, {stillMask, 0, -1.0f, 0.0f}, {empty, 0, -1.0f, 0.0f},
        {0, 0, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        CDissolveBlitType type(c.mask, c.overlay, 0, 0);
        if (c.notYet >= 0.0f)
        {
            type.Advance(c.notYet);
            EXPECT_FALSE(type.HasPassedEnd()) << c.mask << " " << c.overlay;
            type.Advance(c.ended - c.notYet);
        }
        EXPECT_TRUE(type.HasPassedEnd()) << c.mask << " " << c.overlay;
    }
}

TEST_F(DissolveBlitTypeTest, OtherPairsAndAMaskOffTheBrickDrawNothing)
{
    const uint32_t full = AddMask("Full", 16, Solid(kWhite));
    struct Case
    {
        const char* what;
        uint32_t brickForm; // 0: plain 16-bit
        uint32_t targetDepth;
        int offsetX;
    };
    const Case cases[] = {
        {"plain 16-bit brick", 0, 16, 0},
        {"run-length brick onto 32 bits", 16, 32, 0},
        {"mask beside the brick", 16, 16, 80},
    };
    for (const Case& c : cases)
    {
        CDissolveBlitType type(full, 0, c.offsetX, 0);
        std::unique_ptr<CFrame> brick;
        if (c.brickForm == 0)
        {
            brick = std::make_unique<CFrame>();
            brick->Create(8, 4, 16);
            brick->Fill(CColor(255, 255, 255));
        }
        else
            brick = MakeFrame(c.brickForm, 8, 4, Solid(kWhite));
        auto target = Target(c.targetDepth, kBlack);
        const std::vector<uint8_t> before = FrameBytes(*target);
        target->DrawAt(brick.get(), 20, 20, &type);
        EXPECT_EQ(FrameBytes(*target), before) << c.what;
    }
}

TEST_F(DissolveBlitTypeTest, RunLengthDrawingAfterADissolveDrawsAsBefore)
{
    auto brick = MakeFrame(16, 40, 24, [](int x, int y) {
        return Rgba{uint8_t(x * 6), uint8_t(y * 10), 200, uint8_t(y < 3 ? 90 : 255)};
    });
    auto before = Target(16, {100, 60, 20, 255});
    before->DrawAt(brick.get(), 48, 32, GetNormalBlitType());
    CDissolveBlitType type(AddMask("Full", 16, Solid(kWhite)), 0, 0, 0);
    auto dissolved = Target(16, {100, 60, 20, 255});
    dissolved->DrawAt(brick.get(), 48, 32, &type);
    auto after = Target(16, {100, 60, 20, 255});
    after->DrawAt(brick.get(), 48, 32, GetNormalBlitType());
    EXPECT_EQ(FrameBytes(*after), FrameBytes(*before));
}
