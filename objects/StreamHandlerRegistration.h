#pragma once
// Stream handlers: static registrations by name of the calls a recording
// replays. A stream binds the registered handlers in name order, so that the
// writer and the reader agree on them by name, not by registration order.
// Handler names begin with "!" and name the class and function
// ("!CPlayfield::DrawSpriteListFromStream").
#include <cstdint>

class MessageStream;

class StreamHandlerRegistration
{
public:
    // The flags of the demo recording's handlers: the recorded draws and sounds.
    static constexpr uint32_t kDemoHandlerFlags = 3;

    // Adds the registration to the process list. name is a static text.
    StreamHandlerRegistration(const char* name, uint32_t flags);
    // Leaves the process list.
    virtual ~StreamHandlerRegistration();
    StreamHandlerRegistration(const StreamHandlerRegistration&) = delete;
    StreamHandlerRegistration& operator=(const StreamHandlerRegistration&) = delete;

    // Reads the payload and performs the recorded call.
    virtual void Handle(MessageStream& stream) = 0;
    // Called when a stream binds the handler.
    virtual void OnBound(MessageStream& stream);

    const char* GetName() const { return m_name; }
    uint32_t GetFlags() const { return m_flags; }

private:
    const char* m_name;
    uint32_t m_flags;
};

// The form every subsystem uses: a function that handles the message and an
// optional one called on binding.
class StreamHandlerFunction : public StreamHandlerRegistration
{
public:
    using HandleFn = void (*)(MessageStream& stream);
    using BindFn = void (*)(MessageStream& stream);

    StreamHandlerFunction(const char* name, uint32_t flags, HandleFn handle, BindFn bind = nullptr)
        : StreamHandlerRegistration(name, flags), m_handle(handle), m_bind(bind)
    {}

    void Handle(MessageStream& stream) override { m_handle(stream); }
    void OnBound(MessageStream& stream) override
    {
        if (m_bind)
            m_bind(stream);
    }

private:
    HandleFn m_handle;
    BindFn m_bind;
};

namespace StreamHandlerRegistry
{
// Sorts the registrations by name (byte-wise, case-sensitive) and binds to
// the stream, in that order, each one whose flags hold every bit of mask
// (mask 0 binds all).
void Bind(MessageStream& stream, uint32_t mask);
uint32_t GetCount();
} // namespace StreamHandlerRegistry
