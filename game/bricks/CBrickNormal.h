#pragma once
// The commonest brick: one hit of any strength breaks it, and the round
// needs it broken.
#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetNormal : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetNormal)
public:
    CBrickStyleSheetNormal();
    ~CBrickStyleSheetNormal() override;
    // Claims "Normal".
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;
};

class CBrickNormal : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickNormal)
public:
    CBrickNormal();
    ~CBrickNormal() override;
    const char* GetTypeDisplayName() override;
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override;
};
