#pragma once
// Messages: small objects that carry a type id and a payload, handed to one
// receiver or broadcast to every MessageListener. A type is known by its
// name; the name becomes an id once, through a process-wide table, so the
// same name always gives the same id within a run. Ids depend on the order
// of registration, so they are never written to files.
#include <cstdint>

// The id of a type name, registered on first use. Names compare without
// regard to case; ids are given out 0, 1, 2 ... in order of registration.
uint32_t RegisterMessageType(const char* name);

// The registered type names (the index is the id); for diagnostics.
uint32_t GetMessageTypeCount();
const char* GetMessageTypeName(uint32_t id);

class CMessage
{
public:
    explicit CMessage(uint32_t typeId) : m_typeId(typeId) {}
    explicit CMessage(const char* typeName) : m_typeId(RegisterMessageType(typeName)) {}
    virtual ~CMessage() = default;

    uint32_t GetTypeId() const { return m_typeId; }
    // Receivers may mark the message as handled.
    bool IsHandled() const { return m_handled != 0; }
    void SetHandled(bool handled = true) { m_handled = handled ? 1 : 0; }

private:
    uint32_t m_typeId;
    uint8_t m_handled = 0;
};
