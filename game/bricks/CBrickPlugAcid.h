#pragma once
// What the acid ball puts into a brick it dissolves: the brick no longer
// collides, casts no shadow and is not recorded in demos; it draws through
// the plug-in's dissolve blit type, and once the dissolve's animation has
// ended it is destroyed without effects. Made only in play, never read from
// files: a brick that copies another's plug-ins gets none of these.
#include <cstdint>

#include "game/bricks/CBrickPlugIn.h"
#include "game/play/CDissolveBlitType.h"

class CBrickPlugAcid : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugAcid)
public:
    CBrickPlugAcid();
    // Sequence list indices of the mask and the overlay (0: none), and where
    // their hot spot lies relative to the brick's.
    CBrickPlugAcid(uint32_t maskSequence, uint32_t overlaySequence, int32_t offsetX, int32_t offsetY);
    ~CBrickPlugAcid() override;

    void SetBrick(CBrickBase* brick) override;
    // The update decides the end, so a brick that is never drawn (headless,
    // another depth) dies when a drawn one would: once the dissolve has
    // passed its end, the next update destroys the brick silently.
    void Update(PlugInUpdateInfo* info) override;

    CDissolveBlitType& GetDissolve() { return m_Dissolve; }

    // The brick carries a dissolve.
    static bool IsDissolving(const CBrickBase& brick);

private:
    CDissolveBlitType m_Dissolve;
};
