#pragma once
// The property of an array of owned bricks of any concrete brick class,
// shared by rounds and background themes.
#include <cstdint>

#include "objects/CArrayProperty.h"

class CBrickBase;

CArrayProperty* NewOwnedBrickArray(const char* name, const char* elementName, TypedMember<uint32_t> count,
                                   TypedMember<uint32_t> capacity, PropertyMember storage, const char* memberName);
