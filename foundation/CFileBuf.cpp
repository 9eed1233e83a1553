/*
 * Keeps a whole file in one heap block with a read and write position, and lets other code reach
 * such a buffer through a text name. Writes enlarge an owned block through Grow; a borrowed block
 * keeps its size and takes what fits. Names carry an id that Register puts into a shared table,
 * and ClassifyName turns the digits back into the buffer. The destructor removes the id, so a name
 * cannot lead to a destroyed buffer.
 */
#include "foundation/CFileBuf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "foundation/ProfileSection.h"
#include "foundation/Str.h"

namespace
{

ProfileSection s_loadingSection("FileContentsLoading", 0, 0.0f);

constexpr char kMemoryNamePrefix[] = "~CFileBuf 0x";
constexpr size_t kMemoryNamePrefixLength = sizeof kMemoryNamePrefix - 1;

} // namespace

// The live buffers that memory names refer to, by id.
class CFileBufNames
{
public:
    static std::unordered_map<uint32_t, CFileBuf*>& Table()
    {
        // Allocated once and not freed, so buffers destroyed during static teardown can still
        // remove their ids.
        static auto* table = new std::unordered_map<uint32_t, CFileBuf*>;
        return *table;
    }

    // A buffer keeps its first id, so repeated calls give the same name. The counter may wrap: 0
    // is skipped because it means "no id", and ids still in the table are passed over.
    static uint32_t Register(CFileBuf* buffer)
    {
        if (buffer->m_nameId)
            return buffer->m_nameId;
        static uint32_t next = 0;
        auto& table = Table();
        do
        {
            ++next;
        } while (next == 0 || table.count(next));
        table[next] = buffer;
        buffer->m_nameId = next;
        return next;
    }

    static void Forget(CFileBuf* buffer)
    {
        if (buffer->m_nameId)
        {
            Table().erase(buffer->m_nameId);
            buffer->m_nameId = 0;
        }
    }
};

CFileBuf::CFileBuf() = default;

CFileBuf::CFileBuf(uint8_t* data, uint32_t size, bool owned)
    : m_size(size), m_capacity(size), m_data(data), m_owned(owned)
{}

CFileBuf::~CFileBuf()
{
    CFileBufNames::Forget(this);
    if (m_owned)
        std::free(m_data);
}

bool CFileBuf::Grow(uint32_t end)
{
    if (m_capacity >= end)
        return true;
    // A borrowed block cannot be reallocated. A buffer with capacity 0 passes on and gets its
    // first block from malloc.
    if (!m_owned && m_capacity > 0)
        return false;
    // The largest of three candidates wins: capacity 100 with end 101 gives 150, an empty buffer
    // with end 3 gives 4. The sums are done in 64 bits so that they cannot wrap before the cap.
    uint64_t capacity = end;
    capacity = std::max<uint64_t>(capacity, uint64_t(m_capacity) + m_capacity / 2);
    capacity = std::max<uint64_t>(capacity, uint64_t(m_capacity) + 4);
    capacity = std::min<uint64_t>(capacity, 0xFFFFFFFFu);
    // An owned block grows in place where it can (a large one is moved by
    // its pages, not copied).
    auto* block = static_cast<uint8_t*>(m_owned ? std::realloc(m_data, capacity) : std::malloc(capacity));
    if (!block)
        return false;
    if (!m_owned && m_data && m_size)
        std::memcpy(block, m_data, m_size);
    m_data = block;
    m_capacity = static_cast<uint32_t>(capacity);
    m_owned = true;
    return true;
}

uint32_t CFileBuf::Write(const void* data, uint32_t length)
{
    // The second test keeps position + length within 32 bits; a write that would pass that limit
    // is refused whole.
    if (length == 0 || length > 0xFFFFFFFFu - m_position)
        return 0;
    const uint32_t end = m_position + length;
    if (end > m_size && !Grow(end))
    {
        // A borrowed block takes what fits.
        if (m_owned || m_position >= m_capacity)
            return 0;
        // With capacity 10 and position 8, a write of 5 bytes stores 2 and returns 2.
        length = m_capacity - m_position;
    }
    // A seek may have left the position past the end. The gap is zeroed so that no uninitialised
    // bytes become part of the contents: size 4 and position 6 clear bytes 4 and 5.
    if (m_position > m_size)
        std::memset(m_data + m_size, 0, m_position - m_size);
    std::memcpy(m_data + m_position, data, length);
    m_position += length;
    if (m_position > m_size)
        m_size = m_position;
    return length;
}

uint32_t CFileBuf::Read(void* buffer, uint32_t length)
{
    // Must come before the subtraction below, which would wrap for a position past the end.
    if (m_position >= m_size)
        return 0;
    const uint32_t count = std::min(length, m_size - m_position);
    std::memcpy(buffer, m_data + m_position, count);
    m_position += count;
    return count;
}

bool CFileBuf::SeekRelative(int32_t delta)
{
    // Unsigned addition wraps, so a negative delta moves back: 10 with -3 becomes 7. Going below 0
    // gives a huge position, from which reads return nothing.
    m_position += static_cast<uint32_t>(delta);
    return true;
}

bool CFileBuf::Seek(uint32_t position)
{
    m_position = position;
    return true;
}

// The name id is left alone: a memory name still finds the buffer, now empty.
bool CFileBuf::Close()
{
    if (m_owned)
        std::free(m_data);
    m_data = nullptr;
    m_owned = false;
    m_position = m_size = m_capacity = 0;
    return true;
}

// The pointer aims into the block itself, so it is valid only until a write moves the block or the
// buffer is closed.
const uint8_t* CFileBuf::ReadDirect(uint32_t length)
{
    if (m_position > m_size || length > m_size - m_position)
        return nullptr;
    const uint8_t* data = m_data + m_position;
    m_position += length;
    return data;
}

