/*
 * Builds the property window's rows for text, numbers and booleans and moves values between their
 * controls and the object at GetBase(). CreateControls has to run first, since the other methods
 * use the controls without testing for null. Afterwards OnControlEvent writes a user's change
 * through the descriptor, and Refresh reads the stored value back into the controls. The number
 * row works in two units: the object holds stored units, the entry shows display units. Its choice
 * boxes follow one numbering throughout, box 0 for the plain number and box i + 1 for named value
 * i.
 */
#include "editors/ScalarPropertyEditors.h"

#include <cinttypes>
#include <cstdio>
#include <type_traits>

#include "foundation/LocalizationTable.h"
#include "objects/CBooleanPropertyBase.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CNamedValueList.h"
#include "objects/CStringProperty.h"
#include "objects/CTimeProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/PropertyMember.h"
#include "shell/Clipboard.h"
#include "ui/CJCheckBox.h"
#include "ui/CJEditBox.h"
#include "ui/CJNumberEntry.h"
#include "ui/CJStaticText.h"
#include "ui/CJWindow.h"

// --- text ----------------------------------------------------------------------------------

void CStringPropertyEditor::CreateControls(bool enabled)
{
    const DString text = GetDescriptor()->ToText(GetBase());
    m_box = new CJEditBox(GetPage(), text.IsEmpty() ? DString("Let's give them some room") : text);
    m_box->LimitWidthToText(DString("Max Edit Field Width Example Text WWW"));
    // Takes the sample sentence out again, so an empty property shows an empty box.
    if (text.IsEmpty())
        m_box->ClearText();
    m_box->SetEnabled(enabled);
    AddControl(m_box);
}

bool CStringPropertyEditor::OnControlEvent(CJWindow* control, int event)
{
    if (control != m_box || event != WindowNotify::kChanged)
        return false;
    // Texts typed here may look like localisation tokens; they are kept as typed.
    const bool check = Localization_SetTokenCheck(false);
    // Only a CStringProperty has its text set directly; any other descriptor gets it through the
    // general text path.
    if (auto* text = dynamic_cast<CStringProperty*>(GetDescriptor()))
        text->SetValue(GetBase(), m_box->GetText());
    else
        SetValueFromText(m_box->GetText());
    // Puts back the setting found on entry, not simply true, so a caller that had already switched
    // the check off keeps it off.
    Localization_SetTokenCheck(check);
    return true;
}

void CStringPropertyEditor::SetEnabled(bool enabled)
{
    m_box->SetEnabled(enabled);
}

void CStringPropertyEditor::Refresh()
{
    m_box->SetText(GetDescriptor()->ToText(GetBase()));
}

// --- numbers -------------------------------------------------------------------------------

namespace
{

// Decided at compile time: a property type without GetNamedValues still compiles and yields null,
// which the row treats as having no choice boxes.
template <class P>
CNamedValueList* NamedValuesOf(P* property)
{
    if constexpr (requires { property->GetNamedValues(); })
        return property->GetNamedValues();
    else
        return nullptr;
}

// The index must be below the list's count. Floats have their own getter; the other types are cast
// from the list's plain value.
template <class V>
V NamedValueAt(CNamedValueList* list, uint32_t index)
{
    if constexpr (std::is_same_v<V, float>)
        return list->GetFloatValue(index);
    else
        return V(list->GetValue(index));
}

// The text form FromDisplayText and FromText read back.
template <class V>
DString NumberText(V value)
{
    if constexpr (std::is_same_v<V, float>)
    {
        DString text;
        text.AppendFloat(value, 0, 0, 0);
        return text;
    }
    else
    {
        // The longest 64-bit number, -9223372036854775808, takes 20 characters and the terminator,
        // so 32 are enough.
        char buffer[32];
        if constexpr (std::is_same_v<V, uint32_t>)
            std::snprintf(buffer, sizeof buffer, "%" PRIu32, value);
        else
            std::snprintf(buffer, sizeof buffer, "%" PRId64, int64_t(value));
        return DString(buffer);
    }
}

// Display units: the unsigned type converts as its bits.
template <class P>
typename P::ValueType ToDisplay(const P* property, typename P::ValueType stored)
{
    using V = typename P::ValueType;
    // The cast keeps the bits both ways: 4294967295 goes in as -1, and a converter that leaves it
    // at -1 gives 4294967295 back.
    if constexpr (std::is_same_v<V, uint32_t>)
        return V(property->GetUnitConverter()->ToDisplay(int32_t(stored)));
    else
        return property->GetUnitConverter()->ToDisplay(stored);
}

} // namespace

template <class P>
CNumberPropertyEditor<P>::CNumberPropertyEditor(P* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window,
                                                void* base)
    : CPropertyEditor(descriptor, owner, window, base), m_property(descriptor)
{}

