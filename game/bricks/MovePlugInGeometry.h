#pragma once
// The geometry the movement plug-ins share: angles, the projection of a
// brick onto a line, and the editor overlays' circles and colours.
#include "foundation/Color.h"
#include "foundation/Vector2D.h"
#include "objects/PropertyMember.h"

class CFrameInterface;
struct PlugInOverlayInfo;

// Adds 2 pi once when below 0, then subtracts it once when 2 pi or more.
float NormalizeAngle(float angle);
// The fraction (0 to 1) of the line a to b nearest p, and the line's angle;
// 0 for a line no longer than a pixel.
float ProjectOntoLine(const Vector2D& a, const Vector2D& b, const Vector2D& p, float* angle);
// The overlay colour of the brick's highlight level.
CColor MoveOverlayColor(const PlugInOverlayInfo& info);
void DrawOverlayCircle(CFrameInterface* target, const Vector2D& centre, float radius, const CColor& color);
void DrawOverlayLine(CFrameInterface* target, const Vector2D& a, const Vector2D& b, const CColor& color);

class CBrickBase;
class CObject;

// The script position's point for the brick; (0, 0) without a position.
Vector2D ScriptPositionOf(CObject* position, CBrickBase* brick);
// The brick has a sprite and lets plug-ins move it.
bool PlugInMayMove(CBrickBase* brick);
// Moves the brick without collision, as every movement plug-in does.
void MovePlugInBrick(CBrickBase* brick, const Vector2D& target);

class CClassInfo;
class CFloatProperty;
class CObjectProperty;

// An owned script position, never none, its class row shown.
CObjectProperty* NewScriptPositionProperty(const char* name, TypedMember<CObject*> member, CClassInfo* defaultClass);
// "Stop" with its named values ("At End" only where the plug-in has an end),
// left out at its default "Never".
CFloatProperty* NewStopProperty(const char* unit, TypedMember<float> member, bool withAtEnd);
// "Ease InOut" in percent, left out at its default 20.
CFloatProperty* NewEaseProperty(TypedMember<float> member, bool looping);
// Puts the position (owned) in the owner's named object property.
void ReplaceOwnedPosition(CObject* owner, const char* property, CObject* position);
// The ease of a percentage; 0 % is no ease at all.
float EaseOfPercent(float t, float percent);