uint8_t* CFileBuf::DetachData()
{
    uint8_t* data = m_data;
    // Cleared first so that the free in Close gets null and the caller's block survives.
    m_data = nullptr;
    Close();
    return data;
}

// A line ends at CR, LF or CR LF. The disk and generic readers take "\r\r\n" as one line end; here
// it ends two lines, the second one empty.
bool CFileBuf::ReadLineAnsi(DString& line)
{
    if (m_position >= m_size)
    {
        line.Clear();
        return false;
    }
    const uint8_t* text = m_data + m_position;
    const uint32_t left = m_size - m_position;
    uint32_t length = 0;
    while (length < left && text[length] != '\r' && text[length] != '\n')
        ++length;
    line.AssignBytes(reinterpret_cast<const char*>(text), length);
    m_position += length;
    if (m_position < m_size && m_data[m_position] == '\r')
        ++m_position;
    if (m_position < m_size && m_data[m_position] == '\n')
        ++m_position;
    return true;
}

bool CFileBuf::ReadLineWide(DString& line)
{
    auto unitAt = [this](uint32_t position) { return static_cast<char16_t>(LoadLe16(m_data + position)); };
    // Needs two whole bytes, so an odd last byte is never read as half a unit.
    auto hasUnit = [this](uint32_t position) { return position < m_size && m_size - position >= 2; };
    if (!hasUnit(m_position))
    {
        line.Clear();
        return false;
    }
    // The byte order mark is dropped at the start of whichever line is read, so it does not end up
    // in the text.
    if (unitAt(m_position) == 0xFEFF)
        m_position += 2;
    std::u16string units;
    while (hasUnit(m_position))
    {
        const char16_t unit = unitAt(m_position);
        if (unit == u'\r' || unit == u'\n')
            break;
        units += unit;
        m_position += 2;
    }
    line.AssignWideN(units.data(), static_cast<unsigned>(units.size()));
    if (hasUnit(m_position) && unitAt(m_position) == u'\r')
        m_position += 2;
    if (hasUnit(m_position) && unitAt(m_position) == u'\n')
        m_position += 2;
    return true;
}

void CFileBuf::Attach(uint8_t* data, uint32_t size)
{
    Close();
    m_data = data;
    m_size = m_capacity = size;
    m_owned = false;
}

bool CFileBuf::ContentsEqual(const CFileBuf& other) const
{
    // Buffers without a block compare unequal, even when both are empty.
    if (m_size != other.m_size || !m_data || !other.m_data)
        return false;
    return m_size == 0 || std::memcmp(m_data, other.m_data, m_size) == 0;
}

// The position ends up behind the copied bytes, so seek to 0 before reading them back.
void CFileBuf::CopyFrom(const CFileBuf& other)
{
    Clear();
    if (other.m_size)
        Write(other.m_data, other.m_size);
}

void CFileBuf::Clear()
{
    m_position = 0;
    m_size = 0;
}

CFileBuf* CFileBuf_LoadFile(const char* name, uint32_t flags)
{
    ProfileScope timing(s_loadingSection);
    CFile file;
    if (!file.Open(name, flags))
        return nullptr;
    const uint32_t size = file.GetSize();
    // At least one byte is requested, so an empty file also gets a block and null can only mean
    // failure.
    auto* data = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (!data)
        return nullptr;
    if (file.Read(data, size) != size)
    {
        std::free(data);
        return nullptr;
    }
    return new CFileBuf(data, size, true);
}

// Id 1 is stored as bytes 01 00 00 00, so its name starts "~CFileBuf 0x01000000/".
void CFileBuf_MakeName(CFileBuf* buffer, DString& out, const char* name)
{
    const uint32_t id = CFileBufNames::Register(buffer);
    uint8_t bytes[4];
    StoreLe32(bytes, id);
    char hex[9];
    Str_ToHex(hex, bytes, 4);
    out.Format("%s%s/%s", kMemoryNamePrefix, hex, name ? name : "");
}

// Only the prefix and the eight characters after it decide; the text behind them is not compared.
MemoryNameKind CFileBuf_ClassifyName(const char* name, CFileBuf** buffer)
{
    if (buffer)
        *buffer = nullptr;
    if (!name || std::strncmp(name, kMemoryNamePrefix, kMemoryNamePrefixLength) != 0 ||
        std::strlen(name + kMemoryNamePrefixLength) < 8)
        return MemoryNameKind::NotMemory;
    uint8_t bytes[4] = {};
    char hex[9];
    std::memcpy(hex, name + kMemoryNamePrefixLength, 8);
    hex[8] = 0;
    Str_FromHex(bytes, hex, 4);
    const uint32_t id = LoadLe32(bytes);
    if (id == 0)
        return MemoryNameKind::NotMemory;
    auto& table = CFileBufNames::Table();
    const auto it = table.find(id);
    if (it == table.end())
        return MemoryNameKind::Unknown;
    if (buffer)
        *buffer = it->second;
    return MemoryNameKind::Live;
}

CFileBuf* CFileBuf_FromName(const char* name)
{
    CFileBuf* buffer = nullptr;
    return CFileBuf_ClassifyName(name, &buffer) == MemoryNameKind::Live ? buffer : nullptr;
}

void CFileBuf_DeleteByName(const char* name)
{
    // For other names this deletes null, which does nothing.
    delete CFileBuf_FromName(name);
}

void CFileBuf_ForgetName(CFileBuf* buffer)
{
    if (buffer)
        CFileBufNames::Forget(buffer);
}
