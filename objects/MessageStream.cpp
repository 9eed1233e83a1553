/*
 * Packs values bit by bit into a growing buffer and takes them out again in the same order. Writes
 * append at m_length while reads move m_readPos independently, so the reader must ask for the same
 * types and ranges the writer used. Item references build on this with one table per direction
 * that remembers announced lists and known names, and a message is such a reference into the bound
 * handlers followed by the handler's payload. Bad data that is detected goes to Fail, which either
 * records it or leaves the caller to deal with it.
 */
#include "objects/MessageStream.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ByteOrder.h"
#include "foundation/DataError.h"
#include "foundation/Math.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/StreamHandlerRegistration.h"
#include "objects/StreamItemTable.h"

namespace
{
// The byte that bits read past the end of the data come from.
constexpr uint8_t kPastEndByte = 0xCF;

uint32_t LowMask(uint32_t n)
{
    // Shifting a 32-bit value by 32 is undefined, so the full mask is a case of its own; n = 3
    // gives 7.
    return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1;
}

// A name of at least two printable characters is a real handler name that
// the reader lacks; anything else is a garbled message.
bool LooksLikeHandlerName(const char* name)
{
    size_t n = 0;
    for (; name[n]; ++n)
        if (uint8_t(name[n]) < 32 || uint8_t(name[n]) > 126)
            return false;
    return n >= 2;
}

// A name from a stream fed from outside, fit for a report.
const char* ReportableName(const char* name)
{
    size_t n = 0;
    for (; name[n]; ++n)
        if (uint8_t(name[n]) < 32 || uint8_t(name[n]) > 126 || n >= 80)
            return "(garbled)";
    return name;
}

// A number rounded to the nearest integer (ties to even) and clamped; NaN
// gives the minimum.
uint32_t RangedOffset(float value, int32_t minimum, int32_t maximum)
{
    const double rounded = std::nearbyint(double(value));
    int64_t whole;
    if (!(rounded >= double(minimum)))
        whole = minimum;
    else if (rounded > double(maximum))
        whole = maximum;
    else
        whole = int64_t(rounded);
    // Subtracted in 64 bits because the distance can pass the int32_t maximum. With bounds -100
    // and 100, 12.5 rounds to 12 and gives 112.
    return uint32_t(whole - int64_t(minimum));
}
} // namespace

// --- handler list ------------------------------------------------------------------------

const char* StreamHandlerList::GetItemName(uint32_t index)
{
    StreamHandlerRegistration* registration = m_stream.GetBoundHandler(index);
    return registration ? registration->GetName() : nullptr;
}

DString* StreamHandlerList::GetNameAt(DString* out, uint32_t index)
{
    *out = GetItemName(index);
    return out;
}

uint32_t StreamHandlerList::GetCount()
{
    return m_stream.GetBoundHandlerCount();
}

// --- life ---------------------------------------------------------------------------------

MessageStream::MessageStream() : m_handlerList(*this) {}

MessageStream::~MessageStream()
{
    Release();
}

// Leaves an empty stream that can be filled again, though handlers have to be bound anew. The
// pointers are nulled so that the destructor's own call finds nothing left to free.
void MessageStream::Release()
{
    delete m_readTable;
    delete m_writeTable;
    m_readTable = m_writeTable = nullptr;
    std::free(m_buffer);
    m_buffer = nullptr;
    m_capacity = 0;
    m_bound.Free();
    Clear();
}

// The flag is sticky: while it is set, ReadItemRef refuses each name it has to look up and
// DispatchNext calls no handler, so a caller that wants to go on after a failure clears it here
// first.
void MessageStream::ClearFailure()
{
    m_failed = false;
    m_failure.Empty();
}

// True means the failure is recorded and the caller returns its neutral value; false means the
// caller must report it or give up by itself.
bool MessageStream::Fail(const DString& failure)
{
    if (!m_failingMode)
        return false;
    if (!m_failed)
        m_failure = failure;
    m_failed = true;
    return true;
}

bool MessageStream::FailPastEnd()
{
    return Fail(DString("the data ends inside a message"));
}

