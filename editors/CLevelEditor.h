#pragma once
// The level editor: a window over the whole screen that edits the round on
// the playfield in place. The round's own bricks stand on the playfield, so
// the designer sees what the player will; the editor keeps the selection,
// reads the mouse and the keys on the playfield, and carries the palette
// window ("Brick Tool Palette"), the property windows and one tool window.
// At most one exists; closing it saves the round.
#include <cstdint>
#include <functional>
#include <vector>

#include "editors/CSelectedBricks.h"
#include "foundation/DString.h"
#include "foundation/FrameRect.h"
#include "foundation/StillHash.h"
#include "objects/ObjectWatchers.h"
#include "ui/CJWindow.h"
#include "ui/WindowHandle.h"

class CBrickBase;
class CBrickLayout;
class CLevelEditorStatusWindow;
class CLevelEditorToolWindow;
class CRoundSet;
class CSprite;

class CLevelEditor : public CJWindow
{
public:
    // The editor of the game: sets up the playfield's round (index 0 when
    // past the set's end) and puts its own bricks on the playfield, in front
    // of its parent.
    explicit CLevelEditor(CJWindow* parent);
    ~CLevelEditor() override;
    // Closing is leaving: the round saved, the property window closed, the
    // game's state given back (no longer Get()) at once; the window and its
    // tool windows are deleted once the passes are over.
    void Destroy() override;

    // Null while closed.
    static CLevelEditor* Get();

    // --- the selection -------------------------------------------------------
    CSelectedBricks& GetSelection() { return m_selection; }
    CBrickBase* GetPrimaryBrick() const { return m_primary; }
    // Empties the selection first unless both are given; the brick (null
    // too) becomes primary.
    void SelectBrick(CBrickBase* brick, bool add);
    // The first brick becomes primary.
    void SetSelection(const std::vector<CBrickBase*>& bricks);
    // The brick when exactly one is selected.
    CBrickBase* GetSoleSelectedBrick() const;

    // --- the round -------------------------------------------------------------
    bool IsWritable() const { return m_writable; }
    // Asked before the round changes, by every path that changes it (the
    // mouse, the keys, the clipboard, the menus, the palette): false on a
    // round that cannot be saved, which then stays as it is while the
    // tutorial page "Editor Cannot Modify" says so once the mouse buttons
    // are up.
    bool MayChangeRound()
    {
        m_cannotModifyPending = m_cannotModifyPending || !m_writable;
        return m_writable;
    }
    bool IsCannotModifyPending() const { return m_cannotModifyPending; }
    CBrickLayout* GetRound() const { return m_round; }
    uint32_t GetRoundIndex() const { return m_roundIndex; }
    // The round list moved the edited round within its set: the palette
    // shows its new number.
    void FollowMovedRound(uint32_t index);
    // What a save writes: the round, or the user-made set embedding it.
    CObject* GetObjectHoldingRound() const;
    // The game's editor: the set the round belongs to (else null).
    CRoundSet* GetRoundSet() const { return m_roundSet; }
    // The round's bricks placed on the playfield again, then the palette's
    // status lines counted at once.
    void ReplaceBricks();
    // A value of object changed in the property window: the bricks
    // re-placed, a new round name shown on the palette and the score board;
    // an edited brick is kept on the playfield once the typing ends.
    void AfterPropertyEdit(CObject* object);
    // A brick going, whatever frees it: its sprite, the selection and the
    // polygon tool let go of it.
    void LetGoOfBrick(CBrickBase* brick);
    // Refused on an unwritable round. Alt held: script points inside the
    // bricks stay where they are on the screen.
    void MoveSelection(int32_t dx, int32_t dy);
    // A radius below 0 is the palette's.
    void SnapMoveSelection(int32_t dx, int32_t dy, int32_t radius);
    // Among the brick sprites under the point, the nearest by position.
    CBrickBase* BrickAtPoint(int32_t x, int32_t y) const;
    // The first brick whose grid shape, at its sprite, holds the point.
    CBrickBase* BrickWithGridAt(int32_t x, int32_t y) const;
    // A brick of the palette's style centred on the point, appended to the
    // round and placed; the selection is emptied. Null without a style.
    CBrickBase* CreateBrickAtMouse(int32_t x, int32_t y);
    void OpenPrimaryPropertyWindow();

    bool Cut(bool act) override;
    bool Copy(bool act) override;
    bool Paste(bool act) override;
    bool Delete(bool act) override;
    // What Delete does for the editor itself: the selected bricks leave the
    // round (only when it is writable), the selection is emptied.
    void DeleteSelection();

