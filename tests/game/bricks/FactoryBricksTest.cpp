// The factory that makes bricks and slides them out, and the shutdown brick
// that takes every factory down with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "game/bricks/CBrickBallDeflector.h"
#include "game/bricks/CBrickFactory.h"
#include "game/bricks/CBrickFactoryShutdown.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickOptional.h"
#include "game/bricks/CBrickShredder.h"
#include "game/play/CSpriteList.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ObjectRoundTrip.h"

// A hit on a factory puts a new brick on top of it, and later updates push that brick out until
// the two boxes are clear; the tests follow this cycle, its early endings and the chain that a
// shutdown brick sets off. The constructor writes sheets that differ mainly in direction, then
// reads the lists again. A factory needs a brick style before it can make anything, and it refuses
// hits while its last brick is still held. The closing tests cover templates, old file keys and
// the saved form.
class FactoryBricksTest : public BrickTypeTest
{
protected:
    FactoryBricksTest()
    {
        WriteSequence("Release");
        // These lines are shared by the factory sheets, and each adds its own direction. "Factory
        // Still" adds none, which leaves its bricks where they appear.
        const std::string factory = "\tPrimary Sequence=Brick\r\n\tGenerate Sound=On.wav\r\n\tGenerate Seq=Release\r\n";
        WriteSheet("Factory", "CBrickStyleSheetFactory", (factory + "\tDirection=0,1\r\n").c_str());
        WriteSheet("Factory Still", "CBrickStyleSheetFactory", factory.c_str());
        WriteSheet("Factory Left", "CBrickStyleSheetFactory", (factory + "\tDirection=-2,0.5\r\n").c_str());
        // A file cannot hold a NaN (the reader refuses it); the test puts one in.
        WriteSheet("Factory NaN", "CBrickStyleSheetFactory", (factory + "\tDirection=0,1\r\n").c_str());
        WriteSheet("Shutdown", "CBrickStyleSheetFactoryShutdown", "\tPrimary Sequence=Brick\r\n");
        WriteSheet("Deflector", "CBrickStyleSheetBallDeflector", "\tPrimary Sequence=Brick\r\n");
        WriteSheet("Shredder", "CBrickStyleSheetShredder", "\tPrimary Sequence=Brick\r\n");
        // Sequences are read again before the style sheets because the sheets refer to them by
        // name, "Release" included.
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }

