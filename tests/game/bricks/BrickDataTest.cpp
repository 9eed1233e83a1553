// The brick types' data: object files, defaults, legacy conversion, the
// style-sheet list's services, the editor overlay and the name cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "game/play/BrickNameMap.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickInfo.h"
#include "game/bricks/CBrickNHitSide.h"
#include "game/bricks/CBrickNearlyIndestructible.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickOnOff.h"
#include "game/bricks/CBrickOptional.h"
#include "game/bricks/CFloatingBrick.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "foundation/CListener.h"
#include "objects/CObjectArrayProperty.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ObjectRoundTrip.h"
#include "tests/support/ReportCapture.h"

namespace
{} // namespace

// Each object is saved to text once, and ExpectRoundTrips gets both the object and that text. The
// sheets come from the fixture's list; the records and bricks are made on the spot with a few
// fields changed.
TEST_F(BrickTypeTest, SheetsAndLegacyRecordsRoundTripThroughTextAndBinary)
{
    const char* sheets[] = {"Normal", "Optional", "NHit", "NHit Top", "Hard", "OnOff", "OnOff Boom"};
    for (const char* name : sheets)
    {
        CBrickStyleSheet* sheet = GetStyleSheetList().GetAt(Sheet(name));
        ASSERT_NE(sheet, nullptr) << name;
        ExpectRoundTrips(*sheet, SavedText(*sheet));
    }
    CBrickStyleSheetNHitSide* nHit = static_cast<CBrickStyleSheetNHitSide*>(GetStyleSheetList().GetAt(Sheet("NHit")));
    EXPECT_EQ(nHit->m_HitImageCount, 2u);

    CBrickInfo info;
    info.m_BrickType = kBrickKindDetonator;
    info.m_ScoreValue = 40;
    info.m_Sequence2 = SequenceIndex("On");
    info.m_DamagedSound = GetSoundList().Find("Damaged.wav", VirtualArrayBase::kNoIndex);
    const std::string infoText = SavedText(info);
    // The kind is saved by name and matched letter for letter, so the spelling here is part of the
    // file format. A property line is a tab, the name, an equals sign, the value and CR LF.
    EXPECT_NE(infoText.find("\tBrick Type=Detinator\r\n"), std::string::npos) << infoText;
    ExpectRoundTrips(info, infoText);

    CFloatingBrick floating;
    floating.m_PositionX = 12.5f;
    floating.m_Speed = 7.0f;
    floating.m_CanMoveThrough = false;
    ExpectRoundTrips(floating, SavedText(floating));

    // Bricks keep their state in round files.
    CBrickNHitSide damaged;
    // The hit counters are progress within a round: a brick saved half broken has to come back
    // with the same hits behind it. The flag shows that false is written out as 0, not left out.
    damaged.m_HitCount = 2;
    damaged.m_EdgeHitCount = 3;
    damaged.m_DestroyedByShip = false;
    const std::string brickText = SavedText(damaged);
    EXPECT_NE(brickText.find("\tHit Count=2\r\n"), std::string::npos) << brickText;
    EXPECT_NE(brickText.find("\tShould Be Destroyed If Hit By Player Ship=0\r\n"), std::string::npos) << brickText;
    ExpectRoundTrips(damaged, brickText);
    CBrickOnOff on;
    on.m_Activated = true;
    ExpectRoundTrips(on, SavedText(on));
}

