// Particle generators: defaults, weights, the file forms and the list "Particle Generators".
#include "game/play/CParticleGeneratorInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/play/PlayTestHelpers.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{
// The sequence list holds "!None", "Spark" and "Smoke" for the tests' particle types.
class ParticleGeneratorTest : public ::testing::Test
{
protected:
    // The sequence list is shared by the whole program, so it is emptied before the three names go
    // in. "!None" is added first because a new CParticleType refers to index 0.
    ParticleGeneratorTest()
    {
        PreparePlayTests();
        SequenceList& sequences = GetSequenceList();
        sequences.RemoveAll();
        for (const char* name : {"!None", "Spark", "Smoke"})
            sequences.AddItem(DString(name));
    }
    // The list outlives the fixture, so these names must not stay behind for other tests.
    ~ParticleGeneratorTest() override { GetSequenceList().RemoveAll(); }

    // An unknown name gives 0xFFFFFFFF, which cannot be mistaken for the index of one of the three
    // sequences.
    static uint32_t SequenceIndex(const char* name) { return GetSequenceList().Find(name, 0xFFFFFFFFu); }
};

// Wraps property lines in the class name and braces of the text form. Each line passed in must end
// with its own CRLF, since the closing brace follows directly.
std::string GeneratorText(const char* lines)
{
    return std::string("CParticleGeneratorInfo\r\n{\r\n") + lines + "}\r\n";
}

TEST_F(ParticleGeneratorTest, NewGeneratorHasTheDefaultsAndWeighsNothing)
{
    CParticleGeneratorInfo generator;
    EXPECT_EQ(generator.m_Particles, 4u);
    EXPECT_FLOAT_EQ(generator.m_Velocity, 30.0f);
    // A full turn in radians, so by default the cone covers every direction.
    EXPECT_EQ(generator.m_ConeAngle, 6.2831855f);
    EXPECT_EQ(generator.m_ParticleTypeCount, 0u);
    EXPECT_EQ(generator.GetTotalWeight(), 0u);

    CParticleType type;
    EXPECT_EQ(type.m_Weight, 10u);
    EXPECT_EQ(type.m_ParticleType, 0u);
}

TEST_F(ParticleGeneratorTest, TotalWeightIsTheSumOfTheTypesWeights)
{
    CParticleGeneratorInfo generator;
    generator.AddParticleType(SequenceIndex("Spark"), 10);
    generator.AddParticleType(SequenceIndex("Smoke"), 5);
    // A type of weight 0 still takes an entry, and the repeated "Spark" is not merged with the
    // first: three entries, 10 + 5 + 0 = 15.
    generator.AddParticleType(SequenceIndex("Spark"), 0);
    EXPECT_EQ(generator.m_ParticleTypeCount, 3u);
    EXPECT_EQ(generator.GetTotalWeight(), 15u);
}

TEST_F(ParticleGeneratorTest, ConeAngleTypedInDegreesIsStoredInRadians)
{
    CParticleGeneratorInfo generator;
    // The cast checks nothing at run time, so "Cone Angle" has to be a float property. A failed
    // lookup stays null through it and stops at the assertion below.
    auto* cone =
        static_cast<CFloatProperty*>(CParticleGeneratorInfo::SGetClassInfo()->FindProperty("Cone Angle", nullptr));
    ASSERT_NE(cone, nullptr);
    EXPECT_STREQ(cone->GetUnitLabel().CStr(), "Deg");
    // 90 * pi / 180 = 1.5707964; the unit label and the conversion have to agree.
    cone->FromDisplayText(&generator, DString("90"));
    EXPECT_EQ(generator.m_ConeAngle, 1.5707964f);
}

TEST_F(ParticleGeneratorTest, FileWithoutParticleTypesLoadsEmpty)
{
    TempFolder dir;
    dir.WriteText("a.PGen", GeneratorText("\tParticles=12\r\n\tVelocity=120\r\n"));
    CParticleGeneratorInfo generator;
    // Loading must drop this entry although the file never mentions particle types; otherwise the
    // total weight would still be 3.
    generator.AddParticleType(SequenceIndex("Spark"), 3);
    ASSERT_TRUE(generator.LoadFromFile(dir.File("a.PGen").c_str(), 0x20));
    EXPECT_EQ(generator.m_Particles, 12u);
    EXPECT_FLOAT_EQ(generator.m_Velocity, 120.0f);
    EXPECT_EQ(generator.m_ParticleTypeCount, 0u);
    EXPECT_EQ(generator.GetTotalWeight(), 0u);
}

