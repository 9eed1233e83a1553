// The point and colour rows: entries per component written through the
// setter, the edit commands, and the colour picker opened from the spot.
#include <string>

#include "tests/editors/PropertyRowTestSupport.h"
#include "editors/PointColorEditors.h"
#include "objects/ClassRegistration.h"
#include "shell/Clipboard.h"
#include "ui/CJNumberEntry.h"
#include "ui/CJEditBox.h"
#include "ui/CHueGradientControl.h"
#include "ui/CSelectedColorControl.h"
#include "ui/ColorPickerWindow.h"

namespace
{

// Drives the property window's point and colour rows on an object with one property for each case:
// a point with a setter, a float point, two opaque colours and one with alpha. The tests set
// members, open the window on the object, find rows by property name, then act through an entry,
// the clipboard or the colour spot and read the members back. Members set directly before Open
// give the rows their starting values. A refused value has to leave the member as it was and show
// in the row's refusal word.
class CSpotTestObject : public CObject
{
    DECLARE_CLASS(CSpotTestObject)
public:
    CSpotTestObject() { ConstructOwnPropertyValues(); }
    ~CSpotTestObject() override { DestructOwnPropertyValues(); }

    void SetCorner(const IntPoint* point)
    {
        // Direct assignments to m_corner bypass this count, so it tells a write through the setter
        // from one made straight to the member.
        ++cornerSets;
        m_corner = *point;
    }

    IntPoint m_corner;
    Vector2D m_centre;
    CColor m_ink;
    CColor m_paper;
    CColor m_glass;
    int cornerSets = 0;

private:
    // Only Corner is given a setter; the other properties pass an empty one, so the same row types
    // are tried both with and without it.
    static void RegisterProperties(CClassInfo& info)
    {
        const uint32_t edit = CPropertyDescriptor::kEditorEditable;
        info.AddProperty(
            new CPointProperty("Corner", Member(&CSpotTestObject::m_corner), edit, 0, 0, &CSpotTestObject::SetCorner));
        info.AddProperty(new CFloatPointProperty("Centre", Member(&CSpotTestObject::m_centre), edit, 0, 0, {}));
        info.AddProperty(new ColorProperty("Ink", Member(&CSpotTestObject::m_ink), edit, 10, 20, 30, 255, {}));
        info.AddProperty(new ColorProperty("Paper", Member(&CSpotTestObject::m_paper), edit, 0, 0, 0, 255, {}));
        info.AddProperty(new ColorProperty("Glass", Member(&CSpotTestObject::m_glass), edit, 0, 0, 0, 255, {}));
        // Acts on whichever property was added last, so it has to follow Glass directly. A
        // property added in between would get the alpha entry instead.
        static_cast<ColorProperty*>(info.GetLastProperty())->SetHasAlpha(true);
    }
};

} // namespace

// Stands outside the unnamed namespace, which is closed before it and reopened after. The class
// can still be named here because both blocks are in the same source file.
IMPLEMENT_CLASS(CSpotTestObject, CObject, 1.0f, &CSpotTestObject::RegisterProperties);

