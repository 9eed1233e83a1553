#pragma once
// A label. It sizes itself to its text (one line, several lines, or
// wrapped to a width limit), may be cut to a height limit, shows its whole
// text as a tooltip when cut, can carry a source text for the tooltip and
// lends its hot key to the control after it.
#include "images/CFont.h"
#include "ui/CJWindow.h"

class CSkinStaticTextLook;

class CJStaticText : public CJWindow
{
public:
    CJStaticText(CJWindow* parent, const char* text);
    CJStaticText(CJWindow* parent, const DString& text);
    ~CJStaticText() override;

    void Draw(CFrameInterface* frame) override;
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJStaticText);
    void SetText(const DString& text) override;
    // Sizes the label anew for the font.
    void SetFont(CFont* font) override;
    bool UpdateTooltip(const MousePoint& point) override;
    // True when the next sibling is a tab stop that wants no hot key.
    bool WantsHotKey() override;

    virtual void SetAlignment(int alignment) { m_alignment = alignment; }
    virtual void SetTextQuiet(const DString& text) { CJWindow::SetText(text); }
    virtual void SetFontQuiet(CFont* font) { CJWindow::SetFont(font); }

    // -1: no limit. Applies the text again.
    void SetTextLimits(int32_t widthLimit, int32_t heightLimit);
    void SetSourceText(const DString& text, int mode, int inPlace);
    void SetAutoSize(bool on) { m_autoSize = on; }
    bool IsMultiLine() const { return m_multiLine; }

private:
    void Setup(const DString& text);
    // The wrapping box of the given text width.
    CFont::BoxParams MakeBox(int32_t width) const;

    DString m_sourceText;
    int m_sourceMode = 1;
    int m_sourceInPlace = 0;
    bool m_multiLine = false;
    bool m_autoSize = true;
    int32_t m_widthLimit = -1;
    int32_t m_heightLimit = -1;
    int m_alignment = 0;
    int32_t m_layout[5] = {};
    CSkinStaticTextLook* m_look = nullptr;
};
