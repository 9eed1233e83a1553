/*
 * Reads the processor's identification once, confirms the reported vector extensions by running an
 * instruction of each, and keeps the result in one static record. DetectCPU is the way in: it
 * fills the record when needed and then applies the forced vector setting, and the family, model,
 * stepping and speed class queries go through it. The detected MMX and SSE results are also kept
 * apart from the record, so forcing them on or off can be undone without a new detection.
 * Replacing the probe functions makes the next query detect again.
 */
#include "foundation/CpuInfo.h"
#include "foundation/TestSeams.h"

#include <cstring>
#include <initializer_list>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define PELLORIN_X86 1
#endif

namespace
{
#if PELLORIN_X86
bool ProcessorCpuId(uint32_t leaf, CpuIdWords& words)
{
    // Zero here means that the processor has no cpuid instruction to run.
    if (__get_cpuid_max(0, nullptr) == 0)
        return false;
    __cpuid(leaf, words.eax, words.ebx, words.ecx, words.edx);
    return true;
}

// Each test runs only when the processor reports the feature. Linux saves
// the vector state of every extension the processor reports, so a reported
// instruction runs; the test stays as the check that it really does.
bool ProcessorFeatureTest(uint32_t feature)
{
    switch (feature)
    {
    // MMX shares its registers with the x87 unit; emms marks them free again so that later
    // floating-point code works.
    case kCpuFeatureMMX: __asm__ __volatile__("pxor %%mm0, %%mm0\n\temms" ::: "mm0"); return true;
    case kCpuFeatureSSE: __asm__ __volatile__("xorps %%xmm0, %%xmm0" ::: "xmm0"); return true;
    case kCpuFeatureSSE2: __asm__ __volatile__("xorpd %%xmm0, %%xmm0" ::: "xmm0"); return true;
    case kCpuFeature3DNow: __asm__ __volatile__("femms\n\tpfrcp %%mm0, %%mm0\n\tfemms" ::: "mm0"); return true;
    default: return false;
    }
}
#else
bool ProcessorCpuId(uint32_t, CpuIdWords&)
{
    return false;
}

bool ProcessorFeatureTest(uint32_t)
{
    return false;
}
#endif

// Detection calls the processor through these two pointers, so Cpu_SetProbe can substitute other
// answers.
CpuIdFunction g_cpuid = ProcessorCpuId;
CpuFeatureTestFunction g_featureTest = ProcessorFeatureTest;
CpuVectorForms g_forced = CpuVectorForms::Detected;

CpuInfo g_info;
// What detection found, untouched by forcing; ApplyVectorForms copies these back for the Detected
// setting.
uint8_t g_detectedMmx = 0;
uint8_t g_detectedSse = 0;
bool g_detected = false;

// Changes just the mmx and sse fields; the present and usable feature bits go on telling what
// detection found, even when a form is forced on.
void ApplyVectorForms()
{
    switch (g_forced)
    {
    case CpuVectorForms::Detected:
        g_info.mmx = g_detectedMmx;
        g_info.sse = g_detectedSse;
        break;
    case CpuVectorForms::Off:
        g_info.mmx = 0;
        g_info.sse = 0;
        break;
    case CpuVectorForms::On:
        g_info.mmx = 1;
        g_info.sse = 1;
        break;
    }
}

void Detect()
{
    // Starts from zeros, so when cpuid is unavailable the record has empty texts, no features and
    // detection level 0.
    g_info = CpuInfo{};
    g_detectedMmx = 0;
    g_detectedSse = 0;

    CpuIdWords words{};
    if (!g_cpuid(0, words))
        return;
    // Leaf 0 spreads the vendor text over ebx, edx and ecx in that order: "Genu", "ineI", "ntel".
    std::memcpy(g_info.vendor + 0, &words.ebx, 4);
    std::memcpy(g_info.vendor + 4, &words.edx, 4);
    std::memcpy(g_info.vendor + 8, &words.ecx, 4);
    g_info.vendor[12] = 0;

    CpuIdWords version{};
    g_cpuid(1, version);
    CpuIdWords extended{};
    CpuIdWords highest{};
    // The extended leaf is asked for once the processor reports that it has that range; otherwise
    // extended stays zero and 3DNow counts as absent.
    if (g_cpuid(0x80000000u, highest) && highest.eax >= 0x80000000u)
        g_cpuid(0x80000001u, extended);

    uint32_t present = 0;
    if (version.edx & (1u << 23))
        present |= kCpuFeatureMMX;
    if (version.edx & (1u << 25))
        present |= kCpuFeatureSSE;
    if (version.edx & (1u << 26))
        present |= kCpuFeatureSSE2;
    if (extended.edx & (1u << 31))
        present |= kCpuFeature3DNow;

    uint32_t usable = 0;
    // The && keeps a test from running for an unreported feature, where its instruction could be
    // illegal.
    for (uint32_t feature : {kCpuFeatureMMX, kCpuFeatureSSE, kCpuFeatureSSE2, kCpuFeature3DNow})
        if ((present & feature) && g_featureTest(feature))
            usable |= feature;

    g_info.featuresPresent = present;
    g_info.featuresUsable = usable;
    // For example eax 0x686 gives family 6, model 8 and stepping 6, which IntelName turns into
    // "INTEL Pentium-III model 8".
    g_info.family = (version.eax >> 8) & 15;
    g_info.model = (version.eax >> 4) & 15;
    g_info.stepping = version.eax & 15;
    // The zeroed record supplies the terminator that strncpy leaves out when it fills its count.
    // The longest name in the tables, "INTEL Pentium-III Xeon model A", has 30 characters and just
    // fits the 31 bytes.
    std::strncpy(g_info.name, Cpu_LookUpName(g_info.vendor, g_info.family, g_info.model), sizeof g_info.name - 1);
    g_info.detectionLevel = 15;

    g_detectedMmx = (present & usable & kCpuFeatureMMX) ? 1 : 0;
    g_detectedSse = (present & usable & kCpuFeatureSSE) ? 1 : 0;
}

// A model missing from its family's list breaks out to the common "Unknown" at the end.
const char* IntelName(uint32_t family, uint32_t model)
{
    switch (family)
    {
    case 4:
        switch (model)
        {
        case 0:
        case 1: return "INTEL 486DX";
        case 2: return "INTEL 486SX";
        case 3: return "INTEL 486DX2";
        case 4: return "INTEL 486SL";
        case 5: return "INTEL 486SX2";
        case 7: return "INTEL 486DX2E";
        case 8: return "INTEL 486DX4";
        }
        break;
    case 5:
        if (model >= 1 && model <= 3)
            return "INTEL Pentium";
        if (model == 4)
            return "INTEL Pentium-MMX";
        break;
    case 6:
        switch (model)
        {
        case 1: return "INTEL Pentium-Pro";
        case 3: return "INTEL Pentium-II model 3";
        case 5: return "INTEL Pentium-II model 5";
        case 6: return "INTEL Celeron";
        case 7: return "INTEL Pentium-III model 7";
        case 8: return "INTEL Pentium-III model 8";
        case 10: return "INTEL Pentium-III Xeon model A";
        case 11: return "INTEL Pentium-III model B";
        }
        break;
    case 15: return "INTEL Pentium 4";
    }
    return "Unknown";
}

// Combinations without an entry, such as family 5 with model 4, give an empty name, where
// IntelName gives "Unknown".
const char* AmdName(uint32_t family, uint32_t model)
{
    if (family == 4)
        return "AMD Am486";
    if (family == 6)
        return "AMD ATHLON";
    if (family == 5)
    {
        if (model <= 3)
            return "AMD K5";
        if (model == 6 || model == 7)
            return "AMD K6";
        if (model == 8)
            return "AMD K6-2";
        if (model >= 9)
            return "AMD K6-3";
    }
    return "";
}
} // namespace

