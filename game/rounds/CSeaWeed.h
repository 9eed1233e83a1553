#pragma once
// A sea weed: a chain of pieces anchored at "Position", held up by buoyancy
// and swayed by a slow tide and a random current, simulated by its own
// spring system and drawn one animation frame per piece, the frame chosen by
// the piece's angle. The simulation is rebuilt from the properties and never
// saved.
#include <cstdint>

#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CSpringSystem.h"
#include "game/rounds/CSteppedAmbientAI.h"
#include "objects/CPointProperty.h"

class CFrameInterface;

// position += velocity, every node.
class CSeaWeedInertia : public SpringElement
{
public:
    void Apply(CSpringSystem& system) override;
};

// y += lift from the first node on (a negative lift rises).
class CSeaWeedBuoyancy : public SpringElement
{
public:
    CSeaWeedBuoyancy(float lift, uint32_t firstNode) : m_Lift(lift), m_FirstNode(firstNode) {}
    void Apply(CSpringSystem& system) override;

    float m_Lift;
    uint32_t m_FirstNode;
};

// position -= velocity x factor, every node.
class CSeaWeedDrag : public SpringElement
{
public:
    explicit CSeaWeedDrag(float factor) : m_Factor(factor) {}
    void Apply(CSpringSystem& system) override;

    float m_Factor;
};

// position += push from the first node on; the plant sets the push every update.
class CSeaWeedCurrent : public SpringElement
{
public:
    CSeaWeedCurrent(const Vector2D& push, uint32_t firstNode) : m_Push(push), m_FirstNode(firstNode) {}
    void Apply(CSpringSystem& system) override;

    Vector2D m_Push;
    uint32_t m_FirstNode;
};

class CSeaWeed : public CObject
{
    DECLARE_CLASS(CSeaWeed)
public:
    static constexpr float kFullTurn = 6.2831855f;

    CSeaWeed();
    ~CSeaWeed() override;

    // Sets the current from the tide and a random draw, then steps.
    virtual void Update(float seconds);
    virtual void Draw(CFrameInterface* target, bool showAngleGuides);
    // Number fields read from a binary file skip their setters: build from
    // what was read.
    void OnLoaded(ObjectPointerSink* context) override;
    // Stores the four values and rebuilds the spring system.
    void Build(float buoyancy, uint32_t pieces, const IntPoint& position, float length);

    // The frame of a piece at angle (radians in [0, 2pi)) among count
    // frames; 0 when the starting and ending angles are equal.
    uint32_t FrameForAngle(float angle, uint32_t count) const;

    CSpringSystem& GetSprings() { return m_Springs; }
    const CSpringSystem& GetSprings() const { return m_Springs; }
    const CSeaWeedCurrent* GetCurrent() const { return m_Current; }

    IntPoint m_Position{0, 0};
    float m_Buoyancy = 0.2f;
    float m_Length = 10.0f;
    uint32_t m_NumPieces = 6;
    uint32_t m_Sequence = 0;
    float m_StartingAngle = 0.0f;
    float m_EndingAngle = kFullTurn;
    float m_TideFrequency = 10.0f;
    float m_TideStrength = 0.02f;
    float m_RandomCurrentStrength = 0.04f;

private:
    static void RegisterProperties(CClassInfo& info);
    void SetPosition(const IntPoint* position);
    void SetBuoyancy(float buoyancy);
    void SetLength(float length);
    void SetNumPieces(uint32_t pieces);

    CSpringSystem m_Springs;
    CSeaWeedCurrent* m_Current = nullptr; // owned by m_Springs
};

// The ambient behaviour of one plant: decided active or not once, at
// attach; an inactive plant is neither stepped nor drawn in play.
class CSeaWeedAI : public CSteppedAmbientAI
{
    DECLARE_CLASS(CSeaWeedAI)
public:
    CSeaWeedAI();
    ~CSeaWeedAI() override;

    // The loaders tell the behaviour, not the plant it holds.
    void OnLoaded(ObjectPointerSink* context) override;

    CSeaWeed m_SeaWeed;

private:
    static void RegisterProperties(CClassInfo& info);
    void Step(float seconds) override { m_SeaWeed.Update(seconds); }
    // The preview shows the angle guides.
    void DrawCreatures(CFrameInterface* target, bool preview) override { m_SeaWeed.Draw(target, preview); }
};
