#pragma once
// A round's theme as the playfield sees it: the images it draws behind and
// in front of play, shadows, music and the board. The theme
// (CBackgroundDefinition, game/rounds) implements it.
#include <cstdint>

#include "objects/CPointProperty.h"

class CFrameInterface;
class CMusicMixerData;

class PlayBackground
{
public:
    // Indices in "Frame" ("Sequence" for the midground); 0 for none.
    virtual uint32_t GetForegroundImageIndex() const = 0;
    virtual uint32_t GetForegroundImage2Index() const = 0;
    virtual uint32_t GetMidgroundImageIndex() const = 0;
    virtual uint32_t GetBackgroundImageIndex() const = 0;
    virtual bool GetShowScoreboard() const = 0;
    virtual bool GetDrawShadows() const = 0;
    virtual IntPoint GetShadowOffset() const = 0;
    // Null for none.
    virtual const CMusicMixerData* GetMusicTracks() const = 0;
    // Whether the score board may be drawn over the midground as a still
    // layer.
    virtual bool ShowsScoreboardOnMidground() = 0;
    // The preview of every sprite generator of the layer (0 foreground,
    // 1 background).
    virtual void ForEachGeneratorOnLayer(CFrameInterface* target, uint32_t layer) = 0;
    // One step of every sprite generator's preview; false when none shows
    // anything that moves.
    virtual bool StepGeneratorPreviews() = 0;

protected:
    ~PlayBackground() = default;
};
