// The previews of frames, sequences and fonts in the property window: the
// pages they go on, the sequence's play controls and "File" menu, the
// font's character sheet, and a sequence's preview page pinned as a scene.
#include "editors/PreviewEditors.h"

#include <string>

#include "tests/editors/PropertyRowTestSupport.h"
#include "tests/game/rounds/StoredThumbnail.h"
#include "game/rounds/CBrickLayout.h"
#include "images/CFont.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/CSequenceBrowsableImage.h"
#include "images/CSequenceOfCoordinates.h"
#include "images/FrameList.h"
#include "objects/BoundMethodAction.h"
#include "tests/support/FrameHash.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/CJNavigableDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "ui/CScreenWindow.h"
#include "ui/CWindowedBrowsableImage.h"
#include "tests/ui/UiSceneTest.h"
#include "ui/TestSeams.h"

namespace
{

// Frames of width x height at the depth, each filled with its own colour
// with a darker cross, centred on the hot spot.
void AddFrames(CSequence& sequence, uint32_t count, uint32_t width, uint32_t height, uint32_t depth)
{
    // Clears the sequence first, so it ends with exactly count frames whatever it held before.
    sequence.ResetToDefaults();
    for (uint32_t i = 0; i < count; ++i)
    {
        auto* frame = new CFrame();
        frame->Create(width, height, depth);
        // The colours tell the frames apart: frame 0 is (60, 200, 40) and frame 1 is (120, 150,
        // 70). The components stay within a byte for up to four frames; at i = 4 red would be 300
        // and wrap to 44.
        frame->Fill(CColor(uint8_t(60 + 60 * i), uint8_t(200 - 50 * i), uint8_t(40 + 30 * i)));
        // Sets one pixel in each column, running from the top left to the bottom right. The
        // integer division keeps y below height: in an 8 x 6 frame the last column, x = 7, gives
        // 42 / 8 = 5.
        for (uint32_t x = 0; x < width; ++x)
            frame->SetPixel(int(x), int(x * height / width), CColor(20, 20, uint8_t(80 + 40 * i)));
        // The frame is handed over to the sequence; nothing in the tests deletes it afterwards.
        sequence.AddFrame(frame, false, true);
    }
}

// A sequence that counts its video exports instead of making them.
struct CountingSequence : CSequence
{
    // Overrides the export itself, so the menu entry can be invoked for real without a video being
    // written, and the count shows that it ran exactly once.
    void SaveAsAVI() override { ++exports; }
    int exports = 0;
};

// The first descendant of the window of type T (depth first).
template <class T>
T* FindWindow(CJWindow* window)
{
    // The starting window is not tested itself, only what lies below it. Each child is checked
    // before its own descendants, and those before the next sibling, so with several matches the
    // one earliest in child order wins.
    for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
    {
        // A dynamic cast also accepts classes derived from T, so asking for a base class may
        // return a more special window.
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = FindWindow<T>(child))
            return found;
    }
    return nullptr;
}

// Builds on the property row fixture, whose Open() gives the real property window, so most tests
// here check the preview where the window puts it and not the editor alone.
class PreviewEditorsTest : public PropertyRowTest
{
protected:
    // The window's page of that name, or null.
    static CJWindow* Page(CPropertyWindow* window, const char* name)
    {
        CJTabControl* tabs = window->GetTabs();
        // A window without tabs fails the loop's condition at once and gives null, the same answer
        // as a page that is not there, so callers need just one check.
        for (uint32_t i = 0; tabs && i < tabs->GetPageCount(); ++i)
            if (std::string(tabs->GetPage(i)->GetTextCStr()) == name)
                return tabs->GetPage(i);
        return nullptr;
    }
};

TEST_F(PreviewEditorsTest, TheEditorsInstallTheAdderWithTheRows)
{
    // SetHooks returns the hook it replaces, so each call both reads and writes. This one shows
    // that the adder was already in place and removes it; the install must then bring it back,
    // which the last call reads while leaving the adder set for later tests.
    EXPECT_EQ(PropertyPreview_SetHooks(nullptr), &PreviewEditors_AddPreview);
    InstallPropertyEditorHooks();
    EXPECT_EQ(PropertyPreview_SetHooks(&PreviewEditors_AddPreview), &PreviewEditors_AddPreview);
}

