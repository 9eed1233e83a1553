#pragma once
// Sets a blit type's opacity for one scope and gives the old one back.
#include "images/CBlitType.h"

class ScopedOpacity
{
public:
    ScopedOpacity(CBlitType* type, bool change, float opacity) : m_type(type)
    {
        if (m_type)
        {
            m_saved = m_type->GetOpacity();
            if (change)
                m_type->SetOpacity(opacity);
        }
    }
    ~ScopedOpacity()
    {
        if (m_type)
            m_type->SetOpacity(m_saved);
    }
    ScopedOpacity(const ScopedOpacity&) = delete;
    ScopedOpacity& operator=(const ScopedOpacity&) = delete;

private:
    CBlitType* m_type;
    float m_saved = 1.0f;
};
