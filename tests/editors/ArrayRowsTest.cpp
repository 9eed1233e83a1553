// The count and add rows of arrays: the selection follows the focus, and
// deleting, inserting and adding rebuild the window from inside the rows'
// own handlers.
#include "tests/editors/PropertyRowTestSupport.h"
#include "editors/ArrayPropertyEditors.h"
#include "editors/PointColorEditors.h"
#include "editors/ScalarPropertyEditors.h"
#include "editors/TestSeams.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CPointProperty.h"
#include "objects/ClassRegistration.h"
#include "shell/Clipboard.h"
#include "ui/CJButton.h"
#include "ui/CJNumberEntry.h"
#include "ui/CJStaticText.h"
#include "platform/FileSystem.h"
#include "tests/editors/TestOwnerFiles.h"
#include "tests/support/TempFolder.h"

namespace
{

// The element type of the object array. Its one property has the default 5 and the range 0 to 100,
// and its row is found by the element's address together with this class's own "Weight"
// descriptor.
class CArrayTestWeight : public CObject
{
    DECLARE_CLASS(CArrayTestWeight)
public:
    CArrayTestWeight() { ConstructOwnPropertyValues(); }
    ~CArrayTestWeight() override { DestructOwnPropertyValues(); }
    int32_t m_weight = 5;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        info.AddProperty(new CIntProperty("Weight", Member(&CArrayTestWeight::m_weight),
                                          CPropertyDescriptor::kEditorEditable, 5, {}, 0, 100));
    }
};

// The edited object, with one array of plain points and one of objects, so both kinds of array
// meet the same count and add rows. Each array is three separate fields (count, capacity, storage)
// that its property reaches through Member.
class CArrayTestPath : public CObject
{
    DECLARE_CLASS(CArrayTestPath)
public:
    CArrayTestPath() { ConstructOwnPropertyValues(); }
    ~CArrayTestPath() override { DestructOwnPropertyValues(); }

    uint32_t m_pointCount = 0;
    uint32_t m_pointCapacity = 0;
    // Growing or shrinking the array may move this storage, so the tests work out an element's
    // address from the field after each edit instead of keeping a pointer.
    IntPoint* m_points = nullptr;
    uint32_t m_weightCount = 0;
    uint32_t m_weightCapacity = 0;
    CArrayTestWeight* m_weights = nullptr;

    // The name must match the one given in RegisterProperties, and the cast is unchecked, so
    // whatever is registered as "Coordinates" has to stay a CArrayProperty.
    static CArrayProperty* Points()
    {
        return static_cast<CArrayProperty*>(SGetClassInfo()->FindProperty("Coordinates", nullptr));
    }
    static CObjectArrayProperty* Weights()
    {
        return static_cast<CObjectArrayProperty*>(SGetClassInfo()->FindProperty("Weights", nullptr));
    }

private:
    static void RegisterProperties(CClassInfo& info)
    {
        const uint32_t edit = CPropertyDescriptor::kEditorEditable;
        // Describes one element relative to its own address, which is why rows are looked up with
        // m_points + i as the base. The defaults 7 and 8 are not zero, so an element that got its
        // defaults can be told from zeroed storage.
        auto* element = new CPointProperty("Coordinate", BlockMember<IntPoint>(), edit, 7, 8, {});
        info.AddProperty(new CArrayProperty("Coordinates", Member(&CArrayTestPath::m_pointCount),
                                            Member(&CArrayTestPath::m_pointCapacity), Member(&CArrayTestPath::m_points),
                                            "m_Points", false, element, edit));
        info.AddProperty(new CObjectArrayProperty(
            "Weights", Member(&CArrayTestPath::m_weightCount), Member(&CArrayTestPath::m_weightCapacity),
            Member(&CArrayTestPath::m_weights), "m_Weights", CArrayTestWeight::SGetClassInfo(), edit));
    }
};

} // namespace

IMPLEMENT_CLASS(CArrayTestWeight, CObject, 1.0f, &CArrayTestWeight::RegisterProperties);
IMPLEMENT_CLASS(CArrayTestPath, CObject, 1.0f, &CArrayTestPath::RegisterProperties);

