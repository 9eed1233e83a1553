#pragma once
// The rows of the text, number and boolean properties.
#include <vector>

#include "editors/CPropertyEditor.h"
#include "editors/ValueBeforeTyping.h"

#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CTimeProperty.h"
#include "objects/CUIntProperty.h"

class CBooleanPropertyBase;
class CJCheckBox;
class CJEditBox;
class CJNumberEntry;
class CJStaticText;
class CNamedValueList;

// CStringProperty and CCharStringProperty: one edit box.
class CStringPropertyEditor : public CPropertyEditor
{
public:
    using CPropertyEditor::CPropertyEditor;
    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJEditBox* GetEditBox() const { return m_box; }

private:
    CJEditBox* m_box = nullptr;
};

// The number types: a number entry in display units, the unit label, and
// with named values a row of check boxes used as one choice (the first for
// a plain number).
template <class P>
class CNumberPropertyEditor : public CPropertyEditor
{
public:
    CNumberPropertyEditor(P* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window, void* base);
    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;
    // The number the entry shows (in display units, as pasted back), else
    // the named value's name.
    bool Copy(bool query) override;
    virtual void SetRange(float minimum, float maximum);
    virtual void AfterChange() {}

    CJNumberEntry* GetEntry() const { return m_entry; }
    const std::vector<CJCheckBox*>& GetChoiceBoxes() const { return m_boxes; }

protected:
    // A named value's name chooses its box; other text goes into the entry
    // and is taken or refused as typed text is.
    void TakePastedText(const DString& text) override;

private:
    // The entry's text, typed or pasted: stored when the property takes it,
    // else the value stays and the word says what is taken.
    void TakeEntryText(bool pasted);
    // The choice's box at index chosen: 0 the plain number, then the named values.
    void Choose(size_t index);
    // The index of the named value equal to the stored value, or -1.
    int FindNamedIndex() const;
    void CheckOnly(size_t index);
    void ShowNumber(typename P::ValueType stored);

    P* m_property;
    CNamedValueList* m_named = nullptr;
    CJNumberEntry* m_entry = nullptr;
    // What a refused text leaves stored.
    ValueBeforeTyping<typename P::ValueType> m_beforeTyping;
    // While the row's own Paste types its text into the entry.
    bool m_pasting = false;
    CJStaticText* m_unit = nullptr;
    std::vector<CJCheckBox*> m_boxes;
};

extern template class CNumberPropertyEditor<CIntProperty>;
extern template class CNumberPropertyEditor<CUIntProperty>;
extern template class CNumberPropertyEditor<CFloatProperty>;
extern template class CNumberPropertyEditor<CTimeProperty>;

// CBoolProperty and CFlagBitProperty: one check box without text.
class CBooleanPropertyEditor : public CPropertyEditor
{
public:
    CBooleanPropertyEditor(CBooleanPropertyBase* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window,
                           void* base);
    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJCheckBox* GetBox() const { return m_box; }

private:
    CBooleanPropertyBase* m_property;
    CJCheckBox* m_box = nullptr;
};
