#pragma once
// What the level-editor status window reads from the game and the level
// editor, which live above the toolkit: the editors fill it when the level
// editor opens, tests fill it with their own. Entries left null read as
// nothing (no menu bar, no palette, round 0 of 1, checks passing).
#include <cstdint>

class CJWindow;
class DString;
class VirtualArrayBase;

struct LevelEditorStatusSeam
{
    // The level editor's menu bar, made for the status window.
    CJWindow* (*createMenuBar)(CJWindow* parent) = nullptr;
    // The level editor's polygon editor window, or null.
    CJWindow* (*getPolygonEditorWindow)() = nullptr;
    bool (*isPolygonToolCurrent)() = nullptr;
    // Adds the brick palette's toggle buttons to the window.
    void (*addBrickPalette)(CJWindow* window) = nullptr;
    // Saves the round and opens the round-list editor.
    void (*roundNumberAction)() = nullptr;
    // Each writes its text and answers whether the round passed.
    bool (*checkRings)(DString* text) = nullptr;
    bool (*checkErrors)(DString* text) = nullptr;
    // The current round and its round set.
    void (*getRoundName)(DString* out) = nullptr;
    uint32_t (*getRoundBackground)() = nullptr;
    uint32_t (*getRoundIndex)() = nullptr;
    uint32_t (*getRoundCount)() = nullptr;
    void (*formatRoundNumber)(uint32_t index, DString* out) = nullptr;
    VirtualArrayBase* (*getBackgroundList)() = nullptr;
    // Whether the current player has completed the round of that index.
    bool (*hasCompletedRound)(uint32_t index) = nullptr;
};

LevelEditorStatusSeam& LevelEditorStatus_Seam();
