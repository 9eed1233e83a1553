#pragma once
// The action that plays a sound of the "Sounds" list.
#include <cstdint>

#include "game/bricks/CAction.h"

class CActionPlaySound : public CAction
{
    DECLARE_CLASS(CActionPlaySound)
public:
    CActionPlaySound();
    ~CActionPlaySound() override;

    void DoExecute(ActionContext* context) override;

    uint32_t m_Sound = 0; // index into the sound list

private:
    static void RegisterProperties(CClassInfo& info);
};
