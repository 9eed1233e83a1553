#pragma once
// The move handed to the swept-collision tests. The tests read only the
// direction; the origin and the four response values belong to the caller.
#include "foundation/Direction2D.h"
#include "foundation/Vector2D.h"

struct SweepMove
{
    Direction2D direction;
    Vector2D origin;
    float restitution;
    float bounceThreshold;
    float friction;
    float stopThreshold;

    void SetOrigin(const Vector2D& point, float restitutionValue, float bounceThresholdValue, float frictionValue,
                   float stopThresholdValue)
    {
        origin = point;
        restitution = restitutionValue;
        bounceThreshold = bounceThresholdValue;
        friction = frictionValue;
        stopThreshold = stopThresholdValue;
    }
};
