#pragma once
// Two small windows: the base of the level editor's tool windows, and a
// window that plays a sequence in a loop at the sequence's own speed.
#include "ui/CJWindow.h"

class CLevelEditorToolWindow : public CJWindow
{
public:
    // Inside the level editor's window (none until it exists).
    CLevelEditorToolWindow();

    virtual void ToolHook() {}
    virtual bool ToolQuery() { return false; }
    CJWindow* GetLevelEditor() const { return m_levelEditor; }

private:
    CJWindow* m_levelEditor;
};

// Takes no input (clicks pass to the windows behind). The sequence must
// outlive the window.
class CJSequenceWindow : public CJWindow
{
public:
    CJSequenceWindow(CJWindow* parent, CSequence* sequence, const char* text);

    void SetTooltip(const DString& text) { m_tooltipText = text; }
    float GetFramePosition() const { return m_position; }
    void SetFramePosition(float position) { m_position = position; }

    // Advances and wraps the position; children and closing are not updated.
    void Update(float seconds) override;
    // The frame at the rounded position; children are not drawn.
    void Draw(CFrameInterface* frame) override;
    bool UpdateTooltip(const MousePoint& point) override;

private:
    CSequence* m_sequence;
    float m_position = 0.0f;
    float m_rate = 0.0f;
    DString m_tooltipText;
};