namespace
{

using PointRow = CPointPropertyEditor<IntPoint>;
using WeightRow = CNumberPropertyEditor<CIntProperty>;

class ArrayRowsTest : public PropertyRowTest
{
protected:
    // The count row and the add row share the object and the array's descriptor, so the last
    // argument alone tells them apart: 0 is the count row, 1 the add row. The result is null when
    // the row found is of another type.
    CArrayCountEditor* CountRow(CArrayTestPath& path, CPropertyDescriptor* array)
    {
        return dynamic_cast<CArrayCountEditor*>(FindPropertyRow(&path, array, 0));
    }
    CArrayNewSlotEditor* AddRow(CArrayTestPath& path, CPropertyDescriptor* array)
    {
        return dynamic_cast<CArrayNewSlotEditor*>(FindPropertyRow(&path, array, 1));
    }
    // The step after ShowRow gives the window an update before a test reads the selection or the
    // buttons, which depend on the focused row.
    void Focus(CPropertyEditor* row)
    {
        Current()->ShowRow(row);
        Step();
    }
};

// With no element focused there is no index to delete or insert before, so both slot buttons start
// disabled; focusing the second element gives them one.
TEST_F(ArrayRowsTest, TheCountRowsButtonsWaitForAnElementsFocus)
{
    CArrayTestPath path;
    CArrayTestPath::Points()->SetCount(&path, 2);
    Open(&path);
    CArrayCountEditor* count = CountRow(path, CArrayTestPath::Points());
    ASSERT_NE(count, nullptr);
    EXPECT_STREQ(count->GetLabel()->GetTextCStr(), "Coordinates Count:");
    EXPECT_STREQ(count->GetCountLabel()->GetTextCStr(), "2");
    EXPECT_FALSE(count->GetDeleteButton()->IsEnabledFlag());
    EXPECT_FALSE(count->GetInsertButton()->IsEnabledFlag());
    // The button's text is built from the element's name in lower case, here "Coordinate".
    EXPECT_STREQ(AddRow(path, CArrayTestPath::Points())->GetAddButton()->GetTextCStr(), "<new coordinate slot>");

    auto* second = dynamic_cast<PointRow*>(
        FindPropertyRow(path.m_points + 1, CArrayTestPath::Points()->GetElementDescriptor(), 0));
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetLabel()->GetTextCStr(), "Coordinate 2:");
    Focus(second);
    // The selection counts from 0 while labels count from 1, so the row labelled "Coordinate 2:"
    // is selection 1.
    EXPECT_EQ(count->GetSelection(), 1u);
    EXPECT_TRUE(count->GetDeleteButton()->IsEnabledFlag());
    EXPECT_TRUE(count->GetInsertButton()->IsEnabledFlag());
}

// A window that changes nothing (its owner's file is read-only) shows the
// slot buttons of both kinds of array disabled, and a click on them, after
// an element's row was clicked, changes nothing.
TEST_F(ArrayRowsTest, AReadOnlyWindowsSlotButtonsAreDisabledAndChangeNothing)
{
    TempFolder folder;
    TestOwnerFiles_Start();
    CArrayTestPath path;
    CArrayTestPath::Points()->SetCount(&path, 2);
    CArrayTestPath::Weights()->Resize(&path, 2, 0xFFFFFFFFu);
    folder.WriteText("Locked.txt", "locked");
    FileSystem_SetReadOnly(folder.File("Locked.txt").c_str(), true);
    // Ties the object to the locked file by the object's address. The object is a local, so the
    // entry is cleared at the end of the test and can not outlive it.
    TestOwnerFiles()[&path] = folder.File("Locked.txt");
    PropertyWindow_Open(&path, &path, false);
    Step();
    // The checks below mean something only in a window that refuses edits, so an editable one ends
    // the test here.
    ASSERT_FALSE(Current()->IsEditable());
    for (CPropertyDescriptor* array : {static_cast<CPropertyDescriptor*>(CArrayTestPath::Points()),
                                       static_cast<CPropertyDescriptor*>(CArrayTestPath::Weights())})
    {
        SCOPED_TRACE(array->GetName());
        CArrayCountEditor* count = CountRow(path, array);
        CArrayNewSlotEditor* add = AddRow(path, array);
        ASSERT_TRUE(count && add);
        const FrameRect& band = count->GetLabel()->GetScreenRect();
        // The first element's row lies directly under the count row, so a point 4 px below the
        // count label's bottom falls on it. A real click is used, as it would give an editable
        // window its selection.
        Press(0, band.left + 2, band.bottom + 4); // the first element's band
        Step();
        Release(0);
        Step();
        for (CJButton* button : {count->GetDeleteButton(), count->GetInsertButton(), add->GetAddButton()})
        {
            SCOPED_TRACE(button->GetTextCStr());
            EXPECT_FALSE(button->IsEnabled());
            Click(button);
            // A click that took effect would rebuild the window and leave the row and button
            // pointers gathered above stale, so this check ends the test rather than going on to
            // the next button.
            ASSERT_EQ(Current()->IsClosed(), false) << "no rebuild";
        }
    }
    EXPECT_EQ(path.m_pointCount, 2u);
    EXPECT_EQ(path.m_weightCount, 2u);
    ClosePropertyWindow();
    Step();
    // The flag comes off before the temporary folder is removed, since Windows refuses to delete a
    // read-only file.
    FileSystem_SetReadOnly(folder.File("Locked.txt").c_str(), false);
    TestOwnerFiles().clear();
}

