#pragma once
// The editors' row tests: the toolkit's test fixture with a screen of
// 640 x 480 that hosts the property windows, the editors' row factory
// installed (again, should a test have removed it), and a property window
// over an object that is its own owner.
#include "editors/CPropertyEditor.h"
#include "editors/PropertyEditors.h"
#include "editors/CPropertyWindow.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/PropertyEditorHooks.h"
#include "tests/ui/UiTestFixture.h"

class PropertyRowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        frame_.Create(640, 480, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
        InstallPropertyEditorHooks();
        PropertyWindow_ForgetAll();
        PropertyWindow_SetHost(screen_);
    }
    void TearDown() override
    {
        PropertyWindow_ForgetAll();
        UiTest::TearDown();
        InstallPropertyEditorHooks(); // as the start-up step left it
    }

    CPropertyWindow* Open(CObject* object)
    {
        window_ = new CPropertyWindow(screen_, object, object, false);
        screen_->AddChild(window_, WindowPlacement::kAtOffset, nullptr, 0, 0,
                          CJWindow::kNoGrow | CJWindow::kPixelOffsets);
        Step();
        return window_;
    }
    // The first row of the window for the named property of the object.
    template <class Row>
    Row* RowOf(CObject* object, const char* name)
    {
        CPropertyDescriptor* descriptor = object->GetClassInfo()->FindProperty(name, nullptr);
        return dynamic_cast<Row*>(FindPropertyRow(object, descriptor, 0));
    }
    // A left press and release in the middle of the window.
    void Click(CJWindow* window)
    {
        const FrameRect& r = window->GetScreenRect();
        Press(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Step();
        Release(0);
        Step();
    }

    // The window open now (a rebuild replaces it).
    CPropertyWindow* Current() { return window_ = CPropertyWindow::GetCurrent(); }

    CPropertyWindow* window_ = nullptr;
};
