#pragma once
// The rising name of a collected power-up: a sprite of the foreground list
// that stays where it was made while its text, drawn after it, rises from
// there, stays opaque for a while and fades out. Every text made after it
// makes it age faster, so texts that follow each other quickly hurry the
// older ones off. Look and timing: "Power Up Text Display Options".
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/Vector2D.h"
#include "game/play/CSpriteAIBackground.h"

class CPrintPowerUpTextAI : public CSpriteAIBackground
{
    DECLARE_CLASS(CPrintPowerUpTextAI)
public:
    CPrintPowerUpTextAI();
    ~CPrintPowerUpTextAI() override;

    // A new text at the point, appended to the playfield's list 8; its
    // sprite, or null without a playfield.
    static CSprite* Spawn(const Vector2D& point, const DString& text);
    // Texts made so far in the run; never reset.
    static uint32_t GetTextCounter();

    void OnAttach(CSprite* sprite) override;
    void Update(CSprite* sprite, uint32_t argument) override;
    void AfterDraw(CSprite* sprite, CFrameInterface* target) override;
    bool MixStillState(uint64_t&) override { return false; }
    void SyncWithDemoStream() override {}

    // The text's opacity now: 1.0 while opaque, then down to 0.
    float GetOpacity() const;

    DString m_Text;
    float m_TimeLeft = 0.0f; // seconds
    uint32_t m_Serial = 0;   // the text counter when the text was made
};
