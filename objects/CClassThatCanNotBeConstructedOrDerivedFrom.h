#pragma once
// A registered abstract class that no object ever is: a pointer that
// requires it accepts nothing.
#include "objects/CObject.h"

class CClassThatCanNotBeConstructedOrDerivedFrom final : public CObject
{
    DECLARE_CLASS(CClassThatCanNotBeConstructedOrDerivedFrom)
public:
    CClassThatCanNotBeConstructedOrDerivedFrom() = delete;
};
