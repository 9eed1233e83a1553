#pragma once
// A short message shown centred in a box on a translucent dark background
// for a number of seconds, fading out during its last half second; and the
// names of the three text justifications.
#include <cstdint>

#include "foundation/Color.h"
#include "foundation/DString.h"

class CFont;
class CFrameInterface;
class StaticNamedValueList;

class TimedTextBox
{
public:
    TimedTextBox();

    // seconds -1.0 means 4; centreY is relative to the box's top, -1 the
    // middle of the box. A blank text ends what is shown.
    void Show(const DString& text, float seconds, int32_t centreY);
    void Update(float elapsedSeconds);
    void Draw(CFrameInterface* dest);

    // The owner sets the box (left, top, right, bottom) once.
    void SetBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetFont(CFont* font) { m_font = font; }
    CFont* GetFont() const { return m_font; }
    const DString& GetText() const { return m_text; }
    float GetRemaining() const { return m_remaining; }
    const int32_t* GetTextRect() const { return m_textRect; }
    const CColor& GetBackground() const { return m_background; }
    // Counts every Show: a caller that remembers the count of its own Show
    // knows whether what is shown is still its text.
    uint32_t GetShowCount() const { return m_showCount; }

private:
    CFont* m_font = nullptr; // not owned
    DString m_text;
    float m_remaining = 0.0f;
    uint32_t m_showCount = 0;
    int32_t m_box[4] = {0, 0, 0, 0};
    int32_t m_textRect[4] = {0, 0, 0, 0};
    CColor m_background;
};

// Every Show is told to an observer a tool or test may put in
// (TimedTextBox_SetShowObserver, images/TestSeams.h).
using TimedTextBoxShowObserver = void (*)(const DString& text, float seconds, int32_t centreY);

// The game's box, with its font looked up again as "Big White" in the font
// list (a missing font is the list's fatal report).
TimedTextBox* GetDefaultTextStyle();

// "Justify Left" 0, "Justify Center" 1, "Justify Right" 2: the alignment
// codes of text drawing.
StaticNamedValueList& JustificationNames();
