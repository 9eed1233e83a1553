/*
 * Makes the display's buffer usable as an ordinary frame. A drawing call borrows the buffer's
 * pixels through a lock, unless one is already held, and notes what it touched; Present gives the
 * lock back and sends the touched rectangles or the whole picture. Setting a mode closes the old
 * display, picks size, depth and pixel form, opens the new one and blanks its pages. Brightness
 * acts through substituted blit types or, at 8 bits, through the palette, and the fades move a
 * level over time. One instance, made on first use, serves the whole process.
 */
#include "shell/ScreenFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "blit/BlitTypeRegistration.h"
#include "blit/ScreenBlitTypes.h"
#include "foundation/CpuInfo.h"
#include "foundation/DataError.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "images/ColorPalette.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"
#include "images/ScreenHooks.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "shell/UiTrace.h"

IMPLEMENT_CLASS(CScreenFrame, CFrame, 1.0f, nullptr);

namespace
{

// Set as soon as SetDisplayMode is entered and cleared only by the free function ReleaseDisplay,
// not by the member of that name, which SetDisplayMode itself calls.
bool g_displayReady = false;

// The screen as it was when a waiting fade began.
CFrame& FadeSnapshot()
{
    // One frame reused by every waiting fade; CopyPicture creates it anew at the screen's size and
    // depth.
    static CFrame* snapshot = new CFrame;
    return *snapshot;
}

CPalette& BlackPalette()
{
    // Built once and then shared, so callers must only read it or copy from it.
    static CPalette* palette = [] {
        auto* black = new CPalette;
        black->SetKind(CPalette::kRgb);
        for (uint32_t i = 0; i < 256; ++i)
            black->SetEntry(i, 0, 0, 0);
        return black;
    }();
    return *palette;
}

constexpr const char* kBadModeTitle = "BAD SCREEN MODE";

// The windowed depth check: false when a desktop of this depth cannot show
// the requested depth in a window.
bool DesktopFitsWindowedDepth(int requested, int desktop, const char** text)
{
    // The text is filled in for each known depth even when the answer is true; the caller uses it
    // only on false. An unknown depth passes and leaves the text as it was.
    switch (requested)
    {
    case 8:
        *text = "You are tring to run it 8 bit mode.  You must set your screen to 256 (8-bit), 32768 (15-bit), or "
                "65536 (16-bit) color mode before running this application in a window.";
        return desktop != 24 && desktop != 32;
    case 16:
        *text = "You are trynig to run in 16 bit.  You must set your screen to 16 bit, 65536 colors, before running "
                "this application.";
        return desktop == 16 || desktop == 24 || desktop == 32;
    case 24:
        *text = "You are trying run in 24 bit windowed mode.  You must set your screen to 16, 24 or 32 bit color "
                "depth, before running this application.";
        return desktop == 16 || desktop == 24 || desktop == 32;
    case 32:
        *text = "You are trying run in 32 bit windowed mode.  You must set your screen 32 bit, millions of colors, "
                "before running this application.";
        return desktop == 32;
    default: return true;
    }
}

// The display's own form of a 5-6-5 pixel.
uint16_t To555(uint16_t pixel565)
{
    // The shift moves red and green down one place and drops green's lowest bit, while blue stays
    // where it is: 0xFFFF becomes 0x7FFF and pure green 0x07E0 becomes 0x03E0.
    return uint16_t(((pixel565 >> 1) & 0x7FE0) | (pixel565 & 0x1F));
}

} // namespace

CScreenFrame::CScreenFrame() = default;

CScreenFrame::~CScreenFrame()
{
    // The pixels belong to the display, so the borrowed pointer is cleared before the base class
    // is torn down.
    UnlockSurface();
}

// ---- drawing ------------------------------------------------------------------------

bool CScreenFrame::LockIfNeeded()
{
    // True means that this call took the lock and must give it back. Inside an outer lock the
    // answer is false, so a nested drawing call cannot end the lock under its caller. The base
    // class is asked, since this class's GetBits would mark the whole screen as touched.
    if (CFrame::GetBits())
        return false;
    LockSurface();
    return CFrame::GetBits() != nullptr;
}

