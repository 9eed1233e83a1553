// Our blitters beside the physical limit (memcpy, memset of the same bytes),
// SDL2's SDL_BlitSurface and pixman's pixman_image_composite32, on the same
// buffers. Each library draws the same image in its own source format: ours
// run-length 5-6-5 with alpha planes onto 565 and plain 32-bit with alpha
// onto 32-bit frames (the forms the converter makes for each screen depth),
// SDL's ARGB8888 (also with SDL_SetSurfaceRLE), pixman's premultiplied
// a8r8g8b8.
//
// Cases: an 800 x 600 opaque copy in one block and a 640 x 480 one into the
// wider screen; a 1 x 1 blit; antialiased balls of 8 x 8 to 128 x 128 at
// every 16-byte alignment of the destination; sprites of 16 x 16, 64 x 32
// and 128 x 128 with 0 %, 50 % and 90 % transparent pixels and translucent
// edges; each drawn whole and clipped; a typical frame (background, 150
// bricks, 8 balls, 200 translucent particles, a score bar) into 565 and
// 32-bit frames.
//
// Before any timing every library draws every image onto the same background
// and the pixels are compared with ours; more than three steps apart in a
// 5-6-5 channel stops the program. The ratios come from interleaved runs
// (BenchMain.h); each case is also a Google Benchmark of its own. Cases onto
// 565 add "ours_runs": ours with the small-sprite form off, so the table
// shows what the form gains over the run-length renderers.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "blit/BlitTypeRegistration.h"
#include "blit/SmallSpriteBlit.h"
#include "blit/TestSeams.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/CSmallSpriteFormProperty.h"
#include "images/PixelFormat.h"
#include "tests/support/RleFrames.h"

namespace
{
// The screen size that the frames, surfaces and pixman buffers share. Several placements below are
// worked out so that the largest images just fit it, so a smaller screen would turn whole draws
// into clipped ones.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// ---- Images -----------------------------------------------------------------------

// Straight (not premultiplied) ARGB8888 words.
struct Image
{
    int width = 0, height = 0;
    // Row-major without padding: pixel (x, y) is argb[y * width + x], and the makers and
    // converters below index it that way.
    std::vector<uint32_t> argb;
};

// A gradient with some texture, covered by an ellipse that leaves the given
// share of pixels transparent, with a translucent rim about two pixels wide.
// A share of 0 covers the whole rectangle with a translucent one-pixel rim.
Image MakeSprite(int width, int height, double transparentShare, uint32_t seed)
{
    Image image{width, height, std::vector<uint32_t>(size_t(width) * height)};
    // The ellipse's semi-axes are k times half the sides, so its area is pi * k * k * width *
    // height / 4; setting that to the covered share gives k. For 128 x 128 at 50 %, k is 0.798 and
    // both semi-axes are about 51 pixels, which covers 8,192 of the 16,384 pixels.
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
                // Distances are taken from the pixel's centre, hence the 0.5, and scaled by the
                // semi-axes, so d is 1 on the ellipse's edge whatever its proportions.
                const double dx = (x + 0.5 - width / 2.0) / a, dy = (y + 0.5 - height / 2.0) / b;
                const double d = std::sqrt(dx * dx + dy * dy);
                // Two pixels as a fraction of the shorter semi-axis. Along the longer axis of a 64
                // x 32 sprite the same fraction spans about four pixels.
                const double rim = 2.0 / std::min(a, b);
                // The rim's alpha runs from 1 at the outside to just under 254 at the inside, so a
                // rim pixel is neither fully transparent nor opaque and has to be blended.
                alpha = d >= 1.0 ? 0 : d <= 1.0 - rim ? 255 : uint32_t(1 + 253 * (1.0 - d) / rim);
            }
            // The last column and row reach 255. The max keeps an image one pixel wide or high
            // from dividing by zero.
            const uint32_t r = uint32_t(x * 255 / std::max(1, width - 1));
            const uint32_t g = uint32_t(y * 255 / std::max(1, height - 1));
            // Blocks of 4 x 4 pixels share a blue value, and the seed shifts the pattern so that
            // two sprites of one size can differ.
            const uint32_t blue = ((uint32_t(x / 4) ^ uint32_t(y / 4) ^ seed) * 37) & 0xFF;
            // Transparent pixels keep their colour too, because the words are not premultiplied;
            // MakePixman does that step for its own copy.
            image.argb[size_t(y) * width + x] = alpha << 24 | r << 16 | g << 8 | blue;
        }
    return image;
}

