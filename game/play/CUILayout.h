#pragma once
// Where the score board's labels and values, the round name box, the
// advertisement panel and the message board sit on the screen, and with
// which fonts and effect the values are drawn: the general object "UI
// Layout", which holds the three layouts. ScoreBoardFlash makes a value
// flash when it changes.
#include <cstdint>

#include "foundation/DString.h"
#include "objects/CObject.h"
#include "objects/CPointProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/LocalizedStringPair.h"

class CFont;
class CFrameInterface;

class CScoreBoardLayout : public CObject
{
    DECLARE_CLASS(CScoreBoardLayout)
public:
    CScoreBoardLayout();
    ~CScoreBoardLayout() override;

    // "Coins On Level Format" with the rings picked up in the round in place
    // of "%d[PickedUpCount]".
    DString FormatCoinsOnLevel(int32_t pickedUp) const;
    CFont* GetNumbersFont() const;
    CFont* GetLabelFont() const;
    CFont* GetHighlightedNumbersFont() const;
    CFont* GetLevelNameFont() const;

    LocalizedStringPair m_TimeLabel;
    IntPoint m_TimeLabelPosition;
    IntPoint m_TimePosition;
    LocalizedStringPair m_ScoreLabel;
    IntPoint m_ScoreLabelPosition;
    IntPoint m_ScorePosition;
    LocalizedStringPair m_SpeedLabel;
    IntPoint m_SpeedLabelPosition;
    IntPoint m_SpeedPosition;
    LocalizedStringPair m_BallsLabel;
    IntPoint m_BallsLabelPosition;
    IntPoint m_BallsPosition;
    LocalizedStringPair m_CoinsLabel;
    IntPoint m_CoinsLabelPosition;
    IntPoint m_CoinsPosition;
    LocalizedStringPair m_CoinsOnLevelLabel;
    IntPoint m_CoinsOnLevelLabelPosition;
    LocalizedStringPair m_CoinsOnLevelFormat;
    IntPoint m_CoinsOnLevelPosition;
    IntPoint m_RoundNamePrintPosition;
    IntPoint m_RoundNameBoxPosition;
    IntPoint m_RoundNameBoxSize;
    uint32_t m_NumbersFont = 0; // items of "Fonts"
    uint32_t m_LabelFont = 0;
    uint32_t m_HighlightedNumbersFont = 0;
    uint32_t m_LevelNameFont = 0;
    uint32_t m_NumberChangedEffect = 0;  // item of "Sequences"
    float m_NumbersFlashDuration = 2.5f; // seconds
    IntPoint m_ChangedEffectOffset;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CScoreBoardAdvertisementLayout : public CObject
{
    DECLARE_CLASS(CScoreBoardAdvertisementLayout)
public:
    CScoreBoardAdvertisementLayout();
    ~CScoreBoardAdvertisementLayout() override;

    IntPoint m_Position;
    IntPoint m_Size;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CMegOVisionLayout : public CObject
{
    DECLARE_CLASS(CMegOVisionLayout)
public:
    CMegOVisionLayout();
    ~CMegOVisionLayout() override;

    IntPoint m_Position;
    IntPoint m_Size;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Each layout is of its own class unless a file names none; a layout the
// file leaves out keeps its defaults.
class CUILayout : public CObject
{
    DECLARE_CLASS(CUILayout)
public:
    CUILayout();
    ~CUILayout() override;

    CObject* m_ScoreBoardLayout = nullptr;    // owned, CScoreBoardLayout
    CObject* m_AdvertisementLayout = nullptr; // owned, CScoreBoardAdvertisementLayout
    CObject* m_MegOVisionLayout = nullptr;    // owned, CMegOVisionLayout

private:
    static void RegisterProperties(CClassInfo& info);
};

// The layouts of the general object "UI Layout", found by name on first use
// (a missing one is the list's fatal not-found report) and by its index
// afterwards. Null where the object holds none.
CScoreBoardLayout* GetScoreBoardLayout();
CMegOVisionLayout* GetMegOVisionLayout();
CScoreBoardAdvertisementLayout* GetScoreBoardAdvertisementLayout();

// The flashing of one score-board value after it changed: its font
// alternates with the highlighted font for "Numbers Flash Duration", and
// "Number Changed Effect" plays over it once (again when triggered while it
// plays).
struct ScoreBoardFlash
{
    int32_t m_FrameCounter = -1; // draws since the flash began; -1: not flashing
    float m_EffectTime = -1.0f;  // frame of the effect; below 0: none plays
    uint8_t m_Restart = 0;       // play the effect again when it ends

    void Trigger();
    // Draws the text right-aligned at the position, and the effect.
    void Draw(CFrameInterface* dest, const IntPoint& position, const DString& text);
    void DrawNumber(CFrameInterface* dest, const IntPoint& position, int32_t value);
    bool IsFlashing() const { return m_FrameCounter != -1; }
    bool IsEffectPlaying() const { return m_EffectTime >= 0.0f; }
};

// The score board's four flashing values.
enum class ScoreBoardValue : uint32_t
{
    CoinsOnLevel = 0,
    Coins = 1,
    Balls = 2,
    Speed = 3,
};
ScoreBoardFlash& GetScoreBoardFlash(ScoreBoardValue value);