TEST_F(BrickTypeTest, NewRecordsAndSheetsHaveTheirDefaults)
{
    CBrickInfo info;
    info.ResetToDefaults();
    EXPECT_EQ(info.m_BrickType, kBrickKindNormal);
    EXPECT_EQ(info.m_ScoreValue, 3);
    EXPECT_EQ(info.m_DestroyedSound, GetSoundList().Find("Pop Brick.wav", VirtualArrayBase::kNoIndex));
    ExpectRectangle(info.m_CollisionPolygon, 15.75f, 8.75f);
    CFloatingBrick floating;
    floating.ResetToDefaults();
    EXPECT_FLOAT_EQ(floating.m_Speed, 20.0f);
    EXPECT_EQ(floating.m_PaletteIndex, 1u);
    EXPECT_TRUE(floating.m_CanMoveThrough);

    CBrickStyleSheetOnOff onOff;
    onOff.ResetToDefaults();
    EXPECT_EQ(onOff.m_Score, 1);
    EXPECT_FLOAT_EQ(onOff.m_ExplosionDelay, 0.1f);
    EXPECT_EQ(onOff.m_DestroyedSound, GetSoundList().Find("Pop Brick.wav", VirtualArrayBase::kNoIndex));
    EXPECT_EQ(onOff.m_DestroyedSeq, 0u);
    EXPECT_EQ(onOff.m_BreakParticleGen, 0u);
    // The collision shape lies inside the grid shape: 19.75 against 20 in x and 11 against 12 in
    // y. The overlay test further down sees the same gap of one in height on a normal brick.
    ExpectRectangle(onOff.m_CollisionPoly, 19.75f, 11.0f);
    ExpectRectangle(onOff.m_GridPolygon, 20.0f, 12.0f);

    // The earlier name of the indestructible sound still reads.
    CBrickStyleSheetNearlyIndestructible hard;
    // In this sheet class the text name "Damaged Sound" fills m_IndestructibleSound. In
    // CBrickStyleSheetNHitSide the damaged and the indestructible sound are two separate fields.
    MemoryObjectFile old("CBrickStyleSheetNearlyIndestructible\r\n{\r\n\tDamaged Sound=Edge.wav\r\n}\r\n");
    ASSERT_TRUE(hard.ReadAscii(&old, false));
    EXPECT_EQ(hard.m_IndestructibleSound, GetSoundList().Find("Edge.wav", VirtualArrayBase::kNoIndex));

    struct Named
    {
        CBrickBase* brick;
        const char* name;
    };
    CBrickNormal normal;
    CBrickOptional optional;
    CBrickNHitSide nHit;
    CBrickNearlyIndestructible hardBrick;
    CBrickOnOff onOffBrick;
    const Named names[] = {{&normal, "Normal"},
                           {&optional, "Optional"},
                           {&nHit, "N Hit Side"},
                           {&hardBrick, "Indestructible"},
                           {&onOffBrick, "On/Off Detonator"}};
    for (const Named& n : names)
    {
        EXPECT_STREQ(n.brick->GetTypeDisplayName(), n.name);
        // The pairing is checked in a circle: the brick names its sheet class, and a sheet made
        // from that class must name the brick's own class. Changing one side alone breaks it. The
        // new sheet belongs to the test.
        CBrickStyleSheet* sheet = static_cast<CBrickStyleSheet*>(n.brick->GetStyleSheetClass()->CreateObject(0, 0));
        EXPECT_EQ(sheet->GetBrickClass(), n.brick->GetClassInfo()) << n.name;
        delete sheet;
    }
}

