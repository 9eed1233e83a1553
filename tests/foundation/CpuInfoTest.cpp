/*
 * Runs the processor detection against a made-up processor, so that names, speed classes and
 * feature bits do not depend on the machine running the tests. A test fills g_fake, Detect packs
 * the version word and installs the two fake probe functions, and DetectCPU then reads the leaves
 * through them. The last test drops the fakes and examines the real processor.
 */
#include "foundation/CpuInfo.h"
#include "foundation/TestSeams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The processor a test describes: leaf 0, leaf 1 and the extended leaves.
struct FakeProcessor
{
    bool hasCpuId = true;
    // Twelve characters plus the terminator; Detect overwrites just the twelve, so the final zero
    // stays.
    char vendor[13] = "GenuineIntel";
    uint32_t version = 0;
    uint32_t features = 0;
    uint32_t highestExtended = 0x80000001u;
    uint32_t extendedFeatures = 0;
    uint32_t failingTests = 0; // CpuFeature bits whose test instruction faults
};
// The probe functions receive no context argument, so the processor they describe has to be a
// global.
FakeProcessor g_fake;

bool FakeCpuId(uint32_t leaf, CpuIdWords& words)
{
    if (!g_fake.hasCpuId)
        return false;
    // Leaves without a case below report zeros, and so do the registers a case does not set.
    words = {};
    switch (leaf)
    {
    case 0:
        // The vendor text is spread over ebx, edx and ecx in that order: "Genu", "ineI", "ntel".
        std::memcpy(&words.ebx, g_fake.vendor + 0, 4);
        std::memcpy(&words.edx, g_fake.vendor + 4, 4);
        std::memcpy(&words.ecx, g_fake.vendor + 8, 4);
        break;
    case 1:
        words.eax = g_fake.version;
        words.edx = g_fake.features;
        break;
    case 0x80000000u: words.eax = g_fake.highestExtended; break;
    case 0x80000001u: words.edx = g_fake.extendedFeatures; break;
    }
    return true;
}

bool FakeFeatureTest(uint32_t feature)
{
    return !(g_fake.failingTests & feature);
}

constexpr uint32_t kMmxBit = 1u << 23, kSseBit = 1u << 25, kSse2Bit = 1u << 26, k3DNowBit = 1u << 31;

class CpuInfoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_fake = FakeProcessor{};
        Cpu_SetProbe(FakeCpuId, FakeFeatureTest);
    }
    void TearDown() override
    {
        // Forced vector forms and the probe outlive a test, so both are put back here.
        Cpu_ForceVectorForms(CpuVectorForms::Detected);
        Cpu_SetProbe(nullptr, nullptr);
    }

    // Builds the version word with four bits each for model and stepping: family 6, model 8,
    // stepping 9 gives 0x689. A model or stepping above 15 would spill into the next field, and
    // vendor must hold at least 12 characters. The probe is installed after the fields are filled,
    // so that DetectCPU examines the new values rather than returning an earlier result.
    static const CpuInfo& Detect(const char* vendor, uint32_t family, uint32_t model, uint32_t stepping = 0)
    {
        std::memcpy(g_fake.vendor, vendor, 12);
        g_fake.version = family << 8 | model << 4 | stepping;
        Cpu_SetProbe(FakeCpuId, FakeFeatureTest);
        return DetectCPU();
    }
};

TEST_F(CpuInfoTest, NamesAndSpeedClasses)
{
    // Name and speed class are decided separately: an Intel family 4, model 6 is "Unknown" but
    // still gets class 1. The AMD models without a name here give an empty string instead of
    // "Unknown". The class need not rise with the model: family 15 drops from 8 to 7 between
    // models 2 and 3.
    struct Case
    {
        const char* vendor;
        uint32_t family, model;
        const char* name;
        uint32_t speedClass;
    } const cases[] = {
        {"GenuineIntel", 4, 1, "INTEL 486DX", 1},
        {"GenuineIntel", 4, 6, "Unknown", 1},
        {"GenuineIntel", 5, 4, "INTEL Pentium-MMX", 1},
        {"GenuineIntel", 6, 1, "INTEL Pentium-Pro", 2},
        {"GenuineIntel", 6, 3, "INTEL Pentium-II model 3", 3},
        {"GenuineIntel", 6, 5, "INTEL Pentium-II model 5", 4},
        {"GenuineIntel", 6, 7, "INTEL Pentium-III model 7", 5},
        {"GenuineIntel", 6, 8, "INTEL Pentium-III model 8", 6},
        {"GenuineIntel", 6, 10, "INTEL Pentium-III Xeon model A", 6},
        {"GenuineIntel", 15, 2, "INTEL Pentium 4", 8},
        {"GenuineIntel", 15, 3, "INTEL Pentium 4", 7},
        {"GenuineIntel", 7, 0, "Unknown", 6},
        {"AuthenticAMD", 5, 3, "AMD K5", 1},
        {"AuthenticAMD", 5, 4, "", 1},
        {"AuthenticAMD", 5, 8, "AMD K6-2", 1},
        {"AuthenticAMD", 5, 15, "AMD K6-3", 1},
        {"AuthenticAMD", 6, 2, "AMD ATHLON", 6},
        {"AuthenticAMD", 15, 0, "", 8},
        {"CyrixInstead", 5, 2, "Unknown", 1},
        {"CentaurHauls", 0, 0, "Unknown", 6},
    };
    for (const Case& c : cases)
    {
        const CpuInfo& info = Detect(c.vendor, c.family, c.model, 9);
        EXPECT_STREQ(info.name, c.name) << c.vendor << " " << c.family << "/" << c.model;
        EXPECT_STREQ(info.vendor, c.vendor);
        EXPECT_EQ(Cpu_GetSpeedClass(), c.speedClass) << c.vendor << " " << c.family << "/" << c.model;
        EXPECT_EQ(Cpu_GetFamily(), c.family);
        EXPECT_EQ(Cpu_GetModel(), c.model);
        EXPECT_EQ(Cpu_GetStepping(), 9u);
        EXPECT_EQ(info.detectionLevel, 15u);
    }
}