TEST_F(PreviewEditorsTest, ASequencesWindowShowsItPlayingOnTheImagePageWithAFileMenu)
{
    CountingSequence sequence;
    AddFrames(sequence, 3, 8, 6, 32);
    CPropertyWindow* window = Open(&sequence);
    CJWindow* page = Page(window, "Image");
    ASSERT_NE(page, nullptr);
    auto* imageWindow = FindWindow<CWindowedBrowsableImage>(page);
    ASSERT_NE(imageWindow, nullptr);
    auto* image = dynamic_cast<CSequenceBrowsableImage*>(imageWindow->GetImage());
    ASSERT_NE(image, nullptr);
    // The same object, not a copy: the preview plays the sequence that is being edited.
    EXPECT_EQ(image->GetSequence(), &sequence);
    EXPECT_TRUE(image->IsPlaying());
    EXPECT_NE(page->FindChildByText(DString("Preview:")), nullptr);
    // The class carries the coordinates: the box shows and the record exists.
    EXPECT_NE(page->FindChildByText(DString("Show Coordinates")), nullptr);
    EXPECT_NE(CSequenceOfCoordinates::GetForObject(&sequence), nullptr);

    CJMenuBar* bar = window->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    auto* file = dynamic_cast<CJMenuItem*>(bar->FindChildByText(DString("File")));
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->GetSubMenu(), nullptr);
    auto* save = dynamic_cast<CJMenuItem*>(file->GetSubMenu()->FindChildByText(DString("Save As AVI")));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(save->GetAction(), nullptr);
    // Runs the entry's action directly, without opening the menu, so the test covers what the
    // entry is bound to and not how menus are handled.
    save->GetAction()->Invoke();
    EXPECT_EQ(sequence.exports, 1);

    // The Play button has no word on it; its caption is the single character U+25BA, so it is
    // looked up by that code.
    auto* play = dynamic_cast<CJToggleButton*>(page->FindChildByText(DString(char16_t(0x25BA), 1)));
    auto* pause = dynamic_cast<CJToggleButton*>(page->FindChildByText(DString("||")));
    auto* previous = dynamic_cast<CJButton*>(page->FindChildByText(DString("|<")));
    auto* next = dynamic_cast<CJButton*>(page->FindChildByText(DString(">|")));
    // Checks the four casts together, because everything below uses them without another test for
    // null.
    ASSERT_TRUE(play && pause && previous && next);
    EXPECT_EQ(play->GetChecked(), 1);
    EXPECT_EQ(pause->GetChecked(), 0);
    EXPECT_EQ(previous->GetHotKey(), 11);
    EXPECT_EQ(next->GetHotKey(), 12);
    EXPECT_STREQ(play->GetTooltipText().CStr(), "Play");
    EXPECT_STREQ(pause->GetTooltipText().CStr(), "Pause");
    EXPECT_STREQ(previous->GetTooltipText().CStr(), "Previous");
    EXPECT_STREQ(next->GetTooltipText().CStr(), "Next");

    // Next while playing pauses on the next frame; Play goes on from there.
    window->GetTabs()->SelectPage(page);
    Step();
    // The sequence has been playing during the Step, so its position is put back to frame 0 to
    // give Next a known start.
    image->SetPosition(0.0f);
    Click(next);
    EXPECT_FALSE(image->IsPlaying());
    EXPECT_EQ(pause->GetChecked(), 1);
    EXPECT_EQ(play->GetChecked(), 0);
    // Positions count frames from 0, and with three frames the last is 2. Next goes from 0 to 1,
    // the first Previous back to 0, and the second wraps round to 2.
    EXPECT_EQ(image->GetPosition(), 1.0f);
    Click(previous);
    EXPECT_EQ(image->GetPosition(), 0.0f);
    Click(previous);
    EXPECT_EQ(image->GetPosition(), 2.0f) << "from frame 0 to the last";
    Click(play);
    EXPECT_TRUE(image->IsPlaying());
    EXPECT_EQ(play->GetChecked(), 1);
    // Playing must carry on from frame 2, where Previous left it; the long step gives it time to
    // move away from there.
    Step(100);
    EXPECT_NE(image->GetPosition(), 2.0f);

    auto* hotSpot = dynamic_cast<CJCheckBox*>(page->FindChildByText(DString("Show Hot Spot")));
    ASSERT_NE(hotSpot, nullptr);
    Click(hotSpot);
    EXPECT_TRUE(image->IsShowingHotSpot());
    auto* coordinates = dynamic_cast<CJCheckBox*>(page->FindChildByText(DString("Show Coordinates")));
    Click(coordinates);
    EXPECT_TRUE(image->IsShowingCoordinates());
}

