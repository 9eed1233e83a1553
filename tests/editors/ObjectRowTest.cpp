// The contained-object row: the class box, the object's own button,
// "Delete", the conversions, and the object's rows shown inline.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/editors/PropertyRowTestSupport.h"
#include "editors/CObjectPropertyEditor.h"
#include "editors/TestSeams.h"
#include "game/bricks/BrickScriptTriggers.h"
#include "game/bricks/CActionDisplayTutialPage.h"
#include "game/bricks/CActionGroups.h"
#include "game/bricks/CActionPlaySound.h"
#include "objects/CArrayProperty.h"
#include "images/CFont.h"
#include "objects/CIntProperty.h"
#include "objects/CNamedValueList.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/ClassRegistry.h"
#include "objects/EditorHooks.h"
#include "objects/ObjectClipboard.h"
#include "objects/PointerToBeNulled.h"
#include "images/LevelEditorState.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJDropDownList.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "ui/ListControlSource.h"
#include "platform/FileSystem.h"
#include "tests/editors/TestOwnerFiles.h"
#include "tests/support/TempFolder.h"
#include "ui/TestSeams.h"

namespace
{

class CRowPart : public CObject
{
    DECLARE_CLASS(CRowPart)
private:
    static void RegisterProperties(CClassInfo&) {}
};

// Its derived name repeats the base class's short name.
class CRowPartWheel : public CRowPart
{
    DECLARE_CLASS(CRowPartWheel)
public:
    CRowPartWheel() { ConstructOwnPropertyValues(); }
    ~CRowPartWheel() override { DestructOwnPropertyValues(); }
    int32_t m_spokes = 0;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        info.SetDescription("Turns.");
        info.AddProperty(new CIntProperty("Spokes", Member(&CRowPartWheel::m_spokes),
                                          CPropertyDescriptor::kEditorEditable, 6, {}, 0, 99));
    }
};

class CRowGear : public CRowPart
{
    DECLARE_CLASS(CRowGear)
private:
    static void RegisterProperties(CClassInfo& info) { info.SetCategory("Gears"); }
};

class CObjectRowHolder : public CObject
{
    DECLARE_CLASS(CObjectRowHolder)
public:
    CObjectRowHolder() { ConstructOwnPropertyValues(); }
    ~CObjectRowHolder() override { DestructOwnPropertyValues(); }

    CObject* m_part = nullptr;    // allow none, no type row
    CObject* m_inline = nullptr;  // allow none, type row
    CObject* m_fixed = nullptr;   // no allow none, type row
    CObject* m_details = nullptr; // neither allow none nor editor option 2

private:
    static CObjectProperty* Property(const char* name, CObject* CObjectRowHolder::*member, bool allowNone, bool option2,
                                     bool typeRow)
    {
        auto* p = new CObjectProperty(name, Member(member), CRowPart::SGetClassInfo(),
                                      CPropertyDescriptor::kEditorEditable, nullptr, {});
        p->SetAllowNone(allowNone);
        p->SetEditorOption2(option2);
        p->SetShowTypeRow(typeRow);
        return p;
    }
    static void RegisterProperties(CClassInfo& info)
    {
        info.AddProperty(Property("Part", &CObjectRowHolder::m_part, true, true, false));
        info.AddProperty(Property("Inline", &CObjectRowHolder::m_inline, true, true, true));
        info.AddProperty(Property("Fixed", &CObjectRowHolder::m_fixed, false, true, true));
        info.AddProperty(Property("Details", &CObjectRowHolder::m_details, false, false, false));
    }
};

// Wheels become gears.
class WheelToGear : public ObjectConverter
{
public:
    const char* GetConversion(CObject* object, CClassInfo** target) override
    {
        *target = CRowGear::SGetClassInfo();
        return object->GetClassInfo() == CRowPartWheel::SGetClassInfo() ? "Gear" : nullptr;
    }
    CObject* Convert(CObject* object) override
    {
        converted = object;
        delete object;
        return new CRowGear;
    }
    CObject* converted = nullptr;
};
WheelToGear g_wheelToGear;

} // namespace

IMPLEMENT_ABSTRACT_CLASS(CRowPart, CObject, 1.0f, &CRowPart::RegisterProperties);
IMPLEMENT_CLASS(CRowPartWheel, CRowPart, 1.0f, &CRowPartWheel::RegisterProperties);
IMPLEMENT_CLASS(CRowGear, CRowPart, 1.0f, &CRowGear::RegisterProperties);
IMPLEMENT_CLASS(CObjectRowHolder, CObject, 1.0f, &CObjectRowHolder::RegisterProperties);

