/*
 * Checks how message handlers register themselves, get bound to a stream and receive the messages
 * written for them. Constructing a registration adds it to a global registry, Bind picks
 * registrations for one stream by mask, BeginMessage starts a message for a bound handler, and
 * DispatchNext reads one message and calls its handler. Writer and reader are separate streams, so
 * both have to be bound before bytes are copied across. The handlers report through one shared
 * log.
 */
#include "objects/StreamHandlerRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/MessageStream.h"
#include "tests/support/ReportCapture.h"

namespace
{
// Handlers are plain functions without a context argument, so they log to a global. SetUp empties
// it before each test.
std::vector<std::string> g_calls;

// Must read exactly the 4 bits that the tests write, or the next message would be read from the
// wrong place. The lower registration uses this function too.
void HandleZeta(MessageStream& stream)
{
    g_calls.push_back("zeta " + std::to_string(stream.ReadBits(4)));
}

void HandleAlpha(MessageStream& stream)
{
    g_calls.push_back(std::string("alpha ") + stream.ReadString());
}

// Runs when a stream is bound, once for each stream, not when a message arrives.
void BindAlpha(MessageStream&)
{
    g_calls.push_back("bound alpha");
}

// Separate bits, so a handler can carry both: zeta has 1 | 2 = 3. Binding with mask 0 selects
// every one of the test's handlers.
constexpr uint32_t kRecorded = 1;
constexpr uint32_t kNetwork = 2;

// Registered in the opposite order of their names.
struct Handlers
{
    StreamHandlerFunction zeta{"!CTestZeta::Draw", kRecorded | kNetwork, &HandleZeta};
    StreamHandlerFunction alpha{"!CTestAlpha::Play", kRecorded, &HandleAlpha, &BindAlpha};
    StreamHandlerFunction lower{"!aTestLower::Case", kNetwork, &HandleZeta};
};

// The test's own handlers among those bound, in bound order (the engine
// registers handlers of its own as well).
std::vector<const StreamHandlerRegistration*> Own(const MessageStream& stream, const Handlers& handlers)
{
    std::vector<const StreamHandlerRegistration*> own;
    for (uint32_t i = 0; i < stream.GetBoundHandlerCount(); ++i)
    {
        const StreamHandlerRegistration* bound = stream.GetBoundHandler(i);
        // Compares addresses, so only registrations of this Handlers object count.
        if (bound == &handlers.zeta || bound == &handlers.alpha || bound == &handlers.lower)
            own.push_back(bound);
    }
    return own;
}

using HandlerList = std::vector<const StreamHandlerRegistration*>;

// Hands everything written so far to the reader, in place of a network link.
void CopyInto(MessageStream& reader, const MessageStream& writer)
{
    reader.WriteBytes(writer.GetData(), writer.GetLength());
}

class StreamHandlerTest : public testing::Test
{
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(StreamHandlerTest, BoundInNameOrderOnBothSides)
{
    Handlers handlers;
    MessageStream writer, reader;
    StreamHandlerRegistry::Bind(writer, 0);
    StreamHandlerRegistry::Bind(reader, 0);
    // Byte-wise: "!C..." before "!a...", "Alpha" before "Zeta".
    EXPECT_EQ(Own(writer, handlers), (HandlerList{&handlers.alpha, &handlers.zeta, &handlers.lower}));
    // The engine's handlers are bound as well, so the index of zeta has to be searched for. The
    // loop ends only because zeta is known to be bound.
    uint32_t zeta = 0;
    while (writer.GetBoundHandler(zeta) != &handlers.zeta)
        ++zeta;
    EXPECT_STREQ(writer.GetHandlerList().GetItemName(zeta), "!CTestZeta::Draw");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"bound alpha", "bound alpha"}));
    g_calls.clear();

    // Both sides are reset together, before the first message, so that their tables agree.
    writer.ResetItemTables();
    reader.ResetItemTables();
    ASSERT_TRUE(writer.BeginMessage(&handlers.zeta));
    writer.WriteBits(9, 4);
    ASSERT_TRUE(writer.BeginMessage(&handlers.alpha));
    writer.WriteString("go");
    // Sending zeta again after alpha checks that a handler already referred to in this stream can
    // be referred to once more.
    ASSERT_TRUE(writer.BeginMessage(&handlers.zeta));
    writer.WriteBits(3, 4);
    CopyInto(reader, writer);
    // Each call handles one message, so the log shows them in the order written.
    while (reader.HasBytes(1))
        reader.DispatchNext();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"zeta 9", "alpha go", "zeta 3"}));
}

