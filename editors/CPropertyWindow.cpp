#include "editors/CPropertyWindow.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "editors/CAssetDependencyBrowser.h"
#include "editors/CPropertyCustomControl.h"
#include "editors/CPropertyEditor.h"
#include "editors/EditorSave.h"
#include "editors/TestSeams.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/PixelFormat.h"
#include "images/TextAlign.h"
#include "objects/BoundMethodAction.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/CPropertyDescriptor.h"
#include "objects/EditorHooks.h"
#include "objects/ListRegistry.h"
#include "objects/ObjectWatchers.h"
#include "objects/OwnedObjectList.h"
#include "objects/PropertyPlace.h"
#include "objects/TrackedVirtualArray.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/WindowHandle.h"

namespace
{

// The current window by handle: one closed or inside a closed host reads null.
WindowHandleOf<CPropertyWindow> g_current;
// The host as a handle: a host that closes (the editor) reads null at once.
WindowHandle g_host;
constexpr const char* kPlacementName = "Property Window";
void (*g_editListener)(CObject*) = nullptr;

PropertyHistoryEntry g_history[kPropertyHistoryCapacity];
uint32_t g_historyCount = 0;

// The owner as it was when the first window on it opened: what its close
// compares against to know whether anything changed.
CObject* g_clonedOwner = nullptr;
CObject* g_ownerClone = nullptr;

// The object whose notice an edit of a window's own rows sends now: that
// window (or the one that replaced it during the edit) shows it already.
const CObject* g_ownEditNotice = nullptr;

void DropOwnerClone()
{
    delete g_ownerClone;
    g_ownerClone = nullptr;
    g_clonedOwner = nullptr;
}

// The entries showing the object or owned by it leave the history; the rest
// keep their order, and two entries of one object that come together merge,
// so that Back always goes somewhere else. The window's Back button follows.
void ForgetHistoryOf(const CObject* object)
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < g_historyCount; ++i)
    {
        const PropertyHistoryEntry& entry = g_history[i];
        if (entry.object == object || entry.owner == object)
            continue;
        if (kept > 0 && g_history[kept - 1].object == entry.object)
            g_history[kept - 1] = entry;
        else
            g_history[kept++] = entry;
    }
    if (kept == g_historyCount)
        return;
    g_historyCount = kept;
    if (g_current)
        g_current->ShowBackAsHistoryAllows();
}

// A window whose object or owner goes is left unsaved: the owner may be
// halfway through the edit that frees it; hidden, it reads nothing more and
// goes at its update. One whose rows show an object that something else frees
// is hidden and closes (saving its owner) at its update; its own rows rebuild
// it when they free what they show.
void LetGoOf(CObject* object)
{
    ForgetHistoryOf(object);
    if (g_clonedOwner == object)
    {
        // Nulled before the clone goes: deleting it is told here too.
        CObject* clone = std::exchange(g_ownerClone, nullptr);
        g_clonedOwner = nullptr;
        delete clone;
    }
    CPropertyWindow* window = g_current.Get();
    if (!window)
        return;
    if (window->GetObject() == object || window->GetOwner() == object)
    {
        // Hidden first: hiding hands the front to the window behind.
        if (window->GetParent())
            window->SetVisible(false, true);
        window->Abandon();
    }
    else if (!window->IsActing() && window->ShowsRowsOf(object))
        window->CloseAtUpdate();
}

// The property windows' holders: the history, the owner's first copy, the
// current window.
class PropertyHolders final : public ObjectWatcher
{
public:
    void ObjectGoing(CObject* object) override { LetGoOf(object); }
    void ObjectChanged(CObject* object) override
    {
        if (object == g_ownEditNotice)
            return;
        if (CPropertyWindow* window = g_current.Get();
            window && (window->GetObject() == object || window->ShowsRowsOf(object)))
            window->FollowChangeElsewhere();
    }
};

