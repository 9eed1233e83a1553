// The path polygon brick: points along its path, how it keeps out of play,
// its editor image and its drawn path.
#include <cmath>
#include <string>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickPathPolygon.h"
#include "game/bricks/CBrickPlugInMoveAlongPath.h"
#include "images/CFrame.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/FrameHash.h"
#include "tests/support/ObjectRoundTrip.h"

// Path bricks are placed on the fixture's field from a "Path" sheet and given their points
// directly; the tests then check point evaluation, collision, the editor image, drawing and the
// saved form. The constructor adds the sheet and reads the list again before a test can place a
// brick. Points are stored relative to the brick, so results come back offset by where it was
// placed. The placing switch is global, so the destructor turns it off for whatever test runs
// next.
class PathPolygonTest : public BrickTypeTest
{
protected:
    PathPolygonTest()
    {
        // The sheet has to be on disk before the list is emptied and set up again, or placing a
        // brick by the name "Path" would find nothing.
        WriteSheet("Path", "CBrickStyleSheetPathPolygon", "\tPrimary Sequence=Brick\r\n");
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }
    ~PathPolygonTest() override { LevelEditor_SetPlacing(false); }

    CBrickPathPolygon* AddPath(std::initializer_list<Vector2D> points, bool curved, float x = 300.0f, float y = 200.0f)
    {
        auto* path = Add<CBrickPathPolygon>("Path", x, y);
        const std::vector<Vector2D> list(points);
        path->m_Polygon.SetPoints(list.data(), uint32_t(list.size()));
        path->m_CurvedPath = curved;
        return path;
    }
    static Vector2D Along(CBrickPathPolygon* path, float f, bool open = false)
    {
        // The start value lies off the tested paths, so a call that leaves the point unwritten
        // shows up as a wrong result and not as stray memory.
        Vector2D point{-1.0f, -1.0f};
        path->GetPointAlongPath(f, open, -1.0f, &point);
        return point;
    }
};