// Creates the controls without the stored value; Refresh fills in the number or checks the
// matching box.
template <class P>
void CNumberPropertyEditor<P>::CreateControls(bool enabled)
{
    CJWindow* page = GetPage();
    m_entry = new CJNumberEntry(page);
    // The entry holds display units, so the property's limits are converted before they are set.
    m_entry->SetLimits(float(ToDisplay(m_property, m_property->GetMinimum())),
                       float(ToDisplay(m_property, m_property->GetMaximum())));
    // A step of 0 counts as not given and becomes 0.5.
    m_entry->SetStep(m_property->GetStep() == 0.0f ? 0.5f : m_property->GetStep());
    m_entry->SetEnabled(enabled);
    AddControl(m_entry);
    const DString& unitLabel = m_property->GetUnitLabel();
    m_named = NamedValuesOf(m_property);
    // A list without entries is treated like no list: the unit label then stands as plain text,
    // not as the first box's caption.
    if (m_named && m_named->GetCount() > 0)
    {
        // One choice: the plain number, then each named value.
        CJCheckBox* first = new CJCheckBox(page, unitLabel, nullptr);
        // The order of m_boxes carries the numbering: two named values give three boxes, with the
        // number at 0 and the values at 1 and 2. Passing the first box to the others ties them
        // into one choice.
        m_boxes.push_back(first);
        for (uint32_t i = 0; i < m_named->GetCount(); ++i)
            m_boxes.push_back(new CJCheckBox(page, m_named->GetItemName(i), first));
        for (CJCheckBox* box : m_boxes)
        {
            box->SetEnabled(enabled);
            AddControl(box, WindowPlacement::kRightOfPreviousCentred);
        }
    }
    else if (!unitLabel.IsEmpty())
    {
        m_unit = new CJStaticText(page, unitLabel);
        AddControl(m_unit);
    }
}

// Compares in stored units and for exact equality, floats too. When two names share a value, the
// first one in the list wins.
template <class P>
int CNumberPropertyEditor<P>::FindNamedIndex() const
{
    using V = typename P::ValueType;
    if (!m_named)
        return -1;
    const V value = MemberValue<V>(GetBase(), m_property->GetMemberOffset());
    for (uint32_t i = 0; i < m_named->GetCount(); ++i)
        if (NamedValueAt<V>(m_named, i) == value)
            return int(i);
    return -1;
}

// Does nothing in a row without choice boxes, so callers need not ask whether there are any.
template <class P>
void CNumberPropertyEditor<P>::CheckOnly(size_t index)
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->SetChecked(i == index ? 1 : 0);
}

// Expects stored units and converts them itself; a value already in display units would be
// converted twice.
template <class P>
void CNumberPropertyEditor<P>::ShowNumber(typename P::ValueType stored)
{
    m_entry->SetText(NumberText(ToDisplay(m_property, stored)));
}

template <class P>
void CNumberPropertyEditor<P>::Refresh()
{
    using V = typename P::ValueType;
    const int named = FindNamedIndex();
    // The entry stays empty while a named value is stored, which is also how Copy recognises that
    // case. Named value 2, for example, checks box 3.
    if (named >= 0)
    {
        CheckOnly(size_t(named) + 1);
        m_entry->ClearText();
        return;
    }
    CheckOnly(0);
    ShowNumber(MemberValue<V>(GetBase(), m_property->GetMemberOffset()));
    ClearRefusal();
    m_beforeTyping.Forget();
}

template <class P>
bool CNumberPropertyEditor<P>::OnControlEvent(CJWindow* control, int event)
{
    if (control == m_entry && event == WindowNotify::kChanged)
    {
        // The change looks the same whether typed or pasted; m_pasting tells them apart for the
        // refusal message.
        TakeEntryText(m_pasting);
        return true;
    }
    for (size_t i = 0; i < m_boxes.size(); ++i)
    {
        if (control != m_boxes[i] || event != WindowNotify::kChosen)
            continue;
        Choose(i);
        return true;
    }
    return false;
}

template <class P>
void CNumberPropertyEditor<P>::TakeEntryText(bool pasted)
{
    // Text beyond the range is not taken, whole: the value is the one the
    // typing started from (not the digits on the way to the text), and a
    // word says what is taken.
    using V = typename P::ValueType;
    const V stored = MemberValue<V>(GetBase(), m_property->GetMemberOffset());
    // Has to come before FromDisplayText, which overwrites the stored value. In a field of 0 to
    // 100 holding 7, typing 250 stores 2, then 25; the 250 is refused and 7 is put back.
    m_beforeTyping.Note(m_entry->GetEditBox(), stored);
    if (!m_property->FromDisplayText(GetBase(), m_entry->GetText()))
    {
        // Writes and reports a change only if digits on the way had altered the value; otherwise
        // the field already holds the right one.
        if (const V* before = m_beforeTyping.Get(); before && !(*before == stored))
        {
            m_property->PutBack(GetBase(), *before);
            AfterChange();
        }
        // Only a bounded property has a range to name; the others pass empty texts for both ends.
        if (m_property->IsBounded())
            ShowRefusal(m_entry->GetText(), NumberText(ToDisplay(m_property, m_property->GetMinimum())),
                        NumberText(ToDisplay(m_property, m_property->GetMaximum())), pasted);
        else
            ShowRefusal(m_entry->GetText(), DString(), DString(), pasted);
        return;
    }
    ClearRefusal();
    // A typed number counts as the plain choice even if it equals a named value; the next Refresh
    // would check that value's box instead.
    CheckOnly(0);
    AfterChange();
}

