#pragma once
// The object ids of one object file stream. A stream that tracks ids gives
// every object it writes an id, records a placeholder for the position of
// the referenced-object list in the first object, and appends the list when
// it is finished; a reading stream maps the ids it meets to the objects
// read. Ids are a per-stream counter (1, 2, ...), never an address.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/PoolAllocated.h"
#include "foundation/PoolArray.h"

class CFile;
class CObject;

class ObjectIdTable : public PoolAllocated
{
public:
    static constexpr const char* kListLocationKey = "Referenced Object List Location";
    static constexpr const char* kObjectIdKey = "Object ID";
    static constexpr const char* kListName = "Referenced Objects";
    static constexpr uint32_t kListMarker = 0x12345678u;
    static constexpr uint32_t kTextPlaceholder = 0x00420042u;
    static constexpr uint32_t kBinaryPlaceholder = 42u;

    void Begin(CFile* stream, uint32_t flags, bool noIds);
    bool IsActive() const { return m_active; }
    bool TracksIds() const { return !m_noIds; }

    // Once per stream, at the current position: the location line or word.
    void WriteListLocationText();
    void WriteListLocationBinary();
    // The object's id in this stream; an object saved again keeps its id.
    uint32_t AddSavedObject(const CObject* object);

    // The location line's value: reads the list it points at (once per
    // stream) and returns to where it was.
    void ReadListText(const DString& value);
    // The location word and the list it points at; false when the word is
    // not there or the list is cut short.
    bool ReadListBinary();
    void AddLoadedObject(uint32_t fileId, CObject* object);
    // The object read under a file id; null when none was.
    CObject* FindLoadedObject(uint32_t fileId) const;
    uint32_t GetReferencedCount() const { return m_referenced.GetCount(); }
    bool HasReadList() const { return m_listRead; }

    // Writes the list of a writing stream and ends the table.
    void Finish();

    // A 32-bit unsigned number, decimal or "0x" hexadecimal, read whole; 0
    // for anything else.
    static uint32_t ParseUnsigned(const DString& text);

private:
    enum class Mode : uint8_t
    {
        None,
        Text,
        Binary
    };
    struct Loaded
    {
        uint32_t fileId;
        CObject* object;
    };

    void WriteListText();
    void WriteListBinary();

    CFile* m_stream = nullptr;
    uint32_t m_flags = 0;
    bool m_active = false;
    bool m_noIds = true;
    bool m_listRead = false;
    Mode m_mode = Mode::None;
    uint32_t m_listLocation = 0xFFFFFFFFu;
    PoolArray<Loaded> m_loaded;
    PoolArray<uint32_t> m_referenced;
    PoolArray<const CObject*> m_saved;
};