TEST_F(PathPolygonTest, PointsAlongThePath)
{
    struct Case
    {
        bool curved;
        float f;
        float x, y;
    };
    CBrickPathPolygon* straight = AddPath({{0, 0}, {100, 0}, {100, 100}}, true); // 3 points: straight edges
    // The two edges are 100 long each, 200 in all. So 0.25 lies 50 along the first edge, (350,
    // 200), and 0.75 lies 150 along, halfway down the second, (400, 250). An f above 1 stops at
    // the last point, without running on or wrapping round.
    for (const Case& c : {Case{true, 0.0f, 300, 200}, Case{true, 0.25f, 350, 200}, Case{true, 0.75f, 400, 250},
                          Case{true, 1.5f, 400, 300}})
    {
        const Vector2D p = Along(straight, c.f);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.f;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.f;
    }
    Vector2D spline;
    // At parameter 0 the weights are 1/6, 4/6, 1/6 and 0, so the far fourth point must have no
    // effect: x = (0 + 240 + 120) / 6 = 60 and y = 120 / 6 = 20.
    EvaluateCubicBSpline({0, 0}, {60, 30}, {120, 0}, {999, 999}, 0.0f, &spline);
    EXPECT_FLOAT_EQ(spline.x, (0.0f + 4.0f * 60.0f + 120.0f) / 6.0f);
    EXPECT_FLOAT_EQ(spline.y, (4.0f * 30.0f) / 6.0f);

    // The repeated point makes an edge of length zero, where dividing by the length would give a
    // NaN or an infinity. Only finiteness is checked, not the exact place.
    CBrickPathPolygon* repeated = AddPath({{0, 0}, {50, 0}, {50, 0}, {50, 50}, {0, 50}}, true);
    for (float f = 0.0f; f <= 1.0f; f += 0.05f)
    {
        const Vector2D p = Along(repeated, f);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << f;
    }
    // Here the whole path has no length, not just one edge of it.
    CBrickPathPolygon* single = AddPath({{5, 5}, {5, 5}}, true);
    const Vector2D p = Along(single, 0.5f, true);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(PathPolygonTest, InPlayItIsNeitherShownNorHitNorDestroyed)
{
    CBrickPathPolygon* path = AddPath({{0, 0}, {100, 0}}, false);
    EXPECT_EQ(path->m_Sprite->GetLayerCount(), 0u);
    EXPECT_EQ(path->m_Sprite->m_Flags & CSprite::SPRITE_COLLIDABLE, 0u);
    EXPECT_TRUE(path->LetsHitterPass(&m_Large));
    EXPECT_FALSE(path->CollidesWithBricks());
    EXPECT_FALSE(path->MustBeDestroyedToCompleteRound());
    EXPECT_TRUE(path->IsPresentAtRoundStart());
    EXPECT_FALSE(path->Destroy(BrickDestroyInfo{}));
    EXPECT_FALSE(path->IsDestroyed());
    BrickAcidContact acid;
    path->OnAcidContact(&acid);
    EXPECT_TRUE(acid.refuse);
    CBrickPathPolygon* box = AddPath({{-30, -30}, {30, -30}, {30, 30}, {-30, 30}, {-30, -30}}, false, 400.0f, 300.0f);
    CBrickNormal* mover = Add<CBrickNormal>("Normal", 300.0f, 300.0f);
    bool movedFully = true;
    // The box spans x 370 to 430 and y 270 to 330, so a move from x 300 to 500 at y 300 goes right
    // across it. Being stopped would clear movedFully and leave x short of 500.
    mover->MoveWithCollision({200.0f, 0.0f}, false, true, &movedFully);
    EXPECT_TRUE(movedFully) << "a brick passes through the path brick";
    EXPECT_EQ(mover->m_Sprite->m_Position.x, 500.0f);
    EXPECT_FALSE(box->IsDestroyed());
    EXPECT_STREQ(path->GetCategoryName(), "Path");
    EXPECT_STREQ(path->GetTypeDisplayName(), "Path Polygon");
}

TEST_F(PathPolygonTest, TheEditorImageShowsOnlyWhileTheEditorLaysOutOrShowsEditorBricks)
{
    struct Case
    {
        bool placing;
        bool showEditorOnly;
        uint32_t layers;
    };
    for (const Case& c : {Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 0}})
    {
        // Both switches are set before the brick is added, and each row adds a new brick, so no
        // image can be left from the row before.
        LevelEditor_SetPlacing(c.placing);
        m_Field.m_ShowEditorOnlyBricks = c.showEditorOnly;
        CBrickPathPolygon* path = AddPath({{0, 0}, {10, 0}}, false);
        ASSERT_EQ(path->m_Sprite->GetLayerCount(), c.layers) << c.placing << c.showEditorOnly;
        if (c.layers)
        {
            EXPECT_EQ(Shown(path), GetSequenceList().GetAt(SequenceIndex("Brick")));
        }
        EXPECT_EQ(path->m_Sprite->m_Flags & CSprite::SPRITE_COLLIDABLE, 0u);
        // The polygon stays available although the sprite isn't collidable, and it is the brick's
        // own, not the sheet's.
        EXPECT_EQ(path->GetCollisionPolygon(path->m_Sprite), &path->m_Polygon);
    }
    m_Field.m_ShowEditorOnlyBricks = false;
}

