#pragma once
// A brick that makes a new brick of a chosen style at each hit and slides it
// out of itself in the sheet's direction, a set number of times; the hit
// after the last destroys it. Hits while a made brick still slides out do
// nothing. It does not count for completing the round.
#include <cstdint>

#include "foundation/Vector2D.h"
#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetFactory : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetFactory)
public:
    CBrickStyleSheetFactory();
    ~CBrickStyleSheetFactory() override;
    CClassInfo* GetBrickClass() override;

    uint32_t m_GenerateSound = 0;
    // Pixels per unit of travel of the slide out.
    Vector2D m_Direction{0.0f, 0.0f};
    uint32_t m_GenerateSeq = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickFactory : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickFactory)
public:
    // The most a made brick slides in one update, per axis.
    static constexpr float kMaxSlideStep = 5.0f;

    CBrickFactory();
    ~CBrickFactory() override;

    // Older files kept only the template: its style becomes the one to make.
    void OnLoaded(ObjectPointerSink* context) override;
    // Slides the made brick out, then the base update.
    void Update(CSprite* sprite, uint32_t argument) override;
    bool MustBeDestroyedToCompleteRound() override { return false; }
    const char* GetTypeDisplayName() override;
    CClassInfo* GetStyleSheetClass() override;
    void ApplyStyleSheetImage() override;
    // The make animation once, then the primary image again.
    void AnimateImage() override;
    // 0 while a made brick slides out; 2 when none are left to make; else
    // makes one (when there is a template) and 1.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& direction) override;

    // The "Generate Brick Style" setter: the template becomes a brick of the
    // sheet's class (keeping the values the classes share) on that sheet.
    void SetGenerateBrickStyle(uint32_t index);
    // The brick still sliding out, or null.
    CBrickBase* GetMadeBrick() const { return m_MadeBrick; }

    uint32_t m_GenerateBrickStyle = 0;
    CBrickBase* m_Template = nullptr; // owned
    Vector2D m_MovementLeftOver{0.0f, 0.0f};
    uint32_t m_BricksToGenerate = 20;
    bool m_Making = false; // not saved

private:
    static void RegisterProperties(CClassInfo& info);
    CBrickStyleSheetFactory* GetSheet();
    void MakeBrick();
    // Remembers the brick (null: none); the brick's deletion clears it.
    void SetMadeBrick(CBrickBase* brick);

    CBrickBase* m_MadeBrick = nullptr; // not owned, not saved
};
