// The rows of text, number and boolean properties in the property window:
// what they show, and what a change writes into the object.
#include <cmath>
#include <numbers>
#include <string>

#include "tests/editors/PropertyRowTestSupport.h"
#include "editors/ScalarPropertyEditors.h"
#include "foundation/LocalizationTable.h"
#include "images/CFont.h"
#include "objects/CBoolProperty.h"
#include "objects/CFlagBitProperty.h"
#include "objects/CStringProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/UnitConverter.h"
#include "shell/Clipboard.h"
#include "ui/CJCheckBox.h"
#include "ui/CJEditBox.h"
#include "ui/CJNumberEntry.h"
#include "ui/CJTabControl.h"

namespace
{

// Carries one property for each case the rows have to handle: a text setter, a converted unit,
// named values, a bounded integer, a setter that refuses, a plain boolean and a bit mask. The
// tests preset the members directly, drive the rows, then read the members back.
class CRowTestObject : public CObject
{
    DECLARE_CLASS(CRowTestObject)
public:
    CRowTestObject() { ConstructOwnPropertyValues(); }
    ~CRowTestObject() override { DestructOwnPropertyValues(); }

    // Turning the lock on is refused.
    void SetLocked(bool on)
    {
        // The setter returns nothing, so a caller learns of the refusal only by reading m_locked
        // back.
        if (!on)
            m_locked = false;
    }
    void SetTitle(DString text)
    {
        // Counting the calls tells a write through the setter from a direct write into m_title,
        // and one write from several.
        ++titleSets;
        m_title = text;
    }

    DString m_title;
    // Held in radians; the row shows and takes degrees.
    float m_angle = 0.0f;
    // A plain number from 0 up, or one of the named values -1 and -2.
    float m_stop = 0.0f;
    int32_t m_hits = 1;
    bool m_locked = false;
    bool m_visible = false;
    // The Sticky property owns only the bits of 0x6; the others must survive its changes.
    uint32_t m_flags = 0;
    int titleSets = 0;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        const uint32_t edit = CPropertyDescriptor::kEditorEditable;
        info.AddProperty(
            new CStringProperty("Title", Member(&CRowTestObject::m_title), edit, "", &CRowTestObject::SetTitle));
        // The part before the slash names the tab page and the part after it the label. The limits
        // are given in stored radians, 0 to 2 pi, and reach the row as 0 to 360 through the
        // converter.
        auto* angle = new CFloatProperty("Motion/Angle", "Degrees", Member(&CRowTestObject::m_angle), edit, 0.0f, {},
                                         0.0f, 2.0f * std::numbers::pi_v<float>, 1.0f);
        angle->SetUnitConverter(Units_Degrees());
        info.AddProperty(angle);
        auto* stop = new CFloatProperty("Motion/Stop", "Seconds", Member(&CRowTestObject::m_stop), edit, 0.0f, {}, 0.0f,
                                        999999.0f, 1.0f);
        // Both named values lie below the minimum of 0, so no typed number in range can collide
        // with them. Their order here fixes the box order: "At End" is box 1 and "Never" box 2,
        // after the plain number's box 0.
        stop->AddNamedValue(-1.0f, "At End");
        stop->AddNamedValue(-2.0f, "Never");
        info.AddProperty(stop);
        info.AddProperty(new CIntProperty("Hits", Member(&CRowTestObject::m_hits), edit, 1, {}, 1, 99));
        info.AddProperty(
            new CBoolProperty("Locked", Member(&CRowTestObject::m_locked), edit, false, &CRowTestObject::SetLocked));
        info.AddProperty(new CBoolProperty("Visible", Member(&CRowTestObject::m_visible), edit, false, {}));
        // The mask covers two bits, which the row sets and clears together as one boolean.
        info.AddProperty(new CFlagBitProperty("Sticky", Member(&CRowTestObject::m_flags), 0x6u, edit, false, {}));
    }
};

} // namespace

IMPLEMENT_CLASS(CRowTestObject, CObject, 1.0f, &CRowTestObject::RegisterProperties);

