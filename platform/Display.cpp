/*
 * Keeps a frame buffer of 8, 16, 24 or 32 bits per pixel and shows it in the window, either
 * through a streaming SDL texture or scaled on the processor into the window surface. Opening
 * picks the path and allocates the buffer; the caller draws into that buffer and presents, and
 * Compose then sends only the cells that differ from a copy of what was last sent. The functions
 * share one DisplayState, whose stale flag makes the next present send the whole frame. Placement
 * in the window, with black bars where the shapes differ, comes from DisplayViewport::Fit, which
 * also serves to convert mouse positions.
 */
#include "platform/Display.h"

#include "platform/DisplayScaler.h"
#include "platform/SdlVideo.h"
#include "platform/SdlWindow.h"
#include "platform/Window.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <tuple>
#include <unistd.h>

namespace
{

constexpr int kCellSize = 32; // as the draw frame's cells

struct DisplayState
{
    // The caller's wish; it outlives a close and is read at the next open.
    DisplayPath requested = DisplayPath::Automatic;
    DisplayPath path = DisplayPath::Automatic; // Automatic while closed
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The frame the caller draws, rows packed without padding: the pitch is width times bytes per
    // pixel.
    std::vector<uint8_t> buffer;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool rgb565 = true;
    bool vsync = false;
    bool vectorScaler = true;
    uint32_t palette[256] = {};
    // What the window shows, so that only what differs is sent again.
    std::vector<uint8_t> shown;
    uint32_t shownPalette[256] = {};
    int shownWidth = 0;
    int shownHeight = 0;
    bool stale = true; // the window may have lost its pixels since
    DisplayScaler scaler;
    SDL_Surface* staging = nullptr; // for window surfaces not in 0x00RRGGBB words
    // This and the next three are scratch space, kept between presents so that their memory is
    // reused.
    std::vector<uint8_t> dirtyColumns;
    std::vector<uint8_t> candidates;
    std::vector<uint32_t> expanded;
    std::vector<SDL_Rect> windowRects;
    // The rects are refilled by each Compose; presents counts only those that reached the window.
    DisplayPresentRecord record;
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
// Keeps a pitch of at most 16384 * 4 = 65536 bytes, and the products built on it, well inside
// their types.
constexpr int kLargestSide = 16384;

Uint32 TextureFormat(int bitsPerPixel, bool rgb565)
{
    switch (bitsPerPixel)
    {
    case 16: return rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
    case 24: return SDL_PIXELFORMAT_BGR24;    // blue, green, red in memory
    default: return SDL_PIXELFORMAT_XRGB8888; // 32-bit, and 8-bit after expansion
    }
}

// Division in C++ rounds toward zero, which would put a point just left of the picture on column
// 0; rounding down gives -1 / 2 = -1, outside the frame.
int64_t FloorDivide(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Also replaces a texture after a change of pixel format. On failure the texture is null and the
// renderer stays.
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
    // A renderer without vertical sync is better than none, hence the second try. The flag is then
    // read from what SDL made, not from what was asked.
    s.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer)
        s.renderer = SDL_CreateRenderer(window, -1, 0);
    if (!s.renderer)
        return false;
    SDL_RendererInfo info{};
    s.vsync = SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

void DestroyRenderer()
{
    DisplayState& s = State();
    // The texture goes first: SDL frees a renderer's textures along with it, so the pointer would
    // dangle afterwards.
    if (s.texture)
        SDL_DestroyTexture(s.texture);
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.vsync = false;
}

// Finds part anywhere in text, ignoring case.
bool Contains(const char* text, const char* part)
{
    const size_t n = SDL_strlen(part);
    for (; *text; ++text)
        if (SDL_strncasecmp(text, part, n) == 0)
            return true;
    return false;
}

// Whether the renderer draws on the processor: SDL's own software one, or
// OpenGL on Mesa's software rasterisers. Called while its context is current.
bool RendersInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return false;
    if ((info.flags & SDL_RENDERER_ACCELERATED) == 0 || SDL_strcasecmp(info.name, "software") == 0)
        return true;
    // The prefix also covers the OpenGL ES renderers. An accelerated renderer of another kind
    // counts as hardware.
    if (SDL_strncasecmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL, so nothing here links against an OpenGL library. Without the function
    // or a name, the answer is hardware.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name && (Contains(name, "llvmpipe") || Contains(name, "softpipe") || Contains(name, "swrast"));
}

// The path set in code wins over the environment, and an environment value other than the two
// names leaves the choice automatic.
DisplayPath RequestedPath()
{
    const DisplayState& s = State();
    if (s.requested != DisplayPath::Automatic)
        return s.requested;
    if (const char* forced = std::getenv("PELLORIN_PRESENT"))
    {
        if (SDL_strcasecmp(forced, "renderer") == 0)
            return DisplayPath::Renderer;
        if (SDL_strcasecmp(forced, "surface") == 0)
            return DisplayPath::Surface;
    }
    return DisplayPath::Automatic;
}

// Whether a graphics device may stand behind SDL's renderer: a video driver
// that shows a real screen, OpenGL not forced into software, and a DRM or
// NVIDIA device node. Without one the renderer could only be software, and
// finding that out by making it loads Mesa, half a second of start-up.
bool MayHaveGraphicsDevice()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0 ||
        SDL_strcasecmp(driver, "evdev") == 0)
        return false;
    // Unset, empty and "0" all mean that software is not forced.
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (software && *software && std::strcmp(software, "0") != 0)
        return false;
    if (access("/dev/nvidia0", F_OK) == 0)
        return true;
    // The nodes have names such as renderD128 or card0; one is enough.
    DIR* folder = opendir("/dev/dri");
    if (!folder)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(folder))
        if (std::strncmp(entry->d_name, "renderD", 7) == 0 || std::strncmp(entry->d_name, "card", 4) == 0)
        {
            found = true;
            break;
        }
    closedir(folder);
    return found;
}

