/*
 * Supplies two captureless lambdas that make a check box and read its state, so the switches
 * handle it only as an untyped pointer.
 */
#include "ui/DebugSwitchHooksFill.h"

#include "objects/DebugSwitch.h"
#include "ui/CJCheckBox.h"

namespace
{

constexpr DebugSwitchControlHooks kCheckBoxControls = {
    [](void* parent, const char* label, bool checked) -> void* {
        auto* window = static_cast<CJWindow*>(parent);
        auto* box = new CJCheckBox(window, label, nullptr);
        box->SetChecked(checked ? 1 : 0);
        window->AddChild(box, WindowPlacement::kBelowPrevious, nullptr, CJWindow::kDefaultOffset,
                         CJWindow::kDefaultOffset, 0);
        // Converted to CJWindow* before becoming void*, because the reader casts back through that
        // same type.
        return static_cast<CJWindow*>(box);
    },
    [](void* checkBox) { return static_cast<CJCheckBox*>(static_cast<CJWindow*>(checkBox))->GetChecked() != 0; },
};

} // namespace

void InstallDebugSwitchControlHooks()
{
    DebugSwitchControl_SetHooks(&kCheckBoxControls);
}
