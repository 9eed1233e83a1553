#include "blit/RleRenderers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "blit/CNormalBlitType.h"
#include "blit/CTransparentMaskBlitType.h"
#include "blit/NormalBlitters.h"
#include "blit/RunSpanTables.h"
#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/CpuInfo.h"
#include "foundation/FileFlags.h"
#include "foundation/TestSeams.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"
#include "tests/support/FrameHash.h"
#include "tests/support/RleFrames.h"

namespace
{
class RleRenderersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildPixelTables();
        RegisterBlitTypes();
    }
    void TearDown() override
    {
        Cpu_ForceVectorForms(CpuVectorForms::Detected);
        InstallSpanTables();
        GetNormalBlitType()->SetOpacity(1.0f);
        GetTransparentMaskBlitType()->SetOpacity(1.0f);
    }
};

// A sprite of 5-6-5 values with opaque, translucent and clear pixels, long
// equal stretches (fills) and noise (literals).
struct Sprite
{
    std::vector<uint32_t> values;
    std::vector<uint8_t> alpha;
    uint32_t width, height;

    Sprite(uint32_t w, uint32_t h, uint32_t seed) : values(size_t(w) * h), alpha(size_t(w) * h), width(w), height(h)
    {
        std::mt19937 random(seed);
        for (size_t i = 0; i < values.size(); ++i)
        {
            const uint32_t r = random();
            const bool flat = (i / 23) % 3 == 0;
            values[i] = flat ? 0x7BEF : (r & 0xFFFF);
            const uint32_t kind = (r >> 16) % 8;
            alpha[i] = kind < 2 ? 0 : kind < 5 ? 255 : uint8_t(1 + (r >> 20) % 254);
            if (flat)
                alpha[i] = (i / 70) % 2 ? 255 : 100;
        }
    }
    void MakeFrame(CFrame& frame, uint32_t depth) const
    {
        MakeRleAlphaFrame(frame, values.data(), alpha.data(), width, height, depth);
    }
};

void FillPattern(CFrame& frame)
{
    const uint64_t bytes = frame.GetPixelBufferSize();
    uint8_t* p = frame.GetBits();
    for (uint64_t i = 0; i < bytes; ++i)
        p[i] = uint8_t(i * 37 + 11);
}

TEST_F(RleRenderersTest, EmptyRunsDrawNothingAndKeepThePointersInStep)
{
    // 0x40: no pixels, no alpha; 0x00: one pixel and one alpha byte, nothing
    // drawn; 0x80: nothing. Then a literal of 2 and a fill of 2.
    const uint8_t row[] = {0x40, 0x00, 0x11, 0x11, 0x80, 0x42, 0x1F, 0x00, 0xE0, 0x07, 0x02, 0x00, 0xF8, 0x81};
    const uint8_t alphaRow[] = {9, 10, 20, 30};
    const FrameRect rect{0, 0, 5, 1};
    for (RleRowFunction function : {&DrawRle16AlphaRowTo32, &DrawRle16AlphaRowTo32Clipped})
    {
        uint8_t dest[5 * 4];
        std::memset(dest, 0xAA, sizeof dest);
        function(row, alphaRow, &rect, dest, &rect);
        const uint32_t expectedAlpha[4] = {10, 20, 30, 30};
        const uint8_t expectedBlue[4] = {255, 0, 0, 0};
        for (uint32_t x = 0; x < 4; ++x)
        {
            EXPECT_EQ(dest[4 * x + 3], expectedAlpha[x]) << x;
            EXPECT_EQ(dest[4 * x], expectedBlue[x]) << x;
        }
        EXPECT_EQ(dest[16], 0xAA); // the final skip
    }
}