namespace
{

using FloatRow = CNumberPropertyEditor<CFloatProperty>;
using IntRow = CNumberPropertyEditor<CIntProperty>;

// What typing into an entry reports: the edit box's change notice.
void Type(CJNumberEntry* entry, const char* text)
{
    // The text has to be in place before the notice, which carries only its code and not the new
    // text.
    entry->GetEditBox()->SetText(DString(text));
    entry->GetEditBox()->NotifyParent(WindowNotify::kChanged);
}

TEST_F(PropertyRowTest, RowsGoOnThePagesOfTheirGroupsWithTheirLabels)
{
    CRowTestObject object;
    Open(&object);
    CJTabControl* tabs = window_->GetTabs();
    // Only Angle and Stop have a group in their names; the other five properties go to "General",
    // which makes seven rows on two pages.
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_STREQ(tabs->GetPage(0)->GetTextCStr(), "General");
    EXPECT_STREQ(tabs->GetPage(1)->GetTextCStr(), "Motion");
    EXPECT_EQ(window_->GetRows().size(), 7u);
    auto* angle = RowOf<FloatRow>(&object, "Angle");
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->GetPage(), tabs->GetPage(1));
    EXPECT_STREQ(angle->GetLabel()->GetTextCStr(), "Angle:");
    // Each row starts below the one before.
    auto* hits = RowOf<IntRow>(&object, "Hits");
    auto* title = RowOf<CStringPropertyEditor>(&object, "Title");
    // Angle and Stop are registered between Title and Hits but sit on the other page, so on this
    // page Hits comes after Title.
    EXPECT_GE(hits->GetLabel()->GetRect().top, title->GetEditBox()->GetRect().bottom);
    EXPECT_EQ(hits->GetEntry()->GetRect().top, hits->GetLabel()->GetRect().top);
}

TEST_F(PropertyRowTest, FloatsShowInDisplayUnitsWithConvertedLimits)
{
    CRowTestObject object;
    object.m_angle = 2.0f * std::numbers::pi_v<float>;
    Open(&object);
    auto* angle = RowOf<FloatRow>(&object, "Angle");
    EXPECT_STREQ(angle->GetEntry()->GetTextCStr(), "360");
    // The limits are in degrees: a step past the top stops at 360.
    Type(angle->GetEntry(), "359.5");
    // 359.5 + 5 would be 364.5. A step is clamped to the limit, whereas a typed number beyond it
    // is refused.
    angle->GetEntry()->AddStep(5.0f);
    EXPECT_STREQ(angle->GetEntry()->GetTextCStr(), "360");
    EXPECT_NEAR(object.m_angle, 2.0f * std::numbers::pi_v<float>, 1e-4f);
    Type(angle->GetEntry(), "90");
    EXPECT_NEAR(object.m_angle, std::numbers::pi_v<float> / 2.0f, 1e-5f);
}

// Typed text beyond the type's or the property's range is not taken: the
// value stays and the row says what it takes; half-typed text (empty, a
// sign) is not taken either, without a word; a number in range clears it.
TEST_F(PropertyRowTest, TypedNumbersBeyondTheRangeAreRefusedWithAWord)
{
    CRowTestObject object;
    // Each starting value lies inside its range and off its limits, so a first text that was
    // clamped instead of refused would show as a change.
    object.m_hits = 5;
    object.m_angle = 1.0f;
    object.m_stop = 3.0f;
    Open(&object);
    struct Case
    {
        const char* row;
        const char* typed;
        // An empty string means not taken but without a message. It compares like null in the word
        // checks, and only the test on the pointer further down tells the two apart.
        const char* word; // null: taken
    } const cases[] = {
        {"Hits", "-500", "Only 1 to 99"},
        {"Hits", "100", "Only 1 to 99"},
        {"Hits", "0", "Only 1 to 99"},
        {"Hits", "99999999999999999999", "Only 1 to 99"},
        {"Hits", "", ""},
        {"Hits", "-", ""},
        {"Hits", "99", nullptr},
        {"Hits", "1", nullptr},
        {"Angle", "-500", "Only 0 to 360"},
        {"Angle", "360.5", "Only 0 to 360"},
        {"Angle", "1e300", "Only 0 to 360"},
        {"Angle", "360", nullptr},
        {"Stop", "-1", "Only 0 to 999999"}, // a named value is chosen, not typed
        {"Stop", "1e6", "Only 0 to 999999"},
        {"Stop", "999999", nullptr},
    };
    // All cases run on one object, so their order matters: an accepted value is the starting point
    // of the next case. The empty text for Hits also follows a refusal, which shows that the
    // earlier word goes away.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.row) + " \"" + c.typed + '"');
        // The cast gives both arms of the conditional a common type, as the integer and float rows
        // are different classes.
        CPropertyEditor* row = std::string(c.row) == "Hits"
                                   ? static_cast<CPropertyEditor*>(RowOf<IntRow>(&object, c.row))
                                   : RowOf<FloatRow>(&object, c.row);
        ASSERT_NE(row, nullptr);
        // All three values are saved, so a refused text is also caught if it changes a property
        // other than its own.
        const int32_t hits = object.m_hits;
        const float angle = object.m_angle;
        const float stop = object.m_stop;
        if (auto* ints = dynamic_cast<IntRow*>(row))
            Type(ints->GetEntry(), c.typed);
        else
            Type(static_cast<FloatRow*>(row)->GetEntry(), c.typed);
        EXPECT_STREQ(row->GetRefusalWord().CStr(), c.word ? c.word : "");
        // The word stands whole beside the field, on the screen, however
        // narrow the field or its window.
        CJEditBox* field = row->FieldOfWord();
        ASSERT_NE(field, nullptr);
        EXPECT_STREQ(field->GetNote().CStr(), c.word ? c.word : "");
        if (c.word && *c.word)
        {
            // The bounds are the whole screen and not the window, since the word may reach outside
            // a narrow window.
            const FrameRect whole{0, 0, screen_->Width(), screen_->Height()};
            const FrameRect box = field->GetWordBox(whole);
            EXPECT_GE(box.right - box.left, int32_t(field->GetFont()->GetTextWidthD(DString(c.word), -1)));
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= whole.right && box.bottom <= whole.bottom);
        }
        if (c.word)
        {
            EXPECT_EQ(object.m_hits, hits);
            EXPECT_EQ(object.m_angle, angle);
            EXPECT_EQ(object.m_stop, stop);
        }
    }
    // What remains is the last accepted text of each row: "1" for Hits, "360" for Angle, which is
    // 2 pi, and "999999" for Stop.
    EXPECT_EQ(object.m_hits, 1);
    EXPECT_NEAR(object.m_angle, 2.0f * std::numbers::pi_v<float>, 1e-4f);
    EXPECT_EQ(object.m_stop, 999999.0f);
}

