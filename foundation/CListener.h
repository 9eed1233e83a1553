#pragma once
// The small base of item previews (what a list hands to the controls that
// choose its items) and other small handler objects. Listeners live in the
// C heap: new gives null when memory runs out, delete frees.
#include <cstddef>
#include <cstdint>

#include "foundation/FrameRect.h"

class CFrameInterface;
class CMessage;

class CListener
{
public:
    // owner (not owned): the control or object that asked for the listener;
    // index: the item index or another number.
    CListener(void* owner, uint32_t index) : m_owner(owner), m_index(index) {}
    virtual ~CListener() = default;
    CListener(const CListener&) = delete;
    CListener& operator=(const CListener&) = delete;

    // Draws the preview with its origin at (x, y) of the target.
    virtual void Draw(CFrameInterface* target, int32_t x, int32_t y) = 0;
    // Advances an animated preview.
    virtual void Update(float elapsedSeconds) = 0;
    // A press of the button at (x, y) relative to the preview's origin;
    // true when handled. False unless overridden.
    virtual bool OnClick(int button, int32_t x, int32_t y);
    // True when the message was handled; false unless overridden.
    virtual bool Handle(CMessage* message, void* sender);
    // The area the preview needs.
    virtual FrameRect* GetRect(FrameRect* out) = 0;

    void* GetOwner() const { return m_owner; }
    uint32_t GetIndex() const { return m_index; }

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block) noexcept;

private:
    void* m_owner;
    uint32_t m_index;
};

// The preview factory of a list: a new preview of item index for the owner.
using PreviewFactory = CListener* (*)(void* owner, uint32_t index);

// The preview of a list that offers none: draws nothing and reserves a strip
// 1000 wide and 0 high.
class EmptyPreview final : public CListener
{
public:
    using CListener::CListener;
    void Draw(CFrameInterface*, int32_t, int32_t) override {}
    void Update(float) override {}
    FrameRect* GetRect(FrameRect* out) override;
};

// A new EmptyPreview; null when memory runs out. Editors compare a list's
// factory with this one to know that the list has no real preview.
CListener* MakeEmptyPreview(void* owner, uint32_t index);