namespace
{

class ObjectRowTest : public PropertyRowTest
{
protected:
    void SetUp() override
    {
        PropertyRowTest::SetUp();
        // The registry's order is the program's after start-up (by name),
        // whichever tests ran before in the process.
        ClassRegistry_Get().Sort();
    }
    void TearDown() override { PropertyRowTest::TearDown(); }
    static std::vector<std::string> Entries(CObjectPropertyEditor* row)
    {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < row->GetDisplayList()->GetCount(); ++i)
            out.push_back(row->GetDisplayList()->GetItemName(i));
        return out;
    }
    // A pick from a box's drop-down: the field moves, then the notice.
    void Choose(CJComboBox* box, uint32_t index)
    {
        box->SelectItem(index, true);
        box->NotifyParent(WindowNotify::kChosen);
        Step();
    }
    CObjectPropertyEditor* Row(CObjectRowHolder& holder, const char* name)
    {
        return RowOf<CObjectPropertyEditor>(&holder, name);
    }
};

TEST_F(ObjectRowTest, ClassBoxListsTheDerivedClasses)
{
    CObjectRowHolder holder;
    Open(&holder);
    CObjectPropertyEditor* fixed = Row(holder, "Fixed");
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(fixed->GetClassBox(), nullptr);
    EXPECT_EQ(fixed->GetSelection(), -1);
    EXPECT_EQ(fixed->GetClassBox()->GetSelectedItemId(), ListControlSource::kNoItem) << "no entry selected";
    EXPECT_EQ(Entries(fixed), (std::vector<std::string>{"Row Gear", "Wheel"}))
        << "the base class's short name is stripped; abstract classes are left out";
    EXPECT_STREQ(fixed->GetDisplayList()->GetItemDescription(1).CStr(), "RowPartWheel: Turns.");

    CObjectPropertyEditor* inlined = Row(holder, "Inline");
    EXPECT_EQ(Entries(inlined), (std::vector<std::string>{"(none)", "Row Gear", "Wheel"}));
    EXPECT_EQ(Entries(Row(holder, "Part")),
              (std::vector<std::string>{"(none)", "Gears/Row Gear", "Miscellaneous/Wheel"}))
        << "without a type row the classes go under their categories";

    CObjectPropertyEditor* details = Row(holder, "Details");
    EXPECT_EQ(Entries(details).front(), "Gears/Row Gear") << "no (none)";
    EXPECT_FALSE(details->GetClassBox()->IsEnabled()) << "without editor option 2 the class is fixed";
}

TEST_F(ObjectRowTest, AClassEntryShowsItsDescriptionWhenHovered)
{
    CObjectRowHolder holder;
    Open(&holder);
    CJComboBox* box = Row(holder, "Fixed")->GetClassBox();
    box->OpenDropDown();
    CJListBox* list = box->GetDropDown();
    ASSERT_NE(list, nullptr);
    // By entry of the display list; the drop-down sorts its rows.
    const struct
    {
        uint32_t entry;
        const char* tooltip;
    } cases[] = {{1, "RowPartWheel: Turns."}, {0, ""}}; // "Row Gear" has no description and fits
    for (const auto& c : cases)
    {
        const int32_t row = list->FindRow(c.entry);
        ASSERT_GE(row, 0) << c.entry;
        const FrameRect& r = list->GetScreenRect();
        const int32_t h = list->GetRowHeight();
        MoveMouse((r.left + r.right) / 2, r.top + list->GetUnit() + row * h + h / 2);
        Step();
        EXPECT_STREQ(screen_->GetTooltipText().CStr(), c.tooltip) << c.entry;
    }
}

