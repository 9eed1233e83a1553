#pragma once
// The brick scripts' action that shows its tutorial page (not forced).
#include <cstdint>

#include "game/bricks/CAction.h"

class CActionDisplayTutialPage : public CAction
{
    DECLARE_CLASS(CActionDisplayTutialPage)
public:
    CActionDisplayTutialPage();
    ~CActionDisplayTutialPage() override;

    void DoExecute(ActionContext* context) override;

    uint32_t m_Tutorial = 0; // item of "Tutorial"

private:
    static void RegisterProperties(CClassInfo& info);
};