// InitFromBrickInfo returns whether the sheet took the record. A kind found in no row must be
// refused by all five sheet classes, and no kind stands in two rows, so a record converts into one
// sheet class at most.
TEST_F(BrickTypeTest, LegacyRecordsConvertIntoTheSheetsThatClaimTheirKind)
{
    struct Row
    {
        CClassInfo* sheetClass;
        std::vector<uint32_t> kinds;
    };
    const Row rows[] = {
        {CBrickStyleSheetNormal::SGetClassInfo(), {kBrickKindNormal}},
        {CBrickStyleSheetOptional::SGetClassInfo(), {}},
        {CBrickStyleSheetNearlyIndestructible::SGetClassInfo(), {kBrickKindIndestructible}},
        {CBrickStyleSheetNHitSide::SGetClassInfo(),
         {kBrickKindIndestructibleTop, kBrickKindIndestructibleBottom, kBrickKind3Hit, kBrickKind3HitBottom,
          kBrickKind3HitTop}},
        {CBrickStyleSheetOnOff::SGetClassInfo(), {kBrickKindOffOn, kBrickKindOnOff}},
    };
    CBrickInfo info;
    info.m_PrimarySequence = SequenceIndex("Brick");
    info.m_Sequence2 = SequenceIndex("Stage1");
    info.m_Sequence3 = SequenceIndex("Stage2");
    info.m_DestroyedSeq = SequenceIndex("Boom");
    info.m_DestroyedSound = GetSoundList().Find("Off.wav", VirtualArrayBase::kNoIndex);
    info.m_DamagedSound = GetSoundList().Find("Damaged.wav", VirtualArrayBase::kNoIndex);
    info.m_IndestructibleSound = GetSoundList().Find("Edge.wav", VirtualArrayBase::kNoIndex);
    info.m_BreakParticleGen = GetParticleGeneratorList().Find("Break", VirtualArrayBase::kNoIndex);
    info.m_ScoreValue = 77;
    // The particle types are reached through their property, looked up by its file name. Resize
    // has to make the element before GetElement can hand out its address, which is untyped, hence
    // the cast.
    auto* types =
        static_cast<CObjectArrayProperty*>(CBrickInfo::SGetClassInfo()->FindProperty("Break Particle Types", nullptr));
    types->Resize(&info, 1);
    static_cast<CParticleType*>(types->GetElement(&info, 0))->m_Weight = 7;
    for (const Row& row : rows)
    {
        for (uint32_t kind = 0; kind < kClassicBrickKindCount; ++kind)
        {
            info.m_BrickType = kind;
            // A fresh sheet for each pair keeps one conversion from leaving values for the next.
            // The cast needs the five classes to share this base, which has the fields compared
            // below.
            auto* sheet = static_cast<CBrickStyleSheetBasicDestructible*>(row.sheetClass->CreateObject(0, 0));
            const bool claimed = std::find(row.kinds.begin(), row.kinds.end(), kind) != row.kinds.end();
            EXPECT_EQ(sheet->InitFromBrickInfo(&info), claimed) << row.sheetClass->GetName() << " " << kind;
            if (claimed)
            {
                EXPECT_EQ(sheet->m_PrimarySequence, info.m_PrimarySequence);
                EXPECT_EQ(sheet->m_EditorButtonSequence, info.m_PrimarySequence);
                EXPECT_EQ(sheet->m_DestroyedSeq, info.m_DestroyedSeq);
                EXPECT_EQ(sheet->m_DestroyedSound, info.m_DestroyedSound);
                EXPECT_EQ(sheet->m_BreakParticleGen, info.m_BreakParticleGen);
                // The score isn't carried over: the record says 77, and the sheet has 1.
                EXPECT_EQ(sheet->m_Score, 1);
                ASSERT_EQ(sheet->m_BreakParticleTypeCount, 1u);
                EXPECT_EQ(sheet->m_BreakParticleTypes[0].m_Weight, 7u);
                // A converted sheet gets the smaller shape, 16 by 9, whatever its class starts
                // with. The on/off sheet's own default is 20 by 12, so the conversion must
                // overwrite it.
                ExpectRectangle(sheet->m_GridPolygon, 16.0f, 9.0f);
                ExpectRectangle(sheet->m_CollisionPoly, 15.75f, 8.75f);
            }
            delete sheet;
        }
    }

    CBrickStyleSheetNHitSide nHit;
    // The kind decides which side can be broken. Here the bottom is a normal edge and the top a
    // nearly indestructible one; the record's second and third sequences become the two hit
    // images, in that order.
    info.m_BrickType = kBrickKind3HitBottom;
    ASSERT_TRUE(nHit.InitFromBrickInfo(&info));
    EXPECT_EQ(nHit.m_Top, kNearlyIndestructibleEdge);
    EXPECT_EQ(nHit.m_Bottom, kNormalEdge);
    ASSERT_EQ(nHit.m_HitImageCount, 2u);
    EXPECT_EQ(nHit.m_HitImages[0], info.m_Sequence2);
    EXPECT_EQ(nHit.m_HitImages[1], info.m_Sequence3);
    EXPECT_EQ(nHit.m_DamagedSound, info.m_DamagedSound);
    EXPECT_EQ(nHit.m_IndestructibleSound, info.m_IndestructibleSound);
    // The partial-damage sound is taken from the record's indestructible sound, not from its
    // damaged one, so two sheet fields share one source.
    EXPECT_EQ(nHit.m_PartialDamageSound, info.m_IndestructibleSound);

    CBrickStyleSheetOnOff onOff;
    info.m_BrickType = kBrickKindOnOff;
    ASSERT_TRUE(onOff.InitFromBrickInfo(&info));
    EXPECT_EQ(onOff.m_ActivatedSequence, info.m_Sequence2);
    // The two switching sounds are expected under fixed file names, whatever the record holds. The
    // activated sequence, in contrast, is the record's second one.
    EXPECT_EQ(onOff.m_ActivatedSound, GetSoundList().Find("Brick Turned On.wav", VirtualArrayBase::kNoIndex));
    EXPECT_EQ(onOff.m_DeactivatedSound, GetSoundList().Find("Brick Turned Off.wav", VirtualArrayBase::kNoIndex));

    CBrickStyleSheetNearlyIndestructible hard;
    info.m_BrickType = kBrickKindIndestructible;
    ASSERT_TRUE(hard.InitFromBrickInfo(&info));
    EXPECT_EQ(hard.m_IndestructibleSound, info.m_IndestructibleSound);
}

