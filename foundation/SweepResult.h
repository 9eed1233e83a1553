#pragma once
// The earliest contact a swept-collision query has found so far. A query
// only replaces it with an earlier contact, so several tests can gather
// into one result.
#include "foundation/Vector2D.h"

struct SweepResult
{
    float t;         // fraction of the move before the contact; 1.0 = none
    Vector2D offset; // the part of the move travelled before the contact
    Vector2D normal; // unit, from the obstacle towards the mover
    Vector2D contact;
    Vector2D velocity; // the mover's velocity after the response, set at the end of a move

    // Starts a new query; the other fields are left as they are.
    void Reset() { t = 1.0f; }

    // Converts a result found with mover and obstacle exchanged.
    void Reverse();
};
