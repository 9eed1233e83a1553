#pragma once
// One row of the property window: the editor of one property of the value
// base (the edited object, an array element or an embedded object). It
// shows the member's value, writes every change back through the descriptor
// at once, and serves the window's edit commands.
//
// A row keeps the place of its value base, never its address: the window's
// object, the steps down to the base and, in an array, the element's index
// (objects/PropertyPlace.h), resolved at each GetBase(). Once its element is
// gone GetBase() is null and the window neither routes events nor commands
// to the row (IsGone) but builds itself again.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "objects/PropertyPlace.h"
#include "ui/WindowPlacement.h"

class CJEditBox;
class CJWindow;
class CObject;
class CPropertyDescriptor;
class CPropertyWindow;

class CPropertyEditor
{
public:
    CPropertyEditor(CPropertyDescriptor* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window, void* base);
    virtual ~CPropertyEditor();
    CPropertyEditor(const CPropertyEditor&) = delete;
    CPropertyEditor& operator=(const CPropertyEditor&) = delete;

    virtual void CreateControls(bool enabled) = 0;
    // Events are WindowNotify codes: kChanged for a changed value of an entry
    // or choice, kChosen for a click. True when the control is this row's. The
    // handler may rebuild the window.
    virtual bool OnControlEvent(CJWindow* control, int event) = 0;
    // The window closes (the row goes when it is deleted): windows the row
    // opened of its own close now, and nothing they choose reaches the row.
    virtual void CloseOwnWindows() {}
    // With query true they only answer whether the command applies.
    virtual bool Cut(bool query);
    virtual bool Copy(bool query);
    // The clipboard's text, taken by TakePastedText.
    virtual bool Paste(bool query);
    virtual bool Clear(bool query);
    virtual bool UsesEditCommands() { return false; }
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Refresh() = 0;
    // The object the row shows as its value (a contained object), or null:
    // a window built again gives the focus to the row showing the same
    // object, wherever an insert or a delete moved it.
    virtual const CObject* GetShownObject() const { return nullptr; }

    // Through the descriptor's text form, no file.
    void SetValueFromText(const DString& text);
    void RebuildWindow();
    // The page of the owner descriptor's group.
    CJWindow* GetPage();
    // Adds a control to the row's page: entries, boxes, labels and buttons
    // with placement 14, check boxes 16; the row's first control starts a
    // line when the row has no label.
    void AddControl(CJWindow* control, WindowPlacement placement = WindowPlacement::kRightOfPrevious);
    // A word beside the row's field (over the windows, so that no edge cuts
    // it off) saying why typed or pasted text was not taken. The word names the range taken, from ..
    // to (none given: any number the field holds); half-typed text (empty, a
    // sign, a point) gets none unless it was pasted, nor does taken text.
    void ShowRefusal(const DString& typed, const DString& from, const DString& to, bool pasted = false);
    void ClearRefusal();
    // The word shown, empty for none.
    DString GetRefusalWord() const;
    // The row's fields, in and under its controls, in order; the one that
    // shows the word: the focused one, else the first.
    std::vector<CJEditBox*> Fields() const;
    CJEditBox* FieldOfWord() const;
    // Adds a control to the row's page right under another of its controls.
    void AddControlUnder(CJWindow* control, CJWindow* above);
    // Retires every control of the row (deleted at the window's next update).
    void RemoveControls();
    // Puts the label and the controls back at the row's place in its page's
    // Tab order (before the next row's label; the last row's wrap to the
    // first): controls made again after the window was built come last.
    void KeepPlaceInTabOrder();
    // Whether the control is this row's (the row's controls or inside them).
    bool OwnsControl(const CJWindow* control) const;
    // The control a click in the row's band focuses: the row's first shown
    // tab stop, else the label's next tab stop.
    CJWindow* GetFirstTabStop() const;

    CJWindow* GetLabel() const { return m_label; }
    void SetLabel(CJWindow* label) { m_label = label; }
    CPropertyWindow* GetWindow() const { return m_window; }
    // The value base now, resolved from the row's place; null once gone.
    void* GetBase() const;
    // Whether the row's value base is gone (its element deleted, its object
    // freed or replaced by one of another class).
    bool IsGone() const { return GetBase() == nullptr; }
    // The base the row last resolved, only to compare addresses with (an
    // object being freed); never read through it.
    const void* GetShownBase() const { return m_shownBase; }
    const PropertyPlace& GetPlace() const { return m_place; }
    CPropertyDescriptor* GetDescriptor() const { return m_descriptor; }
    CPropertyDescriptor* GetOwner() const { return m_owner; }
    const std::vector<CJWindow*>& GetControls() const { return m_controls; }

protected:
    // Pasted text: the property's text form, then Refresh. Rows that check
    // what is typed into their entries put it there and check it as typed.
    virtual void TakePastedText(const DString& text);

private:
    CJWindow* m_label = nullptr;
    // The word of the last value refused whole, shown beside the row's field.
    DString m_refusalWord;
    CPropertyWindow* m_window;
    PropertyPlace m_place;
    mutable const void* m_shownBase;
    CPropertyDescriptor* m_descriptor;
    CPropertyDescriptor* m_owner;
    std::vector<CJWindow*> m_controls;
};
