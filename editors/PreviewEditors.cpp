/*
 * Shows a picture of the edited object in its property window. The adder at the end picks one
 * custom control by the object's class, and that control's Create later casts the object again,
 * lays out a "Preview:" label and places the picture beside or below it. When the page is missing
 * or the object gives no picture, Create stops before adding anything. The sequence control also
 * takes its buttons' notifications and passes them to the playing image, while the others are
 * static once created.
 */
#include "editors/PreviewEditors.h"

#include <algorithm>

#include "editors/CPropertyWindow.h"
#include "game/rounds/CBrickLayout.h"
#include "images/CFont.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/CSequenceBrowsableImage.h"
#include "images/CSequenceOfCoordinates.h"
#include "images/FrameList.h"
#include "images/PixelFormat.h"
#include "images/TextAlign.h"
#include "objects/BoundMethodAction.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/CJNavigableDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CWindowedBrowsableImage.h"

namespace
{

constexpr int32_t kD = CJWindow::kDefaultOffset;
constexpr int kTooltipMode = 1;

// "Preview:", right-aligned, below the last control and as wide as it, or
// at the page's top.
CJWindow* AddPreviewLabel(CJWindow* page, CJWindow* lastControl)
{
    // Giving the label the last control's width makes its right-aligned text end at that control's
    // right edge, so the preview starts where the controls above end.
    auto* label = new CJStaticText(page, "Preview:");
    label->SetAlignment(TextAlign::kRight);
    if (lastControl)
    {
        page->AddChild(label, WindowPlacement::kBelow, lastControl, kD, kD, 0);
        label->SetWidth(lastControl->Width());
    }
    else
        page->AddChild(label, WindowPlacement::kTopLeft, nullptr, kD, kD, 0);
    return label;
}

// The character sheet's window: it owns the sheet it shows.
class CFontSheetWindow final : public CJPictureWindow
{
public:
    // The sheet must come from new and is handed over here: the destructor deletes it, so the
    // caller must not keep or delete it.
    CFontSheetWindow(CJWindow* parent, CFrame* sheet) : CJPictureWindow(parent, sheet, 0, 0), m_sheet(sheet) {}
    ~CFontSheetWindow() override { delete m_sheet; }

private:
    CFrame* m_sheet;
};

// Centres the glyph across the cell only; top is used as given. A 7-pixel glyph in a 12-pixel cell
// starts (12 - 7) / 2 = 2 pixels in. The width is cast to signed so that a glyph wider than its
// cell gets a negative offset instead of a wrapped one. A null font or a code without a glyph
// draws nothing.
void DrawGlyphCentred(CFrame* sheet, CFont* font, uint32_t code, int32_t cellLeft, int32_t cellWidth, int32_t top)
{
    CFrame* glyph = font ? font->GetGlyphInt(code) : nullptr;
    if (glyph)
        sheet->DrawAt(glyph, cellLeft + (cellWidth - int32_t(glyph->GetWidth())) / 2, top, font->GetBlitType());
}

// Measures all 256 codes first, since every cell takes the widest character of either font, then
// draws them. font must not be null, pageFont may be. The caller owns the returned frame.
CFrame* MakeCharacterSheet(CFont* font, CFont* pageFont)
{
    uint32_t cell = 0;
    for (uint32_t code = 0; code < 256; ++code)
    {
        cell = std::max(cell, font->GetCharWidth(code));
        if (pageFont)
            cell = std::max(cell, pageFont->GetCharWidth(code));
    }
    // Negative point sizes count as 0, so they can neither shrink the row nor move the page font's
    // glyph above its cell.
    const int32_t fontPoints = std::max(font->GetPointSize(), 0);
    const int32_t pagePoints = pageFont ? std::max(pageFont->GetPointSize(), 0) : 0;
    // A font that makes no glyph still gets a sheet of one-pixel cells.
    const int32_t cellWidth = std::max<int32_t>(int32_t(cell), 1);
    // Both glyphs of a code share one cell, stacked: with a font of 24 points and a page font of
    // 12, a row is 36 pixels high and the page font's glyph starts 24 below the cell's top.
    const int32_t rowHeight = std::max(pagePoints + fontPoints, 1);
    // A screen depth of 0 falls back to 8 bits, so the frame is never created with depth 0.
    const uint32_t depth = GetScreenBitDepth() ? GetScreenBitDepth() : 8;

    auto* sheet = new CFrame;
    sheet->Create(uint32_t(16 * cellWidth), uint32_t(16 * rowHeight), depth);
    const CColor white(255, 255, 255, 255);
    for (uint32_t code = 0; code < 256; ++code)
    {
        // Code 65 lies in column 65 % 16 = 1 and row 65 / 16 = 4; with cells of 20 by 36 that is
        // left 20, top 144.
        const int32_t left = int32_t(code % 16) * cellWidth;
        const int32_t top = int32_t(code / 16) * rowHeight;
        // The corner mark goes in before the glyphs, so a glyph that reaches the corner is drawn
        // over it.
        sheet->SetPixel(left, top, white);
        DrawGlyphCentred(sheet, font, code, left, cellWidth, top);
        DrawGlyphCentred(sheet, pageFont, code, left, cellWidth, top + fontPoints);
    }
    return sheet;
}

} // namespace

