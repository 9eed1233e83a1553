// One draw of a dissolving brick, the acid ball's effect: a 40 x 24 brick
// with a translucent rim under a 64 x 64 mask half eaten away and a 64 x 64
// overlay of bubbles, at 16 bits (5-6-5 run-length frames with alpha planes)
// and at 32 (plain frames with alpha), beside "Normal"'s run-length alpha
// blit of the same brick. Fifty dissolving bricks should fit into a
// millisecond: 20 microseconds a draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/BenchMain.h"
#include "blit/BlitTypeRegistration.h"
#include "game/play/CDissolveBlitType.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/PixelFormat.h"
#include "images/SequenceList.h"
#include "tests/support/RleFrames.h"

namespace
{
// Straight colour and alpha per pixel.
struct Image
{
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB
    std::vector<uint8_t> alpha;
};

// A gradient brick with a translucent one-pixel rim.
Image MakeBrick(int w, int h)
{
    Image image{w, h, std::vector<uint32_t>(size_t(w) * h), std::vector<uint8_t>(size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const size_t i = size_t(y) * w + x;
            image.rgb[i] = uint32_t(x * 255 / (w - 1)) << 16 | uint32_t(y * 255 / (h - 1)) << 8 | 0x80u;
            image.alpha[i] = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 128 : 255;
        }
    return image;
}

// A mask opaque outside a disc of the radius, soft at its edge; or bubbles:
// clear but for translucent rings.
Image MakeRound(int size, float radius, bool bubbles)
{
    Image image{size, size, std::vector<uint32_t>(size_t(size) * size, 0xE0FFE0u),
                std::vector<uint8_t>(size_t(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float d = std::hypot(float(x) - size / 2.0f, float(y) - size / 2.0f);
            float a = std::clamp((d - radius) / 2.0f, 0.0f, 1.0f);
            if (bubbles)
                a = std::fmod(d, 9.0f) < 1.5f ? 0.6f : 0.0f;
            image.alpha[size_t(y) * size + x] = uint8_t(a * 255.0f);
        }
    return image;
}

uint32_t To565(uint32_t rgb)
{
    return (rgb >> 8 & 0xF800u) | (rgb >> 5 & 0x07E0u) | (rgb >> 3 & 0x001Fu);
}

// The form frames take for the screen depth, hot spot in the middle.
CFrame* MakeFrame(const Image& image, uint32_t depth)
{
    auto* frame = new CFrame();
    if (depth == 16)
    {
        std::vector<uint32_t> values(image.rgb.size());
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = To565(image.rgb[i]);
        MakeRleAlphaFrame(*frame, values.data(), image.alpha.data(), uint32_t(image.width), uint32_t(image.height), 16);
    }
    else
    {
        frame->Create(uint32_t(image.width), uint32_t(image.height), 32);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                const size_t i = size_t(y) * image.width + x;
                const uint32_t word = image.rgb[i] | uint32_t(image.alpha[i]) << 24;
                uint8_t* p = frame->GetBits() + (size_t(frame->GetPlane0RowOffsets()[y]) + size_t(x)) * 4;
                for (int b = 0; b < 4; ++b)
                    p[b] = uint8_t(word >> (8 * b));
            }
    }
    frame->SetOffset(int16_t(-image.width / 2), int16_t(-image.height / 2));
    return frame;
}

// A sequence of one frame at 20 fps in the sequence list; its index.
uint32_t AddSequence(const char* name, CFrame* frame)
{
    SequenceList& list = GetSequenceList();
    // Item 0 stands for none, as "!None" in the game's data.
    if (list.GetCount() == 0)
        list.AddItem(DString("!None"));
    const uint32_t index = list.AddItem(DString(name));
    CSequence* sequence = list.GetAt(index);
    sequence->AddFrame(frame, false, false);
    sequence->SetPropertyFromText(sequence->GetClassInfo()->FindProperty("Frames Per Second", nullptr), DString("20"),
                                  nullptr);
    return index;
}

// What one depth draws: the screen, the brick, and its dissolve with the
// ball having met the brick's left part. Made once; the set-up holds when
// run again.
struct Scene
{
    CFrame screen;
    std::unique_ptr<CFrame> brick;
    std::unique_ptr<CDissolveBlitType> dissolve;

    explicit Scene(uint32_t depth)
    {
        BuildPixelTables();
        RegisterBlitTypes();
        screen.Create(800, 600, depth);
        screen.Fill(CColor(40, 90, 160));
        brick.reset(MakeFrame(MakeBrick(40, 24), depth));
        const bool deep = depth == 32;
        const uint32_t mask =
            AddSequence(deep ? "Bench Mask 32" : "Bench Mask 16", MakeFrame(MakeRound(64, 12.0f, false), depth));
        const uint32_t overlay =
            AddSequence(deep ? "Bench Overlay 32" : "Bench Overlay 16", MakeFrame(MakeRound(64, 0.0f, true), depth));
        dissolve = std::make_unique<CDissolveBlitType>(mask, overlay, -12, 3);
    }
};

Scene& SceneAt(uint32_t depth)
{
    static Scene s16(16);
    static Scene s32(32);
    return depth == 16 ? s16 : s32;
}

void BM_Dissolve(benchmark::State& state)
{
    Scene& scene = SceneAt(uint32_t(state.range(0)));
    for (auto _ : state)
    {
        scene.screen.DrawAt(scene.brick.get(), 300, 200, scene.dissolve.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Dissolve)->Arg(16)->Arg(32);

// The run-length brick as every translucent sprite draws, onto either depth.
void BM_NormalRunLength(benchmark::State& state)
{
    Scene& scene = SceneAt(uint32_t(state.range(0)));
    static std::unique_ptr<CFrame> runLength(MakeFrame(MakeBrick(40, 24), 16));
    for (auto _ : state)
    {
        scene.screen.DrawAt(runLength.get(), 300, 200, GetNormalBlitType());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NormalRunLength)->Arg(16)->Arg(32);

bool Register()
{
    Bench_AddTime("dissolve draw at 16 bits, 40 x 24 brick, 64 x 64 mask and overlay", "BM_Dissolve/16", 0.02);
    Bench_AddTime("dissolve draw at 32 bits, 40 x 24 brick, 64 x 64 mask and overlay", "BM_Dissolve/32", 0.02);
    Bench_AddTime("\"Normal\" run-length alpha blit of the brick onto 16 bits", "BM_NormalRunLength/16");
    Bench_AddTime("\"Normal\" run-length alpha blit of the brick onto 32 bits", "BM_NormalRunLength/32");
    return true;
}
const bool s_registered = Register();
} // namespace