// The selection keeps its index but is held to the new last element: deleting index 2 of three
// selects 1, deleting 1 of two selects 0, and deleting the only one leaves kNoSelection.
TEST_F(ArrayRowsTest, DeletingTheLastElementsSelectsTheNewLastOrNone)
{
    CArrayTestPath path;
    CArrayTestPath::Points()->SetCount(&path, 3);
    path.m_points[1] = {1, 1};
    Open(&path);
    CPropertyDescriptor* element = CArrayTestPath::Points()->GetElementDescriptor();
    Focus(FindPropertyRow(path.m_points + 2, element, 0));
    CArrayCountEditor* count = CountRow(path, CArrayTestPath::Points());
    Click(count->GetDeleteButton());
    EXPECT_EQ(path.m_pointCount, 2u);
    // The delete rebuilt the window, so the row is looked up again; the old pointer belongs to the
    // window that went.
    count = CountRow(path, CArrayTestPath::Points());
    EXPECT_EQ(count->GetSelection(), 1u) << "the shown row has the focus";
    EXPECT_EQ(Current()->FindRowOfFocus(), FindPropertyRow(path.m_points + 1, element, 0));

    // Down to one element, then none: the add row is shown.
    Click(count->GetDeleteButton());
    count = CountRow(path, CArrayTestPath::Points());
    EXPECT_EQ(path.m_pointCount, 1u);
    // The next click deletes whatever is selected, so it needs index 0 here.
    ASSERT_EQ(count->GetSelection(), 0u);
    Click(count->GetDeleteButton());
    EXPECT_EQ(path.m_pointCount, 0u);
    count = CountRow(path, CArrayTestPath::Points());
    EXPECT_EQ(count->GetSelection(), CArrayCountEditor::kNoSelection);
    EXPECT_EQ(Current()->FindRowOfFocus(), AddRow(path, CArrayTestPath::Points()));
    EXPECT_STREQ(count->GetCountLabel()->GetTextCStr(), "0");
}