TEST_F(RleRenderersTest, ClippedRowsCutRunsAtTheRectangle)
{
    // A literal of 4 (alpha 1..4) from column 0, a fill of 4 (alpha 5) from
    // column 4. Columns 2 to 5 drawn: the literal's last two pixels with
    // their own alpha, the fill cut at column 6.
    const uint8_t row[] = {0x44, 1, 0, 2, 0, 3, 0, 4, 0, 0x04, 5, 0};
    const uint8_t alphaRow[] = {1, 2, 3, 4, 5};
    const FrameRect source{2, 0, 6, 1};
    const FrameRect dest{2, 0, 6, 1};
    uint8_t out[8 * 4] = {};
    DrawRle16AlphaRowTo32Clipped(row, alphaRow, &source, out, &dest);
    const uint8_t expectedAlpha[8] = {0, 0, 3, 4, 5, 5, 0, 0};
    for (uint32_t x = 0; x < 8; ++x)
        EXPECT_EQ(out[4 * x + 3], expectedAlpha[x]) << x;
    EXPECT_EQ(out[4 * 2], Expand5To8[3]);
    // A source rectangle starting inside the frame still decodes from the
    // row's first opcode: source column 3 lands on destination column 0.
    const FrameRect inner{3, 0, 5, 1};
    const FrameRect toLeft{0, 0, 2, 1};
    std::memset(out, 0, sizeof out);
    DrawRle16AlphaRowTo32Clipped(row, alphaRow, &inner, out, &toLeft);
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(out[7], 5);
    EXPECT_EQ(out[11], 0);
}

// Whole rows and clipped rows over the full width give the same pixels, at
// every destination depth and opacity path, plain and vector tables.
TEST_F(RleRenderersTest, WholeAndClippedRowsAgreeOverTheFullWidth)
{
    const Sprite sprite(150, 7, 5);
    for (CpuVectorForms forms : {CpuVectorForms::Off, CpuVectorForms::On})
    {
        Cpu_ForceVectorForms(forms);
        InstallSpanTables();
        CFrame rle;
        sprite.MakeFrame(rle, 16);
        const FrameRect rect{0, 0, 150, 7};
        const struct
        {
            BlitterFunction blitter;
            uint32_t depth;
            float opacity;
            RleRowFunction opaqueRow, alphaRow;
        } cases[] = {
            {&BlitRleAlpha16To16, 16, 1.0f, &DrawRle16RowClipped, &DrawRle16AlphaRowClipped},
            {&BlitRleAlpha16To16, 16, 0.4f, &DrawRle16OpacityRowClipped, &DrawRle16AlphaOpacityRowClipped},
            {&BlitRleAlpha16To16Mmx, 16, 1.0f, &DrawRle16RowClipped, &DrawRle16AlphaRowClippedMmx},
            {&BlitRleAlpha16To16Mmx, 16, 0.4f, &DrawRle16OpacityRowClippedMmx, &DrawRle16AlphaOpacityRowClippedMmx},
            {&BlitRleAlpha16To24, 24, 0.5f, &DrawRle16RowTo24Clipped, &DrawRle16AlphaRowTo24Clipped},
            {&BlitRleAlpha16To32, 32, 1.0f, &DrawRle16RowTo32Clipped, &DrawRle16AlphaRowTo32Clipped},
        };
        for (const auto& c : cases)
        {
            CBlitType type;
            type.SetOpacity(c.opacity);
            CFrame whole, clipped;
            whole.Create(150, 7, c.depth);
            clipped.Create(150, 7, c.depth);
            FillPattern(whole);
            FillPattern(clipped);
            c.blitter(&rle, &rect, &whole, &rect, &type); // full width: the whole-row path
            DrawRleAlphaPasses(&rle, &rect, &clipped, &rect, c.opaqueRow, c.alphaRow);
            EXPECT_EQ(FrameHash(whole), FrameHash(clipped)) << c.depth << " " << c.opacity;
        }
    }
}

// Translucent pixels whose alpha plane is missing are passed over, whole or
// clipped: the opaque pixels alone are drawn.
TEST_F(RleRenderersTest, TranslucentPlaneWithoutAlphaBytesIsPassedOver)
{
    const Sprite sprite(40, 9, 3);
    CFrame rle;
    sprite.MakeFrame(rle, 16);
    uint8_t* alphaBytes = rle.GetPlane3Bits();
    uint32_t* alphaByteRows = rle.GetPlane3RowOffsets();
    uint8_t* translucent = rle.GetPlane4Bits();
    uint32_t* translucentRows = rle.GetPlane4RowOffsets();
    ASSERT_TRUE(alphaBytes && translucent);
    for (const FrameRect rect : {FrameRect{0, 0, 40, 9}, FrameRect{5, 1, 33, 8}})
    {
        CFrame withoutAlpha, opaqueOnly;
        for (CFrame* f : {&withoutAlpha, &opaqueOnly})
        {
            f->Create(40, 9, 16);
            FillPattern(*f);
        }
        auto draw = [&](CFrame& into) {
            FrameRect from = rect, to = rect;
            into.Blit(&rle, &from, &to, GetNormalBlitType());
        };
        rle.SetPlane(3, nullptr, nullptr);
        draw(withoutAlpha);
        rle.SetPlane(4, nullptr, nullptr);
        draw(opaqueOnly);
        rle.SetPlane(3, alphaBytes, alphaByteRows);
        rle.SetPlane(4, translucent, translucentRows);
        EXPECT_EQ(FrameHash(withoutAlpha), FrameHash(opaqueOnly)) << rect.left;
    }
}

