#pragma once
// One drawable, moving thing of play: a ball, the ship, a brick, a shot, a
// power-up, an effect. Position, velocity, an animation, flags, a lifetime
// and the head of a chain of behaviours (CSpriteAI) that decide what it
// does. Sprites live in the intrusive lists of CSpriteList, which own them.
//
// For collision and editor picking a sprite is a list of parts, each a
// frame with an offset from the integer position and part flags; a plain
// sprite has one part, its current frame at (0, 0) with the sprite's flags.
//
// Process-wide state (main thread only): the sprite being updated, the
// shadow offset, g_BallRadius and the two scratch frames of the pixel test.
#include <cstdint>

#include "foundation/FrameRect.h"
#include "foundation/PoolAllocated.h"
#include "foundation/StillHash.h"
#include "foundation/Vector2D.h"

class CBlitType;
class CClassInfo;
class CFrame;
class CFrameInterface;
class CSequence;
class CSpriteAI;
class CSpriteList;
class MessageStream;
class Polygon2D;
struct SweepMove;
struct SweepResult;

struct SpritePoint
{
    int32_t x;
    int32_t y;
};

// Hears of each frame a sprite's own drawing blits.
class SpriteBlitVisitor
{
public:
    // The frame's hot spot at (x, y), drawn with the type.
    virtual void Blit(CFrameInterface* frame, int32_t x, int32_t y, CBlitType* type) = 0;

protected:
    ~SpriteBlitVisitor() = default;
};

// Half size of the square around a ball in CSprite::QuickOverlap; 8.0 at
// start, set by every ball update (8 large, 3 small).
extern float g_BallRadius;

class CSprite : public PoolAllocated
{
public:
    enum : uint32_t
    {
        SPRITE_ACTIVE = 0x01,       // drawn and tested
        SPRITE_COLLIDABLE = 0x02,   // takes part in collision; contacts reach the behaviour
        SPRITE_DEAD = 0x04,         // deleted by the list's next UpdateAll
        SPRITE_NO_MOTION = 0x08,    // Update leaves velocity and position alone
        SPRITE_NOT_RECORDED = 0x10, // drawing writes no draw record
        SPRITE_NO_SHADOW = 0x20,    // the shadow pass skips it
    };
    // Live for collision: active and collidable, not dead.
    static constexpr uint32_t kLiveMask = SPRITE_ACTIVE | SPRITE_COLLIDABLE | SPRITE_DEAD;
    static constexpr uint32_t kLive = SPRITE_ACTIVE | SPRITE_COLLIDABLE;
    // Where a sprite has no position yet (a layered sprite never updated).
    static constexpr float kNoPosition = -9999.0f;
    // "Blit As Shadow" in the fixed blit-type order.
    static constexpr uint32_t kShadowBlitTypeIndex = 4;

    CSprite();
    // Deletes the behaviour chain.
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // --- drawing -------------------------------------------------------------------------
    virtual void Draw(CFrameInterface* target);
    virtual void DrawShadow(CFrameInterface* target);
    virtual void DrawByAI(CFrameInterface* target);
    // Mixes what Draw and DrawShadow draw from into `hash`: false when they
    // draw from more than the sprite's frame, place, flags and blit type.
    virtual bool MixStillState(uint64_t& hash);
    // The current frame, only while active.
    virtual CFrameInterface* GetFrame(uint32_t ignored);
    // The frames Draw blits of its own, in its order, before its behaviour
    // draws: a class that draws otherwise says so here too.
    virtual void ForEachOwnBlit(SpriteBlitVisitor& visitor);

    // --- update and motion ------------------------------------------------------------------
    virtual void Update();
    // Previous to current position, the velocity and the response values
    // 1.0, 0.1, 0.0, 0.1.
    virtual void GetMotion(SweepMove* out);
    virtual void SetVelocityFromSweep(const SweepResult& result);
    // True when the contact should not stop the sprite: not collidable, or
    // the behaviour says so.
    virtual bool OnCollision(CSprite* other, const SweepMove* contact);
    // Of the current frame, relative to the hot spot; all zero without one.
    virtual void GetBoundingRect(FrameRect* out);
    // Where the swept collision starts the sprite's motion.
    virtual Vector2D* GetPreviousPosition();
    virtual void SetPreviousPosition(const Vector2D& position);
    virtual void SyncWithDemoStream();

    // --- collision -------------------------------------------------------------------------
    // A square of half size g_BallRadius here against a 32 x 18 box there.
    virtual bool QuickOverlap(CSprite* other);
    // Pixel-exact: any collidable part of other against this sprite.
    virtual bool CollidesWith(CSprite* other);
    virtual Polygon2D* GetCollisionPolygon();

    // --- parts --------------------------------------------------------------------------
    virtual CFrameInterface* GetPartFrame(uint32_t index);
    // Frame m_FrameIndex of the sequence, whether active or not.
    virtual CFrameInterface* GetCurrentFrame();
    virtual uint32_t GetPartCount();
    virtual SpritePoint GetPartOffset(uint32_t index);
    virtual bool PartHasFlags(uint32_t index, uint32_t mask);

    virtual void SetActive(bool active);
    virtual void SetNoShadow(bool noShadow);

