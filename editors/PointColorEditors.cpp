#include "editors/PointColorEditors.h"

#include <cfloat>
#include <climits>
#include <type_traits>

#include "editors/CPropertyWindow.h"
#include "foundation/Polygon2D.h"
#include "foundation/ReadNumber.h"
#include "ui/CJEditBox.h"
#include "ui/CJNumberEntry.h"
#include "objects/PropertyPlace.h"
#include "ui/CJStaticText.h"
#include "ui/CJWindow.h"
#include "ui/CSelectedColorControl.h"
#include "ui/ColorPickerWindow.h"

namespace
{

CJNumberEntry* AddEntry(CPropertyEditor* row, const char* label, const char* sample, bool enabled)
{
    row->AddControl(new CJStaticText(row->GetPage(), label));
    auto* entry = new CJNumberEntry(row->GetPage(), "", sample);
    entry->SetEnabled(enabled);
    row->AddControl(entry);
    return entry;
}

// The row's swatch: shows the member as it is, also while the picker
// writes into it, and opens the picker on a left press.
class ColorSpot : public CSelectedColorControl
{
public:
    ColorSpot(CJWindow* parent, CColorPropertyEditor* row) : CSelectedColorControl(parent), m_row(row)
    {
        SetText(DString("Color Spot"));
        SetSize(22, 22);
    }
    void Draw(CFrameInterface* frame) override
    {
        // Read through the row at each draw: the value's storage may move.
        if (const CColor* color = m_row->GetShownColor())
            SetColor(*color);
        CSelectedColorControl::Draw(frame);
    }
    bool OnMouseDown(int button, const MousePoint& point) override
    {
        if (button != 0 || !IsEnabled())
            return CSelectedColorControl::OnMouseDown(button, point);
        m_row->OpenPicker();
        return true;
    }

private:
    CColorPropertyEditor* m_row;
};

// The row's picker writes each pick through the row's place, looked up at
// the pick: the colour's storage may have moved since it opened.
class RowColorPicker final : public ColorPickerWindow
{
public:
    RowColorPicker(CJWindow* parent, const PropertyPlace& place, ColorProperty* property)
        : ColorPickerWindow(parent), m_place(place), m_property(property)
    {}

protected:
    void TakePicked(const CColor& color) override
    {
        if (void* base = m_place.Resolve())
            m_property->SetValue(base, color);
    }

private:
    PropertyPlace m_place;
    ColorProperty* m_property;
};

// A pasted text form's comma-separated fields, each into an entry, or a
// lone number into the focused entry (focus, when it is one of them): false,
// and no entry changed, for another count of fields or a character a number
// entry refuses typed (blanks around a field aside).
bool PutFields(const DString& text, CJNumberEntry* const* entries, int count, const CJWindow* focus)
{
    DString fields[4];
    unsigned start = 0;
    int found = 0;
    for (;;)
    {
        const int comma = text.FindChar(u',', start);
        const unsigned end = comma < 0 ? text.GetLength() : unsigned(comma);
        if (found == count || found == 4)
            return false;
        fields[found++] = text.MidN(start, end - start);
        if (comma < 0)
            break;
        start = end + 1;
    }
    // What the entries' boxes would refuse typed is refused pasted: the
    // fields stay as they were.
    for (int i = 0; i < found; ++i)
    {
        fields[i].TrimLeft();
        fields[i].TrimRight();
        for (unsigned at = 0; at < fields[i].GetLength(); ++at)
        {
            const char16_t c = fields[i].GetAt(at);
            if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-'))
                return false;
        }
    }
    if (found == 1)
        for (int i = 0; i < count; ++i)
            if (entries[i] == focus)
            {
                entries[i]->SetText(fields[0]);
                return true;
            }
    if (found != count)
        return false;
    for (int i = 0; i < count; ++i)
        entries[i]->SetText(fields[i]);
    return true;
}

// The field of the row that has the keyboard, whose typing a text is of;
// null for none (a paste through the row's own command).
const CJEditBox* FocusedBox(CPropertyEditor* row)
{
    for (CJWindow* control : row->GetControls())
        if (auto* entry = dynamic_cast<CJNumberEntry*>(control); entry && entry->GetEditBox()->IsActiveFlag())
            return entry->GetEditBox();
    return nullptr;
}

DString CoordinateText(float value)
{
    DString text;
    text.Format("%g", double(value));
    return text;
}

} // namespace

