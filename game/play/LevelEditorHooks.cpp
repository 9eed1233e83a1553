/*
 * Holds the installed editor functions and one pending reopen request. Calls go through
 * null-checked wrappers; a request only sets a flag, so the opening waits until
 * LevelEditor_HonourReopenRequest is called.
 */
#include "game/play/LevelEditorHooks.h"

#include "game/play/TestSeams.h"

namespace
{

bool g_reopenRequested = false;
constinit LevelEditorHooks s_levelEditorHooks;

} // namespace

void LevelEditor_SetHooks(const LevelEditorHooks& hooks)
{
    s_levelEditorHooks = hooks;
}

const LevelEditorHooks& LevelEditor_GetHooks()
{
    return s_levelEditorHooks;
}

void LevelEditorHooks_Create()
{
    if (s_levelEditorHooks.create)
        s_levelEditorHooks.create();
}

void LevelEditorHooks_DrawSpriteOutline(CFrameInterface* target, CSprite* sprite)
{
    if (s_levelEditorHooks.drawSpriteOutline)
        s_levelEditorHooks.drawSpriteOutline(target, sprite);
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
    // Cleared before the call, so a request made while the editor opens stays pending for the next
    // time.
    g_reopenRequested = false;
    LevelEditorHooks_Create();
}

void LevelEditor_ForgetReopenRequest()
{
    g_reopenRequested = false;
}
