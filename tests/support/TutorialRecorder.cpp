/*
 * Logs tutorial requests in one listener object, pages in one list and names in another.
 * InstallTutorialRecorder must run before the requests a test wants to see. The getters return
 * references to the live lists, so a reference held by a test sees later requests and is emptied
 * by ClearTutorialRequests.
 */
#include "tests/support/TutorialRecorder.h"

#include "game/play/CTutorialPageWindow.h"
#include "game/play/TestSeams.h"
#include "game/play/Tutorial.h"

namespace
{

class Recorder : public TutorialRequestListener
{
public:
    void OnPageRequested(uint32_t page, bool force) override { requests.push_back({page, force}); }
    void OnNamedPageRequested(const char* name) override { names.emplace_back(name); }

    std::vector<TutorialRequest> requests;
    std::vector<std::string> names;
};

// Never destroyed: the tutorial may still be asked while the program ends.
Recorder& TheRecorder()
{
    static Recorder* recorder = new Recorder;
    return *recorder;
}

} // namespace

std::vector<TutorialRequest>& GetTutorialRequests()
{
    return TheRecorder().requests;
}

std::vector<std::string>& GetNamedTutorialRequests()
{
    return TheRecorder().names;
}

void ClearTutorialRequests()
{
    TheRecorder().requests.clear();
    TheRecorder().names.clear();
}

void InstallTutorialRecorder()
{
    SetTutorialRequestListener(&TheRecorder());
}

std::vector<CTutorialPageWindow*> TutorialPageWindowsIn(const CJWindow* parent)
{
    std::vector<CTutorialPageWindow*> windows;
    // A null parent gives an empty list. Only direct children are looked at, in sibling order;
    // page windows deeper in the tree are not found.
    for (CJWindow* child = parent ? parent->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        if (auto* page = dynamic_cast<CTutorialPageWindow*>(child))
            windows.push_back(page);
    return windows;
}