// An edit of the window's rows or commands: the editor and every other
// holder of the object hear of it. What the editor changes in answer (a set's
// emptied slot filled) is a change made elsewhere, and the window follows it.
void TellEdited(CObject* object)
{
    if (g_editListener)
        g_editListener(object);
    const CObject* before = std::exchange(g_ownEditNotice, object);
    ObjectWatchers_TellChanged(object);
    g_ownEditNotice = before;
}

void WatchHolders()
{
    static PropertyHolders* holders = new PropertyHolders;
    (void)holders;
}

// Counts the window's own acting (its rows' handlers, its edit commands).
class ActingScope
{
public:
    explicit ActingScope(uint32_t& depth) : m_depth(depth) { ++m_depth; }
    ~ActingScope() { --m_depth; }
    ActingScope(const ActingScope&) = delete;
    ActingScope& operator=(const ActingScope&) = delete;

private:
    uint32_t& m_depth;
};

} // namespace

// --- the menu's insert entries ---------------------------------------------------------------------

class InsertPropertyAction final : public BoundMethodAction
{
public:
    InsertPropertyAction(CPropertyWindow* window, CPropertyDescriptor* descriptor, bool insert)
        : m_window(window), m_descriptor(descriptor), m_insert(insert)
    {}
    void Invoke() override { m_window->InsertProperty(m_descriptor, m_insert); }
    bool HasTest() const override { return false; }
    bool IsEnabled() override { return true; }

private:
    CPropertyWindow* m_window;
    CPropertyDescriptor* m_descriptor;
    bool m_insert;
};

// A dynamic property the designer may insert, edit in its own row and remove:
// offered by its class (flags 0, or 1 shown off) and kept in the object's file.
// The others are the program's own records and caches.
bool IsDesignersDynamicProperty(const OwnedObjectList& list, uint32_t index)
{
    const CPropertyDescriptor* descriptor = list.GetAt(index);
    return descriptor && list.GetFlags(index) <= 1 && descriptor->GetSaveFlag(CPropertyDescriptor::kSaveInText) &&
           descriptor->GetEditorFlags() != CPropertyDescriptor::kEditorHidden;
}

// --- the window ------------------------------------------------------------------------------------