// --- points ----------------------------------------------------------------------------------

template <class P>
CPointPropertyEditor<P>::CPointPropertyEditor(PointPropertyBase<P>* descriptor, CPropertyDescriptor* owner,
                                              CPropertyWindow* window, void* base)
    : CPropertyEditor(descriptor, owner, window, base), m_property(descriptor)
{}

template <class P>
void CPointPropertyEditor<P>::CreateControls(bool enabled)
{
    m_x = AddEntry(this, "X:", "10000", enabled);
    m_y = AddEntry(this, "Y:", "10000", enabled);
}

template <class P>
bool CPointPropertyEditor<P>::OnControlEvent(CJWindow* control, int event)
{
    if ((control != m_x && control != m_y) || event != WindowNotify::kChanged)
        return false;
    TakeEntries(static_cast<CJNumberEntry*>(control)->GetText(), false);
    return true;
}

template <class P>
void CPointPropertyEditor<P>::TakePastedText(const DString& text)
{
    // A paste enters the whole text afresh: refused, it leaves the value it
    // found.
    m_beforeTyping.Forget();
    CJNumberEntry* const entries[2] = {m_x, m_y};
    if (!PutFields(text, entries, 2, GetPage()->GetFirstChild()))
    {
        ShowRefusal(text, DString(), DString(), true);
        return;
    }
    TakeEntries(text, true);
}

template <class P>
void CPointPropertyEditor<P>::TakeEntries(const DString& shown, bool pasted)
{
    // Both components read whole, or nothing is taken, whole: the value is
    // the one the typing started from, and a word says why.
    m_beforeTyping.Note(FocusedBox(this), m_property->GetValue(GetBase()));
    P point;
    bool taken;
    if constexpr (std::is_same_v<P, IntPoint>)
    {
        taken = ReadWholeAs<int32_t>(TextToRead(m_x->GetText()), INT32_MIN, INT32_MAX, &point.x) &&
                ReadWholeAs<int32_t>(TextToRead(m_y->GetText()), INT32_MIN, INT32_MAX, &point.y);
    }
    else
    {
        double xy[2] = {};
        taken = ReadFloat(TextToRead(m_x->GetText()), -DBL_MAX, DBL_MAX, &xy[0]) &&
                ReadFloat(TextToRead(m_y->GetText()), -DBL_MAX, DBL_MAX, &xy[1]) &&
                CFloatPointProperty::IsComponentInRange(xy[0]) && CFloatPointProperty::IsComponentInRange(xy[1]);
        point = Vector2D{float(xy[0]), float(xy[1])};
    }
    if (!taken)
    {
        if (const P* before = m_beforeTyping.Get())
            m_property->SetValue(GetBase(), *before);
        if constexpr (std::is_same_v<P, IntPoint>)
            ShowRefusal(shown, DString(), DString(), pasted);
        else
            ShowRefusal(shown, CoordinateText(-Polygon2D::kMaxCoordinate), CoordinateText(Polygon2D::kMaxCoordinate),
                        pasted);
        return;
    }
    ClearRefusal();
    if (void* base = GetBase())
        m_property->SetValue(base, point);
}

template <class P>
void CPointPropertyEditor<P>::SetEnabled(bool enabled)
{
    m_x->SetEnabled(enabled);
    m_y->SetEnabled(enabled);
}

template <class P>
void CPointPropertyEditor<P>::Refresh()
{
    void* base = GetBase();
    if (!base)
        return;
    const P& point = m_property->GetValue(base);
    if constexpr (std::is_same_v<P, IntPoint>)
    {
        m_x->SetTextFromInt(point.x);
        m_y->SetTextFromInt(point.y);
    }
    else
    {
        m_x->SetTextFromFloat(point.x);
        m_y->SetTextFromFloat(point.y);
    }
    ClearRefusal();
    m_beforeTyping.Forget();
}

template class CPointPropertyEditor<IntPoint>;
template class CPointPropertyEditor<Vector2D>;

// --- colours ---------------------------------------------------------------------------------

