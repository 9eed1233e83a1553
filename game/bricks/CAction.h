#pragma once
// Actions: instant deeds of brick scripts (play a sound, advance another
// brick's sequence, run a group of them). The trigger plug-ins own one each;
// groups own theirs (game/bricks/CActionGroups.h).
#include <cstdint>

#include "game/bricks/CBrickPlugIn.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

struct ActionContext
{
    // Cleared by the caller; set by an action whose deed took effect.
    bool handled = false;
};

class CAction : public CObject
{
    DECLARE_CLASS(CAction)
public:
    // How often one action object may be running at once: an action that
    // reaches itself again through brick messages is cut off below this.
    static constexpr uint32_t kMaxNesting = 4;

    CAction();
    ~CAction() override;

    virtual void DoExecute(ActionContext* context) = 0;
    // The only way to run an action: the nesting guard around DoExecute.
    virtual void Execute(ActionContext* context);
    virtual void DrawEditorOverlay(const PlugInOverlayInfo&) {}

    uint32_t GetNesting() const { return m_Nesting; }

private:
    static void RegisterProperties(CClassInfo& info);

    uint32_t m_Nesting = 0; // not saved
};