CPropertyWindow::CPropertyWindow(CJWindow* parent, CObject* object, CObject* owner, bool keepHistory)
    : CJDialog(parent, DString(object ? object->GetClassInfo()->GetName() : "")), m_object(object), m_owner(owner)
{
    WatchHolders();
    // 1. The history.
    uint32_t tab = 0;
    int32_t scroll = 0;
    if (!keepHistory)
        g_historyCount = 0;
    if (keepHistory && g_historyCount > 0 && g_history[g_historyCount - 1].object == object)
    {
        tab = g_history[g_historyCount - 1].tab;
        scroll = g_history[g_historyCount - 1].scroll;
    }
    else
    {
        if (g_historyCount == kPropertyHistoryCapacity)
        {
            std::move(g_history + 1, g_history + g_historyCount, g_history);
            --g_historyCount;
        }
        g_history[g_historyCount++] = PropertyHistoryEntry{object, owner, 0, 0};
    }

    // 2. Placement and frame controls.
    SetTransparent(false);
    LoadPlacement(kPlacementName, false);
    AddCloseButton();
    AddTransparencyToggle();
    AddResizeGrip();
    g_current = this;

    // 3. Editable: Shift held, else a writable owner; never the game's own.
    m_gameOwner = IsObjectGameData(owner);
    m_editable = !m_gameOwner && (GetKeyboardState().IsShiftDown() || IsObjectWritable(owner));
    // 4. Spacing.
    const int32_t line = GetFont() ? int32_t(GetFont()->GetLineHeight()) : 10;
    SetSpacing(2 * (line / 5));

    // 5. Menus.
    BuildMenus();

    // 6. Rows, each naming its place from the object down.
    PropertyPlaceScope rowsPlace(object);
    m_tabs = new CJTabControl(this);
    CClassInfo* info = object ? object->GetClassInfo() : nullptr;
    std::vector<CPropertyDescriptor*> made;
    for (uint32_t i = 0; info && i < info->GetPropertyCount(); ++i)
    {
        CPropertyDescriptor* descriptor = info->GetProperty(i);
        if (descriptor->GetEditorFlags() == CPropertyDescriptor::kEditorHidden)
            continue;
        const size_t before = m_rows.size();
        descriptor->CreateEditor(this, object, descriptor, descriptor->GetName());
        if (m_rows.size() != before)
            made.push_back(descriptor);
    }
    // The designer's dynamic values the object holds, each a row on its value.
    if (object)
    {
        const OwnedObjectList& dynamic = object->GetDynamicPropertyList();
        const uint32_t count = const_cast<OwnedObjectList&>(dynamic).GetCount();
        for (uint32_t i = 0; i < count; ++i)
            if (void* value =
                    IsDesignersDynamicProperty(dynamic, i) ? object->FindDynamicValue(dynamic.GetAt(i)) : nullptr)
            {
                PropertyPlaceScope dynamicValue(PropertyPlace::Step::kDynamic, dynamic.GetAt(i));
                dynamic.GetAt(i)->CreateEditor(this, value, dynamic.GetAt(i), dynamic.GetAt(i)->GetName());
            }
    }

    // 7. Label columns and hot keys.
    AlignLabels();
    for (PropertyPageEntry& entry : m_pages)
        entry.page->AssignHotKeys();

    // 9. The descriptors finish their rows, then the class adds its controls.
    for (CPropertyDescriptor* descriptor : made)
        descriptor->FinishEditors(this, object);
    for (PropertyPageEntry& entry : m_pages)
        entry.page->AssignHotKeys();
    if (object)
        object->AddCustomEditorControls(this);
    // The owner as the first window on it shows it: what building the rows
    // and previews attached (an empty coordinate record) is no edit.
    if (owner != g_clonedOwner)
    {
        DropOwnerClone();
        if (owner)
        {
            g_clonedOwner = owner;
            g_ownerClone = owner->Clone(0, 0xFFFFFFFFu);
        }
    }

    // 10. Pages taller or wider than the screen scroll.
    CScreenWindow* screen = GetScreenWindowInstance();
    const int32_t limit = screen ? screen->Height() - 40 : INT_MAX;
    const int32_t widthLimit = screen ? screen->Width() - 40 : INT_MAX;
    LimitPages(limit, widthLimit);
    for (PropertyPageEntry& entry : m_pages)
        m_tabs->AddTab(entry.page);
    m_tabs->FitPages();

    // 11. The saved page and its scroll position.
    if (!m_pages.empty())
    {
        m_tabs->SelectTab(0);
        m_tabs->SelectTab(tab);
        if (CJWindow* page = m_tabs->GetSelectedPage())
            page->SetScrollY(scroll);
    }

    // 12. The tab control under the menu bar.
    AddChild(m_tabs, m_menuBar ? WindowPlacement::kBelowPrevious : WindowPlacement::kTopLeft, nullptr, kDefaultOffset,
             kDefaultOffset, 0);

    // 13. Back, where there is somewhere to go back to.
    if (g_historyCount > 1)
    {
        m_backButton = new CJButton(this, DString(u"&\u25C4 Back"), nullptr);
        AddChild(m_backButton, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
        m_backButton->SetHotKey(TypedKey::kLeft);
        m_backButton->SetPosition(2, 2);
    }

    // 14. Shown, the tabs focused.
    SetVisible(true, false);
    BringChildToFront(m_tabs);

    // 15. The title.
    MakeTitle();

    // 16. No taller than the screen allows.
    if (Height() > limit)
        SetHeight(limit);
    m_building = false;
}

CPropertyWindow::~CPropertyWindow()
{
    if (!m_finished)
    {
        // Gone without a close (its parent went): no message can be shown now.
        SaveOwnerAndHistory(nullptr, false);
        m_finished = true;
    }
    if (g_current.Get() == this)
        g_current.Reset();
    while (!m_rows.empty())
    {
        delete m_rows.back();
        m_rows.pop_back();
    }
    m_pages.clear();
    while (!m_customControls.empty())
    {
        delete m_customControls.back();
        m_customControls.pop_back();
    }
}

CPropertyWindow* CPropertyWindow::GetCurrent()
{
    return g_current.Get();
}

void CPropertyWindow::BuildMenus()
{
    m_menuBar = new CJMenuBar(this);
    AddChild(m_menuBar, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);

    auto* edit = new CJMenuItem(m_menuBar, "Edit", nullptr, 0);
    m_menuBar->AddItem(edit);
    auto* editPopup = new CJPopupMenu(m_menuBar);
    edit->SetSubMenu(editPopup, false);
    auto* dependencies =
        new CJMenuItem(editPopup, "Browse Asset Dependencies",
                       new BoundMethodActionOf<CPropertyWindow>(this, &CPropertyWindow::OpenDependencies), 0);
    dependencies->SetEnabled(CanOpenDependencies());
    editPopup->AddItem(dependencies);

    // A window that changes nothing offers no values to insert or remove.
    if (m_object && m_editable)
    {
        auto* insert = new CJMenuItem(editPopup, "Insert Property   ", nullptr, 0);
        editPopup->AddItem(insert);
        auto* insertPopup = new CJPopupMenu(editPopup);
        insert->SetSubMenu(insertPopup, true);
        auto* remove = new CJMenuItem(editPopup, "Remove Property   ", nullptr, 0);
        editPopup->AddItem(remove);
        auto* removePopup = new CJPopupMenu(editPopup);
        remove->SetSubMenu(removePopup, true);
        const OwnedObjectList& dynamic = m_object->GetDynamicPropertyList();
        const uint32_t count = const_cast<OwnedObjectList&>(dynamic).GetCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            if (!IsDesignersDynamicProperty(dynamic, i))
                continue;
            CPropertyDescriptor* descriptor = dynamic.GetAt(i);
            const bool held = m_object->HasDynamicValue(descriptor);
            CJPopupMenu* popup = held ? removePopup : insertPopup;
            auto* entry =
                new CJMenuItem(popup, descriptor->GetName(), new InsertPropertyAction(this, descriptor, !held), 0);
            entry->SetEnabled(held || dynamic.GetFlags(i) == 0);
            popup->AddItem(entry);
        }
    }

    auto* sourceSafe = new CJMenuItem(m_menuBar, "SourceSafe", nullptr, 0);
    m_menuBar->AddItem(sourceSafe);
    sourceSafe->SetSubMenu(new CJPopupMenu(m_menuBar), false);
}

