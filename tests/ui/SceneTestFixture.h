/*
 * Runs each test of a suite over the four pairs of depth and vector forms, with a fresh toolkit
 * and a fake clock.
 */
#pragma once
// Pinned pictures of windows drawn with the project's font: one run per
// screen depth and blend form (vector forms forced off and on).
#include <gtest/gtest.h>

#include <tuple>

#include "foundation/CpuInfo.h"
#include "images/FontTestHelpers.h"
#include "platform/FakeClock.h"
#include "ui/JWindowToolkit.h"

class PinnedSceneTest : public testing::TestWithParam<std::tuple<uint32_t, CpuVectorForms>>
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        Cpu_ForceVectorForms(std::get<1>(GetParam()));
        JWindow_ResetToolkit();
    }
    // The forced forms hold for the whole process, so detection is turned on again for the tests
    // that follow.
    void TearDown() override
    {
        JWindow_ResetToolkit();
        Cpu_ForceVectorForms(CpuVectorForms::Detected);
    }
    uint32_t Depth() const { return std::get<0>(GetParam()); }
    bool VectorForms() const { return std::get<1>(GetParam()) == CpuVectorForms::On; }

    ScopedFontData data_;
    // As a member it is set before SetUp and undone after TearDown, so both run at the tested
    // depth.
    ScopedScreenDepth depth_{std::get<0>(GetParam())};
    FakeClock clock_;
    // Declared after clock_, so it is destroyed first and does not outlast the clock it points to.
    ScopedClockSource clockSource_{&clock_};
};

#define PINNED_SCENE_DEPTHS_AND_FORMS(suite)                                                                      \
    INSTANTIATE_TEST_SUITE_P(DepthsAndForms, suite,                                                               \
                             testing::Combine(testing::Values(16u, 32u),                                          \
                                              testing::Values(CpuVectorForms::Off, CpuVectorForms::On)))
