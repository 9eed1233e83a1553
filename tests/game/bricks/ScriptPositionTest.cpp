// Script positions and target references: matching names, the three kinds
// of position, their old names, and their saved forms.
#include <memory>
#include <string>

#include "tests/game/bricks/BrickTestHelpers.h"
#include "game/bricks/CScriptPositionAbsolutePoint.h"
#include "game/bricks/CScriptPositionNamedObject.h"
#include "game/bricks/CScriptPositionPointRelativeToBrickStartingPosition.h"
#include "game/bricks/CScriptReferenceNameProperty.h"
#include "game/bricks/CScriptReferenceToTarget.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ObjectRoundTrip.h"

namespace
{
using ScriptPositionTest = BrickTest;

void ExpectPoint(const Vector2D& point, float x, float y)
{
    EXPECT_FLOAT_EQ(point.x, x);
    EXPECT_FLOAT_EQ(point.y, y);
}

// The point starts at a value that none of the tests expects, so a GetPosition that left it
// unwritten would fail the comparison instead of passing on leftover data.
Vector2D PositionOf(CScriptPosition& position, CBrickBase* brick)
{
    Vector2D point{12345.0f, 12345.0f};
    position.GetPosition(&point, brick);
    return point;
}
} // namespace

// Matching ignores case but takes the whole name, so "brick" does not match "bricks". An empty
// reference matches nothing, not even a brick whose own name is empty; otherwise an unset
// reference would pick up unnamed bricks.
TEST_F(ScriptPositionTest, AReferenceMatchesANameInAnyCaseAndAnEmptyNameNothing)
{
    struct Case
    {
        const char* reference;
        const char* brick;
        bool matches;
    };
    CTestBrick* brick = AddBrick(100.0f, 100.0f);
    for (const Case& c : {Case{"brick", "BRICK", true}, Case{"Brick", "Brick", true}, Case{"brick", "bricks", false},
                          Case{"", "", false}, Case{"", "Brick", false}})
    {
        CScriptReferenceToTarget reference;
        reference.m_Name = c.reference;
        brick->m_Name = c.brick;
        EXPECT_EQ(reference.Matches(brick), c.matches) << c.reference << " / " << c.brick;
    }
    CScriptReferenceToTarget reference;
    EXPECT_FALSE(reference.Matches(nullptr));
}

TEST_F(ScriptPositionTest, TheReferencesNameIsItsOwnKindOfStringForTheEditorsRowFactory)
{
    // The descriptor belongs to the class info and must not be freed here. Clone hands back a new
    // object, which the unique_ptr below owns. The clone has to keep the derived type, or the
    // dynamic_cast on it yields null.
    CPropertyDescriptor* name = CScriptReferenceToTarget::SGetClassInfo()->FindProperty("Name", nullptr);
    ASSERT_NE(dynamic_cast<CScriptReferenceNameProperty*>(name), nullptr);
    std::unique_ptr<CPropertyDescriptor> copy(name->Clone());
    EXPECT_NE(dynamic_cast<CScriptReferenceNameProperty*>(copy.get()), nullptr);
    CScriptReferenceToTarget reference;
    static_cast<CStringProperty*>(name)->SetValue(&reference, DString("Wall"));
    EXPECT_STREQ(reference.m_Name.CStr(), "Wall");
}

TEST_F(ScriptPositionTest, ANamedPositionFollowsItsBrickAndKeepsItsLastPlace)
{
    // No brick has been added yet, so neither the unknown name nor the empty one can be resolved.
    // Both then give (-1, -1), the answer for a position that has never found its brick.
    CScriptPositionNamedObject nobody;
    nobody.m_Reference.m_Name = "Leader";
    ExpectPoint(PositionOf(nobody, nullptr), -1.0f, -1.0f);
    CScriptPositionNamedObject unnamed;
    ExpectPoint(PositionOf(unnamed, nullptr), -1.0f, -1.0f);

    CTestBrick* leader = AddBrick(200.0f, 100.0f);
    leader->SetName("LEADER");
    CScriptPositionNamedObject position;
    position.m_Reference.m_Name = "leader";
    ExpectPoint(PositionOf(position, nullptr), 200.0f, 100.0f);
    bool moved = false;
    // The same position object is asked again after the move. It has to look at the brick anew,
    // since an answer kept from the first call would still be (200, 100).
    leader->MoveTo({250.5f, 80.0f}, false, false, &moved);
    ExpectPoint(PositionOf(position, nullptr), 250.5f, 80.0f);

    CSprite* sprite = leader->m_Sprite;
    // The sprite is unlinked before it is deleted so the field's list keeps no dangling entry.
    // Afterwards leader is gone too, and the position must answer from the coordinates it stored
    // last, (250.5, 80).
    m_Field.GetList(kListBricks)->Unlink(sprite);
    delete sprite; // and its brick
    ExpectPoint(PositionOf(position, nullptr), 250.5f, 80.0f);
}