// An antialiased ball filling the rectangle: an opaque core, a soft edge
// about 1.5 pixels wide, transparent corners; shaded from the top left.
Image MakeBall(int width, int height)
{
    Image image{width, height, std::vector<uint32_t>(size_t(width) * height)};
    const double rx = width / 2.0, ry = height / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // dx and dy run from about -1 to 1 across the rectangle, so a 64 x 32 image becomes an
            // ellipse rather than a circle.
            const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The depth inside the edge in units of the 1.5-pixel soft border, measured on the
            // shorter radius: 0 on the edge, 1 or more in the core. In the 8 x 8 ball the corner
            // pixel has d = 1.24 and clamps to alpha 0, while the pixel right of and below the
            // centre has d = 0.18 and clamps to 255.
            const double inside = (1.0 - d) * std::min(rx, ry) / 1.5;
            const uint32_t alpha = uint32_t(std::lround(255.0 * std::clamp(inside, 0.0, 1.0)));
            // Both offsets are negative towards the top left, which raises the light from 0.75 at
            // the centre to its cap of 1.0. With that cap the channels stay at or below 230, 200
            // and 210, so none spills into its neighbour when packed.
            const double light = std::clamp(0.75 - 0.35 * dx - 0.35 * dy, 0.2, 1.0);
            const uint32_t r = uint32_t(230 * light), g = uint32_t(200 * light), b = uint32_t(90 + 120 * light);
            image.argb[size_t(y) * width + x] = alpha << 24 | r << 16 | g << 8 | b;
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
            // The alpha starts at 1 on the rim and stays below 201 even at the middle, so no
            // covered pixel can take an opaque shortcut. At size 16 the pixels nearest the centre
            // get 183.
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
            // Cells of 20 columns, of which the first 12 can hold a block, in rows 7 to 25 and
            // left of column 300. The last test punches out every third diagonal of 3 x 3 squares,
            // so opaque runs are short and alternate with the translucent band.
            const bool glyph = y > 6 && y < 26 && (x % 20) < 12 && x < 300 && ((x / 3 + y / 3) % 3 != 0);
            image.argb[size_t(y) * kScreenWidth + x] = glyph ? 0xFFFFFFFF : 0xA0203040;
        }
    return image;
}

