// The ambient creatures together: their files, the previews through a
// background, and steady play without allocation.
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/TestSeams.h"
#include "tests/game/rounds/AmbientFixture.h"
#include "foundation/Memory.h"
#include "game/play/CLayeredSprite.h"
#include "game/rounds/CSeaWeed.h"
#include "game/rounds/CSmokeGenerator.h"
#include "game/rounds/SimpleAmbientCreatures.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "tests/objects/MemoryObjectFile.h"

namespace
{
// A smoke behaviour with one generator of the sequence at the point.
CSmokeGeneratorAI* NewSmoke(const char* sequence, const char* position)
{
    // The caller gets a bare pointer and passes it on at once, to a unique_ptr, a definition's
    // slot or a sprite.
    auto* smoke = new CSmokeGeneratorAI;
    SetText(smoke->m_Collection, "Position", position);
    auto* array = static_cast<CArrayProperty*>(
        CSmokeGeneratorCollection::SGetClassInfo()->FindProperty("Smoke Generator", nullptr));
    // The array starts its use here: slot 0 is reached only after the count is set to 1 through
    // the property, as the next line writes to the generator in it.
    array->SetCount(&smoke->m_Collection, 1);
    SetText(*smoke->m_Collection.m_SmokeGenerators[0], "Sequence", sequence);
    return smoke;
}

using AmbientLifeTest = AmbientTest;

// Sets up one object of each of six classes, then takes each through text and through binary into
// a fresh object and compares the two with IsEqual.
TEST_F(AmbientLifeTest, EveryAmbientClassSavesAndLoadsBackEqual)
{
    AddSequence("Reef", 4);
    std::vector<std::unique_ptr<CObject>> objects;
    // Each object is filled in while its own type is known and only then moved into the list,
    // since members such as m_SeaWeed can not be reached through CObject.
    auto weed = std::make_unique<CSeaWeedAI>();
    SetText(weed->m_SeaWeed, "Sequence", "Reef");
    SetText(weed->m_SeaWeed, "Num Pieces", "5");
    SetText(weed->m_SeaWeed, "Position", "120,500");
    SetText(weed->m_SeaWeed, "Sequence Ending Angle", "180");
    SetText(*weed, "Is Active Probability", "0.5");
    objects.push_back(std::move(weed));
    auto fish = std::make_unique<CFishAI>();
    SetText(*fish, "Left Sequence", "Reef");
    SetText(*fish, "Maximum Speed", "70");
    objects.push_back(std::move(fish));
    auto plankton = std::make_unique<CPlanktonAI>();
    SetText(*plankton, "Max Speed", "8");
    objects.push_back(std::move(plankton));
    auto debris = std::make_unique<CRandomDebrisAI>();
    debris->m_PathToConfineTo.m_Name = "Path";
    SetText(*debris, "Max Angle", "90");
    objects.push_back(std::move(debris));
    auto clam = std::make_unique<CAnimateAtInterval>();
    SetText(*clam, "Position", "300,520");
    SetText(*clam, "Time Variation", "2");
    objects.push_back(std::move(clam));
    std::unique_ptr<CSmokeGeneratorAI> smoke(NewSmoke("Reef", "200,450"));
    SetText(*smoke->m_Collection.m_SmokeGenerators[0], "Starting Velocity", "0.5,-20");
    SetText(*smoke->m_Collection.m_SmokeGenerators[0], "SpawnRate Variance", "3");
    objects.push_back(std::move(smoke));

    for (const auto& object : objects)
    {
        // The class info makes the empty object to read into, so the loop needs no case for each
        // class.
        CClassInfo* info = object->GetClassInfo();
        MemoryObjectFile text;
        object->WriteAscii(&text, true);
        std::unique_ptr<CObject> fromText(info->CreateObject(0, -1));
        // The text is read from a second file made of the written bytes; the binary file further
        // down is read itself, so it has to go back to its start first.
        MemoryObjectFile textIn(text.Bytes());
        ASSERT_TRUE(fromText->ReadAscii(&textIn, false)) << info->GetName();
        fromText->OnLoaded(nullptr); // as the file loaders do
        EXPECT_TRUE(fromText->IsEqual(object.get())) << info->GetName() << "\n" << text.Bytes();

        MemoryObjectFile binary;
        object->WriteBinary(&binary);
        binary.Seek(0);
        std::unique_ptr<CObject> fromBinary(info->CreateObject(0, -1));
        ASSERT_TRUE(fromBinary->ReadBinary(&binary)) << info->GetName();
        // Comes before the comparison here too, so that both forms are compared in the state a
        // loaded object has.
        fromBinary->OnLoaded(nullptr);
        EXPECT_TRUE(fromBinary->IsEqual(object.get())) << info->GetName();
        // A loaded plant is built from what it read.
        for (CObject* loaded : {fromText.get(), fromBinary.get()})
            if (auto* weed = dynamic_cast<CSeaWeedAI*>(loaded))
            {
                const CSpringSystem& springs = weed->m_SeaWeed.GetSprings();
                // Stops the test on a wrong count, as node 4 below is the last of five. The cast
                // above gives null for the other five classes, so only the plant gets here.
                ASSERT_EQ(springs.GetNodeCount(), 5u);
                EXPECT_EQ(springs.GetNode(0).position.x, 120.0f);
                // The position read was 120,500, so node 0 has x 120, and node 4 lies four steps
                // lower: 500 + 4 * 20 = 580.
                EXPECT_EQ(springs.GetNode(4).position.y, 580.0f); // built hanging, 20 apart
            }
    }

    CPropertyDescriptor* countdown =
        CAnimateAtInterval::SGetClassInfo()->FindProperty("Time Until Next Animation", nullptr);
    ASSERT_NE(countdown, nullptr);
    // Compares the whole flag value, so the countdown must be a property that is hidden and
    // carries no other editor flag.
    EXPECT_EQ(countdown->GetEditorFlags(), CPropertyDescriptor::kEditorHidden);
}

TEST_F(AmbientLifeTest, ABackgroundPreviewsItsPlantsAndSmokeOnly)
{
    AddSequence("Reef", 4);
    CBackgroundDefinition definition;
    auto* generators = static_cast<CObjectArrayProperty*>(
        CBackgroundDefinition::SGetClassInfo()->FindProperty("Sprite Generators", nullptr));
    ASSERT_NE(generators, nullptr);
    // The slots must exist before the behaviours are put in them below.
    generators->Resize(&definition, 3);
    auto* weed = new CSeaWeedAI;
    SetText(weed->m_SeaWeed, "Sequence", "Reef");
    SetText(weed->m_SeaWeed, "Num Pieces", "3");
    // A chance of 0 does not keep the plant out of the preview: its draws are still counted below.
    weed->m_IsActiveProbability = 0.0f;
    definition.m_SpriteGenerators[0].m_Type = weed;
    definition.m_SpriteGenerators[1].m_Type = NewSmoke("Reef", "10,10");
    definition.m_SpriteGenerators[2].m_Type = new CFishAI;
    for (uint32_t i = 0; i < 3; ++i)
        definition.m_SpriteGenerators[i].m_Layer = kBackgroundSprites;
    // The editor steps the previews with its updates; drawing them steps
    // nothing, so two draws of one step show the same.
    EXPECT_TRUE(definition.StepGeneratorPreviews()) << "the plant and the smoke move";
    DrawLog log;
    // All three generators are on the background layer, so the foreground must draw nothing. The
    // same log is used for the next draw, and its count holds only if it is still empty.
    definition.ForEachGeneratorOnLayer(&log, kForegroundSprites);
    EXPECT_TRUE(log.calls.empty());
    definition.ForEachGeneratorOnLayer(&log, kBackgroundSprites);
    // Three calls in all, from the plant of three pieces and the single smoke generator; the fish
    // adds none.
    EXPECT_EQ(log.calls.size(), 2u + 1u);
    DrawLog again;
    definition.ForEachGeneratorOnLayer(&again, kBackgroundSprites);
    // Takes the top left corner of each call in drawing order, so a draw that moved something, or
    // drew in another order, would show.
    const auto places = [](const DrawLog& drawn) {
        std::vector<std::pair<int32_t, int32_t>> at;
        for (const DrawLog::Call& call : drawn.calls)
            at.emplace_back(call.left, call.top);
        return at;
    };
    EXPECT_EQ(places(again), places(log));
    // A fish's preview shows nothing: alone, nothing moves.
    CBackgroundDefinition fishOnly;
    // The property belongs to the class and not to one definition, so the one found above resizes
    // this one as well.
    generators->Resize(&fishOnly, 1);
    fishOnly.m_SpriteGenerators[0].m_Type = new CFishAI;
    EXPECT_FALSE(fishOnly.StepGeneratorPreviews());
}

TEST_F(AmbientLifeTest, SteadyPlayAllocatesNothing)
{
    // Eight frames at 16 a second make a puff's animation half a second long.
    AddSequence("Puff", 8, "16");
    AddSequence("Reef", 4);
    std::vector<std::unique_ptr<CLayeredSprite>> sprites;
    // Gives each behaviour a sprite of its own. This allocates, so all of them are added before
    // the counting starts.
    const auto add = [&sprites](CSpriteAIBackground* ai) {
        sprites.push_back(std::make_unique<CLayeredSprite>());
        sprites.back()->AddAI(ai);
    };
    auto* fish = new CFishAI;
    SetText(*fish, "Right Sequence", "Reef");
    add(fish);
    add(new CPlanktonAI);
    add(new CRandomDebrisAI);
    auto* clam = new CAnimateAtInterval;
    SetText(*clam, "Sequence", "Reef");
    SetText(*clam, "Time Between Animations", "0.5");
    add(clam);
    auto* weed = new CSeaWeedAI;
    SetText(weed->m_SeaWeed, "Sequence", "Reef");
    SetText(weed->m_SeaWeed, "Num Pieces", "6");
    SetText(weed->m_SeaWeed, "Position", "100,500");
    add(weed);
    for (int i = 0; i < 4; ++i)
        add(NewSmoke("Puff", "200,400"));
    // The count is a global, so exactly four also means that nothing run earlier left a smoke
    // active.
    ASSERT_EQ(g_ActiveSmokeCount, 4u);

    CFrame frame;
    frame.Create(800, 600, 16);
    // One update is an Update followed by a Draw for each sprite in turn, so allocations in either
    // are caught.
    const auto play = [&sprites, &frame](int updates) {
        for (int i = 0; i < updates; ++i)
            for (auto& sprite : sprites)
            {
                sprite->Update();
                sprite->Draw(&frame);
            }
    };
    // A first run outside the count, so that whatever is set up on first use or grows to its
    // working size has done so before the counter is read.
    play(600);
    const uint64_t before = Memory_GetAllocCount();
    play(600);
    // Another 600 updates must leave the counter exactly where it was.
    EXPECT_EQ(Memory_GetAllocCount(), before);
    sprites.clear();
    // Clearing the sprites must end their behaviours too, which brings the four smokes back to
    // none.
    EXPECT_EQ(g_ActiveSmokeCount, 0u);
}
} // namespace