// Drawing into a small frame that clips the sprite gives exactly the
// corresponding window of the sprite drawn whole into a large frame. (The
// vector tables blend in groups of four along a run, so a run cut at the
// edge may round differently there: the plain forms are compared.)
TEST_F(RleRenderersTest, ClippedBlitsMatchTheWholeDraw)
{
    Cpu_ForceVectorForms(CpuVectorForms::Off);
    CNormalBlitType normal;
    CTransparentMaskBlitType mask;
    const Sprite sprite(70, 20, 9);
    for (uint32_t depth : {16u, 24u})
    {
        CFrame rle;
        sprite.MakeFrame(rle, depth);
        for (uint32_t destDepth : {depth, 32u})
        {
            CBlitType* type = depth == 24 ? static_cast<CBlitType*>(&mask) : &normal;
            CFrame big;
            big.Create(100, 40, destDepth);
            FillPattern(big);
            CFrame reference;
            reference.Create(100, 40, destDepth);
            reference.CopyFrom(&big);
            reference.DrawAt(&rle, 10, 5, type);
            for (const FrameRect window :
                 {FrameRect{0, 0, 25, 40}, FrameRect{31, 8, 52, 19}, FrameRect{60, 0, 100, 30}})
            {
                CFrame small;
                small.Create(uint32_t(window.right - window.left), uint32_t(window.bottom - window.top), destDepth);
                small.CopyRectFrom(&big, &window);
                small.DrawAt(&rle, 10 - window.left, 5 - window.top, type);
                CFrame expected;
                expected.Create(uint32_t(window.right - window.left), uint32_t(window.bottom - window.top), destDepth);
                expected.CopyRectFrom(&reference, &window);
                EXPECT_EQ(FrameHash(small), FrameHash(expected)) << depth << "->" << destDepth << " " << window.left;
            }
        }
    }
}

TEST_F(RleRenderersTest, EightBitPlanesAreDrawnByTheirLevel)
{
    // Plane p marks column p with index 10 + p.
    std::vector<uint8_t> planes[5];
    for (uint32_t p = 0; p < 5; ++p)
    {
        planes[p].assign(5, 0);
        planes[p][p] = uint8_t(10 + p);
    }
    CFrame rle;
    MakeRle8Frame(rle, planes, 5, 1);
    uint32_t saved[256];
    std::memcpy(saved, PaletteTo565Table, sizeof saved);
    for (uint32_t i = 0; i < 256; ++i)
        PaletteTo565Table[i] = i;
    const struct
    {
        float opacity;
        bool drawn[5]; // by plane
    } cases[] = {
        {1.0f, {true, true, true, true, true}},       // step 0: plane 1 at level 4
        {0.6f, {true, false, false, true, true}},     // step 2: planes 0, 4, 3
        {0.2f, {true, false, false, false, false}},   // step 4: plane 0 only
        {0.15f, {false, false, false, false, false}}, // step 5: nothing
    };
    for (const auto& c : cases)
    {
        CFrame dest;
        dest.Create(5, 1, 16);
        GetNormalBlitType()->SetOpacity(c.opacity);
        dest.DrawAt(&rle, 0, 0, GetNormalBlitType());
        for (uint32_t p = 0; p < 5; ++p)
        {
            uint16_t v;
            std::memcpy(&v, dest.GetBits() + 2 * p, 2);
            EXPECT_EQ(v, c.drawn[p] ? 10 + p : 0) << c.opacity << " plane " << p;
        }
    }
    // Into 8 bits at step 0 plane 0 is copied; the blend levels draw nothing
    // while their tables are empty.
    CFrame dest8;
    dest8.Create(5, 1, 8);
    GetNormalBlitType()->SetOpacity(1.0f);
    dest8.DrawAt(&rle, 0, 0, GetNormalBlitType());
    EXPECT_EQ(dest8.GetBits()[0], 10);
    std::memcpy(PaletteTo565Table, saved, sizeof saved);
}