TEST_F(PreviewEditorsTest, TheSequenceEditorHandlesOnlyPressesOfItsOwnControls)
{
    CSequence sequence;
    AddFrames(sequence, 2, 4, 4, 32);
    // A bare page directly on the screen takes the place of a property window, so the editor is
    // driven by its own calls alone.
    CJWindow* page = new CJWindow(screen_, "Image");
    screen_->AddChild(page, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
    CSequencePreviewEditor editor;
    EXPECT_STREQ(editor.GetGroup().CStr(), "Image");
    editor.Create(page, nullptr, &sequence, &sequence);
    // Two notices that must be refused: the right control with a code other than the press code 0,
    // and a press from a window that is not one of the editor's controls. The image still playing
    // afterwards shows that neither had an effect.
    EXPECT_FALSE(editor.OnNotify(editor.GetNextButton(), 1));
    EXPECT_FALSE(editor.OnNotify(page, 0));
    EXPECT_TRUE(editor.GetImage()->IsPlaying());
    EXPECT_TRUE(editor.OnNotify(editor.GetPauseButton(), 0));
    EXPECT_FALSE(editor.GetImage()->IsPlaying());

    // These two are never given a page, so they must answer for their group, and refuse another
    // editor's control, before Create has run.
    CImagePreviewEditor image;
    CFontPreviewEditor font;
    // An empty group names no page of its own; the frame's test below finds its picture on page 0.
    EXPECT_TRUE(image.GetGroup().IsEmpty());
    EXPECT_STREQ(font.GetGroup().CStr(), "Load");
    EXPECT_FALSE(image.OnNotify(editor.GetNextButton(), 0));
    EXPECT_FALSE(font.OnNotify(editor.GetNextButton(), 0));
}

TEST_F(PreviewEditorsTest, AFramesWindowShowsTheFrameAtItsSizeOnTheFirstPage)
{
    auto* frame = new CFrame();
    frame->Create(40, 20, 32);
    CPropertyWindow* window = Open(frame);
    CJWindow* page = window->GetTabs()->GetPage(0);
    ASSERT_NE(page, nullptr);
    auto* imageWindow = FindWindow<CWindowedBrowsableImage>(page);
    ASSERT_NE(imageWindow, nullptr);
    auto* image = dynamic_cast<CFrameBrowsableImage*>(imageWindow->GetImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFrame(), frame);
    // The picture window takes the frame's own 40 x 20, without scaling or a border.
    EXPECT_EQ(imageWindow->Width(), 40);
    EXPECT_EQ(imageWindow->Height(), 20);
    // The windows refer to the frame, so the screen goes first and the frame after it. screen_ is
    // then cleared so that nothing later uses the deleted screen.
    UiTestSeams::DeleteWindow(screen_);
    screen_ = nullptr;
    delete frame;
}

TEST_F(PreviewEditorsTest, AFontsWindowShowsItsSheetOnTheLoadPageAndDropsItsFace)
{
    KnownWidthFont font;
    CPropertyWindow* window = Open(&font);
    CJWindow* page = Page(window, "Load");
    ASSERT_NE(page, nullptr);
    auto* picture = FindWindow<CJPictureWindow>(page);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetPicture(), nullptr);
    // Sixteen cells in a row, each as wide as the widest glyph of the font, 15 pixels, make 240.
    EXPECT_EQ(picture->GetPicture()->GetWidth(), 16u * 15u);
    // Drawing the sheet needs the font's face only for a while; once the window is open the font
    // must no longer hold it.
    EXPECT_FALSE(font.HasFace());
    // The font is a local and ends with this body, before the fixture is torn down, so the windows
    // showing it have to go here.
    UiTestSeams::DeleteWindow(screen_);
    screen_ = nullptr;
}