bool CPropertyWindow::CanOpenDependencies()
{
    uint32_t list = 0;
    uint32_t item = 0;
    return m_object && ListRegistry_Get()->FindItemInAnyList(m_object, &list, &item);
}

void CPropertyWindow::OpenDependencies()
{
    uint32_t list = 0;
    uint32_t item = 0;
    if (!m_object || !ListRegistry_Get()->FindItemInAnyList(m_object, &list, &item))
        return;
    OpenAssetDependencyBrowser(ListRegistry_Get()->GetEntry(list)->list, item);
}

void CPropertyWindow::InsertProperty(CPropertyDescriptor* descriptor, bool insert)
{
    if (!m_object || m_finished || !m_editable || m_object->HasDynamicValue(descriptor) == insert)
        return;
    if (insert)
        m_object->AddDynamicValue(descriptor);
    else
        m_object->RemoveDynamicValue(descriptor);
    LevelEditor_ReopenPropertyWindow(m_object, m_owner);
}

void CPropertyWindow::MakeTitle()
{
    DString name;
    DString path;
    if (GetObjectFileName(m_owner, &path))
    {
        std::string file = path.CStr();
        std::string folder;
        const size_t slash = file.find_last_of("/\\");
        if (slash != std::string::npos)
        {
            folder = file.substr(0, slash);
            file = file.substr(slash + 1);
        }
        // The extension, from the last dot, whatever its length (".PellorinUV").
        const size_t dot = file.find_last_of('.');
        if (dot != std::string::npos && dot > 0)
            file.resize(dot);
        if (DString(file.c_str()).CompareNoCase(DString("Properties")) == 0)
        {
            const size_t up = folder.find_last_of("/\\");
            file = up == std::string::npos ? folder : folder.substr(up + 1);
            if (!file.empty() && file[0] == '-')
                file.erase(0, 1);
        }
        name = DString(file.c_str());
    }
    DString title;
    const CClassInfo* info = m_object ? m_object->GetClassInfo() : nullptr;
    title.Format("%s : %s", name.CStr(), info ? info->DisplayNameOr(info->GetName()) : "");
    // Why no row takes an edit: the game's rounds share this file.
    if (m_gameOwner)
        title.AppendText(" (the game's: read only)");
    SetText(title);
}

