#pragma once
// What play asks of the level editor, which lives above it: the editors'
// functions are installed at start-up (InstallEngineHooks,
// game/app/EngineHooks.h); tests put recorders in their place (and the
// editors' back). An entry left null does nothing.
class CFrameInterface;
class CSprite;

struct LevelEditorHooks
{
    // Opens the editor unless it is open.
    void (*create)() = nullptr;
    // The editor's outline of a sprite, drawn after it while the editor is open.
    void (*drawSpriteOutline)(CFrameInterface* target, CSprite* sprite) = nullptr;
};

void LevelEditor_SetHooks(const LevelEditorHooks& hooks);
const LevelEditorHooks& LevelEditor_GetHooks();

void LevelEditorHooks_Create();
void LevelEditorHooks_DrawSpriteOutline(CFrameInterface* target, CSprite* sprite);

// A round started from the editor ended inside the playfield's update, which
// walks the brick sprites that opening the editor deletes: the request is
// kept and honoured once that update has returned.
void LevelEditor_RequestReopen();
// Opens the editor when a request is pending, and forgets the request.
void LevelEditor_HonourReopenRequest();
