// The transformed frame draw and the shape fill beside SDL2's scaled blit
// (per-pixel alpha, nearest sampling) of the same image into the same
// 32-bit target.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "blit/BlitTypeRegistration.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"

namespace
{
// Times CFrame's transformed draw and shape fill, and SDL's scaled blit as the yardstick for the
// former. Each benchmark builds its own Scene, and the SDL one wraps that scene's pixels in
// surfaces, so both sides read and write the same kind of memory. The two blits report pixels as
// items, which allows for targets of slightly different size; the shape fill reports time only.
constexpr uint32_t kTargetWidth = 640;
constexpr uint32_t kTargetHeight = 480;
constexpr uint32_t kSprite = 64;

// Opaque middle, translucent rim: the renderers' three cases all occur.
void MakeSprite(CFrame& sprite)
{
    sprite.Create(kSprite, kSprite, 32);
    const uint32_t* rows = sprite.GetPlane0RowOffsets();
    for (uint32_t y = 0; y < kSprite; ++y)
        for (uint32_t x = 0; x < kSprite; ++x)
        {
            uint8_t* p = sprite.GetBits() + (size_t(rows[y]) + x) * 4;
            // The rim is 4 pixels wide, which leaves an opaque middle of 56 x 56.
            const bool rim = x < 4 || y < 4 || x >= kSprite - 4 || y >= kSprite - 4;
            p[0] = uint8_t(x * 4);
            p[1] = uint8_t(y * 4);
            p[2] = 200;
            p[3] = rim ? 96 : 255;
        }
}

// The tables and blit types are set up before anything is drawn. Both calls run again for every
// Scene built, so they have to bear repeating.
struct Scene
{
    CFrame target;
    CFrame sprite;
    Scene()
    {
        BuildPixelTables();
        RegisterBlitTypes();
        target.Create(kTargetWidth, kTargetHeight, 32);
        MakeSprite(sprite);
    }
};

void BM_BlitXTransformed(benchmark::State& state)
{
    Scene scene;
    BlitXParams p;
    p.source = &scene.sprite;
    p.x = 320.5f;
    p.y = 240.25f;
    // The middle of the sprite, 32, is the origin on both axes.
    p.originX = p.originY = kSprite / 2;
    p.angle = float(state.range(0));
    // Benchmark arguments are integers, so the scale comes in tenths: 17 means 1.7.
    p.scaleX = p.scaleY = float(state.range(1)) / 10.0f;
    p.tint = state.range(2) ? 0xFFFF8040u : 0xFFFFFFFFu;
    for (auto _ : state)
    {
        scene.target.BlitX(&p);
        benchmark::ClobberMemory();
    }
    // Read after the loop because the draws fill in outRect; nothing here sets it.
    state.SetItemsProcessed(int64_t(state.iterations()) * (p.outRect.right - p.outRect.left) *
                            (p.outRect.bottom - p.outRect.top));
}
// angle, scale x 10, tinted
BENCHMARK(BM_BlitXTransformed)->Args({30, 10, 0})->Args({30, 10, 1})->Args({0, 17, 0})->Args({0, 7, 0});

void BM_SdlBlitScaled(benchmark::State& state)
{
    Scene scene;
    // The surfaces borrow the frames' pixels, so the scene must outlive them. The pitch takes rows
    // to lie 64 * 4 = 256 bytes apart, without gaps.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(scene.sprite.GetBits(), kSprite, kSprite, 32, kSprite * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(scene.target.GetBits(), kTargetWidth, kTargetHeight, 32,
                                                             kTargetWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    // Rounded down: 64 * 17 / 10 gives 108, and 64 * 7 / 10 gives 44.
    const int size = int(kSprite * state.range(0) / 10);
    SDL_Rect to{320 - size / 2, 240 - size / 2, size, size};
    for (auto _ : state)
    {
        // A fresh copy each time, since SDL writes the clipped rectangle back.
        SDL_Rect dest = to;
        SDL_BlitScaled(source, nullptr, target, &dest);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * size * size);
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}
// scale x 10
BENCHMARK(BM_SdlBlitScaled)->Arg(17)->Arg(7);

void BM_RenderShape2DTriangle(benchmark::State& state)
{
    Scene scene;
    // The 4 passed to the shape is the length of this array and must change with it.
    const uint32_t commands[] = {0, 1, 1, 4};
    const float vertices[] = {100.5f, 50.25f, 540.0f, 120.75f, 260.25f, 430.5f};
    Shape2D shape{4, commands, vertices};
    Shape2DOptions options;
    options.color = 0xC0F0A020u;
    options.flags = uint8_t(state.range(0));
    for (auto _ : state)
    {
        scene.target.RenderShape2D(&shape, &options);
        benchmark::ClobberMemory();
    }
}
// additive
BENCHMARK(BM_RenderShape2DTriangle)->Arg(0)->Arg(1);
} // namespace
