// The classic dialog frame with every frame control, drawn with the
// project's font over test window textures: texture background, raised
// bevel, the title band tiled from the title tile, the centred title and
// the two lines under the band. Pinned at 16 bits (16-bit textures) and 32
// bits (24-bit textures, as the windowed display draws them), both blend forms.
#include "tests/ui/UiSceneTest.h"

#include "images/CFrame.h"
#include "tests/images/FontTestHelpers.h"
#include "tests/support/FrameHash.h"
#include "ui/CJDialog.h"
#include "ui/CScreenWindow.h"

namespace
{

void PaintTexture(CFrame& texture, uint32_t depth)
{
    texture.Create(8, 8, depth);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture.SetPixel(x, y, CColor(uint8_t(70 + 9 * x), uint8_t(60 + 7 * y), uint8_t(110 + 5 * (x ^ y))));
}

// A vertical gradient band, narrower than the dialog so that it tiles.
void PaintTitleTile(CFrame& tile, uint32_t depth)
{
    tile.Create(5, 24, depth);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 5; ++x)
            tile.SetPixel(x, y, CColor(uint8_t(20 + 6 * y), uint8_t(30 + 3 * y + 4 * x), uint8_t(150 - 2 * y)));
}

class DialogSceneTest : public UiSceneTest
{};

TEST_P(DialogSceneTest, AClassicDialogWithEveryFrameControlMatchesItsPinnedPicture)
{
    const uint32_t depth = Depth();
    UseSceneFont();
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    const uint32_t textureDepth = depth == 32 ? 24 : 16;
    CFrame texture, titleTile;
    PaintTexture(texture, textureDepth);
    PaintTitleTile(titleTile, textureDepth);
    toolkit.texturesTaken = true;
    toolkit.windowTexture = toolkit.inactiveWindowTexture = &texture;
    toolkit.titleTile = toolkit.inactiveTitleTile = &titleTile;

    CFrame screenFrame;
    screenFrame.Create(160, 110, depth);
    {
        CScreenWindow screen(&screenFrame, nullptr);
        auto* dialog = new CJDialog(&screen, DString("Options"));
        dialog->SetRectXYWH(10, 8, 140, 90);
        screen.AddChild(dialog, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                        CJWindow::kNoGrow);
        dialog->AddCloseButton();
        dialog->AddTransparencyToggle();
        dialog->AddResizeGrip();
        ASSERT_TRUE(dialog->IsActive());
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    DumpSceneIfAsked(screenFrame, depth == 32 ? "dialog32" : VectorForms() ? "dialog16v" : "dialog16");
    EXPECT_EQ(FrameHash(screenFrame), Expected(0xbff5a1fd67d69972ull, 0xa7c33f4315c7973aull, 0x94f1f4a25ef91c81ull))
        << std::hex << FrameHash(screenFrame);
}

PINNED_SCENE_DEPTHS_AND_FORMS(DialogSceneTest);

} // namespace