CFrame* CImagePreviewEditor::PictureOf(CObject* object)
{
    return dynamic_cast<CFrame*>(object);
}

CFrame* CThumbnailPreviewEditor::PictureOf(CObject* object)
{
    auto* round = dynamic_cast<CBrickLayout*>(object);
    return round ? round->GetThumbnailFrame() : nullptr;
}

// PictureOf is virtual, so a derived preview changes only which frame is shown and shares this
// layout.
void CImagePreviewEditor::Create(CJWindow* page, CJWindow* lastControl, CObject* object, CObject*)
{
    m_frame = PictureOf(object);
    if (!page || !m_frame)
        return;
    CJWindow* label = AddPreviewLabel(page, lastControl);
    m_window = new CWindowedBrowsableImage(page);
    m_window->SetImage(new CFrameBrowsableImage(nullptr, 0, m_frame));
    page->AddChild(m_window, WindowPlacement::kRightOf, label, kD, kD, 0);
}

void CSequencePreviewEditor::Create(CJWindow* page, CJWindow* lastControl, CObject* object, CObject*)
{
    auto* sequence = dynamic_cast<CSequence*>(object);
    if (!page || !sequence)
        return;
    CJWindow* label = AddPreviewLabel(page, lastControl);

    m_hotSpot = new CJCheckBox(page, "Show Hot Spot", nullptr);
    page->AddChild(m_hotSpot, WindowPlacement::kRightOf, label, kD, kD, 0);
    // A class without coordinates leaves m_coordinates null, and the rest of the layout must not
    // depend on that box.
    if (CSequenceOfCoordinates::ClassCarriesProperty(sequence))
    {
        CSequenceOfCoordinates::GetOrAttach(sequence);
        m_coordinates = new CJCheckBox(page, "Show Coordinates", nullptr);
        page->AddChild(m_coordinates, WindowPlacement::kRightOf, m_hotSpot, kD, kD, 0);
    }

    DString triangle;
    triangle.AppendRepeated(0x25BA, 1);
    m_play = new CJToggleButton(page, triangle, nullptr);
    m_play->SetTooltipText("Play", kTooltipMode);
    // The button row hangs from the hot spot box, which is always there, and not from the optional
    // coordinates box.
    page->AddChild(m_play, WindowPlacement::kBelow, m_hotSpot, kD, kD, 0);
    m_pause = new CJToggleButton(page, "||", m_play);
    m_pause->SetTooltipText("Pause", kTooltipMode);
    page->AddChild(m_pause, WindowPlacement::kRightOf, m_play, kD, kD, 0);
    // Sets only the button's state; the image itself is created further down.
    m_play->SetChecked(1);
    m_previous = new CJButton(page, "|<", nullptr);
    m_previous->SetHotKey(TypedKey::kLeft);
    m_previous->SetTooltipText("Previous", kTooltipMode);
    page->AddChild(m_previous, WindowPlacement::kRightOf, m_pause, kD, kD, 0);
    m_next = new CJButton(page, ">|", nullptr);
    m_next->SetHotKey(TypedKey::kRight);
    m_next->SetTooltipText("Next", kTooltipMode);
    page->AddChild(m_next, WindowPlacement::kRightOf, m_previous, kD, kD, 0);

    m_image = CSequenceBrowsableImage::CreateForSequence(sequence);
    m_window = new CWindowedBrowsableImage(page);
    m_window->SetImage(m_image);
    page->AddChild(m_window, WindowPlacement::kBelow, m_play, kD, kD, 0);
}