namespace
{

// Runs an operation of the frame under a lock taken only when needed.
template <class Operation>
auto UnderLock(CScreenFrame& screen, bool locked, Operation&& operation)
{
    // The destructor gives the lock back after the operation's result is ready, and also when the
    // operation leaves by an exception. Callers pass LockIfNeeded() as an argument, so the lock is
    // taken before this body runs.
    struct Unlocker
    {
        CScreenFrame& screen;
        bool locked;
        ~Unlocker()
        {
            if (locked)
                screen.UnlockSurface();
        }
    } unlocker{screen, locked};
    return operation();
}

CBlitType* SubstituteScreenBlitType(const CScreenFrame& screen, CBlitType* type)
{
    // Only a missing type or "Normal" is replaced; a caller who asked for a special type gets
    // exactly that, without brightness.
    CBlitType* normal = GetNormalBlitType();
    if (type && type != normal)
        return type;
    const ScreenBlitChoice choice = ChooseScreenBlit(screen.GetEffectiveBrightness(), screen.Is565());
    CBlitType* chosen = nullptr;
    switch (choice.kind)
    {
    case ScreenBlitChoice::kNormal: break;
    // The level setters write process-wide steps: set them right before the
    // draw that uses them.
    case ScreenBlitChoice::kLighten:
        ScreenBrightnessBlit_SetLightenLevelA(choice.level);
        chosen = GetScreenLightenBlitType();
        break;
    case ScreenBlitChoice::kDarken:
        ScreenBrightnessBlit_SetDarkenLevelA(choice.level);
        chosen = GetScreenDarkenBlitType();
        break;
    case ScreenBlitChoice::kLighten555:
        ScreenBrightnessBlit_SetLightenLevelB(choice.level);
        chosen = GetScreenLighten555BlitType();
        break;
    case ScreenBlitChoice::kDarken555:
        ScreenBrightnessBlit_SetDarkenLevelB(choice.level);
        chosen = GetScreenDarken555BlitType();
        break;
    case ScreenBlitChoice::kPlain555: chosen = GetScreen555BlitType(); break;
    }
    // A blit type that does not exist yet falls back to what the caller passed, which may be null.
    return chosen ? chosen : type;
}

} // namespace

// Turns a brightness into a blit type and a step count. Above 1 the scale is 128 steps per unit,
// below it 255: 1.5 gives lighten 64, 0.5 gives darken 127. Near 1 nothing is changed, and the
// dead zone is wider for 5-5-5: 1.05 gives level 6, which lightens a 5-6-5 screen but stays plain
// on a 5-5-5 one.
ScreenBlitChoice ChooseScreenBlit(float effectiveBrightness, bool rgb565)
{
    const float amount = effectiveBrightness - 1.0f;
    int level = int(128.0f * amount);
    if (level < 0)
        level = int(255.0f * amount);
    if (rgb565)
    {
        if (level > 3)
            return {ScreenBlitChoice::kLighten, level};
        if (level < -3)
            return {ScreenBlitChoice::kDarken, -level};
        return {ScreenBlitChoice::kNormal, 0};
    }
    if (level > 7)
        return {ScreenBlitChoice::kLighten555, level};
    if (level < -7)
        return {ScreenBlitChoice::kDarken555, -level};
    return {ScreenBlitChoice::kPlain555, 0};
}

// A caller who holds the raw pointer can write anywhere, so the whole screen counts as touched.
// During BlitPreclipped the rectangle is already on the list and the blitter's own request is not
// counted.
uint8_t* CScreenFrame::GetBits()
{
    uint8_t* bits = CFrame::GetBits();
    if (bits && !m_blitting)
        m_touchedAll = 1;
    return bits;
}

uint8_t* CScreenFrame::GetBitsForRect(const FrameRect* rect)
{
    uint8_t* bits = CFrame::GetBitsForRect(rect);
    if (bits && !m_blitting)
        m_touchedAll = 1;
    return bits;
}

bool CScreenFrame::BlitX(BlitXParams* params)
{
    // The area drawn is not worked out here, so the whole screen is marked, as in the shape, clear
    // and byte-fill calls below.
    m_touchedAll = 1;
    return CFrame::BlitX(params);
}

bool CScreenFrame::RenderShape2D(const Shape2D* shape, Shape2DOptions* options)
{
    m_touchedAll = 1;
    return CFrame::RenderShape2D(shape, options);
}

void CScreenFrame::ClearRect(const FrameRect* rect)
{
    m_touchedAll = 1;
    CFrame::ClearRect(rect);
}

void CScreenFrame::FillWithByte(uint8_t value)
{
    m_touchedAll = 1;
    CFrame::FillWithByte(value);
}

// The rectangle comes clipped, in the buffer's own coordinates: the blitter
// draws inside it, whatever it asks the frame for.
void CScreenFrame::BlitPreclipped(CFrameInterface* source, const FrameRect* sourceRect, const FrameRect* destRect,
                                  CBlitType* type)
{
    // Without a destination rectangle there is nothing to put on the list, so the whole screen
    // counts.
    if (!destRect)
    {
        m_touchedAll = 1;
        CFrame::BlitPreclipped(source, sourceRect, destRect, type);
        return;
    }
    // Without presents (handed over) the list would only grow.
    if (m_touched.size() < 1024)
        m_touched.push_back({destRect->left, destRect->top, destRect->right, destRect->bottom});
    else
        m_touchedAll = 1;
    // While this is above zero, GetBits and GetBitsForRect leave m_touchedAll alone; otherwise
    // each blit would turn into a full present.
    ++m_blitting;
    CFrame::BlitPreclipped(source, sourceRect, destRect, type);
    --m_blitting;
}

