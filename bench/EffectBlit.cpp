// The effect and tiling blit types beside a peer in the same run: a 64 x 32
// run-length sprite drawn as a shadow and with "Blend Amplify Light" beside
// "Normal"'s run-length alpha blit of the same sprite; an 800 x 600 "Normal
// Scale" copy from 640 x 480 beside SDL2's SDL_BlitScaled; 800 x 600 wrapped
// fills from a 64 x 64 texture and tiled fills from a 50 x 30 one beside
// pixman's composite with a repeating source; 1,000 sub-pixel lines beside
// AGG's anti-aliased outline renderer.
#include <SDL.h>
#include <agg_gamma_functions.h>
#include <agg_pixfmt_rgb_packed.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_outline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_outline_aa.h>
#include <agg_rendering_buffer.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "blit/BlitTypeRegistration.h"
#include "foundation/Color.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"
#include "tests/support/RleFrames.h"

namespace
{
// Times this program's blits and lines against a peer doing a like job at the same size and depth.
// Register runs at static initialisation, naming the benchmarks and pairing those names into
// ratios; the benchmark bodies run later and do their set-up before the timed loop. Those that
// draw with CFrame call Prepare first, so that the pixel tables and blit types are there before
// any drawing. Targets are not cleared between iterations: each pass draws over the output of the
// one before.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

void Prepare()
{
    // The static's initialiser runs on the first call only, so every benchmark can call Prepare
    // without building the tables again.
    static const bool ready = [] {
        BuildPixelTables();
        RegisterBlitTypes();
        return true;
    }();
    (void)ready;
}

// A plain frame of the size and depth with a deterministic pattern.
void MakePattern(CFrame& frame, int width, int height, uint32_t depth)
{
    frame.Create(uint32_t(width), uint32_t(height), depth);
    const uint32_t bytes = depth / 8;
    for (int y = 0; y < height; ++y)
    {
        // Row offsets count pixels, not bytes, hence the scaling by the pixel size: 2, 3 or 4 for
        // depths of 16, 24 and 32.
        uint8_t* row = frame.GetBits() + size_t(frame.GetPlane0RowOffsets()[y]) * bytes;
        for (int x = 0; x < width * int(bytes); ++x)
            row[x] = uint8_t(x * 7 + y * 13 + (x * y >> 3));
    }
}

// ---- Run-length sprite: shadow and amplify beside "Normal" --------------------------------

// An ellipse of 5-6-5 colours with a translucent rim, a quarter transparent.
void MakeSprite(CFrame& frame)
{
    const int w = 64, h = 32;
    std::vector<uint32_t> values(w * h);
    std::vector<uint8_t> alpha(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Pixel centres are mapped to -1..1 on both axes, so the ellipse becomes a unit
            // circle: x = 0 gives (0.5 - 32) / 32, about -0.98.
            const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
            const double d = std::sqrt(dx * dx + dy * dy);
            values[y * w + x] = uint32_t((x * 997 + y * 61) & 0xFFFF);
            // Alpha falls from 255 to 0 as d goes from 0.9 to 1: d = 0.95 gives 127. Beyond 1 the
            // pixel is fully transparent.
            alpha[y * w + x] = d > 1.0 ? 0 : d > 0.9 ? uint8_t(255 * (1.0 - d) / 0.1) : 255;
        }
    MakeRleAlphaFrame(frame, values.data(), alpha.data(), w, h, 16);
}

// Takes the getter, not the blit type itself: Register passes it at static initialisation, before
// Prepare has registered the types. It is called inside the loop, so its cost is part of each
// draw, the same way for all three types.
void BM_Sprite(benchmark::State& state, CBlitType* (*type)())
{
    Prepare();
    CFrame sprite, screen;
    MakeSprite(sprite);
    MakePattern(screen, kScreenWidth, kScreenHeight, 16);
    for (auto _ : state)
    {
        screen.DrawAt(&sprite, 300, 200, type());
        benchmark::ClobberMemory();
    }
}

// ---- Scaling beside SDL_BlitScaled --------------------------------------------------------

void BM_ScaleOurs(benchmark::State& state, uint32_t sourceDepth, uint32_t destDepth)
{
    Prepare();
    CFrame source, dest;
    MakePattern(source, 640, 480, sourceDepth);
    dest.Create(kScreenWidth, kScreenHeight, destDepth);
    // Edges, not sizes, in the order left, top, right, bottom. Both axes scale by 1.25.
    const FrameRect sourceRect{0, 0, 640, 480}, destRect{0, 0, kScreenWidth, kScreenHeight};
    for (auto _ : state)
    {
        dest.BlitPreclipped(&source, &sourceRect, &destRect, GetNormalScaleBlitType());
        benchmark::ClobberMemory();
    }
}

// The peer of BM_ScaleOurs: same sizes, with SDL pixel formats in place of depths.
void BM_ScaleSdl(benchmark::State& state, uint32_t sourceFormat, uint32_t destFormat)
{
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, sourceFormat);
    SDL_Surface* dest = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, destFormat);
    // Filled row by row over the whole pitch, which may be wider than the pixels. memset keeps the
    // low byte of y * 3, so row 100 is filled with 300 - 256 = 44.
    for (int y = 0; y < 480; ++y)
        std::memset(static_cast<uint8_t*>(source->pixels) + y * source->pitch, y * 3, size_t(source->pitch));
    // SDL writes the clipped rectangle back into this one. It covers the target exactly, so it
    // stays the same from one iteration to the next.
    SDL_Rect rect{0, 0, kScreenWidth, kScreenHeight};
    for (auto _ : state)
    {
        SDL_BlitScaled(source, nullptr, dest, &rect);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(dest);
}