TEST_F(PropertyRowTest, NamedBoxesOfAStopPropertyAreOneChoice)
{
    CRowTestObject object;
    object.m_stop = 3.0f;
    Open(&object);
    auto* stop = RowOf<FloatRow>(&object, "Stop");
    // Stop is on the second page, which must be the selected one before its boxes are clicked.
    window_->GetTabs()->SelectTab(1);
    Step();
    const auto& boxes = stop->GetChoiceBoxes();
    // One box for a plain number, labelled with the property's unit text, plus one for each named
    // value.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_STREQ(boxes[0]->GetTextCStr(), "Seconds");
    EXPECT_STREQ(boxes[2]->GetTextCStr(), "Never");
    EXPECT_EQ(boxes[0]->GetChecked(), 1);
    EXPECT_STREQ(stop->GetEntry()->GetTextCStr(), "3");

    Click(boxes[2]);
    EXPECT_EQ(object.m_stop, -2.0f);
    EXPECT_STREQ(stop->GetEntry()->GetTextCStr(), "");
    EXPECT_EQ(boxes[0]->GetChecked(), 0);
    EXPECT_EQ(boxes[2]->GetChecked(), 1);

    // Typing a number moves the choice back to the first box without a click on it.
    Type(stop->GetEntry(), "12");
    EXPECT_EQ(object.m_stop, 12.0f);
    EXPECT_EQ(boxes[0]->GetChecked(), 1);
    EXPECT_EQ(boxes[2]->GetChecked(), 0);

    // The first box applies the default, a plain number.
    Click(boxes[1]);
    EXPECT_EQ(object.m_stop, -1.0f);
    Click(boxes[0]);
    EXPECT_EQ(object.m_stop, 0.0f);
    EXPECT_STREQ(stop->GetEntry()->GetTextCStr(), "0");

    // A stored named value shows as its box when the window opens.
    object.m_stop = -1.0f;
    // The member was written behind the row's back, so the rows are built anew and the row is
    // looked up again; the old pointer and the boxes reference belong to the row from before.
    window_->Rebuild();
    Step();
    stop = RowOf<FloatRow>(&object, "Stop");
    EXPECT_EQ(stop->GetChoiceBoxes()[1]->GetChecked(), 1);
    EXPECT_STREQ(stop->GetEntry()->GetTextCStr(), "");
}

