#include "game/app/EngineHooks.h"

#include "editors/CLevelEditor.h"
#include "editors/CPropertyWindow.h"
#include "editors/PropertyEditors.h"
#include "editors/SaveAsWindows.h"
#include "game/app/CBrickGame.h"
#include "game/bricks/BrickHooksFill.h"
#include "game/rounds/RoundSetHooksFill.h"
#include "game/rounds/StyleSheetHooksFill.h"
#include "shell/GameBase.h"
#include "sound/ShellSoundHooksFill.h"
#include "ui/DebugSwitchHooksFill.h"
#include "ui/WindowSystemHooksFill.h"

void InstallEngineHooks()
{
    // shell -> ui and sound
    InstallWindowSystemHooks();
    InstallShellSoundHooks();
    // objects -> ui and editors
    InstallDebugSwitchControlHooks();
    InstallPropertyEditorHooks();
    InstallSaveAsWindowHooks();
    // game/play -> editors
    InstallLevelEditorHooks();
    // game/play -> game/bricks
    InstallBrickHooks();
    // game/play -> game/rounds
    InstallRoundSetHooks();
    // game/bricks -> game/rounds
    InstallStyleSheetHooks();
    // shell -> the game
    RunGame_SetHooks(&BrickGame_RunGame);
}
