#pragma once
// What the processor offers: vendor, generation and the vector extensions
// the pixel routines may use. Examined once, on the first DetectCPU.
#include <cstdint>

enum CpuFeature : uint32_t
{
    kCpuFeatureMMX = 1u << 0,
    kCpuFeatureSSE = 1u << 1,
    kCpuFeatureSSE2 = 1u << 2,
    kCpuFeature3DNow = 1u << 3,
};

struct CpuInfo
{
    uint8_t mmx;              // 1 when MMX is reported and its test ran
    uint8_t sse;              // 1 when SSE is reported and its test ran
    char vendor[13];          // "GenuineIntel", "AuthenticAMD", ...
    char name[31];            // from the name table; may be empty
    uint32_t family;          // bits 8-11 of the version information
    uint32_t model;           // bits 4-7
    uint32_t stepping;        // bits 0-3
    uint32_t featuresPresent; // CpuFeature bits the processor reports
    uint32_t featuresUsable;  // those whose test instruction ran
    uint32_t detectionLevel;  // 15 after a successful detection

    // The pixel routines choose their vector forms from this.
    bool HasMMX() const { return mmx != 0; }
};

// The record, filled on the first call.
const CpuInfo& DetectCPU();

uint32_t Cpu_GetFamily();
uint32_t Cpu_GetModel();
uint32_t Cpu_GetStepping();
// Generation class 1 (486/Pentium) to 8 (early Pentium 4).
uint32_t Cpu_GetSpeedClass();

// Names by vendor, family and model, as detection gives them.
const char* Cpu_LookUpName(const char* vendor, uint32_t family, uint32_t model);
