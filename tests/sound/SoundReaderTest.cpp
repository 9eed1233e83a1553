/*
 * Checks that sound readers turn WAVE and Ogg files into plain PCM bytes, and that damaged or
 * unusual files are refused or cut to what they really hold. The files are either generated tones,
 * compared with what sox decodes, or RIFF chunks joined by hand so that a test can leave out,
 * reorder or falsify them. OpenSoundReader chooses the reader by the file's content and gives null
 * when none fits. Sizes and positions count decoded bytes, so an A-law or mu-law code of one byte
 * counts as two.
 */
#include "sound/SoundReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/sound/SoundTestFiles.h"
#include "foundation/CFile.h"
#include "foundation/FileFlags.h"
#include "sound/OggSoundReader.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{

std::unique_ptr<SoundReader> Open(const std::string& path)
{
    return std::unique_ptr<SoundReader>(OpenSoundReader(path.c_str(), kFileNameAsIs));
}

// Reads until a read delivers 0 bytes, which marks the end of the sound.
std::string ReadAll(SoundReader& reader)
{
    std::string out;
    // With 16-bit stereo, 4099 bytes are 1024 frames and 3 bytes over, so the next read has to go
    // on from inside a frame.
    char chunk[4099]; // odd, so reads end mid-frame
    while (uint32_t got = reader.Read(chunk, sizeof chunk))
        out.append(chunk, got);
    return out;
}

// Builds the 16-byte body of a "fmt " chunk. The fields are copied as they lie in memory, so the
// host must be little-endian, as RIFF is. For 16-bit mono at 8000 Hz the block size is 2 and the
// average is 16000 bytes a second.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    std::string body(16, '\0');
    const uint16_t align = uint16_t(bits / 8 * channels);
    const uint32_t average = align * rate;
    std::memcpy(&body[0], &tag, 2);
    std::memcpy(&body[2], &channels, 2);
    std::memcpy(&body[4], &rate, 4);
    std::memcpy(&body[8], &average, 4);
    std::memcpy(&body[12], &align, 2);
    std::memcpy(&body[14], &bits, 2);
    return body;
}

// Body of a "fact" chunk, which holds the number of samples in coded data.
std::string U32Bytes(uint32_t value)
{
    std::string out(4, '\0');
    std::memcpy(&out[0], &value, 4);
    return out;
}

struct Kind
{
    const char* name;
    const char* soxFormat;
    const char* extension;
    // Sample width after decoding, not in the file: A-law and mu-law store 8 bits but come out as
    // 16.
    int bits;
    bool coded;
};

const Kind kKinds[] = {
    {"pcm16-stereo", "-r 22050 -c 2 -b 16 -e signed-integer", ".wav", 16, false},
    {"pcm8-mono", "-r 11025 -c 1 -b 8 -e unsigned-integer", ".wav", 8, false},
    {"alaw", "-r 8000 -c 1 -e a-law", ".wav", 16, true},
    {"mulaw", "-r 8000 -c 2 -e mu-law", ".wav", 16, true},
    {"ogg", "-r 22050 -c 1", ".ogg", 16, false},
};

class SoundReaderTest : public ::testing::Test
{
protected:
    TempFolder folder_;
};