CColorPropertyEditor::CColorPropertyEditor(ColorProperty* descriptor, CPropertyDescriptor* owner,
                                           CPropertyWindow* window, void* base)
    : CPropertyEditor(descriptor, owner, window, base), m_property(descriptor)
{}

void CColorPropertyEditor::CreateControls(bool enabled)
{
    static const char* const kLabels[4] = {"R:", "G:", "B:", "A:"};
    const int channels = m_property->GetHasAlpha() ? 4 : 3;
    for (int i = 0; i < channels; ++i)
    {
        m_entries[i] = AddEntry(this, kLabels[i], "255", enabled);
        m_entries[i]->SetLimits(0.0f, 255.0f);
        m_entries[i]->SetStep(1.0f);
    }
    m_spot = new ColorSpot(GetPage(), this);
    m_spot->SetEnabled(enabled);
    AddControl(m_spot);
}

bool CColorPropertyEditor::OnControlEvent(CJWindow* control, int event)
{
    bool mine = false;
    for (CJNumberEntry* entry : m_entries)
        mine = mine || (entry && entry == control);
    if (!mine || event != WindowNotify::kChanged)
        return false;
    TakeEntries(static_cast<CJNumberEntry*>(control)->GetText(), false);
    return true;
}

void CColorPropertyEditor::TakePastedText(const DString& text)
{
    m_beforeTyping.Forget();
    // The text form without alpha pastes on a row with it as opaque.
    const int channels = m_entries[3] ? 4 : 3;
    if (PutFields(text, m_entries, channels, GetPage()->GetFirstChild()))
    {
        TakeEntries(text, true);
    }
    else if (channels == 4 && PutFields(text, m_entries, 3, nullptr))
    {
        m_entries[3]->SetTextFromInt(255);
        TakeEntries(text, true);
    }
    else
    {
        ShowRefusal(text, DString("0"), DString("255"), true);
    }
}

void CColorPropertyEditor::TakeEntries(const DString& shown, bool pasted)
{
    // Every channel read whole in 0 .. 255, or nothing is taken, whole: the
    // value is the one the typing started from, and a word says why.
    m_beforeTyping.Note(FocusedBox(this), m_property->GetValue(GetBase()));
    int channels[4] = {255, 255, 255, 255};
    for (int i = 0; i < 4; ++i)
    {
        if (m_entries[i] && !ReadWholeAs<int>(TextToRead(m_entries[i]->GetText()), 0, 255, &channels[i]))
        {
            if (const CColor* before = m_beforeTyping.Get())
                m_property->SetValue(GetBase(), *before);
            ShowRefusal(shown, DString("0"), DString("255"), pasted);
            return;
        }
    }
    ClearRefusal();
    CColor color;
    color.Set(uint8_t(channels[0]), uint8_t(channels[1]), uint8_t(channels[2]), uint8_t(channels[3]));
    if (void* base = GetBase())
        m_property->SetValue(base, color);
}

const CColor* CColorPropertyEditor::GetShownColor() const
{
    void* base = GetBase();
    return base ? &m_property->GetValue(base) : nullptr;
}

ColorPickerWindow* CColorPropertyEditor::OpenPicker()
{
    void* base = GetBase();
    if (!base)
        return nullptr;
    auto* picker = new RowColorPicker(m_spot, GetPlace(), m_property);
    picker->GetSwatch()->SetColor(m_property->GetValue(base));
    m_spot->OpenModalWindow(picker, WindowPlacement::kCentred);
    return picker;
}

void CColorPropertyEditor::SetEnabled(bool enabled)
{
    for (CJNumberEntry* entry : m_entries)
        if (entry)
            entry->SetEnabled(enabled);
    m_spot->SetEnabled(enabled);
}

void CColorPropertyEditor::Refresh()
{
    void* base = GetBase();
    if (!base)
        return;
    const CColor& color = m_property->GetValue(base);
    const uint8_t channels[4] = {color.red, color.green, color.blue, color.alpha};
    for (int i = 0; i < 4; ++i)
        if (m_entries[i])
            m_entries[i]->SetTextFromInt(channels[i]);
    ClearRefusal();
    m_beforeTyping.Forget();
}
