/*
 * Gives listeners malloc-based allocation and default handlers that return false, and builds the
 * empty preview.
 */
#include "foundation/CListener.h"

#include <cstdlib>

// Being noexcept, it makes a new expression yield null when malloc fails.
void* CListener::operator new(size_t size) noexcept
{
    return std::malloc(size);
}

void CListener::operator delete(void* block) noexcept
{
    std::free(block);
}

bool CListener::Handle(CMessage*, void*)
{
    return false;
}

bool CListener::OnClick(int, int32_t, int32_t)
{
    return false;
}

FrameRect* EmptyPreview::GetRect(FrameRect* out)
{
    *out = FrameRect{0, 0, 1000, 0};
    return out;
}

CListener* MakeEmptyPreview(void* owner, uint32_t index)
{
    return new EmptyPreview(owner, index);
}
