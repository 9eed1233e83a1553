// The toolkit's check boxes for the debug switches, lent through the
// switches' seam when the program loads (the seam is a constant-initialised
// pointer, so the order of initialisers does not matter).
#include "objects/DebugSwitch.h"
#include "ui/CJCheckBox.h"

namespace {

const DebugSwitchControlSeam kCheckBoxSeam = {
    [](void* parent, const char* label, bool checked) -> void* {
        auto* window = static_cast<CJWindow*>(parent);
        auto* box = new CJCheckBox(window, label, nullptr);
        box->SetChecked(checked ? 1 : 0);
        window->AddChild(box, WindowPlacement::kBelowPrevious, nullptr, CJWindow::kDefaultOffset,
                         CJWindow::kDefaultOffset, 0);
        return static_cast<CJWindow*>(box);
    },
    [](void* checkBox) { return static_cast<CJCheckBox*>(static_cast<CJWindow*>(checkBox))->GetChecked() != 0; },
};

struct SeamInstaller
{
    SeamInstaller() { DebugSwitch_InstallControlSeam(&kCheckBoxSeam); }
};

const SeamInstaller g_installer;

} // namespace