// Pausing comes first so that playback does not move on from the frame stepped to. The pause
// button is set by hand because the press came from another button. Needs m_image, which OnNotify
// has checked.
void CSequencePreviewEditor::Step(bool forward)
{
    m_image->Pause();
    m_pause->SetChecked(1);
    if (forward)
        m_image->NextFrame();
    else
        m_image->PreviousFrame();
}

// Returns true only for a press of one of this control's own buttons or boxes. Before a successful
// Create m_image is null and every notification is declined.
bool CSequencePreviewEditor::OnNotify(CJWindow* sender, int code)
{
    if (code != WindowNotify::kChosen || !sender || !m_image)
        return false;
    if (sender == m_hotSpot)
        m_image->SetShowHotSpot(m_hotSpot->GetChecked() != 0);
    else if (m_coordinates && sender == m_coordinates)
        m_image->SetShowCoordinates(m_coordinates->GetChecked() != 0);
    else if (sender == m_play)
        m_image->Play();
    else if (sender == m_pause)
        m_image->Pause();
    else if (sender == m_previous)
        Step(false);
    else if (sender == m_next)
        Step(true);
    else
        return false;
    return true;
}

void CFontPreviewEditor::Create(CJWindow* page, CJWindow* lastControl, CObject* object, CObject*)
{
    m_font = dynamic_cast<CFont*>(object);
    if (!page || !m_font)
        return;
    // The page's font is drawn under the shown font for comparison; without one, the sheet holds
    // the shown font alone.
    m_pageFont = page->GetFont();
    CJWindow* label = AddPreviewLabel(page, lastControl);
    m_picture = new CFontSheetWindow(page, MakeCharacterSheet(m_font, m_pageFont));
    page->AddChild(m_picture, WindowPlacement::kRightOf, label, kD, kD, 0);
}

void PreviewEditors_AddPreview(CPropertyWindow* window, CObject* object)
{
    if (!window || !object)
        return;
    // The first matching class wins and an object gets at most one preview; an object of no listed
    // class adds nothing.
    if (auto* sequence = dynamic_cast<CSequence*>(object))
    {
        window->AddCustomControl(new CSequencePreviewEditor);
        if (CJMenuBar* bar = window->GetMenuBar())
        {
            auto* file = new CJMenuItem(bar, "File", nullptr, 0);
            bar->AddItem(file);
            auto* popup = new CJPopupMenu(bar);
            // The action is bound to this very sequence, so the sequence must still exist when the
            // entry is chosen.
            popup->AddItem(new CJMenuItem(popup, "Save As AVI",
                                          new BoundMethodActionOf<CSequence>(sequence, &CSequence::SaveAsAVI), 0));
            file->SetSubMenu(popup, true);
        }
    }
    else if (dynamic_cast<CFrame*>(object))
        window->AddCustomControl(new CImagePreviewEditor);
    else if (dynamic_cast<CFont*>(object))
        window->AddCustomControl(new CFontPreviewEditor);
    else if (dynamic_cast<CBrickLayout*>(object))
        window->AddCustomControl(new CThumbnailPreviewEditor);
}
