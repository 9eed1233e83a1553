// The one start-up step that fills the hooks tables: emptied, each is filled
// again with the higher folders' answers, as StartGame fills them.
#include <memory>

#include "tests/editors/PropertyRowTestSupport.h"
#include "editors/CLevelEditor.h"
#include "editors/CSaveAsWindow.h"
#include "game/app/EngineHooks.h"
#include "editors/PreviewEditors.h"
#include "game/app/CBrickGame.h"
#include "game/play/LevelEditorHooks.h"
#include "game/bricks/CBrickCoin.h"
#include "game/bricks/CBrickLayer.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/bricks/StyleSheetHooks.h"
#include "game/play/BrickHooks.h"
#include "game/stats/RoundSetHooks.h"
#include "game/rounds/CRoundSet.h"
#include "objects/CIntProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/DebugSwitch.h"
#include "objects/EditorHooks.h"
#include "objects/PropertyEditorHooks.h"
#include "shell/GameBase.h"
#include "shell/ShellSoundHooks.h"
#include "shell/WindowSystemHooks.h"
#include "ui/CJCheckBox.h"
#include "ui/TestSeams.h"

namespace
{

// An object with a single editable property, for opening in the property window: the number of
// rows it gives is then known, and a row appears only if the hook that makes property editors is
// filled.
class CEngineHooksRowObject : public CObject
{
    DECLARE_CLASS(CEngineHooksRowObject)
public:
    CEngineHooksRowObject() { ConstructOwnPropertyValues(); }
    ~CEngineHooksRowObject() override { DestructOwnPropertyValues(); }
    int32_t m_speed = 0;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        info.AddProperty(new CIntProperty("Speed", Member(&CEngineHooksRowObject::m_speed),
                                          CPropertyDescriptor::kEditorEditable, 0, {}, 0, 9));
    }
};

} // namespace

// Stands outside the unnamed namespace, which is closed for it and opened again below; the class's
// name is still visible here, in the same source file.
IMPLEMENT_CLASS(CEngineHooksRowObject, CObject, 1.0f, &CEngineHooksRowObject::RegisterProperties);

namespace
{

class EngineHooksTest : public PropertyRowTest
{
protected:
    // The tables outlive a test, and the one below ends with the RunGame hook set to null. Filling
    // them here also covers a run that an ASSERT broke off halfway.
    void TearDown() override
    {
        PropertyRowTest::TearDown();
        InstallEngineHooks(); // as the test program's main left them
    }
};

TEST_F(EngineHooksTest, TheStartUpStepFillsEveryTableAgain)
{
    // Each table is emptied first, since the test program's main has already filled them: a table
    // the start-up step passed over would otherwise still hold its old answers and pass.
    WindowSystem_SetHooks(nullptr);
    ShellSound_SetHooks(nullptr);
    DebugSwitchControl_SetHooks(nullptr);
    PropertyEditor_SetHooks(nullptr);
    PropertyPreview_SetHooks(nullptr);
    SaveAsWindow_SetHooks(nullptr, nullptr);
    LevelEditor_SetHooks({});
    Brick_SetHooks({});
    RoundSet_SetHooks({});
    StyleSheet_SetHooks({});
    RunGame_SetHooks(nullptr);

    // Both objects are made while the tables are empty and used again after the filling, so the
    // second calls succeed only if the hooks are looked up at the call, not kept from
    // construction.
    SaveAsRequest request;
    DebugSwitch boxes("Show Boxes", nullptr, "Debug", true);
    EXPECT_EQ(request.CreateSaveAsWindow(screen_), nullptr);
    EXPECT_EQ(boxes.CreateControl(screen_), nullptr);

    InstallEngineHooks();

    // shell -> ui and sound
    const WindowSystemHooks* windows = WindowSystem_Get();
    ASSERT_NE(windows, nullptr);
    // Must come before the check box is made: the two null answers above left nothing on the
    // screen. The same question is asked again below, once there are children.
    EXPECT_FALSE(windows->hasChildren(screen_));
    EXPECT_NE(ShellSoundHooks_Get(), nullptr);
    // objects -> ui and editors: a check box, rows, the preview, the dialog
    auto* box = dynamic_cast<CJCheckBox*>(static_cast<CJWindow*>(boxes.CreateControl(screen_)));
    ASSERT_NE(box, nullptr);
    // The switch was made with true, which the box shows as 1.
    EXPECT_EQ(box->GetChecked(), 1);
    CEngineHooksRowObject object;
    Open(&object);
    // One registered property, so one row.
    EXPECT_EQ(window_->GetRows().size(), 1u);
    EXPECT_TRUE(windows->hasChildren(screen_));
    // The setter answers the hook it replaces; passing the expected function again reads the table
    // without changing it.
    EXPECT_EQ(PropertyPreview_SetHooks(&PreviewEditors_AddPreview), &PreviewEditors_AddPreview);
    const std::unique_ptr<CJWindow, UiTestSeams::WindowDeleter> dialog(request.CreateSaveAsWindow(screen_));
    EXPECT_NE(dynamic_cast<CSaveAsWindow*>(dialog.get()), nullptr);
    // game/play -> editors
    EXPECT_EQ(LevelEditor_GetHooks().create, &CreateLevelEditor);
    EXPECT_EQ(LevelEditor_GetHooks().drawSpriteOutline, &LevelEditor_DrawSpriteOutline);
    // game/play -> game/bricks
    EXPECT_EQ(Brick_GetHooks().showAllAndBeginPlay, &CBrickLayer::ShowAllAndBeginPlay);
    EXPECT_EQ(Brick_GetHooks().resetRingRedemption, &ResetRingRedemption);
    EXPECT_NE(Brick_GetHooks().isOptionalBrick, nullptr);
    // Compares addresses: the hook must answer the very same list, and one with equal contents
    // would fail.
    EXPECT_EQ(&BrickHooks_StyleSheetList(), &GetStyleSheetList());
    // game/play -> game/rounds
    EXPECT_EQ(&RoundSetHooks_List(), &GetRoundSetList());
    EXPECT_EQ(RoundSet_GetHooks().hasAllRingsInCurrentSet, &HasAllRingsInCurrentRoundSet);
    EXPECT_EQ(RoundSet_GetHooks().isStandardSetSelected, &IsStandardRoundSetSelected);
    EXPECT_EQ(RoundSet_GetHooks().currentSetAwardsTrophy, &CurrentRoundSetAwardsTrophy);
    for (bool installed :
         {RoundSet_GetHooks().currentSetRound != nullptr, RoundSet_GetHooks().currentSetRoundCount != nullptr,
          RoundSet_GetHooks().currentSetDisplayName != nullptr, RoundSet_GetHooks().currentSetTotalRings != nullptr,
          RoundSet_GetHooks().listedRound != nullptr})
        EXPECT_TRUE(installed);
    // game/bricks -> game/rounds
    EXPECT_NE(StyleSheet_GetHooks().backgroundOfFolder, nullptr);
    // shell -> the game
    EXPECT_EQ(RunGame_SetHooks(nullptr), &BrickGame_RunGame);
}

} // namespace