TEST_F(SoundReaderTest, EveryKindAndLayoutDecodesToWhatSoxDecodes)
{
    for (const Kind& kind : kKinds)
    {
        SCOPED_TRACE(kind.name);
        const std::string made = folder_.File(std::string(kind.name) + kind.extension);
        ASSERT_TRUE(MakeTone(made, kind.soxFormat, 0.2, 440));
        const std::string expected = SoxDecode(made, kind.bits);
        ASSERT_FALSE(expected.empty());
        std::vector<std::string> variants = {made};
        const std::string bytes = ReadBytes(made);
        std::vector<RiffChunk> chunks = SplitRiff(bytes);
        // SplitRiff finds no chunks in an Ogg file, which is how the two families part here.
        if (chunks.empty())
        {
            // Ogg data under a WAVE name still decodes.
            const std::string renamed = folder_.File(std::string(kind.name) + "-as.wav");
            WriteBytes(renamed, bytes);
            variants.push_back(renamed);
        }
        else
        {
            // Finds the data chunk in the untouched chunk list. The index also fits the two copies
            // below, because each is still unchanged when it is asked for. The search has no end
            // check and relies on a data chunk being there.
            auto dataAt = [&chunks] {
                size_t i = 0;
                while (chunks[i].id != "data")
                    ++i;
                return i;
            };
            std::vector<RiffChunk> odd = chunks;
            // A body of 3 bytes makes the chunk odd. RIFF pads such chunks to an even length, so a
            // reader that ignores the padding would miss the data chunk behind it.
            odd.insert(odd.begin() + long(dataAt()), RiffChunk{"LIST", "abc"});
            const std::string oddPath = folder_.File(std::string(kind.name) + "-odd.wav");
            WriteBytes(oddPath, JoinRiff(odd));
            variants.push_back(oddPath);

            std::vector<RiffChunk> moved = chunks;
            // Taken as a copy, since erasing the chunk would leave a reference pointing at
            // something else.
            const RiffChunk data = moved[dataAt()];
            moved.erase(moved.begin() + long(dataAt()));
            // With the data ahead of "fmt ", the reader must go through all chunks before it can
            // know how to decode.
            moved.insert(moved.begin(), data);
            const std::string movedPath = folder_.File(std::string(kind.name) + "-moved.wav");
            WriteBytes(movedPath, JoinRiff(moved));
            variants.push_back(movedPath);
        }
        for (const std::string& path : variants)
        {
            SCOPED_TRACE(path);
            std::unique_ptr<SoundReader> reader = Open(path);
            ASSERT_TRUE(reader);
            WaveFormat format;
            ASSERT_TRUE(reader->GetFormat(&format));
            EXPECT_EQ(format.formatTag, WaveFormat::kPcm);
            EXPECT_EQ(format.bitsPerSample, kind.bits);
            EXPECT_EQ(reader->GetDecodedSize(), expected.size());
            // Compared inside EXPECT_TRUE so that a mismatch does not print both sounds as text.
            EXPECT_TRUE(ReadAll(*reader) == expected);
        }
    }
}

TEST_F(SoundReaderTest, CodedDataWithoutFactAndFilesOfNeitherKind)
{
    const std::string made = folder_.File("alaw.wav");
    ASSERT_TRUE(MakeTone(made, "-r 8000 -c 1 -e a-law", 0.1, 300));
    std::vector<RiffChunk> chunks = SplitRiff(ReadBytes(made));
    // Without "fact" the number of samples is unknown: the reader still opens, but it reports a
    // size of 0 and delivers nothing.
    std::erase_if(chunks, [](const RiffChunk& chunk) { return chunk.id == "fact"; });
    WriteBytes(folder_.File("nofact.wav"), JoinRiff(chunks));
    std::unique_ptr<SoundReader> reader = Open(folder_.File("nofact.wav"));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetDecodedSize(), 0u);
    EXPECT_EQ(ReadAll(*reader), "");

    // An unknown coding (here tag 2) has no codec; no "fmt " or no "data": no reader.
    const std::string pcmData(64, '\1');
    // The first layout has a "fact" chunk, so it is refused for its coding alone and not for a
    // missing sample count.
    const std::vector<std::vector<RiffChunk>> refused = {
        {{"fmt ", Fmt(2, 1, 8000, 4)}, {"fact", U32Bytes(10)}, {"data", pcmData}},
        {{"data", pcmData}},
        {{"fmt ", Fmt(1, 1, 8000, 16)}},
    };
    for (const auto& layout : refused)
    {
        WriteBytes(folder_.File("refused.wav"), JoinRiff(layout));
        EXPECT_FALSE(Open(folder_.File("refused.wav")));
    }
    WriteBytes(folder_.File("text.wav"), "neither a RIFF nor an Ogg file, just words");
    EXPECT_FALSE(Open(folder_.File("text.wav")));
    EXPECT_FALSE(Open(folder_.File("missing.wav")));
}

