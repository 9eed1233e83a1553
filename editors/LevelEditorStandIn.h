#pragma once
// Stand-in for the level editor, replaced by "Level editor window, palette
// and menus: …": what the target picker and the brick tools call. It has a
// selection (tests set it, as the designer's clicks would), a picking mode
// with one selection listener, one attached tool window, and the round whose
// names it keeps unique. It draws nothing and owns no brick.
#include <functional>
#include <vector>

#include "editors/CSelectedBricks.h"

class CBrickBase;
class CBrickLayout;
class CJWindow;
class CObject;

class CLevelEditor
{
public:
    // Told (editor, 1) when the selection changed and (editor, 0) when the
    // designer double-clicked on the playfield.
    class Listener
    {
    public:
        virtual void OnLevelEditorNotify(CLevelEditor* editor, int code) = 0;

    protected:
        ~Listener() = default;
    };

    // The windows it opens go onto parent (null: none can be opened). While
    // it lives it is the one level editor.
    explicit CLevelEditor(CJWindow* parent);
    ~CLevelEditor();
    CLevelEditor(const CLevelEditor&) = delete;
    CLevelEditor& operator=(const CLevelEditor&) = delete;

    // The level editor, or null while none is open.
    static CLevelEditor* Get();

    // Replaces the selection and tells the listener.
    void SetSelection(const std::vector<CBrickBase*>& bricks);
    CSelectedBricks& GetSelection() { return m_selection; }
    CBrickBase* GetPrimaryBrick() const { return m_primary; }
    void SelectBrick(CBrickBase* brick, bool add);
    bool IsWritable() const;
    void SetCannotModifyPending() { m_cannotModifyPending = true; }
    CBrickLayout* GetRound() const { return m_round; }
    uint32_t GetRoundIndex() const;
    CObject* GetObjectHoldingRound() const;
    // The real editor re-places the round's bricks and recounts; here nothing.
    void ReplaceBricks() {}
    void OpenPrimaryPropertyWindow();
    void TestPlay(bool) {}
    void ExitToMainMenu() {}
    // Runs the change at once.
    static void SwitchAfterEvent(std::function<void()> change);
    // The selected brick when exactly one is selected, else null.
    CBrickBase* GetSoleSelectedBrick() const;
    // A double click on the playfield, as the designer's: tells the listener.
    void DoubleClick();

    // Enters the picking mode with a listener, closing the tool window
    // attached so far; EndPickMode leaves it. Only the listener of the mode
    // in force is told anything.
    void BeginPickMode(Listener* listener);
    void EndPickMode();
    bool IsPicking() const { return m_picking; }
    Listener* GetListener() const { return m_listener; }

    // The tool window slot: one window at a time, closed when another is
    // attached. A closing tool window detaches itself.
    void AttachToolWindow(CJWindow* window);
    void DetachToolWindow(CJWindow* window);
    void CloseToolWindow();
    CJWindow* GetToolWindow() const { return m_toolWindow; }
    CJWindow* GetParentWindow() const { return m_parent; }

    // The edited round, whose name maker names bricks; tests set it.
    void SetEditedRound(CBrickLayout* round) { m_round = round; }
    CBrickLayout* GetEditedRound() const { return m_round; }

private:
    CJWindow* m_parent;
    CSelectedBricks m_selection;
    CBrickBase* m_primary = nullptr;
    bool m_cannotModifyPending = false;
    Listener* m_listener = nullptr;
    bool m_picking = false;
    CJWindow* m_toolWindow = nullptr;
    CBrickLayout* m_round = nullptr;
};

// Renames the brick to a name unique in the edited round: the round's name
// maker with the brick's category name ("Brick#3"). Without a round the
// names are counted here, skipping those on the playfield.
void LevelEditor_GiveUniqueName(CBrickBase* brick);
