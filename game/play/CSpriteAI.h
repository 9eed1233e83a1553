#pragma once
// A sprite's behaviour: one link of the chain a sprite owns from its head.
// The sprite calls only the head; each behaviour decides whether a call goes
// on down the chain. Contacts and polygon queries pass on by default, the
// other hooks do not.
#include <cstdint>
#include <type_traits>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CFrameInterface;
class CSprite;
class Polygon2D;
struct SweepMove;

class CSpriteAI : public CObject
{
    DECLARE_CLASS(CSpriteAI)
public:
    CSpriteAI();
    // Deletes the rest of the chain.
    ~CSpriteAI() override;

    // Once, when the behaviour is added to the sprite.
    virtual void OnAttach(CSprite* sprite);
    // True when the behaviour handles (or refuses) the contact; the default
    // asks the next behaviour, false at the end of the chain.
    virtual bool OnCollision(CSprite* sprite, CSprite* other, const SweepMove* contact);
    // The sprite passes 0 as argument.
    virtual void Update(CSprite* sprite, uint32_t argument) = 0;
    virtual void AfterDraw(CSprite* sprite, CFrameInterface* target);
    virtual void AfterShadow(CSprite* sprite, CFrameInterface* target);
    // For behaviours that draw themselves (CSprite::DrawByAI).
    virtual void Draw(CSprite* sprite, CFrameInterface* target);
    // Mixes what the chain draws beyond the sprite's own frame into `hash`;
    // false when a behaviour draws from state of its own (AfterDraw), which
    // may change with no change of the sprite. The default draws nothing.
    virtual bool MixStillState(uint64_t& hash);
    // The rest of the chain's MixStillState: what the default does, for a
    // behaviour whose own part mixes nothing (without a call of its own).
    bool MixNextStillState(uint64_t& hash) { return !m_NextAI || m_NextAI->MixStillState(hash); }
    // The consistency record of the behaviour's own state (DemoSync.h).
    virtual void SyncWithDemoStream() = 0;
    // The default asks the next behaviour; null at the end of the chain.
    virtual Polygon2D* GetCollisionPolygon(CSprite* sprite);

    CSpriteAI* m_NextAI = nullptr; // owned
};

// The class that declares a drawing hook or the mix a pointer to member
// names (&D::f names the class f is found in: D only when D declares its
// own); the signature picks it out of a class's overloads.
template <class Class>
Class* SpriteHookDeclaredIn(void (Class::*)(CSprite*, CFrameInterface*));
template <class Class>
Class* SpriteMixDeclaredIn(bool (Class::*)(uint64_t&));

// A behaviour that draws (its own Draw, AfterDraw or AfterShadow) says what
// it draws from: it declares MixStillState with its drawing or below it.
// The default mixes nothing, and a picture drawn from more would stand stale.
template <>
struct ClassRule<CSpriteAI>
{
    template <class Behaviour>
    static constexpr bool Holds()
    {
        using Mix = decltype(SpriteMixDeclaredIn(&Behaviour::MixStillState));
        static_assert(MixedBelow<decltype(SpriteHookDeclaredIn(&Behaviour::Draw)), Mix>() &&
                          MixedBelow<decltype(SpriteHookDeclaredIn(&Behaviour::AfterDraw)), Mix>() &&
                          MixedBelow<decltype(SpriteHookDeclaredIn(&Behaviour::AfterShadow)), Mix>(),
                      "a behaviour that draws declares MixStillState with its drawing");
        return true;
    }

private:
    template <class HookClass, class MixClass>
    static constexpr bool MixedBelow()
    {
        return std::is_base_of_v<std::remove_pointer_t<HookClass>, std::remove_pointer_t<MixClass>>;
    }
};
template <class Behaviour>
requires std::is_base_of_v<CSpriteAI, Behaviour>
constexpr bool ClassRule_Holds(const Behaviour*)
{
    return ClassRule<CSpriteAI>::Holds<Behaviour>();
}
