/*
 * Decides whether a tutorial page is shown to the current player and remembers which pages that
 * player was asked to see. A request by name is turned into an index of the page list and handed
 * to ShowTutorialPage, which finds or makes the history attached to the player, checks and extends
 * it, and only then tries to open the window. Changes to the history go through its registered
 * array property, while Contains reads the members directly.
 */
#include "game/play/Tutorial.h"

#include <utility>

#include "game/stats/CStats.h"
#include "game/play/CTutorialPageWindow.h"
#include "game/play/TestSeams.h"
#include "images/SequenceList.h"
#include "objects/CArrayProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "platform/Keys.h"
#include "shell/KeyboardState.h"

namespace
{

// Every class that reads "Stats.dat" knows the property from the start. It is
// the player's record, kept by the game: never offered to a designer (flags 2).
const DynamicPropertyRegistrar s_registrar(&CTutorialHistory::Property(), CObject::SGetClassInfo(), 2, nullptr);

// Borrowed: nothing here deletes it, so whoever sets a listener must take it out again before it
// is destroyed.
TutorialRequestListener* g_requestListener = nullptr;

CArrayProperty& HistoryArray()
{
    // The name has to match the one RegisterProperties gives the array, as the result of the
    // lookup is dereferenced at once. The lookup runs on the first call only.
    static CArrayProperty& array =
        *static_cast<CArrayProperty*>(CTutorialHistory::SGetClassInfo()->FindProperty("Have Been Displayed", nullptr));
    return array;
}
} // namespace

// ---- CTutorial -----------------------------------------------------------------------------------

IMPLEMENT_CLASS(CTutorial, CObject, 1.0f, &CTutorial::RegisterProperties);

CTutorial::CTutorial()
{
    ConstructOwnPropertyValues();
}

CTutorial::~CTutorial()
{
    DestructOwnPropertyValues();
}

void CTutorial::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(
        new CListItemProperty("Art", Member(&CTutorial::m_Art), &GetSequenceList(), kEditable, nullptr, {}, false));
    info.AddProperty(new CStringProperty("Text", Member(&CTutorial::m_Text), kEditable, "", {}));
}

// ---- CTutorialHistory ----------------------------------------------------------------------------

IMPLEMENT_CLASS(CTutorialHistory, CObject, 0.0f, &CTutorialHistory::RegisterProperties);

CTutorialHistory::CTutorialHistory()
{
    ConstructOwnPropertyValues();
}

CTutorialHistory::~CTutorialHistory()
{
    DestructOwnPropertyValues();
}

void CTutorialHistory::RegisterProperties(CClassInfo& info)
{
    auto* entry = new CListItemProperty("Has Been Displayed", BlockMember<uint32_t>(), &GetTutorialList(), kEditable,
                                        nullptr, {}, false);
    // A page removed from the data reads as page 0: the history survives it.
    entry->SetFallBackToDefault(true);
    info.AddProperty(new CArrayProperty("Have Been Displayed", Member(&CTutorialHistory::m_Count),
                                        Member(&CTutorialHistory::m_Capacity),
                                        Member(&CTutorialHistory::m_TutorialIndexesHaveBeenDisplayed),
                                        "m_TutorialIndexesHaveBeenDisplayed", true, entry, kEditable));
}

CObjectProperty& CTutorialHistory::Property()
{
    // Heap-allocated: the master descriptor list deletes dynamic properties at exit.
    static CObjectProperty* property = new CObjectProperty("Tutorial History", BlockMember<CObject*>(), SGetClassInfo(),
                                                           kEditable, SGetClassInfo(), {});
    return *property;
}

void CTutorialHistory::Clear()
{
    HistoryArray().SetCount(this, 0, 0xFFFFFFFFu, true);
}

bool CTutorialHistory::Contains(uint32_t page) const
{
    // Entries that fell back to page 0 do no harm here, because ShowTutorialPage turns page 0 away
    // before it asks.
    for (uint32_t i = 0; i < m_Count; ++i)
        if (m_TutorialIndexesHaveBeenDisplayed[i] == page)
            return true;
    return false;
}

void CTutorialHistory::Append(uint32_t page)
{
    // Duplicates are not looked for, so the caller asks Contains first. When no element can be
    // added the page is simply not recorded.
    if (auto* slot = static_cast<uint32_t*>(HistoryArray().AppendElement(this)))
        *slot = page;
}

// ---- the entry points ----------------------------------------------------------------------------

VirtualArrayOf<CTutorial>& GetTutorialList()
{
    static VirtualArrayOf<CTutorial> list("Tutorial.txt");
    // The comma expression runs Setup and yields true, which ties the call to the initialization
    // of a static: it happens once, before the list is first handed out.
    static const bool setUp = (list.Setup("Tutorial", "Resources", 0), true);
    (void)setUp;
    return list;
}

CTutorialHistory* GetTutorialHistory(CObject* object)
{
    if (!object)
        return nullptr;
    CObjectProperty& property = CTutorialHistory::Property();
    // The cast relies on the property having been created for the class CTutorialHistory.
    if (CObject* value = property.GetDynamicValue(object))
        return static_cast<CTutorialHistory*>(value);
    auto* history = new CTutorialHistory;
    // The new history gets its defaults before it is attached; the next call for the same object
    // then finds it above and makes no second one.
    history->ResetToDefaults();
    property.SetDynamicValue(object, history);
    return history;
}

void ShowTutorialPage(uint32_t page, bool force)
{
    if (g_requestListener)
        g_requestListener->OnPageRequested(page, force);
    if (page == 0)
        return;
    CPlayerStats* player = GetStats().GetCurrentPlayer();
    if (!player)
        return;
    // Never null here, since GetTutorialHistory returns null only for a null object and the player
    // has just been checked.
    CTutorialHistory* history = GetTutorialHistory(player);
    const bool seen = history->Contains(page);
    const KeyboardState& keys = GetKeyboardState();
    // For a page already seen, a plain request ends here. With force or Shift it goes on to the
    // window, but the test on seen below keeps it from being recorded twice.
    if (seen && !force && !keys.IsKeyDown(KeyCode::LeftShift) && !keys.IsKeyDown(KeyCode::RightShift))
        return;
    // A page counts as seen once asked for, even when its window closes at once.
    if (!seen)
        history->Append(page);
    // The page is in the history by now, so if no window can open, a later plain request for it
    // returns above without showing it.
    if (!TutorialPageWindow_CanOpen())
        return;
    if (CTutorial* tutorial = GetTutorialList().GetAtOrFirst(page))
        OpenTutorialPageWindow(tutorial);
}

void ShowTutorialPageNamed(const char* name, bool force)
{
    // Lets the listener and the lookup both count on a real string.
    if (!name)
        name = "";
    // A name that is found reaches the listener twice: here by name, then by index from
    // ShowTutorialPage.
    if (g_requestListener)
        g_requestListener->OnNamedPageRequested(name);
    // A name found at index 0 is still passed on, and ShowTutorialPage then shows nothing for it.
    const uint32_t page = GetTutorialList().FindOrReportMissing(name, VirtualArrayBase::kNoIndex);
    // The report returns where data errors fail reads (tests): nothing shows.
    if (page != VirtualArrayBase::kNoIndex)
        ShowTutorialPage(page, force);
}

TutorialRequestListener* SetTutorialRequestListener(TutorialRequestListener* listener)
{
    // Handing back the previous listener lets a caller put it back when done.
    return std::exchange(g_requestListener, listener);
}
