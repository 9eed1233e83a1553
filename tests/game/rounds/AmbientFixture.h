#pragma once
// The round data's folder with animations made in code for the ambient
// creatures, both generators seeded, and a frame proxy that writes down
// where frames and lines were drawn.
#include <cstdint>
#include <vector>

#include "tests/game/rounds/RoundsFixture.h"
#include "foundation/Color.h"
#include "foundation/R250Random.h"
#include "tests/game/play/PlayTestHelpers.h"
#include "images/SequenceList.h"

// Sets a property as the property window or a file would.
inline void SetText(CObject& object, const char* name, const char* text)
{
    CPropertyDescriptor* descriptor = object.GetClassInfo()->FindProperty(name, nullptr);
    ASSERT_NE(descriptor, nullptr) << name;
    object.SetPropertyFromText(descriptor, DString(text), nullptr);
}

class AmbientTest : public RoundsTest
{
protected:
    AmbientTest()
    {
        AmbientRandom.SeedFromTick(11);
        GameRandom.SeedFromTick(13);
    }

    // A sequence of count 1-pixel-high frames (frame i is i + 1 wide) at a
    // rate; its index in the list.
    static uint32_t AddSequence(const char* name, uint32_t count, const char* fps = "15")
    {
        SequenceList& list = GetSequenceList();
        CSequence* sequence = list.GetAt(list.AddItem(DString(name)));
        for (uint32_t i = 0; i < count; ++i)
            sequence->AddFrame(MakeSolidFrame(16, i + 1, 1), false, false);
        SetSequenceProperty(*sequence, "Frames Per Second", fps);
        return Index(name);
    }
    static uint32_t Index(const char* name) { return GetSequenceList().Find(name, VirtualArrayBase::kNoIndex); }
};

// Also writes down the sub-pixel lines.
class LineLog : public DrawLog
{
public:
    struct Line
    {
        float x1, y1, x2, y2;
        CColor color;
    };
    std::vector<Line> lines;

    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override
    {
        lines.push_back({x1, y1, x2, y2, color});
    }
};
