#pragma once
// Added during play by the change-area brick: after its countdown the
// brick becomes a brick of another style, keeping everything else.
#include <cstdint>

#include "game/bricks/CBrickPlugIn.h"

class CBrickPlugInChangeSelfAfterDelay : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInChangeSelfAfterDelay)
public:
    CBrickPlugInChangeSelfAfterDelay();
    ~CBrickPlugInChangeSelfAfterDelay() override;

    // Defaults, the style, and the delay rounded to whole updates.
    static CBrickPlugInChangeSelfAfterDelay* Create(float delaySeconds, uint32_t styleIndex);

    void Update(PlugInUpdateInfo* info) override;
    // At 0: takes itself out of its brick's root, replaces the brick and
    // deletes itself, with removed set.
    void LateUpdate(bool* removed) override;

    uint32_t m_UpdatesUntilChange = 10;
    uint32_t m_ChangeToStyle = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    void ReplaceBrick(CBrickBase* brick);
};
