#pragma once
// A check box: a button drawn as a small box, crossed when checked, with
// its text beside it. It can keep a program bool equal to its state.
#include "ui/CJButton.h"

class CJCheckBox : public CJButton
{
public:
    CJCheckBox(CJWindow* parent, const DString& text, CJButton* groupPartner);
    CJCheckBox(CJWindow* parent, const char* text, CJButton* groupPartner);
    // The bool is read once here and written on every click.
    CJCheckBox(CJWindow* parent, const DString& text, bool* boundValue, CJButton* groupPartner);

    void Draw(CFrameInterface* frame) override;
    // The button's, and where the box stands.
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJCheckBox);
    void SetText(const DString& text) override;
    // No sound: a checked box in a group stays checked.
    void Click() override;
    void PlayClickSound() override;

    // Each gets the box's top-left corner.
    virtual void DrawBoxPressed(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawBoxHover(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawBox(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawCross(CFrameInterface* frame, int32_t x, int32_t y);
    virtual void DrawLabel(CFrameInterface* frame);

    void SetBoxOnRight(bool on) { m_boxOnRight = on; }
    uint32_t GetBoxSize() const { return m_boxSize; }

private:
    void Layout(bool* boundValue);
    int32_t TextWidth();
    void SizeToBox();

    bool m_boxOnRight = false;
    bool* m_boundValue = nullptr;
    uint32_t m_boxSize = 0;
};
