#pragma once
// The message board beside the playfield: short messages word-wrapped into
// at most ten lines in one of three fonts, centred in the board, shown for a
// time and faded out over their last half second, optionally blinking; or
// one image instead of text. The game object owns the one board and ticks
// and draws it every frame; the rest of the game reaches it through
// GetMegOVision.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/FrameRect.h"

class CFont;
class CFrameInterface;

class CMegOVision
{
public:
    static constexpr uint32_t kMaxLines = 10;
    // The styles of text, each in its own font (the constructor's font0 .. font2).
    static constexpr uint32_t kSmallText = 0;
    static constexpr uint32_t kMainText = 1;
    static constexpr uint32_t kNumbers = 2;

    // An empty board of that rectangle, then the boot line in kMainText for
    // 4 s. A null font adds no lines in its styles.
    CMegOVision(CFont* font0, CFont* font1, CFont* font2, int32_t x, int32_t y, int32_t width, int32_t height);

    // Clears the board, then adds the text; seconds 0: shown until replaced.
    void ShowMessage(const char* text, uint32_t style, float seconds, bool blink);
    // The image (not owned) instead of text.
    void ShowFrame(CFrameInterface* image, float seconds, bool blink);
    // Wraps the text below the lines already shown; an unknown style is
    // kMainText. What does not fit is dropped.
    void AddText(const char* text, uint32_t style);
    // An empty line of the kSmallText font when one more fits.
    void AddBlankLine();
    // Removes the image and every line; the display time stays.
    void Clear();
    // The display time becomes seconds when it is lower.
    void ExtendDisplayTime(float seconds);

    void Tick(float seconds);
    void Draw(CFrameInterface* dest);
    // Mixes what the next draw shows into `hash`.
    bool MixStillState(uint64_t& hash) const;
    // What the next draw covers (its image and its lines' glyphs); empty
    // when it draws nothing.
    FrameRect GetDrawnRect() const;
    // A frame left undrawn because nothing changed: the blink, which each
    // draw moves on, moves on all the same.
    void SkipDraw();
    // Where the blink stands: a draw made again from the same state puts
    // it back first.
    float GetBlinkPhase() const { return m_BlinkPhase; }
    void SetBlinkPhase(float phase) { m_BlinkPhase = phase; }

    // --- what the board shows -------------------------------------------------------------
    uint32_t GetLineCount() const { return m_LineCount; }
    const DString& GetLine(uint32_t index) const { return m_Lines[index]; }
    CFont* GetLineFont(uint32_t index) const { return m_LineFonts[index]; }
    CFrameInterface* GetImage() const { return m_Image; }
    float GetDisplayTime() const { return m_DisplayTime; }
    uint32_t GetUsedHeight() const { return m_UsedHeight; }
    bool IsBlinking() const { return m_Blink != 0; }
    void GetRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) const;

private:
    // Where the image and each line go, centred in the box: onImage(rect,
    // x, y) with the image's own rectangle and the point its frame is
    // drawn at, onLine(index, x, y) with the line's centre and top.
    template <class OnImage, class OnLine>
    void LayOut(OnImage onImage, OnLine onLine) const;

    CFont* FontOfStyle(uint32_t style) const;

    int32_t m_Left;
    int32_t m_Top;
    int32_t m_Right;
    int32_t m_Bottom;
    CFrameInterface* m_Image = nullptr;
    DString m_Lines[kMaxLines];
    CFont* m_LineFonts[kMaxLines] = {};
    uint32_t m_LineCount = 0;
    CFont* m_Fonts[3];
    float m_DisplayTime = 0.0f;
    uint32_t m_UsedHeight = 0;
    uint8_t m_Blink = 0;
    float m_BlinkPhase = 0.0f;
};

// The game's board: the one the game object installed, else a board without
// fonts that shows nothing (tools and tests that run play without the game
// object).
CMegOVision* GetMegOVision();
// The game object installs its board after making it and removes it (null)
// before deleting it; tests install their own. Not owned.
void SetMegOVision(CMegOVision* board);
