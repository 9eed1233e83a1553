#include "platform/Display.h"

#include "platform/SdlVideo.h"
#include "platform/SdlWindow.h"
#include "platform/Window.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

struct DisplayState {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<uint8_t> buffer;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool rgb565 = true;
    bool vsync = false;
    uint32_t palette[256] = {};
    // What the last present showed, so that an unchanged picture is not
    // drawn again (with a software renderer that is most of a frame's cost).
    std::vector<uint8_t> shown;
    uint32_t shownPalette[256] = {};
    int shownWidth = 0;
    int shownHeight = 0;
    bool stale = true; // the window may have lost its pixels since
};

DisplayState& State()
{
    static DisplayState state;
    return state;
}

// Sizes every player may ask for, whatever the desktop lists.
constexpr std::pair<uint32_t, uint32_t> kFixedSizes[] = {
    {640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1280, 1024}, {1600, 1200},
};
constexpr uint32_t kDepths[] = {8, 16, 24, 32};
constexpr int kLargestSide = 16384;

Uint32 TextureFormat(int bitsPerPixel, bool rgb565)
{
    switch (bitsPerPixel) {
    case 16:
        return rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
    case 24:
        return SDL_PIXELFORMAT_BGR24; // blue, green, red in memory
    default:
        return SDL_PIXELFORMAT_XRGB8888; // 32-bit, and 8-bit after expansion
    }
}

int64_t FloorDivide(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool CreateTexture()
{
    DisplayState& s = State();
    if (s.texture)
        SDL_DestroyTexture(s.texture);
    s.texture = SDL_CreateTexture(s.renderer, TextureFormat(s.bitsPerPixel, s.rgb565), SDL_TEXTUREACCESS_STREAMING,
                                  s.width, s.height);
    return s.texture != nullptr;
}

bool CreateRenderer(SDL_Window* window)
{
    DisplayState& s = State();
    s.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer)
        s.renderer = SDL_CreateRenderer(window, -1, 0);
    if (!s.renderer)
        return false;
    SDL_RendererInfo info{};
    s.vsync = SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

// Copies the buffer into the texture and draws it, scaled into the output.
bool DrawFrame()
{
    DisplayState& s = State();
    void* target = nullptr;
    int targetPitch = 0;
    if (SDL_LockTexture(s.texture, nullptr, &target, &targetPitch) != 0)
        return false;
    const int pitch = s.width * (s.bitsPerPixel / 8);
    if (s.bitsPerPixel == 8) {
        Display_ExpandIndexed(s.buffer.data(), pitch, static_cast<uint32_t*>(target), targetPitch, s.width, s.height,
                              s.palette);
    } else {
        for (int y = 0; y < s.height; ++y)
            std::memcpy(static_cast<uint8_t*>(target) + static_cast<size_t>(y) * targetPitch,
                        s.buffer.data() + static_cast<size_t>(y) * pitch, pitch);
    }
    SDL_UnlockTexture(s.texture);

    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(s.renderer, &outputWidth, &outputHeight) != 0)
        return false;
    const DisplayViewport view = DisplayViewport::Fit(outputWidth, outputHeight, s.width, s.height);
    const SDL_Rect destination{view.x, view.y, view.width, view.height};
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    return SDL_RenderCopy(s.renderer, s.texture, nullptr, &destination) == 0;
}

// The window may have lost what it showed (uncovered, resized, restored):
// the next present draws again.
int MarkStale(void*, SDL_Event* event)
{
    if (event->type == SDL_WINDOWEVENT || event->type == SDL_RENDER_TARGETS_RESET ||
        event->type == SDL_RENDER_DEVICE_RESET)
        State().stale = true;
    return 1;
}

// Whether the buffer, palette and output are the ones the last present
// showed, which the window still holds.
bool ShowsAlready(int outputWidth, int outputHeight)
{
    const DisplayState& s = State();
    return !s.stale && outputWidth == s.shownWidth && outputHeight == s.shownHeight && s.shown == s.buffer &&
           (s.bitsPerPixel != 8 || std::memcmp(s.palette, s.shownPalette, sizeof s.palette) == 0);
}

} // namespace

std::vector<DisplayMode> Display_ListModes()
{
    std::vector<std::pair<uint32_t, uint32_t>> sizes(std::begin(kFixedSizes), std::end(kFixedSizes));
    if (SdlVideo_Acquire()) {
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
                sizes.emplace_back(static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h));
        }
    }
    std::vector<DisplayMode> modes;
    for (const auto& [width, height] : sizes)
        for (uint32_t depth : kDepths)
            modes.push_back({width, height, depth});
    const auto key = [](const DisplayMode& m) { return std::tie(m.width, m.height, m.bitsPerPixel); };
    std::sort(modes.begin(), modes.end(), [&](const DisplayMode& a, const DisplayMode& b) { return key(a) < key(b); });
    modes.erase(std::unique(modes.begin(), modes.end(),
                            [&](const DisplayMode& a, const DisplayMode& b) { return key(a) == key(b); }),
                modes.end());
    return modes;
}

