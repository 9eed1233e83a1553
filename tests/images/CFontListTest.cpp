// The font list over font object files, its previews and the game's text box.
#include "images/CFontList.h"

#include <gtest/gtest.h>

#include "tests/images/FontTestHelpers.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/TimedTextBox.h"
#include "tests/support/ReportCapture.h"

TEST(CFontList, TheProjectShipsBigWhite)
{
    ScopedFontData data;
    FontList().Setup("Fonts", "Resources|Fonts", 0);
    // The name is given without its folder, while the item found is called "Fonts/Big White".
    const uint32_t index = FontList().FindOrReportMissing("Big White", VirtualArrayBase::kNoIndex);
    CFont* font = FontList().GetAt(index);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(FontList().GetItemName(index), "Fonts/Big White");
    EXPECT_EQ(font->GetPointSizeValue(), 20.0f);
    EXPECT_EQ(font->GetBlitType(), BlitType_Get(1));
    // The default style must share the list's own font object, not a second one with equal
    // settings; the pointers are compared.
    EXPECT_EQ(GetDefaultTextStyle()->GetFont(), font);
    EXPECT_NE(font->GetGlyph('W'), nullptr);
    FontList().Setup("Fonts", "Resources|Fonts", 0);
}

// Three font files are written but two are listed, as "Elsewhere" lies outside Fonts. Item 0,
// "(None)", stands for no font, and its preview therefore holds a null font and leaves the
// caller's rectangle alone.
TEST(CFontList, ItemsComeOnlyFromTheFontsFolderAndPreviewTheirCapitalA)
{
    ScopedFontFolder folder;
    folder.WriteFont("Fonts/(None)", "CFont", "\tPoint Size=12\r\n");
    folder.WriteFont("Fonts/Small", "CFont", "\tPoint Size=8\r\n");
    folder.WriteFont("Elsewhere", "CFont", "\tPoint Size=9\r\n");
    folder.List();
    ASSERT_EQ(FontList().GetCount(), 2u);
    EXPECT_EQ(FontList().Find("Elsewhere", VirtualArrayBase::kNoIndex), VirtualArrayBase::kNoIndex);
    DString path;
    FontList().GetItemPath(1, &path);
    EXPECT_STREQ(path.CStr(), "Resources/Fonts/Small.FONT.TXT");

    FrameRect rect = {1, 2, 3, 4};
    CListener* none = FontList().GetPreviewFactory()(nullptr, 0);
    EXPECT_EQ(static_cast<FontPreview*>(none)->GetFont(), nullptr);
    none->GetRect(&rect);
    EXPECT_EQ(rect.right, 3); // unchanged
    // The factory's caller owns the preview and deletes it through the CListener pointer.
    delete none;

    CListener* small = FontList().GetPreviewFactory()(nullptr, 1);
    CFont* font = static_cast<FontPreview*>(small)->GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetPointSizeValue(), 8.0f);
    small->GetRect(&rect);
    // The preview is as wide as the glyph it shows, so GetRect depends on 'A' being available.
    EXPECT_EQ(rect.right - rect.left, font->GetGlyph('A')->GetWidth());
    CFrame target;
    target.Create(40, 40, 32);
    // Set before drawing because the check below looks for visible pixels in a 32-bit target;
    // CFontTest uses the same blit type to get alpha there.
    font->SetBlitTypeIndex(0);
    small->Draw(&target, 10, 20);
    EXPECT_TRUE(target.HasVisiblePixels());
    delete small;
}

// A list with fonts in it is not enough: the style asks for one font by name, and the process ends
// with a report naming it rather than falling back to "Small".
TEST(CFontList, TheTextBoxNeedsBigWhite)
{
    ScopedFontFolder folder;
    folder.WriteFont("Fonts/Small", "CFont", "\tPoint Size=8\r\n");
    folder.List();
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { GetDefaultTextStyle(); }), kProcessExitDataError);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("Big White"), std::string::npos);
}
