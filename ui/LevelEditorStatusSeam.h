#pragma once
// What the level-editor status window reads from the game and the level
// editor, which live above the toolkit: the editors fill it when the level
// editor opens, tests fill it with their own. Entries left null read as
// nothing (no menu bar, no palette, round 0 of 1, checks passing, buttons
// that do nothing).
#include <cstdint>
#include <vector>

class CFrameInterface;
class CJWindow;
class DString;
class VirtualArrayBase;

struct LevelEditorStatusSeam
{
    // The level editor's menu bar, made for the status window.
    CJWindow* (*createMenuBar)(CJWindow* parent) = nullptr;
    // The level editor's polygon editor window, or null while there is none.
    CJWindow* (*getPolygonEditorWindow)() = nullptr;
    bool (*isPolygonToolCurrent)() = nullptr;
    // On: the polygon editor becomes the editor's tool window (the one
    // before detached) and is activated; off: the tool window is detached.
    void (*setPolygonToolAttached)(bool on) = nullptr;
    // Saves the round and opens the round-list editor.
    void (*roundNumberAction)() = nullptr;
    // Closes the editor (saving its round) and opens it on the round of that
    // index, once the event being handled is done.
    void (*switchToRound)(uint32_t index) = nullptr;
    // Each writes its text and answers whether the round passed.
    bool (*checkRings)(DString* text) = nullptr;
    bool (*checkErrors)(DString* text) = nullptr;
    // The current round and its round set.
    void (*getRoundName)(DString* out) = nullptr;
    uint32_t (*getRoundBackground)() = nullptr;
    // The round takes the background and the playfield shows it.
    void (*setRoundBackground)(uint32_t index) = nullptr;
    uint32_t (*getRoundIndex)() = nullptr;
    uint32_t (*getRoundCount)() = nullptr;
    void (*formatRoundNumber)(uint32_t index, DString* out) = nullptr;
    VirtualArrayBase* (*getBackgroundList)() = nullptr;
    // Whether the current player has completed the round of that index.
    bool (*hasCompletedRound)(uint32_t index) = nullptr;

    // The brick palette: the style-sheet indices offered for the round's
    // background, in palette order.
    void (*getPaletteStyles)(std::vector<uint32_t>* out) = nullptr;
    // A style's button: its name, the tooltip (its brick type's name) and
    // the face (null: the name as text).
    void (*describeStyle)(uint32_t style, DString* name, DString* tooltip, CFrameInterface** face) = nullptr;
    // A palette button's double click: the style sheet's property window.
    void (*openStyle)(uint32_t style) = nullptr;
};

LevelEditorStatusSeam& LevelEditorStatus_Seam();
