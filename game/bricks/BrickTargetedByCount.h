#pragma once
// "Targeted By Count", the dynamic property of CBrickBase and its subclasses:
// how many stinger missiles aim at the brick.
#include <cstdint>

class CIntProperty;
class CObject;

CIntProperty& TargetedByCountProperty();
int32_t GetTargetedByCount(const CObject* brick);
// Bricks cloned from a live one copy its count, which no missile holds:
// whoever clones a brick in play sets the clone's count (to 0).
void SetTargetedByCount(CObject* brick, int32_t count);
