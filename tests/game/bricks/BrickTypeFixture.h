/*
 * Builds a small data folder in a temporary place, fills the game's global lists from it and lets
 * a test put bricks of a chosen class and sheet on its own playfield. Add places the brick and a
 * TestHitter stands in for what hits it; results are then read from the statistics, the front
 * layer's sprites and the sounds' use counts. The files must be written before the lists are set
 * up. The destructor clears the field first and then the lists, as both would otherwise reach into
 * the next test.
 */
#pragma once
// The brick types on a test playfield: a data folder with sequences, sounds
// and one style sheet of each type, a hitter of chosen strength, and
// counters of the sounds played.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/bricks/BrickTestHelpers.h"
#include "game/bricks/CBrickBasicDestructible.h"
#include "game/bricks/CBrickInfo.h"
#include "game/play/CHitterOfBricks.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CPowerUpBase.h"
#include "images/CFrame.h"
#include "images/CTGAFileIO.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/SequenceList.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundList.h"
#include "game/stats/CStats.h"
#include "game/play/Tutorial.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "tests/support/PlayTestReset.h"

// A ball or shot of chosen strength.
class TestHitter : public CHitterOfBricks
{
public:
    explicit TestHitter(float strength) : m_Strength(strength) {}
    float GetHitStrength() override { return m_Strength; }
    // There is no sprite behind this hitter, so code that is handed one gets null here.
    CSprite* GetSprite() override { return nullptr; }
    void Update(CSprite*, uint32_t) override {}
    void SyncWithDemoStream() override {}

    float m_Strength;
};