void CPropertyWindow::RetireControl(CJWindow* control)
{
    // Closed as any window is: unlinked now, deleted once the passes are over.
    control->SetVisible(false, false);
    control->Destroy();
}

bool CPropertyWindow::MixOwnStillState(uint64_t& hash)
{
    if (m_closeAtUpdate || m_changedElsewhere || m_finished)
        return false;
    return MixFrameStillState(hash);
}

void CPropertyWindow::Update(float seconds)
{
    if (m_closeAtUpdate && !m_finished)
        CloseWindow(nullptr);
    if (m_finished)
    {
        // Closed while an event was handled: the handler has returned.
        Destroy();
        return;
    }
    if (m_changedElsewhere)
    {
        RebuildWhereItStands();
        return;
    }
    CJDialog::Update(seconds);
    if (m_finished || IsCloseRequested())
        return;
    CPropertyEditor* row = FindRowOfFocus();
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    ActingScope acting(m_acting);
    // A row may rebuild the window while it hears this: the window and its
    // rows live on until the next update, and the lists are walked by copy.
    const std::vector<CPropertyEditor*> rows = m_rows;
    const std::vector<CPropertyCustomControl*> controls = m_customControls;
    for (CPropertyEditor* each : rows)
        if (!each->IsGone())
            each->OnControlEvent(this, WindowNotify::kChanged);
    for (CPropertyCustomControl* control : controls)
        control->OnNotify(this, WindowNotify::kChanged);
}

