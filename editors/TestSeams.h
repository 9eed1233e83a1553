#pragma once
// The entry points of editors/ that only tests, tools and benchmarks use: an
// editor over a round of the caller's own, a list shown with thumbnails of
// the caller's, stand-ins for the parts a test does not look at, and the
// property history a test reads. Only tests/, tools/ and bench/ include this
// header (and the editors' sources that define it); the game never calls
// these.
#include <cstdint>

#include "objects/ListRegistry.h"

class CBrickLayout;
class CImageBrowser;
class CJWindow;
class CLevelEditor;
class VirtualArrayFolderTree;
struct PropertyHistoryEntry;

// ---- editors/CLevelEditor.h -------------------------------------------------------
struct LevelEditorSeams
{
    // An editor of a round whose bricks the caller put on the playfield
    // itself, in front of parent: the playfield is left as it is, the round
    // is writable and closing saves nothing. Made with new.
    static CLevelEditor* OpenOver(CJWindow* parent, CBrickLayout* round);
};

// ---- editors/CBrickPolygonEditor.h ------------------------------------------------
// The polygon tool the editors opened from now on make (null: the real one).
void BrickPolygonEditor_SetMaker(CJWindow* (*maker)(CLevelEditor* editor));

// ---- editors/CImageBrowser.h ------------------------------------------------------
struct ImageBrowserSeams
{
    // Shows a list: its tree (not owned) and its maker (null: the default).
    static void SetTree(CImageBrowser* browser, VirtualArrayFolderTree* tree, ListPreviewFactory maker);
};

// ---- editors/CAssetDependencyBrowser.h --------------------------------------------
// The message pump the asset browser's used-by search runs once per list.
// Returns the one replaced; null restores the program's.
using AssetDependencyBrowserPump = void (*)();
AssetDependencyBrowserPump AssetDependencyBrowser_SetSearchPump(AssetDependencyBrowserPump pump);

// ---- editors/CPropertyWindow.h ----------------------------------------------------
// The process-wide property history, newest last.
uint32_t PropertyHistory_GetCount();
const PropertyHistoryEntry& PropertyHistory_GetEntry(uint32_t index);