TEST_F(SoundReaderTest, LyingSizesNeverReachPastTheFile)
{
    // A PCM file whose data chunk claims 0xFFFFFFF0 bytes and a RIFF length beyond the file.
    std::string pcm = JoinRiff({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", std::string(1000, '\2')}});
    std::memcpy(&pcm[4], "\xF0\xFF\xFF\xFF", 4);
    // The data is the last 1000 bytes, and its chunk's length field is the 4 bytes before them,
    // hence size - 1004. The bytes F0 FF FF FF read as 0xFFFFFFF0 in little-endian order.
    std::memcpy(&pcm[pcm.size() - 1004], "\xF0\xFF\xFF\xFF", 4);
    WriteBytes(folder_.File("pcm.wav"), pcm);
    std::unique_ptr<SoundReader> reader = Open(folder_.File("pcm.wav"));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetDecodedSize(), 1000u);
    EXPECT_EQ(ReadAll(*reader), std::string(1000, '\2'));

    // A-law claiming 0x7FFFFFFF samples over 1000 bytes of data.
    std::string alaw =
        JoinRiff({{"fmt ", Fmt(6, 1, 8000, 8)}, {"fact", U32Bytes(0x7FFFFFFF)}, {"data", std::string(1000, '\x55')}});
    std::memcpy(&alaw[alaw.size() - 1004], "\xF0\xFF\xFF\xFF", 4);
    WriteBytes(folder_.File("alaw.wav"), alaw);
    reader = Open(folder_.File("alaw.wav"));
    ASSERT_TRUE(reader);
    // The 1000 code bytes present set the limit, not the sample count in "fact": 1000 samples of 2
    // bytes make 2000.
    EXPECT_EQ(reader->GetDecodedSize(), 2000u);
    EXPECT_EQ(ReadAll(*reader).size(), 2000u);
}

TEST_F(SoundReaderTest, PcmReadsStopAtTheDataChunkAndPositionsCountFromIt)
{
    std::string samples;
    // Each byte holds its own offset, so the byte read after Seek(6) must be 6.
    for (int i = 0; i < 20; ++i)
        samples.push_back(char(i));
    WriteBytes(folder_.File("tail.wav"),
               JoinRiff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", samples}, {"LIST", "trailing words"}}));
    std::unique_ptr<SoundReader> reader = Open(folder_.File("tail.wav"));
    ASSERT_TRUE(reader);
    EXPECT_EQ(ReadAll(*reader), samples);
    EXPECT_EQ(reader->Tell(), 20u);
    ASSERT_TRUE(reader->Seek(6));
    char byte = 0;
    EXPECT_EQ(reader->Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 6);

    // Coded data seeks by decoding forward from its start.
    std::string coded(40, '\0');
    // The codes run from 0 to 195 without repeating, so decoding from a wrong place would show in
    // the samples.
    for (int i = 0; i < 40; ++i)
        coded[size_t(i)] = char(i * 5);
    WriteBytes(folder_.File("mulaw.wav"),
               JoinRiff({{"fmt ", Fmt(7, 1, 8000, 8)}, {"fact", U32Bytes(40)}, {"data", coded}}));
    reader = Open(folder_.File("mulaw.wav"));
    ASSERT_TRUE(reader);
    const std::string all = ReadAll(*reader);
    ASSERT_EQ(all.size(), 80u);
    // Position 30 counts decoded bytes, so it is the start of sample 15. It lies behind the
    // current position, since everything has been read, so the decoder has to begin again from the
    // first code.
    ASSERT_TRUE(reader->Seek(30));
    EXPECT_EQ(reader->Tell(), 30u);
    EXPECT_EQ(ReadAll(*reader), all.substr(30));
}

TEST_F(SoundReaderTest, TheOggSeekCallbackAnswersLikeFseek)
{
    const std::string path = folder_.File("tone.ogg");
    ASSERT_TRUE(MakeTone(path, "-r 22050 -c 1", 0.1, 440));
    OggSoundReader reader;
    EXPECT_EQ(OggSoundReader::SeekCallback(&reader, 0, 0), -1); // no file: cannot seek
    CFile* file = new CFile;
    ASSERT_TRUE(file->Open(path.c_str(), kFileNameAsIs | kFileRead));
    ASSERT_TRUE(reader.Open(file));
    const int64_t size = int64_t(ReadBytes(path).size());
    // The last argument is the origin as in fseek: 0 the start, 1 the current position, 2 the end.
    // From 10, a move of 5 leads to 15.
    EXPECT_EQ(OggSoundReader::SeekCallback(&reader, 10, 0), 0);
    EXPECT_EQ(OggSoundReader::SeekCallback(&reader, 5, 1), 0);
    EXPECT_EQ(file->Tell(), 15u);
    EXPECT_EQ(OggSoundReader::SeekCallback(&reader, 0, 2), 0);
    EXPECT_EQ(int64_t(file->Tell()), size);
    // An unknown origin, a target before the start and one past the end all return -1.
    EXPECT_EQ(OggSoundReader::SeekCallback(&reader, 0, 3), -1);
    EXPECT_EQ(OggSoundReader::SeekCallback(&reader, -1, 0), -1);
    EXPECT_EQ(OggSoundReader::SeekCallback(&reader, size + 1, 0), -1);
}

TEST_F(SoundReaderTest, SplitReadsFillWhatWasNotDeliveredWithSilence)
{
    // Six bytes of 16-bit samples 1000, 2000, 3000 are all the reader has.
    std::string samples(6, '\0');
    const int16_t values[] = {1000, 2000, 3000};
    std::memcpy(&samples[0], values, 6);
    WriteBytes(folder_.File("short16.wav"), JoinRiff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", samples}}));
    WriteBytes(folder_.File("short8.wav"), JoinRiff({{"fmt ", Fmt(1, 1, 8000, 8)}, {"data", "\x10\x20\x30"}}));

    std::unique_ptr<SoundReader> reader = Open(folder_.File("short16.wav"));
    ASSERT_TRUE(reader);
    // Preset to -1, so that a sample the reader leaves untouched is told apart from the silence it
    // must write.
    int16_t first[2] = {-1, -1}, second[4] = {-1, -1, -1, -1};
    // The first part takes 4 of the 6 bytes and the second gets the last 2, then 6 bytes of
    // silence. The result counts only the bytes delivered, not the silence.
    EXPECT_EQ(reader->ReadSplit(first, 4, second, 8), 6u);
    EXPECT_EQ(std::vector<int16_t>(first, first + 2), (std::vector<int16_t>{1000, 2000}));
    EXPECT_EQ(std::vector<int16_t>(second, second + 4), (std::vector<int16_t>{3000, 0, 0, 0}));

    reader = Open(folder_.File("short8.wav"));
    ASSERT_TRUE(reader);
    uint8_t a[2] = {1, 1}, b[3] = {1, 1, 1};
    EXPECT_EQ(reader->ReadSplit(a, 2, b, 3), 3u);
    // Unsigned 8-bit samples have their middle at 0x80, so that is their silence, not 0.
    EXPECT_EQ(std::vector<uint8_t>(b, b + 3), (std::vector<uint8_t>{0x30, 0x80, 0x80}));

    // Blended at t = 0.25: three quarters new, one quarter old; old x t past the end.
    reader = Open(folder_.File("short16.wav"));
    ASSERT_TRUE(reader);
    // These buffers are both input and output: their old samples are blended with the new ones and
    // overwritten.
    int16_t oldFirst[2] = {-4000, 400}, oldSecond[2] = {32767, -4000};
    EXPECT_EQ(reader->ReadSplitBlended(oldFirst, 4, oldSecond, 4, 0.25f), 6u);
    // 0.75 * 1000 + 0.25 * -4000 = -250, and 0.75 * 2000 + 0.25 * 400 = 1600.
    EXPECT_EQ(std::vector<int16_t>(oldFirst, oldFirst + 2), (std::vector<int16_t>{-250, 1600}));
    // 0.75 * 3000 + 0.25 * 32767 = 10441.75, cut to 10441. The last sample has no new data, so
    // just its old part is left: 0.25 * -4000 = -1000.
    EXPECT_EQ(std::vector<int16_t>(oldSecond, oldSecond + 2), (std::vector<int16_t>{10441, -1000}));
}

} // namespace
