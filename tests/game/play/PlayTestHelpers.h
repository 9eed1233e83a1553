#pragma once
// Frames, sequences and small behaviours for the play tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "tests/images/FrameTestHelpers.h" // tests/images: PrepareFrameTests, ScopedScreenDepth
#include "foundation/StillHash.h"
#include "foundation/Polygon2D.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteAI.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/CProxyFrame.h"
#include "images/CSequence.h"
#include "images/PixelFormat.h"
#include "objects/CPropertyDescriptor.h"

inline void PreparePlayTests()
{
    PrepareFrameTests();
}

// A frame of the given depth whose pixel (x, y) is opaque where the mask
// row string has 'X'; every row string has the frame's width.
inline CFrame* MakeMaskFrame(uint32_t depth, const std::vector<std::string>& rows)
{
    auto* frame = new CFrame();
    const uint32_t width = uint32_t(rows[0].size());
    frame->Create(width, uint32_t(rows.size()), depth);
    const uint32_t bpp = frame->GetBytesPerPixel();
    for (uint32_t y = 0; y < rows.size(); ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            uint8_t* p = frame->GetBits() + (size_t(frame->GetPlane0RowOffsets()[y]) + x) * bpp;
            const bool opaque = rows[y][x] == 'X';
            const uint8_t colour[4] = {0x35, 0x5A, 0x7C, 0xFF};
            if (opaque)
                std::memcpy(p, colour, bpp);
            else if (bpp == 4)
            {
                // Colour without alpha: transparent all the same.
                const uint8_t clear[4] = {0x35, 0x5A, 0x7C, 0x00};
                std::memcpy(p, clear, 4);
            }
            else
                std::memset(p, 0, bpp);
        }
    return frame;
}

inline CFrame* MakeSolidFrame(uint32_t depth, uint32_t width, uint32_t height)
{
    return MakeMaskFrame(depth, std::vector<std::string>(height, std::string(width, 'X')));
}

inline void SetSequenceProperty(CSequence& sequence, const char* name, const char* text)
{
    CPropertyDescriptor* descriptor = sequence.GetClassInfo()->FindProperty(name, nullptr);
    sequence.SetPropertyFromText(descriptor, DString(text), nullptr);
}

// A sequence of count solid frames (frame i is i + 1 pixels wide) at a
// rate, outside any list.
inline std::unique_ptr<CSequence> MakeSequence(uint32_t count, const char* fps = "15", uint32_t depth = 16)
{
    auto sequence = std::make_unique<CSequence>();
    for (uint32_t i = 0; i < count; ++i)
        sequence->AddFrame(MakeSolidFrame(depth, i + 1, 2), false, false);
    SetSequenceProperty(*sequence, "Frames Per Second", fps);
    return sequence;
}

// Counts its sprite's deletion.
class CountedSprite : public CSprite
{
public:
    explicit CountedSprite(int* deletions) : m_deletions(deletions) {}
    ~CountedSprite() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// A proxy that writes down where it was asked to draw, and with which type.
class DrawLog : public CProxyFrame
{
public:
    struct Call
    {
        int32_t left;
        int32_t top;
        int32_t width;
        CBlitType* type;
    };
    std::vector<Call> calls;

    bool Blit(CFrameInterface*, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override
    {
        calls.push_back({destRect->left, destRect->top, sourceRect->GetWidth(), type});
        return true;
    }
};

// A behaviour that counts its calls and answers contacts as told.
class ProbeAI : public CSpriteAI
{
public:
    void Update(CSprite*, uint32_t) override
    {
        ++updates;
        if (updatesSeen)
            ++*updatesSeen;
    }
    void SyncWithDemoStream() override {}
    bool OnCollision(CSprite* sprite, CSprite* other, const SweepMove* contact) override
    {
        ++contacts;
        return letThrough ? true : CSpriteAI::OnCollision(sprite, other, contact);
    }
    Polygon2D* GetCollisionPolygon(CSprite* sprite) override
    {
        return polygon.GetCount() ? &polygon : CSpriteAI::GetCollisionPolygon(sprite);
    }
    void AfterDraw(CSprite*, CFrameInterface*) override { ++afterDraws; }
    void AfterShadow(CSprite*, CFrameInterface*) override { ++afterShadows; }

    int updates = 0;
    // Counts the updates too, where the test reads them after the probe's
    // sprite (and the probe) went.
    int* updatesSeen = nullptr;
    int contacts = 0;
    int afterDraws = 0;
    int afterShadows = 0;
    bool letThrough = false;
    Polygon2D polygon;
};

// A closed regular polygon of n points and radius r around (0, 0).
inline void MakeRegularPolygon(Polygon2D& polygon, uint32_t n, float r)
{
    polygon.Clear();
    for (uint32_t i = 0; i < n; ++i)
    {
        const double a = 6.283185307179586 * i / n;
        polygon.InsertPoint(float(r * std::cos(a)), float(r * std::sin(a)), -1);
    }
    polygon.CloseShape();
}

// A closed axis-aligned box from (left, top) to (right, bottom).
inline void MakeBox(Polygon2D& polygon, float left, float top, float right, float bottom)
{
    polygon.Clear();
    polygon.InsertPoint(left, top, -1);
    polygon.InsertPoint(right, top, -1);
    polygon.InsertPoint(right, bottom, -1);
    polygon.InsertPoint(left, bottom, -1);
    polygon.CloseShape();
}

// A change to a sprite, named for the failure message.
struct StillStateChange
{
    std::string change;
    std::function<void()> act;
};

// The sprite's still state stands while nothing changes, and each change in
// turn (they add up) gives a hash not seen before.
inline void ExpectEachChangeMovesTheStillState(CSprite& sprite, const std::vector<StillStateChange>& changes)
{
    const auto hashOf = [&sprite] {
        uint64_t hash = kStillHashStart;
        EXPECT_TRUE(sprite.MixStillState(hash));
        return hash;
    };
    EXPECT_EQ(hashOf(), hashOf());
    std::set<uint64_t> seen = {hashOf()};
    for (const StillStateChange& row : changes)
    {
        row.act();
        EXPECT_TRUE(seen.insert(hashOf()).second) << row.change;
    }
}
