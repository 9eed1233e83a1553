#pragma once
// Scenes drawn with the project's font at a screen depth (16 or 32) with the
// vector blend forms forced off or on; a fresh toolkit around each.
#include <gtest/gtest.h>

#include <tuple>

#include "foundation/CpuInfo.h"
#include "foundation/TestSeams.h"
#include "tests/images/FontTestHelpers.h"
#include "platform/TestSeams.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

class UiSceneTest : public testing::TestWithParam<std::tuple<uint32_t, CpuVectorForms>>
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        Cpu_ForceVectorForms(std::get<1>(GetParam()));
        JWindow_ResetToolkit();
    }
    void TearDown() override
    {
        JWindow_ResetToolkit();
        Cpu_ForceVectorForms(CpuVectorForms::Detected);
    }
    // The project's face at this size, as the toolkit's default font.
    DefaultFont& UseSceneFont(float points = 11.0f)
    {
        font_.SetPointSize(points);
        JWindow_GetToolkit().defaultFont = &font_;
        return font_;
    }
    static uint32_t Depth() { return std::get<0>(GetParam()); }
    // An 8 x 8 texture of stripes in two colours as both window textures:
    // 16-bit at 16 bits, 24-bit at 32 (as the windowed display draws them).
    void UseStripedWindowTexture()
    {
        texture_.Create(8, 8, Depth() == 32 ? 24 : 16);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const FrameRect texel{x, y, x + 1, y + 1};
                texture_.FillRect(&texel, (x + 2 * y) % 5 < 2 ? CColor(90, 70, 50) : CColor(120, 100, 80));
            }
        JWindowToolkit& toolkit = JWindow_GetToolkit();
        toolkit.texturesTaken = true;
        toolkit.windowTexture = &texture_;
        toolkit.inactiveWindowTexture = &texture_;
    }
    static bool VectorForms() { return std::get<1>(GetParam()) == CpuVectorForms::On; }
    // The pinned hash of this depth and form: at 16 bits the vector form of
    // the text blend rounds its own way.
    static uint64_t Expected(uint64_t at32, uint64_t at16Plain, uint64_t at16Vector)
    {
        if (Depth() == 32)
            return at32;
        return VectorForms() ? at16Vector : at16Plain;
    }

    ScopedFontData data_;
    DefaultFont font_;
    ScopedScreenDepth depth_{std::get<0>(GetParam())};
    FakeClock clock_;
    ScopedClockSource clockSource_{&clock_};
    CFrame texture_;
};

#define PINNED_SCENE_DEPTHS_AND_FORMS(suite)                                                                           \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        DepthsAndForms, suite,                                                                                         \
        testing::Combine(testing::Values(16u, 32u), testing::Values(CpuVectorForms::Off, CpuVectorForms::On)))
