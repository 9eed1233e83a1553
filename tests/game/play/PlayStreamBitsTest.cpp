// Fixed calls of the playfield's and the ship's recorded handlers write the
// bits pinned in tests/data/play/handler-bits.txt (a demo file holds them).
// PELLORIN_WRITE_PINS=1 writes the file anew.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sound/TestSeams.h"
#include "tests/game/play/PlayWorld.h"
#include "game/bricks/CBrickStyleSheet.h"

namespace
{
// Turns each byte into two lower-case digits, high half first, so 0x3A reads "3a". A line break
// follows each 32 bytes and one more ends the text, so 64 bytes give two full lines and an empty
// one.
std::string Hex(const MessageStream& stream)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint32_t i = 0; i < stream.GetLength(); ++i)
    {
        text += digits[stream.GetData()[i] >> 4];
        text += digits[stream.GetData()[i] & 15];
        if (i % 32 == 31)
            text += '\n';
    }
    return text + "\n";
}

std::string PinFile()
{
    return PELLORIN_TEST_DATA_DIR "/play/handler-bits.txt";
}
} // namespace

TEST_F(PlayWorldTest, TheRecordedHandlersWriteThePinnedBits)
{
    AddSequence("Layers/Mid", 8, 8);
    CBackgroundDefinition background;
    background.m_MidgroundImage = GetSequenceList().Find("Layers/Mid", 0);
    field_->SetBackground(&background);
    CParticleGeneratorInfo* generator =
        GetParticleGeneratorList().GetAt(GetParticleGeneratorList().Find("Ball Hit Wall", 0));
    CSequence* spark = GetSequenceList().GetAt(GetSequenceList().Find("Spark", 0));
    CDirtyRectFrame target;
    target.Create(800, 600, 16);
    // The pinned bits hold only if this generator starts from the same seed on each run.
    LightningRandom().SeedFromTick(3);

    CDemoRecorder& recorder = GetDemoRecorder();
    // Recording starts after the setup above and stops before the background is detached, so the
    // pins cover just the calls in between.
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
    field_->Draw(&target); // clipping, lists, the mid layer
    const Vector2D at{123.4f, -200.0f};
    const Vector2D velocity{1.5f, -0.25f};
    const Vector2D up{0.0f, -0.04f};
    field_->SpawnAnimatedEffectSprite(false, spark, &at, field_->GetList(kListMiddleLayer), &velocity, &up, 0.5f);
    field_->SpawnAnimatedEffectSprite(false, spark, &at, nullptr, nullptr, nullptr, 1.0f);
    const Vector2D origin{400.0f, 950.0f};
    field_->SpawnSparks(&origin, 1, 4.5f, 0.0f, 1.0f, generator, nullptr, nullptr);
    field_->SpawnSparks(&origin, 1, 0.0f, 0.0f, -1.0f, generator, nullptr, nullptr);
    field_->SpawnSparks(&origin, 0, 31.0f, 16.0f, 7.0f, generator, nullptr, field_->GetList(kListBackLayer));
    DrawElectricity(&target, {-300.0f, 100.0f}, {1000.0f, 120.0f}, CColor(140, 140, 255), 7);
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);
    // The background is a local, while the playfield lives on until TearDown, so it is detached
    // here.
    field_->SetBackground(nullptr);

    const std::string bits = Hex(recorder.GetStream());
    // Any value of the variable will do, even an empty one. The temporary stream closes at the end
    // of the statement, so the read below sees the new text.
    if (std::getenv("PELLORIN_WRITE_PINS"))
        std::ofstream(PinFile(), std::ios::binary) << bits;
    std::ifstream in(PinFile(), std::ios::binary);
    std::stringstream pinned;
    pinned << in.rdbuf();
    // With no pin file the pinned text is empty and this fails, as the hex text has at least its
    // line break.
    EXPECT_EQ(bits, pinned.str());
}