// The capture has to exist before Add, which makes the brick with its mismatched sheet. The
// mismatch is reported, but the brick is still tied to its sprite; it just has no layer to show.
TEST_F(BrickTypeTest, ABrickOnASheetOfAnotherTypeIsReportedBoundAndHitsAsWithoutASheet)
{
    ReportCapture capture;
    CBrickNHitSide* brick = Add<CBrickNHitSide>("OnOff");
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].text,
              "The game is trying to create a brick with an incompatible style sheet.\n\n"
              "The style sheet trying to be attached to the brick is a: CBrickStyleSheetOnOff\n"
              "And its name is: \n\n"
              "The correct type of style sheet for this brick is: CBrickStyleSheetNHitSide");
    EXPECT_EQ(brick->m_Sprite->m_AI, brick);
    EXPECT_EQ(brick->m_Sprite->GetLayerCount(), 0u);
    // Without an accepted sheet there are no hit images to work through: one hit destroys the
    // brick, scores 1 and plays no sound.
    EXPECT_TRUE(brick->OnHit(&m_Large, {0, -1}));
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_EQ(PointsScored(), 1);
    EXPECT_EQ(Plays("Pop Brick.wav"), 0u);

    CBrickOnOff* onOff = Add<CBrickOnOff>("NHit", 200, 100);
    EXPECT_TRUE(onOff->OnHit(&m_Large, {0, 1}));
    EXPECT_TRUE(onOff->m_Activated);
    EXPECT_EQ(onOff->OnDestroyed({}), 0u);
}

// Neighbours on one sheet show the same sequence but must differ in phase, else a wall of bricks
// would animate in step. With the placing switch on, the phase is exactly 0.
TEST_F(BrickTypeTest, BricksOfOneStyleStartAtDifferentPhasesExceptWhileTheEditorPlacesThem)
{
    CBrickNormal* a = Add<CBrickNormal>("Normal", 100, 100);
    CBrickNormal* b = Add<CBrickNormal>("Normal", 140, 100);
    ASSERT_EQ(a->m_Sprite->GetLayerCount(), 1u);
    EXPECT_EQ(Shown(a), GetSequenceList().GetAt(SequenceIndex("Brick")));
    EXPECT_NE(a->m_Sprite->GetLayer(0)->cursor.phase, b->m_Sprite->GetLayer(0)->cursor.phase);

    LevelEditor_SetPlacing(true);
    CBrickNormal* c = Add<CBrickNormal>("Normal", 180, 100);
    CBrickNormal* d = Add<CBrickNormal>("Normal", 220, 100);
    EXPECT_EQ(c->m_Sprite->GetLayer(0)->cursor.phase, 0.0f);
    EXPECT_EQ(d->m_Sprite->GetLayer(0)->cursor.phase, 0.0f);
}

TEST_F(BrickTypeTest, TheStyleSheetListMakesBricksPreviewsAndAliases)
{
    // The two sheets have to be on disk before the setup that reads them. An old name then gives
    // the same index as the new one, so an alias is a second name for one item, not a second item.
    WriteSheet("Ball Accelerator", "CBrickStyleSheetNormal", "");
    WriteSheet("Ball Decelerator", "CBrickStyleSheetNormal", "");
    SetupBrickStyleSheetList("Resources/Brick Style Sheets");
    BrickStyleSheetList& list = GetStyleSheetList();
    EXPECT_EQ(list.Find("Programmer/AcceleratorExample", VirtualArrayBase::kNoIndex), Sheet("Ball Accelerator"));
    EXPECT_EQ(list.Find("Programmer/DeceleratorExample", VirtualArrayBase::kNoIndex), Sheet("Ball Decelerator"));

    // A round file naming the old sheet.
    CBrickNormal saved;
    MemoryObjectFile round("CBrickNormal\r\n{\r\n\tStyle Sheet=Programmer/AcceleratorExample\r\n}\r\n");
    ASSERT_TRUE(saved.ReadAscii(&round, false));
    EXPECT_EQ(saved.m_StyleSheetIndex, Sheet("Ball Accelerator"));

    // The sprite belongs to the caller, who deletes it below. The brick is reached through the
    // sprite and isn't deleted separately.
    CLayeredSprite* sprite = list.CreateBrickSprite(Sheet("OnOff"));
    ASSERT_NE(sprite, nullptr);
    CBrickBase* brick = GetBrickOfSprite(sprite);
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE(brick->IsKindOf(CBrickOnOff::SGetClassInfo()));
    EXPECT_EQ(brick->m_StyleSheetIndex, Sheet("OnOff"));
    EXPECT_EQ(sprite->GetLayerCount(), 1u);
    delete sprite;

    CListener* preview = list.GetPreviewFactory()(nullptr, Sheet("Normal"));
    ASSERT_NE(preview, nullptr);
    FrameRect rect;
    preview->GetRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 8);
    EXPECT_EQ(rect.bottom - rect.top, 4);
    CFrame target;
    target.Create(64, 64, 16);
    preview->Update(1.0f / 60.0f);
    preview->Draw(&target, 32, 32);
    delete preview;
}

