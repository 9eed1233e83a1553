// Our blitters beside the physical limit (memcpy, memset of the same bytes),
// SDL2's SDL_BlitSurface and pixman's pixman_image_composite32, on the same
// buffers in the same run. Each library draws the same image in its own
// source format: ours run-length 5-6-5 with alpha planes, SDL's and pixman's
// ARGB8888 (pixman's premultiplied).
//
// Cases: an 800 x 600 opaque copy; sprites of 16 x 16, 64 x 32 and 128 x 128
// with 0 %, 50 % and 90 % transparent pixels and translucent edges, drawn
// whole and clipped; a typical frame (background, 150 bricks, 8 balls, 200
// translucent particles, a score bar) into 565 and 32-bit frames.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "blit/BlitTypeRegistration.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"
#include "support/RleFrames.h"

namespace
{
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// ---- Images -----------------------------------------------------------------------

// Straight (not premultiplied) ARGB8888 words.
struct Image
{
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

// A gradient with some texture, covered by an ellipse that leaves the given
// share of pixels transparent, with a translucent rim about two pixels wide.
// A share of 0 covers the whole rectangle with a translucent one-pixel rim.
Image MakeSprite(int width, int height, double transparentShare, uint32_t seed)
{
    Image image{width, height, std::vector<uint32_t>(size_t(width) * height)};
    const double k = std::sqrt(4.0 * (1.0 - transparentShare) / M_PI);
    const double a = k * width / 2.0, b = k * height / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint32_t alpha;
            if (transparentShare <= 0.0)
                alpha = (x == 0 || y == 0 || x == width - 1 || y == height - 1) ? 128 : 255;
            else
            {
                const double dx = (x + 0.5 - width / 2.0) / a, dy = (y + 0.5 - height / 2.0) / b;
                const double d = std::sqrt(dx * dx + dy * dy);
                const double rim = 2.0 / std::min(a, b);
                alpha = d >= 1.0 ? 0 : d <= 1.0 - rim ? 255 : uint32_t(1 + 253 * (1.0 - d) / rim);
            }
            const uint32_t r = uint32_t(x * 255 / std::max(1, width - 1));
            const uint32_t g = uint32_t(y * 255 / std::max(1, height - 1));
            const uint32_t blue = ((uint32_t(x / 4) ^ uint32_t(y / 4) ^ seed) * 37) & 0xFF;
            image.argb[size_t(y) * width + x] = alpha << 24 | r << 16 | g << 8 | blue;
        }
    return image;
}

// A soft dot: every covered pixel translucent.
Image MakeParticle(int size)
{
    Image image{size, size, std::vector<uint32_t>(size_t(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
            const double d = std::sqrt(dx * dx + dy * dy) / (size / 2.0);
            const uint32_t alpha = d >= 1.0 ? 0 : uint32_t(1 + 200 * (1.0 - d));
            image.argb[size_t(y) * size + x] = alpha << 24 | 0xFFC040;
        }
    return image;
}

// The score bar: a translucent band with opaque digit-like blocks.
Image MakeScoreBar()
{
    Image image{kScreenWidth, 32, std::vector<uint32_t>(size_t(kScreenWidth) * 32)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
        {
            const bool glyph = y > 6 && y < 26 && (x % 20) < 12 && x < 300 && ((x / 3 + y / 3) % 3 != 0);
            image.argb[size_t(y) * kScreenWidth + x] = glyph ? 0xFFFFFFFF : 0xA0203040;
        }
    return image;
}

Image MakeBackground()
{
    Image image{kScreenWidth, kScreenHeight, std::vector<uint32_t>(size_t(kScreenWidth) * kScreenHeight)};
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            image.argb[size_t(y) * kScreenWidth + x] =
                0xFF000000u | uint32_t(x * 255 / kScreenWidth) << 16 | uint32_t(y * 255 / kScreenHeight) << 8 | 0x40;
    return image;
}

// ---- Our frames -------------------------------------------------------------------

void MakeOurSprite(CFrame& frame, const Image& image)
{
    std::vector<uint32_t> values(image.argb.size());
    std::vector<uint8_t> alpha(image.argb.size());
    for (size_t i = 0; i < image.argb.size(); ++i)
    {
        const uint32_t p = image.argb[i];
        values[i] = RgbToPixel16((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        alpha[i] = uint8_t(p >> 24);
    }
    MakeRleAlphaFrame(frame, values.data(), alpha.data(), uint32_t(image.width), uint32_t(image.height), 16);
}

// A plain frame of the given depth holding the image's colours.
void MakeOurPlain(CFrame& frame, const Image& image, uint32_t depth)
{
    frame.Create(uint32_t(image.width), uint32_t(image.height), depth);
    uint8_t* bits = frame.GetBits();
    for (size_t i = 0; i < image.argb.size(); ++i)
    {
        const uint32_t p = image.argb[i];
        if (depth == 16)
        {
            const uint16_t v = RgbToPixel16((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            std::memcpy(bits + 2 * i, &v, 2);
        }
        else
            std::memcpy(bits + 4 * i, &p, 4);
    }
}

// ---- SDL and pixman images -----------------------------------------------------------

struct SdlSurface
{
    SDL_Surface* surface = nullptr;
    ~SdlSurface()
    {
        if (surface)
            SDL_FreeSurface(surface);
    }
};

std::unique_ptr<SdlSurface> MakeSdl(const Image& image, uint32_t format)
{
    auto s = std::make_unique<SdlSurface>();
    s->surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->surface->pixels) + y * s->surface->pitch,
                    image.argb.data() + size_t(y) * image.width, size_t(image.width) * 4);
    if (format != SDL_PIXELFORMAT_ARGB8888)
    {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s->surface, format, 0);
        SDL_FreeSurface(s->surface);
        s->surface = converted;
    }
    return s;
}

std::unique_ptr<SdlSurface> MakeSdlScreen(uint32_t format)
{
    auto s = std::make_unique<SdlSurface>();
    s->surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, format);
    return s;
}

struct PixmanImage
{
    std::vector<uint32_t> bits;
    pixman_image_t* image = nullptr;
    ~PixmanImage()
    {
        if (image)
            pixman_image_unref(image);
    }
};

std::unique_ptr<PixmanImage> MakePixman(const Image& image)
{
    auto p = std::make_unique<PixmanImage>();
    p->bits.resize(image.argb.size());
    for (size_t i = 0; i < image.argb.size(); ++i)
    {
        const uint32_t c = image.argb[i], a = c >> 24;
        auto premultiply = [a](uint32_t v) { return (v * a + 127) / 255; };
        p->bits[i] = a << 24 | premultiply((c >> 16) & 0xFF) << 16 | premultiply((c >> 8) & 0xFF) << 8 |
                     premultiply(c & 0xFF);
    }
    p->image =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, image.width, image.height, p->bits.data(), image.width * 4);
    return p;
}

std::unique_ptr<PixmanImage> MakePixmanScreen(pixman_format_code_t format)
{
    auto p = std::make_unique<PixmanImage>();
    const int bytes = PIXMAN_FORMAT_BPP(format) / 8;
    p->bits.resize(size_t(kScreenWidth) * kScreenHeight * bytes / 4);
    p->image = pixman_image_create_bits(format, kScreenWidth, kScreenHeight, p->bits.data(), kScreenWidth * bytes);
    return p;
}

// ---- One image in every library's form -------------------------------------------------

struct Drawable
{
    CFrame ours;
    std::unique_ptr<SdlSurface> sdl;    // ARGB8888, blended
    std::unique_ptr<SdlSurface> sdlRle; // the same with SDL_SetSurfaceRLE
    std::unique_ptr<PixmanImage> pixman;

    explicit Drawable(const Image& image)
    {
        MakeOurSprite(ours, image);
        sdl = MakeSdl(image, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(sdl->surface, SDL_BLENDMODE_BLEND);
        sdlRle = MakeSdl(image, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(sdlRle->surface, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(sdlRle->surface, 1);
        pixman = MakePixman(image);
    }
};

// The screens of one depth in every library's form.
struct Screens
{
    CFrame ours;
    std::unique_ptr<SdlSurface> sdl;
    std::unique_ptr<PixmanImage> pixman;

    explicit Screens(uint32_t depth)
    {
        ours.Create(kScreenWidth, kScreenHeight, depth);
        sdl = MakeSdlScreen(depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888);
        pixman = MakePixmanScreen(depth == 16 ? PIXMAN_r5g6b5 : PIXMAN_x8r8g8b8);
    }
};

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    BuildPixelTables();
    RegisterBlitTypes();
}

enum class Library
{
    Ours,
    Sdl,
    SdlRle,
    Pixman,
};

const char* NameOf(Library library)
{
    switch (library)
    {
    case Library::Ours:
        return "ours";
    case Library::Sdl:
        return "sdl";
    case Library::SdlRle:
        return "sdl_rle";
    default:
        return "pixman";
    }
}

void Draw(Library library, Drawable& d, Screens& screens, int x, int y)
{
    switch (library)
    {
    case Library::Ours:
        screens.ours.DrawAt(&d.ours, x, y, GetTransparentMaskBlitType());
        break;
    case Library::Sdl:
    case Library::SdlRle: {
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(library == Library::Sdl ? d.sdl->surface : d.sdlRle->surface, nullptr, screens.sdl->surface,
                        &at);
        break;
    }
    case Library::Pixman:
        pixman_image_composite32(PIXMAN_OP_OVER, d.pixman->image, nullptr, screens.pixman->image, 0, 0, 0, 0, x, y,
                                 pixman_image_get_width(d.pixman->image),
                                 pixman_image_get_height(d.pixman->image));
        break;
    }
}

// ---- The opaque copy ------------------------------------------------------------------

struct OpaqueCopy
{
    Image image = MakeBackground();
    CFrame ours;
    std::unique_ptr<SdlSurface> sdl;
    std::unique_ptr<PixmanImage> pixman;
    Screens screens{16};
    std::vector<uint8_t> from, to;

    OpaqueCopy()
    {
        MakeOurPlain(ours, image, 16);
        sdl = MakeSdl(image, SDL_PIXELFORMAT_RGB565);
        SDL_SetSurfaceBlendMode(sdl->surface, SDL_BLENDMODE_NONE);
        const size_t bytes = size_t(kScreenWidth) * kScreenHeight * 2;
        from.assign(ours.GetBits(), ours.GetBits() + bytes);
        to.resize(bytes);
        pixman = std::make_unique<PixmanImage>();
        pixman->bits.resize(bytes / 4);
        std::memcpy(pixman->bits.data(), from.data(), bytes);
        pixman->image = pixman_image_create_bits(PIXMAN_r5g6b5, kScreenWidth, kScreenHeight, pixman->bits.data(),
                                                 kScreenWidth * 2);
    }
};

OpaqueCopy& Copy()
{
    Prepare();
    static OpaqueCopy copy;
    return copy;
}

void BM_CopyMemcpy(benchmark::State& state)
{
    OpaqueCopy& c = Copy();
    for (auto _ : state)
    {
        std::memcpy(c.to.data(), c.from.data(), c.to.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.to.size()));
}

void BM_CopyMemset(benchmark::State& state)
{
    OpaqueCopy& c = Copy();
    for (auto _ : state)
    {
        std::memset(c.to.data(), 0x5A, c.to.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.to.size()));
}

void BM_CopyOurs(benchmark::State& state)
{
    OpaqueCopy& c = Copy();
    CBlitType* normal = GetNormalBlitType();
    normal->SetOpacity(1.0f);
    for (auto _ : state)
    {
        c.screens.ours.DrawAt(&c.ours, 0, 0, normal);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.to.size()));
}

void BM_CopySdl(benchmark::State& state)
{
    OpaqueCopy& c = Copy();
    for (auto _ : state)
    {
        SDL_BlitSurface(c.sdl->surface, nullptr, c.screens.sdl->surface, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.to.size()));
}

void BM_CopyPixman(benchmark::State& state)
{
    OpaqueCopy& c = Copy();
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, c.pixman->image, nullptr, c.screens.pixman->image, 0, 0, 0, 0, 0, 0,
                                 kScreenWidth, kScreenHeight);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.to.size()));
}

// ---- Sprites --------------------------------------------------------------------------

struct SpriteCase
{
    int width, height, transparentPercent;
};
constexpr SpriteCase kSprites[] = {{16, 16, 0},  {16, 16, 50},  {16, 16, 90},  {64, 32, 0},   {64, 32, 50},
                                   {64, 32, 90}, {128, 128, 0}, {128, 128, 50}, {128, 128, 90}};

Screens& ScreensOf(uint32_t depth)
{
    Prepare();
    static Screens s16(16), s32(32);
    return depth == 16 ? s16 : s32;
}

Drawable& SpriteOf(const SpriteCase& c)
{
    Prepare();
    static std::vector<std::unique_ptr<Drawable>> sprites;
    if (sprites.empty())
        for (const SpriteCase& s : kSprites)
            sprites.push_back(
                std::make_unique<Drawable>(MakeSprite(s.width, s.height, s.transparentPercent / 100.0, 7)));
    return *sprites[size_t(&c - kSprites)];
}

// 16 draws per iteration over a grid of positions; clipped draws hang half
// the sprite over the screen's left or top edge.
void BM_Sprite(benchmark::State& state, Library library, const SpriteCase* c, uint32_t depth, bool clipped)
{
    Drawable& sprite = SpriteOf(*c);
    Screens& screens = ScreensOf(depth);
    for (auto _ : state)
    {
        for (int i = 0; i < 16; ++i)
        {
            const int x = clipped ? (i % 2 ? -c->width / 2 : 100 + 40 * i) : 20 + 40 * i;
            const int y = clipped ? (i % 2 ? 30 * i : -c->height / 2) : 30 + 25 * i;
            Draw(library, sprite, screens, x, y);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 16);
}

// ---- The typical frame ------------------------------------------------------------------

struct TypicalFrame
{
    Drawable brick{MakeSprite(64, 32, 0.0, 3)};
    Drawable ball{MakeSprite(16, 16, 0.5, 5)};
    Drawable particle{MakeParticle(16)};
    Drawable scoreBar{MakeScoreBar()};
    Image backgroundImage = MakeBackground();
    CFrame ours16, ours32;
    std::unique_ptr<SdlSurface> sdl16, sdl32;
    std::unique_ptr<PixmanImage> pixman;

    TypicalFrame()
    {
        MakeOurPlain(ours16, backgroundImage, 16);
        MakeOurPlain(ours32, backgroundImage, 32);
        sdl16 = MakeSdl(backgroundImage, SDL_PIXELFORMAT_RGB565);
        sdl32 = MakeSdl(backgroundImage, SDL_PIXELFORMAT_RGB888);
        SDL_SetSurfaceBlendMode(sdl16->surface, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(sdl32->surface, SDL_BLENDMODE_NONE);
        pixman = MakePixman(backgroundImage);
    }
};

TypicalFrame& Typical()
{
    Prepare();
    static TypicalFrame frame;
    return frame;
}

void BM_TypicalFrame(benchmark::State& state, Library library, uint32_t depth)
{
    TypicalFrame& t = Typical();
    Screens& screens = ScreensOf(depth);
    for (auto _ : state)
    {
        switch (library)
        {
        case Library::Ours:
            screens.ours.DrawAt(depth == 16 ? &t.ours16 : &t.ours32, 0, 0, GetNormalBlitType());
            break;
        case Library::Sdl:
        case Library::SdlRle:
            SDL_BlitSurface(depth == 16 ? t.sdl16->surface : t.sdl32->surface, nullptr, screens.sdl->surface, nullptr);
            break;
        case Library::Pixman:
            pixman_image_composite32(PIXMAN_OP_SRC, t.pixman->image, nullptr, screens.pixman->image, 0, 0, 0, 0, 0, 0,
                                     kScreenWidth, kScreenHeight);
            break;
        }
        for (int i = 0; i < 150; ++i)
            Draw(library, t.brick, screens, 16 + (i % 15) * 51, 60 + (i / 15) * 34);
        for (int i = 0; i < 8; ++i)
            Draw(library, t.ball, screens, 100 + 80 * i, 450 + 7 * i);
        for (int i = 0; i < 200; ++i)
            Draw(library, t.particle, screens, (i * 97) % (kScreenWidth - 8) - 4, (i * 61) % (kScreenHeight - 8) - 4);
        Draw(library, t.scoreBar, screens, 0, 0);
        benchmark::ClobberMemory();
    }
}

// ---- Registration -----------------------------------------------------------------------

std::string SpriteName(Library library, const SpriteCase& c, uint32_t depth, bool clipped)
{
    return std::string("Sprite/") + NameOf(library) + "/" + std::to_string(depth) + "/" + std::to_string(c.width) +
           "x" + std::to_string(c.height) + "/" + std::to_string(c.transparentPercent) + "pct/" +
           (clipped ? "clipped" : "whole");
}

bool Register()
{
    benchmark::RegisterBenchmark("Copy800x600/memcpy", BM_CopyMemcpy);
    benchmark::RegisterBenchmark("Copy800x600/memset", BM_CopyMemset);
    benchmark::RegisterBenchmark("Copy800x600/ours", BM_CopyOurs);
    benchmark::RegisterBenchmark("Copy800x600/sdl", BM_CopySdl);
    benchmark::RegisterBenchmark("Copy800x600/pixman", BM_CopyPixman);
    Bench_AddRatio("opaque 565 copy: ours vs memcpy", "Copy800x600/ours", "Copy800x600/memcpy", 0.8);
    Bench_AddRatio("opaque 565 copy: ours vs memset", "Copy800x600/ours", "Copy800x600/memset");
    Bench_AddRatio("opaque 565 copy: ours vs SDL", "Copy800x600/ours", "Copy800x600/sdl");
    Bench_AddRatio("opaque 565 copy: ours vs pixman SRC", "Copy800x600/ours", "Copy800x600/pixman");

    for (const SpriteCase& c : kSprites)
        for (uint32_t depth : {16u, 32u})
            for (bool clipped : {false, true})
            {
                for (Library library : {Library::Ours, Library::Sdl, Library::SdlRle, Library::Pixman})
                    benchmark::RegisterBenchmark(SpriteName(library, c, depth, clipped).c_str(), BM_Sprite, library,
                                                 &c, depth, clipped);
                const std::string ours = SpriteName(Library::Ours, c, depth, clipped);
                const std::string tail = ours.substr(std::string("Sprite/ours/").size());
                Bench_AddRatio(tail + " vs SDL alpha", ours, SpriteName(Library::Sdl, c, depth, clipped),
                               depth == 16 ? 1.5 : 0.0);
                Bench_AddRatio(tail + " vs SDL RLE alpha", ours, SpriteName(Library::SdlRle, c, depth, clipped));
                Bench_AddRatio(tail + " vs pixman OVER", ours, SpriteName(Library::Pixman, c, depth, clipped),
                               depth == 16 ? 1.0 : 0.0);
            }

    for (uint32_t depth : {16u, 32u})
    {
        for (Library library : {Library::Ours, Library::Sdl, Library::SdlRle, Library::Pixman})
        {
            const std::string name = "TypicalFrame/" + std::string(NameOf(library)) + "/" + std::to_string(depth);
            benchmark::RegisterBenchmark(name.c_str(), BM_TypicalFrame, library, depth)->Unit(benchmark::kMillisecond);
        }
        const std::string ours = "TypicalFrame/ours/" + std::to_string(depth);
        Bench_AddTime("typical frame into " + std::to_string(depth) + "-bit, ours", ours, 2.0);
        for (const char* peer : {"sdl", "sdl_rle", "pixman"})
            Bench_AddRatio("typical frame " + std::to_string(depth) + "-bit: ours vs " + peer, ours,
                           "TypicalFrame/" + std::string(peer) + "/" + std::to_string(depth));
    }
    return true;
}

const bool g_registered = Register();
} // namespace
