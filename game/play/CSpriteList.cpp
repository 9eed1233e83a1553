/*
 * Keeps sprites in a doubly linked list threaded through their own links, with m_List as the mark
 * of membership. Joining, leaving and replacing mend the links at both ends and take a new version
 * from one counter shared by all lists. The draw and update passes walk from head to tail, and the
 * collision pass pairs sprites of two lists or of one with itself.
 */
#include "game/play/CSpriteList.h"

#include "game/play/CSprite.h"

namespace
{
// The last version given to any list.
uint64_t g_lastListVersion = 0;
} // namespace

CSpriteList::CSpriteList()
{
    Changed();
}

void CSpriteList::Changed()
{
    // Incremented before use, so the first version given is 1 and 0 stays unused.
    m_Version = ++g_lastListVersion;
}

CSpriteList::~CSpriteList()
{
    DeleteAll();
}

void CSpriteList::Init()
{
    // Deletes and unlinks nothing: sprites still held would keep an m_List naming this list.
    m_Head = nullptr;
    m_Tail = nullptr;
    Changed();
}

CSprite* CSpriteList::Append(CSprite* sprite)
{
    Changed();
    // The sprite must be in no list: neighbours in a former one are not mended.
    sprite->m_List = this;
    sprite->m_Next = nullptr;
    sprite->m_Prev = m_Tail;
    if (m_Tail)
        m_Tail->m_Next = sprite;
    else
        m_Head = sprite;
    m_Tail = sprite;
    return sprite;
}

void CSpriteList::Prepend(CSprite* sprite)
{
    Changed();
    sprite->m_List = this;
    sprite->m_Prev = nullptr;
    sprite->m_Next = m_Head;
    if (m_Head)
        m_Head->m_Prev = sprite;
    else
        m_Tail = sprite;
    m_Head = sprite;
}

void CSpriteList::Replace(CSprite* oldSprite, CSprite* newSprite)
{
    // Replacing a sprite by itself has to stop here, or the clearing at the end would wipe the
    // links of a sprite still listed.
    if (!Contains(oldSprite) || oldSprite == newSprite)
        return;
    Changed();
    newSprite->m_Prev = oldSprite->m_Prev;
    newSprite->m_Next = oldSprite->m_Next;
    if (newSprite->m_Prev)
        newSprite->m_Prev->m_Next = newSprite;
    else
        m_Head = newSprite;
    if (newSprite->m_Next)
        newSprite->m_Next->m_Prev = newSprite;
    else
        m_Tail = newSprite;
    newSprite->m_List = this;
    oldSprite->m_Prev = nullptr;
    oldSprite->m_Next = nullptr;
    oldSprite->m_List = nullptr;
}

void CSpriteList::Unlink(CSprite* sprite)
{
    if (!Contains(sprite))
        return;
    Changed();
    if (sprite->m_Prev)
        sprite->m_Prev->m_Next = sprite->m_Next;
    else
        m_Head = sprite->m_Next;
    if (sprite->m_Next)
        sprite->m_Next->m_Prev = sprite->m_Prev;
    else
        m_Tail = sprite->m_Prev;
    sprite->m_Prev = nullptr;
    sprite->m_Next = nullptr;
    sprite->m_List = nullptr;
}

bool CSpriteList::Contains(const CSprite* sprite) const
{
    return sprite && sprite->m_List == this;
}

uint32_t CSpriteList::Count() const
{
    uint32_t count = 0;
    for (const CSprite* s = m_Head; s; s = s->m_Next)
        ++count;
    return count;
}

void CSpriteList::DeleteAll()
{
    while (CSprite* head = m_Head)
    {
        // Unlinking moves m_Head on, which ends the loop, and leaves no link to the sprite when
        // its destructor runs.
        Unlink(head);
        delete head;
    }
}

void CSpriteList::DrawAll(CFrameInterface* target)
{
    for (CSprite* s = m_Head; s; s = s->m_Next)
        s->Draw(target);
}

void CSpriteList::DrawAllShadows(CFrameInterface* target)
{
    for (CSprite* s = m_Head; s; s = s->m_Next)
        s->DrawShadow(target);
}

void CSpriteList::DrawAllByAI(CFrameInterface* target)
{
    for (CSprite* s = m_Head; s; s = s->m_Next)
        s->DrawByAI(target);
}

void CSpriteList::UpdateAll()
{
    // The next link is read first: a behaviour may replace and delete its
    // own sprite.
    for (CSprite* s = m_Head; s;)
    {
        // Update must not delete this next sprite. One appended during the pass is still updated
        // in it, unless the last sprite appends it: next is null by then.
        CSprite* next = s->m_Next;
        s->Update();
        s = next;
    }
    for (CSprite* s = m_Head; s;)
    {
        CSprite* next = s->m_Next;
        if ((s->m_Flags & CSprite::SPRITE_DEAD) && Contains(s))
        {
            Unlink(s);
            delete s;
        }
        s = next;
    }
}

bool CollideSpriteLists(CSpriteList* a, SpritePairCallback callbackA, void* argumentA, CSpriteList* b,
                        SpritePairCallback callbackB, void* argumentB)
{
    bool touched = false;
    for (CSprite* sa = a->GetHead(); sa; sa = sa->m_Next)
    {
        if (!(sa->m_Flags & CSprite::SPRITE_ACTIVE))
            continue;
        // Within one list of A, B and C the pairs are AB, AC and BC.
        for (CSprite* sb = (b == a) ? sa->m_Next : b->GetHead(); sb; sb = sb->m_Next)
        {
            if (sb == sa || !sa->CollidesWith(sb))
                continue;
            touched = true;
            // Callbacks may mark sprites dead but must not unlink or delete them, since both loops
            // read m_Next afterwards.
            if (callbackA)
                callbackA(sa, sb, argumentA);
            if (callbackB)
                callbackB(sb, sa, argumentB);
        }
    }
    return touched;
}