TEST_F(ParticleGeneratorTest, TextFormSavesLoadsAndSavesTheSameBytes)
{
    TempFolder dir;
    CParticleGeneratorInfo generator;
    generator.m_Particles = 9;
    generator.m_ConeAngle = 1.5f;
    // A nonzero value, so that the 0 found after loading shows the field was left out and not
    // merely equal.
    generator.AddParticleType(SequenceIndex("Spark"), 7)->m_Reserved = 5;
    generator.AddParticleType(SequenceIndex("Smoke"), 2);
    ASSERT_TRUE(generator.SaveToFile(dir.File("a.PGen").c_str(), 0x20));
    const std::string text = dir.ReadText("a.PGen");
    // The type is written by its sequence's name, not its index, so the file does not depend on
    // the order of the sequence list.
    EXPECT_NE(text.find("Particle Type=Smoke"), std::string::npos) << text;

    CParticleGeneratorInfo back;
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.PGen").c_str(), 0x20));
    ASSERT_EQ(back.m_ParticleTypeCount, 2u);
    EXPECT_EQ(back.m_ParticleTypes[0].m_ParticleType, SequenceIndex("Spark"));
    EXPECT_EQ(back.m_ParticleTypes[1].m_Weight, 2u);
    // The unnamed field has no line of its own in the text form.
    EXPECT_EQ(back.m_ParticleTypes[0].m_Reserved, 0u);
    EXPECT_EQ(back.GetTotalWeight(), 9u);
    ASSERT_TRUE(back.SaveToFile(dir.File("b.PGen").c_str(), 0x20));
    EXPECT_EQ(text, dir.ReadText("b.PGen"));
}

TEST_F(ParticleGeneratorTest, BinaryFormCarriesEveryFieldAndFailsCleanlyWhenCut)
{
    CParticleGeneratorInfo generator;
    generator.m_Velocity = 45.5f;
    // Unlike the text form, the binary form has to bring this value back.
    generator.AddParticleType(SequenceIndex("Smoke"), 4)->m_Reserved = 6;
    MemoryObjectFile file;
    generator.WriteBinary(&file);
    // Writing leaves the position at the end, so reading needs a rewind.
    file.Seek(0);
    CParticleGeneratorInfo back;
    ASSERT_TRUE(back.ReadBinary(&file));
    EXPECT_TRUE(back.IsEqual(&generator));
    ASSERT_EQ(back.m_ParticleTypeCount, 1u);
    EXPECT_EQ(back.m_ParticleTypes[0].m_Reserved, 6u);

    MemoryObjectFile again;
    back.WriteBinary(&again);
    EXPECT_EQ(again.Bytes(), file.Bytes());
    const std::string bytes = file.Bytes();
    // Three bytes short, the data ends before the last value is complete, and the read has to
    // report that.
    MemoryObjectFile cut(bytes.substr(0, bytes.size() - 3));
    CParticleGeneratorInfo broken;
    EXPECT_FALSE(broken.ReadBinary(&cut));
}

TEST_F(ParticleGeneratorTest, ListLoadsOnFirstUseAndGivesItemZeroPastTheEnd)
{
    TempFolder dir;
    dir.WriteText("Resources/!None.PGen", GeneratorText("\tParticles=0\r\n"));
    dir.WriteText("Resources/Particles/Brick Break.PGen",
                  GeneratorText("\tParticles=8\r\n\tParticle Types=Array\r\n\t{\r\n\t\tArray Item=CParticleType\r\n"
                                "\t\t{\r\n\t\t\tParticle Type=Spark\r\n\t\t\tWeight=3\r\n\t\t}\r\n\t}\r\n"));
    // Items are read from disk when first asked for, so the data folder has to stay in place while
    // the list is used, not just during Setup.
    ScopedDataFolder data(dir.Path());
    PGenArray& list = GetParticleGeneratorList();
    list.Setup("Particle Generators", "Resources", 0);
    // Setup also finds the file in the "Particles" subfolder. It only lists the items: the name
    // can be read while item 1 is still unloaded.
    ASSERT_EQ(list.GetCount(), 2u);
    DString name;
    EXPECT_STREQ(list.GetNameAt(&name, 0)->CStr(), "!None");
    EXPECT_FALSE(list.IsItemLoaded(1));

    CParticleGeneratorInfo* brick = list.GetAt(1);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->m_Particles, 8u);
    EXPECT_EQ(brick->GetTotalWeight(), 3u);
    // With two items, index 2 is one past the end and yields "!None", a generator of 0 particles,
    // instead of null.
    EXPECT_EQ(list.GetAt(2), list.GetAt(0));
    EXPECT_EQ(list.GetAt(0)->m_Particles, 0u);

    // Item 1 is loaded by now, so the list is set up afresh to show that LoadAll itself loads
    // both.
    list.RemoveAll();
    list.Setup("Particle Generators", "Resources", 0);
    list.LoadAll();
    EXPECT_TRUE(list.IsItemLoaded(0));
    EXPECT_TRUE(list.IsItemLoaded(1));
    // The list is global and its files vanish with the temporary folder, so no items may remain.
    list.RemoveAll();
}

} // namespace
