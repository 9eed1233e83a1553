// The brick side of the level editor's polygon editor: which polygon is
// edited and who owns it, taking it back, when editing is allowed, saving
// the sheet when editing ends (and the failed save handed back), editor
// points and when the editor must close.
#include <filesystem>
#include <string>

#include "tests/game/bricks/BrickTestHelpers.h"
#include "foundation/File.h"
#include "foundation/Polygon2D.h"
#include "game/bricks/BrickPolygonEditing.h"
#include "game/bricks/CBrickPathPolygon.h"
#include "objects/EditorHooks.h"

namespace fs = std::filesystem;

namespace
{

class BrickPolygonEditingTest : public BrickTest
{
protected:
    std::string SheetFile() const { return m_Dir.File("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet"); }
    CTestStyleSheet* TestSheet() const
    {
        return static_cast<CTestStyleSheet*>(
            GetStyleSheetList().GetAt(GetStyleSheetList().Find("Play/Test", VirtualArrayBase::kNoIndex)));
    }
    CTestBrick* AddTestBrick() { return AddBrick(100.0f, 80.0f, GetStyleSheetList().Find("Play/Test", 0)); }
    // A path brick, standing on the test sheet (which it must leave alone).
    CBrickPathPolygon* AddPathBrick()
    {
        auto* path = new CBrickPathPolygon();
        path->m_BrickPosition = {200.0f, 100.0f};
        path->m_StyleSheetIndex = GetStyleSheetList().Find("Play/Test", 0);
        auto* sprite = new CLayeredSprite();
        path->AttachToSprite(sprite);
        m_Field.GetList(kListBricks)->Append(sprite);
        return path;
    }
    // A triangle, relative to the sprite.
    static Polygon2D Triangle()
    {
        const Vector2D points[] = {{-10.0f, -5.0f}, {10.0f, -5.0f}, {0.0f, 8.0f}, {-10.0f, -5.0f}};
        Polygon2D polygon;
        polygon.SetPoints(points, 4);
        return polygon;
    }
};

TEST_F(BrickPolygonEditingTest, ASheetBrickEditsItsSheetsPolygonAndSavesTheSheetWhenEditingEnds)
{
    CTestBrick* brick = AddTestBrick();
    CTestStyleSheet* sheet = TestSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(brick->GetStyleSheet(), sheet);
    EXPECT_TRUE(BrickPolygonEditing_IsEnabledFor(brick));
    EXPECT_FALSE(BrickPolygonEditing_IsEnabledFor(nullptr));

    BrickPolygonTarget target;
    target.Activate(brick);
    EXPECT_EQ(target.GetPolygon(), &sheet->m_CollisionPoly);
    EXPECT_EQ(target.GetSheet(), sheet);
    target.SetPolygon(Triangle());
    ASSERT_EQ(sheet->m_CollisionPoly.GetCount(), 4u);
    EXPECT_FLOAT_EQ(sheet->m_CollisionPoly.GetPoint(2).y, 8.0f);
    Polygon2D inflated = Triangle();
    inflated.Inflate(0.5f);
    ASSERT_EQ(sheet->m_GridPolygon.GetCount(), inflated.GetCount());
    for (uint32_t i = 0; i < inflated.GetCount(); ++i)
    {
        EXPECT_FLOAT_EQ(sheet->m_GridPolygon.GetPoint(i).x, inflated.GetPoint(i).x) << i;
        EXPECT_FLOAT_EQ(sheet->m_GridPolygon.GetPoint(i).y, inflated.GetPoint(i).y) << i;
    }

    const std::string before = m_Dir.ReadText("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet");
    const BrickPolygonTarget::Deactivation done = target.Deactivate();
    EXPECT_EQ(done.sheet, sheet);
    EXPECT_TRUE(done.saved);
    EXPECT_NE(m_Dir.ReadText("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet"), before);
    EXPECT_EQ(target.GetBrick(), nullptr);
    EXPECT_EQ(target.GetPolygon(), nullptr);
}

TEST_F(BrickPolygonEditingTest, ABrickWhoseSheetFileIsReadOnlyCannotBeEdited)
{
    CTestBrick* brick = AddTestBrick();
    fs::permissions(SheetFile(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(BrickPolygonEditing_IsEnabledFor(brick));
    fs::permissions(SheetFile(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(BrickPolygonEditing_IsEnabledFor(brick));
}

TEST_F(BrickPolygonEditingTest, AFailedSaveIsHandedBackAndTheEditedPolygonStaysInMemory)
{
    CTestBrick* brick = AddTestBrick();
    CTestStyleSheet* sheet = TestSheet();
    BrickPolygonTarget target;
    target.Activate(brick);
    target.SetPolygon(Triangle());
    // The sheet's folder goes while the editor is open.
    fs::remove_all(m_Dir.File("Resources/Brick Style Sheets/Play"));
    const BrickPolygonTarget::Deactivation done = target.Deactivate();
    EXPECT_EQ(done.sheet, sheet);
    EXPECT_FALSE(done.saved);
    ASSERT_EQ(sheet->m_CollisionPoly.GetCount(), 4u);
    EXPECT_FLOAT_EQ(sheet->m_CollisionPoly.GetPoint(2).y, 8.0f);
}

TEST_F(BrickPolygonEditingTest, APathBrickEditsItsOwnPathAndNothingIsSaved)
{
    CBrickPathPolygon* path = AddPathBrick();
    CTestStyleSheet* sheet = TestSheet();
    const std::string file = m_Dir.ReadText("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet");
    // Its sheet's file may not be written: the path is the brick's own.
    fs::permissions(SheetFile(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_TRUE(BrickPolygonEditing_IsEnabledFor(path));

    BrickPolygonTarget target;
    target.Activate(path);
    EXPECT_EQ(target.GetPolygon(), &path->m_Polygon);
    EXPECT_EQ(target.GetSheet(), nullptr);
    const uint32_t sheetPoints = sheet->m_CollisionPoly.GetCount();
    target.SetPolygon(Triangle());
    EXPECT_EQ(path->m_Polygon.GetCount(), 4u);
    EXPECT_EQ(sheet->m_CollisionPoly.GetCount(), sheetPoints);
    EXPECT_FALSE(target.MustClose(path));

    // A save now would write the sheet's changed polygon.
    fs::permissions(SheetFile(), fs::perms::owner_write, fs::perm_options::add);
    sheet->m_CollisionPoly = Triangle();
    const BrickPolygonTarget::Deactivation done = target.Deactivate();
    EXPECT_EQ(done.sheet, nullptr);
    EXPECT_TRUE(done.saved);
    EXPECT_EQ(m_Dir.ReadText("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet"), file);
}

TEST_F(BrickPolygonEditingTest, EditorPointsAreRelativeToTheSpriteAndTheEditorClosesWhenItsTargetGoes)
{
    CTestBrick* brick = AddTestBrick();
    CTestBrick* other = AddTestBrick();
    BrickPolygonTarget target;
    target.Activate(brick);
    const Vector2D point = target.ToPolygonPoint({130.0f, 70.0f});
    EXPECT_FLOAT_EQ(point.x, 130.0f - brick->m_Sprite->m_Position.x);
    EXPECT_FLOAT_EQ(point.y, 70.0f - brick->m_Sprite->m_Position.y);

    EXPECT_FALSE(target.MustClose(brick));
    EXPECT_TRUE(target.MustClose(nullptr));
    EXPECT_TRUE(target.MustClose(other));
    // Another sheet: the brick's polygon is no longer the one edited.
    brick->m_StyleSheetIndex = GetStyleSheetList().Find("Play/Zother", 0);
    EXPECT_TRUE(target.MustClose(brick));
}

TEST_F(BrickPolygonEditingTest, AnEditLandsInTheSheetBeingEditedThoughTheBrickWasGivenAnother)
{
    CTestBrick* brick = AddTestBrick();
    CTestStyleSheet* sheet = TestSheet();
    BrickPolygonTarget target;
    target.Activate(brick);
    // Another sheet chosen for the brick while the tool is up, before the
    // tool's next update closes it: the edit in hand still goes to the sheet
    // that is saved, and the other sheet keeps its shape.
    const uint32_t otherIndex = GetStyleSheetList().Find("Play/Zother", 0);
    brick->m_StyleSheetIndex = otherIndex;
    auto* other = static_cast<CBrickStyleSheet*>(GetStyleSheetList().GetAt(otherIndex));
    const uint32_t otherPoints = other->m_CollisionPoly.GetCount();
    EXPECT_TRUE(target.MustClose(brick));
    EXPECT_EQ(target.GetPolygon(), &sheet->m_CollisionPoly);
    target.SetPolygon(Triangle());
    EXPECT_EQ(other->m_CollisionPoly.GetCount(), otherPoints);
    ASSERT_EQ(sheet->m_CollisionPoly.GetCount(), 4u);
    EXPECT_FLOAT_EQ(sheet->m_CollisionPoly.GetPoint(2).y, 8.0f);

    const std::string before = m_Dir.ReadText("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet");
    const BrickPolygonTarget::Deactivation done = target.Deactivate();
    EXPECT_EQ(done.sheet, sheet);
    EXPECT_TRUE(done.saved);
    EXPECT_NE(m_Dir.ReadText("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet"), before);
}

// What the tool edits freed under it by whatever frees it: the target lets
// go, takes no edit into anything else and asks the tool to close, and
// ending the editing saves nothing.
TEST_F(BrickPolygonEditingTest, WhenWhatIsEditedGoesNoEditLandsAnywhereAndTheToolCloses)
{
    struct Case
    {
        const char* what;
        bool pathBrick;
    };
    const Case cases[] = {
        {"the sheet unloaded by its list (the brick then reads it afresh)", false},
        {"the path brick deleted with the playfield's bricks", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBrickBase* brick = c.pathBrick ? static_cast<CBrickBase*>(AddPathBrick()) : AddTestBrick();
        const std::string before = m_Dir.ReadText("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet");
        BrickPolygonTarget target;
        target.Activate(brick);
        ASSERT_NE(target.GetPolygon(), nullptr);

        CBrickBase* selected = brick;
        if (c.pathBrick)
        {
            m_Field.ClearAllLists();
            selected = nullptr;
        }
        else
            GetStyleSheetList().Unload(GetStyleSheetList().Find("Play/Test", 0));
        EXPECT_EQ(target.GetPolygon(), nullptr);
        EXPECT_TRUE(target.MustClose(selected));
        target.SetPolygon(Triangle());
        if (!c.pathBrick)
        {
            EXPECT_NE(TestSheet()->m_CollisionPoly.GetCount(), 4u);
        }
        const BrickPolygonTarget::Deactivation done = target.Deactivate();
        EXPECT_EQ(done.sheet, nullptr);
        EXPECT_EQ(m_Dir.ReadText("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet"), before);
        m_Field.ClearAllLists();
    }
}

} // namespace