TEST_F(StreamHandlerTest, TheMaskSelectsHandlersAndUnboundOnesWriteNothing)
{
    Handlers handlers;
    MessageStream stream;
    StreamHandlerRegistry::Bind(stream, kNetwork);
    // zeta (3) and lower (2) share a bit with the mask 2; alpha (1) does not.
    EXPECT_EQ(Own(stream, handlers), (HandlerList{&handlers.zeta, &handlers.lower}));
    EXPECT_FALSE(stream.BeginMessage(&handlers.alpha));
    EXPECT_EQ(stream.GetLength(), 0u);
    // Alpha was not selected, so its bind function did not run either.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(StreamHandlerTest, AHandlerTheReaderLacksIsFatal)
{
    Handlers handlers;
    MessageStream writer, reader;
    StreamHandlerRegistry::Bind(writer, 0);
    StreamHandlerRegistry::Bind(reader, kNetwork); // lacks "!CTestAlpha::Play"
    writer.BeginMessage(&handlers.alpha);
    writer.WriteString("x");
    CopyInto(reader, writer);
    ReportCapture capture;
    // A fatal report makes Run return 255, which lets the test go on and look at the text.
    EXPECT_EQ(capture.Run([&] { reader.DispatchNext(); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Missing network message handler");
    EXPECT_EQ(capture.Reports()[0].text,
              "Encountered fatal error while trying to process a message from a networked computer.  A message of "
              "type \"!CTestAlpha::Play\" was received but no handler for such a message could be found.  This "
              "usually means you do not have the same version of the game as the other networked computer.  But "
              "this could also mean there is an error in the \"(NULL)\" message handler code.\r\n\r\nThis error "
              "could also be caused by a disruption in the network link.");
}

// The report names the handler of the last message dispatched on the reader. The first case has
// none, which gives "(NULL)"; the second dispatches a good zeta message first.
TEST_F(StreamHandlerTest, AGarbledHandlerReferenceIsFatal)
{
    Handlers handlers;
    const char garbled[] = {'\x01', 'x', 0};
    struct Case
    {
        bool afterAMessage;
        const char* handler;
    };
    for (const Case c : {Case{false, "(NULL)"}, Case{true, "!CTestZeta::Draw"}})
    {
        MessageStream writer, reader;
        StreamHandlerRegistry::Bind(writer, 0);
        StreamHandlerRegistry::Bind(reader, 0);
        if (c.afterAMessage)
        {
            writer.BeginMessage(&handlers.zeta);
            writer.WriteBits(1, 4);
        }
        else
        {
            writer.WriteInt32(3); // the handler list's announcement
        }
        CopyInto(reader, writer);
        reader.WriteBits(0, 2); // index 0, whose name never came
        reader.WriteBytes(garbled, sizeof(garbled));
        // The good message is dispatched outside the capture, so only the garbled one is expected
        // to report.
        if (c.afterAMessage)
            reader.DispatchNext();

        ReportCapture capture;
        EXPECT_EQ(capture.Run([&] { reader.DispatchNext(); }), 255);
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Improperly formatted network message");
        EXPECT_EQ(capture.Reports()[0].text,
                  "Encountered fatal error while trying to process a message from a networked computer.  Received an "
                  "improperly formatted message of type \"" +
                      std::string(c.handler) +
                      "\"  This usually means there is a bug in the code that generates and/or handles message of "
                      "that type.\r\n\r\nThis error could also be caused by a disruption in the network link.");
    }
    ASSERT_FALSE(g_calls.empty());
    // Shows that the good message of the second case reached its handler before the failure.
    EXPECT_EQ(g_calls.back(), "zeta 1");
}

TEST_F(StreamHandlerTest, RegistrationsLeaveTheListWhenDestroyed)
{
    // Counted against a starting value, because the engine's own registrations are in the list
    // too.
    const uint32_t before = StreamHandlerRegistry::GetCount();
    {
        Handlers handlers;
        EXPECT_EQ(StreamHandlerRegistry::GetCount(), before + 3);
    }
    EXPECT_EQ(StreamHandlerRegistry::GetCount(), before);
}
} // namespace