// ---- Wrapped and tiled fills beside pixman's repeating composite ---------------------------

void BM_FillOurs(benchmark::State& state, CBlitType* (*type)(), int size, uint32_t sourceDepth, uint32_t destDepth)
{
    Prepare();
    CFrame texture, dest;
    // The height follows from the size: 64 gives a 64 x 64 texture, and 50 gives 50 x 30.
    MakePattern(texture, size, size == 64 ? 64 : 30, sourceDepth);
    dest.Create(kScreenWidth, kScreenHeight, destDepth);
    // Phase 5, 3: the fill starts inside the texture.
    const FrameRect sourceRect{5, 3, 5 + kScreenWidth, 3 + kScreenHeight};
    // The source rectangle has this same 800 x 600 size and so runs far past the texture's edges;
    // repeating the texture is left to the blit type.
    const FrameRect destRect{0, 0, kScreenWidth, kScreenHeight};
    for (auto _ : state)
    {
        dest.BlitPreclipped(&texture, &sourceRect, &destRect, type());
        benchmark::ClobberMemory();
    }
}

// The peer of BM_FillOurs, with the texture's height passed in rather than derived.
void BM_FillPixman(benchmark::State& state, int width, int height, pixman_format_code_t sourceFormat,
                   pixman_format_code_t destFormat)
{
    // Pixman wants strides in whole 32-bit words, so the row is rounded up to a multiple of 4: 50
    // pixels at 24 bits are 150 bytes and become 152.
    const int sourceStride = (width * PIXMAN_FORMAT_BPP(sourceFormat) / 8 + 3) & ~3;
    std::vector<uint32_t> sourceBits(size_t(sourceStride) * height / 4 + 1, 0x5A3C96E1u);
    const int destStride = kScreenWidth * PIXMAN_FORMAT_BPP(destFormat) / 8;
    std::vector<uint32_t> destBits(size_t(destStride) * kScreenHeight / 4);
    // Pixman uses the vectors' memory without owning it, so the vectors must outlive both images.
    pixman_image_t* source = pixman_image_create_bits(sourceFormat, width, height, sourceBits.data(), sourceStride);
    pixman_image_t* dest =
        pixman_image_create_bits(destFormat, kScreenWidth, kScreenHeight, destBits.data(), destStride);
    // Without a repeat, everything outside the 64 x 64 or 50 x 30 source would read as transparent
    // and most of the target would be filled with zeros.
    pixman_image_set_repeat(source, PIXMAN_REPEAT_NORMAL);
    for (auto _ : state)
    {
        // The source starts at 5, 3 to match the phase of BM_FillOurs; the mask and target offsets
        // are 0.
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dest, 5, 3, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(source);
    pixman_image_unref(dest);
}

// ---- Sub-pixel lines beside AGG ------------------------------------------------------------

struct Line
{
    double x1, y1, x2, y2;
};

// Built once and shared, so both renderers draw the same 1,000 lines in the same order.
const std::vector<Line>& Lines()
{
    static const std::vector<Line> lines = [] {
        std::vector<Line> out;
        uint32_t seed = 12345;
        auto next = [&seed](double range) {
            // The unsigned product wraps modulo 2^32, which the generator relies on. The upper 24
            // bits then make a fraction from 0 up to but not including 1: a seed of 0x80000000
            // gives half the range.
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24) * range;
        };
        for (int i = 0; i < 1000; ++i)
        {
            // Starts lie inside the screen, but ends lie up to 60 pixels away on each axis and may
            // fall outside it: x = 790 can lead to 840. Clipping is therefore part of the work.
            // The order of the calls to next decides the lines, so changing it changes the scene.
            const double x = next(kScreenWidth), y = next(kScreenHeight);
            out.push_back({x, y, x + next(120.0) - 60.0, y + next(120.0) - 60.0});
        }
        return out;
    }();
    return lines;
}