TEST_F(PathPolygonTest, TheEditedPolygonIsTheBricksOwnAndAHugePathDrawsInBoundedSteps)
{
    CBrickPathPolygon* path = AddPath({}, false);
    CBrickStyleSheet* sheet = path->GetStyleSheet();
    ASSERT_NE(sheet, nullptr);
    // Counted before the edit: a sheet can serve several bricks, so reshaping one brick must leave
    // the sheet's polygon alone.
    const uint32_t sheetPoints = sheet->m_CollisionPoly.GetCount();
    Polygon2D shape;
    const Vector2D points[] = {{0, 0}, {30, 0}, {30, 30}};
    shape.SetPoints(points, 3);
    path->SetPolygon(shape);
    EXPECT_EQ(path->m_Polygon.GetCount(), 3u);
    EXPECT_EQ(path->GetGridPolygon(), &path->m_Polygon);
    EXPECT_EQ(sheet->m_CollisionPoly.GetCount(), sheetPoints);

    CBrickPathPolygon* huge = AddPath({{0, 0}, {4.0e7f, 0}}, true);
    CFrame frame;
    frame.Create(32, 32, 16);
    // The return value is the number of steps drawn. An edge of 40 million units would otherwise
    // take a step count that grows with its length, so the cap must be what comes back.
    EXPECT_EQ(huge->DrawPath(&frame, false, CColor(200, 255, 255, 255)), CBrickPathPolygon::kMaxDrawSteps);
    CBrickPathPolygon* small = AddPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 0.0f, 0.0f);
    // Three edges of 10 give 30 steps, one a unit. The edge back to the first point would make it
    // 40 and isn't counted.
    EXPECT_EQ(small->DrawPath(&frame, false, CColor(200, 255, 255, 255)), 30u);
}

TEST_F(PathPolygonTest, ASelectedPathsOverlayMatchesItsPinnedPicture)
{
    struct Case
    {
        bool curved;
        uint32_t depth;
        const char* name;
        uint64_t hash;
    };
    // The follower's plug-in draws the path closed in green, the selected
    // path brick itself open in pale cyan over it.
    for (const Case& c : {Case{false, 16, "path-straight-16", 12905375357209110663u},
                          Case{false, 32, "path-straight-32", 17710003625448443208u},
                          Case{true, 16, "path-curved-16", 15694696952157118578u},
                          Case{true, 32, "path-curved-32", 11281309690631483383u}})
    {
        CBrickPathPolygon* path =
            AddPath({{-40, -30}, {30, -35}, {45, 20}, {0, 40}, {-35, 10}}, c.curved, 60.0f, 50.0f);
        auto* follow = new CBrickPlugInMoveAlongPath();
        follow->m_Path.m_Name = "Track";
        // The brick carries the name its own plug-in looks for, so one brick serves as both the
        // follower and the path.
        path->SetName("Track");
        path->m_PlugIns.AddPlugIn(follow);
        CFrame frame;
        frame.Create(120, 100, c.depth);
        BrickOverlayContext context;
        context.target = &frame;
        context.sprite = path->m_Sprite;
        context.selected = true;
        context.highlight = 255;
        path->DrawDebugOverlay(context);
        DumpSceneIfAsked(frame, c.name);
        EXPECT_EQ(FrameHash(frame), c.hash) << c.name;
        // The sprite is unlinked before it is deleted so that the list keeps no dangling pointer.
        // It also leaves no second brick called "Track" for the next row to find.
        m_Field.GetList(kListBricks)->Unlink(path->m_Sprite);
        delete path->m_Sprite;
    }
}

TEST_F(PathPolygonTest, TheBrickAndItsSheetRoundTripAndTheOldCurveKeyLoads)
{
    CBrickPathPolygon* path = AddPath({{0, 0}, {20, 5}, {40, 0}}, true);
    ExpectRoundTrips(*path);
    std::string old = SavedText(*path);
    const size_t at = old.find("Curved Path");
    ASSERT_NE(at, std::string::npos) << old;
    // 11 is the length of "Curved Path"; only the key changes and its value stays. Saving the
    // loaded brick must then give the current key again, which the text comparison checks.
    old.replace(at, 11, "Experimental Curved Path");
    std::unique_ptr<CObject> loaded(path->GetClassInfo()->CreateObject(0, 0xFFFFFFFFu));
    MemoryObjectFile input(old);
    ASSERT_TRUE(loaded->ReadAscii(&input, false));
    EXPECT_EQ(SavedText(*loaded), SavedText(*path));
    EXPECT_TRUE(static_cast<CBrickPathPolygon*>(loaded.get())->m_CurvedPath);

    CBrickStyleSheetPathPolygon sheet;
    EXPECT_EQ(sheet.m_CollisionPoly.GetCount(), 0u);
    ExpectRoundTrips(sheet);
}
