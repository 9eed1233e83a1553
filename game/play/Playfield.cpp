#include "game/play/Playfield.h"

#include "game/play/CSpriteList.h"

const uint32_t kPlayfieldDeleteOrder[kPlayfieldListCount] = {0, 1, 3, 4, 2, 5, 6, 7, 8};

CPlayfield::CPlayfield()
{
    for (CSpriteList*& list : m_SpriteLists)
        list = new CSpriteList();
}

CPlayfield::~CPlayfield()
{
    m_BrickLayer = nullptr;
    ClearAllLists();
    m_ForegroundImage = nullptr;
    m_MidgroundSequence = nullptr;
    m_BackgroundImage = nullptr;
    for (CSpriteList*& list : m_SpriteLists)
    {
        delete list;
        list = nullptr;
    }
}

void CPlayfield::ClearAllLists()
{
    for (uint32_t index : kPlayfieldDeleteOrder)
        m_SpriteLists[index]->DeleteAll();
}