TEST_F(ObjectRowTest, ChoosingAClassShowsTheObjectsRowsInline)
{
    CObjectRowHolder holder;
    Open(&holder);
    Choose(Row(holder, "Inline")->GetClassBox(), 2);
    ASSERT_NE(holder.m_inline, nullptr);
    ASSERT_EQ(holder.m_inline->GetClassInfo(), CRowPartWheel::SGetClassInfo());
    auto* wheel = static_cast<CRowPartWheel*>(holder.m_inline);
    EXPECT_EQ(wheel->m_spokes, 6) << "reset to defaults";

    CPropertyDescriptor* spokes = CRowPartWheel::SGetClassInfo()->FindProperty("Spokes", nullptr);
    ASSERT_NE(FindPropertyRow(wheel, spokes, 0), nullptr) << "the window was rebuilt with the object's rows";
    CObjectPropertyEditor* row = Row(holder, "Inline");
    EXPECT_EQ(row->GetSelection(), 2);

    wheel->m_spokes = 12;
    Choose(row->GetClassBox(), 2);
    EXPECT_EQ(holder.m_inline, wheel) << "the same class keeps the object";
    EXPECT_EQ(wheel->m_spokes, 12);

    Choose(Row(holder, "Inline")->GetClassBox(), 0);
    EXPECT_EQ(holder.m_inline, wheel) << "(none) is no class";

    Choose(Row(holder, "Inline")->GetClassBox(), 1);
    ASSERT_NE(holder.m_inline, nullptr);
    EXPECT_EQ(holder.m_inline->GetClassInfo(), CRowGear::SGetClassInfo());
    EXPECT_EQ(FindPropertyRow(holder.m_inline, spokes, 0), nullptr);
}

TEST_F(ObjectRowTest, AnObjectWithoutTypeRowShowsItsButtonDeleteAndConversions)
{
    CObjectRowHolder holder;
    holder.m_part = new CRowPartWheel;
    holder.m_details = new CRowPartWheel;
    Open(&holder);
    CObjectPropertyEditor* row = Row(holder, "Part");
    EXPECT_EQ(row->GetClassBox(), nullptr);
    ASSERT_NE(row->GetEditButton(), nullptr);
    DString description;
    holder.m_part->GetDescription(&description, "RowPart");
    EXPECT_STREQ(row->GetEditButton()->GetTextCStr(), description.CStr());
    ASSERT_NE(row->GetDeleteButton(), nullptr);
    ASSERT_NE(row->GetConversionBox(), nullptr);

    CObjectPropertyEditor* details = Row(holder, "Details");
    EXPECT_EQ(details->GetDeleteButton(), nullptr) << "no allow none, no Delete";

    // The part opens with the holder as its owner; Back returns.
    Click(row->GetEditButton());
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(window_->GetObject(), holder.m_part);
    EXPECT_EQ(window_->GetOwner(), &holder);
    ASSERT_NE(window_->GetBackButton(), nullptr);
    Click(window_->GetBackButton());
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(window_->GetObject(), &holder);
    row = Row(holder, "Part");

    CObject* wheel = holder.m_part;
    Choose(row->GetConversionBox(), 0);
    EXPECT_EQ(holder.m_part, wheel) << ".Convert to... does nothing";
    Choose(row->GetConversionBox(), 1);
    EXPECT_EQ(g_wheelToGear.converted, wheel);
    ASSERT_NE(holder.m_part, nullptr);
    EXPECT_EQ(holder.m_part->GetClassInfo(), CRowGear::SGetClassInfo());
    EXPECT_EQ(row->GetConversionBox(), nullptr) << "no conversion applies to a gear";

    // With the gear in the history, deleting it takes its entry alone; the
    // holder's two entries, now side by side, become one.
    CObject* gear = holder.m_part;
    PropertyWindow_Open(gear, &holder, true);
    PropertyWindow_Open(&holder, &holder, true);
    Step();
    ASSERT_EQ(PropertyHistory_GetCount(), 3u);
    Current();
    row = Row(holder, "Part");
    Click(row->GetDeleteButton());
    ASSERT_EQ(PropertyHistory_GetCount(), 1u);
    EXPECT_EQ(PropertyHistory_GetEntry(0).object, &holder);
    EXPECT_EQ(holder.m_part, nullptr);
    ASSERT_NE(row->GetClassBox(), nullptr) << "back to the class box";
    EXPECT_EQ(row->GetEditButton(), nullptr);
}