TEST_F(ScriptPositionTest, ARelativePointStaysAnchoredToTheStartingPlaceAndOnlyItMovesBy)
{
    CTestBrick* brick = AddBrick(0.0f, 0.0f);
    // The starting place is set apart from the live place (0, 0) to show which one counts. The
    // result is x = 200 + 100 + 34 and y = 300 + 0 + 23, so a fixed (34, 23) is added to the start
    // and the offset.
    brick->m_BrickPosition = {200.0f, 300.0f};
    CScriptPositionPointRelativeToBrickStartingPosition relative(100.0f, 0.0f);
    ExpectPoint(PositionOf(relative, brick), 334.0f, 323.0f);
    bool moved = false;
    brick->MoveTo({20.0f, 40.0f}, false, false, &moved);
    ExpectPoint(PositionOf(relative, brick), 334.0f, 323.0f);

    CScriptPositionAbsolutePoint absolute;
    absolute.m_Point = {7.0f, 8.0f};
    CTestBrick* named = AddBrick(50.0f, 60.0f);
    named->SetName("Named");
    CScriptPositionNamedObject following;
    following.m_Reference.m_Name = "Named";
    // The casts give the braced list one element type, which the range-for needs to deduce it.
    // MoveBy shifts the relative point from (334, 323) to (339, 328). The absolute point ignores
    // it, and the named position still reports its own brick rather than the one passed in.
    for (CScriptPosition* position :
         {static_cast<CScriptPosition*>(&relative), static_cast<CScriptPosition*>(&absolute),
          static_cast<CScriptPosition*>(&following)})
        position->MoveBy({5.0f, 5.0f});
    ExpectPoint(PositionOf(relative, brick), 339.0f, 328.0f);
    ExpectPoint(PositionOf(absolute, brick), 7.0f, 8.0f);
    ExpectPoint(PositionOf(following, brick), 50.0f, 60.0f);
}

TEST_F(ScriptPositionTest, EveryKindRoundTrips)
{
    CScriptReferenceToTarget reference;
    reference.m_Name = "Gate";
    ExpectRoundTrips(reference);
    CScriptPositionAbsolutePoint absolute;
    // Both coordinates have exact binary values, so writing them as text and reading them back
    // loses nothing.
    absolute.m_Point = {1.5f, -2.0f};
    ExpectRoundTrips(absolute);
    CScriptPositionPointRelativeToBrickStartingPosition relative(100.0f, 0.0f);
    ExpectRoundTrips(relative);
    CScriptPositionNamedObject named;
    named.m_Reference.m_Name = "Leader";
    ExpectRoundTrips(named);
}

TEST_F(ScriptPositionTest, TheOldKeyOfANamedPositionNamesItsBrick)
{
    CScriptPositionNamedObject current;
    current.m_Reference.m_Name = "Leader";
    // The class name and the key are spelled as old files hold them, so neither may be tidied up.
    const std::string old = "CScriptPositionNammedObject\r\n{\r\n\tPosition Name=Leader\r\n}\r\n";
    std::unique_ptr<CObject> loaded(CScriptPositionNamedObject::SGetClassInfo()->CreateObject(0, 0xFFFFFFFFu));
    MemoryObjectFile input(old);
    ASSERT_TRUE(loaded->ReadAscii(&input, false)) << old;
    EXPECT_STREQ(static_cast<CScriptPositionNamedObject*>(loaded.get())->m_Reference.m_Name.CStr(), "Leader");
    // Once loaded, the object saves the same text as one whose reference was set directly, so the
    // old key leaves no trace in a new save.
    EXPECT_EQ(SavedText(*loaded), SavedText(current));
}
