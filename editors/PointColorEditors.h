#pragma once
// The rows of point and colour properties: a number entry per component.
// Both serve the window's Cut, Copy, Paste and Delete.
#include "editors/CPropertyEditor.h"
#include "editors/ValueBeforeTyping.h"
#include "objects/CPointProperty.h"
#include "objects/ColorProperty.h"

class CJNumberEntry;
class ColorPickerWindow;
class CSelectedColorControl;

// CPointProperty and CFloatPointProperty: "X:" and "Y:" entries.
template <class P>
class CPointPropertyEditor : public CPropertyEditor
{
public:
    CPointPropertyEditor(PointPropertyBase<P>* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window,
                         void* base);
    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    bool UsesEditCommands() override { return true; }
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJNumberEntry* GetXEntry() const { return m_x; }
    CJNumberEntry* GetYEntry() const { return m_y; }

protected:
    // "x,y" into the entries (a lone number into the focused one), then
    // checked as typed text is.
    void TakePastedText(const DString& text) override;

private:
    // Both entries' texts stored as the point, or the value stays and a word
    // for the shown text says what is taken.
    void TakeEntries(const DString& shown, bool pasted);

    PointPropertyBase<P>* m_property;
    CJNumberEntry* m_x = nullptr;
    CJNumberEntry* m_y = nullptr;
    // What a refused text leaves stored.
    ValueBeforeTyping<P> m_beforeTyping;
};

extern template class CPointPropertyEditor<IntPoint>;
extern template class CPointPropertyEditor<Vector2D>;

// ColorProperty: "R:", "G:", "B:" (and "A:") entries of 0 .. 255 and a
// colour spot; a left click on the spot opens the colour picker on the
// member, modal, inside the property window.
class CColorPropertyEditor : public CPropertyEditor
{
public:
    CColorPropertyEditor(ColorProperty* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window, void* base);
    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    bool UsesEditCommands() override { return true; }
    void SetEnabled(bool enabled) override;
    void Refresh() override;
    // The picker of the member (each pick written through the row's place),
    // opened modal beside the spot on the row's page, so that it closes with
    // the window showing the object.
    ColorPickerWindow* OpenPicker();
    // The colour the row shows now, null once its value is gone.
    const CColor* GetShownColor() const;

    CJNumberEntry* GetEntry(int channel) const { return m_entries[channel]; }
    CSelectedColorControl* GetSpot() const { return m_spot; }

protected:
    // "r,g,b" (or "r,g,b,a") into the entries (a lone number into the
    // focused one), then checked as typed text is.
    void TakePastedText(const DString& text) override;

private:
    // Every entry's text stored as the colour, or the value stays and a word
    // for the shown text says what is taken.
    void TakeEntries(const DString& shown, bool pasted);

    ColorProperty* m_property;
    CJNumberEntry* m_entries[4] = {};
    // What a refused text leaves stored.
    ValueBeforeTyping<CColor> m_beforeTyping;
    CSelectedColorControl* m_spot = nullptr;
};