// The item tables and the failed flag are kept, so names sent earlier are not sent again; a reader
// with fresh tables needs a ResetItemTables on the writing side too.
void MessageStream::Clear()
{
    m_readPos = m_readBitsLeft = 0;
    m_length = m_writeFreeBits = 0;
}

// Both tables are made together, so the calls made when one is missing discard nothing. Writer and
// reader have to reset at the same point of the data, or a reader that forgot a list would take
// the next index for a count.
void MessageStream::ResetItemTables()
{
    if (!m_readTable)
        m_readTable = new StreamItemTable;
    else
        m_readTable->Clear();
    if (!m_writeTable)
        m_writeTable = new StreamItemTable;
    else
        m_writeTable->Clear();
}

bool MessageStream::HasBytes(uint32_t n) const
{
    return BytesLeft() >= n;
}

// --- writing ----------------------------------------------------------------------------------

bool MessageStream::Reserve(uint32_t bytes)
{
    if (bytes <= m_capacity - m_length)
        return true;
    // Worked out in 64 bits so that doubling cannot overflow. A full buffer of 8 bytes asked for 4
    // more grows to 16; asked for 100 it grows to 108.
    const uint64_t needed = uint64_t(m_capacity) + bytes;
    uint64_t capacity = uint64_t(m_capacity) * 2;
    if (capacity < needed)
        capacity = needed;
    if (capacity > 0xFFFFFFFFu)
        return false;
    uint8_t* buffer = static_cast<uint8_t*>(std::malloc(size_t(capacity)));
    if (!buffer)
        return false;
    if (m_length)
        std::memcpy(buffer, m_buffer, m_length);
    std::free(m_buffer);
    m_buffer = buffer;
    m_capacity = uint32_t(capacity);
    return true;
}

void MessageStream::AppendByte(uint8_t value)
{
    if (Reserve(1))
        m_buffer[m_length++] = value;
}

// Fills the last byte from its lowest free bit and opens new bytes as needed. With 5 bits free,
// the 7-bit value 0x4D puts its low five bits in as 0x68 and its other two as 0x02 in the next
// byte. If the buffer cannot grow, the remaining bits are dropped.
void MessageStream::WriteBits(uint32_t value, uint32_t n)
{
    if (n > 32)
        n = 32;
    uint64_t bits = value & LowMask(n);
    while (n > 0)
    {
        if (m_writeFreeBits == 0)
        {
            if (!Reserve(1))
                return;
            // The byte must start at 0, since bits are OR-ed in and the buffer may hold leftovers
            // from before a Clear.
            m_buffer[m_length++] = 0;
            m_writeFreeBits = 8;
        }
        const uint32_t used = 8 - m_writeFreeBits;
        const uint32_t take = n < m_writeFreeBits ? n : m_writeFreeBits;
        m_buffer[m_length - 1] |= uint8_t((bits & LowMask(take)) << used);
        bits >>= take;
        n -= take;
        m_writeFreeBits -= take;
    }
}

void MessageStream::WriteBytes(const void* data, uint32_t length)
{
    m_writeFreeBits = 0;
    if (!length || !Reserve(length))
        return;
    std::memcpy(m_buffer + m_length, data, length);
    m_length += length;
}

void MessageStream::WriteByte(uint8_t value)
{
    WriteBytes(&value, 1);
}

uint32_t MessageStream::WriteInt32(uint32_t value)
{
    uint8_t bytes[4];
    StoreLe32(bytes, value);
    m_writeFreeBits = 0;
    const uint32_t position = m_length;
    WriteBytes(bytes, 4);
    return position;
}

void MessageStream::PatchInt32(uint32_t position, uint32_t value)
{
    // Tested in this order so that the subtraction cannot wrap.
    if (position > m_length || m_length - position < 4)
        return;
    StoreLe32(m_buffer + position, value);
}

void MessageStream::Write64(uint64_t value)
{
    WriteInt32(uint32_t(value));
    WriteInt32(uint32_t(value >> 32));
}

void MessageStream::WriteString(const char* text)
{
    if (!text)
        text = "";
    WriteBytes(text, uint32_t(std::strlen(text)) + 1);
}