TEST_F(ObjectRowTest, ACommentLineStandsUnderTheObjectsButtonAndMovesTheNextRowDown)
{
    // How far below the "Part" row the next row starts, without and with a comment.
    auto gapAfterPart = [this](CObjectRowHolder& holder) {
        CObjectPropertyEditor* row = Row(holder, "Part");
        int32_t bottom = row->GetLabel()->GetRect().bottom;
        for (CJWindow* control : row->GetControls())
            bottom = std::max(bottom, control->GetRect().bottom);
        return Row(holder, "Inline")->GetLabel()->GetRect().top - bottom -
               window_->GetTabs()->GetSelectedPage()->GetSpacing();
    };
    CObjectRowHolder plain;
    plain.m_part = new CRowPartWheel;
    Open(&plain);
    EXPECT_EQ(Row(plain, "Part")->GetControls().size(), 3u) << "button, Delete, conversions: no comment line";
    EXPECT_EQ(gapAfterPart(plain), 0);
    UiTestSeams::DeleteWindow(window_);
    window_ = nullptr;

    CObjectRowHolder commented;
    commented.m_part = new CRowPartWheel;
    CStringProperty& comment = CObject::GetCommentProperty();
    comment.SetValue(comment.AddDynamicValue(commented.m_part), DString("Bent spokes"));
    Open(&commented);
    CObjectPropertyEditor* row = Row(commented, "Part");
    ASSERT_EQ(row->GetControls().size(), 4u);
    auto* line = dynamic_cast<CJStaticText*>(row->GetControls()[2]);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->GetTextCStr(), "Bent spokes");
    const FrameRect& edit = row->GetEditButton()->GetRect();
    EXPECT_EQ(line->GetRect().left, edit.left);
    EXPECT_EQ(line->GetRect().top, edit.bottom) << "right under the button";
    const int32_t pointSize = window_->GetFont()->GetPointSize();
    ASSERT_GT(pointSize, 0);
    EXPECT_EQ(gapAfterPart(commented), pointSize) << "the row grows by the font's point size";
}

// However a row replaces or deletes its object, nothing goes on showing it:
// a later step back in the history, or the window the object had, would read
// it after it was deleted.
TEST_F(ObjectRowTest, AnObjectReplacedByAnyRowIsLeftByTheHistoryAndByItsOwnWindow)
{
    const struct
    {
        const char* path;
        const char* row;
        std::function<void(CObjectPropertyEditor*)> replace;
    } cases[] = {
        {"Delete", "Part", [this](CObjectPropertyEditor* row) { Click(row->GetDeleteButton()); }},
        {"conversion", "Part", [this](CObjectPropertyEditor* row) { Choose(row->GetConversionBox(), 1); }},
        {"class", "Inline", [this](CObjectPropertyEditor* row) { Choose(row->GetClassBox(), 1); }},
        {"paste", "Part",
         [this](CObjectPropertyEditor* row) {
             CRowGear gear;
             ASSERT_TRUE(ObjectClipboard_Get().PutObject(&gear));
             ASSERT_TRUE(row->Paste(false));
             Step();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        CObjectRowHolder holder;
        CObject*& slot = std::string(c.row) == "Part" ? holder.m_part : holder.m_inline;
        slot = new CRowPartWheel;
        CObject* const old = slot;
        // The wheel's window, then the holder's: the wheel is one step back.
        PropertyWindow_Open(old, &holder, false);
        PropertyWindow_Open(&holder, &holder, true);
        Step();
        ASSERT_EQ(PropertyHistory_GetCount(), 2u);
        ASSERT_NE(Current(), nullptr);
        CObjectPropertyEditor* row = Row(holder, c.row);
        ASSERT_NE(row, nullptr);
        c.replace(row);
        ASSERT_NE(slot, old);
        // Back, as the designer goes on: never to the old object.
        for (int i = 0; i < 2 && Current() && Current()->GetBackButton(); ++i)
        {
            Click(Current()->GetBackButton());
            ASSERT_NE(Current(), nullptr);
            EXPECT_NE(Current()->GetObject(), old);
        }
        EXPECT_EQ(Current()->GetObject(), &holder);
        PropertyWindow_ForgetAll();
        PropertyWindow_SetHost(screen_);
        Step();
    }

    // An object replaced by an edit elsewhere takes its own window along,
    // unsaved and hidden, before the window could rebuild on it.
    CObjectRowHolder holder;
    holder.m_part = new CRowPartWheel;
    CPropertyWindow* own = PropertyWindow_Open(holder.m_part, &holder, false);
    Step();
    ASSERT_EQ(Current(), own);
    auto* part = static_cast<CObjectProperty*>(CObjectRowHolder::SGetClassInfo()->FindProperty("Part", nullptr));
    part->SetValue(&holder, new CRowGear);
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_FALSE(own->IsVisible());
    Step();
    EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr);
}

// A click in an object row's band focuses the row, as in any other row,
// with the object shown as a button or as a class box.
TEST_F(ObjectRowTest, AClickInAnObjectRowsBandFocusesTheRow)
{
    CObjectRowHolder holder;
    holder.m_part = new CRowPartWheel;
    holder.m_details = new CRowPartWheel;
    Open(&holder);
    for (const char* name : {"Part", "Inline", "Fixed", "Details"})
    {
        SCOPED_TRACE(name);
        CPropertyEditor* row = RowOf<CPropertyEditor>(&holder, name);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->GetLabel(), nullptr);
        const FrameRect& label = row->GetLabel()->GetScreenRect();
        Press(0, label.left + 1, label.bottom);
        Step();
        Release(0);
        Step();
        EXPECT_EQ(Current()->FindRowOfFocus(), row);
    }
}