// Sets up the renderer path, or finds that the surface serves better. The
// renderer's kind does not change while the process runs, so it is looked
// at once.
DisplayPath OpenRenderer(SDL_Window* window, DisplayPath wanted)
{
    // -1 until known, then 0 for hardware or 1 for software. An explicitly requested renderer
    // neither reads nor sets it.
    static int software = -1;
    if (wanted == DisplayPath::Automatic && software < 0 && !MayHaveGraphicsDevice())
        software = 1;
    if (wanted == DisplayPath::Surface || (wanted == DisplayPath::Automatic && software == 1))
        return DisplayPath::Surface;
    // An automatic choice falls back to the surface, but a renderer asked for by name must not be
    // swapped silently: Automatic as the result tells Display_Open that opening failed.
    if (!CreateRenderer(window))
        return wanted == DisplayPath::Automatic ? DisplayPath::Surface : DisplayPath::Automatic;
    if (wanted == DisplayPath::Automatic)
    {
        if (software < 0)
            software = RendersInSoftware(State().renderer) ? 1 : 0;
        if (software == 1)
        {
            // The window surface cannot be used while a renderer holds the window, so the renderer
            // has to go before the surface path starts.
            DestroyRenderer();
            return DisplayPath::Surface;
        }
    }
    // If the texture fails, the renderer is left standing here; Display_Open cleans it up through
    // Display_Close.
    return CreateTexture() ? DisplayPath::Renderer : DisplayPath::Automatic;
}