void BM_LinesOurs(benchmark::State& state, uint32_t depth)
{
    Prepare();
    CFrame frame;
    frame.Create(kScreenWidth, kScreenHeight, depth);
    const CColor colour(240, 200, 80);
    for (auto _ : state)
    {
        for (const Line& l : Lines())
            frame.DrawLineSubPixel(float(l.x1), float(l.y1), float(l.x2), float(l.y2), colour);
        benchmark::ClobberMemory();
    }
}

// Each AGG object refers to the one declared before it, from the buffer up to the rasterizer, so
// the order of declaration matters. bytes must be the pixel size of PixelFormat, since both the
// buffer's size and its stride come from it.
template <class PixelFormat>
void BM_LinesAgg(benchmark::State& state, int bytes)
{
    std::vector<uint8_t> bits(size_t(kScreenWidth) * kScreenHeight * bytes);
    agg::rendering_buffer buffer(bits.data(), kScreenWidth, kScreenHeight, kScreenWidth * bytes);
    PixelFormat format(buffer);
    agg::renderer_base<PixelFormat> base(format);
    agg::line_profile_aa profile(1.0, agg::gamma_none());
    agg::renderer_outline_aa<agg::renderer_base<PixelFormat>> renderer(base, profile);
    agg::rasterizer_outline_aa<agg::renderer_outline_aa<agg::renderer_base<PixelFormat>>> rasterizer(renderer);
    renderer.color(agg::rgba8(240, 200, 80));
    for (auto _ : state)
    {
        for (const Line& l : Lines())
        {
            rasterizer.move_to_d(l.x1, l.y1);
            rasterizer.line_to_d(l.x2, l.y2);
            // false leaves the path open. Rendering also empties the collected vertices, so the
            // next line starts on its own.
            rasterizer.render(false);
        }
        benchmark::ClobberMemory();
    }
}

// ---- Registration -------------------------------------------------------------------------

