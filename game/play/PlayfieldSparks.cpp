// Particle bursts of the playfield and their recorded forms.
#include <algorithm>
#include <cmath>

#include "foundation/Math.h"
#include "game/play/PlayAngles.h"
#include "foundation/R250Random.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/play/BrickHooks.h"
#include "game/play/PlaySparkSheet.h"
#include "images/SequenceList.h"
#include "objects/CObject.h"
#include "objects/MessageStream.h"
#include "objects/StreamHandlerRegistration.h"
#include "objects/TrackedVirtualArray.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundList.h"

namespace
{
// This is 359 degrees in radians. A generator whose cone is at least this wide throws its
// particles outward from the burst's origin instead of around an angle.
constexpr float kFullCircle = 6.2657323f;
// Above this many live effects, bursts are thinned out in SpawnSparks.
constexpr uint32_t kBusyEffects = 500;
constexpr int32_t kPositionMin = -110;
constexpr int32_t kPositionMax = 910;
// Upper ends of the whole numbers that stand for a and b in a recorded burst. Writer and reader
// must use the same limits, because the limit is passed to both WriteRanged and ReadRanged.
constexpr uint32_t kMaxRecordedA = 30;
constexpr uint32_t kMaxRecordedB = 15;

void SparksFromStream(MessageStream& stream);
void SparksFromStreamSmall(MessageStream& stream);
StreamHandlerFunction s_sparksHandler("!CPlayfield::SpawnSparksFromStream",
                                      StreamHandlerRegistration::kDemoHandlerFlags, &SparksFromStream);
StreamHandlerFunction s_smallSparksHandler("!CPlayfield::SpawnSparksFromStreamSmallFormat",
                                           StreamHandlerRegistration::kDemoHandlerFlags, &SparksFromStreamSmall);

// The integer part, clamped into 0..max.
uint32_t RangedPart(float value, uint32_t max)
{
    // The negated test also sends NaN to 0, along with zero and negative values.
    if (!(value > 0.0f))
        return 0;
    // The limit is tested before the conversion, since converting a float too large for uint32_t
    // is undefined. With a max of 30, 19.75 gives 19 and 42.0 gives 30.
    return value >= float(max) ? max : uint32_t(value);
}

// Maps -kPlayTwoPi..kPlayTwoPi onto 0..255, so negative angles survive, and clamps anything
// outside. The fraction is cut off: angle 0 gives 127.5 and is stored as 127.
uint32_t AngleByte(float angle)
{
    const float q = (angle + kPlayTwoPi) / (2.0f * kPlayTwoPi) * 255.0f;
    if (!(q > 0.0f))
        return 0;
    return q >= 255.0f ? 255 : uint32_t(q);
}

// Inverse of AngleByte up to its rounding: 127 comes back as -kPlayTwoPi / 255, slightly below the
// 0 it was made from.
float AngleFromByte(uint32_t q)
{
    return float(q) / 255.0f * (2.0f * kPlayTwoPi) - kPlayTwoPi;
}

// Records only the inputs of a burst; the particles are drawn again from GameRandom when the
// message is read. Each of the two forms must be written in exactly the order its reader takes it,
// so a change here needs the same change in SparksFromStreamSmall or SparksFromStream.
void WriteBurst(MessageStream& stream, const CPlayfield& field, const Vector2D& origin, uint32_t shape, float a,
                float b, float angle, CParticleGeneratorInfo* generator, PlaySparkSheet* sheet, CSpriteList* list)
{
    PGenArray& generators = GetParticleGeneratorList();
    if (shape == 1 && b == 0.0f && !sheet)
    {
        if (!stream.BeginMessage(&s_smallSparksHandler, 2))
            return;
        stream.WriteItemRef(generators.IndexOfObject(generator), &generators);
        // One bit tells the reader which single value follows, the radius or the angle.
        const bool hasRadius = a != 0.0f;
        stream.WriteBool(hasRadius);
        if (hasRadius)
            stream.WriteRanged(RangedPart(a, kMaxRecordedA), kMaxRecordedA);
        else
            stream.WriteBits(AngleByte(angle), 8);
        stream.WriteRangedPair(origin, kPositionMin, kPositionMax, 0, 0);
        return;
    }
    if (!stream.BeginMessage(&s_sparksHandler, 2))
        return;
    stream.WriteItemRef(generators.IndexOfObject(generator), &generators);
    // A null list is recorded as the front layer, the same substitute that SpawnSparks uses.
    const uint32_t code = field.GetListCode(list ? list : field.GetList(kListFrontLayer));
    // The field holds 0 to 2, so a higher list code is stored as 2.
    stream.WriteRanged(std::min(code, 2u), 2);
    TrackedVirtualArray& sheets = BrickHooks_StyleSheetList();
    stream.WriteItemRef(sheet ? sheets.IndexOfObject(sheet->GetSheetObject()) : VirtualArrayBase::kNoIndex, &sheets);
    stream.WriteRanged(RangedPart(a, kMaxRecordedA), kMaxRecordedA);
    stream.WriteRanged(RangedPart(b, kMaxRecordedB), kMaxRecordedB);
    stream.WriteBits(AngleByte(angle), 8);
    stream.WriteRangedPair(origin, kPositionMin, kPositionMax, 0, 0);
}

// An index outside the list gives null, which SpawnSparks answers by spawning nothing.
CParticleGeneratorInfo* ReadGenerator(MessageStream& stream)
{
    PGenArray& generators = GetParticleGeneratorList();
    const uint32_t index = stream.ReadItemRef(&generators);
    return index < generators.GetCount() ? generators.GetAt(index) : nullptr;
}

// Reads the short form and fills in what it does not carry: shape 1, b of 0, no sheet and the
// front layer. Whichever of radius and angle is absent stays 0.
void SparksFromStreamSmall(MessageStream& stream)
{
    CParticleGeneratorInfo* generator = ReadGenerator(stream);
    const bool hasRadius = stream.ReadBool();
    float radius = 0.0f;
    float angle = 0.0f;
    if (hasRadius)
        radius = float(stream.ReadRanged(kMaxRecordedA));
    else
        angle = AngleFromByte(stream.ReadBits(8));
    const Vector2D origin = stream.ReadRangedPair(kPositionMin, kPositionMax, 0, 0);
    // The playfield is asked for only after the last item is read, so the message is consumed in
    // full even when there is no playfield.
    if (CPlayfield* field = GetPlayfield())
        field->SpawnSparks(&origin, 1, radius, 0.0f, angle, generator, nullptr, field->GetList(kListFrontLayer));
}

void SparksFromStream(MessageStream& stream)
{
    CParticleGeneratorInfo* generator = ReadGenerator(stream);
    const uint32_t code = stream.ReadRanged(2);
    TrackedVirtualArray& sheets = BrickHooks_StyleSheetList();
    const uint32_t sheetIndex = stream.ReadItemRef(&sheets);
    const float a = float(stream.ReadRanged(kMaxRecordedA));
    const float b = float(stream.ReadRanged(kMaxRecordedB));
    const float angle = AngleFromByte(stream.ReadBits(8));
    const Vector2D origin = stream.ReadRangedPair(kPositionMin, kPositionMax, 0, 0);
    CPlayfield* field = GetPlayfield();
    if (!field)
        return;
    // An index outside the list, or an entry that is not a PlaySparkSheet, leaves the sheet null,
    // and the burst then uses the generator's own particle types.
    PlaySparkSheet* sheet =
        sheetIndex < sheets.GetCount() ? dynamic_cast<PlaySparkSheet*>(sheets.GetAt(sheetIndex)) : nullptr;
    field->SpawnSparks(&origin, 0, a, b, angle, generator, sheet, field->GetListFromCode(code));
}
} // namespace