// Fetched anew at each use, because SDL owns the surface and a resize of the window invalidates
// it.
SDL_Surface* WindowSurface()
{
    SDL_Window* window = SdlWindow_Get();
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool OutputSize(int& width, int& height)
{
    DisplayState& s = State();
    if (s.path == DisplayPath::Renderer)
        return SDL_GetRendererOutputSize(s.renderer, &width, &height) == 0;
    SDL_Surface* surface = WindowSurface();
    if (!surface)
        return false;
    width = surface->w;
    height = surface->h;
    return true;
}

// Sends the frame rectangles to the texture.
bool UploadRects(const std::vector<DisplayRect>& rects)
{
    DisplayState& s = State();
    const int bytes = s.bitsPerPixel / 8;
    const int pitch = s.width * bytes;
    for (const DisplayRect& r : rects)
    {
        const SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
        const uint8_t* source =
            s.buffer.data() + static_cast<size_t>(r.top) * pitch + static_cast<size_t>(r.left) * bytes;
        int result;
        // Palette indices have no texture format of their own here, so the rectangle is first
        // expanded to packed 32-bit words, with a pitch of its own width times 4. Other depths
        // upload straight from the buffer with the frame's pitch.
        if (s.bitsPerPixel == 8)
        {
            s.expanded.resize(static_cast<size_t>(area.w) * area.h);
            Display_ExpandIndexed(source, pitch, s.expanded.data(), area.w * 4, area.w, area.h, s.palette);
            result = SDL_UpdateTexture(s.texture, &area, s.expanded.data(), area.w * 4);
        }
        else
        {
            result = SDL_UpdateTexture(s.texture, &area, source, pitch);
        }
        if (result != 0)
            return false;
    }
    return true;
}

// Draws the texture, scaled into the output.
bool DrawTexture()
{
    DisplayState& s = State();
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(s.renderer, &outputWidth, &outputHeight) != 0)
        return false;
    // The output is cleared and drawn in full even when only a few cells were uploaded, since the
    // back buffer's content is undefined after a present. The texture still holds the unchanged
    // cells.
    const DisplayViewport view = DisplayViewport::Fit(outputWidth, outputHeight, s.width, s.height);
    const SDL_Rect destination{view.x, view.y, view.width, view.height};
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    return SDL_RenderCopy(s.renderer, s.texture, nullptr, &destination) == 0;
}

DisplayScaleSource ScaleSource()
{
    const DisplayState& s = State();
    return {s.buffer.data(), s.width * (s.bitsPerPixel / 8), s.width, s.height, s.bitsPerPixel, s.rgb565, s.palette};
}

