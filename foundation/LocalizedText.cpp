#include "foundation/LocalizedText.h"

#include "foundation/PoolArray.h"

namespace
{
// Built on first registration (static texts register while the program
// loads, in no fixed order across files) and freed at exit, after every
// static text that registered.
class Registry
{
public:
    void Add(const LocalizedTextRecord& record) { m_records.Add(record); }

    // Static texts die in reverse order, so the search from the end is short.
    void Remove(const LocalizedText* text)
    {
        for (uint32_t i = m_records.GetCount(); i-- > 0;)
            if (m_records[i].text == text)
            {
                m_records.RemoveAt(i);
                return;
            }
    }

    uint32_t Count() const { return m_records.GetCount(); }
    const LocalizedTextRecord& At(uint32_t index) const { return m_records[index]; }

private:
    PoolArray<LocalizedTextRecord> m_records;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

LocalizedText::LocalizedText(const char* english, const char* comment, uint32_t flags)
    : m_text(english ? english : ""), m_english(english ? english : "")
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