// A round's window shows the picture its set's choice shows on the page of
// the thumbnail's settings, where the checksum of the last capture is only read.
TEST_F(PreviewEditorsTest, ARoundsThumbnailPageShowsItsPictureAndItsChecksumReadOnly)
{
    CBrickLayout round;
    // Stored before the window opens, since the preview is made from what the round holds at that
    // time.
    StoreThumbnailOfColour(round, CColor(0, 255, 0));

    CPropertyWindow* window = Open(&round);
    ASSERT_TRUE(window->IsEditable());
    CJWindow* page = Page(window, "Thumbnail");
    ASSERT_NE(page, nullptr);
    auto* imageWindow = FindWindow<CWindowedBrowsableImage>(page);
    ASSERT_NE(imageWindow, nullptr) << "the picture is on the thumbnail's page";
    auto* image = dynamic_cast<CFrameBrowsableImage*>(imageWindow->GetImage());
    ASSERT_NE(image, nullptr);
    // Compared by pointer: the page shows the frame the round itself hands out.
    EXPECT_EQ(image->GetFrame(), round.GetThumbnailFrame());
    EXPECT_EQ(imageWindow->Width(), int32_t(CBrickLayout::kThumbnailWidth));
    EXPECT_EQ(imageWindow->Height(), int32_t(CBrickLayout::kThumbnailHeight));
    CColor colour;
    ASSERT_TRUE(image->GetFrame()->GetPixelColor(10, 10, &colour));
    // Any strong green passes, so the check does not rest on the stored colour coming back as
    // exactly 255.
    EXPECT_GT(colour.green, 200) << "the stored picture, not a stand-in";

    // The names are looked up letter for letter among the round's properties, so the odd spelling
    // in the second one has to stay as it is. The quality row is the counterpart: it shows that
    // the page as a whole is editable and only the checksum is locked.
    const struct
    {
        const char* name;
        bool enabled;
    } rows[] = {{"Thumbnail Quality", true}, {"CRCOfLayoutAtTimeOfLastCatupre", false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CPropertyEditor* editor = FindPropertyRow(&round, round.GetClassInfo()->FindProperty(row.name, nullptr), 0);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetControls().front()->IsEnabledFlag(), row.enabled);
    }
    // The round is local, so its window is closed and the closing carried through by a Step before
    // the round is destroyed.
    ClosePropertyWindow();
    Step();
}

TEST_F(PreviewEditorsTest, OtherObjectsGetNoPreview)
{
    CSequenceOfCoordinates object;
    CPropertyWindow* window = Open(&object);
    // Searches the whole window instead of one page, so a preview placed on any page would be
    // found.
    EXPECT_EQ(FindWindow<CWindowedBrowsableImage>(window), nullptr);
    EXPECT_EQ(FindWindow<CJPictureWindow>(window), nullptr);
}

