#include "game/play/LevelEditorHooks.h"

#include "game/play/TestSeams.h"

namespace
{

bool g_reopenRequested = false;

} // namespace

LevelEditorHooks& LevelEditor_Hooks()
{
    static constinit LevelEditorHooks hooks;
    return hooks;
}

void LevelEditorHooks_Create()
{
    if (LevelEditor_Hooks().create)
        LevelEditor_Hooks().create();
}

void LevelEditorHooks_DrawSpriteOutline(CFrameInterface* target, CSprite* sprite)
{
    if (LevelEditor_Hooks().drawSpriteOutline)
        LevelEditor_Hooks().drawSpriteOutline(target, sprite);
}

void LevelEditor_RequestReopen()
{
    g_reopenRequested = true;
}

bool LevelEditor_IsReopenRequested()
{
    return g_reopenRequested;
}

void LevelEditor_HonourReopenRequest()
{
    if (!g_reopenRequested)
        return;
    g_reopenRequested = false;
    LevelEditorHooks_Create();
}

void LevelEditor_ForgetReopenRequest()
{
    g_reopenRequested = false;
}
