#pragma once
// The credits: lines of a text file, with optional pictures, scrolling
// slowly up a framed control and fading in and out at its top and bottom
// edges; once everything has left the top they start again from the bottom.
//
// Line forms: "//..." is a comment; "FRAME:name" shows the frames list's
// picture of that name (the name as text when there is none); "_text" and
// "+text" are centred with a red or green bar under them; "left~right"
// ends "left" at the centre line and starts "~right" there; anything else
// is centred. An empty line is a gap of its own.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "ui/CJNavigableDialog.h"

class CFont;
class CFrame;
class CFrameInterface;
class CJButton;

class CreditsText
{
public:
    struct Entry
    {
        DString text;
        CFrame* picture = nullptr; // the frames list's, not owned
        int32_t height = 0;
    };
    static constexpr double kPixelsPerMillisecond = 0.02;
    static constexpr int32_t kEntryGap = 2;

    // A file that does not open gives no entries.
    CreditsText(const char* fileName, CFont* font);

    // One line of the file as an entry (comments are skipped before this).
    Entry ParseLine(const DString& line) const;
    // Draws into the whole frame at the current tick and restarts the
    // scroll once the last entry has left the top.
    void Draw(CFrameInterface* frame);
    // The same into the area (0, 0, width, height) of the frame.
    void Draw(CFrameInterface* frame, int32_t width, int32_t height);

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    uint32_t GetStartTime() const { return m_startTime; }

private:
    void Restart();
    void DrawEntry(CFrameInterface* frame, const Entry& entry, int32_t centre, int32_t y, float opacity);
    void DrawBar(CFrameInterface* frame, const DString& text, int32_t centre, int32_t y, bool red, float opacity);

    std::vector<Entry> m_entries;
    uint32_t m_startTime = 0;
    CFont* m_font;
};

// The framed control that shows the credits.
class CJCreditsControl : public CJWindow
{
public:
    CJCreditsControl(CJWindow* parent, CreditsText* text, bool framed);
    ~CJCreditsControl() override;

    void Draw(CFrameInterface* frame) override;

    CreditsText* GetCreditsText() const { return m_text; }

private:
    CreditsText* m_text; // owned
    bool m_framed;
};

// The "Credits" dialog: the control over " DONE ".
class CCreditsWindow : public CJNavigableDialog
{
public:
    CCreditsWindow(CJWindow* parent, const char* fileName);
    ~CCreditsWindow() override;

    void OnChildNotify(CJWindow* child, int code) override;

    CJCreditsControl* GetControl() const { return m_control; }
    CJButton* GetDoneButton() const { return m_done; }

private:
    CJCreditsControl* m_control = nullptr;
    CJButton* m_done = nullptr;
};