TEST_F(PreviewEditorsTest, TheFontSheetHasSixteenCellsARowEachAsHighAsBothFonts)
{
    // The two fonts get different sizes, 12 and 10, so that the sheet shows whether a cell's
    // height adds both or takes one of them twice: a row must be 22 high, not 20 or 24.
    KnownWidthFont font;
    font.SetPointSize(12.0f);
    KnownWidthFont pageFont;
    pageFont.SetPointSize(10.0f);
    CJWindow* page = new CJWindow(screen_, "Load");
    page->SetFont(&pageFont);
    screen_->AddChild(page, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
    // Gives the editor a control to line up with. The checks on the label below compare it with
    // this one: same left edge and width, but further down.
    auto* above = new CJStaticText(page, "Above");
    page->AddChild(above, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);

    CFontPreviewEditor editor;
    editor.Create(page, above, &font, &font);
    EXPECT_EQ(editor.GetFont(), &font);
    EXPECT_EQ(editor.GetPageFont(), &pageFont);
    CJWindow* label = page->FindChildByText(DString("Preview:"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetRect().left, above->GetRect().left);
    EXPECT_GT(label->GetRect().top, above->GetRect().top);
    EXPECT_EQ(label->Width(), above->Width());

    CJPictureWindow* picture = editor.GetPictureWindow();
    ASSERT_NE(picture, nullptr);
    CFrameInterface* sheet = picture->GetPicture();
    ASSERT_NE(sheet, nullptr);
    const uint32_t cell = 15; // 'm', the widest glyph
    EXPECT_EQ(sheet->GetWidth(), 16 * cell);
    // 256 codes at sixteen a row make 16 rows of 22 pixels each.
    EXPECT_EQ(sheet->GetHeight(), 352u); // 16 x (10 + 12)
    EXPECT_GE(picture->GetRect().left, label->GetRect().right);
    // Visits the top left pixel of each cell: the column is code % 16, the row code / 16. It must
    // be white wherever no glyph reaches it, since a narrower glyph is centred and leaves the edge
    // free.
    for (uint32_t code = 0; code < 256; ++code)
    {
        // Codes below 20 and '~' are still checked, whatever their width.
        if (WidthOf(code) == cell && code >= 20 && code != '~')
            continue; // a glyph as wide as the cell covers the corner
        CColor corner;
        ASSERT_TRUE(sheet->GetPixelColor(int(code % 16 * cell), int(code / 16 * 22), &corner));
        EXPECT_TRUE(corner.red == 255 && corner.green == 255 && corner.blue == 255) << code;
    }
    // 'A': the font's glyph at the cell's top, centred; the page font's 12 below.
    const int left = int('A' % 16 * cell), top = int('A' / 16 * 22);
    // 'A' is 65, so column 1 and row 4, and the cell starts at (15, 88). Two pixels in lies on the
    // centred glyph, whose pixels carry the character code as their colour here; the mask drops
    // the top byte. The second check is at y = 100, just below the first font's 12 rows.
    EXPECT_EQ(sheet->GetPixel(left + 2, top) & 0xFFFFFFu, uint32_t('A'));
    EXPECT_EQ(sheet->GetPixel(left + 2, top + 12) & 0xFFFFFFu, uint32_t('A'));
}

// The sequence preview's controls on a page of fixed size, paused on frame 1
// with both dots shown.
class PreviewSceneTest : public UiSceneTest
{};

TEST_P(PreviewSceneTest, ASequencesPreviewPageMatchesItsPinnedPicture)
{
    const uint32_t depth = Depth();
    UseSceneFont();
    UseStripedWindowTexture();
    CSequence sequence;
    AddFrames(sequence, 3, 36, 24, depth);
    CFrame screenFrame;
    screenFrame.Create(330, 90, depth);
    {
        CScreenWindow screen(&screenFrame, nullptr);
        auto* page = new CJWindow(&screen, "Image");
        page->SetRectXYWH(0, 0, 330, 90);
        screen.AddChild(page, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                        CJWindow::kNoGrow);
        // Declared after the screen, so it is destroyed before the page and the controls it points
        // to.
        CSequencePreviewEditor editor;
        editor.Create(page, nullptr, &sequence, &sequence);
        // Setting the box does not tell the editor anything by itself; the notice on the next line
        // plays the part of the click.
        editor.GetHotSpotBox()->SetChecked(1);
        ASSERT_TRUE(editor.OnNotify(editor.GetHotSpotBox(), 0));
        // Next also pauses, which fixes the picture on frame 1. Without it the update below would
        // move the sequence on and the hash would depend on timing.
        ASSERT_TRUE(editor.OnNotify(editor.GetNextButton(), 0));
        editor.GetImage()->SetShowCoordinates(true);
        // Comes after the coordinates are switched on, so that the click is taken as placing a
        // point; a refused click would leave the second dot out of the picture, hence the assert.
        ASSERT_TRUE(editor.GetImage()->OnClick(0, 9, -6));
        // Half a second is enough to move a playing sequence, so the position still being 1
        // confirms the pause before the picture is pinned.
        screen.Update(0.5f);
        EXPECT_EQ(editor.GetImage()->GetPosition(), 1.0f);
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    // The screen and the editor are gone by now, but the pixels stay in screenFrame, which was
    // declared outside the block.
    DumpSceneIfAsked(screenFrame, depth == 32 ? "preview32" : VectorForms() ? "preview16v" : "preview16");
    EXPECT_EQ(FrameHash(screenFrame), Expected(0xcf421f98e9c37fc2ull, 0x2392302a5f2316bfull, 0x79b93bfb73677cfdull))
        << std::hex << FrameHash(screenFrame);
}

// A parameterised test runs only when it is instantiated; this supplies the depths and forms that
// Depth() and VectorForms() report above.
PINNED_SCENE_DEPTHS_AND_FORMS(PreviewSceneTest);

} // namespace