// The inserted element takes the selected index and the old one moves up: {3, 4} goes from index 0
// to 1, and index 0 holds the default x of 7. The focus is then on the new element's row.
TEST_F(ArrayRowsTest, InsertingBeforeTheFirstPutsADefaultElementFirst)
{
    CArrayTestPath path;
    CArrayTestPath::Points()->SetCount(&path, 1);
    path.m_points[0] = {3, 4};
    Open(&path);
    CPropertyDescriptor* element = CArrayTestPath::Points()->GetElementDescriptor();
    Focus(FindPropertyRow(path.m_points, element, 0));
    Click(CountRow(path, CArrayTestPath::Points())->GetInsertButton());
    ASSERT_EQ(path.m_pointCount, 2u);
    EXPECT_EQ(path.m_points[0].x, 7);
    EXPECT_EQ(path.m_points[1].x, 3);
    auto* first = dynamic_cast<PointRow*>(FindPropertyRow(path.m_points, element, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetXEntry()->GetTextCStr(), "7");
    EXPECT_EQ(Current()->FindRowOfFocus(), first);
}

TEST_F(ArrayRowsTest, ObjectArraysAddElementsAndShowTheirRows)
{
    CArrayTestPath path;
    Open(&path);
    CArrayNewSlotEditor* add = AddRow(path, CArrayTestPath::Weights());
    ASSERT_NE(add, nullptr);
    // An object array has no element descriptor with a name of its own, so the text uses the
    // element class's name in lower case.
    EXPECT_STREQ(add->GetAddButton()->GetTextCStr(), "<new carraytestweight slot>");
    Click(add->GetAddButton());
    // The add row is looked up again because the first click rebuilt the window.
    Click(AddRow(path, CArrayTestPath::Weights())->GetAddButton());
    ASSERT_EQ(path.m_weightCount, 2u);
    CPropertyDescriptor* weight = CArrayTestWeight::SGetClassInfo()->FindProperty("Weight", nullptr);
    auto* second = dynamic_cast<WeightRow*>(FindPropertyRow(path.m_weights + 1, weight, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetLabel()->GetTextCStr(), "Weight 2:");
    EXPECT_EQ(Current()->FindRowOfFocus(), second);
    EXPECT_EQ(CountRow(path, CArrayTestPath::Weights())->GetSelection(), 1u);
    // Each add reopens the window on the same object, and that must not pile up entries for Back:
    // two adds still leave one.
    EXPECT_EQ(PropertyHistory_GetCount(), 1u) << "reopened on the same entry";
}

// The count and add rows stand for the whole array: the window's Delete,
// Cut and Paste with the focus there leave every element (a round's bricks)
// where it is; an element's row still takes them.
TEST_F(ArrayRowsTest, EditCommandsOnTheCountAndAddRowsKeepTheElements)
{
    using Command = bool (CPropertyWindow::*)(bool);
    // The argument chooses between asking and acting: false only tells whether the command is
    // offered, true carries it out.
    const struct
    {
        const char* what;
        Command command;
    } commands[] = {
        {"Delete", &CPropertyWindow::Delete}, {"Cut", &CPropertyWindow::Cut}, {"Paste", &CPropertyWindow::Paste}};
    for (CPropertyDescriptor* array :
         std::initializer_list<CPropertyDescriptor*>{CArrayTestPath::Points(), CArrayTestPath::Weights()})
        for (const bool countRow : {true, false})
            for (const auto& command : commands)
            {
                SCOPED_TRACE(std::string(array->GetName()) + (countRow ? " count row " : " add row ") + command.what);
                // Each of the twelve cases (two arrays, two rows, three commands) gets a fresh
                // object, so a change made by one can not hide in the next.
                CArrayTestPath path;
                CArrayTestPath::Points()->SetCount(&path, 2);
                CArrayTestPath::Weights()->Resize(&path, 2);
                // Gives Paste a text it could take, so that its refusal comes from the row and not
                // from an empty clipboard.
                ASSERT_TRUE(Clipboard_SetText(DString("0")));
                Open(&path);
                CPropertyEditor* row =
                    countRow ? static_cast<CPropertyEditor*>(CountRow(path, array)) : AddRow(path, array);
                ASSERT_NE(row, nullptr);
                Focus(row);
                ASSERT_EQ(Current()->FindRowOfFocus(), row);
                EXPECT_FALSE((Current()->*command.command)(false)) << "not offered";
                (Current()->*command.command)(true);
                Step();
                EXPECT_EQ(path.m_pointCount, 2u);
                EXPECT_EQ(path.m_weightCount, 2u);
                // The window shows an object local to this pass of the loop, so it is closed and
                // updated once before that object is destroyed.
                Current()->Close();
                Step();
            }

    // An element's row still offers them.
    CArrayTestPath path;
    CArrayTestPath::Weights()->Resize(&path, 1);
    Open(&path);
    CPropertyDescriptor* weight = CArrayTestWeight::SGetClassInfo()->FindProperty("Weight", nullptr);
    Focus(FindPropertyRow(path.m_weights, weight, 0));
    // Only asks, so the one element is still there for each command in turn.
    for (const auto& command : commands)
        EXPECT_TRUE((Current()->*command.command)(false)) << command.what;
}

} // namespace