// Returns null when the name gives no valid index; the result can go straight to SpawnSparks,
// which accepts a null generator.
CParticleGeneratorInfo* FindParticleGenerator(const char* name)
{
    PGenArray& list = GetParticleGeneratorList();
    const uint32_t index = list.FindOrReportMissing(name, 0);
    return index < list.GetCount() ? list.GetAt(index) : nullptr;
}

// Null comes back only for an empty list. Otherwise the index goes to GetAt as given, so callers
// should keep it below the count.
CParticleGeneratorInfo* GetParticleGeneratorAt(uint32_t index)
{
    PGenArray& list = GetParticleGeneratorList();
    return list.GetCount() ? list.GetAt(index) : nullptr;
}

// Shape 0 scatters particles over a box reaching a and b to each side of the origin; other shapes
// use a disc of radius a and ignore b. The origin must not be null. A null sheet or list is
// allowed.
void CPlayfield::SpawnSparks(const Vector2D* origin, uint32_t shape, float a, float b, float angle,
                             CParticleGeneratorInfo* generator, PlaySparkSheet* sheet, CSpriteList* list)
{
    if (!generator)
        return;
    CDemoRecorder& recorder = GetDemoRecorder();
    // Recording comes before the thinning and the type checks, so a burst is recorded even if it
    // spawns nothing now. On reading, the thinning follows the number of effects alive at that
    // moment.
    if (recorder.IsRecording())
        WriteBurst(recorder.GetStream(), *this, *origin, shape, a, b, angle, generator, sheet, list);

    // A sheet with break types of its own replaces the generator's.
    const CParticleType* types = generator->m_ParticleTypes;
    uint32_t typeCount = generator->m_ParticleTypeCount;
    uint32_t sheetTypeCount = 0;
    const CParticleType* sheetTypes = sheet ? sheet->GetBreakParticleTypes(sheetTypeCount) : nullptr;
    if (sheetTypeCount > 0)
    {
        types = sheetTypes;
        typeCount = sheetTypeCount;
    }
    const float speed = generator->m_Velocity / 60.0f;

    int32_t count = int32_t(generator->m_Particles);
    const uint32_t live = Playfield_GetLiveEffectCount();
    if (live > kBusyEffects)
    {
        // Each effect over the limit takes away 0.2 percent of the burst. With 750 alive, a burst
        // of 20 is scaled by 0.5 to 10; from 1000 on, nothing is left. Adding 0.5 before floor
        // rounds to the nearest whole number.
        const float scaled = (1.0f - float(live - kBusyEffects) * 0.002f) * float(count);
        count = int32_t(std::floor(scaled + 0.5f));
        if (count <= 0)
            return;
    }
    uint32_t totalWeight = 0;
    for (uint32_t t = 0; t < typeCount; ++t)
        totalWeight += types[t].m_Weight;
    // Without types, or with nothing to share the burst by, nothing comes.
    if (typeCount == 0 || totalWeight == 0)
        return;

    SequenceList& sequences = GetSequenceList();
    const uint32_t slowBubbles = sequences.Find("UnderwaterBlueSmall", VirtualArrayBase::kNoIndex);
    const uint32_t fastBubbles = sequences.Find("UnderwaterBlueParticle", VirtualArrayBase::kNoIndex);
    if (!list)
        list = m_SpriteLists[kListFrontLayer];

    // Types are dealt out by cumulative weight, not at random. With weights 1 and 3 and a count of
    // 4, share reaches 0.25 at the first particle and 1.0 at the second, so the first type gets
    // one particle and the second gets three.
    int32_t cursor = -1;
    float share = 0.0f;
    for (int32_t i = 1; i <= count; ++i)
    {
        // The bound on cursor keeps it inside the array when rounding leaves the final share
        // slightly below 1.
        while (share < float(i) / float(count) && cursor + 1 < int32_t(typeCount))
        {
            ++cursor;
            share += float(types[cursor].m_Weight) / float(totalWeight);
        }
        if (cursor < 0)
            continue;
        const uint32_t sequenceIndex = types[cursor].m_ParticleType;
        // Sequence index 0 stands for no particle: it uses up its part of the count, but no sprite
        // is spawned.
        if (sequenceIndex == 0)
            continue;
        CSequence* sequence = sequences.GetAt(sequenceIndex);
        // The draws run in a fixed order: rate, position, speed, then cone. Reordering them
        // changes the burst that a given state of GameRandom produces.
        const float rate = GameRandom.NextFloat(0.75f, 1.25f);

        Vector2D position = *origin;
        if (shape == 0)
        {
            position.x += GameRandom.NextFloat(-a, a);
            position.y += GameRandom.NextFloat(-b, b);
        }
        else
        {
            // The distance is drawn evenly, not the area, so particles lie denser towards the
            // centre of the disc.
            const float distance = GameRandom.NextFloat(0.0f, a);
            float s = 0.0f;
            float c = 0.0f;
            Math_FastSinCos(GameRandom.NextFloat(0.0f, kPlayTwoPi), &s, &c);
            position.x += distance * c;
            position.y += distance * s;
        }

        Vector2D velocity{0.0f, 0.0f};
        if (speed > 0.0f)
        {
            const float v = GameRandom.NextFloat(0.75f, 1.25f) * speed;
            const float cone = generator->m_ConeAngle;
            if (cone < kFullCircle)
            {
                float s = 0.0f;
                float c = 0.0f;
                // Centres the cone on angle: a cone of 1.0 around angle 0 gives directions from
                // -0.5 to 0.5.
                Math_FastSinCos(angle + GameRandom.NextFloat(0.0f, cone) - cone / 2.0f, &s, &c);
                velocity = {v * c, v * s};
            }
            else
            {
                const float dx = position.x - origin->x;
                const float dy = position.y - origin->y;
                const float length = std::sqrt(dx * dx + dy * dy);
                // A particle exactly on the origin has no outward direction; it keeps zero
                // velocity, and the division by zero is avoided.
                if (length > 0.0f)
                    velocity = {v * dx / length, v * dy / length};
            }
        }

        Vector2D acceleration{0.0f, 0.0f};
        // Only these two sequences accelerate, both towards negative y; other particles keep a
        // constant velocity.
        if (sequenceIndex == slowBubbles)
            acceleration.y = -0.04f;
        else if (sequenceIndex == fastBubbles)
            acceleration.y = -0.066f;
        SpawnAnimatedEffectSprite(true, sequence, &position, list, &velocity, &acceleration, rate);
    }
}

