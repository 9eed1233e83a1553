#pragma once
// The level editor's menu bar on its tool panel: File, Edit, Select, Align
// and Help, each command acting on the open level editor. The brick
// algorithms behind the commands are free functions over a brick list and a
// round, so they run without a window.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/CJMenu.h"
#include "ui/WindowHandle.h"

class CBrickBase;
class CBrickLayout;
class CBrickPlugIn;
class CObject;
class DString;

// What the enable tests of the items read of the editor.
struct LevelEditorMenuState
{
    uint32_t selectedCount = 0;
    bool firstSelectedPresent = false;
    bool writable = false;
    // The object clipboard holds a plug-in, a brick or a brick selection.
    bool clipboardHoldsReplacement = false;
};

bool LevelEditorMenu_SelectionExists(const LevelEditorMenuState& state);
bool LevelEditorMenu_WritableSelection(const LevelEditorMenuState& state);
bool LevelEditorMenu_WritableGroup(const LevelEditorMenuState& state);
bool LevelEditorMenu_PasteReplacement(const LevelEditorMenuState& state);
// The object clipboard holds a plug-in, a brick or a brick selection.
bool LevelEditorMenu_ClipboardHoldsReplacement();

enum class BrickAlignment
{
    kLeft,
    kRight,
    kCenterX,
    kTop,
    kBottom,
    kCenterY,
};
// One coordinate of every brick's position becomes the smallest, largest or
// the mean rounded half to even.
void LevelEditor_Align(const std::vector<CBrickBase*>& bricks, BrickAlignment alignment);
// Spreads two or more bricks evenly between the outer ones, keeping the
// direction of the diagonal they lie on; the order along the longer span
// is the bricks' own, ties in their given order.
void LevelEditor_SpaceEvenly(const std::vector<CBrickBase*>& bricks);

enum class BrickOrderChange
{
    kBringForward,
    kBringToFront,
    kSendToBack,
    kSendBackward,
};
// Moves each selected brick of the round's bricks, in selection order.
void LevelEditor_ChangeOrder(CBrickLayout& round, const std::vector<CBrickBase*>& selection, BrickOrderChange change);

enum class SameBrickCriterion
{
    kName,
    kStyle,
    kType,
    kPlugIns,
};
// The candidates (in their order) that match the reference, the reference
// among them; none without a reference.
std::vector<CBrickBase*> LevelEditor_SelectSame(const std::vector<CBrickBase*>& candidates, const CBrickBase* reference,
                                                SameBrickCriterion criterion);
// The bricks of the round whose scripts name the reference, each once.
std::vector<CBrickBase*> LevelEditor_FindReferencesTo(CBrickLayout& round, const CBrickBase* reference);

// The plug-in a clipboard object offers as replacement: a plug-in itself, a
// brick's script root, the first brick's of a selection; else null.
CBrickPlugIn* LevelEditor_ReplacementSource(CObject* clipboardObject);
// Every brick gets its own clone of the source as its whole script; a null
// source (remove all) leaves them without plug-ins. The plug-ins replaced
// are forgotten by the editor first.
void LevelEditor_ReplacePlugIns(const std::vector<CBrickBase*>& bricks, const CBrickPlugIn* source);
void LevelEditor_SetSpawnedByBrickLayer(const std::vector<CBrickBase*>& bricks, bool spawned);
// Each starfish plug-in inside the bricks plays a real starfish when its
// image (named by imageName, from the sequences list) holds "Starfish" in
// any case, else only the effect.
void LevelEditor_AutoselectStarfishType(const std::vector<CBrickBase*>& bricks,
                                        const std::function<const char*(uint32_t image)>& imageName);

// Hands a web address ("http://" or "https://") to the opener; anything
// else is refused with false and nothing is opened.
bool LevelEditor_OpenWebAddress(const DString& url, bool (*open)(const char* target));

class CLevelEditorMenuWindow : public CJMenuBar
{
public:
    JWINDOW_STILL_STATE(CLevelEditorMenuWindow);
    // Builds the five menus; the caller adds the bar to the panel.
    explicit CLevelEditorMenuWindow(CJWindow* statusWindow);
    // Puts the menus in rows no wider than width (a menu wider than that
    // stands alone in its row) and fits the bar's height to them.
    void WrapEntries(int32_t width);

    // The enable tests, on the open editor.
    bool HasSelection();
    bool HasWritableSelection();
    bool HasWritableGroup();
    bool CanPasteReplacement();

    void SelectRoundSet();
    void TestPlay(bool markers);
    void Exit();
    void EditBrickProperties();
    void OfferCut();
    void OfferCopy();
    void OfferPaste();
    void OfferDelete();
    void PasteReplacementPlugIn();
    void RemoveAllPlugIns();
    void SetSpawning(bool spawned);
    void AutoselectStarfishType();
    void EditRoundSet();
    void EditLevelProperties();
    void DisplayPowerUpWeight();
    void OpenDependencyBrowser();
    void OpenListBrowserWindow();
    void OpenImageBrowserWindow();
    void SelectSame(SameBrickCriterion criterion);
    void SelectReferencesToThis();
    void Align(BrickAlignment alignment);
    void SpaceEvenly();
    void ChangeOrder(BrickOrderChange change);
    void QuickStart();
    void EditorDocumentation();
    void GameDocumentation();

    // The same tests for the commands that carry an argument.
    template <class Arg>
    bool HasSelectionFor(Arg)
    {
        return HasSelection();
    }
    template <class Arg>
    bool HasWritableSelectionFor(Arg)
    {
        return HasWritableSelection();
    }
    template <class Arg>
    bool HasWritableGroupFor(Arg)
    {
        return HasWritableGroup();
    }

private:
    LevelEditorMenuState ReadState(bool withClipboard) const;
    // The window new windows open in front of: the editor.
    CJWindow* Host() const;

    WindowHandle m_statusWindow;
};

// Saves what holds the edited round, then opens the round-list editor: the
// "Edit Round Set" item and the palette's round number button.
void LevelEditor_EditRoundSet();