int Display_GetDesktopBitsPerPixel()
{
    SDL_DisplayMode mode{};
    if (!SdlVideo_Acquire() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    return SDL_BYTESPERPIXEL(mode.format) * 8;
}

bool Display_Open(int width, int height, int bitsPerPixel, bool fullScreen)
{
    Display_Close();
    SDL_Window* window = SdlWindow_Get();
    if (!window || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return false;
    if (std::find(std::begin(kDepths), std::end(kDepths), static_cast<uint32_t>(bitsPerPixel)) == std::end(kDepths))
        return false;
    if (!Window_SetFullScreen(fullScreen))
        return false;
    if (!fullScreen)
        Window_SetClientSize(width, height);

    DisplayState& s = State();
    s.width = width;
    s.height = height;
    s.bitsPerPixel = bitsPerPixel;
    // A renderer of another kind than the window's makes SDL build the
    // window anew, full screen again: the new one must settle as well.
    if (!CreateRenderer(window) || !CreateTexture() || (fullScreen && !SdlWindow_SettleGeometry(window))) {
        Display_Close();
        return false;
    }
    s.buffer.assign(static_cast<size_t>(width) * height * (bitsPerPixel / 8), 0);
    static const bool watching = (SDL_AddEventWatch(MarkStale, nullptr), true);
    (void)watching;
    s.stale = true;
    return true;
}

void Display_Close()
{
    DisplayState& s = State();
    if (s.texture)
        SDL_DestroyTexture(s.texture);
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.vsync = false;
    s.buffer = {};
    s.shown = {};
    s.stale = true;
    s.width = s.height = s.bitsPerPixel = 0;
}

bool Display_IsOpen()
{
    return State().texture != nullptr;
}

DisplayBuffer Display_GetBuffer()
{
    DisplayState& s = State();
    if (!Display_IsOpen())
        return {};
    return {s.buffer.data(), s.width, s.height, s.width * (s.bitsPerPixel / 8), s.bitsPerPixel};
}

void Display_Set565(bool rgb565)
{
    DisplayState& s = State();
    if (s.rgb565 == rgb565)
        return;
    s.rgb565 = rgb565;
    s.stale = true;
    if (Display_IsOpen() && s.bitsPerPixel == 16 && !CreateTexture())
        Display_Close();
}

bool Display_Is565()
{
    return State().rgb565;
}

void Display_SetPalette(const uint32_t colors[256])
{
    for (int i = 0; i < 256; ++i)
        State().palette[i] = colors[i] & 0xFFFFFF;
}

bool Display_Present()
{
    DisplayState& s = State();
    int outputWidth = 0, outputHeight = 0;
    if (!Display_IsOpen() || SDL_GetRendererOutputSize(s.renderer, &outputWidth, &outputHeight) != 0)
        return false;
    if (ShowsAlready(outputWidth, outputHeight))
        return true;
    if (!DrawFrame())
        return false;
    SDL_RenderPresent(s.renderer);
    s.shown = s.buffer;
    std::memcpy(s.shownPalette, s.palette, sizeof s.palette);
    s.shownWidth = outputWidth;
    s.shownHeight = outputHeight;
    s.stale = false;
    return true;
}

bool Display_HasVSync()
{
    return State().vsync;
}

bool Display_ReadScreen(std::vector<uint32_t>& pixels, int& width, int& height)
{
    pixels.clear();
    width = height = 0;
    DisplayState& s = State();
    if (!Display_IsOpen() || !DrawFrame())
        return false;
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(s.renderer, &outputWidth, &outputHeight) != 0)
        return false;
    pixels.resize(static_cast<size_t>(outputWidth) * outputHeight);
    if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, pixels.data(), outputWidth * 4) != 0) {
        pixels.clear();
        return false;
    }
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    width = outputWidth;
    height = outputHeight;
    return true;
}

void Display_ExpandIndexed(const uint8_t* source, int sourcePitch, uint32_t* target, int targetPitch, int width,
                           int height, const uint32_t palette[256])
{
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = source + static_cast<ptrdiff_t>(y) * sourcePitch;
        auto* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) + static_cast<ptrdiff_t>(y) * targetPitch);
        for (int x = 0; x < width; ++x)
            out[x] = palette[in[x]];
    }
}

DisplayViewport DisplayViewport::Fit(int windowWidth, int windowHeight, int frameWidth, int frameHeight)
{
    DisplayViewport view;
    if (windowWidth <= 0 || windowHeight <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return view;
    view.frameWidth = frameWidth;
    view.frameHeight = frameHeight;
    if (int64_t{windowWidth} * frameHeight <= int64_t{windowHeight} * frameWidth) {
        view.width = windowWidth; // as wide as the window, bars above and below
        view.height = static_cast<int>(int64_t{frameHeight} * windowWidth / frameWidth);
    } else {
        view.height = windowHeight;
        view.width = static_cast<int>(int64_t{frameWidth} * windowHeight / frameHeight);
    }
    view.x = (windowWidth - view.width) / 2;
    view.y = (windowHeight - view.height) / 2;
    return view;
}

void DisplayViewport::WindowToFrame(int& px, int& py) const
{
    if (frameWidth <= 0 || width <= 0 || height <= 0)
        return;
    px = static_cast<int>(FloorDivide((int64_t{px} - x) * frameWidth, width));
    py = static_cast<int>(FloorDivide((int64_t{py} - y) * frameHeight, height));
}

void DisplayViewport::FrameToWindow(int& px, int& py) const
{
    if (frameWidth <= 0 || width <= 0 || height <= 0)
        return;
    px = x + static_cast<int>(FloorDivide((2 * int64_t{px} + 1) * width, 2 * int64_t{frameWidth}));
    py = y + static_cast<int>(FloorDivide((2 * int64_t{py} + 1) * height, 2 * int64_t{frameHeight}));
}

DisplayViewport Display_GetViewport()
{
    const DisplayState& s = State();
    int windowWidth = 0, windowHeight = 0;
    Window_GetClientSize(windowWidth, windowHeight);
    if (!Display_IsOpen())
        return {};
    return DisplayViewport::Fit(windowWidth, windowHeight, s.width, s.height);
}