void MessageStream::WriteText(const DString& text)
{
    if (!text.IsWide())
    {
        WriteString(text.CStr());
        return;
    }
    const uint8_t mark[2] = {0xFF, 0xFE};
    WriteBytes(mark, 2);
    for (const char16_t* unit = text.WStr();; ++unit)
    {
        uint8_t bytes[2];
        StoreLe16(bytes, *unit);
        WriteBytes(bytes, 2);
        if (*unit == 0)
            break;
    }
}

void MessageStream::WriteRanged(uint32_t value, uint32_t range)
{
    if (range == 0)
        return;
    if (value > range)
        value = range;
    const uint32_t b = Math_BitLength(range);
    if (range == LowMask(b))
    {
        WriteBits(value, b);
        return;
    }
    // A bit beyond the first b - 1 is needed only where two values share those low bits. For range
    // 5, b and m are both 3: 2 and 3 take two bits, while 0 and 4 both start as 00, and 1 and 5 as
    // 01, so these take a third bit that is set for 4 and 5.
    const uint32_t m = LowMask(b - 1);
    WriteBits(value & m, b - 1);
    if (value > m || value < range - m)
        WriteBool(value > m);
}

void MessageStream::WriteRangedPair(const Vector2D& pair, int32_t min1, int32_t max1, int32_t min2, int32_t max2)
{
    if (min2 == 0 && max2 == 0)
    {
        min2 = min1;
        max2 = max1;
    }
    // The width is taken in unsigned arithmetic, so bounds far apart do not overflow. -100 to 100
    // gives 200, where an offset of 112 lies in 73..127 and costs 7 bits.
    WriteRanged(RangedOffset(pair.x, min1, max1), uint32_t(max1) - uint32_t(min1));
    WriteRanged(RangedOffset(pair.y, min2, max2), uint32_t(max2) - uint32_t(min2));
}

// --- reading --------------------------------------------------------------------------------------

uint32_t MessageStream::ReadBits(uint32_t n)
{
    if (n > 32)
        n = 32;
    uint64_t result = 0;
    uint32_t got = 0;
    while (got < n)
    {
        if (m_readBitsLeft == 0)
        {
            // m_readPos stays put at the end, so it never passes m_length and BytesLeft cannot
            // wrap. Running out here does not set the failed flag.
            if (m_readPos < m_length)
                m_readByte = m_buffer[m_readPos++];
            else
                m_readByte = kPastEndByte;
            m_readBitsLeft = 8;
        }
        const uint32_t used = 8 - m_readBitsLeft;
        const uint32_t take = n - got < m_readBitsLeft ? n - got : m_readBitsLeft;
        result |= uint64_t((m_readByte >> used) & LowMask(take)) << got;
        got += take;
        m_readBitsLeft -= take;
    }
    return uint32_t(result);
}

uint32_t MessageStream::ReadRanged(uint32_t range)
{
    if (range == 0)
        return 0;
    const uint32_t b = Math_BitLength(range);
    if (range == LowMask(b))
        return ReadBits(b);
    // h is the writer's m + 1. For range 5, low bits 01 are below 5 - 3 = 2, so one more bit is
    // read, and if it is set the value is 1 + 4 = 5.
    const uint32_t h = 1u << (b - 1);
    const uint32_t low = ReadBits(b - 1);
    if (low < range - (h - 1) && ReadBool())
        return low + h;
    return low;
}

Vector2D MessageStream::ReadRangedPair(int32_t min1, int32_t max1, int32_t min2, int32_t max2)
{
    if (min2 == 0 && max2 == 0)
    {
        min2 = min1;
        max2 = max1;
    }
    Vector2D pair;
    // Summed in 64 bits, since a negative 32-bit minimum plus an unsigned offset would turn
    // unsigned.
    pair.x = float(int64_t(min1) + ReadRanged(uint32_t(max1) - uint32_t(min1)));
    pair.y = float(int64_t(min2) + ReadRanged(uint32_t(max2) - uint32_t(min2)));
    return pair;
}

bool MessageStream::ReadByte(uint8_t* value)
{
    SkipToByte();
    if (BytesLeft() < 1)
    {
        FailPastEnd();
        return false;
    }
    *value = m_buffer[m_readPos++];
    return true;
}

