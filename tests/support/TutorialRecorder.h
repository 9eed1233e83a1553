#pragma once
// Every test program records what the tutorial's two entry points are
// asked, whatever each call then does: installed by the test main before
// any test or child action runs. The page windows a test looks at are found
// here too.
#include <cstdint>
#include <string>
#include <vector>

class CJWindow;
class CTutorialPageWindow;

struct TutorialRequest
{
    uint32_t page;
    bool force;
};

// ShowTutorialPage's calls, the pages of named calls included.
std::vector<TutorialRequest>& GetTutorialRequests();
// ShowTutorialPageNamed's names.
std::vector<std::string>& GetNamedTutorialRequests();
// Empties both logs.
void ClearTutorialRequests();

void InstallTutorialRecorder();

// The tutorial's page windows among parent's children, front first.
std::vector<CTutorialPageWindow*> TutorialPageWindowsIn(const CJWindow* parent);