// A number row copies what it shows and takes a paste as typed text: in
// display units, refused with the word beyond the range (the value kept), a
// named value's name choosing its box.
TEST_F(PropertyRowTest, NumberRowsCopyWhatTheyShowAndTakeAPasteAsTyped)
{
    CRowTestObject object;
    object.m_angle = std::numbers::pi_v<float>;
    object.m_stop = 3.0f;
    Open(&object);
    auto* angle = RowOf<FloatRow>(&object, "Angle");
    auto* stop = RowOf<FloatRow>(&object, "Stop");
    ASSERT_TRUE(angle->Copy(false));
    DString text;
    ASSERT_TRUE(Clipboard_GetText(text));
    EXPECT_STREQ(text.CStr(), "180");

    // The object is zeroed and the row refreshed so that the paste has something to change; the
    // clipboard still holds "180" from the copy.
    object.m_angle = 0.0f;
    angle->Refresh();
    ASSERT_TRUE(angle->Paste(false));
    EXPECT_NEAR(object.m_angle, std::numbers::pi_v<float>, 1e-5f) << "pasted back in degrees";
    EXPECT_EQ(angle->GetRefusalWord().Compare(DString()), 0);

    ASSERT_TRUE(Clipboard_SetText(DString("400")));
    // The paste reports true even though the number is refused: the entry keeps "400" while the
    // object keeps pi.
    ASSERT_TRUE(angle->Paste(false));
    EXPECT_NEAR(object.m_angle, std::numbers::pi_v<float>, 1e-5f) << "not clamped to 360";
    EXPECT_STREQ(angle->GetRefusalWord().CStr(), "Only 0 to 360");
    EXPECT_STREQ(angle->GetEntry()->GetTextCStr(), "400");

    // The lower-case spelling still finds "Never", so names match without regard to case; copying
    // then gives the registered spelling.
    ASSERT_TRUE(Clipboard_SetText(DString("never")));
    ASSERT_TRUE(stop->Paste(false));
    EXPECT_EQ(object.m_stop, -2.0f);
    EXPECT_EQ(stop->GetChoiceBoxes()[2]->GetChecked(), 1);
    ASSERT_TRUE(stop->Copy(false));
    ASSERT_TRUE(Clipboard_GetText(text));
    EXPECT_STREQ(text.CStr(), "Never") << "a named value copies as its name";
    // The same "-" typed into an entry is passed over silently, but a paste is complete text and
    // so gets the word. The value stays at -2.
    ASSERT_TRUE(Clipboard_SetText(DString("-")));
    ASSERT_TRUE(stop->Paste(false));
    EXPECT_EQ(object.m_stop, -2.0f);
    EXPECT_STREQ(stop->GetRefusalWord().CStr(), "Only 0 to 999999") << "a pasted sign is no half-typed number";
}

TEST_F(PropertyRowTest, TextRowWritesThroughTheSetterWithoutTheTokenCheck)
{
    CRowTestObject object;
    Open(&object);
    auto* title = RowOf<CStringPropertyEditor>(&object, "Title");
    EXPECT_STREQ(title->GetEditBox()->GetTextCStr(), "");
    EXPECT_GT(title->GetEditBox()->Width(), 0) << "sized for some room, then emptied";
    title->GetEditBox()->SetText(DString("$Hello"));
    title->GetEditBox()->NotifyParent(WindowNotify::kChanged);
    EXPECT_STREQ(object.m_title.CStr(), "$Hello");
    // One edit makes one setter call; opening the window must not write the shown text back.
    EXPECT_EQ(object.titleSets, 1);
    // The check is back as it was.
    EXPECT_TRUE(Localization_SetTokenCheck(true));
}

TEST_F(PropertyRowTest, BooleanRowsSetTheirValueOrRebuildWhenRefused)
{
    CRowTestObject object;
    // Bits 0 and 3 are set, both outside the mask 0x6. Checking the box gives 0x9 | 0x6 = 0xF, and
    // clearing it takes the same two bits away, back to 0x9.
    object.m_flags = 0x9u;
    Open(&object);
    auto* visible = RowOf<CBooleanPropertyEditor>(&object, "Visible");
    Click(visible->GetBox());
    EXPECT_TRUE(object.m_visible);
    EXPECT_EQ(visible->GetBox()->GetChecked(), 1);

    auto* sticky = RowOf<CBooleanPropertyEditor>(&object, "Sticky");
    EXPECT_EQ(sticky->GetBox()->GetChecked(), 0);
    Click(sticky->GetBox());
    EXPECT_EQ(object.m_flags, 0xFu) << "only the mask bits are set";
    // Looked up again because a click can rebuild the window and replace its rows.
    sticky = RowOf<CBooleanPropertyEditor>(&object, "Sticky");
    Click(sticky->GetBox());
    EXPECT_EQ(object.m_flags, 0x9u) << "and cleared";

    // The refused change rebuilds the window; its new box shows the value.
    auto* locked = RowOf<CBooleanPropertyEditor>(&object, "Locked");
    Click(locked->GetBox());
    EXPECT_FALSE(object.m_locked);
    auto* rebuilt = RowOf<CBooleanPropertyEditor>(&object, "Locked");
    ASSERT_NE(rebuilt, nullptr);
    // The old pointer is only compared here, not followed, as its row has been replaced.
    EXPECT_NE(rebuilt, locked);
    EXPECT_EQ(rebuilt->GetBox()->GetChecked(), 0);
    Step();
}

TEST_F(PropertyRowTest, NoFactoryMeansNoRows)
{
    // The hooks have to be gone before the window opens, since that is when the rows are made.
    PropertyEditor_SetHooks(nullptr);
    CRowTestObject object;
    Open(&object);
    EXPECT_TRUE(window_->GetRows().empty());
    EXPECT_EQ(FindPropertyRow(&object, object.GetClassInfo()->GetProperty(0), 0), nullptr);
}

} // namespace