Image MakeBackground(int width = kScreenWidth, int height = kScreenHeight)
{
    // An opaque gradient, red growing to the right and green downwards, so that a pixel taken from
    // the wrong row or column differs in colour. Dividing by the full width stops red at 254 in an
    // 800-pixel row.
    Image image{width, height, std::vector<uint32_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.argb[size_t(y) * width + x] =
                0xFF000000u | uint32_t(x * 255 / width) << 16 | uint32_t(y * 255 / height) << 8 | 0x40;
    return image;
}

// A single opaque pixel.
Image MakeDot()
{
    return Image{1, 1, {0xFFE08040u}};
}

// ---- Our frames -------------------------------------------------------------------

void MakeOurSprite(CFrame& frame, const Image& image)
{
    // The image is split into two parallel arrays, 5-6-5 colours and 8-bit alphas, which is the
    // input the run-length encoder takes. The colours go in 32-bit elements although the frame is
    // 16 bits deep.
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

// A plain frame of the given depth holding the image's colours (at 32 bits
// with the image's alpha: the converter's form of a sprite for 32-bit
// screens).
void MakeOurPlain(CFrame& frame, const Image& image, uint32_t depth)
{
    frame.Create(uint32_t(image.width), uint32_t(image.height), depth);
    // The offsets count pixels, not bytes, which is why they are scaled by 2 or 4 below. Going
    // through the table keeps this correct whatever pitch the frame has.
    const uint32_t* rows = frame.GetPlane0RowOffsets();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const uint32_t p = image.argb[size_t(y) * image.width + x];
            if (depth == 16)
            {
                // Alpha is dropped here, so a 16-bit plain frame suits opaque images such as the
                // backgrounds.
                const uint16_t v = RgbToPixel16((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                std::memcpy(frame.GetBits() + 2 * (size_t(rows[y]) + x), &v, 2);
            }
            else
                std::memcpy(frame.GetBits() + 4 * (size_t(rows[y]) + x), &p, 4);
        }
}

// ---- SDL and pixman images -----------------------------------------------------------

struct SdlSurface
{
    // Owned: the destructor frees it. The struct is held through unique_ptr, since a copy would
    // free the same surface twice.
    SDL_Surface* surface = nullptr;
    ~SdlSurface()
    {
        if (surface)
            SDL_FreeSurface(surface);
    }
};

std::unique_ptr<SdlSurface> MakeSdl(const Image& image, uint32_t format)
{
    // The pixels are first written as ARGB8888, the layout of Image, and converted afterwards if
    // another format is wanted, so SDL does its own colour conversion.
    auto s = std::make_unique<SdlSurface>();
    s->surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Row by row, because SDL may choose a pitch wider than the image's own rows.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->surface->pixels) + y * s->surface->pitch,
                    image.argb.data() + size_t(y) * image.width, size_t(image.width) * 4);
    if (format != SDL_PIXELFORMAT_ARGB8888)
    {
        // The conversion makes a new surface, so the ARGB one is released and its pointer
        // replaced; the owner then frees just the converted one.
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
    // pixman does not copy the pixels it is given: the image points into this vector, which must
    // therefore not be resized once the image exists. The destructor drops the image before the
    // vector goes.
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
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25,727 / 255 = 100. At
        // alpha 255 a channel comes out unchanged, so opaque images keep their exact colours.
        auto premultiply = [a](uint32_t v) { return (v * a + 127) / 255; };
        p->bits[i] =
            a << 24 | premultiply((c >> 16) & 0xFF) << 16 | premultiply((c >> 8) & 0xFF) << 8 | premultiply(c & 0xFF);
    }
    p->image = pixman_image_create_bits(PIXMAN_a8r8g8b8, image.width, image.height, p->bits.data(), image.width * 4);
    return p;
}

std::unique_ptr<PixmanImage> MakePixmanScreen(pixman_format_code_t format)
{
    auto p = std::make_unique<PixmanImage>();
    // 2 bytes a pixel for r5g6b5 and 4 for x8r8g8b8. The buffer is counted in 32-bit words,
    // 240,000 of them at 16 bits, and its row of 1,600 bytes meets pixman's demand for a stride
    // that is a multiple of four.
    const int bytes = PIXMAN_FORMAT_BPP(format) / 8;
    p->bits.resize(size_t(kScreenWidth) * kScreenHeight * bytes / 4);
    p->image = pixman_image_create_bits(format, kScreenWidth, kScreenHeight, p->bits.data(), kScreenWidth * bytes);
    return p;
}

// ---- One image in every library's form -------------------------------------------------

struct Drawable
{
    // Kept beside the converted forms because the pixman call, the clipped placements and the
    // pixel check need the size.
    int width, height;
    CFrame ours16;                      // run-length 5-6-5 with alpha planes
    CFrame ours32;                      // plain 32-bit with alpha
    std::unique_ptr<SdlSurface> sdl;    // ARGB8888, blended
    std::unique_ptr<SdlSurface> sdlRle; // the same with SDL_SetSurfaceRLE
    std::unique_ptr<PixmanImage> pixman;

    explicit Drawable(const Image& image) : width(image.width), height(image.height)
    {
        MakeOurSprite(ours16, image);
        MakeOurPlain(ours32, image, 32);
        sdl = MakeSdl(image, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(sdl->surface, SDL_BLENDMODE_BLEND);
        // A surface of its own, as run-length encoding is a property of the surface and would
        // otherwise slow or speed the plain SDL case.
        sdlRle = MakeSdl(image, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(sdlRle->surface, SDL_BLENDMODE_BLEND);
        // Asked for after MakeSdl has written the pixels: SDL requires a surface with run-length
        // encoding to be locked before its pixels are touched directly, and MakeSdl does not lock.
        SDL_SetSurfaceRLE(sdlRle->surface, 1);
        pixman = MakePixman(image);
    }
};

enum class Library
{
    // The values serve as indexes into the targets in PerLibrary, so the order here, in that array
    // and in kLibraries has to change together.
    Ours,
    Sdl,
    SdlRle,
    Pixman,
};
constexpr Library kLibraries[] = {Library::Ours, Library::Sdl, Library::SdlRle, Library::Pixman};

const char* NameOf(Library library)
{
    switch (library)
    {
    case Library::Ours: return "ours";
    case Library::Sdl: return "sdl";
    case Library::SdlRle: return "sdl_rle";
    // The default stands for pixman, so there is a return on every path. The names become the last
    // part of the benchmark names, as in "1x1 blit through DrawAt onto 565/sdl".
    default: return "pixman";
    }
}

// The screens of one depth in every library's form.
struct Screens
{
    uint32_t depth;
    CFrame ours;
    std::unique_ptr<SdlSurface> sdl;
    std::unique_ptr<PixmanImage> pixman;

    explicit Screens(uint32_t d) : depth(d)
    {
        ours.Create(kScreenWidth, kScreenHeight, depth);
        // SDL's RGB888 is a 32-bit pixel whose top byte is unused, the same layout as pixman's
        // x8r8g8b8, which lets Clear write identical bytes to both.
        sdl = MakeSdlScreen(depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888);
        pixman = MakePixmanScreen(depth == 16 ? PIXMAN_r5g6b5 : PIXMAN_x8r8g8b8);
    }

    uint8_t* Row(Library library, int y)
    {
        switch (library)
        {
        // The three row steps differ in unit: our offsets are in pixels, SDL's pitch is in bytes,
        // and pixman's rows are packed at the screen's width.
        case Library::Ours: return ours.GetBits() + size_t(ours.GetPlane0RowOffsets()[y]) * (depth / 8);
        case Library::Sdl:
        case Library::SdlRle: return static_cast<uint8_t*>(sdl->surface->pixels) + size_t(y) * sdl->surface->pitch;
        default: return reinterpret_cast<uint8_t*>(pixman->bits.data()) + size_t(y) * kScreenWidth * (depth / 8);
        }
    }

    // The same background pixels in every library's screen.
    void Clear(Library library, const Image& background)
    {
        // Converted on the first call and reused from then on, so later calls must pass the same
        // background. It also has to be of screen size, because the loop below copies 600 full
        // rows from it.
        if (raw.empty())
            for (size_t i = 0; i < background.argb.size(); ++i)
            {
                const uint32_t p = background.argb[i];
                if (depth == 16)
                {
                    const uint16_t v = RgbToPixel16((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                    // Low byte first, the order in which a little-endian machine stores the 16-bit
                    // or 32-bit pixel.
                    raw.insert(raw.end(), {uint8_t(v), uint8_t(v >> 8)});
                }
                else
                    raw.insert(raw.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)});
            }
        const size_t rowBytes = size_t(kScreenWidth) * (depth / 8);
        for (int y = 0; y < kScreenHeight; ++y)
            std::memcpy(Row(library, y), raw.data() + y * rowBytes, rowBytes);
    }
    std::vector<uint8_t> raw; // the background in this depth

    // Red, green and blue in 5-6-5 steps.
    void Channels565(Library library, int x, int y, int out[3])
    {
        // A 32-bit pixel lies in memory as blue, green, red and a spare byte. Its channels are cut
        // to 5, 6 and 5 bits so that both depths are judged on one scale: a red of 200 becomes 25
        // and a green of 200 becomes 50.
        const uint8_t* p = Row(library, y) + x * (depth / 8);
        if (depth == 16)
        {
            uint16_t v;
            std::memcpy(&v, p, 2);
            out[0] = v >> 11, out[1] = (v >> 5) & 63, out[2] = v & 31;
        }
        else
            out[0] = p[2] >> 3, out[1] = p[1] >> 2, out[2] = p[0] >> 3;
    }
};

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    // Set up once for the process. The functions below that hand out shared images and screens
    // call this before their static objects are built, since building them already converts
    // colours and makes frames.
    done = true;
    BuildPixelTables();
    RegisterBlitTypes();
}

Screens& ScreensOf(uint32_t depth)
{
    Prepare();
    // Both screens are made on the first call, whichever depth is asked for; a depth other than 16
    // gets the 32-bit one. Their contents persist from one case to the next.
    static Screens s16(16), s32(32);
    return depth == 16 ? s16 : s32;
}

void Draw(Library library, Drawable& d, Screens& screens, int x, int y)
{
    switch (library)
    {
    case Library::Ours:
        // The frame's form has to match the screen: run-length planes for 16 bits, the plain frame
        // with alpha in its pixels for 32. The blit type is the same for both.
        screens.ours.DrawAt(screens.depth == 16 ? &d.ours16 : &d.ours32, x, y, GetTransparentMaskBlitType());
        break;
    case Library::Sdl:
    case Library::SdlRle:
    {
        // Built afresh for each blit, because SDL writes the clipped rectangle back into it. SDL
        // ignores the width and height on input.
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(library == Library::Sdl ? d.sdl->surface : d.sdlRle->surface, nullptr, screens.sdl->surface,
                        &at);
        break;
    }
    case Library::Pixman:
        // OVER expects the premultiplied source that MakePixman prepares. The position may be
        // negative; pixman clips to the destination by itself.
        pixman_image_composite32(PIXMAN_OP_OVER, d.pixman->image, nullptr, screens.pixman->image, 0, 0, 0, 0, x, y,
                                 d.width, d.height);
        break;
    }
}

// ---- The pixel check ----------------------------------------------------------------------

struct Placement
{
    // The image's top left corner in screen pixels; it may be negative or leave part of the image
    // beyond the right edge.
    int x, y;
};

const Image& Background()
{
    static const Image background = MakeBackground();
    return background;
}

// Every library draws the image at the placements onto the background; each
// peer's pixels must be within three 5-6-5 steps of ours.
bool SamePixels(const std::string& what, Drawable& d, uint32_t depth, const std::vector<Placement>& at)
{
    Screens& screens = ScreensOf(depth);
    for (Library library : kLibraries)
    {
        screens.Clear(library, Background());
        for (const Placement& p : at)
            Draw(library, d, screens, p.x, p.y);
    }
    for (Library library : kLibraries)
    {
        if (library == Library::Ours)
            continue;
        // The comparison covers the rectangles drawn, cut to the screen so that clipped placements
        // do not read outside the buffers.
        for (const Placement& p : at)
            for (int y = std::max(0, p.y); y < std::min(kScreenHeight, p.y + d.height); ++y)
                for (int x = std::max(0, p.x); x < std::min(kScreenWidth, p.x + d.width); ++x)
                {
                    int ours[3], peer[3];
                    screens.Channels565(Library::Ours, x, y, ours);
                    screens.Channels565(library, x, y, peer);
                    // Three steps allow for different rounding and for blending before or after
                    // the cut to 5-6-5. A green step is half as large as a red or blue one, so
                    // green is held more tightly: about 12 of 255 against 24.
                    for (int c = 0; c < 3; ++c)
                        if (std::abs(ours[c] - peer[c]) > 3)
                        {
                            std::fprintf(stderr,
                                         "pixel check failed: %s onto %u-bit, %s at (%d, %d): ours %d/%d/%d, "
                                         "%d/%d/%d (5-6-5 steps)\n",
                                         what.c_str(), depth, NameOf(library), x, y, ours[0], ours[1], ours[2], peer[0],
                                         peer[1], peer[2]);
                            return false;
                        }
                }
    }
    return true;
}

// ---- Comparisons ---------------------------------------------------------------------------

// One variant per library, each drawing with draw(library).
std::vector<BenchVariant> PerLibrary(const std::function<void(Library)>& draw, double sdlTarget, double rleTarget,
                                     double pixmanTarget)
{
    // Ours comes first with 0.0, as it is what the peers are measured beside; the other three
    // follow the order of the enum.
    const double targets[] = {0.0, sdlTarget, rleTarget, pixmanTarget};
    std::vector<BenchVariant> variants;
    // The closures copy both draw and library, because they run long after this function and its
    // loop have ended.
    for (Library library : kLibraries)
        variants.push_back({NameOf(library), [draw, library] { draw(library); }, targets[int(library)]});
    return variants;
}

// The comparison, and each of its variants as a Google Benchmark.
void AddCase(const std::string& label, std::vector<BenchVariant> variants, double limitMs = 0.0)
{
    for (const BenchVariant& v : variants)
    {
        // Copied out before the vector is moved into the comparison at the end, so the benchmark
        // and the comparison each keep a callable of their own.
        auto run = v.run;
        benchmark::RegisterBenchmark((label + "/" + v.name).c_str(), [run](benchmark::State& state) {
            for (auto _ : state)
            {
                run();
                // Makes the compiler treat the pixels as read after each run, so the writes of a
                // memcpy or memset whose result nobody uses are not dropped.
                benchmark::ClobberMemory();
            }
        });
    }
    Bench_AddComparison(label, std::move(variants), limitMs);
}

// ---- The opaque copies ----------------------------------------------------------------------

struct OpaqueCopy
{
    static constexpr int kInnerWidth = 640, kInnerHeight = 480;
    Image image = MakeBackground();
    Image inner = MakeBackground(kInnerWidth, kInnerHeight);
    CFrame ours, oursInner;
    std::unique_ptr<SdlSurface> sdl, sdlInner;
    std::unique_ptr<PixmanImage> pixman, pixmanInner;
    // Separate from the shared screens of ScreensOf, so these copies leave the pixels of the other
    // cases alone.
    Screens screens{16};
    std::vector<uint8_t> from, to;

    OpaqueCopy()
    {
        MakeOurPlain(ours, image, 16);
        MakeOurPlain(oursInner, inner, 16);
        sdl = MakeSdl(image, SDL_PIXELFORMAT_RGB565);
        sdlInner = MakeSdl(inner, SDL_PIXELFORMAT_RGB565);
        // Without blending the blit is a plain copy between two 565 surfaces, which is what the
        // memcpy beside it does.
        SDL_SetSurfaceBlendMode(sdl->surface, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(sdlInner->surface, SDL_BLENDMODE_NONE);
        // 960,000 bytes, the whole frame. The block is read straight from GetBits, so the frame's
        // rows must lie in one piece with no gaps.
        const size_t bytes = size_t(kScreenWidth) * kScreenHeight * 2;
        from.assign(ours.GetBits(), ours.GetBits() + bytes);
        to.resize(bytes);
        // Filled from our own 565 frames rather than from the images, so pixman copies exactly the
        // values that ours does.
        pixman = MakePlainPixman(ours);
        pixmanInner = MakePlainPixman(oursInner);
    }

    static std::unique_ptr<PixmanImage> MakePlainPixman(CFrame& frame)
    {
        auto p = std::make_unique<PixmanImage>();
        const int w = frame.GetWidth(), h = frame.GetHeight();
        // Two 16-bit pixels fit in a word. The widths used, 800 and 640, are even, so a row fills
        // whole words and the stride is a multiple of four.
        p->bits.resize(size_t(w) * h / 2);
        for (int y = 0; y < h; ++y)
            std::memcpy(reinterpret_cast<uint8_t*>(p->bits.data()) + size_t(y) * w * 2,
                        frame.GetBits() + size_t(frame.GetPlane0RowOffsets()[y]) * 2, size_t(w) * 2);
        p->image = pixman_image_create_bits(PIXMAN_r5g6b5, w, h, p->bits.data(), w * 2);
        return p;
    }
};

OpaqueCopy& Copy()
{
    Prepare();
    // Built when a copy variant first runs, not when the cases are registered.
    static OpaqueCopy copy;
    return copy;
}

void AddCopies()
{
    CBlitType* normal = GetNormalBlitType();
    AddCase("opaque 565 copy 800x600, one block",
            {{"ours",
              [normal] {
                  OpaqueCopy& c = Copy();
                  c.screens.ours.DrawAt(&c.ours, 0, 0, normal);
              }},
             {"memcpy", [] { std::memcpy(Copy().to.data(), Copy().from.data(), Copy().to.size()); }, 0.8},
             {"memset", [] { std::memset(Copy().to.data(), 0x5A, Copy().to.size()); }},
             {"sdl", [] { SDL_BlitSurface(Copy().sdl->surface, nullptr, Copy().screens.sdl->surface, nullptr); }},
             {"pixman_src", [] {
                  pixman_image_composite32(PIXMAN_OP_SRC, Copy().pixman->image, nullptr, Copy().screens.pixman->image,
                                           0, 0, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
              }}});

    // The rows of a 640 x 480 frame into the 800-pixel rows of the screen.
    constexpr int kX = 80, kY = 60;
    AddCase("opaque 565 copy 640x480 into 800x600 (pitch differs)",
            {{"ours",
              [normal] {
                  OpaqueCopy& c = Copy();
                  c.screens.ours.DrawAt(&c.oursInner, kX, kY, normal);
              }},
             {"row_memcpy",
              [] {
                  OpaqueCopy& c = Copy();
                  const uint32_t* from = c.oursInner.GetPlane0RowOffsets();
                  const uint32_t* to = c.screens.ours.GetPlane0RowOffsets();
                  // The column is added to the row offset before doubling, since both count
                  // pixels. With packed rows, row 0 lands at pixel 60 * 800 + 80 = 48,080, which
                  // is byte 96,160; the 1,280 bytes then written are followed by a jump to the
                  // next 1,600-byte row.
                  for (int y = 0; y < OpaqueCopy::kInnerHeight; ++y)
                      std::memcpy(c.screens.ours.GetBits() + (size_t(to[kY + y]) + kX) * 2,
                                  c.oursInner.GetBits() + size_t(from[y]) * 2, OpaqueCopy::kInnerWidth * 2);
              },
              0.9},
             {"sdl",
              [] {
                  SDL_Rect at{kX, kY, 0, 0};
                  SDL_BlitSurface(Copy().sdlInner->surface, nullptr, Copy().screens.sdl->surface, &at);
              }},
             {"pixman_src", [] {
                  pixman_image_composite32(PIXMAN_OP_SRC, Copy().pixmanInner->image, nullptr,
                                           Copy().screens.pixman->image, 0, 0, 0, 0, kX, kY, OpaqueCopy::kInnerWidth,
                                           OpaqueCopy::kInnerHeight);
              }}});
}

// ---- Sprites and balls --------------------------------------------------------------------

struct SpriteCase
{
    // The percentage is divided by 100.0 for MakeSprite, and it also appears in the case's name.
    int width, height, transparentPercent;
};
constexpr SpriteCase kSprites[] = {{16, 16, 0},  {16, 16, 50},  {16, 16, 90},   {64, 32, 0},   {64, 32, 50},
                                   {64, 32, 90}, {128, 128, 0}, {128, 128, 50}, {128, 128, 90}};
// Width and height; 64 x 32 is the one that is not round. AddShapes sets its targets by width,
// with 16 as the limit of a small ball.
constexpr int kBallSizes[][2] = {{8, 8}, {16, 16}, {32, 32}, {64, 32}, {128, 128}};

// Every image the cases draw, made once.
struct Shapes
{
    struct Named
    {
        std::string name;
        // Held by pointer so that the Drawable stays put while the vector grows: AddShapeCase
        // stores its bare address in closures that run later.
        std::unique_ptr<Drawable> drawable;
    };
    std::vector<Named> balls, sprites;
    Drawable dot{MakeDot()};

    Shapes()
    {
        for (const auto& size : kBallSizes)
            balls.push_back({std::to_string(size[0]) + "x" + std::to_string(size[1]),
                             std::make_unique<Drawable>(MakeBall(size[0], size[1]))});
        for (const SpriteCase& c : kSprites)
            sprites.push_back(
                {std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.transparentPercent) +
                     "%",
                 std::make_unique<Drawable>(MakeSprite(c.width, c.height, c.transparentPercent / 100.0, 7))});
    }
};

Shapes& AllShapes()
{
    Prepare();
    // Never destroyed: frames carrying caches must not outlive the property
    // descriptors at exit.
    static Shapes& shapes = *new Shapes;
    return shapes;
}

// Ball placements: each 16-byte alignment of the destination once. Clipped:
// hanging over the left edge by half the width and a few pixels more or
// less, and over the right edge at each alignment.
std::vector<Placement> BallPlacements(const Drawable& d, uint32_t depth, bool clipped)
{
    // The distinct starts within 16 bytes: eight at 2 bytes a pixel, four at 4.
    const int alignments = depth == 16 ? 8 : 4;
    std::vector<Placement> at;
    // For whole balls 64 and 160 pixels are multiples of 16 bytes at either depth, so k alone
    // decides the alignment. For clipped ones a 32-pixel ball starts at -16 + k on the left and at
    // 784 + k on the right.
    for (int k = 0; k < alignments; ++k)
    {
        if (clipped)
        {
            at.push_back({-d.width / 2 + k, 40 + 8 * k});
            at.push_back({kScreenWidth - d.width / 2 + k, 300 + 8 * k});
        }
        else
            at.push_back({64 + k + 160 * (k % 4), 40 + 36 * k});
    }
    return at;
}

// The sprites' grid of 16 positions; clipped draws hang half the sprite
// over the screen's left or top edge.
std::vector<Placement> SpritePlacements(const Drawable& d, bool clipped)
{
    std::vector<Placement> at;
    // Whole sprites end with position (620, 405), where a 128 x 128 one still fits the screen.
    // Clipped ones alternate: odd indexes hang over the left edge, even ones over the top.
    for (int i = 0; i < 16; ++i)
        at.push_back(clipped ? Placement{i % 2 ? -d.width / 2 : 100 + 40 * i, i % 2 ? 30 * i : -d.height / 2}
                             : Placement{20 + 40 * i, 30 + 25 * i});
    return at;
}

void AddShapeCase(const std::string& label, Drawable* d, uint32_t depth, std::vector<Placement> at, double sdlTarget,
                  double rleTarget, double pixmanTarget)
{
    // The placements are captured by value and the screen is looked up at each run. Nothing is
    // cleared in between, so the time is that of the drawing alone, and repeated runs blend over
    // the previous ones.
    auto draw = [d, depth, at](Library library) {
        Screens& screens = ScreensOf(depth);
        for (const Placement& p : at)
            Draw(library, *d, screens, p.x, p.y);
    };
    std::vector<BenchVariant> variants = PerLibrary(draw, sdlTarget, rleTarget, pixmanTarget);
    // Ours from the runs alone, without the small-sprite form: what the form gains.
    if (depth == 16)
        variants.push_back({"ours_runs", [draw] {
                                // The switch is not tied to a frame, so it must be on again when
                                // the variant returns; otherwise the interleaved runs of plain
                                // "ours" would lose the form as well.
                                SmallSprite_SetEnabled(false);
                                draw(Library::Ours);
                                SmallSprite_SetEnabled(true);
                            }});
    AddCase(label, std::move(variants));
}

void AddShapes()
{
    Shapes& shapes = AllShapes();
    AddShapeCase("1x1 blit through DrawAt onto 565", &shapes.dot, 16, SpritePlacements(shapes.dot, false), 1.0, 0.0,
                 0.0);
    for (uint32_t depth : {16u, 32u})
        for (bool clipped : {false, true})
            for (size_t i = 0; i < shapes.balls.size(); ++i)
            {
                Drawable* d = shapes.balls[i].drawable.get();
                // Decides the targets together with the depth, in the order SDL, SDL with run
                // lengths, pixman. Onto 565 an 8 x 8 ball gets 1.5, 1.0 and 1.0 and a 32 x 32 one
                // 2.0, 1.0 and 0.0; onto 32 bits both get 1.5, 0.0 and 1.0.
                const bool small = d->width <= 16;
                const double sdl = depth == 32 ? 1.5 : small ? 1.5 : 2.0;
                const double rle = depth == 32 ? 0.0 : 1.0;
                const double pixman = depth == 32 || small ? 1.0 : 0.0;
                AddShapeCase("ball " + shapes.balls[i].name + " onto " + std::to_string(depth) + "-bit, " +
                                 (clipped ? "clipped" : "whole"),
                             d, depth, BallPlacements(*d, depth, clipped), sdl, rle, pixman);
            }
    for (uint32_t depth : {16u, 32u})
        for (bool clipped : {false, true})
            for (const Shapes::Named& s : shapes.sprites)
                AddShapeCase("sprite " + s.name + " onto " + std::to_string(depth) + "-bit, " +
                                 (clipped ? "clipped" : "whole"),
                             s.drawable.get(), depth, SpritePlacements(*s.drawable, clipped), depth == 16 ? 1.5 : 0.0,
                             0.0, depth == 16 ? 1.0 : 0.0);
}

bool CheckShapes()
{
    Shapes& shapes = AllShapes();
    // Uses the same placement functions as AddShapes, so the positions compared are the positions
    // timed. It returns at the first difference, which SamePixels has already printed.
    for (uint32_t depth : {16u, 32u})
        for (bool clipped : {false, true})
        {
            for (const Shapes::Named& b : shapes.balls)
                if (!SamePixels("ball " + b.name, *b.drawable, depth, BallPlacements(*b.drawable, depth, clipped)))
                    return false;
            for (const Shapes::Named& s : shapes.sprites)
                if (!SamePixels("sprite " + s.name, *s.drawable, depth, SpritePlacements(*s.drawable, clipped)))
                    return false;
        }
    return SamePixels("1x1", shapes.dot, 16, SpritePlacements(shapes.dot, false));
}

// ---- The typical frame ------------------------------------------------------------------

struct TypicalFrame
{
    // A share of 0 gives a brick that is opaque but for its one-pixel translucent rim, so nearly
    // the whole of it can be copied.
    Drawable brick{MakeSprite(64, 32, 0.0, 3)};
    Drawable ball{MakeBall(16, 16)};
    Drawable particle{MakeParticle(16)};
    Drawable scoreBar{MakeScoreBar()};
    CFrame ours16, ours32;
    std::unique_ptr<SdlSurface> sdl16, sdl32;
    std::unique_ptr<PixmanImage> pixman;

    TypicalFrame()
    {
        MakeOurPlain(ours16, Background(), 16);
        MakeOurPlain(ours32, Background(), 32);
        sdl16 = MakeSdl(Background(), SDL_PIXELFORMAT_RGB565);
        sdl32 = MakeSdl(Background(), SDL_PIXELFORMAT_RGB888);
        SDL_SetSurfaceBlendMode(sdl16->surface, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(sdl32->surface, SDL_BLENDMODE_NONE);
        // One 32-bit image serves both depths, as pixman converts while it draws, whereas ours and
        // SDL have a background in the format of each screen. Its pixels are opaque, so
        // premultiplying leaves them as they are.
        pixman = MakePixman(Background());
    }
};

TypicalFrame& Typical()
{
    Prepare();
    // Left allocated until the process ends, for the same reason as the shapes: its sprites are
    // frames too.
    static TypicalFrame& frame = *new TypicalFrame;
    return frame;
}

void DrawTypicalFrame(Library library, uint32_t depth)
{
    TypicalFrame& t = Typical();
    Screens& screens = ScreensOf(depth);
    // The background covers the whole screen without blending, so a frame does not depend on what
    // was there before and needs no Clear.
    switch (library)
    {
    case Library::Ours: screens.ours.DrawAt(depth == 16 ? &t.ours16 : &t.ours32, 0, 0, GetNormalBlitType()); break;
    case Library::Sdl:
    case Library::SdlRle:
        SDL_BlitSurface(depth == 16 ? t.sdl16->surface : t.sdl32->surface, nullptr, screens.sdl->surface, nullptr);
        break;
    case Library::Pixman:
        pixman_image_composite32(PIXMAN_OP_SRC, t.pixman->image, nullptr, screens.pixman->image, 0, 0, 0, 0, 0, 0,
                                 kScreenWidth, kScreenHeight);
        break;
    }
    // Ten rows of fifteen. The columns are 51 pixels apart and the bricks 64 wide, so neighbours
    // overlap by 13 pixels and the drawing order matters; the last column ends at 794, inside the
    // screen.
    for (int i = 0; i < 150; ++i)
        Draw(library, t.brick, screens, 16 + (i % 15) * 51, 60 + (i / 15) * 34);
    for (int i = 0; i < 8; ++i)
        Draw(library, t.ball, screens, 100 + 80 * i, 450 + 7 * i);
    // A fixed scatter, the same for each library. The remainders put x between -4 and 787 and y
    // between -4 and 587, so a 16-pixel particle can hang over any edge; the first one, at (-4,
    // -4), crosses two.
    for (int i = 0; i < 200; ++i)
        Draw(library, t.particle, screens, (i * 97) % (kScreenWidth - 8) - 4, (i * 61) % (kScreenHeight - 8) - 4);
    Draw(library, t.scoreBar, screens, 0, 0);
}

bool CheckTypicalFrame()
{
    for (uint32_t depth : {16u, 32u})
    {
        Screens& screens = ScreensOf(depth);
        for (Library library : kLibraries)
            DrawTypicalFrame(library, depth);
        for (Library library : {Library::Sdl, Library::SdlRle, Library::Pixman})
            for (int y = 0; y < kScreenHeight; ++y)
                for (int x = 0; x < kScreenWidth; ++x)
                {
                    int ours[3], peer[3];
                    screens.Channels565(Library::Ours, x, y, ours);
                    screens.Channels565(library, x, y, peer);
                    for (int c = 0; c < 3; ++c)
                        if (std::abs(ours[c] - peer[c]) > 3)
                        {
                            std::fprintf(stderr, "pixel check failed: typical frame %u-bit, %s at (%d, %d)\n", depth,
                                         NameOf(library), x, y);
                            return false;
                        }
                }
    }
    return true;
}

void AddTypicalFrames()
{
    // The closure copies the depth, since the loop variable is gone by the time it runs. The last
    // argument is the comparison's limit in milliseconds.
    for (uint32_t depth : {16u, 32u})
        AddCase("typical frame into " + std::to_string(depth) + "-bit",
                PerLibrary([depth](Library library) { DrawTypicalFrame(library, depth); }, 0.0, 0.0, 1.0), 2.0);
}

// The memory the small-sprite forms add, beside the run-length planes they
// come from, over every 16-bit sprite of the cases (the project's data set
// holds no frames yet).
void PrintFormMemory()
{
    size_t frames = 0, formBytes = 0, planeBytes = 0;
    auto count = [&](CFrame& frame) {
        // A frame may lack some of the planes. A run-length plane begins with its own size as a
        // 32-bit number, which is what is read here; a plain frame has pixels in that place, so
        // just the 16-bit sprites may be passed in.
        for (uint8_t* plane : {frame.GetBits(), frame.GetPlane3Bits(), frame.GetPlane4Bits()})
            if (plane)
            {
                uint32_t size;
                std::memcpy(&size, plane, 4);
                planeBytes += size;
            }
        // A frame without the form still adds its planes to the total above, so the two byte
        // counts printed do not cover the same set of frames.
        if (const CSmallSpriteFormProperty* form = GetSmallSpriteForm(&frame))
        {
            ++frames;
            formBytes += form->GetExtraBytes();
        }
    };
    Shapes& shapes = AllShapes();
    for (auto* list : {&shapes.balls, &shapes.sprites})
        for (Shapes::Named& n : *list)
            count(n.drawable->ours16);
    count(shapes.dot.ours16);
    TypicalFrame& t = Typical();
    for (Drawable* d : {&t.brick, &t.ball, &t.particle, &t.scoreBar})
        count(d->ours16);
    std::printf("small-sprite forms: %zu frames, %zu bytes beside %zu bytes of run-length planes\n", frames, formBytes,
                planeBytes);
}

// ---- Registration -----------------------------------------------------------------------

bool Register()
{
    // The labels and closures are set up here and the timing happens later, but AddShapes already
    // builds the sprites and balls, as it needs their addresses.
    AddCopies();
    AddShapes();
    AddTypicalFrames();
    Bench_AddCheck([] {
        // The typical frame is checked only when the shapes have passed. The memory is printed
        // after both, when the sprites have been drawn at least once.
        const bool same = CheckShapes() && CheckTypicalFrame();
        if (same)
        {
            std::printf("pixel check: every library's pixels within three 5-6-5 steps of ours\n");
            PrintFormMemory();
        }
        return same;
    });
    return true;
}

// Initialising this constant registers the cases before main starts, which is why the shared
// objects above are function statics built on first use and not globals.
const bool g_registered = Register();
} // namespace
