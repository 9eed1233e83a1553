#pragma once
// The tutorial: short pages (the list "Tutorial" of the "Tutorial.txt"
// files under "Resources"), each shown once per player the first time it
// matters, and the pages a player has seen (the dynamic property "Tutorial
// History", which the player's statistics carry into "Stats.dat").
// Page index 0 stands for no page: the page that sorts first is never shown.
#include <cstdint>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "objects/LocalizedStringPair.h"
#include "objects/VirtualArrayOf.h"

class CObjectProperty;

// One page: an animation of the sequences list above the text.
class CTutorial : public CObject
{
    DECLARE_CLASS(CTutorial)
public:
    CTutorial();
    ~CTutorial() override;

    uint32_t m_Art = 0; // item of the sequences list; 0: no art
    LocalizedStringPair m_Text;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The pages one player has seen, in the order they were first shown. Files
// hold page names; a name the list lacks reads as page 0.
class CTutorialHistory : public CObject
{
    DECLARE_CLASS(CTutorialHistory)
public:
    CTutorialHistory();
    ~CTutorialHistory() override;

    void Clear();
    bool HasEntries() const { return m_Count != 0; }
    bool Contains(uint32_t page) const;
    void Append(uint32_t page);
    uint32_t GetCount() const { return m_Count; }
    uint32_t GetAt(uint32_t index) const { return index < m_Count ? m_TutorialIndexesHaveBeenDisplayed[index] : 0; }

    // The dynamic property "Tutorial History" that any object may carry.
    static CObjectProperty& Property();

private:
    static void RegisterProperties(CClassInfo& info);

    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
    uint32_t* m_TutorialIndexesHaveBeenDisplayed = nullptr;
};

// The list "Tutorial", set up on its first use on the folder "Resources".
VirtualArrayOf<CTutorial>& GetTutorialList();

// Records the page in the current player's history and opens its window,
// unless it is page 0 or the player has seen it (force, or a Shift key held,
// shows it again). Without a current player nothing is stored or shown;
// without a window to open it in, only the history is written.
void ShowTutorialPage(uint32_t page, bool force);
// The page found by name (a name the list lacks is the list's fatal report),
// then ShowTutorialPage.
void ShowTutorialPageNamed(const char* name, bool force);
// The object's history, made empty and attached when it has none.
CTutorialHistory* GetTutorialHistory(CObject* object);