    // --- leaving -----------------------------------------------------------------
    // These close the editor: each is queued and runs once the current event
    // is handled, in the same update, so a child's handler may call them.
    void TestPlay(bool markers);
    void ExitToMainMenu();
    // Closes the editor (saving), runs change, opens a new editor.
    static void SwitchAfterEvent(std::function<void()> change);
    void SwitchToRound(uint32_t index);
    // Runs what is queued now; true when something ran (the editor may be gone).
    static bool RunQueuedSwitches();
    // Saves the round before the editor goes. A save that fails is reported
    // in a modal box in front of the editor and the editor stays (false);
    // each later try asks whether to leave without the edits, and stays
    // unless the designer says so.
    bool SaveBeforeLeaving();
    // The answer "Leave Without Saving" to the question a second failed save
    // asks: the editor goes the way the designer asked for, its edits unsaved.
    void LeaveUnsaved();

    // --- windows -------------------------------------------------------------------
    CLevelEditorStatusWindow* GetStatusWindow() const { return m_statusWindow.Get(); }
    // One tool window at a time: attaching closes the one before.
    void AttachToolWindow(CJWindow* w);
    // Detaches the tool window; a window other than the polygon editor closes.
    void CloseToolWindow();
    // The window is no longer the tool window (it stays open).
    void DetachToolWindow(CJWindow* w);
    CJWindow* GetToolWindow() const { return m_toolWindow.Get(); }
    CJWindow* GetPolygonEditor() const { return m_polygonEditor; }
    // The listener hears (editor, 1) for each selection change and (editor,
    // 0) for a double click; the palette is hidden meanwhile.
    void BeginPickMode(CJWindow* listener);
    void EndPickMode();
    bool IsPicking() const { return m_pickListener.Get() != nullptr; }
    CJWindow* GetPickListener() const { return m_pickListener.Get(); }

    // The frame counter brick outlines animate with.
    static uint32_t GetFrameCounter();

    // --- CJWindow ---------------------------------------------------------------------
    void Update(float seconds) override;
    void Draw(CFrameInterface* frame) override;
    bool OnDoubleClick(int button, const MousePoint& point, bool* taken) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnMouseUp(int button, const MousePoint& point) override;
    bool OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor) override;
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    void OnClick(const MousePoint& point, uint32_t buttons) override;
    bool OnMouseWheel(int steps, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    CSequence* GetCursor(const MousePoint& point) override;
    bool UpdateTooltip(const MousePoint& point) override;
    // The selection, the band, the round's edits, the background's bricks
    // and the tool drawn outside the tree; false while waiting work or an
    // animation will change the picture unasked.
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CLevelEditor);
    // Windows opened inside the editor are named in the trace as the
    // screen's own are.
    void AddChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                  uint32_t flags) override;
    void AddChildInFront(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                         uint32_t flags) override;

    // The round's background's every-level bricks, which play adds to every
    // round on it: shown over the round's bricks, never the round's, never
    // selected.
    const std::vector<CSprite*>& GetBackgroundBricks() const { return m_backgroundBricks; }

    // The rubber band's corners; (-1, -1) for the first when there is none.
    FrameRect GetBand() const { return {m_band1x, m_band1y, m_band2x, m_band2y}; }
    // A band is being pulled: the editor's still state leaves it out, and
    // its edges are marks the game draws again where they moved.
    bool PullsBand() const { return m_band1x != -1 || m_band1y != -1; }
    // What the band's edges cover, a rectangle each.
    void AddBandMarks(std::vector<StillMark>& marks) const;

