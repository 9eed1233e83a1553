// Check boxes, labels and bevel frames.
#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"
#include "blit/BlitTypeRegistration.h"
#include "images/CBlitType.h"
#include "ui/CJBevelFrame.h"
#include "ui/CJCheckBox.h"
#include "ui/CJStaticText.h"
#include "ui/TestSeams.h"

namespace
{

// Drives check boxes, static labels and bevel frames with mouse input, direct clicks and redraws,
// then checks their state, size, tooltips and drawing. The fixture class adds nothing to
// ControlTest; the tests take holder_, screen_ and sounds_ from it and put most controls on
// holder_ with Place. Mouse input only reaches a control in the Step that follows it. Expected
// widths are worked out by hand from ten pixels a character, with the bevel width read from the
// label itself.
class SmallControlsTest : public ControlTest
{};

// Records the opacities the blit types have while the box is drawn.
class ProbedCheckBox : public CJCheckBox
{
public:
    using CJCheckBox::CJCheckBox;
    // The opacities are read before the base draws, so they are the values the caller had already
    // set for the box. The fields start at 0, so a redraw that never got here would fail the
    // test's 0.4 and 0.6.
    void DrawBox(CFrameInterface* frame, int32_t x, int32_t y) override
    {
        maskOpacity = GetTransparentMaskBlitType()->GetOpacity();
        biasOpacity = GetBlendBlackBiasBlitType()->GetOpacity();
        CJCheckBox::DrawBox(frame, x, y);
    }
    float maskOpacity = 0.0f;
    float biasOpacity = 0.0f;
};

TEST_F(SmallControlsTest, CheckBoxFlipsItsStateAndBoundBoolSilently)
{
    bool value = true;
    auto* box = Place(new CJCheckBox(holder_, DString("Sound"), &value, nullptr), 10, 10);
    EXPECT_EQ(box->GetChecked(), 1);
    EXPECT_EQ(box->GetBoxSize(), kSpacing + 2);
    // Box size, then 50 for the five letters of "Sound", then 1: with a spacing of 8 that is 10 +
    // 50 + 1 = 61.
    EXPECT_EQ(box->Width(), int32_t(kSpacing + 2 + 50 + 1));

    MoveMouse(12, 12);
    GetMouseState().OnButtonDown(1, false);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(box->GetChecked(), 0);
    EXPECT_FALSE(value);
    box->Click();
    EXPECT_TRUE(value);
    EXPECT_TRUE(sounds_.sounds.empty());
    // Both flips send the same notice, one to unchecked and one back to checked, so the number
    // after the colon is not the checked state.
    EXPECT_EQ(holder_->notices, (std::vector<std::string>{"Sound:0", "Sound:0"}));
}

TEST_F(SmallControlsTest, CheckedCheckBoxInGroupCannotBeUncheckedByClick)
{
    auto* a = Place(new CJCheckBox(holder_, "Aa", nullptr), 10, 10);
    // Passing a as the third argument puts b in a's group, which is why a click on one later
    // clears the other.
    auto* b = Place(new CJCheckBox(holder_, "Bb", a), 10, 40);
    b->Click();
    b->Click();
    EXPECT_EQ(b->GetChecked(), 1);
    a->Click();
    EXPECT_EQ(a->GetChecked(), 1);
    EXPECT_EQ(b->GetChecked(), 0);
}

TEST_F(SmallControlsTest, DisabledCheckBoxDrawsDimmedAndRestoresOpacities)
{
    auto* box = Place(new ProbedCheckBox(holder_, DString("Off"), nullptr), 10, 10);
    // Two different values, neither of them 1, tell a true restore of the earlier opacities from a
    // reset to full.
    GetTransparentMaskBlitType()->SetOpacity(0.9f);
    GetBlendBlackBiasBlitType()->SetOpacity(0.8f);
    box->SetEnabled(false);
    screen_->DrawAll();
    EXPECT_FLOAT_EQ(box->maskOpacity, 0.4f);
    EXPECT_FLOAT_EQ(box->biasOpacity, 0.6f);
    EXPECT_FLOAT_EQ(GetTransparentMaskBlitType()->GetOpacity(), 0.9f);
    EXPECT_FLOAT_EQ(GetBlendBlackBiasBlitType()->GetOpacity(), 0.8f);
    // The blit types are reached through global getters, so full opacity is put back for whatever
    // draws next. The checks above are EXPECTs, so this runs even when one fails.
    GetTransparentMaskBlitType()->SetOpacity(1.0f);
    GetBlendBlackBiasBlitType()->SetOpacity(1.0f);
}

TEST_F(SmallControlsTest, LabelGrowsButNeverShrinksOnOneLine)
{
    auto* label = Place(new CJStaticText(holder_, "Ab"), 10, 10);
    const int32_t b = label->GetBevelWidth();
    EXPECT_EQ(label->Width(), 20 + 2 * b);
    EXPECT_EQ(label->Height(), int32_t(kSpacing) + 2 * b + 2);
    label->SetText(DString("Abcd"));
    EXPECT_EQ(label->Width(), 40 + 2 * b);
    label->SetText(DString("A"));
    EXPECT_EQ(label->Width(), 40 + 2 * b);
    // Only one-line text keeps the old width: with a line break the label drops from 40 to its
    // longest line, "Abc" at 30, plus bevels and 2 more.
    label->SetText(DString("Ab\nAbc"));
    EXPECT_TRUE(label->IsMultiLine());
    EXPECT_EQ(label->Width(), 30 + 2 * b + 2);
}

TEST_F(SmallControlsTest, LabelWrapsToItsWidthLimitAndIsCutToItsHeightLimit)
{
    auto* label = Place(new CJStaticText(holder_, "Aaaa Bbbb Cccc"), 10, 10);
    const int32_t b = label->GetBevelWidth();
    // Room for 60 holds one 40 wide word but not two, so the three words take a line each and the
    // label narrows to 40. The -1 leaves the height unlimited.
    label->SetTextLimits(60 + 2 * b + 2, -1);
    EXPECT_EQ(label->Width(), 40 + 2 * b + 2);
    const int32_t wrapped = label->Height();
    EXPECT_GT(wrapped, int32_t(kSpacing) * 2);
    label->SetTextLimits(60 + 2 * b + 2, 15);
    EXPECT_EQ(label->Height(), 15);
}

TEST_F(SmallControlsTest, CutLabelShowsItsTextAndSourceAsTooltipOverItself)
{
    auto* label = Place(new CJStaticText(holder_, "Abcdef"), 10, 10);
    // Thirty pixels cannot hold the 60 of "Abcdef", so the tooltip has to give the whole text
    // before the source line.
    label->SetSize(30, label->Height());
    label->SetSourceText(DString("src"), 1, 0);
    const int32_t b = label->GetBevelWidth();
    ASSERT_TRUE(label->UpdateTooltip(MousePoint{12, 12}));
    EXPECT_STREQ(screen_->GetTooltipText().CStr(), "Abcdef\nsrc");
    const FrameRect shown = screen_->GetTooltipBox();
    screen_->HideTooltip();
    // Showing the same text by hand at the label's corner plus its bevel, one pixel lower, gives
    // the box to compare with, so the test needs no tooltip size of its own.
    screen_->ShowTooltipText(true, label, DString("Abcdef\nsrc"), 10 + b, 10 + 1 + b);
    const FrameRect expected = screen_->GetTooltipBox();
    EXPECT_EQ(shown.left, expected.left);
    EXPECT_EQ(shown.top, expected.top);

    label->SetSize(80, label->Height());
    ASSERT_TRUE(label->UpdateTooltip(MousePoint{12, 12}));
    EXPECT_STREQ(screen_->GetTooltipText().CStr(), "src") << "not cut: only the source text";
}

TEST_F(SmallControlsTest, LabelLendsItsHotKeyToTheNextTabStopWithoutRecursing)
{
    auto* label = Place(new CJStaticText(holder_, "Name"), 10, 10);
    RecordingWindow* field = Add(*holder_, "field", 10, 30, 50, 20);
    EXPECT_FALSE(label->WantsHotKey());
    field->SetTabStop(true);
    EXPECT_TRUE(label->WantsHotKey());
    field->wantsHotKey = true;
    EXPECT_FALSE(label->WantsHotKey());

    auto* first = new CJStaticText(holder_, "First");
    holder_->AddChildInFront(first, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
    ASSERT_EQ(first->GetNextSibling(), label);
    // The label is now the next tab stop after first, so first's answer depends on the label's
    // own, which was false just above.
    label->SetTabStop(true);
    EXPECT_TRUE(first->WantsHotKey()) << "the nested label answers false";
}

TEST_F(SmallControlsTest, BevelFrameWithHeightOneIsASeparatorAcrossTheParent)
{
    auto* line = new CJBevelFrame(holder_, 0, 1);
    holder_->AddChild(line, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                      CJWindow::kNoGrow);
    EXPECT_EQ(line->GetRect().left, 1);
    EXPECT_EQ(line->Width(), 198);
    EXPECT_EQ(line->Height(), 1);

    auto* box = new CJBevelFrame(holder_, 30, 20);
    EXPECT_EQ(box->Width(), 30);
    EXPECT_EQ(box->Height(), 20);
    // This frame was never added to holder_, so the test deletes it itself.
    UiTestSeams::DeleteWindow(box);
}

} // namespace
