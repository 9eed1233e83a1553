#pragma once
// A whole file in one heap block (std::malloc): whole-file reads, unpacked
// compressed files, compressed writes, memory names and object data built in
// memory. The block is owned, or borrowed from the caller.
#include <cstdint>

#include "foundation/CFileStream.h"

class DString;

class CFileBuf : public CFileStream
{
public:
    // Empty; no block until the first write.
    CFileBuf();
    // Wraps a block: position 0, size and capacity = size.
    CFileBuf(uint8_t* data, uint32_t size, bool owned);
    ~CFileBuf() override;
    CFileBuf(const CFileBuf&) = delete;
    CFileBuf& operator=(const CFileBuf&) = delete;

    bool IsMemory() const override { return true; }
    // A borrowed block never grows: a write stops at its end (the count
    // written says so). An owned block grows by half its capacity.
    uint32_t Write(const void* data, uint32_t length) override;
    uint32_t Read(void* buffer, uint32_t length) override;
    // Seeks move the position without a bounds check; reads past the end
    // return nothing.
    bool SeekRelative(int32_t delta) override;
    bool Seek(uint32_t position) override;
    uint32_t Tell() override { return m_position; }
    uint32_t GetSize() override { return m_size; }
    void Truncate(uint32_t) override {}
    bool Close() override;
    bool HasDirectData() const override { return true; }
    // Null when fewer than length bytes are left.
    const uint8_t* ReadDirect(uint32_t length) override;
    uint8_t* DetachData() override;
    bool ReadLineAnsi(DString& line) override;
    bool ReadLineWide(DString& line) override;

    // Closes, then borrows the block.
    void Attach(uint8_t* data, uint32_t size);
    bool ContentsEqual(const CFileBuf& other) const;
    void CopyFrom(const CFileBuf& other);
    // Position and size 0; the block stays for the next writes.
    void Clear();

    const uint8_t* GetData() const { return m_data; }
    uint32_t GetCapacity() const { return m_capacity; }
    bool IsOwned() const { return m_owned; }

private:
    friend void CFileBuf_MakeName(CFileBuf* buffer, DString& out, const char* name);
    friend class CFileBufNames;

    // Makes room for a write that ends at `end`; false when it cannot.
    bool Grow(uint32_t end);

    uint32_t m_position = 0;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
    uint8_t* m_data = nullptr;
    bool m_owned = false;
    uint32_t m_nameId = 0; // the id in memory names, 0 while it has none
};

// Reads a whole file (opened with these flags) into a new owning buffer at
// position 0; null when the file does not open or cannot be read whole.
CFileBuf* CFileBuf_LoadFile(const char* name, uint32_t flags);

// Memory names: "~CFileBuf 0x" + 8 hex digits + "/" + name. The digits carry
// an id from a table of live buffers (never an address), least significant
// byte first; the text after them is only for reading.
void CFileBuf_MakeName(CFileBuf* buffer, DString& out, const char* name);
// The live buffer a memory name carries; null for other names, id 0 or an
// id that is not (or no longer) in the table.
CFileBuf* CFileBuf_FromName(const char* name);
// Deletes the buffer a memory name carries; other names are ignored.
void CFileBuf_DeleteByName(const char* name);

// What a name says about memory buffers: not a memory name (or id 0, which
// falls through to the normal search), a live buffer, or an unknown id.
enum class MemoryNameKind
{
    NotMemory,
    Live,
    Unknown
};
MemoryNameKind CFileBuf_ClassifyName(const char* name, CFileBuf** buffer);
// Takes a live buffer out of the name table: its name no longer opens it.
void CFileBuf_ForgetName(CFileBuf* buffer);
