#pragma once
// A growable byte buffer of bit-packed values, written and then read back in
// the same order: the recordings, object deltas and messages to named stream
// handlers. Bits fill each byte from its least significant bit up; a value
// of n bits goes least significant bit first. Byte-aligned values (bytes,
// words, strings) start in a fresh byte, abandoning the free bits of a
// partly written byte and skipping the unread bits of a partly read one.
// Multi-byte values are little-endian.
//
// What is read may come from a recording file: no read leaves the written
// data. Bits read past the end are those of the byte 0xCF; byte-aligned
// reads past the end fail. A stream fed from outside (a demo being played)
// runs in the failing mode, where bad data ends the read instead of the
// program.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/PoolArray.h"
#include "foundation/Vector2D.h"
#include "objects/VirtualArray.h"

class MessageStream;
class StreamHandlerRegistration;
class StreamItemTable;

// The bound handlers as a named list, named by their registered names, so
// that handler references travel as item references.
class StreamHandlerList : public VirtualArray
{
public:
    explicit StreamHandlerList(MessageStream& stream) : m_stream(stream) {}
    const char* GetItemName(uint32_t index) override; // null past the end
    DString* GetNameAt(DString* out, uint32_t index) override;
    uint32_t GetCount() override;

private:
    MessageStream& m_stream;
};

class MessageStream
{
public:
    // A list announced with more items than this is garbage.
    static constexpr uint32_t kMaxAnnouncedCount = 50000;

    MessageStream();
    ~MessageStream();
    MessageStream(const MessageStream&) = delete;
    MessageStream& operator=(const MessageStream&) = delete;

    // --- bits ----------------------------------------------------------------
    // n from 0 to 32; bits of value above n are ignored.
    void WriteBits(uint32_t value, uint32_t n);
    uint32_t ReadBits(uint32_t n);
    void WriteBool(bool flag) { WriteBits(flag ? 1 : 0, 1); }
    bool ReadBool() { return ReadBits(1) != 0; }
    // d in 0..range: no bits for range 0; range = 2^b - 1 takes b bits;
    // otherwise the values range - m .. m (m = 2^(b-1) - 1) take b - 1 bits
    // and the others b. A value above range is sent as range.
    void WriteRanged(uint32_t value, uint32_t range);
    // Always within 0..range.
    uint32_t ReadRanged(uint32_t range);

    // --- byte-aligned values; a read is false at the end of the data and
    //     leaves *value unchanged -------------------------------------------------
    void WriteByte(uint8_t value);
    bool ReadByte(uint8_t* value);
    // The word's byte position, for PatchInt32.
    uint32_t WriteInt32(uint32_t value);
    bool ReadInt32(uint32_t* value);
    void PatchInt32(uint32_t position, uint32_t value);
    void Write64(uint64_t value);
    bool Read64(uint64_t* value);
    void WriteBytes(const void* data, uint32_t length);

    // --- strings ----------------------------------------------------------------------
    // The bytes and a 0 (null writes "").
    void WriteString(const char* text);
    // A pointer into the buffer, valid until the next write. A string that
    // would run past the end reads as "" and is not consumed; a UTF-16 mark
    // where 8-bit text is expected is a fatal programming error (in the
    // failing mode a failure that reads as "").
    const char* ReadString();
    // 8-bit text as WriteString; UTF-16 text as 0xFF 0xFE, its units and a
    // 0 unit.
    void WriteText(const DString& text);
    // False when UTF-16 text would run past the end (its mark is consumed;
    // *text becomes empty); 8-bit text that would run past the end reads as
    // "" and is not consumed.
    bool ReadText(DString* text);

    // --- positions on the playfield --------------------------------------------------------
    // Each number rounded to the nearest integer (ties to even), clamped to
    // its range and sent in the ranged code. When both bounds of the second
    // range are 0 the first serves for both.
    void WriteRangedPair(const Vector2D& pair, int32_t min1, int32_t max1, int32_t min2, int32_t max2);
    Vector2D ReadRangedPair(int32_t min1, int32_t max1, int32_t min2, int32_t max2);

