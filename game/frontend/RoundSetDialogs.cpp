/*
 * Lists the available round sets with their round counts and the current player's progress, makes
 * the chosen one current, and creates new sets on disk. FillList turns the set list into
 * tab-separated rows plus a parallel array of sort ranks. CompareRows, a static function handed to
 * the list box, finds its way back to the dialog through a list of live dialogs. OnSelect refuses
 * a damaged set, then runs the listener or moves on to the next screen. The dialog for a new set
 * is a sibling window that can outlive the selection, so its refill action is told when the
 * selection goes.
 */
#include "game/frontend/RoundSetDialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/File.h"
#include "foundation/LocalizedText.h"
#include "foundation/PlatformHelpers.h"
#include "game/frontend/NewGameDialogs.h"
#include "game/play/ChannelSettings.h"
#include "game/rounds/CRoundSetInfoCache.h"
#include "game/stats/CStats.h"
#include "platform/Events.h"
#include "images/CFont.h"
#include "objects/BoundMethodAction.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"
#include "ui/CJStaticText.h"

namespace
{

const LocalizedText s_selectTitle("Select Round Set", "Title of the round-set selection");
const LocalizedText s_nameColumn("Name", "Column of the round-set selection");
const LocalizedText s_roundsColumn("Rounds", "Column of the round-set selection");
const LocalizedText s_completedColumn("Completed", "Column of the round-set selection");
const LocalizedText s_select("Select", "Button of the round-set selection");
// Appended straight to the set's display name, so the text brings its own leading blank.
const LocalizedText s_damagedRow(" (damaged)", "After a round set's name in the round-set selection: its file does "
                                               "not read");
const LocalizedText s_damagedChosenTitle("Round Set Damaged", "Title of the box for a chosen round set that does "
                                                              "not read");
const LocalizedText s_damagedChosen("The round set \"%s\" is damaged and can not be played or edited: the round set "
                                    "chosen before stays.",
                                    "%s: the round set's file");
const LocalizedText s_new("New", "Button of the round-set selection in the level editor");
const LocalizedText s_newTip("Create your own set of rounds", "Tooltip of the round-set selection's New button");
const LocalizedText s_newTitle("New Round Set", "Title of the new round set dialog");
const LocalizedText s_name("Name:", "Label of the new round set dialog");
const LocalizedText s_save("Save", "Button of the new round set dialog");
const LocalizedText s_cancel("Cancel", "Button of the new round set dialog");
const LocalizedText s_error("Error", "Title of the new round set dialog's messages");
const LocalizedText s_exists("Can not create file.  File with same name already exists.",
                             "New round set: a set of that name exists");
const LocalizedText s_noName("You must specify a file name.", "New round set: no name given");
const LocalizedText s_badName("That name cannot be used for a file.", "New round set: a character a file may not hold");
const LocalizedText s_notSaved("The round set could not be saved.", "New round set: the file could not be written");

constexpr const char* kSetExtension = ".PellorinUV";
constexpr int32_t kListWidth = 500;
constexpr int32_t kListHeight = 200;
// Kept free at the right of the rows: the header fills 500 - 18 = 482 pixels, and the three
// columns ask for 300 + 80 + 100 = 480.
constexpr int32_t kScrollBarRoom = 18;
// FillList looks for a pending close at index 255, 511 and so on, so a list of up to 255 sets is
// filled without a look.
constexpr uint32_t kSetsBetweenCloseChecks = 256;

// The dialogs alive, so that the list box's comparator (a plain function)
// finds the header of the list it sorts.
std::vector<CSelectRoundSetDialog*>& LiveDialogs()
{
    static std::vector<CSelectRoundSetDialog*> dialogs;
    return dialogs;
}

// The New Round Set dialog's listener: refills the selection's list while
// that dialog still exists.
class RefillRoundSetList final : public BoundMethodAction
{
public:
    explicit RefillRoundSetList(CSelectRoundSetDialog* dialog) : m_dialog(dialog) {}
    void Invoke() override
    {
        if (m_dialog)
            m_dialog->FillList();
    }
    bool HasTest() const override { return false; }
    bool IsEnabled() override { return true; }
    // Called from the selection's destructor, because this action belongs to the other dialog and
    // may be invoked later.
    void Forget() { m_dialog = nullptr; }
    CSelectRoundSetDialog* GetDialog() const { return m_dialog; }