// The theme is an index into the background list. "Caves" is put in first, so 1 has to come from
// matching "Play", while the sheet one folder up gets 0. The backgrounds must be in the list
// before the sheets are set up.
TEST_F(BrickTypeTest, ASheetTakesTheThemeOfTheBackgroundNamedLikeItsFolder)
{
    WriteSheet("../Top", "CBrickStyleSheetNormal", "");
    auto* other = new CBackgroundDefinition;
    other->m_FolderName = "Caves";
    auto* play = new CBackgroundDefinition;
    play->m_FileName = "PLAY";
    GetBackgroundList().AppendItem("Caves", other);
    GetBackgroundList().AppendItem("Play", play);
    GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    EXPECT_EQ(GetStyleSheetList().GetAt(Sheet("Normal"))->m_Theme, 1u);
    EXPECT_EQ(GetStyleSheetList().GetAt(GetStyleSheetList().Find("Top", VirtualArrayBase::kNoIndex))->m_Theme, 0u);
    GetBackgroundList().RemoveAll();
}

// A 16-bit pixel's 5-6-5 channels.
std::vector<int> OverlayChannels565(uint16_t pixel)
{
    // White, 0xFFFF, gives 31, 63 and 31, so green counts in steps half as large as red and blue;
    // the bounds in the tests below depend on this.
    return {pixel >> 11, (pixel >> 5) & 63, pixel & 31};
}

// The brick's editor overlay, drawn alone on a 200 x 200 frame.
void DrawBrickOverlayAlone(CBrickBase* brick, CFrame& target, bool selected)
{
    target.Create(200, 200, 16);
    BrickOverlayContext context;
    context.target = &target;
    context.sprite = brick->m_Sprite;
    context.selected = selected;
    brick->DrawDebugOverlay(context);
}

// A brick whose file named a sheet that is gone stands in a copy of the
// first sheet of its kind, no item of the list, and the editor's overlay
// crosses it out in red, selected or not; once a sheet is chosen, it is
// outlined as any brick.
TEST_F(BrickTypeTest, ABrickWhoseSheetIsGoneStandsInACrossedOutSheetOfItsKind)
{
    CBrickNormal* brick = Add<CBrickNormal>("Normal", 100, 100);
    const uint32_t normal = brick->m_StyleSheetIndex;
    // These two lines imitate what reading such a round leaves behind: no index, but the name that
    // could not be found. The good index was kept above, as SetStyleSheet needs it later.
    brick->m_StyleSheetIndex = VirtualArrayBase::kNoIndex;
    brick->m_MissingStyleSheet = "./Rounds/Brick Style Sheets/Gone";
    ASSERT_TRUE(brick->IsStyleSheetMissing());
    CBrickStyleSheet* standIn = brick->GetAcceptedStyleSheet();
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(GetStyleSheetList().IndexOfObject(standIn), VirtualArrayBase::kNoIndex);
    EXPECT_STREQ(standIn->m_Name.text.CStr(), "Missing Style Sheet");
    // The missing passes must run first: SetStyleSheet ends the missing state, and nothing in the
    // loop brings it back. The second chosen pass sets the sheet already in use, which must
    // succeed as well.
    for (const bool missing : {true, false})
        for (const bool selected : {true, false})
        {
            SCOPED_TRACE(std::string(missing ? "missing " : "chosen ") + (selected ? "selected" : "not selected"));
            if (!missing)
            {
                ASSERT_TRUE(brick->SetStyleSheet(normal));
            }
            CFrame target;
            DrawBrickOverlayAlone(brick, target, selected);
            // The cross meets at the middle of the shape's box.
            const FrameRect box = brick->GetGridPolygon()->GetLocalBounds();
            // The box is relative to the brick, which stands at (100, 100). A box from -20 to 20
            // and -12 to 12 puts the crossing at pixel (100, 100).
            const std::vector<int> middle =
                OverlayChannels565(Pixel16(target, 100 + (box.left + box.right) / 2, 100 + (box.top + box.bottom) / 2));
            if (missing)
            {
                // Red: (200, 0, 0), selected (255, 64, 64).
                EXPECT_GE(middle[0], 20);
                // In 5-6-5 steps 200 is 25 and 255 is 31, so the lower bound of 20 for red allows
                // for a darker line; 64 becomes 16 in green and 8 in blue, which are the upper
                // bounds.
                EXPECT_LE(middle[1], 16);
                EXPECT_LE(middle[2], 8);
            }
            else
                EXPECT_EQ(middle, (std::vector<int>{0, 0, 0}));
        }
    EXPECT_FALSE(brick->IsStyleSheetMissing());
}