// Tab walks the rows top to bottom, each row's controls in turn, and from
// the last row back to the first; so too after a row made its controls
// again (its object converted).
TEST_F(ObjectRowTest, TabGoesFromEachRowToTheNextRowsFirstControl)
{
    LevelEditor_SetOpen(true);
    CObjectRowHolder holder;
    holder.m_part = new CRowPartWheel;
    holder.m_details = new CRowPartWheel;
    Open(&holder);
    // The rows of the focus, from the "Part" row on, one Tab at a time.
    auto tabs = [this, &holder](int count) {
        std::string seen;
        Current()->ShowRow(RowOf<CPropertyEditor>(&holder, "Part"));
        for (int i = 0; i < count; ++i)
        {
            CPropertyEditor* row = Current()->FindRowOfFocus();
            seen += row && row->GetDescriptor() ? row->GetDescriptor()->GetName() : "?";
            seen += " ";
            screen_->OnKeyDown(TypedKey::kTab);
            Step();
        }
        return seen;
    };
    // Part: its button, Delete and the conversions; Details: its button and
    // the conversions.
    EXPECT_EQ(tabs(8), "Part Part Part Inline Fixed Details Details Part ");
    Choose(Row(holder, "Part")->GetConversionBox(), 1);
    ASSERT_EQ(holder.m_part->GetClassInfo(), CRowGear::SGetClassInfo());
    EXPECT_EQ(tabs(7), "Part Part Inline Fixed Details Details Part ");
}

// The rows of a group's held actions, each over its slot.
class ActionRowTest : public ObjectRowTest
{
protected:
    CObjectPropertyEditor* Slot(CActionMultipleActions& group, uint32_t index)
    {
        auto* array = static_cast<CArrayProperty*>(group.GetClassInfo()->FindProperty("Action", nullptr));
        return dynamic_cast<CObjectPropertyEditor*>(
            FindPropertyRow(array->GetElement(&group, index), array->GetElementDescriptor(), 0));
    }
    static std::vector<std::string> Conversions(CObjectPropertyEditor* row)
    {
        std::vector<std::string> out;
        VirtualArrayBase* list = row->GetConversionBox() ? row->GetConversionBox()->GetSource()->GetList() : nullptr;
        for (uint32_t i = 0; list && i < list->GetCount(); ++i)
            out.push_back(list->GetItemName(i));
        return out;
    }
};

// A held action converts into a group holding it; the kinds of group are
// offered only for a group, whose actions move over: a single action is never
// turned into an empty group.
TEST_F(ActionRowTest, ConvertToOffersAGroupKindOnlyForAGroup)
{
    CActionSimultaneousActions group;
    group.ResetToDefaults();
    group.AddAction(new CActionPlaySound);
    group.AddAction(new CActionDisplayTutialPage);
    auto* inner = new CActionSequence;
    inner->ResetToDefaults();
    inner->AddAction(new CActionPlaySound);
    group.AddAction(inner);
    Open(&group);
    const struct
    {
        uint32_t slot;
        bool groupKinds;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        CObjectPropertyEditor* row = Slot(group, c.slot);
        ASSERT_NE(row, nullptr);
        const std::vector<std::string> offered = Conversions(row);
        ASSERT_FALSE(offered.empty());
        for (const char* kind : {"ActionRandomAction", "ActionShuffledSequence"})
            EXPECT_EQ(std::count(offered.begin(), offered.end(), kind), c.groupKinds ? 1 : 0) << kind;
    }
}