class BrickTypeTest : public ::testing::Test
{
protected:
    // Works in three steps: write the files, reset the play state and install the playfield, then
    // fill the lists. The scoped data folder is a member, so it is already in place when this body
    // runs.
    BrickTypeTest()
    {
        PrepareFrameTests();
        for (const char* name : {"!None", "Brick", "Stage1", "Stage2", "StageA", "StageB", "On", "Boom", "Chip"})
            WriteSequence(name);
        // Empty files are enough, as the tests count requests to play and do not listen to the
        // result.
        for (const char* name : {"!None.wav", "Pop Brick.wav", "Damaged.wav", "Edge.wav", "Partial.wav", "On.wav",
                                 "Off.wav", "Brick Turned On.wav", "Brick Turned Off.wav"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        m_Dir.WriteText("Resources/!None.Tutorial.txt", "");
        m_Dir.WriteText("Resources/Power Ups/!None.PowerUp", "CPowerUpBase\r\n{\r\n}\r\n");
        m_Dir.WriteText("Resources/!None.Brick", "CBrickInfo\r\n{\r\n}\r\n");
        m_Dir.WriteText("Resources/!None.PGen", "CParticleGeneratorInfo\r\n{\r\n}\r\n");
        // A break throws kChipsPerBreak chips.
        m_Dir.WriteText("Resources/Break.PGen",
                        "CParticleGeneratorInfo\r\n{\r\n\tParticles=3\r\n\tParticle Types=Array\r\n\t{\r\n"
                        "\t\tArray Item=CParticleType\r\n\t\t{\r\n\t\t\tParticle Type=Chip\r\n\t\t}\r\n\t}\r\n}\r\n");
        // EffectsSpawned looks for this sheet's Boom and SparksSpawned for the chips of its Break
        // generator. Changing either name here would leave those counters at zero.
        WriteSheet("Normal", "CBrickStyleSheetNormal",
                   "\tPrimary Sequence=Brick\r\n\tScore=5\r\n\tDestroyed Seq=Boom\r\n\tBreak Particle Gen=Break\r\n");
        WriteSheet("Optional", "CBrickStyleSheetOptional", "");
        WriteSheet("NHit", "CBrickStyleSheetNHitSide",
                   "\tHit Image=Array\r\n\t{\r\n\t\tItem Count=2\r\n\t\tHit Image=Stage1\r\n\t\tHit Image=Stage2\r\n"
                   "\t}\r\n\tDamaged Sound=Damaged.wav\r\n\tIndestructible Sound=Edge.wav\r\n"
                   "\tSmall Ball Did Partial Damage Sound=Partial.wav\r\n");
        // Shared by the next two sheets, so that they differ only in their variations: one has A
        // alone, the other both A and B.
        const std::string images = "\tHit Image=Array\r\n\t{\r\n\t\tItem Count=2\r\n\t\tHit Image=Stage1\r\n"
                                   "\t\tHit Image=Stage2\r\n\t}\r\n";
        const std::string variationA =
            "\tHit Image Variation A=Array\r\n\t{\r\n\t\tItem Count=2\r\n"
            "\t\tHit Image Variation A=StageA\r\n\t\tHit Image Variation A=StageA\r\n\t}\r\n";
        const std::string variationB =
            "\tHit Image Variation B=Array\r\n\t{\r\n\t\tItem Count=2\r\n"
            "\t\tHit Image Variation B=StageB\r\n\t\tHit Image Variation B=StageB\r\n\t}\r\n";
        WriteSheet("NHit A", "CBrickStyleSheetNHitSide", (images + variationA).c_str());
        WriteSheet("NHit AB", "CBrickStyleSheetNHitSide", (images + variationA + variationB).c_str());
        // No hit images at all, for the case where a brick has no stage to show.
        WriteSheet("NHit Empty", "CBrickStyleSheetNHitSide", "");
        WriteSheet("NHit Top", "CBrickStyleSheetNHitSide",
                   "\tTop=Nearly Indestructible Edge\r\n\tIndestructible Sound=Edge.wav\r\n");
        WriteSheet("Hard", "CBrickStyleSheetNearlyIndestructible", "\tIndestructible Sound=Edge.wav\r\n");
        WriteSheet("OnOff", "CBrickStyleSheetOnOff",
                   "\tPrimary Sequence=Brick\r\n\tActivated Sequence=On\r\n\tActivated Sound=On.wav\r\n\tDeactivated "
                   "Sound=Off.wav\r\n");
        // These two differ only in their delay, half a second against none.
        WriteSheet("OnOff Boom", "CBrickStyleSheetOnOff", "\tX Radius=100\r\n\tY Radius=50\r\n\tDelay=0.5\r\n");
        WriteSheet("OnOff Chain", "CBrickStyleSheetOnOff", "\tX Radius=100\r\n\tY Radius=50\r\n\tDelay=0\r\n");
        ResetPlayTestStateAndLog();
        SetPlayfieldForTests(&m_Field);
        GetDemoRecorder().Reset();
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        GetTutorialList().Setup("Tutorial", "Resources", 0);
        GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
        GetBrickInfoList().Setup("Brick Info", "Resources", 0);
        // Comes last, after the sequence, sound and generator lists whose entries the sheets name.
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }
    // The bricks go while the playfield and the lists they refer to are still there. This body
    // runs before the members are destroyed, so the field and the data folder are still usable
    // throughout.
    ~BrickTypeTest() override
    {
        m_Field.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        ResetPlayTestStateAndLog();
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetParticleGeneratorList().RemoveAll();
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        // The folder is not created by this fixture, so its sounds do not stay behind in the
        // global list.
        GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
    }

    // A sequence of up to ten equal frames.
    void WriteSequence(const char* name, int frames = 1)
    {
        // The leading dash belongs to the folder only; SequenceIndex looks the sequence up without
        // it.
        const std::string folder = std::string("Resources/-") + name;
        std::filesystem::create_directories(m_Dir.File(folder));
        CFrame frame;
        frame.Create(8, 4, 32);
        MakePattern32(frame, 8, 4);
        CTGAFileIO tga;
        for (int i = 0; i < frames; ++i)
        {
            // One digit follows three zeros, giving 0000 to 0009. An eleventh frame would become
            // 00010 and break the four-digit pattern, hence the limit of ten.
            const std::string file = folder + "/000" + std::to_string(i) + ".TGA";
            ASSERT_TRUE(tga.WriteFrame(&frame, m_Dir.File(file).c_str(), 0));
        }
    }

    // The closing brace follows the given lines directly, so the last of them must end with its
    // own line break. An empty string gives a sheet that sets nothing.
    void WriteSheet(const char* name, const char* className, const char* lines)
    {
        m_Dir.WriteText(std::string("Resources/Brick Style Sheets/Play/") + name + ".BrickStyleSheet",
                        std::string(className) + "\r\n{\r\n" + lines + "}\r\n");
    }

    // Takes the file name without its extension; an unknown name gives kNoIndex.
    static uint32_t Sheet(const char* name)
    {
        return GetStyleSheetList().Find((std::string("Play/") + name).c_str(), VirtualArrayBase::kNoIndex);
    }
    static uint32_t SequenceIndex(const char* name) { return GetSequenceList().Find(name, VirtualArrayBase::kNoIndex); }
    // How often the sound was asked to play so far.
    static uint32_t Plays(const char* sound)
    {
        // The count runs on over the whole test, so compare it before and after the step in
        // question. The sound must be one of those written above, as the result of the lookup is
        // used without a check.
        SoundList& list = GetSoundList();
        return list.GetUsageStamp(list.Find(sound, VirtualArrayBase::kNoIndex))->totalUses;
    }

    // A brick of class T of the named sheet whose sprite stands at (x, y),
    // in the brick list.
    template <class T>
    T* Add(const char* sheet, float x = 100.0f, float y = 100.0f)
    {
        auto* brick = new T();
        // Attaching adds the sprite offset back, so it is taken off here for the sprite to end up
        // at (x, y).
        brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
        brick->m_StyleSheetIndex = Sheet(sheet);
        auto* sprite = new CLayeredSprite();
        brick->AttachToSprite(sprite);
        // From here on the brick lives with its sprite in the list. The returned pointer is good
        // only until the brick is destroyed and the list deletes it.
        m_Field.GetList(kListBricks)->Append(sprite);
        return brick;
    }

    // What the playfield shows so far: the current game's points, the
    // destruction effects ("Boom") and the bursts of chips in the front layer.
    static constexpr size_t kChipsPerBreak = 3;
    static int32_t PointsScored() { return GetStats().GetCurrentGame().m_PointsScored; }
    // Compares sequence pointers and counts the sprites showing the sequence at this moment, so an
    // effect that has already ended and left the layer is not included.
    size_t FrontSpritesShowing(const char* sequence) const
    {
        CSequence* shown = GetSequenceList().GetAt(SequenceIndex(sequence));
        size_t n = 0;
        for (CSprite* s = m_Field.GetList(kListFrontLayer)->GetHead(); s; s = s->m_Next)
            n += s->m_Sequence == shown ? 1 : 0;
        return n;
    }
    size_t EffectsSpawned() const { return FrontSpritesShowing("Boom"); }
    // Six chips make two bursts. The divisor has to match the Particles value in Break.PGen, and a
    // remainder is dropped: two chips alone would count as none.
    size_t SparksSpawned() const { return FrontSpritesShowing("Chip") / kChipsPerBreak; }

    // The sequence the first layer of the brick shows.
    static CSequence* Shown(CBrickBase* brick) { return brick->m_Sprite->GetLayer(0)->cursor.sequence; }

    // The order matters: the folder must exist before the data folder is pointed at it, and
    // members are destroyed in reverse, so the redirection ends before the folder goes.
    TempFolder m_Dir;
    ScopedDataFolder m_Data{m_Dir.Path()};
    CPlayfield m_Field;
    // Full and half strength, for bricks that react differently to a weak hit.
    TestHitter m_Large{1.0f};
    TestHitter m_Small{0.5f};
};