const char* Cpu_LookUpName(const char* vendor, uint32_t family, uint32_t model)
{
    if (std::strcmp(vendor, "GenuineIntel") == 0)
        return IntelName(family, model);
    if (std::strcmp(vendor, "AuthenticAMD") == 0)
        return AmdName(family, model);
    return "Unknown";
}

// The reference stays good for the whole run, but its contents change when vector forms are forced
// or a new probe is detected. A failed detection counts as done and is not tried again.
const CpuInfo& DetectCPU()
{
    if (!g_detected)
    {
        Detect();
        g_detected = true;
        ApplyVectorForms();
    }
    return g_info;
}

uint32_t Cpu_GetFamily()
{
    return DetectCPU().family;
}

uint32_t Cpu_GetModel()
{
    return DetectCPU().model;
}

uint32_t Cpu_GetStepping()
{
    return DetectCPU().stepping;
}

// Unlisted processors get class 6, as does family 0 after a failed detection. In family 15 the
// lower models rank higher: model 2 gives 8, model 3 gives 7.
uint32_t Cpu_GetSpeedClass()
{
    const uint32_t family = Cpu_GetFamily();
    const uint32_t model = Cpu_GetModel();
    if (family >= 1 && family <= 5)
        return 1;
    if (family == 6)
    {
        switch (model)
        {
        case 1: return 2;
        case 3: return 3;
        case 5: return 4;
        case 7: return 5;
        }
        return 6;
    }
    if (family == 15)
        return model <= 2 ? 8 : 7;
    return 6;
}

void Cpu_SetProbe(CpuIdFunction cpuid, CpuFeatureTestFunction featureTest)
{
    // Null puts the built-in function back. The forced vector setting survives and is applied
    // again after the next detection.
    g_cpuid = cpuid ? cpuid : ProcessorCpuId;
    g_featureTest = featureTest ? featureTest : ProcessorFeatureTest;
    g_detected = false;
}

void Cpu_ForceVectorForms(CpuVectorForms forms)
{
    g_forced = forms;
    // Before the first detection the choice is just stored; DetectCPU applies it later.
    if (g_detected)
        ApplyVectorForms();
}
