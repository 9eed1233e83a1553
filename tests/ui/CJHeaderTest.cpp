// The column header: resizing by the edge within its limits, title clicks
// and the sort direction, the locked state, and the widths kept in the
// parent's placement section.
#include "tests/ui/ListTestSupport.h"

#include "foundation/Ini.h"
#include "images/CSequence.h"
#include "objects/BoundMethodAction.h"
#include "tests/support/TempFolder.h"
#include "ui/CJHeader.h"

namespace
{

// Drives a column header with real mouse input on the screen window and checks column geometry,
// sort flags and the codes its parent receives. MakeHeader puts the header inside a recorder,
// which counts code 1 for resizes and code 0 for title clicks. Drag holds y at 5, inside the 11
// pixel high strip, and Click is a drag whose two ends may differ. HeaderWidthsTest adds a
// settings file of its own, and there the recorder's placement name decides the section the widths
// go to.
class CJHeaderTest : public ListUiTest
{
protected:
    // A header 500 wide over the recorder, columns of 120, 120 and 260.
    CJHeader* MakeHeader(CodeRecorder** recorderOut = nullptr)
    {
        CodeRecorder& recorder = Recorder();
        auto* header = AddAt(new CJHeader(&recorder), 0, 0);
        header->SetSize(500, 11);
        for (const char* title : {"Name", "Size", "Date"})
            header->AddColumn(DString(title), title[0] == 'D' ? 260 : 120, nullptr, 0, 1, 0);
        if (recorderOut)
            *recorderOut = &recorder;
        return header;
    }
    void Drag(int fromX, int toX) { ListUiTest::Drag(fromX, 5, toX, 5); }
    void Click(int pressX, int releaseX) { Drag(pressX, releaseX); }

public:
    void CountClick() { ++clicks_; }
    int clicks_ = 0;
};

TEST_F(CJHeaderTest, AnEdgeDragStopsAtFourPixelsAndInsideTheFillWidth)
{
    CodeRecorder* recorder = nullptr;
    CJHeader* header = MakeHeader(&recorder);
    EXPECT_EQ(header->GetText().CStr(), std::string("~CJHeader"));
    // The edge between the first two columns is at 120, so a move of -119 would leave a width of
    // 1; the minimum of 4 wins and the next column starts there.
    Drag(119, 0);
    EXPECT_EQ(header->GetColumnWidth(0), 4);
    EXPECT_EQ(header->GetColumn(1)->left, 4);
    EXPECT_GT(recorder->Count(1), 0) << "every resize notifies code 1";

    header->ResizeColumn(0, 120, false);
    header->SetFillWidth(500);
    header->LayoutColumns();
    // Unlimited, the drag would give 120 + 280 = 400. Within the fill width of 500 the second
    // column keeps its 120 and the last shrinks to 4, which leaves 500 - 120 - 4 = 376.
    Drag(119, 119 + 280);
    EXPECT_EQ(header->GetColumnWidth(0), 376);
    EXPECT_EQ(header->GetColumnWidth(2), 4);
    EXPECT_EQ(header->GetColumn(2)->left, 496);
    EXPECT_EQ(recorder->Count(0), 0) << "a drag is no click";
}

TEST_F(CJHeaderTest, ATitleClicksOnlyWhenReleasedOverItselfAndFlipsTheSortColumn)
{
    CodeRecorder* recorder = nullptr;
    CJHeader* header = MakeHeader(&recorder);
    header->SetClickAction(new BoundMethodActionOf<CJHeaderTest>(this, &CJHeaderTest::CountClick));
    // Pressed over Name but released over Size, which spans 120 to 240, so neither title counts as
    // clicked.
    Click(50, 180);
    EXPECT_EQ(recorder->Count(0), 0);
    EXPECT_EQ(clicks_, 0);

    Click(50, 60);
    EXPECT_EQ(recorder->Count(0), 1);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(header->GetSortColumn(), 0u);
    EXPECT_EQ(header->GetDescending(0), 1) << "the sort column clicked again flips";

    Click(180, 180);
    EXPECT_EQ(header->GetSortColumn(), 1u);
    EXPECT_EQ(header->GetDescending(1), 0) << "a new sort column keeps its own flag";
    EXPECT_EQ(header->GetDescending(0), 1);
    Click(180, 190);
    EXPECT_EQ(header->GetDescending(1), 1);
    EXPECT_EQ(clicks_, 3);
    // Index 7 is past the three columns; the getters answer 0 or false for it.
    EXPECT_EQ(header->GetDescending(7), 0);
    EXPECT_FALSE(header->IsNumericSort(7));
    EXPECT_EQ(header->GetColumnWidth(7), 0);
}

TEST_F(CJHeaderTest, ALockedHeaderKeepsItsCursorAndIgnoresPresses)
{
    CSequence arrow, canMove;
    JWindow_GetToolkit().cursors[0] = &arrow;
    JWindow_GetToolkit().cursors[7] = &canMove;
    CJHeader* header = MakeHeader();
    // 121 is one pixel past the edge and still within its grip, while 60 is the middle of a title.
    EXPECT_EQ(header->GetCursor(MousePoint{121, 5}), &canMove);
    EXPECT_EQ(header->GetCursor(MousePoint{60, 5}), &arrow);
    header->SetLocked(true);
    EXPECT_EQ(header->GetCursor(MousePoint{121, 5}), &arrow);
    // Unlocked, this drag of -99 would leave the column 21 wide.
    Drag(119, 20);
    EXPECT_EQ(header->GetColumnWidth(0), 120);
    Click(50, 50);
    EXPECT_EQ(header->GetDescending(0), 0);
    EXPECT_EQ(header->GetCapturedButtons(), 0u);
}

class HeaderWidthsTest : public CJHeaderTest
{
protected:
    void SetUp() override
    {
        CJHeaderTest::SetUp();
        file_ = dir_.File("Editor.ini");
        SetWindowSettingsFile(file_.c_str());
    }
    void TearDown() override
    {
        CJHeaderTest::TearDown();
        SetWindowSettingsFile("");
    }
    TempFolder dir_;
    // A member, so the characters behind c_str() live as long as the test uses the path.
    std::string file_;
};

TEST_F(HeaderWidthsTest, WidthsLiveUnderTheParentsPlacementSection)
{
    CodeRecorder* recorder = nullptr;
    CJHeader* header = MakeHeader(&recorder);
    // The recorder has no placement name yet, so there is no section to write to.
    header->SaveColumnWidths();
    EXPECT_FALSE(dir_.Exists("Editor.ini")) << "a parent without placement writes nothing";

    recorder->LoadPlacement("Browser", false);
    header->ResizeColumn(0, 77, true);
    header->SaveColumnWidths();
    // The key is the title followed by "Column Width"; the default of -1 tells a missing key from
    // a stored width.
    EXPECT_EQ(Ini_ReadInt(file_.c_str(), "Browser", "Name Column Width", -1), 77);
    EXPECT_EQ(Ini_ReadInt(file_.c_str(), "Browser", "Date Column Width", -1), 260);

    Ini_WriteInt(file_.c_str(), "Browser", "Name Column Width", 150);
    Ini_WriteInt(file_.c_str(), "Browser", "Size Column Width", 1);
    header->LoadColumnWidths();
    EXPECT_EQ(header->GetColumnWidth(0), 150);
    EXPECT_EQ(header->GetColumnWidth(1), 4) << "a damaged width comes back as a drag would leave it";
    // 150 + 4: loading also lays the columns out again.
    EXPECT_EQ(header->GetColumn(2)->left, 154);
}

} // namespace