void CPropertyWindow::Rebuild(bool inFront)
{
    if (m_finished || m_closeAtUpdate)
        return;
    CJWindow* host = g_host ? g_host.Get() : GetParent();
    // The window behind this one, where the new one goes when not in front.
    CJWindow* behind = GetParent() == host ? GetNextSibling() : nullptr;
    if (GetParent() != host)
        inFront = true;
    CObject* object = m_object;
    CObject* owner = m_owner;
    // The new window keeps the keyboard where it was: the designer goes on in
    // the row that had it (a list row's typed search rebuilds the window).
    const bool waiting = KeysWaitForPress();
    const CPropertyEditor* focused = FindRowOfFocus();
    const CPropertyDescriptor* property = focused ? focused->GetDescriptor() : nullptr;
    const void* base = focused ? focused->GetBase() : nullptr;
    const CObject* shown = focused ? focused->GetShownObject() : nullptr;
    CloseWindow(owner);
    if (!host || !object)
        return;
    auto* window = new CPropertyWindow(host, object, owner, true);
    if (inFront)
        host->AddChildInFront(window, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
    else
    {
        host->AddChild(window, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
        host->MoveChildBefore(window, behind);
    }
    // The row of the object the focused row showed, wherever the object
    // moved; else the row at the same place.
    CPropertyEditor* row = nullptr;
    for (CPropertyEditor* each : window->GetRows())
        if (!row && shown && each->GetDescriptor() == property && each->GetShownObject() == shown)
            row = each;
    if (!row && property)
        row = FindPropertyRow(base, property, 0);
    if (row)
        window->ShowRow(row);
    window->SetKeysWaitForPress(waiting);
}

bool CPropertyWindow::CanGoBack() const
{
    return g_historyCount > 1 && g_history[g_historyCount - 1].object == m_object && !m_finished;
}

void CPropertyWindow::ShowBackAsHistoryAllows()
{
    if (!m_backButton)
        return;
    const bool can = CanGoBack();
    m_backButton->SetVisible(can, false);
    m_backButton->SetEnabled(can);
}

void CPropertyWindow::RebuildWhereItStands()
{
    // A dialog in front of it stays there.
    CJWindow* parent = GetParent();
    Rebuild(!parent || parent->GetFirstChild() == this);
}

void CPropertyWindow::FollowChangeElsewhere()
{
    // A notice that comes while a row or a command acts is kept: the window
    // builds itself again at its next update, once the action is over. What
    // building the rows attaches is no change.
    if (m_finished || m_closeAtUpdate || m_building)
        return;
    m_changedElsewhere = true;
}

void CPropertyWindow::GoBack()
{
    if (!CanGoBack() || !IsVisible())
        return;
    --g_historyCount;
    const PropertyHistoryEntry entry = g_history[g_historyCount - 1];
    LevelEditor_OpenPropertyWindow(entry.object, entry.owner);
}

bool CPropertyWindow::HandlePropertyNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChosen && child && child == m_backButton)
    {
        GoBack();
        return true;
    }
    if (m_changedElsewhere)
    {
        // What the rows show is no longer the object: nothing acts on it
        // until the window shows it again.
        RebuildWhereItStands();
        return true;
    }
    ActingScope acting(m_acting);
    bool taken = false;
    const std::vector<CPropertyCustomControl*> controls = m_customControls;
    for (CPropertyCustomControl* control : controls)
        if (control->OnNotify(child, code))
        {
            taken = true;
            break;
        }
    const std::vector<CPropertyEditor*> rows = m_rows;
    for (size_t i = 0; !taken && i < rows.size(); ++i)
    {
        if (!rows[i]->OwnsControl(child))
            continue;
        if (rows[i]->IsGone())
        {
            // Its element went: the window shows the object as it is now.
            RebuildWhereItStands();
            return true;
        }
        taken = rows[i]->OnControlEvent(child, code);
    }
    if (taken)
        TellEdited(m_object);
    return taken;
}

void CPropertyWindow::OnChildNotify(CJWindow* child, int code)
{
    if (!HandlePropertyNotify(child, code))
        CJDialog::OnChildNotify(child, code);
}

bool CPropertyWindow::OnMouseDown(int button, const MousePoint& point)
{
    if (button == 3)
    {
        GoBack();
        return true;
    }
    return CJDialog::OnMouseDown(button, point);
}

CJEditBox* CPropertyWindow::FocusedEditBox()
{
    return dynamic_cast<CJEditBox*>(GetKeyboardWindow());
}

bool CPropertyWindow::IsTyping()
{
    CJEditBox* box = FocusedEditBox();
    return box && box->HasTyping();
}

bool CPropertyWindow::OnKeyDown(int key)
{
    // A field's typing is written through at every key; Escape takes it back
    // as a dialog's cancel would, and Return ends it here rather than reaching
    // the editor behind, which would open the window anew on its first page.
    CJEditBox* box = key == TypedKey::kEscape || key == TypedKey::kEnter ? FocusedEditBox() : nullptr;
    if (box && key == TypedKey::kEscape && box->HasTyping())
    {
        box->CancelTyping();
        return true;
    }
    if (CJDialog::OnKeyDown(key))
        return true;
    if (box && key == TypedKey::kEnter)
    {
        box->AcceptTyping();
        return true;
    }
    if (key != TypedKey::kEscape)
        return false;
    CloseWindow(nullptr);
    return true;
}

void CPropertyWindow::Destroy()
{
    if (IsClosed())
        return;
    for (CPropertyEditor* row : m_rows)
        row->CloseOwnWindows();
    CJDialog::Destroy();
}

bool CPropertyWindow::Close()
{
    if (!m_finished)
        CloseWindow(nullptr);
    Destroy();
    return true;
}