TEST_F(BrickTypeTest, TheEditorOverlayOutlinesTheGridAndTheSelectedCollisionShape)
{
    CBrickNormal* brick = Add<CBrickNormal>("Normal", 100, 100);
    // The sub-pixel lines come out a step darker than the colour. The
    // collision edge lies one pixel inside the grid edge.
    for (const bool selected : {true, false})
    {
        CFrame target;
        DrawBrickOverlayAlone(brick, target, selected);
        // The brick stands at row 100. The grid's top edge lies 12 above it, at row 88, and the
        // collision edge 11 above, at row 89. A new frame for each pass keeps the selected lines
        // out of the second one.
        const std::vector<int> grid = OverlayChannels565(Pixel16(target, 100, 88));
        const std::vector<int> collision = OverlayChannels565(Pixel16(target, 100, 89));
        EXPECT_EQ(grid[0] + grid[2], 0) << selected;
        if (selected)
        {
            // Green tops out at 63, so the selected outline is nearly full green and the other, at
            // 29 to 32, about half. The collision shape is drawn, in red, just for the selected
            // brick.
            EXPECT_GE(grid[1], 60);
            EXPECT_GE(collision[0], 17);
            EXPECT_EQ(collision[1] + collision[2], 0);
        }
        else
        {
            EXPECT_GE(grid[1], 29);
            EXPECT_LE(grid[1], 32);
            EXPECT_EQ(collision, (std::vector<int>{0, 0, 0}));
        }
    }

    CFrame target;
    target.Create(40, 40, 16);
    // The second pair is an offset, not an end point, so the tip is at (20, 20). The head's two
    // strokes run back from there to (15, 15) and (15, 25). Pixel (17, 22) lies between shaft and
    // stroke and stays black: the head isn't filled.
    DrawArrow(&target, {10, 20}, {10, 0}, CColor(255, 255, 255));
    EXPECT_EQ(Pixel16(target, 15, 20), 0xFFFF);
    EXPECT_EQ(Pixel16(target, 15, 25), 0xFFFF);
    EXPECT_EQ(Pixel16(target, 15, 15), 0xFFFF);
    EXPECT_EQ(Pixel16(target, 17, 22), 0x0000);
}

TEST(BrickNameMap, FindsCaseInsensitivelyGrowsAndEmptiesWhenABrickComesOrGoes)
{
    BrickNameMap& map = GetBrickNameMap();
    map.Clear();
    auto* brick = new CBrickNormal;
    for (uint32_t i = 0; i < 51; ++i)
        map.Add(("Brick" + std::to_string(i)).c_str(), i == 7 ? brick : nullptr);
    EXPECT_EQ(map.GetCapacity(), 60u);
    PlayBrick* found = nullptr;
    EXPECT_TRUE(map.Find("bRICK7", &found));
    EXPECT_EQ(found, brick);
    // The return value tells whether the name exists, so a name stored with null is still found.
    // The variable held brick 7 before and must be overwritten with null.
    EXPECT_TRUE(map.Find("Brick50", &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(map.Find("Nothing", &found));
    // Deleting a brick empties the whole map, 51 entries and not just its own, so no pointer to a
    // dead brick can be looked up. Making a brick does the same, so names have to be added after
    // the bricks exist.
    delete brick;
    EXPECT_EQ(map.GetCount(), 0u);
    map.Add("A", nullptr);
    CBrickOnOff another;
    EXPECT_EQ(map.GetCount(), 0u);
}