TEST_F(RleRenderersTest, MalformedRowIsRefusedAtLoad)
{
    const Sprite sprite(40, 3, 2);
    CFrame rle;
    sprite.MakeFrame(rle, 16);
    CFile out;
    out.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
    ASSERT_TRUE(rle.WriteFrameFile(&out));
    const uint32_t size = out.GetSize();
    std::vector<uint8_t> good(size);
    out.Seek(0);
    ASSERT_EQ(out.Read(good.data(), size), size);
    {
        CFile in;
        in.AttachStream(new CFileBuf(good.data(), size, false), kFileRead);
        CFrame back;
        ASSERT_TRUE(back.ReadFrameFile(&in));
    }
    // The first opcode of plane 0 (right after the 36-byte header and the
    // plane's length word) made a literal longer than the row.
    std::vector<uint8_t> bad = good;
    bad[36 + 4] = 0x7F;
    CFile in;
    in.AttachStream(new CFileBuf(bad.data(), size, false), kFileRead);
    CFrame back;
    EXPECT_FALSE(back.ReadFrameFile(&in));
    EXPECT_EQ(back.GetBits(), nullptr);
}

// A background and 50 sprites (run-length with alpha, plain 32-bit with
// alpha, colour-keyed 16-bit) through "Transparent Mask" and "Normal", some
// clipped, some faded; vector forms forced on.
TEST_F(RleRenderersTest, FixedSceneMatchesPinnedHashes)
{
    Cpu_ForceVectorForms(CpuVectorForms::On);
    CNormalBlitType normal;
    CTransparentMaskBlitType mask;
    const Sprite a(24, 24, 1), b(40, 16, 2);
    CFrame rleA, rleB, plain32, keyed16;
    a.MakeFrame(rleA, 16);
    b.MakeFrame(rleB, 16);
    plain32.Create(20, 20, 32);
    keyed16.Create(16, 12, 16);
    std::mt19937 random(42);
    for (uint32_t i = 0; i < 400; ++i)
    {
        const uint32_t r = random();
        std::memcpy(plain32.GetBits() + 4 * i, &r, 4);
    }
    for (uint32_t i = 0; i < 16 * 12; ++i)
    {
        const uint16_t v = (i % 5) ? uint16_t(random()) : 0;
        std::memcpy(keyed16.GetBits() + 2 * i, &v, 2);
    }
    const uint64_t expected[2] = {4428546850812822480ull, 10781598852505486346ull};
    const uint32_t depths[2] = {16, 32};
    for (uint32_t d = 0; d < 2; ++d)
    {
        CFrame screen, background;
        screen.Create(160, 120, depths[d]);
        background.Create(160, 120, 16);
        for (uint32_t y = 0; y < 120; ++y)
            for (uint32_t x = 0; x < 160; ++x)
            {
                const uint16_t v = uint16_t((x / 5) << 11 | (y / 2) << 5 | ((x + y) & 31));
                std::memcpy(background.GetBits() + 2 * (y * 160 + x), &v, 2);
            }
        screen.DrawAt(&background, 0, 0, &normal);
        std::mt19937 place(7);
        for (uint32_t i = 0; i < 50; ++i)
        {
            const int x = int(place() % 180) - 20;
            const int y = int(place() % 140) - 20;
            mask.SetOpacity(i % 4 == 3 ? 0.5f : 1.0f);
            CFrame* sprite = i % 5 == 4 ? (depths[d] == 16 ? &keyed16 : &plain32) : i % 2 ? &rleA : &rleB;
            screen.DrawAt(sprite, x, y, &mask);
        }
        EXPECT_EQ(FrameHash(screen), expected[d]) << depths[d];
    }
}
} // namespace