bool CScreenFrame::Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type)
{
    // This also sets the process-wide brightness level, so no other screen blit may come between
    // it and the draw below.
    CBlitType* chosen = SubstituteScreenBlitType(*this, type);
    // The bits are checked again under the lock, because without an open display the lock gives
    // none; the blit then returns false and draws nothing.
    return UnderLock(*this, LockIfNeeded(),
                     [&] { return CFrame::GetBits() && CFrame::Blit(source, sourceRect, destRect, chosen); });
}

void CScreenFrame::Clear()
{
    FrameRect rect;
    GetRect(&rect);
    ClearRectHardware(&rect);
}

void CScreenFrame::Fill(const CColor& color)
{
    FrameRect rect;
    GetRect(&rect);
    FillRect(&rect, color);
}

// The value is a finished pixel in the screen's own depth, not a color. The caller must hold the
// lock; without pixels or a rectangle nothing happens.
void CScreenFrame::FillClipped(const FrameRect* rect, uint32_t value)
{
    uint8_t* bits = GetBits();
    if (!bits || !rect)
        return;
    FrameRect clip = *rect;
    // From the frame's coordinates to the buffer's: with an x offset of 10, a rectangle starting
    // at 10 begins in column 0. The clipping that follows needs buffer coordinates.
    clip.Offset(-GetXOffset(), -GetYOffset());
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, int32_t(GetWidth()));
    clip.bottom = std::min(clip.bottom, int32_t(GetHeight()));
    if (clip.IsEmpty())
        return;
    const uint32_t bytes = GetBytesPerPixel();
    // The pitch counts pixels, so it is multiplied by the pixel size to step from row to row.
    const size_t rowBytes = size_t(GetPitch()) * bytes;
    // The first row pixel by pixel, the others copied from it: a page
    // cleared before the first picture costs a copy, not a loop per pixel.
    uint8_t* const first = bits + size_t(clip.top) * rowBytes + size_t(clip.left) * bytes;
    uint8_t* p = first;
    for (int32_t x = clip.left; x < clip.right; ++x, p += bytes)
    {
        // The bytes are written lowest first, and at 24 bits only three of them, so that the next
        // pixel is not overwritten.
        switch (bytes)
        {
        case 1: p[0] = uint8_t(value); break;
        case 2:
            p[0] = uint8_t(value);
            p[1] = uint8_t(value >> 8);
            break;
        case 3:
            p[0] = uint8_t(value);
            p[1] = uint8_t(value >> 8);
            p[2] = uint8_t(value >> 16);
            break;
        default: std::memcpy(p, &value, 4); break;
        }
    }
    // The pointer now stands just past the first row's span, so this is the clipped width in
    // bytes. The rows below copy only that much and leave the pixels on either side alone.
    const size_t spanBytes = size_t(p - first);
    for (int32_t y = clip.top + 1; y < clip.bottom; ++y)
        std::memcpy(first + size_t(y - clip.top) * rowBytes, first, spanBytes);
}

void CScreenFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    // Opaque colors become one raw pixel value for FillClipped; a color with any other alpha goes
    // to the base class instead.
    UnderLock(*this, LockIfNeeded(), [&] {
        if (color.alpha != 255)
        {
            CFrame::FillRect(rect, color);
            return;
        }
        uint32_t value = 0;
        switch (GetBitDepth())
        {
        case 8:
        {
            // The lookup gets a copy of its own, because the color passed in is const.
            CColor copy = color;
            value = LookUpPaletteIndex(copy);
            break;
        }
        case 16:
        {
            // The conversion gives 5-6-5, so a 5-5-5 screen needs one step more.
            const uint16_t pixel = RgbToPixel16(color.red, color.green, color.blue);
            value = Is565() ? pixel : To555(pixel);
            break;
        }
        case 24: value = color.blue | (uint32_t(color.green) << 8) | (uint32_t(color.red) << 16); break;
        default:
            value =
                color.blue | (uint32_t(color.green) << 8) | (uint32_t(color.red) << 16) | (uint32_t(color.alpha) << 24);
            break;
        }
        FillClipped(rect, value);
    });
}

void CScreenFrame::ClearRectHardware(const FrameRect* rect)
{
    // Zero bits are black in the direct color depths; at 8 bits they mean palette entry 0, which
    // ApplyPalette keeps black.
    UnderLock(*this, LockIfNeeded(), [&] { FillClipped(rect, 0); });
}

void CScreenFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    // One lock spans the whole line. The base class then finds the pixels in place, and any call
    // back into this class sees the lock and leaves it alone.
    UnderLock(*this, LockIfNeeded(), [&] { CFrame::DrawLine(x1, y1, x2, y2, color); });
}

void CScreenFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    UnderLock(*this, LockIfNeeded(), [&] { CFrame::DrawLineSubPixel(x1, y1, x2, y2, color); });
}

bool CScreenFrame::GetPixelColor(int x, int y, CColor* out)
{
    // The check goes through this class's GetBits, so even reading a pixel marks the whole screen
    // as touched.
    return UnderLock(*this, LockIfNeeded(), [&] { return GetBits() && CFrame::GetPixelColor(x, y, out); });
}