// A window that changes nothing (its owner's file is read-only) shows the
// conversions greyed, and a choice among them converts nothing.
TEST_F(ActionRowTest, AReadOnlyWindowConvertsNothing)
{
    TempFolder folder;
    TestOwnerFiles_Start();
    folder.WriteText("Locked.txt", "locked");
    FileSystem_SetReadOnly(folder.File("Locked.txt").c_str(), true);
    CActionSimultaneousActions group;
    group.ResetToDefaults();
    auto* sound = new CActionPlaySound;
    group.AddAction(sound);
    TestOwnerFiles()[&group] = folder.File("Locked.txt");
    PropertyWindow_Open(&group, &group, false);
    Step();
    ASSERT_FALSE(Current()->IsEditable());
    CObjectPropertyEditor* row = Slot(group, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetConversionBox(), nullptr);
    EXPECT_FALSE(row->GetConversionBox()->IsEnabled());
    Choose(row->GetConversionBox(), 1);
    EXPECT_EQ(group.GetAction(0), sound);
    ClosePropertyWindow();
    Step();
    FileSystem_SetReadOnly(folder.File("Locked.txt").c_str(), false);
    TestOwnerFiles().clear();
}

// The tutorial page action's class name keeps its old spelling in files; the
// designer reads "Display Tutorial Page" in the class box, on the action's
// button, in a conversion and in its window's title.
TEST_F(ActionRowTest, TheTutorialPageActionIsShownByItsDisplayNameAndFiledByItsClassName)
{
    TempFolder folder;
    TestOwnerFiles_Start();
    CActionSimultaneousActions group;
    group.ResetToDefaults();
    group.AddAction(new CActionDisplayTutialPage);
    group.AddAction(nullptr);
    Open(&group);
    const std::string button = Slot(group, 0)->GetEditButton()->GetTextCStr();
    EXPECT_EQ(button.rfind("Display Tutorial Page ", 0), 0u) << button;
    const std::vector<std::string> conversions = Conversions(Slot(group, 0));
    EXPECT_EQ(std::count(conversions.begin(), conversions.end(), "Simultaneous Actions(Display Tutorial Page, ...)"),
              1);
    const std::vector<std::string> classes = Entries(Slot(group, 1));
    EXPECT_EQ(std::count_if(classes.begin(), classes.end(),
                            [](const std::string& entry) {
                                const std::string name = "/Display Tutorial Page";
                                return entry.size() > name.size() &&
                                       entry.compare(entry.size() - name.size(), name.size(), name) == 0;
                            }),
              1);
    // A trigger holding it directly describes it so too.
    CBrickPlugInTriggerActionWhenHit trigger;
    static_cast<CObjectProperty*>(trigger.GetClassInfo()->FindProperty("Action", nullptr))
        ->SetValue(&trigger, new CActionDisplayTutialPage);
    DString described;
    trigger.GetDescription(&described, "PlugIn");
    EXPECT_NE(std::string(described.CStr()).find(" Display Tutorial Page "), std::string::npos) << described.CStr();
    // A kind without a display name of its own (what Convert makes of the
    // action) is named in words, never by its class's name.
    CBrickPlugInTriggerActionWhenHit converted;
    static_cast<CObjectProperty*>(converted.GetClassInfo()->FindProperty("Action", nullptr))
        ->SetValue(&converted, new CActionSimultaneousActions);
    DString convertedText;
    converted.GetDescription(&convertedText, "PlugIn");
    EXPECT_NE(std::string(convertedText.CStr()).find(" Simultaneous Actions "), std::string::npos)
        << convertedText.CStr();
    EXPECT_EQ(std::string(convertedText.CStr()).find("CAction"), std::string::npos) << convertedText.CStr();
    std::vector<std::string> shown = conversions;
    shown.insert(shown.end(), classes.begin(), classes.end());
    shown.push_back(button);
    shown.push_back(described.CStr());
    for (const std::string& text : shown)
        EXPECT_EQ(text.find("Tutial"), std::string::npos) << text;

    TestOwnerFiles()[group.GetAction(0)] = folder.File("Page.txt");
    PropertyWindow_Open(group.GetAction(0), group.GetAction(0), false);
    Step();
    EXPECT_STREQ(Current()->GetTextCStr(), "Page : Display Tutorial Page");
    ClosePropertyWindow();
    Step();

    ASSERT_TRUE(group.SaveToFile(folder.File("Group.txt").c_str(), 0));
    const std::string text = folder.ReadText("Group.txt");
    EXPECT_NE(text.find("CActionDisplayTutialPage"), std::string::npos) << text;
    EXPECT_EQ(text.find("Tutorial Page"), std::string::npos) << text;
    CActionSimultaneousActions read;
    ASSERT_TRUE(read.LoadFromFile(folder.File("Group.txt").c_str(), 0));
    ASSERT_NE(read.GetAction(0), nullptr);
    EXPECT_EQ(read.GetAction(0)->GetClassInfo(), CActionDisplayTutialPage::SGetClassInfo());
    TestOwnerFiles().clear();
}
} // namespace