private:
    // What closing does, once (Destroy, or the destructor of an editor
    // deleted with its parent).
    void Leave();
    // Whether a window of the editor's is over the screen point (or a modal
    // one takes every press).
    bool WindowOverPoint(const MousePoint& point);
    // The round of the shown one and the set's others whose bricks hold
    // brick; null when none does.
    CBrickLayout* RoundHoldingBrick(const CBrickBase* brick) const;
    // After a press on the playfield: the front window leaves the typed keys
    // to the editor until a press into it.
    void TakeKeysBack();
    // The shown window in front of the editor's others, the palette aside;
    // null when there is none.
    CJWindow* FrontWindowBesidePalette();
    // Told of every object that goes while the editor is open.
    class Holders final : public ObjectWatcher
    {
    public:
        explicit Holders(CLevelEditor& editor) : m_editor(editor) {}
        void ObjectGoing(CObject* object) override { m_editor.LetGoOf(object); }
        void ObjectChanged(CObject* object) override { m_editor.FollowChange(object); }

    private:
        CLevelEditor& m_editor;
    };
    // An object changed, by whichever window, dialog or the editor itself:
    // the still state counts it (m_edits), and the palette shows the set
    // and the round as they are.
    void FollowChange(CObject* object);
    // After an edit of the set in a property window: the round index
    // follows the edited round.
    void FollowEditedSet();
    // The round, the set or a brick going: nothing here keeps it.
    void LetGoOf(CObject* object);
    // Whether the object holding the round differs from what the editor
    // found when it opened (true when it is another object, or none).
    bool HolderChanged() const;
    friend bool LevelEditor_RefusesTakingEditedRound(CObject* going, const void* slotOwner, uint32_t slot);
    friend bool LevelEditor_ReadyNewObject(CObject* object, CObject* replaced);
    // Whether the sheet of the list's index is of the brick's kind and of the
    // round's background or "Common" (never index 0, "!None").
    bool SheetFitsRound(CBrickBase* brick, uint32_t index) const;
    // The editor over a caller's round (editors/TestSeams.h).
    friend struct LevelEditorSeams;
    CLevelEditor(CJWindow* parent, CBrickLayout* round);
    void Open(CJWindow* parent, bool setUpRound);
    // Makes the background bricks anew when the round's background changed.
    void ShowBackgroundBricks();
    // The selection's outlines over every brick (see m_outlineReach).
    void DrawSelectionOutlines(CFrameInterface* frame);
    // See m_editedBrick; the designer is told where it went.
    void KeepEditedBrickOnPlayfield();
    void DeleteBackgroundBricks();
    // The tool window when it is a level-editor tool, which takes the
    // playfield's mouse, keys, drawing and clipboard first; other windows in
    // the slot (the target picker's dialog) only hold it.
    CLevelEditorToolWindow* Tool() const;
    enum class ClipboardCommand
    {
        kCut,
        kCopy,
        kPaste,
        kDelete
    };
    // True when the tool window or the child with the focus answered the command.
    bool OthersAnswer(ClipboardCommand command, bool act, bool* answer);
    void SelectionChanged();
    // Toggles every brick whose sprite meets the rectangle.
    void ToggleBricksInBand(const MousePoint& point);
    void RightButtonAt(const MousePoint& point);
    void RepaintBrick(CBrickBase* brick, uint32_t style);
    void WheelStyles(int steps);
    // Removes the bricks from the round and deletes them.
    void DeleteBricks(const std::vector<CBrickBase*>& bricks);
    void AppendToRound(CBrickBase* brick);
    bool SnapEnabled() const;
    // A new or pasted selection snaps onto a neighbour's vertex from farther
    // away than a dragged one; no remainder is kept before or after.
    void SnapPlacedSelection();
    // A new brick that overlaps a brick of the round moves the least way that
    // sets it edge to edge beside a neighbour and overlaps none; false when
    // no such place is within a brick's size.
    bool PlaceBesideNeighbours(CBrickBase* brick);
    // Whether the brick's grid shape overlaps another brick's of the round
    // (touching is not overlapping).
    bool Overlaps(CBrickBase* brick) const;
    // The other bricks of the round whose positions are within reach of its.
    std::vector<CBrickBase*> BricksNear(CBrickBase* brick, float reach) const;
    // Play draws the background's every-level bricks over the round's: a new
    // brick overlapping one of them would never be seen. It is taken away
    // again and a box says why (at the next update); false when it overlaps
    // none.
    bool RefuseUnderBackgroundBrick(CBrickBase* brick);
    // The background's every-level brick the brick's grid shape overlaps,
    // or null; with one, m_notLaidText says why the brick is not laid (the
    // box opens at the next update with the buttons up).
    CBrickBase* BackgroundBrickUnder(CBrickBase* brick);
    // Whether moving the selection by (dx, dy) would take a brick clear of
    // the background's every-level bricks under one of them: the move is
    // refused as a laid brick would be, with the same box. A brick already
    // under one may move, out of it too.
    bool MoveGoesUnderBackgroundBrick(int32_t dx, int32_t dy);

    // The palette: a handle, as anything that closes it leaves it unreachable.
    WindowHandleOf<CLevelEditorStatusWindow> m_statusWindow;
    // Why a brick was not laid, said once the mouse buttons are up.
    DString m_notLaidText;
    CBrickBase* m_primary = nullptr;
    CSelectedBricks m_selection;
    int32_t m_band1x = -1;
    int32_t m_band1y = -1;
    int32_t m_band2x = -1;
    int32_t m_band2y = -1;
    int32_t m_remainderX = 0;
    int32_t m_remainderY = 0;
    int32_t m_pressX = 0;
    int32_t m_pressY = 0;
    // Where a right drag last painted, and its last move (0, 0 at the press).
    int32_t m_paintX = 0;
    int32_t m_paintY = 0;
    int32_t m_paintDX = 0;
    int32_t m_paintDY = 0;
    // Handles: a listener or tool window that closes reads null.
    WindowHandle m_pickListener;
    // Sprites of clones of the background's every-level bricks (each owns its
    // clone), off the playfield; made for the background m_backgroundShown.
    std::vector<CSprite*> m_backgroundBricks;
    uint32_t m_backgroundShown = 0xFFFFFFFFu;
    WindowHandle m_toolWindow;
    CJWindow* m_polygonEditor = nullptr;
    bool m_writable = false;
    // The object holding the round when the editor opened on it, and a copy
    // of it as it was then (owned): leaving with no change says nothing.
    CObject* m_holderAtOpen = nullptr;
    CObject* m_holderCopy = nullptr;
    bool m_gameRound = false;            // the round's file is the game's own
    bool m_savedBeforeLeaving = false;   // the close saves nothing more
    bool m_leaveUnsaved = false;         // the designer chose to leave without the edits
    std::function<void()> m_retrySwitch; // the way out the designer asked for then
    bool m_cannotModifyPending = false;
    // The brick of the round a property window edited last, until its
    // typing ends; then moved wholly onto the playfield if part is off.
    CBrickBase* m_editedBrick = nullptr;
    // The game's editor: it set up the round and saves it when it closes.
    bool m_ofGame = false;
    CBrickLayout* m_round = nullptr;
    // The game's editor: the set the round belongs to.
    CRoundSet* m_roundSet = nullptr;
    uint32_t m_roundIndex = 0;
    // Set while OnMouseDown asks OnMouseTrack about a press.
    bool m_pressing = false;
    // For the still state: the change notices heard while the editor is open
    // and the goings of the round and of bricks (Holders), whoever made the
    // change: what the editor draws of the round is drawn from its objects,
    // and from what they draw through (sheets, backgrounds), so any notice
    // counts; an edit that tells none is not drawn until something else
    // moves the hash. And the moving draws it saw last (foundation/StillHash.h).
    uint64_t m_edits = 0;
    uint64_t m_movingDrawsSeen = 0;
    // What each selected brick's outline reached at the last whole draw, in
    // the selection's order, and what that draw was of: the frame and the
    // state (edits, selection). An area redraw of the same frame and state
    // draws only the outlines that reach the area (a standing selection of
    // thousands costs nothing where it does not show).
    struct OutlineReach
    {
        uint64_t frame = 0;
        uint64_t edits = 0;
        uint64_t selection = 0;
        std::vector<FrameRect> bounds;
    } m_outlineReach;
    bool m_left = false; // Leave has run

    // Last: it watches while everything above is there.
    Holders m_holders{*this};
};

