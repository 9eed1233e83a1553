/*
 * Exercises a message buffer that mixes bit fields with whole bytes, strings and references to
 * list items. Data is written to a stream and read back in the same order, either from the same
 * object or from a second one that receives a copy of the bytes. Item references also depend on
 * per-list tables: the first use of a list announces its item count, and the first use of an item
 * sends its name, so writer and reader must reset those tables at matching points. Bad data ends
 * the run with a report, or marks the stream as failed in failing mode.
 */
#include "objects/MessageStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "tests/objects/TestLists.h"
#include "objects/CoreMessages.h"
#include "objects/CurrentObjectFileName.h"
#include "tests/support/ReportCapture.h"

namespace
{
// What the writer wrote, as the reader's data.
void CopyInto(MessageStream& reader, const MessageStream& writer)
{
    // Whole bytes are copied, including the unused bits of the last one; the reader still starts
    // at the beginning.
    reader.WriteBytes(writer.GetData(), writer.GetLength());
}

TEST(MessageStreamTest, BitsAndBytesShareTheBufferInOrder)
{
    MessageStream stream;
    // Bits fill a byte from its low end, and a byte write closes the byte in progress. The later
    // three bits therefore open a new one, and the buffer holds 05 AB 06.
    stream.WriteBits(5, 3);
    stream.WriteByte(0xAB);
    stream.WriteBits(6, 3);
    EXPECT_EQ(stream.GetLength(), 3u);
    EXPECT_EQ(stream.GetData()[0], 5u);
    EXPECT_EQ(stream.ReadBits(3), 5u);
    uint8_t byte = 0;
    EXPECT_TRUE(stream.ReadByte(&byte));
    EXPECT_EQ(byte, 0xABu);
    EXPECT_EQ(stream.ReadBits(3), 6u);

    MessageStream words;
    words.WriteBits(0xFFFFFFFFu, 32);
    words.WriteBits(0x12345, 17);
    words.WriteBool(true);
    // WriteInt32 returns the position of the word, so a value known only later can be filled in.
    // The 32 + 17 + 1 bits before it take up seven bytes.
    const uint32_t at = words.WriteInt32(0);
    words.PatchInt32(at, 0xCAFEF00D);
    words.Write64(0x0123456789ABCDEFull);
    EXPECT_EQ(words.ReadBits(32), 0xFFFFFFFFu);
    EXPECT_EQ(words.ReadBits(17), 0x12345u);
    EXPECT_TRUE(words.ReadBool());
    uint32_t word = 0;
    EXPECT_TRUE(words.ReadInt32(&word));
    EXPECT_EQ(word, 0xCAFEF00Du);
    uint64_t pair = 0;
    EXPECT_TRUE(words.Read64(&pair));
    EXPECT_EQ(pair, 0x0123456789ABCDEFull);
    EXPECT_FALSE(words.HasBytes(1));
}

TEST(MessageStreamTest, ReadsPastTheEndNeverLeaveTheData)
{
    MessageStream empty;
    // Bits past the end come from a filler byte, 0xCF. Twelve bits take one whole filler byte and
    // the low four bits of the next, giving 0xFCF.
    EXPECT_EQ(empty.ReadBits(8), 0xCFu);
    EXPECT_EQ(empty.ReadBits(12), 0xFCFu);
    uint8_t byte = 7;
    EXPECT_FALSE(empty.ReadByte(&byte));
    // A failed read leaves the caller's variable untouched.
    EXPECT_EQ(byte, 7u);

    MessageStream shortData;
    shortData.WriteInt32(0x11223344);
    shortData.WriteBits(1, 1);
    uint64_t pair = 99;
    EXPECT_FALSE(shortData.Read64(&pair)); // five bytes are there
    EXPECT_EQ(pair, 99u);
    uint32_t word = 0;
    // The failed 64-bit read consumed nothing, so the word is still there to be read.
    EXPECT_TRUE(shortData.ReadInt32(&word));
    EXPECT_FALSE(shortData.ReadInt32(&word));
    EXPECT_EQ(word, 0x11223344u);
    // The single bit written occupies a whole byte whose other bits are zero; after it the filler
    // begins.
    EXPECT_EQ(shortData.ReadBits(8), 1u);
    EXPECT_EQ(shortData.ReadBits(8), 0xCFu);

    shortData.Clear();
    EXPECT_EQ(shortData.GetLength(), 0u);
    EXPECT_FALSE(shortData.HasBytes(1));
}

TEST(MessageStreamTest, RangedCodeBits)
{
    struct Case
    {
        uint32_t range;
        uint32_t shortFrom, shortTo; // values taking one bit less
        uint32_t bits;
    };
    // A range of R has R + 1 values, and code words left over in the bit count make some values
    // one bit shorter. For 100, 101 values need 7 bits, 128 - 101 = 27 words are spare, and the
    // values 37 to 63 take 6 bits. A case whose shortFrom is above its shortTo has no shorter
    // values.
    const Case cases[] = {
        {0, 1, 0, 0},
        {5, 2, 3, 3},
        {7, 1, 0, 3},
        {100, 37, 63, 7},
        {1, 1, 0, 1},
        {0xFFFFFFFFu, 1, 0, 32},
        {0x80000000u, 1, 0x7FFFFFFFu, 32},
    };
    for (const Case& c : cases)
    {
        const uint32_t samples[] = {0, 1, c.shortFrom, c.shortTo, c.range / 2, c.range - 1, c.range};
        for (uint32_t value : samples)
        {
            // Besides dropping samples that are too large, this catches range - 1 for a range of
            // 0, which wraps to 0xFFFFFFFF.
            if (value > c.range)
                continue;
            MessageStream stream;
            stream.WriteRanged(value, c.range);
            const bool shorter = value >= c.shortFrom && value <= c.shortTo;
            EXPECT_EQ(stream.GetBitLength(), c.bits - (shorter ? 1 : 0)) << c.range << ": " << value;
            EXPECT_EQ(stream.ReadRanged(c.range), value);
        }
    }
    MessageStream clamped;
    // A value above the range is stored as its upper end.
    clamped.WriteRanged(9, 5);
    EXPECT_EQ(clamped.ReadRanged(5), 5u);
    // Garbage still reads within the range.
    MessageStream garbage;
    for (int i = 0; i < 16; ++i)
        EXPECT_LE(garbage.ReadRanged(100), 100u);
}

TEST(MessageStreamTest, Strings)
{
    MessageStream stream;
    stream.WriteBits(1, 1);
    stream.WriteString("Alpha");
    // A null pointer is written as an empty string, so the reader needs no special case.
    stream.WriteString(nullptr);
    DString wide(u"Gr\u00FC\u00DFe \u263A");
    stream.WriteText(wide);
    stream.WriteText(DString("plain"));
    EXPECT_TRUE(stream.ReadBool());
    EXPECT_STREQ(stream.ReadString(), "Alpha");
    EXPECT_STREQ(stream.ReadString(), "");
    DString text;
    EXPECT_TRUE(stream.ReadText(&text));
    ASSERT_TRUE(text.IsWide());
    EXPECT_EQ(text.Compare(wide), 0);
    // ReadText accepts both forms and tells them apart by the mark at the start of wide text.
    EXPECT_TRUE(stream.ReadText(&text));
    EXPECT_STREQ(text.CStr(), "plain");

    // Cut short: the 8-bit string is not consumed; UTF-16 text fails.
    MessageStream cut;
    cut.WriteBytes("abc", 3);
    EXPECT_STREQ(cut.ReadString(), "");
    EXPECT_TRUE(cut.HasBytes(3));
    EXPECT_TRUE(cut.ReadText(&text));
    EXPECT_TRUE(text.IsEmpty());
    // The byte-order mark FF FE, one complete UTF-16 unit and half of another, with no terminator.
    const uint8_t wideCut[] = {0xFF, 0xFE, 'a', 0, 'b'};
    MessageStream cutWide;
    cutWide.WriteBytes(wideCut, sizeof(wideCut));
    EXPECT_FALSE(cutWide.ReadText(&text));
    EXPECT_TRUE(cutWide.HasBytes(3));
}

TEST(MessageStreamTest, WideTextWhereAnAsciiNameBelongsIsAProgrammingBug)
{
    MessageStream stream;
    stream.WriteText(DString(u"\u263A"));
    ReportCapture capture;
    EXPECT_EQ(capture.Run([&] { stream.ReadString(); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Programming BUG");
    // A result of 0 from rfind with start position 0 means that the text begins with this phrase.
    EXPECT_EQ(capture.Reports()[0].text.rfind("Error 368:  A UNICODE string was found", 0), 0u);
}

TEST(MessageStreamTest, RangedPairsRoundClampAndShareTheirRange)
{
    MessageStream stream;
    // Halves round to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. They take 10 bits
    // for 640 values and 9 for 480.
    stream.WriteRangedPair({2.5f, 3.5f}, 0, 639, 0, 479);
    // Limits 0 and 0 for y mean that it uses the limits of x, so 900.7 is clamped to 639 and not
    // to 0.
    stream.WriteRangedPair({-20.0f, 900.7f}, 0, 639, 0, 0);
    // NaN becomes the lower limit. The eleven values from -5 to 5 need 4 bits here; y has one
    // possible value, 3, and takes none.
    stream.WriteRangedPair({NAN, 7.0f}, -5, 5, 3, 3);
    EXPECT_EQ(stream.GetBitLength(), 10u + 9 + 10 + 10 + 4);
    Vector2D a = stream.ReadRangedPair(0, 639, 0, 479);
    EXPECT_EQ(a.x, 2.0f);
    EXPECT_EQ(a.y, 4.0f);
    Vector2D b = stream.ReadRangedPair(0, 639, 0, 0);
    EXPECT_EQ(b.x, 0.0f);
    EXPECT_EQ(b.y, 639.0f);
    Vector2D c = stream.ReadRangedPair(-5, 5, 3, 3);
    EXPECT_EQ(c.x, -5.0f);
    EXPECT_EQ(c.y, 3.0f);
}

TEST(MessageStreamTest, TheBufferGrows)
{
    MessageStream stream;
    std::string data(70000, 'x');
    for (int i = 0; i < 3; ++i)
        stream.WriteBytes(data.data(), uint32_t(data.size()));
    EXPECT_EQ(stream.GetLength(), 210000u);
    // After a release the stream is empty but still usable, as the next write shows.
    stream.Release();
    EXPECT_EQ(stream.GetLength(), 0u);
    stream.WriteByte(1);
    EXPECT_EQ(stream.GetLength(), 1u);
}

// --- item references ------------------------------------------------------------------

class ItemRefTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failing reference is reported under a networked computer's name, so the process-wide
        // object file name is saved here and restored in TearDown.
        saved_ = CurrentObjectFileName();
        writer_.ResetItemTables();
        reader_.ResetItemTables();
    }
    void TearDown() override { CurrentObjectFileName() = saved_; }

    CapturedReport ReadFails(VirtualArrayBase* list)
    {
        CopyInto(reader_, writer_);
        ReportCapture capture;
        EXPECT_EQ(capture.Run([&] { reader_.ReadItemRef(list); }), 255);
        // Anything but exactly one report gives an empty record, which then fails the caller's
        // checks on title and text.
        return capture.Reports().size() == 1 ? capture.Reports()[0] : CapturedReport{};
    }

    MessageStream writer_;
    MessageStream reader_;
    DString saved_;
};

TEST_F(ItemRefTest, ReferencesMapByNameBetweenListsInDifferentOrders)
{
    NameList mine{"Alpha", "Beta", "Gamma"};
    NameList theirs{"Gamma", "Delta", "Alpha", "Beta"};
    // The sum below follows the writes: 4 for the count, then 1 + 6 for Gamma's index and name and
    // 1 + 6 for Alpha's. The repeated Gamma index shares a byte with Beta's, followed by Beta's 5
    // bytes, and the last index opens one more byte.
    for (uint32_t index : {2u, 0u, 2u, 1u, 0u})
        writer_.WriteItemRef(index, &mine);
    // Count word, then 2-bit indices; each name once.
    EXPECT_EQ(writer_.GetLength(), 4u + 1 + 6 + 1 + 6 + 1 + 5 + 1);
    CopyInto(reader_, writer_);
    // Gamma, Alpha, Gamma, Beta and Alpha stand at 0, 2, 0, 3 and 2 in the reader's list.
    for (uint32_t expected : {0u, 2u, 0u, 3u, 2u})
        EXPECT_EQ(reader_.ReadItemRef(&theirs), expected);
}

TEST_F(ItemRefTest, OneItemListsCarryNoIndexAndIndicesAreClamped)
{
    NameList single{"Only"};
    NameList three{"A", "B", "C"};
    writer_.WriteItemRef(0, &single);
    writer_.WriteItemRef(0, &single);
    // The second reference adds nothing: the name has been sent and a single item needs no index
    // bits.
    EXPECT_EQ(writer_.GetBitLength(), 8u * (4 + 5)); // count word and the name
    // Index 7 is clamped to the last item, 2.
    writer_.WriteItemRef(7, &three);
    CopyInto(reader_, writer_);
    EXPECT_EQ(reader_.ReadItemRef(&single), 0u);
    EXPECT_EQ(reader_.ReadItemRef(&single), 0u);
    EXPECT_EQ(reader_.ReadItemRef(&three), 2u);
}

TEST_F(ItemRefTest, AnAddedItemMakesEveryListAnnounceItselfAgain)
{
    NameList list{"One", "Two"};
    writer_.WriteItemRef(1, &list);
    const uint32_t first = writer_.GetLength();
    writer_.WriteItemRef(1, &list);
    // A known item costs one index bit, which opens a new byte after the name.
    EXPECT_EQ(writer_.GetLength(), first + 1);
    // The message makes the tables start over, so the next reference repeats the count and the
    // name. With 4 + 1 + 4 = 9 bytes for the first reference, the total is 9 + 1 + 9 = 19.
    BroadcastItemAddedToVirtualArray(&list, 0);
    writer_.WriteItemRef(1, &list);
    EXPECT_EQ(writer_.GetLength(), 2 * first + 1);

    CopyInto(reader_, writer_);
    NameList other{"Two", "One"};
    EXPECT_EQ(reader_.ReadItemRef(&other), 0u);
    EXPECT_EQ(reader_.ReadItemRef(&other), 0u);
    // The reader must see the same message at the same point in the data; otherwise it would take
    // the repeated count word for index bits.
    BroadcastItemAddedToVirtualArray(&other, 0);
    EXPECT_EQ(reader_.ReadItemRef(&other), 0u);
}

TEST_F(ItemRefTest, AMissingItemIsReportedAsFromANetworkedComputer)
{
    NameList mine{"Alpha", "Beta"};
    NameList theirs{"Alpha"};
    writer_.WriteItemRef(1, &mine);
    const CapturedReport report = ReadFails(&theirs);
    EXPECT_EQ(report.title, "Fatal Not Found Error");
    EXPECT_NE(report.text.find("\"Beta\""), std::string::npos);
    EXPECT_NE(report.text.find("referenced by \"Networked Computer (NULL)\""), std::string::npos);
}

TEST_F(ItemRefTest, GarbledAnnouncementsAreRefused)
{
    NameList theirs{"Alpha"};
    // These are the values just outside the accepted counts, 1 to 50000.
    for (uint32_t count : {0u, 50001u})
    {
        MessageStream garbled;
        garbled.WriteInt32(count);
        garbled.WriteString("Alpha");
        MessageStream reader;
        CopyInto(reader, garbled);
        ReportCapture capture;
        EXPECT_EQ(capture.Run([&] { reader.ReadItemRef(&theirs); }), 255) << count;
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Fatal Not Found Error");
    }
    // The announcement's limit itself is fine.
    NameList big;
    for (int i = 0; i < 50000; ++i)
        big.names.push_back("Item " + std::to_string(i));
    writer_.WriteItemRef(49999, &big);
    CopyInto(reader_, writer_);
    EXPECT_EQ(reader_.ReadItemRef(&big), 49999u);
}
// A stream fed from outside: bad data fails the read, once, and the program
// goes on.
TEST_F(ItemRefTest, InTheFailingModeBadDataFailsTheReadInsteadOfTheProgram)
{
    NameList mine{"Alpha", "Beta"};
    NameList theirs{"Alpha"};
    struct Case
    {
        const char* what;
        std::function<void(MessageStream&)> write;
        std::function<bool(MessageStream&)> read; // true when it read as a failure reads
        const char* failure;
    } cases[] = {
        {"an item the reader lacks", [&](MessageStream& s) { s.WriteItemRef(1, &mine); },
         [&](MessageStream& s) { return s.ReadItemRef(&theirs) == 0; }, "\"Beta\""},
        {"a count of 0", [](MessageStream& s) { s.WriteInt32(0); },
         [&](MessageStream& s) { return s.ReadItemRef(&theirs) == 0; }, "0 items"},
        {"a count past the limit", [](MessageStream& s) { s.WriteInt32(50001); },
         [&](MessageStream& s) { return s.ReadItemRef(&theirs) == 0; }, "50001 items"},
        {"a cut count", [](MessageStream& s) { s.WriteByte(1); },
         [&](MessageStream& s) { return s.ReadItemRef(&theirs) == 0; }, "ends"},
        {"UTF-16 where a name belongs", [](MessageStream& s) { s.WriteText(DString(u"\u263A")); },
         [](MessageStream& s) { return *s.ReadString() == 0; }, "UTF-16"},
        {"a name without its end", [](MessageStream& s) { s.WriteBytes("Alp", 3); },
         [](MessageStream& s) { return *s.ReadString() == 0; }, "ends"},
        {"a byte past the end", [](MessageStream&) {},
         [](MessageStream& s) {
             // The preset 7 shows that the failed read did not write to its output; the word and
             // 64-bit cases do the same.
             uint8_t value = 7;
             return !s.ReadByte(&value) && value == 7;
         },
         "ends"},
        {"a word past the end", [](MessageStream& s) { s.WriteByte(1); },
         [](MessageStream& s) {
             uint32_t value = 7;
             return !s.ReadInt32(&value) && value == 7;
         },
         "ends"},
        {"64 bits past the end", [](MessageStream& s) { s.WriteInt32(1); },
         [](MessageStream& s) {
             uint64_t value = 7;
             return !s.Read64(&value) && value == 7;
         },
         "ends"},
        {"wide text without its end", [](MessageStream& s) { s.WriteBytes("\xFF\xFE\x41\x00", 4); },
         [](MessageStream& s) {
             DString text;
             return !s.ReadText(&text);
         },
         "ends"},
    };
    for (const Case& c : cases)
    {
        // Fresh streams for each case keep the tables and failure state of one from affecting the
        // next.
        MessageStream writer;
        writer.ResetItemTables();
        c.write(writer);
        MessageStream reader;
        reader.ResetItemTables();
        CopyInto(reader, writer);
        reader.SetFailingMode(true);
        ReportCapture capture;
        bool readAsFailure = false;
        // No exit value means that the read returned normally instead of ending the run.
        EXPECT_FALSE(capture.Run([&] { readAsFailure = c.read(reader); }).has_value()) << c.what;
        EXPECT_TRUE(capture.Reports().empty()) << c.what;
        EXPECT_TRUE(readAsFailure) << c.what;
        EXPECT_TRUE(reader.HasFailed()) << c.what;
        EXPECT_NE(std::string(reader.GetFailure().CStr()).find(c.failure), std::string::npos)
            << c.what << ": " << reader.GetFailure().CStr();
        // The first failure stays; clearing forgets it.
        const std::string first = reader.GetFailure().CStr();
        uint8_t byte = 0;
        // Whether or not this further read fails as well, the recorded text must stay that of the
        // first failure.
        reader.ReadByte(&byte);
        EXPECT_EQ(reader.GetFailure().CStr(), first) << c.what;
        reader.ClearFailure();
        EXPECT_FALSE(reader.HasFailed()) << c.what;
    }
}
} // namespace