TEST_F(CpuInfoTest, AFeatureCountsOnlyWhenItsTestRuns)
{
    g_fake.features = kMmxBit | kSseBit | kSse2Bit;
    g_fake.extendedFeatures = k3DNowBit;
    // The feature bits report MMX but its test fails, so it stays in featuresPresent and is left
    // out of featuresUsable, mmx and HasMMX.
    g_fake.failingTests = kCpuFeatureMMX;
    const CpuInfo& info = Detect("AuthenticAMD", 6, 2);
    EXPECT_EQ(info.featuresPresent, uint32_t(kCpuFeatureMMX | kCpuFeatureSSE | kCpuFeatureSSE2 | kCpuFeature3DNow));
    EXPECT_EQ(info.featuresUsable, uint32_t(kCpuFeatureSSE | kCpuFeatureSSE2 | kCpuFeature3DNow));
    EXPECT_EQ(info.mmx, 0);
    EXPECT_FALSE(info.HasMMX());
    EXPECT_EQ(info.sse, 1);

    // Extended features are read only when the extended leaves exist.
    g_fake.failingTests = 0;
    // One below 0x80000000, so leaf 0x80000001 does not count and the 3DNow bit still set in the
    // fake must not be seen.
    g_fake.highestExtended = 0x7FFFFFFFu;
    const CpuInfo& older = Detect("AuthenticAMD", 6, 2);
    EXPECT_EQ(older.featuresPresent, uint32_t(kCpuFeatureMMX | kCpuFeatureSSE | kCpuFeatureSSE2));
    EXPECT_TRUE(older.HasMMX());
}

TEST_F(CpuInfoTest, WithoutIdentificationEverythingStaysZero)
{
    // FakeCpuId now returns false before it writes any words, so the vendor, version and MMX bit
    // set up here must not show in the result.
    g_fake.hasCpuId = false;
    g_fake.features = kMmxBit;
    const CpuInfo& info = Detect("GenuineIntel", 6, 8);
    EXPECT_EQ(info.detectionLevel, 0u);
    EXPECT_EQ(info.featuresPresent, 0u);
    EXPECT_FALSE(info.HasMMX());
    EXPECT_STREQ(info.vendor, "");
    EXPECT_STREQ(info.name, "");
    EXPECT_EQ(Cpu_GetSpeedClass(), 6u); // family 0
}

TEST_F(CpuInfoTest, VectorFormsCanBeForced)
{
    g_fake.features = kMmxBit | kSseBit;
    EXPECT_TRUE(Detect("GenuineIntel", 6, 8).HasMMX());
    Cpu_ForceVectorForms(CpuVectorForms::Off);
    EXPECT_FALSE(DetectCPU().HasMMX());
    EXPECT_EQ(DetectCPU().sse, 0);
    Cpu_ForceVectorForms(CpuVectorForms::Detected);
    EXPECT_TRUE(DetectCPU().HasMMX());

    // Forcing holds across a new detection too.
    g_fake.features = 0;
    // Forcing On changes what HasMMX answers but not the record of the detection: featuresUsable
    // stays 0.
    Cpu_ForceVectorForms(CpuVectorForms::On);
    EXPECT_TRUE(Detect("GenuineIntel", 6, 8).HasMMX());
    EXPECT_EQ(DetectCPU().featuresUsable, 0u);
}

TEST(CpuInfoProcessor, TheRealProcessorIsExaminedOnce)
{
    // This test does not use the fixture, so it selects the real processor itself.
    Cpu_SetProbe(nullptr, nullptr);
    const CpuInfo& info = DetectCPU();
#if defined(__x86_64__)
    // Every 64-bit x86 processor has MMX, SSE and SSE2.
    EXPECT_EQ(info.detectionLevel, 15u);
    EXPECT_EQ(std::strlen(info.vendor), 12u);
    EXPECT_TRUE(info.HasMMX());
    EXPECT_EQ(info.featuresUsable & 7u, 7u);
#else
    EXPECT_FALSE(info.HasMMX());
#endif
    EXPECT_EQ(&DetectCPU(), &info);
}

} // namespace