    // --- the rest ---------------------------------------------------------------------------
    // Also sets m_AnglePerFrame: 2 pi per turn of the sequence, 0 for a
    // sequence without frames or none.
    void SetSequence(CSequence* sequence);
    void SetLifetimeAndAppend(CSpriteList* list, uint32_t lifetime);
    void SetAccelerationPolar(float angle, float magnitude);
    float DistanceSquared(const CSprite* other) const;
    // The frame (at x, y) against this sprite's collidable parts.
    bool CollidesWithFrame(CFrameInterface* frame, int32_t x, int32_t y);
    // Editor selection and picking: active sprites, collidable parts.
    bool IntersectsRect(const FrameRect& rect);
    bool HitTestPoint(int32_t x, int32_t y);
    bool IsLiveForCollision() const { return (m_Flags & kLiveMask) == kLive; }
    // Sets both positions; the integer one rounded to nearest, ties to even.
    void SetPosition(const Vector2D& position);

    // --- the behaviour chain --------------------------------------------------------------
    // Links the behaviour after the last one, then calls its OnAttach.
    void AddAI(CSpriteAI* ai);
    // Unlinks the first behaviour of the class (or derived) and returns it,
    // its link cleared: the caller owns it. Null when none matches.
    CSpriteAI* RemoveAIOfClass(const CClassInfo* classInfo);
    CSpriteAI* FindAIOfClass(const CClassInfo* classInfo) const;

    // --- process-wide --------------------------------------------------------------------
    static void SetShadowOffset(const SpritePoint& offset);
    static SpritePoint GetShadowOffset();
    // One draw record into the stream; nothing for a sequence the sequence
    // list does not hold.
    static void WriteDrawRecord(MessageStream& stream, CSequence* sequence, uint32_t frameIndex, int32_t x, int32_t y);
    // Draws a frame of the sequence with the default blit type, as a replay
    // draws it, and records the draw while a demo is recorded: for machines
    // drawn without a sprite (the brick layers).
    static void DrawRecorded(CFrameInterface* target, CSequence* sequence, CFrame* frame, int32_t x, int32_t y);
    // The record after its message header (the payload that playback reads).
    static void WriteDrawRecordPayload(MessageStream& stream, uint32_t sequenceIndex, CSequence* sequence,
                                       uint32_t frameIndex, int32_t x, int32_t y);
    // Frees the scratch frames of the pixel test (also done at exit).
    static void FreeScratchFrames();

    // Calls test(frame, x, y) for each part with a frame and the collidable
    // part flag, at its place on the playfield; true at the first true.
    template <class Test>
    bool AnyCollidablePart(Test&& test)
    {
        for (uint32_t i = 0, n = GetPartCount(); i < n; ++i)
        {
            CFrameInterface* frame = GetPartFrame(i);
            if (!frame || !PartHasFlags(i, SPRITE_COLLIDABLE))
                continue;
            const SpritePoint offset = GetPartOffset(i);
            if (test(frame, m_IntPosition.x + offset.x, m_IntPosition.y + offset.y))
                return true;
        }
        return false;
    }

protected:
    // The sprite's own part of MixStillState, two values a word in two lanes
    // whose chains of multiplications do not wait on one another (the
    // caller joins them): a big round mixes thousands of sprites a frame.
    // False when the sprite is not active: it draws nothing, nor does its
    // behaviour, and the lanes hold all there is.
    bool MixOwnStillState(uint64_t& first, uint64_t& second) const
    {
        StillHash_Mix(first, this);
        if (!(m_Flags & SPRITE_ACTIVE))
        {
            StillHash_MixWord(first, m_Flags);
            return false;
        }
        StillHash_MixWord(second, uint64_t(m_Flags) | uint64_t(m_FrameIndex) << 32);
        StillHash_MixWord(first, uint64_t(uint32_t(m_IntPosition.x)) | uint64_t(uint32_t(m_IntPosition.y)) << 32);
        StillHash_Mix(second, m_Sequence);
        StillHash_Mix(first, m_BlitType);
        StillHash_Mix(second, m_AI);
        return true;
    }
    bool MixBehaviourStillState(uint64_t& hash);

public:
    // What the still check reads comes first, within a line or two of the
    // start: a big round's check walks thousands of sprites a frame.
    CSpriteAI* m_AI = nullptr; // owned head of the behaviour chain
    CBlitType* m_BlitType;
    CSprite* m_Next = nullptr;
    CSequence* m_Sequence = nullptr; // not owned
    SpritePoint m_IntPosition{0, 0};
    uint32_t m_FrameIndex = 0;
    uint32_t m_Flags = SPRITE_ACTIVE | SPRITE_COLLIDABLE;
    CSprite* m_Prev = nullptr;
    // Written only by the consistency record.
    float m_SyncFloat1 = 0.0f;
    float m_SyncFloat2 = 0.0f;
    uint32_t m_SyncWord = 0;
    Vector2D m_Velocity{0.0f, 0.0f};     // pixels per update
    Vector2D m_Acceleration{0.0f, 0.0f}; // added to the velocity every update
    float m_FramePosition = 0.0f;
    Vector2D m_Position{0.0f, 0.0f};
    float m_Damping = 0.95f;
    float m_AnglePerFrame = 0.0f;
    uint32_t m_Lifetime = 0; // updates; 0 = unlimited
    uint32_t m_Age = 0;
    // The list that holds the sprite, so that membership costs nothing.
    CSpriteList* m_List = nullptr;
    // Where the sprite's passes drew at a whole draw of the playfield, and
    // which draw that was (the playfield's own count).
    FrameRect m_DrawnBounds{0, 0, 0, 0};
    uint64_t m_DrawnAtWholeDraw = 0;
};