    static std::vector<RefillRoundSetList*>& Live()
    {
        static std::vector<RefillRoundSetList*> live;
        return live;
    }
    // Actions enter Live() only here, and the selection's destructor searches just that list; one
    // constructed directly would keep its pointer after the dialog is gone. The caller passes the
    // result on to a CNewRoundSetDialog, which deletes it.
    static RefillRoundSetList* Make(CSelectRoundSetDialog* dialog)
    {
        auto* action = new RefillRoundSetList(dialog);
        Live().push_back(action);
        return action;
    }
    // Leaves the list so that a later search does not touch a deleted action.
    ~RefillRoundSetList() override { std::erase(Live(), this); }

private:
    CSelectRoundSetDialog* m_dialog;
};

bool IsBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Narrows the half-open range [begin, end) from both sides. For "  ab " (length 5) begin stops at
// 2 and end at 4, so two characters are taken from position 2. In a text of blanks alone begin
// meets end and the result is empty.
DString TrimBlanks(const DString& text)
{
    unsigned begin = 0;
    unsigned end = text.GetLength();
    while (begin < end && IsBlank(text.GetAt(begin)))
        ++begin;
    while (end > begin && IsBlank(text.GetAt(end - 1)))
        --end;
    return text.MidN(begin, end - begin);
}

} // namespace

