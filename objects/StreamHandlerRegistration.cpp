/*
 * Keeps a process-wide list of handlers that add themselves on construction and remove themselves
 * on destruction. Bind sorts that list by name and offers the matching handlers to a stream.
 */
#include "objects/StreamHandlerRegistration.h"

#include <algorithm>
#include <cstring>

#include "foundation/PoolArray.h"
#include "objects/MessageStream.h"

namespace
{
// The process list, made by the first registration. Registrations made
// later are destroyed before it, so every destructor finds it alive.
PoolArray<StreamHandlerRegistration*>& Registrations()
{
    static PoolArray<StreamHandlerRegistration*> list;
    return list;
}
} // namespace

StreamHandlerRegistration::StreamHandlerRegistration(const char* name, uint32_t flags) : m_name(name), m_flags(flags)
{
    // The derived part is not built yet at this point, so only the address may be stored; no
    // virtual call belongs here.
    Registrations().Add(this);
}

StreamHandlerRegistration::~StreamHandlerRegistration()
{
    PoolArray<StreamHandlerRegistration*>& list = Registrations();
    const uint32_t index = list.IndexOf(this);
    if (index != 0xFFFFFFFFu)
        list.RemoveAt(index);
}

void StreamHandlerRegistration::OnBound(MessageStream&) {}

void StreamHandlerRegistry::Bind(MessageStream& stream, uint32_t mask)
{
    PoolArray<StreamHandlerRegistration*>& list = Registrations();
    StreamHandlerRegistration** items = list.GetData();
    // Sorts the shared list itself, so the new order remains after the call. Handlers with equal
    // names keep their relative order.
    std::stable_sort(items, items + list.GetCount(),
                     [](const StreamHandlerRegistration* a, const StreamHandlerRegistration* b) {
                         return std::strcmp(a->GetName(), b->GetName()) < 0;
                     });
    for (uint32_t i = 0; i < list.GetCount(); ++i)
    {
        StreamHandlerRegistration* registration = list[i];
        // Every bit of mask must be present: flags 3 pass mask 1, but flags 1 fail mask 3. OnBound
        // runs only when the stream reports that it added the handler.
        if ((registration->GetFlags() & mask) == mask && stream.AddBoundHandler(registration))
            registration->OnBound(stream);
    }
}

uint32_t StreamHandlerRegistry::GetCount()
{
    return Registrations().GetCount();
}