void CPropertyWindow::SavePlacement(const char* section, bool withSize)
{
    // A closed window is hidden only until it goes: it is saved as it was shown.
    if (m_finished && !IsVisible())
    {
        SetVisible(true, false);
        CJDialog::SavePlacement(section, withSize);
        SetVisible(false, false);
        return;
    }
    CJDialog::SavePlacement(section, withSize);
}

namespace
{

// A row that serves the edit commands itself (a colour's whole text form, an
// object on the clipboard) comes first; otherwise the focused control, as in
// any dialog, and then the row of the focus.
template <class Dialog, class Command>
bool EditCommand(CPropertyWindow* window, bool doIt, Dialog dialog, Command command, bool changes = true)
{
    // A window that changes nothing refuses Cut, Paste and Delete too: its
    // rows are off, and a value cleared in memory would only be reported
    // as not saved at the close.
    if (changes && !window->IsEditable())
        return false;
    const bool hasRows = !window->GetPages().empty() && !window->GetRows().empty();
    CPropertyEditor* row = hasRows ? window->FindRowOfFocus() : nullptr;
    // A row whose element went, or a window showing what is no longer so,
    // takes no command.
    if ((row && row->IsGone()) || (changes && window->IsChangedElsewhere()))
        return false;
    bool done = false;
    if (row && row->UsesEditCommands())
        done = command(row, !doIt);
    else
        done = dialog() || (row && command(row, !doIt));
    // An edit as a row's control makes one: the listener hears it.
    if (done && doIt && changes)
        TellEdited(window->GetObject());
    return done;
}

} // namespace

bool CPropertyWindow::Cut(bool doIt)
{
    ActingScope acting(m_acting);
    return EditCommand(
        this, doIt, [this, doIt] { return CJDialog::Cut(doIt); },
        [](CPropertyEditor* row, bool query) { return row->Cut(query); });
}

bool CPropertyWindow::Copy(bool doIt)
{
    return EditCommand(
        this, doIt, [this, doIt] { return CJDialog::Copy(doIt); },
        [](CPropertyEditor* row, bool query) { return row->Copy(query); }, false);
}

bool CPropertyWindow::Paste(bool doIt)
{
    ActingScope acting(m_acting);
    return EditCommand(
        this, doIt, [this, doIt] { return CJDialog::Paste(doIt); },
        [](CPropertyEditor* row, bool query) { return row->Paste(query); });
}

bool CPropertyWindow::Delete(bool doIt)
{
    ActingScope acting(m_acting);
    return EditCommand(
        this, doIt, [this, doIt] { return CJDialog::Delete(doIt); },
        [](CPropertyEditor* row, bool query) { return row->Clear(query); });
}

void CPropertyWindow::SetRect(const FrameRect& rect)
{
    CJDialog::SetRect(rect);
    const int32_t spacing = GetSpacing();
    if (m_menuBar)
        m_menuBar->SetWidth(Width() - 2 * spacing);
    if (m_tabs && m_tabs->GetParent() == this)
        m_tabs->SetSize(Width() - 2 * spacing, Height() - m_tabs->GetRect().top - spacing);
}

void CPropertyWindow::SaveOwnerAndHistory(CObject* reopenOwner, bool mayReport)
{
    // 1. The owner's file; a reopen on the same owner reports nothing yet.
    // Compared with the clone taken as the first window on it opened, an
    // unchanged owner's file is not written; a reopen on the same owner
    // keeps the clone for the window that follows.
    const bool sameOwner = reopenOwner && reopenOwner == m_owner;
    const bool compared = m_owner && g_clonedOwner == m_owner;
    const bool changed = !compared || !g_ownerClone || !m_owner->IsEqual(g_ownerClone);
    if (!sameOwner && changed)
    {
        if (mayReport && compared)
            SaveObjectOrReport(m_owner, true);
        else
            SaveObjectQuietly(m_owner);
    }
    if (!sameOwner && g_clonedOwner == m_owner)
        DropOwnerClone();
    // 2. The newest entry keeps the page and its scroll position.
    if (g_historyCount > 0 && g_history[g_historyCount - 1].object == m_object && m_tabs)
    {
        PropertyHistoryEntry& entry = g_history[g_historyCount - 1];
        entry.tab = m_tabs->GetSelected();
        CJWindow* page = m_tabs->GetSelectedPage();
        entry.scroll = page && page->HasScrollState() ? page->GetScrollY() : 0;
    }
}