bool MessageStream::ReadInt32(uint32_t* value)
{
    SkipToByte();
    if (BytesLeft() < 4)
    {
        FailPastEnd();
        return false;
    }
    const uint8_t* p = m_buffer + m_readPos;
    *value = LoadLe32(p);
    m_readPos += 4;
    return true;
}

bool MessageStream::Read64(uint64_t* value)
{
    SkipToByte();
    // All eight bytes are asked for up front, so a lone first word is not consumed and the two
    // reads below cannot fail.
    if (BytesLeft() < 8)
    {
        FailPastEnd();
        return false;
    }
    uint32_t low = 0, high = 0;
    ReadInt32(&low);
    ReadInt32(&high);
    *value = uint64_t(high) << 32 | low;
    return true;
}

const char* MessageStream::ReadString()
{
    SkipToByte();
    const uint32_t left = BytesLeft();
    const uint8_t* p = m_buffer + m_readPos;
    if (left >= 2 && p[0] == 0xFF && p[1] == 0xFE)
    {
        if (!Fail(DString("UTF-16 text where a name is expected")))
            ReportUnicodeName();
        return "";
    }
    // The search is held to the unread bytes, so a missing terminator cannot lead past the data;
    // with nothing left the buffer may be null and is not searched.
    const void* end = left ? std::memchr(p, 0, left) : nullptr;
    if (!end)
    {
        FailPastEnd();
        return "";
    }
    m_readPos += uint32_t(static_cast<const uint8_t*>(end) - p) + 1;
    return reinterpret_cast<const char*>(p);
}

bool MessageStream::ReadText(DString* text)
{
    SkipToByte();
    const uint8_t* p = m_buffer + m_readPos;
    if (BytesLeft() >= 2 && p[0] == 0xFF && p[1] == 0xFE)
    {
        m_readPos += 2;
        p += 2;
        const uint32_t units = BytesLeft() / 2;
        std::u16string wide;
        for (uint32_t i = 0; i < units; ++i)
        {
            const char16_t unit = char16_t(LoadLe16(p + 2 * i));
            if (unit == 0)
            {
                m_readPos += 2 * (i + 1);
                text->AssignWideN(wide.data(), unsigned(wide.size()));
                return true;
            }
            wide.push_back(unit);
        }
        text->Empty();
        FailPastEnd();
        return false;
    }
    *text = ReadString();
    return true;
}

// --- item references ------------------------------------------------------------------------------

void MessageStream::WriteItemRef(uint32_t index, VirtualArrayBase* list)
{
    if (!m_writeTable)
        ResetItemTables();
    // With 6 items, the first reference to index 4 writes the count 6 as a word, three index bits
    // and then the name from a fresh byte; the next reference to it writes only the three bits.
    if (!m_writeTable->HasList(list))
    {
        const uint32_t count = list->GetCount();
        WriteInt32(count);
        m_writeTable->AddList(list, count);
    }
    const uint32_t count = m_writeTable->GetListCount(list);
    if (count > 1)
    {
        // The reader decodes with the announced count, so an index past it, as from a list that
        // grew since, is clamped to the last announced item.
        if (index >= count)
            index = count - 1;
        WriteRanged(index, count - 1);
    }
    else
    {
        index = 0;
    }
    if (!m_writeTable->IsItemKnown(list, index))
    {
        WriteString(list->GetItemName(index));
        m_writeTable->MarkItemKnown(list, index);
    }
}