// Scales the frame rectangles into the window surface (the whole of it,
// bars too, when `whole`) and fills windowRects with what changed there.
bool ScaleIntoSurface(SDL_Surface* surface, const std::vector<DisplayRect>& rects, bool whole)
{
    DisplayState& s = State();
    const DisplayViewport view = DisplayViewport::Fit(surface->w, surface->h, s.width, s.height);
    // The scaler keeps its viewport between calls, so it is set again only when the fit for this
    // surface and frame differs.
    const DisplayViewport& current = s.scaler.GetViewport();
    if (view.x != current.x || view.y != current.y || view.width != current.width || view.height != current.height ||
        view.frameWidth != current.frameWidth || view.frameHeight != current.frameHeight)
        s.scaler.SetViewport(view);

    const Uint32 format = surface->format->format;
    // The scaler writes 32-bit words with red, green and blue in the low three bytes. Surfaces of
    // those two layouts take them directly; for others it writes into a staging surface of the
    // same size, and SDL converts on the blit below.
    const bool direct = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* target = surface;
    if (!direct)
    {
        if (!s.staging || s.staging->w != surface->w || s.staging->h != surface->h)
        {
            SDL_FreeSurface(s.staging);
            s.staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
            if (!s.staging)
                return false;
        }
        target = s.staging;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return false;
    // Only a whole redraw paints the bars; a partial one leaves them as they are and touches
    // nothing outside its rectangles.
    if (whole)
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    // Where the surface has an alpha channel, the pixels must be opaque.
    const uint32_t alpha = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0;
    const DisplayScaleSource source = ScaleSource();
    s.windowRects.clear();
    for (const DisplayRect& rect : rects)
    {
        s.scaler.Scale(source, rect, static_cast<uint32_t*>(target->pixels), target->pitch, alpha, s.vectorScaler);
        const DisplayRect out = s.scaler.ToWindow(rect);
        if (!out.IsEmpty())
            s.windowRects.push_back({out.left, out.top, out.right - out.left, out.bottom - out.top});
    }
    // Replaces the list gathered above, so that the bars are sent along with the picture.
    if (whole)
        s.windowRects.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
    // SDL does not blit a locked surface, so the unlock comes before the copy from staging.
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    // Each area is a copy because SDL_BlitSurface writes the clipped rectangle back into its
    // argument, while windowRects is still needed for the window update.
    if (!direct)
        for (SDL_Rect area : s.windowRects)
            if (SDL_BlitSurface(s.staging, &area, surface, &area) != 0)
                return false;
    return true;
}

// Compares the buffer with what the window shows, cell by cell (only the
// cells the touched rectangles meet, when given), and makes the changed
// cells shown: one rectangle for each run of changed cells in a row of
// cells, as high as the rows that changed there.
void FindChanges(const std::vector<DisplayRect>* touched, std::vector<DisplayRect>& rects)
{
    DisplayState& s = State();
    const size_t bytes = static_cast<size_t>(s.bitsPerPixel / 8);
    const size_t pitch = static_cast<size_t>(s.width) * bytes;
    // Rounded up so that a partial cell at the edge counts: 800x600 gives 25 columns and 19 bands,
    // the last band 24 rows high.
    const int columns = (s.width + kCellSize - 1) / kCellSize;
    const int bands = (s.height + kCellSize - 1) / kCellSize;
    // 1: a cell to compare, per band and column.
    s.candidates.assign(static_cast<size_t>(columns) * bands, touched ? 0 : 1);
    if (touched)
    {
        for (const DisplayRect& r : *touched)
        {
            // Clipped to the frame first, as the caller's rectangles may reach past it and would
            // index outside the candidates.
            const int left = std::max(r.left, 0), right = std::min(r.right, s.width);
            const int top = std::max(r.top, 0), bottom = std::min(r.bottom, s.height);
            if (right <= left || bottom <= top)
                continue;
            // Right and bottom are exclusive, hence the - 1: a rectangle from x 30 to 65 meets
            // columns 0 to 2, three cells.
            for (int band = top / kCellSize; band <= (bottom - 1) / kCellSize; ++band)
                std::fill_n(s.candidates.begin() + band * columns + left / kCellSize,
                            (right - 1) / kCellSize - left / kCellSize + 1, 1);
        }
    }
    s.dirtyColumns.resize(static_cast<size_t>(columns));
    for (int band = 0; band < bands; ++band)
    {
        const uint8_t* candidate = s.candidates.data() + static_cast<size_t>(band) * columns;
        if (std::find(candidate, candidate + columns, 1) == candidate + columns)
            continue;
        const int top = band * kCellSize;
        const int bottom = std::min(top + kCellSize, s.height);
        std::fill(s.dirtyColumns.begin(), s.dirtyColumns.end(), 0);
        // The first and last changed row of the band, shared by all its columns; -1 while nothing
        // has changed.
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y)
        {
            const uint8_t* now = s.buffer.data() + y * pitch;
            const uint8_t* before = s.shown.data() + y * pitch;
            // Without hints each cell is a candidate, so one comparison settles an unchanged row.
            if (!touched && std::memcmp(now, before, pitch) == 0)
                continue;
            for (int column = 0; column < columns; ++column)
            {
                if (!candidate[column])
                    continue;
                const size_t x = static_cast<size_t>(column) * kCellSize * bytes;
                // The last column may be narrower: at a width of 1000 it starts at 992 and has 8
                // pixels.
                const size_t n = std::min(pitch - x, kCellSize * bytes);
                if (std::memcmp(now + x, before + x, n) == 0)
                    continue;
                s.dirtyColumns[column] = 1;
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        if (first < 0)
            continue;
        for (int column = 0; column < columns;)
        {
            if (!s.dirtyColumns[column])
            {
                ++column;
                continue;
            }
            // Neighbouring changed columns join into one rectangle. With columns 2 and 3 changed
            // and rows 40 to 50, it is left 64, top 40, right 128, bottom 51.
            int end = column;
            while (end < columns && s.dirtyColumns[end])
                ++end;
            const DisplayRect rect{column * kCellSize, first, std::min(end * kCellSize, s.width), last + 1};
            const size_t x = static_cast<size_t>(rect.left) * bytes;
            const size_t n = static_cast<size_t>(rect.right - rect.left) * bytes;
            // The copy is brought up to date before anything is sent. That is sound only because
            // Compose marks the window stale, so a failed send is followed by a whole one.
            for (int y = rect.top; y < rect.bottom; ++y)
                std::memcpy(s.shown.data() + y * pitch + x, s.buffer.data() + y * pitch + x, n);
            rects.push_back(rect);
            column = end;
        }
    }
}

// Brings the texture or the window surface up to the buffer: everything
// when the window may have lost its pixels, its size or the palette
// changed, else the cells that differ from what the window shows among
// those `touched` meets (the record's rects; none when nothing changed). The window is stale until what was
// composed has been sent.
bool Compose(int outputWidth, int outputHeight, const std::vector<DisplayRect>* touched, bool& whole)
{
    DisplayState& s = State();
    // The palette matters only at 8 bits, where the same indices take on new colours without any
    // byte of the buffer changing.
    whole = s.stale || outputWidth != s.shownWidth || outputHeight != s.shownHeight ||
            (s.bitsPerPixel == 8 && std::memcmp(s.palette, s.shownPalette, sizeof s.palette) != 0);
    std::vector<DisplayRect>& rects = s.record.rects;
    rects.clear();
    if (whole)
    {
        rects.push_back({0, 0, s.width, s.height});
        // Takes over the whole frame, so that later comparisons start from what is sent now.
        s.shown = s.buffer;
        std::memcpy(s.shownPalette, s.palette, sizeof s.palette);
        s.shownWidth = outputWidth;
        s.shownHeight = outputHeight;
    }
    else
    {
        // With no difference the function succeeds without marking the window stale, and the empty
        // list tells Display_Present to stop.
        FindChanges(touched, rects);
        if (rects.empty())
            return true;
    }
    // Set before sending, because the shown copy already claims the new content: if a later step
    // fails, the next call sends everything. Display_Present clears it once the window is updated.
    s.stale = true;
    if (s.path == DisplayPath::Renderer)
        return UploadRects(rects);
    SDL_Surface* surface = WindowSurface();
    return surface && ScaleIntoSurface(surface, rects, whole);
}

// The window may have lost what it showed (uncovered, resized, restored):
// the next present draws again.
int MarkStale(void*, SDL_Event* event)
{
    // Reacts to window events of any kind, also those that lose no pixels; the cost is one whole
    // redraw. SDL ignores the result of an event watch.
    if (event->type == SDL_WINDOWEVENT || event->type == SDL_RENDER_TARGETS_RESET ||
        event->type == SDL_RENDER_DEVICE_RESET)
        State().stale = true;
    return 1;
}

} // namespace

std::vector<DisplayMode> Display_ListModes()
{
    // The fixed sizes are there even when no video driver can be had.
    std::vector<std::pair<uint32_t, uint32_t>> sizes(std::begin(kFixedSizes), std::end(kFixedSizes));
    if (SdlVideo_Acquire())
    {
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i)
        {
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
    // Sorted by width, height and depth, which also puts equal modes side by side, as std::unique
    // needs. A size the desktop lists at several refresh rates is thus kept once per depth.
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
    // Counts storage, not colour bits: a format with 8 bits per colour in 32-bit words gives 32.
    // The result is 0 when the desktop cannot be asked.
    return SDL_BYTESPERPIXEL(mode.format) * 8;
}

// The old display is closed first, so a failed open leaves none open. The window gets its mode and
// size before the path is chosen, and the state's sizes are set before OpenRenderer, whose texture
// is made from them.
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
    // Left to itself SDL backs a window surface with an OpenGL texture,
    // which on a software OpenGL is the very cost the surface avoids.
    if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s.path = OpenRenderer(window, RequestedPath());
    // A renderer of another kind than the window's makes SDL build the
    // window anew, full screen again: the new one must settle as well.
    if (s.path == DisplayPath::Automatic || (fullScreen && !SdlWindow_SettleGeometry(window)) ||
        (s.path == DisplayPath::Surface && !SDL_GetWindowSurface(window)))
    {
        Display_Close();
        return false;
    }
    // The zeros are black, or palette entry 0 at 8 bits. The shown copy must have the buffer's
    // size, as FindChanges compares the two without checking.
    s.buffer.assign(static_cast<size_t>(width) * height * (bitsPerPixel / 8), 0);
    s.shown = s.buffer;
    // A static's initialiser runs once, so reopening the display does not add a second watch.
    static const bool watching = (SDL_AddEventWatch(MarkStale, nullptr), true);
    (void)watching;
    // The two buffers are equal now, so without this the first present would find no change and
    // send nothing.
    s.stale = true;
    return true;
}

// Can also be called with nothing open. The requested path, the palette, the 16-bit layout and the
// scaler choice stay for the next open.
void Display_Close()
{
    DisplayState& s = State();
    DestroyRenderer();
    SDL_FreeSurface(s.staging);
    s.staging = nullptr;
    s.scaler.SetViewport({});
    s.path = DisplayPath::Automatic;
    s.buffer = {};
    s.shown = {};
    s.stale = true;
    s.width = s.height = s.bitsPerPixel = 0;
}

bool Display_IsOpen()
{
    return State().path != DisplayPath::Automatic;
}

// Takes effect at the next Display_Open; an open display keeps its path.
void Display_SetPath(DisplayPath path)
{
    State().requested = path;
}

DisplayPath Display_GetPath()
{
    return State().path;
}

// The pointer holds until the display is closed or opened again, since both replace the memory.
// The pitch is in bytes.
DisplayBuffer Display_GetBuffer()
{
    DisplayState& s = State();
    if (!Display_IsOpen())
        return {};
    return {s.buffer.data(), s.width, s.height, s.width * (s.bitsPerPixel / 8), s.bitsPerPixel};
}

// Changes how 16-bit pixels are read; those already in the buffer are not converted. The texture
// has a fixed format and must be made anew, and if that fails the display ends up closed.
void Display_Set565(bool rgb565)
{
    DisplayState& s = State();
    if (s.rgb565 == rgb565)
        return;
    s.rgb565 = rgb565;
    s.stale = true;
    if (s.path == DisplayPath::Renderer && s.bitsPerPixel == 16 && !CreateTexture())
        Display_Close();
}

bool Display_Is565()
{
    return State().rgb565;
}

// The top byte is dropped so that it cannot make two equal palettes compare as different. No stale
// mark is needed: Compose notices the new colours itself.
void Display_SetPalette(const uint32_t colors[256])
{
    for (int i = 0; i < 256; ++i)
        State().palette[i] = colors[i] & 0xFFFFFF;
}

// With null the whole frame is compared. Otherwise touched must cover everything drawn since the
// last present: a change outside its cells stays unseen until a later call compares them or sends
// the whole frame.
bool Display_Present(const std::vector<DisplayRect>* touched)
{
    DisplayState& s = State();
    int outputWidth = 0, outputHeight = 0;
    bool whole = false;
    if (!Display_IsOpen() || !OutputSize(outputWidth, outputHeight) ||
        !Compose(outputWidth, outputHeight, touched, whole))
        return false;
    // Nothing changed: the window is left alone, the call does not wait for vertical sync, and the
    // present is not counted.
    if (s.record.rects.empty())
        return true;
    if (s.path == DisplayPath::Renderer)
    {
        if (!DrawTexture())
            return false;
        SDL_RenderPresent(s.renderer);
    }
    else if (SDL_UpdateWindowSurfaceRects(SdlWindow_Get(), s.windowRects.data(),
                                          static_cast<int>(s.windowRects.size())) != 0)
    {
        return false;
    }
    // Reached only after the window was updated; the failures above return with the mark still
    // set.
    s.stale = false;
    ++s.record.presents;
    return true;
}

bool Display_NeedsFullPresent()
{
    DisplayState& s = State();
    int outputWidth = 0, outputHeight = 0;
    if (!Display_IsOpen() || !OutputSize(outputWidth, outputHeight))
        return false;
    // The same test as in Compose; the two must stay in step, or callers would be told wrongly
    // what the next present sends.
    return s.stale || outputWidth != s.shownWidth || outputHeight != s.shownHeight ||
           (s.bitsPerPixel == 8 && std::memcmp(s.palette, s.shownPalette, sizeof s.palette) != 0);
}

// False on the surface path, where no renderer is left to set it.
bool Display_HasVSync()
{
    return State().vsync;
}

const DisplayPresentRecord& Display_GetPresentRecord()
{
    return State().record;
}

void Display_UseVectorScaler(bool vector)
{
    State().vectorScaler = vector;
}

// Reads the picture the next present would show, bars included, without showing it. Changes found
// on the way are composed but not presented, so the next present sends the whole frame. On failure
// the pixels are empty and both sizes 0.
bool Display_ReadScreen(std::vector<uint32_t>& pixels, int& width, int& height)
{
    pixels.clear();
    width = height = 0;
    DisplayState& s = State();
    int outputWidth = 0, outputHeight = 0;
    bool whole = false;
    if (!Display_IsOpen() || !OutputSize(outputWidth, outputHeight) ||
        !Compose(outputWidth, outputHeight, nullptr, whole))
        return false;
    // What was composed now has not reached the window.
    if (!s.record.rects.empty())
        s.stale = true;
    pixels.resize(static_cast<size_t>(outputWidth) * outputHeight);
    bool read;
    if (s.path == DisplayPath::Renderer)
    {
        // The texture is drawn again before reading, as the back buffer holds nothing reliable
        // after an earlier present.
        read = DrawTexture() &&
               SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, pixels.data(), outputWidth * 4) == 0;
    }
    else
    {
        SDL_Surface* surface = WindowSurface();
        read =
            surface && SDL_ConvertPixels(outputWidth, outputHeight, surface->format->format, surface->pixels,
                                         surface->pitch, SDL_PIXELFORMAT_XRGB8888, pixels.data(), outputWidth * 4) == 0;
    }
    if (!read)
    {
        pixels.clear();
        return false;
    }
    // Clears the alpha or unused byte, so results from either path compare as plain 0x00RRGGBB.
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    width = outputWidth;
    height = outputHeight;
    return true;
}