bool Register()
{
    benchmark::RegisterBenchmark("Sprite64x32/565/normal", BM_Sprite, &GetNormalBlitType);
    benchmark::RegisterBenchmark("Sprite64x32/565/shadow", BM_Sprite, &GetShadowBlitType);
    benchmark::RegisterBenchmark("Sprite64x32/565/amplify", BM_Sprite, &GetBlendAmplifyLightBlitType);
    Bench_AddRatio("64x32 sprite 565: shadow vs Normal", "Sprite64x32/565/shadow", "Sprite64x32/565/normal");
    Bench_AddRatio("64x32 sprite 565: amplify vs Normal", "Sprite64x32/565/amplify", "Sprite64x32/565/normal");

    benchmark::RegisterBenchmark("Scale640To800/565/ours", BM_ScaleOurs, 16u, 16u);
    benchmark::RegisterBenchmark("Scale640To800/565/sdl", BM_ScaleSdl, uint32_t(SDL_PIXELFORMAT_RGB565),
                                 uint32_t(SDL_PIXELFORMAT_RGB565));
    benchmark::RegisterBenchmark("Scale640To800/24to32/ours", BM_ScaleOurs, 24u, 32u);
    // BGR24 names the bytes in memory order. Pixman's r8g8b8, used for the fills below, names them
    // from the high bits down, which on a little-endian machine is the same layout.
    benchmark::RegisterBenchmark("Scale640To800/24to32/sdl", BM_ScaleSdl, uint32_t(SDL_PIXELFORMAT_BGR24),
                                 uint32_t(SDL_PIXELFORMAT_ARGB8888));
    Bench_AddRatio("Normal Scale 565: ours vs SDL_BlitScaled", "Scale640To800/565/ours", "Scale640To800/565/sdl");
    Bench_AddRatio("Normal Scale 24 to 32: ours vs SDL_BlitScaled", "Scale640To800/24to32/ours",
                   "Scale640To800/24to32/sdl");

    benchmark::RegisterBenchmark("Wrapped64/565/ours", BM_FillOurs, &GetWrappedBlitType, 64, 16u, 16u);
    benchmark::RegisterBenchmark("Wrapped64/565/pixman", BM_FillPixman, 64, 64, PIXMAN_r5g6b5, PIXMAN_r5g6b5);
    benchmark::RegisterBenchmark("Wrapped64/24to32/ours", BM_FillOurs, &GetWrappedBlitType, 64, 24u, 32u);
    benchmark::RegisterBenchmark("Wrapped64/24to32/pixman", BM_FillPixman, 64, 64, PIXMAN_r8g8b8, PIXMAN_a8r8g8b8);
    benchmark::RegisterBenchmark("Tiled50x30/565/ours", BM_FillOurs, &GetTiledNormalBlitType, 50, 16u, 16u);
    benchmark::RegisterBenchmark("Tiled50x30/565/pixman", BM_FillPixman, 50, 30, PIXMAN_r5g6b5, PIXMAN_r5g6b5);
    benchmark::RegisterBenchmark("Tiled50x30/24to32/ours", BM_FillOurs, &GetTiledNormalBlitType, 50, 24u, 32u);
    benchmark::RegisterBenchmark("Tiled50x30/24to32/pixman", BM_FillPixman, 50, 30, PIXMAN_r8g8b8, PIXMAN_a8r8g8b8);
    for (const char* fill : {"Wrapped64", "Tiled50x30"})
        for (const char* pair : {"565", "24to32"})
        {
            // Must rebuild the registered names exactly, such as "Wrapped64/565/" plus "ours" or
            // "pixman", since the ratio finds its two benchmarks by name.
            const std::string base = std::string(fill) + "/" + pair + "/";
            Bench_AddRatio(std::string(fill) + " fill " + pair + ": ours vs pixman repeat", base + "ours",
                           base + "pixman");
        }

    benchmark::RegisterBenchmark("Lines1000/565/ours", BM_LinesOurs, 16u);
    // The second argument is the pixel size and has to agree with the template argument: 2 for
    // rgb565, 4 for bgra32.
    benchmark::RegisterBenchmark("Lines1000/565/agg", BM_LinesAgg<agg::pixfmt_rgb565>, 2);
    benchmark::RegisterBenchmark("Lines1000/32/ours", BM_LinesOurs, 32u);
    benchmark::RegisterBenchmark("Lines1000/32/agg", BM_LinesAgg<agg::pixfmt_bgra32>, 4);
    Bench_AddRatio("1000 sub-pixel lines 565: ours vs AGG outline AA", "Lines1000/565/ours", "Lines1000/565/agg");
    Bench_AddRatio("1000 sub-pixel lines 32: ours vs AGG outline AA", "Lines1000/32/ours", "Lines1000/32/agg");
    return true;
}

// Exists for its initialiser, which registers everything before the benchmarks are run.
const bool g_registered = Register();
} // namespace
