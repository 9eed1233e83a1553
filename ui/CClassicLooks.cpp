/*
 * Paints buttons and dialog frames in the window's own coordinates and sizes a button to its text.
 * Each look keeps a plain pointer to its window and reads size, images, font and colours from it
 * afresh on every call, so a change to the window shows at the next draw. Painting goes from back
 * to front: texture, then image or title band, then text, with the bevel or border last on a
 * button but before the title on a dialog.
 */
#include "ui/CClassicLooks.h"

#include "blit/BlitTypeRegistration.h"
#include "images/CBlitType.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/PixelFormat.h"
#include "images/TextAlign.h"
#include "ui/CJButton.h"
#include "ui/JWindowToolkit.h"
#include "ui/TextFit.h"

namespace
{

// The source rectangles passed in are sized from the window, not from the texture, hence the
// wrapped blit type. Without a texture the background is simply left unpainted.
void DrawWrapped(CFrameInterface* frame, CFrameInterface* texture, FrameRect source, FrameRect dest)
{
    if (frame && texture)
        frame->Blit(texture, &source, &dest, GetWrappedBlitType());
}

} // namespace

void CClassicButtonLook::Draw(CFrameInterface* frame)
{
    CJButton& button = *m_button;
    const int32_t w = button.GetContentWidth();
    const int32_t h = button.GetContentHeight();
    const int32_t b = button.GetBevelWidth();
    // One pixel of shift while the button is shown down; added to the positions below, it moves
    // the face right and down.
    const int32_t p = button.IsShownDown() ? 1 : 0;
    CFrameInterface* normal = button.GetNormalImage();
    CFrameInterface* pressed = button.GetPressedImage();
    CBlitType* normalType = GetNormalBlitType();

    // An image without a bevel stands alone, so the texture is left out behind it.
    if ((!normal || b != 0) && !button.IsTransparent())
    {
        // The source starts at the button's place in its parent, so the texture varies with
        // position. Both rectangles shrink by p to stay equal in size: an 80 by 20 button at (10,
        // 5), held down, copies (10, 5)-(89, 24) to (1, 1)-(80, 20), 79 by 19 each.
        const FrameRect& rect = button.GetRect();
        DrawWrapped(frame, button.GetBackgroundTexture(),
                    FrameRect{rect.left, rect.top, rect.left + w - p, rect.top + h - p}, FrameRect{p, p, w, h});
    }

    if (normal || pressed)
    {
        if (!button.IsEnabled())
        {
            if (CFrameInterface* disabled = button.GetDisabledImage())
                frame->DrawAt(disabled, b, b, normalType);
            // Set after the disabled image is drawn, so that one keeps full opacity and only the
            // image that follows is dimmed. The reset to 1.0 below must be reached on every path,
            // because the border is drawn with the same blit type.
            normalType->SetOpacity(0.4f);
        }
        if (pressed)
        {
            if (p)
                frame->DrawAt(pressed, b, b, normalType);
        }
        else if (button.IsImageCentred())
            frame->DrawAt(normal, w / 2 + p, h / 2 + p, normalType);
        else
            frame->DrawAt(normal, b + p, b + p, normalType);
        normalType->SetOpacity(1.0f);
    }

    if ((!normal || button.ShowsTextWithImage()) && button.GetFont())
    {
        const int32_t lineSpacing = int32_t(button.GetFont()->GetLineSpacing());
        const int32_t y = (h - lineSpacing) / 2 + p;
        const int alignment = button.GetTextAlignment();
        // The anchor for each alignment: with w 80, b 2 and the button up, left gives 3, centred
        // 40 and right 77. A value outside the three alignments also lands in the last case, but
        // the range test below then draws no text.
        const int32_t x = alignment == TextAlign::kLeft      ? b + p + 1
                          : alignment == TextAlign::kCentred ? w / 2 + p
                                                             : w - b + p - 1;
        if (alignment >= TextAlign::kLeft && alignment <= TextAlign::kRight)
            button.DrawText(frame, x, y, alignment);
    }

    if (pressed)
        return;
    if (CFrameInterface* border = button.GetBorderImage())
    {
        frame->DrawAt(border, b, b, normalType);
        return;
    }
    // A button that is up passes true here, as the dialog frame does; one held down passes false.
    CJWindow::DrawBevel(button.GetFont(), frame, FrameRect{0, 0, w, h}, button.GetTextColor(), button.GetColor4(),
                        p == 0, 15, false);
}

void CClassicButtonLook::FitToText()
{
    CJButton& button = *m_button;
    CFont* font = button.GetFont();
    if (!font)
        return;
    const DString& text = button.GetText();
    // An empty text is measured as "XXX", so the button keeps a usable width.
    const int32_t w = int32_t(text.IsEmpty() ? font->GetTextWidth("XXX", -1) : font->GetTextWidthD(text, -1));
    const int32_t h = int32_t(font->GetLineSpacing());
    const int32_t b = button.GetBevelWidth();
    // The extra 2 leaves the one-pixel inset Draw uses on either side: text 40 wide with line
    // spacing 14 and bevel 2 gives 46 by 20.
    button.SetSize(w + 2 * b + 2, h + 2 * b + 2);
}

void CClassicDialogFrameLook::Draw(CFrameInterface* frame)
{
    CJWindow& dialog = *m_dialog;
    const int32_t w = dialog.GetContentWidth();
    const int32_t h = dialog.GetContentHeight();
    CFont* font = dialog.GetFont();
    if (!dialog.IsTransparent())
        DrawWrapped(frame, dialog.GetBackgroundTexture(), FrameRect{0, 0, w, h}, FrameRect{0, 0, w, h});
    CJWindow::DrawBevel(font, frame, FrameRect{0, 0, w, h}, dialog.GetTextColor(), dialog.GetColor4(), true, 15, false);
    if (dialog.GetText().IsEmpty() || !font || !frame)
        return;
    const int32_t l = int32_t(font->GetLineHeight());
    // All title measures derive from the line height: for 20, q is 4, the band spans rows 3 to 35,
    // the text starts at y 9 and the separator takes rows 37 and 38.
    const int32_t q = l / 5;
    const JWindowToolkit& toolkit = JWindow_GetToolkit();
    if (toolkit.titleTile)
    {
        const FrameRect band{3, 3, w - 3, l + 4 * q};
        // A dialog 6 pixels wide or less has an empty band and skips it; a transparent one still
        // gets its title, without the band.
        if (band.left < band.right && band.top < band.bottom && !dialog.IsTransparent())
            DrawWrapped(frame, dialog.IsActive() ? toolkit.titleTile : toolkit.inactiveTitleTile,
                        FrameRect{0, 0, band.right - band.left, band.bottom - band.top}, band);
    }
    font->DrawText(frame, dialog.Width() / 2, 2 * q + 1, TextFit_Title(dialog, font, dialog.Width()),
                   TextAlign::kCentred, 0);
    const int32_t row = l + 4 * q + 1;
    // At 8 bits the dark and light separator lines use the toolkit's shades; at other depths they
    // are translucent black and a much fainter white.
    if (GetScreenBitDepth() == 8)
    {
        frame->ShadeRectXY(1, row, w, row + 1, toolkit.shadeDark);
        frame->ShadeRectXY(1, row + 1, w, row + 2, toolkit.shadeLight);
    }
    else
    {
        frame->FillRectXY(1, row, w, row + 1, CColor(0, 0, 0, 128));
        frame->FillRectXY(1, row + 1, w, row + 2, CColor(255, 255, 255, 24));
    }
}

CFont* CClassicDialogFrameLook::GetTitleFont()
{
    return m_dialog->GetFont();
}
