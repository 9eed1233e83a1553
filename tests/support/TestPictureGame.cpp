/*
 * Runs a small game object whose drawing is a computed picture, so a shell start-up has known
 * pixels to show. RunTestPictureGame creates the game, sets up the interface textures and the
 * font, hands them to the window system and then calls Startup. Draw makes the picture through
 * MakeTestPicture, which asks TestPicturePixel for each pixel, and keeps it for later draws.
 */
#include "tests/support/TestPictureGame.h"

#include "blit/BlitTypeRegistration.h"
#include "foundation/CommandLine.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/FrameConverter.h"
#include "images/FrameList.h"
#include "images/PixelFormat.h"
#include "platform/Process.h"
#include "shell/GameBase.h"
#include "shell/ScreenFrame.h"
#include "shell/SplashPresenter.h"

namespace
{

class TestPictureGame : public CGameBase
{
public:
    explicit TestPictureGame(CSplashPresenter* splash)
        : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, splash, "Intro.wav", nullptr)
    {}
    ~TestPictureGame() override { delete m_picture; }

    void Update(float seconds) override
    {
        StartUpdateTimers();
        CGameBase::Update(seconds);
    }

    bool Draw() override
    {
        CScreenFrame& screen = GetScreenFrame();
        screen.LockSurface();
        StartDrawTimer();
        // The picture is made on the first draw and again when the screen size changes, so it
        // covers the whole screen.
        if (!m_picture || m_picture->GetWidth() != screen.GetWidth() || m_picture->GetHeight() != screen.GetHeight())
        {
            delete m_picture;
            m_picture = MakeTestPicture(screen.GetWidth(), screen.GetHeight());
        }
        screen.DrawAt(m_picture, 0, 0, GetNormalBlitType());
        DrawWindows();
        return CGameBase::Draw();
    }

private:
    CFrame* m_picture = nullptr;
};

} // namespace

uint16_t TestPicturePixel(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    static constexpr uint16_t kBars[] = {0xFFFF, 0xFFE0, 0x07FF, 0x07E0, 0xF81F, 0xF800, 0x001F, 0x0000};
    if (width == 0 || height == 0)
        return 0;
    // Each bar is an eighth of the width: at width 800, x = 99 gives bar 0 and x = 100 gives bar
    // 1. As x stays below width, the index stays at 7 or less.
    if (y < height / 2)
        return kBars[x * 8 / width];
    const uint32_t step = x * 32 / width; // 0-31
    // Green has six bits against five for red and blue, so its step is doubled to keep the grey
    // even: step 31 gives 31, 62, 31.
    if (y < height * 3 / 4)
        return uint16_t((step << 11) | ((step * 2) << 5) | step); // grey ramp
    // Red falls and blue rises across the row while green grows downwards. At height 600, green
    // runs from 47 at y = 450 to 62 at y = 599.
    return uint16_t(((31 - step) << 11) | (((y * 63) / height) << 5) | step);
}

CFrame* MakeTestPicture(uint32_t width, uint32_t height)
{
    auto* picture = new CFrame;
    picture->Create(width, height, 16);
    uint8_t* bits = picture->GetBits();
    // Without pixel memory the caller still gets a frame to delete, just no picture in it.
    if (!bits)
        return picture;
    const uint32_t pitch = picture->GetPitch();
    for (uint32_t y = 0; y < height; ++y)
    {
        // The cast comes before the addition, so the pitch counts 16-bit pixels here, not bytes.
        auto* row = reinterpret_cast<uint16_t*>(bits) + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x)
            row[x] = TestPicturePixel(x, y, width, height);
    }
    return picture;
}

void RunTestPictureGame()
{
    static CSplashPresenter* splash = new CSplashPresenter;
    auto* game = new TestPictureGame(splash);
    // The interface textures convert to the display's depth as they load.
    FrameList& textures = GetInterfaceTextureList();
    FrameConverter depthStep;
    depthStep.AddStep(GetScreenBitDepth() == 8 ? ConverterStep::kDepth : ConverterStep::kDepthDithered);
    textures.SetConverters(&depthStep);
    textures.Setup("User Interface Textures", "Interface/Textures", 0);
    // Data without the font runs without one (and without the frame-rate
    // overlay); the window tree is empty.
    CFontList& fonts = FontList();
    const uint32_t index = fonts.Find("Big White", VirtualArrayBase::kNoIndex);
    CFont* font = index != VirtualArrayBase::kNoIndex ? fonts.GetAt(index) : nullptr;
    game->InitWindowSystem(&GetScreenFrame(), &GetFrameList(), &textures, font, font);
    game->Startup(splash);
    if (HasCommandLineSwitch("/exit"))
        Process_Exit(0);
}
