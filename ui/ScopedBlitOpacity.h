#pragma once
// Sets a blit type's opacity for one scope and gives the old one back.
#include "images/CBlitType.h"

class ScopedBlitOpacity
{
public:
    ScopedBlitOpacity(CBlitType* type, bool change, float opacity) : m_type(type)
    {
        if (m_type)
        {
            m_saved = m_type->GetOpacity();
            if (change)
                m_type->SetOpacity(opacity);
        }
    }
    ~ScopedBlitOpacity()
    {
        if (m_type)
            m_type->SetOpacity(m_saved);
    }
    ScopedBlitOpacity(const ScopedBlitOpacity&) = delete;
    ScopedBlitOpacity& operator=(const ScopedBlitOpacity&) = delete;

private:
    CBlitType* m_type;
    float m_saved = 1.0f;
};
