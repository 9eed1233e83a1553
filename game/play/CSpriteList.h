#pragma once
// An intrusive doubly linked list of sprites that owns them: deleting from
// the list deletes the sprite. A sprite is in at most one list and records
// which, so asking whether a list holds it costs nothing. Dead sprites are
// deleted by UpdateAll or DeleteAll only, never during a pass.
#include <cstdint>

class CFrameInterface;
class CSprite;

class CSpriteList
{
public:
    CSpriteList();
    // Deletes the sprites still in the list.
    ~CSpriteList();
    CSpriteList(const CSpriteList&) = delete;
    CSpriteList& operator=(const CSpriteList&) = delete;

    void Init();
    CSprite* Append(CSprite* sprite);
    void Prepend(CSprite* sprite);
    // newSprite takes oldSprite's place and membership; oldSprite leaves
    // the list without being deleted. Nothing when oldSprite is not here.
    void Replace(CSprite* oldSprite, CSprite* newSprite);
    // Nothing when the sprite is not in this list; never deletes.
    void Unlink(CSprite* sprite);
    bool Contains(const CSprite* sprite) const;
    uint32_t Count() const;
    void DeleteAll();

    void DrawAll(CFrameInterface* target);
    void DrawAllShadows(CFrameInterface* target);
    void DrawAllByAI(CFrameInterface* target);
    // Updates every sprite, then deletes the dead ones.
    void UpdateAll();

    CSprite* GetHead() const { return m_Head; }
    CSprite* GetTail() const { return m_Tail; }
    // Changes with every sprite that joins or leaves; no two lists, nor one
    // list at two different memberships, share a value: what was learnt of
    // the list's sprites holds while it is the same.
    uint64_t GetVersion() const { return m_Version; }

private:
    void Changed();

    CSprite* m_Head = nullptr;
    CSprite* m_Tail = nullptr;
    uint64_t m_Version = 0;
};

// Called for each touching pair: (sprite of its own list, the other sprite,
// the argument given with the callback).
using SpritePairCallback = void (*)(CSprite* sprite, CSprite* other, void* argument);

// Pixel-exact test of every active sprite of a against the sprites of b, or,
// when b is a, against the sprites after it (each pair once). For each
// touching pair callback a, then callback b (either may be null). True when
// any pair touched.
bool CollideSpriteLists(CSpriteList* a, SpritePairCallback callbackA, void* argumentA, CSpriteList* b,
                        SpritePairCallback callbackB, void* argumentB);