// Opens the game's editor unless one is open.
void CreateLevelEditor();
// Empties the selection and closes the editor, if open.
void LevelEditor_ClearSelection();
// Asked before an edit frees going (and what it holds), or removes slot of
// an array of the object whose values start at slotOwner (null: no slot):
// when that takes the edited round from under the editor, a box says why the
// edit is refused and the answer is true; the caller then changes nothing.
bool LevelEditor_RefusesTakingEditedRound(CObject* going, const void* slotOwner = nullptr, uint32_t slot = 0);
// An object a property row made of a chosen class for an empty slot: a
// brick gets a style sheet of its own kind (the palette's when it fits,
// else the first that fits the round), the place of the brick it replaces
// or the middle of the playfield, and a name of its own. False when no sheet of its kind exists,
// or when the brick would lie under the background's every-level brick (as
// a right click's, with the "Brick Not Laid" box): the row makes nothing.
bool LevelEditor_ReadyNewObject(CObject* object, CObject* replaced);
// The brick's category name made unique in the edited round ("Brick#3").
void LevelEditor_GiveUniqueName(CBrickBase* brick);
// The editor's outline of a playfield sprite.
void LevelEditor_DrawSpriteOutline(CFrameInterface* target, CSprite* sprite);
// Fills play's level-editor hooks (game/play/LevelEditorHooks.h) with
// CreateLevelEditor and LevelEditor_DrawSpriteOutline.
void InstallLevelEditorHooks();
