// The property window around the rows: the row factory in place from the
// start-up step on, and the rows' name labels with their hover text.
#include <string>

#include "tests/editors/PropertyRowTestSupport.h"
#include "objects/CIntProperty.h"
#include "objects/ClassRegistration.h"

namespace
{

// Checks that a row factory is already installed when a test first looks, and that hovering a
// row's label shows the property's help. A small registered class with three integer properties
// supplies the rows. The hover test opens a property window on such an object, looks each property
// up by name, finds its row and moves the mouse to the middle of the label. The expected tooltips
// cover help alone, no help at all, and a cut label, where the full name comes before the help.
class CHoverRowObject : public CObject
{
    DECLARE_CLASS(CHoverRowObject)
public:
    CHoverRowObject() { ConstructOwnPropertyValues(); }
    ~CHoverRowObject() override { DestructOwnPropertyValues(); }
    int32_t m_speed = 0;
    int32_t m_size = 0;
    int32_t m_long = 0;

private:
    static void Add(CClassInfo& info, const char* name, int32_t CHoverRowObject::*member, const char* help)
    {
        info.AddProperty(new CIntProperty(name, Member(member), CPropertyDescriptor::kEditorEditable, 0, {}, 0, 9));
        // The help goes to the property added last, so this has to run before the next one is
        // added.
        if (help)
            info.GetLastProperty()->SetHelpText(help);
    }
    static void RegisterProperties(CClassInfo& info)
    {
        Add(info, "Speed", &CHoverRowObject::m_speed, "Pixels a second.");
        Add(info, "Size", &CHoverRowObject::m_size, nullptr);
        // Wider than "Max Name Length 1234567890:", so the label is cut.
        Add(info, "A Rather Long Name For A Property", &CHoverRowObject::m_long, "Mind the width.");
    }
};

} // namespace

IMPLEMENT_CLASS(CHoverRowObject, CObject, 1.0f, &CHoverRowObject::RegisterProperties);

namespace
{

TEST(PropertyEditorsInstall, TheEditorsRowFactoryIsInPlaceFromTheStartUpStepOn)
{
    // Setting a factory returns the one it replaces, so swapping in null is how the installed one
    // is read. The second swap reads what the install step set and puts the first one back.
    const PropertyEditorFactory loaded = PropertyEditor_SetHooks(nullptr);
    InstallPropertyEditorHooks();
    const PropertyEditorFactory editors = PropertyEditor_SetHooks(loaded);
    EXPECT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, editors);
}

TEST_F(PropertyRowTest, ARowLabelShowsTheHelpTextWhenHovered)
{
    CHoverRowObject object;
    Open(&object);
    const struct
    {
        const char* name;
        std::string tooltip;
    } cases[] = {
        {"Speed", "Pixels a second."},
        {"Size", ""},
        {"A Rather Long Name For A Property", "A Rather Long Name For A Property:\nMind the width."},
    };
    for (const auto& c : cases)
    {
        CPropertyDescriptor* descriptor = object.GetClassInfo()->FindProperty(c.name, nullptr);
        CPropertyEditor* row = FindPropertyRow(&object, descriptor, 0);
        ASSERT_NE(row, nullptr) << c.name;
        ASSERT_NE(row->GetLabel(), nullptr) << c.name;
        const FrameRect& r = row->GetLabel()->GetScreenRect();
        MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Step();
        EXPECT_EQ(screen_->GetTooltipText().CStr(), c.tooltip) << c.name;
    }
}

} // namespace