namespace
{

using IntPointRow = CPointPropertyEditor<IntPoint>;
using FloatPointRow = CPointPropertyEditor<Vector2D>;

// Replaces the entry's whole text at once, then tells the edit box's parent that it changed.
// Partial input such as "-" is therefore judged as one text, not key by key.
void Type(CJNumberEntry* entry, const char* text)
{
    entry->GetEditBox()->SetText(DString(text));
    entry->GetEditBox()->NotifyParent(WindowNotify::kChanged);
}

TEST_F(PropertyRowTest, PointRowsStoreBothEntriesThroughTheSetter)
{
    CSpotTestObject object;
    object.m_corner = {4, 5};
    object.m_centre = Vector2D(1.5f, -2.0f);
    Open(&object);
    auto* corner = RowOf<IntPointRow>(&object, "Corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_STREQ(corner->GetXEntry()->GetTextCStr(), "4");
    EXPECT_STREQ(corner->GetYEntry()->GetTextCStr(), "5");
    // Only Y is typed, but the setter takes a whole point, so the row has to join the new 17 with
    // the stored X of 4 in a single call.
    Type(corner->GetYEntry(), "17");
    EXPECT_EQ(object.m_corner.x, 4);
    EXPECT_EQ(object.m_corner.y, 17);
    EXPECT_EQ(object.cornerSets, 1);

    auto* centre = RowOf<FloatPointRow>(&object, "Centre");
    EXPECT_STREQ(centre->GetXEntry()->GetTextCStr(), "1.5");
    // 2.25 has an exact float form, so the comparison below needs no tolerance.
    Type(centre->GetXEntry(), "2.25");
    EXPECT_EQ(object.m_centre.x, 2.25f);
    EXPECT_EQ(object.m_centre.y, -2.0f);
}

// A component or channel beyond its range, or not read whole, is not
// taken: the point or colour stays and the row says what it takes.
TEST_F(PropertyRowTest, TypedPointsAndChannelsBeyondTheirRangeAreRefusedWithAWord)
{
    CSpotTestObject object;
    object.m_corner = {4, 5};
    object.m_centre = Vector2D(1.5f, -2.0f);
    object.m_ink = CColor(10, 20, 30);
    Open(&object);
    auto* corner = RowOf<IntPointRow>(&object, "Corner");
    auto* centre = RowOf<FloatPointRow>(&object, "Centre");
    auto* ink = RowOf<CColorPropertyEditor>(&object, "Ink");
    ASSERT_TRUE(corner && centre && ink);
    // The cases run in order on one object, and a taken value stays for those after it. An empty
    // word is not the same as null: "-" and "" are refused without a message, while null means
    // stored. The limits are tried from both sides: 2147483648 is one too many for an int,
    // -2147483648 just fits, and -100000 is itself allowed.
    struct Case
    {
        CPropertyEditor* row;
        CJNumberEntry* entry;
        const char* typed;
        const char* word; // null: taken
    } const cases[] = {
        {corner, corner->GetXEntry(), "99999999999999999999", "Not taken"},
        {corner, corner->GetYEntry(), "2147483648", "Not taken"},
        {corner, corner->GetXEntry(), "12abc", "Not taken"},
        {corner, corner->GetXEntry(), "-2147483648", nullptr},
        {centre, centre->GetXEntry(), "99999999999999999999999999999999", "Only -100000 to 100000"},
        {centre, centre->GetYEntry(), "-100000.5", "Only -100000 to 100000"},
        {centre, centre->GetYEntry(), "-", ""},
        {centre, centre->GetYEntry(), "-100000", nullptr},
        {ink, ink->GetEntry(0), "300", "Only 0 to 255"},
        {ink, ink->GetEntry(1), "-1", "Only 0 to 255"},
        {ink, ink->GetEntry(2), "", ""},
        {ink, ink->GetEntry(2), "255", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Copies taken before typing, since earlier cases may already have changed the object.
        const IntPoint corner0 = object.m_corner;
        const Vector2D centre0 = object.m_centre;
        const CColor ink0 = object.m_ink;
        Type(c.entry, c.typed);
        EXPECT_STREQ(c.row->GetRefusalWord().CStr(), c.word ? c.word : "");
        if (!c.word)
            continue;
        // All three members are compared, not just the one typed into, so a refusal that disturbs
        // another property is caught too.
        EXPECT_TRUE(object.m_corner.x == corner0.x && object.m_corner.y == corner0.y);
        EXPECT_TRUE(object.m_centre.x == centre0.x && object.m_centre.y == centre0.y);
        EXPECT_TRUE(object.m_ink.red == ink0.red && object.m_ink.green == ink0.green && object.m_ink.blue == ink0.blue);
        // Shown anew, the row holds the stored value and says nothing.
        c.row->Refresh();
        EXPECT_STREQ(c.row->GetRefusalWord().CStr(), "");
    }
    // These come from the three taken cases, and show that the refusals after each one did not
    // undo it.
    EXPECT_EQ(object.m_corner.x, INT32_MIN);
    EXPECT_EQ(object.m_centre.y, -100000.0f);
    EXPECT_EQ(object.m_ink.blue, 255);
}

// A point's or colour's text form pasted on its row goes through the check
// typing makes: beyond the range, or with another count of numbers, it is
// refused with the row's word and the value kept, never clamped.
TEST_F(PropertyRowTest, PastedPointsAndColoursAreCheckedAsTyped)
{
    CSpotTestObject object;
    object.m_corner = {4, 5};
    object.m_centre = Vector2D(1.5f, -2.0f);
    object.m_ink = CColor(10, 20, 30);
    object.m_glass = CColor(1, 2, 3, 4);
    Open(&object);
    auto* corner = RowOf<IntPointRow>(&object, "Corner");
    auto* centre = RowOf<FloatPointRow>(&object, "Centre");
    auto* ink = RowOf<CColorPropertyEditor>(&object, "Ink");
    auto* glass = RowOf<CColorPropertyEditor>(&object, "Glass");
    ASSERT_TRUE(corner && centre && ink && glass);
    // Reads the value back in the property's own text form, where floats have six decimals: 1.5
    // and -2 give "1.500000,-2.000000".
    const auto value = [&](CPropertyEditor* row) { return std::string(row->GetDescriptor()->ToText(&object).CStr()); };
    // Each expected value builds on the cases before it: "1,2,3" must leave the "7,-8" stored by
    // the first. A wrong count on a colour gives the range word too, as "1,2" does. Glass takes
    // three numbers as well, and its alpha then becomes 255 instead of staying 4.
    struct Case
    {
        CPropertyEditor* row;
        const char* pasted;
        const char* word; // null: taken
        const char* value;
    } const cases[] = {
        {corner, "7,-8", nullptr, "7,-8"},
        {corner, "1,2,3", "Not taken", "7,-8"},
        {corner, "2147483648,0", "Not taken", "7,-8"},
        {centre, "0,100001", "Only -100000 to 100000", "1.500000,-2.000000"},
        {centre, "0.25,-3", nullptr, "0.250000,-3.000000"},
        {ink, "300,0,0", "Only 0 to 255", "10,20,30"},
        {ink, "-1,0,0", "Only 0 to 255", "10,20,30"},
        {ink, "1,2", "Only 0 to 255", "10,20,30"},
        {ink, "-", "Only 0 to 255", "10,20,30"},
        {ink, "40,50,60", nullptr, "40,50,60"},
        {glass, "5,6,7,256", "Only 0 to 255", "1,2,3,4"},
        {glass, "5,6,7", nullptr, "5,6,7,255"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pasted);
        ASSERT_TRUE(Clipboard_SetText(DString(c.pasted)));
        // Paste returns true for a refused text as well, so the refusal is seen only in the word
        // and the value.
        ASSERT_TRUE(c.row->Paste(false));
        // There is no Refresh between cases, so a taken paste must also clear the word left by the
        // last refusal, as "40,50,60" does after "-" on Ink.
        EXPECT_STREQ(c.row->GetRefusalWord().CStr(), c.word ? c.word : "");
        EXPECT_EQ(value(c.row), c.value);
    }
}

TEST_F(PropertyRowTest, ColourRowsCopyAndPasteTheirTextForm)
{
    CSpotTestObject object;
    object.m_ink = CColor(10, 20, 30);
    Open(&object);
    auto* ink = RowOf<CColorPropertyEditor>(&object, "Ink");
    auto* paper = RowOf<CColorPropertyEditor>(&object, "Paper");
    EXPECT_EQ(ink->GetEntry(3), nullptr) << "no alpha entry";
    EXPECT_STREQ(ink->GetEntry(1)->GetTextCStr(), "20");

    // The window's commands go to the row of the focus.
    Current()->ShowRow(ink);
    // Copy below is called on the window, not on the row, so it reaches Ink only if the focus is
    // there.
    ASSERT_EQ(Current()->FindRowOfFocus(), ink);
    EXPECT_TRUE(window_->Copy(true));
    DString text;
    ASSERT_TRUE(Clipboard_GetText(text));
    EXPECT_STREQ(text.CStr(), "10,20,30");

    Current()->ShowRow(paper);
    EXPECT_TRUE(window_->Paste(true));
    EXPECT_EQ(object.m_paper.red, 10);
    EXPECT_EQ(object.m_paper.green, 20);
    EXPECT_EQ(object.m_paper.blue, 30);
    // The paste has to update the row's entries as well as the member.
    EXPECT_STREQ(paper->GetEntry(2)->GetTextCStr(), "30");

    // A typed channel is stored at once; alpha stays opaque.
    Type(paper->GetEntry(0), "200");
    EXPECT_EQ(object.m_paper.red, 200);
    EXPECT_EQ(object.m_paper.alpha, 255);

    auto* glass = RowOf<CColorPropertyEditor>(&object, "Glass");
    ASSERT_NE(glass->GetEntry(3), nullptr);
    Type(glass->GetEntry(3), "64");
    EXPECT_EQ(object.m_glass.alpha, 64);
}

TEST_F(PropertyRowTest, ALeftClickOnTheSpotOpensThePickerOnTheMember)
{
    CSpotTestObject object;
    Open(&object);
    auto* ink = RowOf<CColorPropertyEditor>(&object, "Ink");
    CSelectedColorControl* spot = ink->GetSpot();
    EXPECT_STREQ(spot->GetTextCStr(), "Color Spot");
    EXPECT_EQ(spot->Width(), 22);
    Click(spot);
    // It opens beside the row's controls, in front, on the row's page.
    auto* picker = dynamic_cast<ColorPickerWindow*>(spot->GetParent()->GetFirstChild());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsModal());
    // With no bound colour the picker cannot write to the member itself, so the pick checked below
    // has to reach it by way of the row.
    EXPECT_EQ(picker->GetBoundColor(), nullptr) << "no address of the member";
    EXPECT_EQ(picker->GetSwatch()->GetColor().red, object.m_ink.red);
    // A pick is written to the member.
    picker->OnChildNotify(picker->GetGradient(), WindowNotify::kChanged);
    // The gradient was not moved before the notification, so the expected colour is whatever it
    // holds, not a fixed one.
    const CColor picked = picker->GetGradient()->GetColor();
    EXPECT_EQ(object.m_ink.red, picked.red);
    EXPECT_EQ(object.m_ink.green, picked.green);
    EXPECT_EQ(object.m_ink.blue, picked.blue);
    // Closing the property window with the picker open takes the picker too.
    window_->Destroy();
    // Cleared so that nothing later uses the destroyed window. No expectation follows: the check
    // is that Step gets through with both windows gone.
    window_ = nullptr;
    Step();
}

} // namespace