template <class P>
void CNumberPropertyEditor<P>::Choose(size_t index)
{
    using V = typename P::ValueType;
    if (index == 0)
    {
        m_property->SetToDefault(GetBase());
        if (FindNamedIndex() >= 0)
        {
            // A named default is no number to show: start from the minimum.
            ShowNumber(m_property->GetMinimum());
            // Stores the minimum by reading back the text just shown, so field and entry agree.
            m_property->FromDisplayText(GetBase(), m_entry->GetText());
        }
        else
        {
            ShowNumber(MemberValue<V>(GetBase(), m_property->GetMemberOffset()));
        }
    }
    else
    {
        m_entry->ClearText();
        // The value goes in as text in stored units, hence FromText and not FromDisplayText. Box 3
        // takes named value 2, undoing the shift by one.
        m_property->FromText(GetBase(), NumberText(NamedValueAt<V>(m_named, uint32_t(index - 1))), nullptr);
    }
    ClearRefusal();
    CheckOnly(index);
    m_beforeTyping.Forget();
}

template <class P>
bool CNumberPropertyEditor<P>::Copy(bool query)
{
    // An empty entry has no number to copy, so the base class supplies the text.
    if (m_entry->GetText().IsEmpty())
        return CPropertyEditor::Copy(query);
    // A query only asks whether copying is possible and must leave the clipboard alone.
    if (!query)
        Clipboard_SetText(m_entry->GetText());
    return true;
}

template <class P>
void CNumberPropertyEditor<P>::TakePastedText(const DString& text)
{
    // A named value's name, compared without regard to case, acts like a click on its box and
    // never reaches the number entry.
    if (m_named)
        for (uint32_t i = 0; i < m_named->GetCount(); ++i)
            if (text.ToTextForm().CompareTextNoCase(m_named->GetItemName(i)) == 0)
            {
                Choose(i + 1);
                return;
            }
    // Through the entry's filters, as a paste into it: a character it refuses
    // refuses the whole text and leaves the field as it was, and what it
    // takes is checked as the same text typed over the whole field (refused,
    // it leaves the value it found).
    const DString shown = m_entry->GetText();
    m_entry->SetText(shown);
    // Drops the value noted for earlier typing, so a refused paste returns to the value present
    // just before it.
    m_beforeTyping.Forget();
    // Set only around PasteText, during which OnControlEvent reads it.
    m_pasting = true;
    m_entry->PasteText(text);
    m_pasting = false;
}

template <class P>
void CNumberPropertyEditor<P>::SetEnabled(bool enabled)
{
    m_entry->SetEnabled(enabled);
    for (CJCheckBox* box : m_boxes)
        box->SetEnabled(enabled);
}

// Takes display units, as the entry does. Only the entry's limits and step change; TakeEntryText
// still goes by the property's own minimum and maximum.
template <class P>
void CNumberPropertyEditor<P>::SetRange(float minimum, float maximum)
{
    m_entry->SetLimits(minimum, maximum);
    m_entry->SetStep(0.1f);
}

// The template bodies are in this source file, and the header declares these four as extern. A
// further number type needs a line in both places, or its users will not link.
template class CNumberPropertyEditor<CIntProperty>;
template class CNumberPropertyEditor<CUIntProperty>;
template class CNumberPropertyEditor<CFloatProperty>;
template class CNumberPropertyEditor<CTimeProperty>;

// --- booleans ------------------------------------------------------------------------------

CBooleanPropertyEditor::CBooleanPropertyEditor(CBooleanPropertyBase* descriptor, CPropertyDescriptor* owner,
                                               CPropertyWindow* window, void* base)
    : CPropertyEditor(descriptor, owner, window, base), m_property(descriptor)
{}

// The box is made without its state, which Refresh reads from the property.
void CBooleanPropertyEditor::CreateControls(bool enabled)
{
    m_box = new CJCheckBox(GetPage(), "", nullptr);
    m_box->SetEnabled(enabled);
    AddControl(m_box, WindowPlacement::kRightOfPreviousCentred);
}

bool CBooleanPropertyEditor::OnControlEvent(CJWindow* control, int event)
{
    if (control != m_box || event != WindowNotify::kChosen)
        return false;
    const bool on = m_box->GetChecked() != 0;
    // The property is set through its text form, "1" or "0", the same for every boolean
    // descriptor.
    m_property->FromText(GetBase(), DString(on ? "1" : "0"), nullptr);
    // A setter may refuse; the window then shows the real value again.
    if (m_property->IsOn(GetBase()) != on)
        RebuildWindow();
    return true;
}

void CBooleanPropertyEditor::SetEnabled(bool enabled)
{
    m_box->SetEnabled(enabled);
}

void CBooleanPropertyEditor::Refresh()
{
    m_box->SetChecked(m_property->IsOn(GetBase()) ? 1 : 0);
}