    // --- references to items of named lists ---------------------------------------------
    // The list's count the first time the list goes through the stream, the
    // index in the ranged code, and the item's name the first time the item
    // goes through.
    void WriteItemRef(uint32_t index, VirtualArrayBase* list);
    // The index of the reader's item of the same name. A name the reader's
    // list lacks, or a garbled announcement, is a fatal report (in the
    // failing mode a failure that reads as 0).
    uint32_t ReadItemRef(VirtualArrayBase* list);

    // --- messages to stream handlers ------------------------------------------------------
    // Starts a message with a reference to the handler; false (and nothing
    // written) when the handler is not bound to this stream. The mode word
    // is the caller's.
    bool BeginMessage(const StreamHandlerRegistration* registration, uint32_t mode = 0);
    // Reads a handler reference and lets the handler read its payload; in
    // the failing mode no handler is called once the reference failed.
    void DispatchNext();
    // Appends a handler (StreamHandlerRegistry::Bind does).
    bool AddBoundHandler(StreamHandlerRegistration* registration);
    uint32_t GetBoundHandlerCount() const { return m_bound.GetCount(); }
    StreamHandlerRegistration* GetBoundHandler(uint32_t index) const
    {
        return index < m_bound.GetCount() ? m_bound[index] : nullptr;
    }
    StreamHandlerList& GetHandlerList() { return m_handlerList; }

    // --- the stream as a whole ------------------------------------------------------------
    // True when at least n whole bytes remain to be read.
    bool HasBytes(uint32_t n) const;
    uint32_t GetLength() const { return m_length; }
    // Bits written so far, abandoned free bits included.
    uint64_t GetBitLength() const { return uint64_t(m_length) * 8 - m_writeFreeBits; }
    const uint8_t* GetData() const { return m_buffer; }
    // Read and write positions back to 0; the buffer stays allocated.
    void Clear();
    // Forgets every announced list and sent name (creates the tables the
    // first time).
    void ResetItemTables();
    // Frees the buffer, the item tables and the handler array.
    void Release();
    uint32_t GetReadPosition() const { return m_readPos; }

    // --- the failing mode -----------------------------------------------------------------
    // Off (the default), bad data in what is read is a fatal report. On, an
    // unknown handler, a bad or unknown item reference, an announced count
    // that is 0 or past kMaxAnnouncedCount, a UTF-16 mark where a name is
    // expected and a byte-aligned read past the end only set the failed flag
    // (the first failure's text is kept); a failed item reference reads as 0.
    void SetFailingMode(bool on) { m_failingMode = on; }
    bool IsFailingMode() const { return m_failingMode; }
    bool HasFailed() const { return m_failed; }
    // What failed first; empty while nothing did.
    const DString& GetFailure() const { return m_failure; }
    void ClearFailure();

private:
    bool Reserve(uint32_t bytes);
    void AppendByte(uint8_t value);
    void SkipToByte() { m_readBitsLeft = 0; }
    uint32_t BytesLeft() const { return m_length - m_readPos; }
    [[noreturn]] void ReportItemRefError(VirtualArrayBase* list, const char* name);
    [[noreturn]] void ReportUnicodeName();
    // Failing mode: records the failure and returns true; otherwise false.
    bool Fail(const DString& failure);
    bool FailPastEnd();

    PoolArray<StreamHandlerRegistration*> m_bound;
    StreamHandlerList m_handlerList;
    uint8_t* m_buffer = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_readPos = 0;
    uint32_t m_readBitsLeft = 0;
    uint8_t m_readByte = 0;
    uint32_t m_length = 0;
    uint32_t m_writeFreeBits = 0;
    StreamItemTable* m_readTable = nullptr;
    StreamItemTable* m_writeTable = nullptr;
    StreamHandlerRegistration* m_current = nullptr;
    bool m_failingMode = false;
    bool m_failed = false;
    DString m_failure;
};