void CPropertyWindow::CloseWindow(CObject* reopenOwner)
{
    if (m_finished)
        return;
    m_finished = true;
    // Hidden first: hiding hands the front to the window behind, and a
    // failed save's report must open in front of that.
    if (GetParent())
        SetVisible(false, true);
    SaveOwnerAndHistory(reopenOwner, true);
    // Now, not when the hidden window goes: the window that replaces it
    // opens before that and takes its place from the saved one.
    SavePlacement(kPlacementName, false);
    if (g_current.Get() == this)
        g_current.Reset();
    // Unlinked now, deleted when the pass is over.
    Destroy();
}

void CPropertyWindow::CloseAtUpdate()
{
    if (m_finished)
        return;
    // Current until then: its object or owner going meanwhile leaves it unsaved.
    m_closeAtUpdate = true;
    if (GetParent())
        SetVisible(false, true);
}

bool CPropertyWindow::ShowsRowsOf(const CObject* object) const
{
    for (const CPropertyEditor* row : m_rows)
        if (row->GetShownBase() == static_cast<const void*>(object))
            return true;
    return false;
}

void CPropertyWindow::Abandon()
{
    m_finished = true;
    if (g_current.Get() == this)
        g_current.Reset();
    Destroy();
}

// --- free functions ------------------------------------------------------------------------------

CPropertyEditor* FindPropertyRow(const void* base, const CPropertyDescriptor* descriptor, uint32_t n)
{
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    if (!window)
        return nullptr;
    for (CPropertyEditor* row : window->GetRows())
        if (row->GetBase() == base && row->GetDescriptor() == descriptor && n-- == 0)
            return row;
    return nullptr;
}

uint32_t PropertyHistory_GetCount()
{
    return g_historyCount;
}

const PropertyHistoryEntry& PropertyHistory_GetEntry(uint32_t index)
{
    static const PropertyHistoryEntry none;
    return index < g_historyCount ? g_history[index] : none;
}

void PropertyWindow_SetEditListener(void (*listener)(CObject* object))
{
    g_editListener = listener;
}

void PropertyWindow_SetHost(CJWindow* host)
{
    g_host = host;
}

CJWindow* PropertyWindow_GetHost()
{
    return g_host.Get();
}

namespace
{

CPropertyWindow* OpenInHost(CObject* object, CObject* owner, bool keepHistory)
{
    // Closing may (through a row's handler) open another window: close
    // until none is current.
    for (int i = 0; i < 4 && CPropertyWindow::GetCurrent(); ++i)
        CPropertyWindow::GetCurrent()->CloseWindow(owner);
    CJWindow* host = g_host.Get();
    if (!host || !object)
        return nullptr;
    auto* window = new CPropertyWindow(host, object, owner, keepHistory);
    host->AddChildInFront(window, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                          CJWindow::kNoGrow);
    return window;
}

} // namespace

void LevelEditor_OpenPropertyWindow(CObject* object, CObject* owner)
{
    OpenInHost(object, owner, true);
}

void LevelEditor_ReopenPropertyWindow(CObject* object, CObject* owner)
{
    OpenInHost(object, owner, true);
}

CPropertyWindow* PropertyWindow_Open(CObject* object, CObject* owner, bool keepHistory)
{
    return OpenInHost(object, owner, keepHistory);
}

void ClosePropertyWindow()
{
    if (CPropertyWindow* window = CPropertyWindow::GetCurrent())
        window->CloseWindow(nullptr);
}

void PropertyHistory_Clear()
{
    g_historyCount = 0;
}

void PropertyWindow_ForgetAll()
{
    g_historyCount = 0;
    g_host.Reset();
    g_editListener = nullptr;
    if (CPropertyWindow* window = g_current.Get())
        window->Abandon();
    g_current.Reset();
    DropOwnerClone();
}
