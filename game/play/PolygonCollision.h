#pragma once
// Swept polygon collision of movers against the sprites of an obstacle
// list: each mover goes from where it was at the start of the update to
// where its update put it, stops at the earliest blocking contact, reflects
// the rest of its motion and its velocity off the contact, and tries again,
// at most five times. Contacts that the mover's behaviour lets through are
// reported but do not stop it.
//
// The motion of a mover (CSprite::GetMotion) is a SweepMove: its direction
// is the displacement, its origin the velocity, and its four response
// values restitution, bounce threshold, friction and stop threshold.
//
// Callbacks run in the middle of a pass: they must not move the mover and
// should only mark sprites dead, never delete them.

class CSprite;
class CSpriteList;
struct SweepMove;
struct SweepResult;
struct Vector2D;

// (mover, obstacle, pass-through flag, the contact record).
using SpriteContactCallback = void (*)(CSprite* mover, CSprite* obstacle, bool passThrough, SweepResult* result);

// Every active, live mover of the list against the obstacles. False: the
// callers use the callbacks.
bool AutoCollideSpriteList(CSpriteList* obstacles, SpriteContactCallback callback, CSpriteList* movers);

// One mover. On a contact the mover takes the final position and velocity,
// and the callback hears once of the last blocking obstacle.
void AutoCollidePolygons(CSpriteList* obstacles, SpriteContactCallback callback, CSprite* mover, SweepResult* result);

// Up to five sweep passes from *position; true when anything blocked. Five
// passes without coming to rest leave *position at the start.
bool MoveAndSlide(CSpriteList* obstacles, SpriteContactCallback callback, Vector2D* position, const SweepMove& motion,
                  SweepResult* result, CSprite** hitObstacle, CSprite* mover);

// One sweep pass: the earliest blocking contact goes into *result (only
// when earlier than the one it holds) and its sprite into *hitObstacle.
bool PolygonCheckCollide(CSpriteList* obstacles, SpriteContactCallback callback, const Vector2D& position,
                         const SweepMove& motion, SweepResult* result, CSprite** hitObstacle, CSprite* mover);

// The response of a vector to a contact of unit normal: the normal part
// comes back scaled by restitution when it is larger than the bounce
// threshold (else it is removed), the rest is slowed by friction and
// stopped below the stop threshold. Nothing when not moving into the
// surface.
void SlideCollisionResponse(Vector2D* v, const Vector2D& normal, float restitution, float bounceThreshold,
                            float friction, float stopThreshold);