uint32_t MessageStream::ReadItemRef(VirtualArrayBase* list)
{
    if (!m_readTable)
        ResetItemTables();
    if (!m_readTable->HasList(list))
    {
        uint32_t count = 0;
        // If the word is cut off, count stays 0 and the test below refuses it.
        ReadInt32(&count);
        // A reference is only ever written for an item of a non-empty list.
        if (count == 0 || count > kMaxAnnouncedCount || !m_readTable->AddList(list, count))
        {
            DString failure;
            failure.Format("a list announced with %u items", count);
            if (list == &m_handlerList)
                failure.AppendText(" (the message handlers)");
            if (Fail(failure))
                return 0;
            ReportItemRefError(list, "");
        }
    }
    const uint32_t count = m_readTable->GetListCount(list);
    // This index is in the sender's numbering; the name that comes with its first use ties it to
    // the reader's own item, which may sit elsewhere.
    const uint32_t index = count > 1 ? ReadRanged(count - 1) : 0;
    if (!m_readTable->IsItemKnown(list, index))
    {
        const char* name = ReadString();
        // The flag is tested too because in the failing mode a failed ReadString gives "", which
        // an item with an empty name could match.
        if (!m_readTable->SetItemMapping(list, index, name) || m_failed)
        {
            DString failure;
            if (list == &m_handlerList)
                failure.Format("no message handler \"%s\"", ReportableName(name));
            else
                failure.Format("no item \"%s\" for the message \"%s\"", ReportableName(name),
                               m_current ? m_current->GetName() : "");
            if (Fail(failure))
                return 0;
            ReportItemRefError(list, name);
        }
    }
    return m_readTable->GetLocalIndex(list, index);
}

void MessageStream::ReportUnicodeName()
{
    FatalDataError("Programming BUG", "Error 368:  A UNICODE string was found where the code was expecting an ASCII "
                                      "string. This is a bug in ht e programming.");
}

void MessageStream::ReportItemRefError(VirtualArrayBase* list, const char* name)
{
    // m_current changes only after a handler reference has been read, so for a bad one this names
    // the handler of the message before, or "(NULL)" when there was none.
    const char* handlerName = m_current ? m_current->GetName() : "(NULL)";
    if (list != &m_handlerList)
    {
        DString referrer("Networked Computer ");
        referrer.AppendText(handlerName);
        CurrentObjectFileName() = referrer;
        list->FindOrReportMissing(name, VirtualArrayBase::kNoIndex);
        // The list found something after all (a garbled announcement whose
        // empty name some item answers to): still refused.
    }
    else if (LooksLikeHandlerName(name))
    {
        DString text("Encountered fatal error while trying to process a message from a networked computer.  ");
        text.AppendFormat("A message of type \"%s\" was received but no handler for such a message could be found.  ",
                          name);
        text.AppendText("This usually means you do not have the same version of the game as the other networked "
                        "computer.  ");
        text.AppendFormat("But this could also mean there is an error in the \"%s\" message handler code.",
                          handlerName);
        text.AppendText("\r\n\r\nThis error could also be caused by a disruption in the network link.");
        FatalDataError("Missing network message handler", text.CStr());
    }
    DString text("Encountered fatal error while trying to process a message from a networked computer.  ");
    text.AppendFormat("Received an improperly formatted message of type \"%s\"  This usually means there is a bug in "
                      "the code that generates and/or handles message of that type.",
                      handlerName);
    text.AppendText("\r\n\r\nThis error could also be caused by a disruption in the network link.");
    FatalDataError("Improperly formatted network message", text.CStr());
}

// --- messages -----------------------------------------------------------------------------------------

bool MessageStream::AddBoundHandler(StreamHandlerRegistration* registration)
{
    return m_bound.Add(registration);
}

bool MessageStream::BeginMessage(const StreamHandlerRegistration* registration, uint32_t)
{
    // The position in m_bound is also the index in m_handlerList, which looks into the same array.
    const uint32_t index = m_bound.IndexOf(const_cast<StreamHandlerRegistration*>(registration));
    if (index == 0xFFFFFFFFu)
        return false;
    // A message starts in a fresh byte, matching the SkipToByte in DispatchNext.
    m_writeFreeBits = 0;
    WriteItemRef(index, &m_handlerList);
    return true;
}

void MessageStream::DispatchNext()
{
    SkipToByte();
    const uint32_t index = ReadItemRef(&m_handlerList);
    if (m_failed)
        return;
    StreamHandlerRegistration* handler = GetBoundHandler(index);
    if (!handler)
    {
        if (Fail(DString("no message handler bound")))
            return;
        ReportItemRefError(&m_handlerList, "");
    }
    // Set before the call, so that bad item references inside the payload are reported under this
    // handler's name.
    m_current = handler;
    handler->Handle(*this);
}