    // A factory making normal bricks.
    CBrickFactory* AddFactory(const char* sheet, float x = 300.0f, float y = 200.0f)
    {
        CBrickFactory* factory = Add<CBrickFactory>(sheet, x, y);
        // Setting the style is what creates the template. A factory added without this step has a
        // null template and makes nothing.
        factory->SetGenerateBrickStyle(Sheet("Normal"));
        return factory;
    }
    // A newly made brick goes to the front of the list, so the head is the newest brick.
    CSprite* Head() const { return m_Field.GetList(kListBricks)->GetHead(); }
    static void ExpectAt(const CBrickBase* brick, Vector2D at)
    {
        EXPECT_EQ(brick->m_Sprite->m_Position.x, at.x);
        EXPECT_EQ(brick->m_Sprite->m_Position.y, at.y);
    }
    // One update of every live brick, in list order.
    void UpdateBricks()
    {
        // The next pointer is read after the brick's update, so an update must leave its own
        // sprite alive and linked. Destroyed bricks can still be in the list and are skipped.
        for (CSprite* s = m_Field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
            if (CBrickBase* brick = GetBrickOfSprite(s); brick && !brick->IsDestroyed())
                brick->Update(s, 0);
    }
};

TEST_F(FactoryBricksTest, AFactoryMakesTwentyBricksOneAHitSlidesEachOutAndTheTwentyFirstHitDestroysIt)
{
    CBrickFactory* factory = AddFactory("Factory");
    ASSERT_NE(factory->m_Template, nullptr);
    // A position unlike the factory's own, so that a made brick starting from the template's
    // position would be noticed. It is checked again after the last hit.
    factory->m_Template->m_BrickPosition = {10.0f, 20.0f};
    EXPECT_EQ(factory->m_BricksToGenerate, 20u);
    EXPECT_FALSE(factory->MustBeDestroyedToCompleteRound());
    const Vector2D home = factory->m_Sprite->m_Position;
    for (uint32_t hit = 1; hit <= 20; ++hit)
    {
        SCOPED_TRACE(hit);
        EXPECT_TRUE(factory->OnHit(&m_Large, {0, 1}));
        CBrickBase* made = GetBrickOfSprite(Head());
        ASSERT_NE(made, factory);
        // Finding the same brick at the head of the list and in the factory shows that it was both
        // placed on the field and remembered for the slide.
        ASSERT_EQ(made, factory->GetMadeBrick());
        EXPECT_TRUE(made->IsKindOf(CBrickNormal::SGetClassInfo()));
        EXPECT_EQ(made->m_StyleSheetIndex, Sheet("Normal"));
        ExpectAt(made, home);
        // Where it appeared, not where the template was edited.
        EXPECT_EQ(made->GetStartingCentre().x, home.x);
        EXPECT_EQ(made->GetStartingCentre().y, home.y);
        // One sound for each brick made. The hits refused during the slide add none, or the next
        // round's count would be too high.
        EXPECT_EQ(Plays("On.wav"), hit);
        EXPECT_EQ(factory->m_BricksToGenerate, 20u - hit);
        EXPECT_EQ(Shown(factory), GetSequenceList().GetAt(SequenceIndex("Release")));

        // Both grids are 20 x 12 each side: 24 pixels down, at most 5 an update.
        EXPECT_EQ(factory->m_MovementLeftOver.x, 0.0f);
        EXPECT_EQ(factory->m_MovementLeftOver.y, 24.0f);
        // Four updates of 5 bring 24 down to 19, 14, 9 and 4. A refused hit comes before each one,
        // so a hit that started a new brick or reset the slide would break the sequence.
        for (float leftOver : {19.0f, 14.0f, 9.0f, 4.0f})
        {
            EXPECT_FALSE(factory->OnHit(&m_Large, {0, 1})) << "a hit while it slides does nothing";
            factory->Update(factory->m_Sprite, 0);
            EXPECT_EQ(factory->m_MovementLeftOver.y, leftOver);
            EXPECT_EQ(factory->GetMadeBrick(), made);
        }
        // The fifth update moves just the remaining 4 and doesn't overshoot. The factory lets go
        // of the brick in the same update, so it can take a hit again at once.
        factory->Update(factory->m_Sprite, 0);
        EXPECT_EQ(factory->m_MovementLeftOver.y, 0.0f);
        EXPECT_EQ(factory->GetMadeBrick(), nullptr);
        ExpectAt(made, {home.x, home.y + 24.0f});
        ExpectAt(factory, home);
        // The whole-number position is checked too, since the slide must move neither form of the
        // factory's own position.
        EXPECT_EQ(factory->m_Sprite->m_IntPosition.y, int32_t(home.y));
        // Out of the way of the next one.
        made->Destroy({nullptr, true});
    }
    EXPECT_FLOAT_EQ(factory->m_Template->m_BrickPosition.x, 10.0f) << "the template stays as it was";
    // With no bricks left to make, the hit still counts and destroys the factory. It makes no
    // brick, so the sound count stays at 20.
    EXPECT_TRUE(factory->OnHit(&m_Large, {0, 1}));
    EXPECT_TRUE(factory->IsDestroyed());
    EXPECT_EQ(Plays("On.wav"), 20u);
}

TEST_F(FactoryBricksTest, TheSlideEndsWhereTheBoxesClearAlongTheFirstAxisThatClears)
{
    struct Row
    {
        const char* sheet;
        Vector2D leftOver;
    };
    // Left: (-20 - 20) / -2 = 20 units before (12 + 12) / 0.5 = 48; a NaN
    // component would never run out and counts as none.
    for (const Row& row : {Row{"Factory Left", {-40.0f, 10.0f}}, Row{"Factory NaN", {0.0f, 24.0f}}})
    {
        SCOPED_TRACE(row.sheet);
        CBrickFactory* factory = AddFactory(row.sheet);
        // The NaN goes into the sheet after the factory is placed but before the hit, which works
        // because the direction is read when the hit comes.
        if (std::string(row.sheet) == "Factory NaN")
            static_cast<CBrickStyleSheetFactory*>(GetStyleSheetList().GetAt(Sheet(row.sheet)))->m_Direction.x =
                std::numeric_limits<float>::quiet_NaN();
        ASSERT_TRUE(factory->OnHit(&m_Large, {0, 1}));
        // The slide is the direction times the smaller distance: 20 x (-2, 0.5) = (-40, 10). In
        // the NaN row x counts as 0, and y gives 24 x 1 = 24.
        EXPECT_EQ(factory->m_MovementLeftOver.x, row.leftOver.x);
        EXPECT_EQ(factory->m_MovementLeftOver.y, row.leftOver.y);
        CBrickBase* made = factory->GetMadeBrick();
        const Vector2D from = made->m_Sprite->m_Position;
        // At 5 units an update the longer slide needs fewer than ten updates. The spare ones show
        // that a finished slide doesn't push the brick any further.
        for (int i = 0; i < 20; ++i)
            factory->Update(factory->m_Sprite, 0);
        EXPECT_EQ(factory->GetMadeBrick(), nullptr);
        EXPECT_FLOAT_EQ(made->m_Sprite->m_Position.x, from.x + row.leftOver.x);
        EXPECT_FLOAT_EQ(made->m_Sprite->m_Position.y, from.y + row.leftOver.y);
        // Both rows use the same spot, so the first row's bricks must be gone before the second
        // factory is placed there.
        m_Field.ClearAllLists();
    }
}

TEST_F(FactoryBricksTest, AStillFactoryHoldsItsBrickInPlaceWhileItLivesAndOneWithoutTemplateAbsorbsHits)
{
    CBrickFactory* still = AddFactory("Factory Still");
    ASSERT_TRUE(still->OnHit(&m_Large, {0, 1}));
    CBrickBase* made = still->GetMadeBrick();
    ASSERT_NE(made, nullptr);
    for (int i = 0; i < 10; ++i)
    {
        // With no direction there is nothing to slide, yet the brick stays held, so each of the
        // ten hits is refused and the count drops only once, to 19.
        still->Update(still->m_Sprite, 0);
        EXPECT_FALSE(still->OnHit(&m_Large, {0, 1}));
    }
    ExpectAt(made, still->m_Sprite->m_Position);
    EXPECT_EQ(still->GetMadeBrick(), made);
    EXPECT_EQ(still->m_BricksToGenerate, 19u);
    made->Destroy({&m_Large, false});
    // No update runs between the brick's end and this hit, so the hit itself must notice that the
    // held brick is destroyed.
    EXPECT_TRUE(still->OnHit(&m_Large, {0, 1})) << "its brick gone, the factory makes the next";
    EXPECT_EQ(still->m_BricksToGenerate, 18u);

    // The sprite's deletion clears the reference.
    CSprite* sprite = still->GetMadeBrick()->m_Sprite;
    // Unlinking comes first so that the list never points at a deleted sprite. The factory's
    // reference must then read as null and not dangle.
    m_Field.GetList(kListBricks)->Unlink(sprite);
    delete sprite;
    EXPECT_EQ(still->GetMadeBrick(), nullptr);

    CBrickFactory* empty = Add<CBrickFactory>("Factory", 100.0f, 400.0f);
    ASSERT_EQ(empty->m_Template, nullptr);
    const uint32_t count = m_Field.GetList(kListBricks)->Count();
    // 25 hits are more than the 20 bricks a factory starts with, so if these hits were counted it
    // would be destroyed before the loop ended.
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(empty->OnHit(&m_Large, {0, 1}));
    EXPECT_FALSE(empty->IsDestroyed());
    EXPECT_EQ(empty->m_BricksToGenerate, 20u);
    EXPECT_EQ(m_Field.GetList(kListBricks)->Count(), count);
}

TEST_F(FactoryBricksTest, AMadeBrickDestroyedOnItsWayOutEndsTheSlideAndTheNextHitMakesOne)
{
    // Both destroy a brick shoved into them and stay.
    for (const bool shredder : {false, true})
    {
        SCOPED_TRACE(shredder ? "shredder" : "deflector");
        m_Field.ClearAllLists();
        CBrickFactory* factory = AddFactory("Factory");
        // The centres are 30 apart, which leaves a gap of only a few units between the boxes. At 5
        // units an update the made brick reaches the one below well within the three updates
        // allowed.
        CBrickBase* below = shredder ? static_cast<CBrickBase*>(Add<CBrickShredder>("Shredder", 300.0f, 230.0f))
                                     : Add<CBrickBallDeflector>("Deflector", 300.0f, 230.0f);
        ASSERT_TRUE(factory->OnHit(&m_Large, {0, 1}));
        CBrickBase* made = factory->GetMadeBrick();
        for (int i = 0; i < 3 && !made->IsDestroyed(); ++i)
            factory->Update(factory->m_Sprite, 0);
        EXPECT_TRUE(made->IsDestroyed()) << "the brick below destroys the brick shoved into it";
        EXPECT_FALSE(below->IsDestroyed());
        // The factory learns of the loss in its next update, which drops the rest of the slide and
        // the reference together.
        factory->Update(factory->m_Sprite, 0);
        EXPECT_EQ(factory->m_MovementLeftOver.y, 0.0f);
        EXPECT_EQ(factory->GetMadeBrick(), nullptr);
        EXPECT_TRUE(factory->OnHit(&m_Large, {0, 1}));
        EXPECT_NE(factory->GetMadeBrick(), nullptr);
        // The destroyed brick hasn't been deleted, so its pointer can still be compared, and a
        // different one means that a new brick was made.
        EXPECT_NE(factory->GetMadeBrick(), made);
    }
}

TEST_F(FactoryBricksTest, ANewStyleOfAnotherClassRebuildsTheTemplateKeepingWhatTheClassesShare)
{
    CBrickFactory factory;
    factory.SetGenerateBrickStyle(Sheet("Normal"));
    ASSERT_NE(factory.m_Template, nullptr);
    // These two values belong to what all brick classes share, so they must be carried over when
    // the template is replaced by one of another class.
    factory.m_Template->m_Name = "Made";
    factory.m_Template->m_SpawnedByBrickLayer = false;

    // Through the property, as the editor sets it.
    CPropertyDescriptor* style = CBrickFactory::SGetClassInfo()->FindProperty("Generate Brick Style", nullptr);
    // The text form names the sheet by folder and item. Setting the property must rebuild the
    // template just as the direct setter does.
    factory.SetPropertyFromText(style, "Play/Optional", nullptr);
    ASSERT_NE(factory.m_Template, nullptr);
    EXPECT_TRUE(factory.m_Template->IsKindOf(CBrickOptional::SGetClassInfo()));
    EXPECT_EQ(factory.m_Template->m_StyleSheetIndex, Sheet("Optional"));
    EXPECT_EQ(factory.m_GenerateBrickStyle, Sheet("Optional"));
    EXPECT_STREQ(factory.m_Template->m_Name.CStr(), "Made");
    EXPECT_FALSE(factory.m_Template->m_SpawnedByBrickLayer);

    // The same class keeps its template and takes the sheet.
    CBrickBase* kept = factory.m_Template;
    factory.SetGenerateBrickStyle(Sheet("Optional"));
    // Comparing pointers shows that the template object was kept, not replaced by an equal one, so
    // edits made to it survive.
    EXPECT_EQ(factory.m_Template, kept);
}

TEST_F(FactoryBricksTest, AnOldFileWithOnlyTheTemplateTakesItsStyleAndSavesUnderTheNewKey)
{
    // The style is given only inside the nested brick, with no style key on the factory itself, so
    // loading has to copy the template's sheet up to the factory.
    const std::string old = "CBrickFactory\r\n{\r\n\tBrick To Generate=CBrickOptional\r\n\t{\r\n"
                            "\t\tStyle Sheet=Play/Optional\r\n\t}\r\n}\r\n";
    std::unique_ptr<CObject> object(
        CObject::CreateFromMemory(reinterpret_cast<const uint8_t*>(old.data()), uint32_t(old.size())));
    ASSERT_NE(object, nullptr);
    auto* factory = static_cast<CBrickFactory*>(object.get());
    ASSERT_NE(factory->m_Template, nullptr);
    EXPECT_TRUE(factory->m_Template->IsKindOf(CBrickOptional::SGetClassInfo()));
    EXPECT_EQ(factory->m_Template->m_StyleSheetIndex, Sheet("Optional"));
    EXPECT_EQ(factory->m_GenerateBrickStyle, Sheet("Optional"));
    const std::string text = SavedText(*factory);
    // The nested brick is written under its new key and the old key is gone, so one load and save
    // brings an old file up to date.
    EXPECT_NE(text.find("\tGenerate Brick Details=CBrickOptional\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Brick To Generate"), std::string::npos) << text;
    ExpectRoundTrips(*factory, text);
}

TEST_F(FactoryBricksTest, DestroyingAShutdownDestroysEveryFactoryAndOtherShutdownSixUpdatesLater)
{
    // The other shutdown comes first: its own end must not put the factories' fuses back.
    CBrickFactoryShutdown* other = Add<CBrickFactoryShutdown>("Shutdown", 100.0f, 100.0f);
    CBrickFactory* first = AddFactory("Factory", 200.0f, 100.0f);
    CBrickFactory* second = AddFactory("Factory Still", 300.0f, 100.0f);
    CBrickNormal* normal = Add<CBrickNormal>("Normal", 400.0f, 100.0f);
    CBrickFactoryShutdown* shutdown = Add<CBrickFactoryShutdown>("Shutdown", 500.0f, 100.0f);
    EXPECT_STREQ(shutdown->GetTypeDisplayName(), "Factory Shutdown");
    EXPECT_STREQ(first->GetTypeDisplayName(), "Factory");
    EXPECT_FALSE(shutdown->MustBeDestroyedToCompleteRound());

    // Only this shutdown is hit. The other bricks must go through the chain it starts, not through
    // a hit of their own.
    ASSERT_TRUE(shutdown->OnHit(&m_Large, {0, 1}));
    ASSERT_TRUE(shutdown->IsDestroyed());
    // The normal brick is left out because the chain must pass it by, which is checked after the
    // last update.
    const std::vector<CBrickBase*> lit = {other, first, second};
    for (int update = 1; update <= 6; ++update)
    {
        // The destroyed shutdown is skipped here, so the countdown has to run in the waiting
        // bricks themselves. None may go in updates 1 to 5, and all go in the sixth.
        UpdateBricks();
        for (CBrickBase* brick : lit)
            EXPECT_EQ(brick->IsDestroyed(), update == 6) << update;
    }
    EXPECT_FALSE(normal->IsDestroyed());
}

// ---- data ----------------------------------------------------------------------------------------

TEST_F(FactoryBricksTest, SheetsAndBricksRoundTripAndReadTheOldKeys)
{
    for (const char* name : {"Factory", "Factory Still", "Shutdown"})
    {
        SCOPED_TRACE(name);
        CBrickStyleSheet* sheet = GetStyleSheetList().GetAt(Sheet(name));
        ASSERT_NE(sheet, nullptr);
        ExpectRoundTrips(*sheet);
    }
    auto* shutdownSheet = static_cast<CBrickStyleSheetFactoryShutdown*>(GetStyleSheetList().GetAt(Sheet("Shutdown")));
    // The sheet's file gives no delay, so this is the default, and it comes to the six updates
    // counted in the shutdown test.
    EXPECT_FLOAT_EQ(shutdownSheet->m_ShutdownDelay, 0.1f);
    CBrickStyleSheetFactoryShutdown slow;
    // A value other than the default, so a delay lost in saving or loading would show up as a
    // difference.
    slow.m_ShutdownDelay = 0.75f;
    ExpectRoundTrips(slow);

    CBrickStyleSheetFactory old;
    // Both keys are old names: the damage sound is read as the generate sound and the movement as
    // the direction.
    MemoryObjectFile input("CBrickStyleSheetFactory\r\n{\r\n\tDamaged Sound=On.wav\r\n\tMovement=3,-2\r\n}\r\n");
    ASSERT_TRUE(old.ReadAscii(&input, false));
    EXPECT_EQ(old.m_GenerateSound, GetSoundList().Find("On.wav", VirtualArrayBase::kNoIndex));
    EXPECT_EQ(old.m_Direction.x, 3.0f);
    EXPECT_EQ(old.m_Direction.y, -2.0f);
    const std::string text = SavedText(old);
    // Finding the sound's name in the text also proves that the index above is a real sound; two
    // failed look-ups would have compared equal there.
    EXPECT_NE(text.find("\tGenerate Sound=On.wav\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tDirection="), std::string::npos) << text;
    EXPECT_EQ(text.find("Movement"), std::string::npos) << text;
    ExpectRoundTrips(old, text);

    CBrickFactory factory;
    EXPECT_EQ(factory.m_Template, nullptr);
    EXPECT_EQ(factory.m_BricksToGenerate, 20u);
    // Checked first with no template, then again below with a template, a half-finished slide and
    // a reduced count, so both the empty and the running state must survive saving.
    ExpectRoundTrips(factory);
    factory.SetGenerateBrickStyle(Sheet("Normal"));
    factory.m_Template->m_Name = "Made";
    factory.m_MovementLeftOver = {1.5f, -4.0f};
    factory.m_BricksToGenerate = 3;
    ExpectRoundTrips(factory);
    CBrickFactoryShutdown shutdown;
    ExpectRoundTrips(shutdown);
    // The clone belongs to the caller, hence the owning pointer. It must equal a factory in
    // mid-slide, template included.
    std::unique_ptr<CBrickBase> made(static_cast<CBrickBase*>(factory.Clone(0, 0xFFFFFFFFu)));
    EXPECT_TRUE(made->IsEqual(&factory));
}

TEST_F(FactoryBricksTest, NeitherSheetClaimsALegacyKind)
{
    CBrickInfo info;
    for (CClassInfo* sheetClass :
         {CBrickStyleSheetFactory::SGetClassInfo(), CBrickStyleSheetFactoryShutdown::SGetClassInfo()})
    {
        std::unique_ptr<CBrickStyleSheet> sheet(static_cast<CBrickStyleSheet*>(sheetClass->CreateObject(0, 0)));
        // Comparing with a std::string compares the characters of the class name and not two
        // pointers.
        EXPECT_EQ(sheet->GetBrickClass()->GetName(),
                  std::string(sheetClass == CBrickStyleSheetFactory::SGetClassInfo() ? "CBrickFactory"
                                                                                     : "CBrickFactoryShutdown"));
        for (uint32_t kind = 0; kind < kClassicBrickKindCount; ++kind)
        {
            info.m_BrickType = kind;
            // Each kind from 0 up to the count must be refused by both sheets, so neither can take
            // over a brick from the classic format.
            EXPECT_FALSE(sheet->InitFromBrickInfo(&info)) << sheetClass->GetName() << " " << kind;
        }
    }
}
