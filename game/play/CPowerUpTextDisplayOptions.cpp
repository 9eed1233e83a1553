/*
 * Registers the editable settings of the rising power-up text and finds the one object that holds
 * them. GetPowerUpTextDisplayOptions looks that object up by name in the general object list and
 * keeps its index between calls. If the entry cannot be used, a default-built object stands in, so
 * callers get a reference in either case and need no null test.
 */
#include "game/play/CPowerUpTextDisplayOptions.h"

#include <cstring>

#include "game/play/GeneralObjectList.h"
#include "images/CFontList.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/VirtualArrayBase.h"

namespace
{
constexpr const char* kOptionsName = "Power Up Text Display Options";
} // namespace

IMPLEMENT_CLASS(CPowerUpTextDisplayOptions, CObject, 0.0f, &CPowerUpTextDisplayOptions::RegisterProperties);

void CPowerUpTextDisplayOptions::RegisterProperties(CClassInfo& info)
{
    using C = CPowerUpTextDisplayOptions;
    info.AddProperty(new CListItemProperty("Font To Print With", Member(&C::m_FontToPrintWith), &FontList(), kEditable,
                                           nullptr, {}, false));
    info.AddProperty(new CFloatProperty("Display Time", "Seconds", Member(&C::m_DisplayTime), kEditable, 2.0f, {}, 0.0f,
                                        50.0f, 0.1f));
    info.AddProperty(new CFloatProperty("Remain Opaque", "Percent", Member(&C::m_RemainOpaque), kEditable, 75.0f, {},
                                        0.0f, 100.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Speed", "Pixels Per Second", Member(&C::m_Speed), kEditable, 10.0f, {}, 0.0f,
                                        1000.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Speed Increase Per Multiple Items",
                                        Member(&C::m_SpeedIncreasePerMultipleItems), kEditable, 1.0f, {}, 0.0f, 100.0f,
                                        0.1f));
    info.AddProperty(
        new CIntProperty("Max Height To Draw At", Member(&C::m_MaxHeightToDrawAt), kEditable, 600, {}, 0, 0));
}

CPowerUpTextDisplayOptions::CPowerUpTextDisplayOptions()
{
    ConstructOwnPropertyValues();
}

CPowerUpTextDisplayOptions::~CPowerUpTextDisplayOptions()
{
    DestructOwnPropertyValues();
}

CPowerUpTextDisplayOptions& GetPowerUpTextDisplayOptions()
{
    // The list may have been set up again since the index was found: the
    // name at the kept index is checked.
    static uint32_t s_index = VirtualArrayBase::kNoIndex;
    GeneralObjectList& list = GetGeneralObjectList();
    // The count is tested first, so a name is read only at an index inside the list. While the
    // name there still matches, no search is made.
    if (s_index >= list.GetCount() || std::strcmp(list.GetItemName(s_index), kOptionsName) != 0)
        s_index = list.FindOrReportMissing(kOptionsName, VirtualArrayBase::kNoIndex);
    // The search can end without a usable index, hence the second test against the count before
    // the object is fetched.
    CObject* object = s_index < list.GetCount() ? list.GetAt(s_index) : nullptr;
    if (object && object->IsKindOf(CPowerUpTextDisplayOptions::SGetClassInfo()))
        return *static_cast<CPowerUpTextDisplayOptions*>(object);
    // Built the first time it is needed and then kept for the rest of the run; later calls get the
    // same object, including changes made to it.
    static CPowerUpTextDisplayOptions* s_defaults = new CPowerUpTextDisplayOptions();
    return *s_defaults;
}
