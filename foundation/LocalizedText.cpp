#include "foundation/LocalizedText.h"

#include <algorithm>
#include <new>

#include "foundation/Memory.h"

namespace
{
// Built on first registration (static texts register while the program
// loads, in no fixed order across files) and freed at exit, after every
// static text that registered.
class Registry
{
public:
    ~Registry()
    {
        if (m_records)
            Memory_Free(m_records, m_capacity * sizeof(LocalizedTextRecord));
        m_records = nullptr;
        m_count = m_capacity = 0;
    }

    void Add(const LocalizedTextRecord& record)
    {
        if (m_count == m_capacity) {
            const uint32_t capacity = std::max(m_count + 1, uint32_t(double(m_capacity) * 1.2));
            auto* records = static_cast<LocalizedTextRecord*>(Memory_Alloc(capacity * sizeof(LocalizedTextRecord)));
            std::copy(m_records, m_records + m_count, records);
            if (m_records)
                Memory_Free(m_records, m_capacity * sizeof(LocalizedTextRecord));
            m_records = records;
            m_capacity = capacity;
        }
        m_records[m_count++] = record;
    }

    // Static texts die in reverse order, so the search from the end is short.
    void Remove(const LocalizedText* text)
    {
        for (uint32_t i = m_count; i-- > 0;)
            if (m_records[i].text == text) {
                std::copy(m_records + i + 1, m_records + m_count, m_records + i);
                --m_count;
                return;
            }
    }

    uint32_t Count() const { return m_count; }
    const LocalizedTextRecord& At(uint32_t index) const { return m_records[index]; }

private:
    LocalizedTextRecord* m_records = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

LocalizedText::LocalizedText(const char* english, const char* comment, uint32_t flags)
    : m_text(english ? english : "")
    , m_english(english ? english : "")
{
    if (*m_english)
        GetRegistry().Add({this, comment, flags});
}

LocalizedText::~LocalizedText()
{
    // A text that is not static must not stay registered once it is gone.
    if (*m_english)
        GetRegistry().Remove(this);
}

uint32_t LocalizedText_GetRegisteredCount()
{
    return GetRegistry().Count();
}

const LocalizedTextRecord& LocalizedText_GetRegistered(uint32_t index)
{
    return GetRegistry().At(index);
}
