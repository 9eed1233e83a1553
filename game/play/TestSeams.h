#pragma once
// The entry points of game/play that only tests, tools and benchmarks use:
// what puts the run's shared play state back between runs, and what lets a
// test watch or record play. Only tests/, tools/ and bench/ include this
// header (and the sources of game/play that define it); the game never
// calls these.
#include <cstdint>

class CFile;
class CSprite;
class ChannelSettings;
struct PlayfieldContactHooks;

// ---- game/play/ChannelSettings.h --------------------------------------------------
struct ChannelSettingsSeams
{
    // Points the object at a file of the caller's own.
    static void SetFileName(ChannelSettings& settings, const char* file);
};

// ---- game/play/CPlayerShipAI.h ----------------------------------------------------
// Forgets the rocking phase of the display ships and the x of the latest
// look update (both shared by the run), for runs that must repeat.
void ResetShipLookMemory();

// ---- game/play/CUILayout.h --------------------------------------------------------
// Puts the four score-board values back to not flashing.
void ResetScoreBoardFlashes();

// ---- game/play/CSprite.h ----------------------------------------------------------
// The sprite whose Update runs, or null.
CSprite* Sprite_GetBeingUpdated();

// ---- game/play/LevelEditorHooks.h -------------------------------------------------
// Whether a reopen of the editor is pending; forgets a pending one.
bool LevelEditor_IsReopenRequested();
void LevelEditor_ForgetReopenRequest();

// ---- game/play/DemoSync.h ---------------------------------------------------------
// Null: no sync file. The caller keeps the file open while it is set.
void DemoSync_SetFile(CFile* file, bool writing);
bool DemoSync_IsDesynced();
void DemoSync_ClearDesync();

// ---- game/play/Tutorial.h ---------------------------------------------------------
// Told of every call of the two entry points before it does anything; a
// named call then reaches ShowTutorialPage with the page found.
class TutorialRequestListener
{
public:
    virtual ~TutorialRequestListener() = default;
    virtual void OnPageRequested(uint32_t page, bool force) = 0;
    virtual void OnNamedPageRequested(const char* name) = 0;
};
// One listener at a time (null: none); returns the one it replaces.
TutorialRequestListener* SetTutorialRequestListener(TutorialRequestListener* listener);

// ---- game/play/Playfield.h --------------------------------------------------------
// Puts a test's contact callbacks in; PlayfieldContactHooks{} restores the game's.
void PlayfieldContact_SetHooks(const PlayfieldContactHooks& hooks);