bool IsOpenableWebAddress(const DString& url)
{
    // A copy, because the narrowing below changes the text in place.
    DString text(url);
    if (text.IsWide())
    {
        if (!text.FitsInNarrow())
            return false;
        text.ConvertToNarrow();
    }
    const char* p = text.CStr();
    const unsigned length = text.GetLength();
    unsigned scheme = 0;
    if (text.CompareTextNoCaseN("https://", 8) == 0)
        scheme = 8;
    else if (text.CompareTextNoCaseN("http://", 7) == 0)
        scheme = 7;
    if (scheme == 0 || length == scheme)
        return false;
    for (unsigned i = 0; i < length; ++i)
    {
        // Without the cast, a byte from 0x80 up would be negative where char is signed, and would
        // be refused as if it were a control character.
        const auto c = static_cast<unsigned char>(p[i]);
        if (c <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// ---- Select Round Set ----------------------------------------------------------------------

CSelectRoundSetDialog::CSelectRoundSetDialog(CJWindow* parent, bool showNew)
    : CJNavigableDialog(parent, s_selectTitle.GetText())
{
    // Registered before the list exists, which is why CompareRows tests m_list of each live
    // dialog.
    LiveDialogs().push_back(this);
    AddCloseButton();
    ChannelSettings& channel = GetChannelSettings();
    m_buttonName = channel.GetAdditionalLevelsButtonName();
    m_toolTip = channel.GetAdditionalLevelsButtonToolTip();
    m_url = channel.GetAdditionalLevelsUrl();

    m_header = new CJHeader(this);
    m_header->SetWidth(kListWidth);
    m_header->SetFillWidth(kListWidth - kScrollBarRoom);
    // (title, width, font, alignment 0 left / 2 right, text sort, descending)
    m_header->AddColumn(s_nameColumn.GetText(), 300, nullptr, 0, 1, 0);
    m_header->AddColumn(s_roundsColumn.GetText(), 80, nullptr, 2, 0, 1);
    m_header->AddColumn(s_completedColumn.GetText(), 100, nullptr, 2, 0, 1);
    m_header->SetColumnFlag(0, true);
    m_header->SetColumnFlag(1, true);
    m_header->SetColumnFlag(2, false);
    m_header->LayoutColumns();
    AddChild(m_header, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);

    // Starts without a source; FillList below hands it m_rows once the header and the comparator
    // are in place.
    m_list = new CJListBox(this, static_cast<VirtualArrayBase*>(nullptr), nullptr, 0, 1);
    m_list->SetHeader(m_header);
    m_list->SetCompareFunction(&CSelectRoundSetDialog::CompareRows);
    FillList();
    m_list->SetSize(kListWidth, kListHeight);
    AddChild(m_list, WindowPlacement::kBelowPrevious, m_header, kDefaultOffset, 1, 0);

    m_select = new CJButton(this, s_select.GetText(), nullptr);
    AddChild(m_select, WindowPlacement::kBelowPrevious, m_list, kDefaultOffset, kDefaultOffset, 0);
    if (showNew)
    {
        m_new = new CJButton(this, s_new.GetText(), nullptr);
        m_new->SetTooltip(s_newTip.GetText(), 0);
        AddChild(m_new, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    }
    m_download = new CJButton(this, m_buttonName, nullptr);
    // The button is there even without an address. OnDownload then shows this same tooltip text in
    // a message box, so only the tooltip is left out.
    if (m_url.IsNotEmpty())
        m_download->SetTooltip(m_toolTip, 0);
    AddChild(m_download, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    LayoutChildrenInRows(m_select, m_download, 0, false, false, -999);

    SetDefaultButton(m_select);
    SetCancelButton(GetCloseButton());
}

CSelectRoundSetDialog::~CSelectRoundSetDialog()
{
    std::erase(LiveDialogs(), this);
    // A New Round Set dialog still open refills nothing once this is gone.
    for (RefillRoundSetList* refill : RefillRoundSetList::Live())
        if (refill->GetDialog() == this)
            refill->Forget();
    delete m_listener;
}

void CSelectRoundSetDialog::SetListener(BoundMethodAction* listener)
{
    // Setting the same listener again must not reach the delete, or the dialog would keep a
    // pointer to a freed action.
    if (listener == m_listener)
        return;
    delete m_listener;
    m_listener = listener;
}

// Rebuilds rows and ranks together: row n of m_rows and m_rowRanks[n] belong to the same set, and
// the row's value is that set's index in the round-set list. OnSelect and CompareRows rely on
// both. It runs in the constructor, after a new set is made, and when a chosen set turns out
// damaged.
void CSelectRoundSetDialog::FillList()
{
    m_rows.RemoveAll();
    m_rowRanks.clear();
    RoundSetList& sets = GetRoundSetList();
    CRoundSetInfoCache& cache = GetRoundSetInfoCache();
    CPlayerStats* player = GetStats().GetCurrentPlayer();
    // A set the player never played has no record, and gets none here.
    std::vector<uint32_t> records;
    // Filled with a record index for each set, read as records[i] below. Without a player it stays
    // empty and is not read.
    if (player)
        player->FindRecordsOfAllRoundSets(records);
    const uint32_t count = sets.GetCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        // A first look at thousands of sets reads each file: a close asked
        // for meanwhile is not kept waiting for the rest.
        if (i % kSetsBetweenCloseChecks == kSetsBetweenCloseChecks - 1 && Events_IsClosePending())
            break;
        CRoundSetInfoCacheItem* info = cache.GetInfoForRoundSet(i);
        const uint32_t total = info->m_TotalRoundsInSet;
        uint32_t completed = 0;
        // An empty set shows 0, and std::clamp may not be called with an upper bound below its
        // lower bound of 1. With 10 rounds, a highest of 0 shows 1, 3 shows 4 and 10 stays at 10.
        // The 64-bit sum keeps the largest 32-bit value from wrapping to 0.
        if (total > 0)
        {
            const CPlayerStatsForRoundSet* record = player ? player->GetRoundSetRecord(records[i]) : nullptr;
            const uint32_t highest = record ? record->m_HighestRoundCompleted : 0;
            // The round after the highest completed, kept inside 1..total.
            completed = uint32_t(std::clamp<uint64_t>(uint64_t(highest) + 1, 1, total));
        }
        DString row(info->m_DisplayName);
        // The mark goes on before the first tab, so it stays in the name cell; the tabs then
        // separate the cells in the order of the header's columns.
        if (sets.IsItemDamaged(i))
            row += s_damagedRow.GetText();
        row += "\t";
        DString number;
        number.Format("%u\t%u", unsigned(total), unsigned(completed));
        row += number;
        // A rank is stored only for a row that was really added, or every later rank would belong
        // to the wrong row.
        if (m_rows.Add(row, i) != CNamedValueList::kNoIndex)
            m_rowRanks.push_back(info->m_SortRank);
    }
    m_list->SetList(&m_rows, nullptr);
    const uint32_t selected = GetStats().GetSelectedRoundSetIndex();
    const uint32_t entry = m_rows.IndexOfValue(selected);
    // After an early stop the player's set may have no row; nothing is selected here then.
    if (entry < m_rows.GetCount())
        m_list->SelectItem(entry, true);
}

// The ids are positions in m_rows, so they index m_rowRanks directly. A difference in rank decides
// before the column is looked at; sets of equal rank are ordered by the cells, as numbers or as
// text ignoring case, whichever the header says for the column.
int CSelectRoundSetDialog::CompareRows(uint32_t column, const DString& a, const DString& b, ListControlSource* source,
                                       uint32_t idA, uint32_t idB)
{
    CSelectRoundSetDialog* dialog = nullptr;
    // The source the list box passes is the only clue to the dialog. If no live dialog shows it,
    // ranks and header are skipped and the cells compare as text.
    for (CSelectRoundSetDialog* live : LiveDialogs())
        if (live->m_list && live->m_list->GetSource() == source)
            dialog = live;
    const bool numeric = dialog && dialog->m_header->IsNumericSort(column);
    const bool descending = dialog && dialog->m_header->GetDescending(column) == 1;
    if (dialog && idA < dialog->m_rowRanks.size() && idB < dialog->m_rowRanks.size())
    {
        const int32_t rankA = dialog->m_rowRanks[idA];
        const int32_t rankB = dialog->m_rowRanks[idB];
        if (rankA != rankB)
        {
            // The list box turns the answer round on a descending column.
            const int result = rankA < rankB ? -1 : 1;
            // For ranks 1 and 5 on a descending column the result -1 is returned as 1; the list
            // box reverses it to -1, and rank 1 still comes first.
            return descending ? -result : result;
        }
    }
    if (numeric)
    {
        const int va = a.ToInt();
        const int vb = b.ToInt();
        // Two comparisons instead of a subtraction, which could overflow. 12 against 9 gives 1 - 0
        // = 1, where text order would put "12" before "9".
        return (va > vb) - (va < vb);
    }
    return a.CompareNoCase(b);
}

// Choosing a row in the list does the same as pressing Select. The extra test of m_new matters
// when the dialog has no New button: a null child would otherwise equal the null m_new and open
// the dialog for a new set.
void CSelectRoundSetDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChosen && (child == m_list || child == m_select))
        OnSelect();
    else if (code == WindowNotify::kChosen && child == m_new && m_new)
        OnNew();
    else if (code == WindowNotify::kChosen && child == m_download)
        OnDownload();
    else
        CJNavigableDialog::OnChildNotify(child, code);
}

void CSelectRoundSetDialog::OnSelect()
{
    const uint32_t entry = m_list->GetSelectedItemId();
    // Also covers the case of no selected row, whose id lies outside the rows.
    if (entry >= m_rows.GetCount())
        return;
    const uint32_t index = m_rows.GetValue(entry);
    RoundSetList& sets = GetRoundSetList();
    // The rows are a snapshot of the round-set list, so the index is checked against the list as
    // it is now.
    if (index >= sets.GetCount())
        return;
    // A set that does not read stays unchosen, and says why (once: its
    // first read may have told already): the game never goes on with
    // another set in its place.
    const uint32_t boxes = sets.GetDamageBoxesShown();
    if (!sets.GetAt(index) || sets.IsItemDamaged(index))
    {
        // The count was taken before GetAt, so a change means that the read itself has already
        // shown a box, and a second one would repeat it. The rows are refilled either way, so that
        // the row can take on its damaged mark.
        if (sets.GetDamageBoxesShown() != boxes)
        {
            FillList();
            return;
        }
        DString path;
        sets.GetItemPath(index, &path);
        DString text(s_damagedChosen.GetText());
        // Put in by replacement and not by formatting, so percent signs in the path stay plain
        // text.
        text.ReplaceFirst("%s", path);
        const std::string report = sets.DamageReport(index);
        if (!report.empty())
        {
            text += "\r\n\r\n";
            text += report.c_str();
        }
        FillList();
        OpenModalMessageBox(DString(s_damagedChosenTitle.GetText()), text);
        return;
    }
    CStats& stats = GetStats();
    // Stored before the listener or the next screen runs, so either finds the new set already
    // current.
    stats.SetSelectedRoundSet(index);
    if (m_listener)
    {
        // The listener belongs to this dialog and is deleted in its destructor, so the dialog has
        // to last until Invoke has returned; the close is therefore only asked for here.
        CloseLater();
        m_listener->Invoke();
        return;
    }
    CJWindow* parent = GetParent();
    // Without a listener the next screen depends on the state: a game that can be resumed is
    // offered first, a single set leaves nothing more to ask and just closes, and otherwise the
    // options of a new game follow.
    if (stats.GetResumableGame())
        ReplaceWith(new CResumeGameDialog(parent, true), true);
    else if (sets.GetCount() < 2)
        Close();
    else
        ReplaceWith(new CNewGameOptionsDialog(parent), true);
}

void CSelectRoundSetDialog::OnNew()
{
    CJWindow* parent = GetParent();
    if (!parent)
        return;
    // Made only after the parent is known, as the new dialog is what takes ownership of the
    // action. The dialog becomes a child of the parent, not of this window, and so may still be
    // open when this one is destroyed.
    auto* dialog = new CNewRoundSetDialog(parent, RefillRoundSetList::Make(this));
    dialog->SetModal(true);
    parent->AddChildInFront(dialog, WindowPlacement::kCentred, nullptr, kDefaultOffset, kDefaultOffset, 0);
}

void CSelectRoundSetDialog::OnDownload()
{
    // Only a web page: the value comes from a data file anyone may edit.
    if (IsOpenableWebAddress(m_url))
    {
        ShellOpen(m_url.CStr());
        return;
    }
    // Reached with an empty address as well as with one that is refused.
    CJWindow::OpenMessageBox(this, m_buttonName, m_toolTip, 0);
}

// ---- New Round Set -------------------------------------------------------------------------

CNewRoundSetDialog::CNewRoundSetDialog(CJWindow* parent, BoundMethodAction* listener)
    : CJDialog(parent, s_newTitle.GetText()), m_listener(listener)
{
    AddCloseButton();
    auto* label = new CJStaticText(this, s_name.GetText());
    AddChild(label, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);

    // The thirty digits serve as sample text for the width and are emptied again below. The width
    // is that of the digits, the margin, one pixel and four X's; without a font the box keeps the
    // size it was constructed with.
    m_name = new CJEditBox(this, DString("123456789012345678901234567890"));
    if (CFont* font = m_name->GetFont())
        m_name->SetWidth(int32_t(font->GetTextWidth("123456789012345678901234567890", -1)) + m_name->GetMargin() + 1 +
                         int32_t(font->GetTextWidth("XXXX", -1)));
    m_name->SetText(DString());
    m_name->SetForbiddenCharacters(kForbiddenCharacters);
    AddChild(m_name, WindowPlacement::kRightOfPrevious, label, kDefaultOffset, kDefaultOffset, 0);

    m_save = new CJButton(this, s_save.GetText(), nullptr);
    AddChild(m_save, WindowPlacement::kBelowPrevious, m_name, kDefaultOffset, kDefaultOffset, 0);
    m_cancel = new CJButton(this, s_cancel.GetText(), nullptr);
    AddChild(m_cancel, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    LayoutChildrenInRows(m_save, m_cancel, 0, false, false, -999);
    BringChildToFront(m_name);
}

CNewRoundSetDialog::~CNewRoundSetDialog()
{
    delete m_listener;
}

bool CNewRoundSetDialog::OnKeyDown(int key)
{
    // The base class sees the key first, so Enter saves and Escape closes only when it has not
    // used the key itself.
    if (CJDialog::OnKeyDown(key))
        return true;
    if (key == TypedKey::kEnter)
    {
        CreateUserRoundSet();
        return true;
    }
    if (key == TypedKey::kEscape)
    {
        Close();
        return true;
    }
    return false;
}

void CNewRoundSetDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChosen && child == m_cancel)
        Close();
    else if (code == WindowNotify::kChosen && child == m_save)
        CreateUserRoundSet();
    else
        CJDialog::OnChildNotify(child, code);
}

// Recovers the bare name: "./Rounds/My Set.PellorinUV" becomes "My Set". The folder must match in
// case, the extension need not, and a path lacking either is taken as it stands. A name that does
// not fit narrow text is refused here without filling m_whyRefused.
NewRoundSetResult CNewRoundSetDialog::CreateRoundSetFile(const DString& path)
{
    DString name(path);
    const unsigned folderLength = unsigned(std::char_traits<char>::length(kUserRoundSetFolder));
    if (name.CompareTextN(kUserRoundSetFolder, folderLength) == 0)
        name = name.Mid(folderLength);
    const unsigned extensionLength = unsigned(std::char_traits<char>::length(kSetExtension));
    if (name.GetLength() >= extensionLength && name.Right(extensionLength).CompareTextNoCase(kSetExtension) == 0)
        name = name.MidN(0, name.GetLength() - extensionLength);
    if (name.IsWide())
    {
        if (!name.FitsInNarrow())
            return NewRoundSetResult::kBadName;
        name.ConvertToNarrow();
    }
    // The leading :: is needed because the member function of the same name would otherwise be
    // found and hide the free one.
    return ::CreateUserRoundSet(name.CStr(), nullptr, &m_whyRefused);
}

// Each refusal returns false before the listener and Close are reached, which is what keeps the
// dialog and the typed name.
bool CNewRoundSetDialog::CreateUserRoundSet()
{
    const DString name = TrimBlanks(m_name->GetText());
    DString path(kUserRoundSetFolder);
    path += name;
    path += kSetExtension;
    // The name is tested first, because an empty one would make a path of folder and extension
    // alone; it gets its own message below. A set that is found only during creation comes back as
    // kNameTaken and shows the same text.
    if (name.IsNotEmpty() && File_IsLoadable(path.CStr(), 0))
    {
        OpenModalMessageBox(s_error.GetText(), s_exists.GetText());
        return false;
    }
    if (name.IsEmpty())
    {
        OpenModalMessageBox(s_error.GetText(), s_noName.GetText());
        return false;
    }
    // Not every kBadName result comes with a reason, so one left from an earlier attempt would be
    // shown for the wrong name.
    m_whyRefused.Clear();
    switch (CreateRoundSetFile(path))
    {
    case NewRoundSetResult::kCreated: break;
    case NewRoundSetResult::kNameTaken: OpenModalMessageBox(s_error.GetText(), s_exists.GetText()); return false;
    case NewRoundSetResult::kBadName:
    {
        DString text(s_badName.GetText());
        if (m_whyRefused.IsNotEmpty())
        {
            text += " ";
            text += m_whyRefused;
        }
        OpenModalMessageBox(s_error.GetText(), text);
        return false;
    }
    case NewRoundSetResult::kNotSaved:
    {
        DString text(s_notSaved.GetText());
        text += "\n";
        text += path;
        OpenModalMessageBox(s_error.GetText(), text);
        return false;
    }
    }
    // Before Close, since the destructor deletes the listener. The new set is already made, so a
    // refill can show it.
    if (m_listener)
        m_listener->Invoke();
    Close();
    return true;
}