uint32_t CScreenFrame::GetPixel(int x, int y)
{
    // Without a buffer the answer is 0, which a caller cannot tell from a real pixel of value 0.
    return UnderLock(*this, LockIfNeeded(), [&] { return GetBits() ? CFrame::GetPixel(x, y) : 0u; });
}

void CScreenFrame::SetPixel(int x, int y, const CColor& color)
{
    UnderLock(*this, LockIfNeeded(), [&] { CFrame::SetPixel(x, y, color); });
}

void CScreenFrame::ShadeRect(const FrameRect* rect, const CPalette* shadeTable)
{
    UnderLock(*this, LockIfNeeded(), [&] { CFrame::ShadeRect(rect, shadeTable); });
}

void CScreenFrame::DrawRectOutline(const FrameRect* rect, const CColor& color)
{
    UnderLock(*this, LockIfNeeded(), [&] { CFrameInterface::DrawRectOutline(rect, color); });
}

void CScreenFrame::DrawBevelRect(const FrameRect* rect, const CColor& first, const CColor& second)
{
    UnderLock(*this, LockIfNeeded(), [&] { CFrameInterface::DrawBevelRect(rect, first, second); });
}

// ---- modes ----------------------------------------------------------------------------

std::vector<DisplayMode> FilterDisplayModes(const std::vector<DisplayMode>& offered, uint32_t depth)
{
    std::vector<DisplayMode> kept;
    for (const DisplayMode& mode : offered)
    {
        // The limit counts modes before duplicates are removed, in the order in which the display
        // offers them.
        if (kept.size() >= CScreenFrame::kMaxModes)
            break;
        // A request for 24 bits also takes 32-bit modes; every other depth must match exactly.
        const bool depthFits = mode.bitsPerPixel == depth || (depth == 24 && mode.bitsPerPixel == 32);
        if (!depthFits || mode.height == 0)
            continue;
        const float ratio = float(mode.width) / float(mode.height);
        // Keeps shapes close to 4:3: 800x600 (1.333) and 1280x1024 (1.25) pass, 1280x800 (1.6) and
        // 1920x1080 (1.78) do not. The zero height was ruled out above, before this division.
        if (ratio <= 1.233333f || ratio >= 1.433333f)
            continue;
        if (mode.width < 640 || mode.height < 480 || mode.width > 999999 || mode.height > 999999)
            continue;
        kept.push_back(mode);
    }
    // Equal sizes end up side by side, which the duplicate check below relies on, and the stable
    // sort keeps them in the order offered.
    std::stable_sort(kept.begin(), kept.end(), [](const DisplayMode& a, const DisplayMode& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    std::vector<DisplayMode> unique;
    for (size_t i = 0; i < kept.size(); ++i)
    {
        // The last of several equal sizes survives: when 800x600 comes first at 24 and then at 32
        // bits, the 32-bit one is kept.
        const bool laterHasSameSize =
            i + 1 < kept.size() && kept[i + 1].width == kept[i].width && kept[i + 1].height == kept[i].height;
        if (!laterHasSameSize)
            unique.push_back(kept[i]);
    }
    return unique;
}

// An exact match wins. Otherwise the first mode at least as large in both directions is taken, and
// its depth with it, so 24 may turn into 32. With 640x480 and 1024x768 on offer, 800x600 becomes
// 1024x768. The modes must come sorted by size for the first fit to be the narrowest. On false the
// three values are unchanged.
bool ChooseDisplayMode(const std::vector<DisplayMode>& modes, uint32_t& width, uint32_t& height, uint32_t& depth)
{
    for (const DisplayMode& mode : modes)
        if (mode.width == width && mode.height == height && mode.bitsPerPixel == depth)
            return true;
    for (const DisplayMode& mode : modes)
    {
        if (mode.width >= width && mode.height >= height)
        {
            width = mode.width;
            height = mode.height;
            depth = mode.bitsPerPixel;
            return true;
        }
    }
    return false;
}

// ---- the display ----------------------------------------------------------------------

bool CScreenFrame::HasDisplay() const
{
    return Display_IsOpen();
}

// Width, height and depth are requests on entry and the opened mode on success; on failure width
// and height come back as 0. In a window the depth is replaced by the desktop's, and
// requestedDepth is only checked against it.
bool CScreenFrame::SetDisplayMode(int* width, int* height, int* depth, int requestedDepth)
{
    g_displayReady = true;
    // An open display of the same size and depth is kept without a look at the full-screen flag.
    // SetDefaultMode therefore releases the display first, so that a switch between window and
    // full screen takes effect.
    if (HasDisplay() && GetBitDepth() == uint32_t(*depth) && GetWidth() == *width && GetHeight() == *height)
        return true;
    ReleaseDisplay();

    const bool fullScreen = IsFullScreen();
    if (!fullScreen)
    {
        *depth = Display_GetDesktopBitsPerPixel();
        const char* text = "";
        if (!DesktopFitsWindowedDepth(requestedDepth, *depth, &text))
            FatalDataError(kBadModeTitle, text);
    }

    // Each failure leaves the display closed, whether or not it had been opened.
    const auto fail = [&] {
        ReleaseDisplay();
        *width = 0;
        *height = 0;
        return false;
    };
    if (*width <= 0 || *height <= 0 || *depth <= 0)
        return fail();
    // The list is filled for a window too, but only full screen is bound to it; a window takes the
    // size as asked.
    m_modes = FilterDisplayModes(Display_ListModes(), uint32_t(*depth));
    uint32_t w = uint32_t(*width), h = uint32_t(*height), d = uint32_t(*depth);
    if (fullScreen && !ChooseDisplayMode(m_modes, w, h, d))
        return fail();

    // Only a 16-bit buffer has the 5-5-5 form: a mode of another depth after a
    // legacy 16-bit one draws through the usual blit types again.
    m_is565 = 1;
    Display_Set565(true);
    if (d == 16)
    {
        // Our 16-bit buffer is 5-6-5; the legacy setting turns it to 5-5-5.
        const char* file = SettingsFile::GetFileName();
        const char* section = SettingsFile::GetSection();
        const int legacy = Ini_ReadSwitch(file, section, "Use Legacy Color Mode", false) ? 1 : 0;
        // Written back at once as 0 or 1, so the setting stands in the file even when it was
        // absent and the default was used.
        Ini_WriteInt(file, section, "Use Legacy Color Mode", legacy);
        m_is565 = legacy == 0 ? 1 : 0;
        Display_Set565(m_is565 != 0);
    }
    Display_UseVectorScaler(DetectCPU().HasMMX());
    if (!Display_Open(int(w), int(h), int(d), fullScreen))
        return fail();
    // Two back buffers in full screen and none in a window; with the two added below, that makes
    // four pages or two to clear.
    m_backBufferCount = fullScreen ? 2 : 0;

    // Size, depth and row offsets must be in place before the first drawing, since LockSurface
    // refuses to lock without the row table and the fills compute from the other two.
    SetSize(uint16_t(w), uint16_t(h));
    SetBitDepth(d);
    SetupRows(w, 1);
    m_rowTable = GetPlane0RowOffsets();

    // The palette goes first, because the pages cleared below may look their fill color up in it.
    if (d == 8)
        ApplyPalette(GetPalette());
    m_pageCount = m_backBufferCount + 2;
    for (uint32_t page = 0; page < m_pageCount; ++page)
    {
        ClearPage();
        Present();
    }
    *width = int(w);
    *height = int(h);
    *depth = int(d);
    return true;
}

bool CScreenFrame::SetDefaultMode(bool fullScreen)
{
    // Closing first makes the new flag count even when size and depth stay the same.
    ReleaseDisplay();
    SetFullScreenFlag(fullScreen);
    int width = 800, height = 600, depth = int(GetScreenBitDepth());
    return SetDisplayMode(&width, &height, &depth, depth);
}

void CScreenFrame::ReleaseDisplay()
{
    if (HasDisplay())
    {
        // Blanks the pages while the display can still show them: three rounds in full screen, one
        // in a window.
        for (uint32_t page = 0; page <= m_backBufferCount; ++page)
        {
            ClearPage();
            Present();
        }
    }
    // The lock points into the display's buffer, so it has to end before the display closes.
    UnlockSurface();
    Display_Close();
    m_backBufferCount = 0;
    m_pageCount = 0;
    m_handedOver = 0;
}

void CScreenFrame::ClearPage()
{
    // With a game palette the fill goes through the color path, so at 8 bits the index is looked
    // up; without one the raw value 0 is written.
    if (GetGamePalette().HasTable())
        Fill(CColor(0, 0, 1, 255));
    else
        Clear();
}

void CScreenFrame::ClearAllPages()
{
    for (uint32_t page = 0; page < m_pageCount; ++page)
    {
        ClearPage();
        Present();
    }
}

void CScreenFrame::LockSurface()
{
    // A lock alone changes nothing: the frame's own pointer is asked.
    if (CFrame::GetBits() || !HasDisplay())
        return;
    // Points plane 0 at the display's own memory, so drawing needs no copy. Failure is silent: the
    // plane stays empty, and callers find out by asking for the bits.
    const DisplayBuffer buffer = Display_GetBuffer();
    if (!buffer.pixels || !m_rowTable)
        return;
    SetPlane(0, buffer.pixels, m_rowTable);
    m_locked = 1;
}

void CScreenFrame::UnlockSurface()
{
    // Does nothing without a lock, so Present and ReleaseDisplay can call it at any time. The row
    // table stays for the next lock.
    if (!m_locked)
        return;
    SetPlane(0, nullptr, m_rowTable);
    m_locked = 0;
}

bool CScreenFrame::Present()
{
    // Presenting ends the frame's lock: the buffer is ours and stays valid.
    UnlockSurface();
    // A refused present keeps the touched areas, so the first one after TakeBackFromGDI still
    // sends them.
    if (m_handedOver || !HasDisplay())
        return false;
    // Read before presenting, since the check below looks for the step from 0 to 1.
    const uint64_t before = Display_GetPresentRecord().presents;
    const bool presented = Display_Present(m_touchedAll ? nullptr : &m_touched);
    // Start-up is timed to this line (the start-up benchmark waits for it):
    // once, when a picture first reaches the window. A present that found
    // nothing changed answers true as well but sent nothing.
    if (presented && before == 0 && Display_GetPresentRecord().presents == 1)
        UiTrace_Write("Display: First Frame");
    // The notes start afresh for the next picture; left in place, they would send these areas
    // again every time.
    m_touchedAll = 0;
    m_touched.clear();
    return presented;
}

void CScreenFrame::HandOverToGDI()
{
    // Refused while the surface is locked. Once handed over, Present does nothing until
    // TakeBackFromGDI or ReleaseDisplay resets the flag; drawing into the buffer still works.
    if (HasDisplay() && !m_locked && !m_handedOver)
        m_handedOver = 1;
}

void CScreenFrame::TakeBackFromGDI()
{
    m_handedOver = 0;
}

// Stores the palette as the screen's own and sends it to the display with the brightness added.
// Null, or the own palette, means sending the present one again.
void CScreenFrame::ApplyPalette(const CPalette* palette)
{
    EnsurePaletteHolder();
    CPalette* own = GetPalette();
    if (!own)
        return;
    if (palette && palette != own)
        own->CopyFrom(*palette);
    // A palette of another kind, or one without a table, cannot be sent as colors and is replaced
    // by black.
    if (own->GetKind() != CPalette::kRgb || !own->HasTable())
    {
        own->SetKind(CPalette::kRgb);
        for (uint32_t i = 0; i < 256; ++i)
            own->SetEntry(i, 0, 0, 0);
    }
    // The first entry is always black and the last always white, whatever the palette passed in
    // says.
    own->SetEntry(0, 0, 0, 0);
    own->SetEntry(255, 255, 255, 255);
    const float extra = m_brightness - 1.0f;
    // Only brightness above 1 acts here: 1.5 adds 64 to each channel, clamped at 255, and 1 or
    // less adds nothing. The stored palette keeps its plain colors, so repeated calls do not
    // brighten it further.
    const int add = extra > 0.01f ? int(extra * 128.0f) : 0;
    uint32_t colors[256];
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t red, green, blue;
        own->GetEntry(i, red, green, blue);
        const auto brighten = [add](uint32_t c) { return uint32_t(std::clamp(int(c) + add, 0, 255)); };
        // Packed with red in the high byte and blue in the low one.
        colors[i] = (brighten(red) << 16) | (brighten(green) << 8) | brighten(blue);
    }
    Display_SetPalette(colors);
    // Built from the stored palette, so without the added brightness.
    BuildPixel16Table(own);
}

// ---- fades ----------------------------------------------------------------------------

void CScreenFrame::UpdateFade(float seconds)
{
    // A dark screen does not stay dark for good: once the hold time has run out, a one-second fade
    // back in starts by itself. The hold time is set to 5 again so that the level, still near 0,
    // does not start the fade anew on the next call.
    if (m_fadeLevel <= 0.001f)
    {
        m_holdTime -= seconds;
        if (m_holdTime < 0.0f)
        {
            m_fadeState = kFadingIn;
            m_fadeDuration = 1.0f;
            m_fadeTimeLeft = 1.0f;
            m_holdTime = 5.0f;
        }
    }
    if (m_fadeState != kFadeDone)
    {
        m_fadeTimeLeft = std::max(m_fadeTimeLeft - seconds, 0.0f);
        // The share of time still left. With 0.5 of 2 seconds to go it is 0.25, so a fade in
        // stands at 0.75 and a fade out at 0.25. A duration of 0 gives 0, and the fade ends in
        // this same call.
        const float share = m_fadeDuration > 0.0f ? m_fadeTimeLeft / m_fadeDuration : 0.0f;
        m_fadeLevel = m_fadeState == kFadingIn ? 1.0f - share : share;
        if (m_fadeTimeLeft <= 0.0f)
        {
            // Sets the exact end value, so that no rounding is left over.
            m_fadeLevel = m_fadeState == kFadingIn ? 1.0f : 0.0f;
            m_fadeState = kFadeDone;
        }
    }
}

void CScreenFrame::FadeOut(float duration, float holdTime, int wait)
{
    m_fadeDuration = duration;
    m_fadeTimeLeft = duration;
    m_holdTime = holdTime;
    m_fadeState = kFadingOut;
    // Only 1 blocks until the fade is over; otherwise the level moves as UpdateFade is called. The
    // hold time is not waited for here, it runs in later updates.
    if (wait == 1)
        RunFadeLoop();
}

void CScreenFrame::FadeIn(float duration, int wait)
{
    m_fadeDuration = duration;
    m_fadeTimeLeft = duration;
    m_fadeState = kFadingIn;
    // The level may still be near 0, where UpdateFade counts the hold time down; a fresh value
    // keeps it from replacing this fade with its own.
    m_holdTime = 5.0f;
    if (wait == 1)
        RunFadeLoop();
}

bool CScreenFrame::CopyPicture(CFrame& copy)
{
    // A lock the caller already had is left in place at the end; only one taken here is given
    // back.
    const bool wasLocked = IsLocked();
    LockSurface();
    const bool have = GetBits() != nullptr;
    if (have)
    {
        copy.Create(GetWidth(), GetHeight(), GetBitDepth());
        // Rows are copied one at a time, because the two frames may differ in pitch. On false the
        // copy has not been touched.
        const size_t rowBytes = size_t(GetWidth()) * GetBytesPerPixel();
        for (uint32_t y = 0; y < GetHeight(); ++y)
            std::memcpy(copy.GetBits() + size_t(copy.GetPitch()) * GetBytesPerPixel() * y,
                        GetBits() + size_t(GetPitch()) * GetBytesPerPixel() * y, rowBytes);
    }
    if (!wasLocked)
        UnlockSurface();
    return have;
}

void CScreenFrame::BlendPicture(CFrame& picture, float weight)
{
    // A picture of another size or depth is ignored, since the loops below pair pixels by
    // position.
    if (weight <= 0.0f || picture.GetWidth() != GetWidth() || picture.GetHeight() != GetHeight() ||
        picture.GetBitDepth() != GetBitDepth())
        return;
    const bool wasLocked = IsLocked();
    LockSurface();
    uint8_t* bits = GetBits();
    const uint32_t bytes = GetBytesPerPixel();
    // Palette indices cannot be averaged, so an 8-bit picture switches over whole at half weight.
    // Full weight needs no mixing either and is a plain copy.
    if (bits && (weight >= 1.0f || bytes == 1))
    {
        if (weight >= 0.5f)
            for (uint32_t y = 0; y < GetHeight(); ++y)
                std::memcpy(bits + size_t(GetPitch()) * bytes * y,
                            picture.GetBits() + size_t(picture.GetPitch()) * bytes * y, size_t(GetWidth()) * bytes);
    }
    else if (bits)
    {
        // The weight in 256ths, so that mixing needs integers only. At 0.25 it is 64, and 100
        // under 200 gives (200 * 64 + 100 * 192 + 128) >> 8 = 125; the 128 rounds to the nearest
        // value.
        const uint32_t w = uint32_t(std::lround(weight * 256.0f));
        const auto mix = [w](uint32_t under, uint32_t over) { return (over * w + under * (256 - w) + 128) >> 8; };
        // The 16-bit fields: 5-6-5 or 5-5-5.
        const uint32_t greenBits = Is565() ? 6 : 5;
        const uint32_t greenMask = (1u << greenBits) - 1;
        for (uint32_t y = 0; y < GetHeight(); ++y)
        {
            uint8_t* row = bits + size_t(GetPitch()) * bytes * y;
            const uint8_t* from = picture.GetBits() + size_t(picture.GetPitch()) * bytes * y;
            if (bytes == 2)
            {
                for (uint32_t x = 0; x < GetWidth(); ++x)
                {
                    // The fields are mixed separately, since mixing the packed value would carry
                    // from one color into the next. Red begins at bit 11 in 5-6-5 and at bit 10 in
                    // 5-5-5.
                    uint16_t under, over;
                    std::memcpy(&under, row + x * 2, 2);
                    std::memcpy(&over, from + x * 2, 2);
                    const uint32_t red = mix(under >> (5 + greenBits), over >> (5 + greenBits));
                    const uint32_t green = mix((under >> 5) & greenMask, (over >> 5) & greenMask);
                    const uint32_t blue = mix(under & 31u, over & 31u);
                    const auto mixed = uint16_t((red << (5 + greenBits)) | (green << 5) | blue);
                    std::memcpy(row + x * 2, &mixed, 2);
                }
            }
            else
            {
                // At 24 and 32 bits each byte is a channel of its own, so order does not matter;
                // the fourth byte is mixed as well.
                for (uint32_t i = 0; i < GetWidth() * bytes; ++i)
                    row[i] = uint8_t(mix(row[i], from[i]));
            }
        }
    }
    if (!wasLocked)
        UnlockSurface();
}

// Runs the fade to its end without returning to the game. The picture is copied once and redrawn
// in full at every step, so no step builds on the one before. Without a copy the level still
// advances and the loop still ends.
void CScreenFrame::RunFadeLoop()
{
    CFrame& snapshot = FadeSnapshot();
    const bool haveSnapshot = CopyPicture(snapshot);
    uint32_t previous = Clock_GetTickCount();
    while (m_fadeState != kFadeDone)
    {
        const uint32_t now = Clock_GetTickCount();
        const int32_t elapsed = Clock_TickDifference(now, previous);
        if (elapsed <= 0)
        {
            // Nothing has passed yet: give the time to others.
            Clock_Sleep(1);
            continue;
        }
        // Moved on only when time has passed, so that the short waits above are not lost from the
        // fade.
        previous = now;
        UpdateFade(float(elapsed) / 1000.0f);
        if (haveSnapshot)
            DrawAt(&snapshot, 0, 0, GetNormalBlitType());
        Present();
    }
}

void CScreenFrame::SetBrightness(float brightness)
{
    // Negative values become 0; there is no upper limit here.
    m_brightness = brightness < 0.0f ? 0.0f : brightness;
    // At 8 bits the brightness is part of the colors sent to the display, so they must be sent
    // again.
    if (GetBitDepth() == 8 && HasDisplay())
        ApplyPalette(GetPalette());
}

namespace
{

void DrawFadeFrame(CScreenFrame& screen, CFrameInterface* frame, FrameRect* sourceRect, FrameRect* destRect,
                   CBlitType* type)
{
    if (sourceRect && destRect && type)
    {
        // Blit takes its rectangles as non-const pointers, so it gets copies; the same rectangles
        // serve every step of the fade.
        FrameRect source = *sourceRect, dest = *destRect;
        screen.Blit(frame, &source, &dest, type);
    }
    else
    {
        screen.DrawAt(frame, 0, 0, GetNormalBlitType());
    }
}

} // namespace

void CScreenFrame::FadePalette(CFrameInterface* frame, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type,
                               const CPalette* target, uint32_t milliseconds)
{
    if (!target)
        return;
    // At 8 bits the new palette alone recolors the picture on show; at other depths the frame has
    // to be drawn again.
    const bool drawFrame = frame && GetBitDepth() != 8;
    // The gradual change needs full screen and an RGB target with a table. In all other cases the
    // target is applied in one step below.
    if (IsFullScreen() && target->HasTable() && target->GetKind() == CPalette::kRgb)
    {
        // A copy of the starting colors, because ApplyPalette overwrites the screen's own palette
        // at each step. With no usable palette the fade starts from black.
        CPalette start;
        if (const CPalette* current = GetPalette();
            current && current->GetKind() == CPalette::kRgb && current->HasTable())
            start.CopyFrom(*current);
        else
            start.CopyFrom(BlackPalette());
        CPalette work;
        work.CopyFrom(start);
        const uint32_t begin = Clock_GetTickCount();
        for (;;)
        {
            const int32_t elapsed = Clock_TickDifference(Clock_GetTickCount(), begin);
            // A duration of 0 leaves here in the first round, so the target is applied at once.
            if (elapsed >= int32_t(milliseconds))
                break;
            const float share = milliseconds ? std::min(float(elapsed) / float(milliseconds), 1.0f) : 1.0f;
            // 256 entries of three bytes each. Every value is computed from the start, not from
            // the last step, so rounding does not pile up: from 200 to 100 at a share of 0.25
            // gives 175.
            for (uint32_t i = 0; i < 768; ++i)
            {
                const float from = start.GetTable()[i];
                const float to = target->GetTable()[i];
                work.GetTable()[i] = uint8_t(int((to - from) * share + from));
            }
            ApplyPalette(&work);
            if (drawFrame)
            {
                DrawFadeFrame(*this, frame, sourceRect, destRect, type);
                Present();
            }
            Clock_Sleep(1);
        }
    }
    // Needed after the loop too, which ends on time passed and may have stopped short of the full
    // share.
    ApplyPalette(target);
    if (drawFrame)
    {
        // Four rounds, as many as the pages SetDisplayMode counts in full screen, so that each one
        // gets the final colors.
        for (int page = 0; page < 4; ++page)
        {
            DrawFadeFrame(*this, frame, sourceRect, destRect, type);
            Present();
        }
    }
}

void CScreenFrame::FadePaletteToBlack(CFrameInterface* frame, FrameRect* sourceRect, FrameRect* destRect,
                                      CBlitType* type, uint32_t milliseconds)
{
    FadePalette(frame, sourceRect, destRect, type, &BlackPalette(), milliseconds);
}

// ---- the singleton --------------------------------------------------------------------

CScreenFrame& GetScreenFrame()
{
    // Never destroyed: the display it shows in goes with SDL at exit, and
    // the game releases the display itself when it ends.
    static CScreenFrame* screen = [] {
        // The hooks call GetScreenFrame only when they are run. They must not run before this
        // initializer has returned, because it would then be entered a second time.
        Screen_SetHooks([]() -> CFrameInterface* { return &GetScreenFrame(); },
                        [] { return GetScreenFrame().GetEffectiveBrightness(); });
        return new CScreenFrame;
    }();
    return *screen;
}

bool IsDisplayReady()
{
    return g_displayReady;
}

void ReleaseDisplay()
{
    GetScreenFrame().ReleaseDisplay();
    // The member leaves this flag alone, so a shutdown that should stop painting has to come
    // through here.
    g_displayReady = false;
}