// Without sound, the burst fills a disc of radius distance around the sprite. With sound, it
// starts from a single point, distance behind the sprite as seen along angle: for distance 10 and
// angle 0, about 10 to the left. The sound is played here and is not part of the recorded burst.
void CPlayfield::SpawnSparksFromSprite(CSprite* sprite, int32_t distance, bool withSound, float angle,
                                       CParticleGeneratorInfo* generator)
{
    Vector2D origin = sprite->m_Position;
    float radius = float(distance);
    if (withSound)
    {
        GetSoundList().PlayByName("Default Spark.wav");
        float s = 0.0f;
        float c = 0.0f;
        Math_FastSinCos(angle, &s, &c);
        origin.x -= float(distance) * c;
        origin.y -= float(distance) * s;
        radius = 0.0f;
    }
    SpawnSparks(&origin, 1, radius, 0.0f, angle, generator, nullptr, m_SpriteLists[kListFrontLayer]);
}

// The box is 39.5 wide and 22 high in total, centred on the brick. A recorded burst keeps whole
// numbers only, so the 19.75 is read back as 19.
void CPlayfield::SpawnSparksOverBrick(CSprite* brick, CParticleGeneratorInfo* generator, PlaySparkSheet* sheet)
{
    SpawnSparks(&brick->m_Position, 0, 19.75f, 11.0f, 0.0f, generator, sheet, m_SpriteLists[kListFrontLayer]);
}

// Box-shaped burst without a sheet; a null list falls back to the front layer in SpawnSparks.
void CPlayfield::SpawnSparksInList(const Vector2D* origin, float a, float b, float angle,
                                   CParticleGeneratorInfo* generator, CSpriteList* list)
{
    SpawnSparks(origin, 0, a, b, angle, generator, nullptr, list);
}
