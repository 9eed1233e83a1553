#pragma once
// The display: our own drawing buffer in the mode's depth, shown in the main
// window. The buffer keeps its content between presents and its rows are
// width x bytes per pixel apart. Full screen is a desktop-sized window
// showing the frame scaled with its aspect kept, black around it; mouse
// positions are mapped back to frame pixels.
//
// A present sends only the 32 x 32-pixel cells that differ from what the
// window shows, and nothing at all when none do. It goes one of two ways:
// through SDL's renderer, into one streaming texture in the buffer's own
// format (8-bit pixels expanded through the palette) drawn scaled by the
// GPU; or, where the renderer is software anyway, into the window's own
// pixels, scaled by our row scaler, which costs a fraction of a software
// renderer's work. Both show the same pixels.
#include <cstdint>
#include <vector>

struct DisplayMode
{
    uint32_t width;
    uint32_t height;
    uint32_t bitsPerPixel;
};

// SDL's display sizes plus 640 x 480, 800 x 600, 1024 x 768, 1280 x 960,
// 1280 x 1024 and 1600 x 1200, each at 8, 16, 24 and 32 bits; sorted by
// width, height and depth, without repeats. Any of them can be opened,
// since the buffer is ours whatever the desktop shows.
std::vector<DisplayMode> Display_ListModes();

// SDL's desktop bytes per pixel x 8: an X screen of depth 24 keeps 4 bytes
// per pixel, so it reads 32. 0 when the video system cannot start.
int Display_GetDesktopBitsPerPixel();

// A rectangle of pixels, right and bottom exclusive.
struct DisplayRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const DisplayRect&) const = default;
};

// How presents reach the window. Automatic takes the surface when SDL's
// renderer is not accelerated or is a software OpenGL ("llvmpipe",
// "softpipe", "swrast"), else the renderer; without a graphics device (no
// DRM or NVIDIA device node, the dummy video driver, OpenGL forced into
// software) it takes the surface without making a renderer, which would load
// OpenGL. The environment variable "PELLORIN_PRESENT" ("renderer" or
// "surface") overrides Automatic.
enum class DisplayPath
{
    Automatic,
    Renderer,
    Surface,
};
// Takes effect at the next Display_Open.
void Display_SetPath(DisplayPath path);
// The way the open display presents; Automatic while it is closed.
DisplayPath Display_GetPath();

struct DisplayBuffer
{
    uint8_t* pixels = nullptr; // null while the display is closed
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes from one row to the next
    int bitsPerPixel = 0;
};

// Opens the display in the main window (see Window.h): the window goes full
// screen, or gets a client area of width x height. Depth 8, 16, 24 or 32; the
// buffer starts black and 16-bit pixels as 5-6-5. False, with the display
// closed, when there is no window, the size or depth cannot be used, or SDL
// cannot render. Opening again closes the previous display first.
bool Display_Open(int width, int height, int bitsPerPixel, bool fullScreen);
void Display_Close();
bool Display_IsOpen();

// Valid until the display closes or opens again.
DisplayBuffer Display_GetBuffer();

// 16-bit pixels are 5-6-5 unless set to 5-5-5. Kept across opens.
void Display_Set565(bool rgb565);
bool Display_Is565();

// The colours of 8-bit pixels, each 0x00RRGGBB. Starts all black.
void Display_SetPalette(const uint32_t colors[256]);

// Shows the buffer's changes; waits for the display's refresh where the
// renderer has vsync. True as well when nothing changed and nothing was sent.
// A caller that knows where the buffer may have changed since the last
// present passes those rectangles, and only the cells they meet are compared
// (none for an empty list); null: anywhere. The window's loss of its pixels,
// its size or a palette change still sends everything.
bool Display_Present(const std::vector<DisplayRect>* touched = nullptr);
// Whether the next present sends the whole picture: the window may have lost
// its pixels (uncovered, resized, restored), its size or the palette changed,
// or what was composed has not reached it. A caller that skips drawing when
// nothing changed draws and presents all the same then.
bool Display_NeedsFullPresent();
bool Display_HasVSync();

// What the presents sent: how many reached the window, and the frame
// rectangles the last of them updated (the whole frame after the window
// lost its pixels, or when the palette or the window's size changed).
struct DisplayPresentRecord
{
    uint64_t presents = 0;
    std::vector<DisplayRect> rects;
};
const DisplayPresentRecord& Display_GetPresentRecord();

// The surface path widens 16-bit pixels in the vector form (the default
// where built) or the plain one; both give the same pixels.
void Display_UseVectorScaler(bool vector);

// Draws the buffer as a present would and reads the window's pixels back as
// 0x00RRGGBB rows, without presenting. For checks of what reaches the screen.
bool Display_ReadScreen(std::vector<uint32_t>& pixels, int& width, int& height);

// The 8-bit conversion of a present: each index through the palette into a
// 0x00RRGGBB pixel. Pitches are in bytes.
void Display_ExpandIndexed(const uint8_t* source, int sourcePitch, uint32_t* target, int targetPitch, int width,
                           int height, const uint32_t palette[256]);

// Where the frame appears in a window and how points map between them.
struct DisplayViewport
{
    int frameWidth = 0; // 0: no frame, points pass unchanged
    int frameHeight = 0;
    int x = 0; // the frame's rectangle in the window
    int y = 0;
    int width = 0;
    int height = 0;

    // The largest rectangle of the frame's aspect, centred in the window.
    static DisplayViewport Fit(int windowWidth, int windowHeight, int frameWidth, int frameHeight);
    // A window point to the frame pixel under it; outside the frame this
    // goes below 0 or past the frame's size.
    void WindowToFrame(int& px, int& py) const;
    // A frame pixel to the window point at its centre.
    void FrameToWindow(int& px, int& py) const;
};

// The open display in the main window's current client size (points, as
// mouse positions come); pass-through when the display is closed.
DisplayViewport Display_GetViewport();