// Both pitches are in bytes, so the target row is found through a byte pointer.
void Display_ExpandIndexed(const uint8_t* source, int sourcePitch, uint32_t* target, int targetPitch, int width,
                           int height, const uint32_t palette[256])
{
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* in = source + static_cast<ptrdiff_t>(y) * sourcePitch;
        auto* out =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) + static_cast<ptrdiff_t>(y) * targetPitch);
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
    // Compares the two shapes by cross-multiplying in 64 bits, without rounding. A 640x480 frame
    // in a 1920x1080 window gives 921600 against 691200, so the height is filled: 1440 wide, with
    // 240 pixels of bar on the left.
    if (int64_t{windowWidth} * frameHeight <= int64_t{windowHeight} * frameWidth)
    {
        view.width = windowWidth; // as wide as the window, bars above and below
        view.height = static_cast<int>(int64_t{frameHeight} * windowWidth / frameWidth);
    }
    else
    {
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
    // With that 1440-wide picture at x 240, window column 240 gives 0, 1679 gives 639 and 239
    // gives -1, so points on the bars land outside the frame instead of on its edge.
    px = static_cast<int>(FloorDivide((int64_t{px} - x) * frameWidth, width));
    py = static_cast<int>(FloorDivide((int64_t{py} - y) * frameHeight, height));
}

void DisplayViewport::FrameToWindow(int& px, int& py) const
{
    if (frameWidth <= 0 || width <= 0 || height <= 0)
        return;
    // Aims at the middle of the frame pixel, hence 2 * px + 1 over twice the width. Frame column 0
    // goes to 240 + 1440 / 1280 = 241, which WindowToFrame turns back into 0.
    px = x + static_cast<int>(FloorDivide((2 * int64_t{px} + 1) * width, 2 * int64_t{frameWidth}));
    py = y + static_cast<int>(FloorDivide((2 * int64_t{py} + 1) * height, 2 * int64_t{frameHeight}));
}

// Fitted to the window's client size, not to the output size used for drawing, because
// Cursor_SetPosition needs window coordinates.
DisplayViewport Display_GetViewport()
{
    const DisplayState& s = State();
    int windowWidth = 0, windowHeight = 0;
    Window_GetClientSize(windowWidth, windowHeight);
    if (!Display_IsOpen())
        return {};
    return DisplayViewport::Fit(windowWidth, windowHeight, s.width, s.height);
}
