#include <gtest/gtest.h>

#include <cstring>

#include "engine/serialize/streaming/WebStreamFormat.h"
#include "engine/serialize/streaming/tests/StreamTestData.h"

namespace Orvex
{
namespace
{

struct HeaderBytes
{
    std::vector<uint8_t> bytes;
    HeaderBytes& Str(const char* text)
    {
        bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
        return *this;
    }
    HeaderBytes& U32(uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(value >> shift));
        return *this;
    }
};

// A header of the given version with one level; headerSize is its own length
// plus `headerSlack`.
HeaderBytes MakeHeader(const char* signature, uint32_t version, uint32_t required, uint32_t levels, int headerSlack)
{
    uint32_t fixed = uint32_t(std::strlen(signature) + 1 + 4 + 2 + 2 + 4 + 4 + 4 + 4 + levels * 8);
    fixed += version >= 2 ? 4 : 0;
    fixed += version >= 3 ? 4 : 0;
    HeaderBytes h;
    h.Str(signature)
        .U32(version)
        .Str("1")
        .Str("2")
        .U32(7)
        .U32(uint32_t(int(fixed) + headerSlack))
        .U32(required)
        .U32(levels);
    for (uint32_t i = 0; i < levels; ++i)
        h.U32(100 * (i + 1)).U32(200 * (i + 1));
    if (version >= 2)
        h.U32(4242);
    if (version >= 3)
        h.U32(0xDEADBEEF);
    return h;
}

int Parse(const std::vector<uint8_t>& bytes, WebStreamHeader& header)
{
    return ParseWebStreamHeader(header, bytes.data(), bytes.data() + bytes.size());
}

} // namespace

TEST(WebStreamHeader, ParsesEveryVersionAndKeepsFields)
{
    WebStreamHeader v1;
    ASSERT_EQ(Parse(MakeHeader("OrvexRaw", 1, 1, 2, 0).bytes, v1), kWebStreamParsed);
    EXPECT_TRUE(v1.parsed);
    EXPECT_FALSE(v1.compressed);
    EXPECT_EQ(v1.completeFileSize, 0u);
    EXPECT_EQ(v1.reserved1, 7u);
    EXPECT_EQ(v1.playerVersion, "1");
    EXPECT_EQ(v1.engineVersion, "2");
    ASSERT_EQ(v1.levels.size(), 2u);
    EXPECT_EQ(v1.levels[1].compressedEnd, 200u);
    EXPECT_EQ(v1.levels[1].uncompressedEnd, 400u);

    // Version 3 reads exactly four bytes past completeFileSize: cut one off and it is short.
    HeaderBytes v3 = MakeHeader("OrvexWeb", 3, 0, 0, 0);
    WebStreamHeader header3;
    ASSERT_EQ(Parse(v3.bytes, header3), kWebStreamParsed);
    EXPECT_TRUE(header3.compressed);
    EXPECT_EQ(header3.completeFileSize, 4242u);
    EXPECT_EQ(header3.headerSize, v3.bytes.size());
    HeaderBytes cut = MakeHeader("OrvexWeb", 3, 0, 0, -1);
    cut.bytes.pop_back();
    WebStreamHeader header3Cut;
    EXPECT_EQ(Parse(cut.bytes, header3Cut), kWebStreamIncomplete);
}

TEST(WebStreamHeader, RefusesAndShortResults)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        int expected;
    };
    HeaderBytes signatureOnly;
    signatureOnly.Str("OrvexWeb");
    HeaderBytes other;
    other.Str("OrvexZip").U32(1);
    const Case cases[] = {
        {"required above count", MakeHeader("OrvexRaw", 2, 2, 1, 0).bytes, kWebStreamInvalid},
        {"no levels at all", MakeHeader("OrvexRaw", 2, 0, 0, 0).bytes, kWebStreamParsed},
        {"headerSize one past the buffer", MakeHeader("OrvexWeb", 2, 1, 1, 1).bytes, kWebStreamIncomplete},
        {"signature then nothing", signatureOnly.bytes, kWebStreamIncomplete},
        {"unknown signature", other.bytes, kWebStreamInvalid},
        {"no zero byte", std::vector<uint8_t>{'O', 'r', 'v'}, kWebStreamIncomplete},
        {"empty", std::vector<uint8_t>{}, kWebStreamIncomplete},
    };
    for (const Case& c : cases)
    {
        WebStreamHeader header;
        EXPECT_EQ(Parse(c.bytes, header), c.expected) << c.what;
    }
}

TEST(WebStreamHeader, HugeLevelCountIsShortNotAnAllocation)
{
    HeaderBytes h;
    h.Str("OrvexRaw").U32(2).Str("").Str("").U32(0).U32(30).U32(0).U32(0xFFFFFFFFu);
    WebStreamHeader header;
    EXPECT_EQ(Parse(h.bytes, header), kWebStreamIncomplete);
}

// Feeds `bytes` to a probe `chunk` bytes at a time, as a download grows.
struct ProbeRun
{
    int result = kWebStreamIncomplete;
    size_t parsedAt = 0; // bytes received when the result was final
    size_t examined = 0;
    WebStreamHeader header;
};

ProbeRun RunProbe(const std::vector<uint8_t>& bytes, size_t chunk)
{
    WebStreamHeaderProbe probe;
    ProbeRun run;
    for (size_t received = std::min(chunk, bytes.size());; received = std::min(received + chunk, bytes.size()))
    {
        run.result = probe.Probe(run.header, bytes.data(), bytes.data() + received);
        run.parsedAt = received;
        if (run.result != kWebStreamIncomplete || received == bytes.size())
            break;
    }
    run.examined = probe.BytesExamined();
    return run;
}

// Each byte is looked at a bounded number of times however the download is
// cut, so a long body without a header costs linear time.
TEST(WebStreamHeaderProbe, ScansEachByteOnceWhateverTheChunks)
{
    const size_t kBody = 4 << 20;
    const std::vector<uint8_t> text(kBody, 'x');
    std::vector<uint8_t> signatureThenText = MakeHeader("OrvexWeb", 3, 0, 0, 0).bytes;
    signatureThenText.resize(9); // "OrvexWeb" and its zero byte
    signatureThenText.resize(kBody, 'x');
    HeaderBytes versionThenText;
    versionThenText.Str("OrvexWeb").U32(3);
    versionThenText.bytes.resize(kBody, 'x');
    HeaderBytes manyLevels;
    manyLevels.Str("OrvexRaw").U32(2).Str("").Str("").U32(0).U32(30).U32(0).U32(kBody / 8);
    manyLevels.bytes.resize(kBody - 1, 0);

    const struct
    {
        const char* what;
        const std::vector<uint8_t>& bytes;
        int result;
        size_t examinedAtMost;
    } cases[] = {
        {"text without a zero byte", text, kWebStreamInvalid, 9},
        {"a signature, then text without a zero byte", signatureThenText, kWebStreamIncomplete, kBody},
        {"a signature and version, then text without a zero byte", versionThenText.bytes, kWebStreamIncomplete, kBody},
        {"a level table longer than the download", manyLevels.bytes, kWebStreamIncomplete, 2 * 64},
    };
    for (const auto& c : cases)
    {
        for (size_t chunk : {size_t(1024), size_t(16384)})
        {
            const ProbeRun run = RunProbe(c.bytes, chunk);
            EXPECT_EQ(run.result, c.result) << c.what << ", chunks of " << chunk;
            EXPECT_LE(run.examined, c.examinedAtMost) << c.what << ", chunks of " << chunk;
        }
    }
}

TEST(WebStreamHeaderProbe, FindsTheSameHeaderAsAWholeParse)
{
    for (uint32_t version : {1u, 2u, 3u})
    {
        std::vector<uint8_t> bytes = MakeHeader("OrvexWeb", version, 1, 3, 5).bytes;
        const size_t headerSize = bytes.size() + 5;
        bytes.resize(headerSize + 100, 0xAB);
        WebStreamHeader whole;
        ASSERT_EQ(Parse(bytes, whole), kWebStreamParsed);
        for (size_t chunk : {size_t(1), size_t(3), size_t(7), bytes.size()})
        {
            const ProbeRun run = RunProbe(bytes, chunk);
            ASSERT_EQ(run.result, kWebStreamParsed) << version << ", chunks of " << chunk;
            // Found as soon as the header is complete.
            EXPECT_LT(run.parsedAt, headerSize + chunk) << version << ", chunks of " << chunk;
            EXPECT_EQ(run.header.headerSize, whole.headerSize);
            EXPECT_EQ(run.header.completeFileSize, whole.completeFileSize);
            EXPECT_EQ(run.header.levels.size(), 3u);
            EXPECT_EQ(run.header.levels[2].uncompressedEnd, 600u);
            EXPECT_LE(run.examined, 8 * headerSize) << version << ", chunks of " << chunk;
        }
    }
    HeaderBytes other;
    other.Str("OrvexZip").U32(1);
    EXPECT_EQ(RunProbe(other.bytes, 1).result, kWebStreamInvalid);
    EXPECT_EQ(RunProbe(MakeHeader("OrvexRaw", 2, 2, 1, 0).bytes, 4).result, kWebStreamInvalid);
}

TEST(WebStreamDirectory, ReadsEntriesAndStopsAtAShortfall)
{
    HeaderBytes d;
    d.U32(2).Str("CAB-a").U32(40).U32(10).Str("CAB-b");
    std::vector<WebStreamDirectoryEntry> entries;
    EXPECT_FALSE(ParseWebStreamDirectory(d.bytes.data(), d.bytes.size(), 1000, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "CAB-a");
    EXPECT_EQ(entries[0].start, 40u);
    EXPECT_EQ(entries[0].end, 50u);

    HeaderBytes empty;
    empty.U32(0);
    entries.clear();
    EXPECT_TRUE(ParseWebStreamDirectory(empty.bytes.data(), empty.bytes.size(), 0, entries));
    EXPECT_TRUE(entries.empty());
}

TEST(WebStreamDirectory, RefusesUnsafeNamesAndBadRanges)
{
    struct Case
    {
        const char* what;
        const char* name;
        uint32_t offset;
        uint32_t size;
    };
    const Case cases[] = {
        {"slash", "a/b", 100, 1},
        {"parent", "..", 100, 1},
        {"dotted", "x..y", 100, 1},
        {"hidden", ".lock", 100, 1},
        {"empty", "", 100, 1},
        {"overlaps first", "CAB-2", 105, 1},
        {"before first", "CAB-2", 50, 1},
        {"wraps", "CAB-2", 0xFFFFFFF0u, 0x20},
        {"past the data", "CAB-2", 110, 1000},
    };
    for (const Case& c : cases)
    {
        HeaderBytes d;
        d.U32(2).Str("CAB-1").U32(100).U32(10).Str(c.name).U32(c.offset).U32(c.size);
        std::vector<WebStreamDirectoryEntry> entries;
        EXPECT_FALSE(ParseWebStreamDirectory(d.bytes.data(), d.bytes.size(), 1000, entries)) << c.what;
        EXPECT_EQ(entries.size(), 1u) << c.what;
    }
    EXPECT_TRUE(IsSafeBundleFileName("CAB-1.resS"));
    EXPECT_FALSE(IsSafeBundleFileName(std::string("a\0b", 3)));
}

TEST(WebStreamChecks, CRC32AndSHA1MatchTheStandardValues)
{
    const char* text = "123456789";
    EXPECT_EQ(CRC32End(CRC32Update(CRC32Begin(), text, 9)), 0xCBF43926u);
    EXPECT_EQ(CRC32End(CRC32Begin()), 0u);
    // Split updates give the same register.
    uint32_t split = CRC32Update(CRC32Update(CRC32Begin(), text, 4), text + 4, 5);
    EXPECT_EQ(CRC32End(split), 0xCBF43926u);

    EXPECT_EQ(SHA1ToHexString("", 0), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(SHA1ToHexString("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(WebStreamChecks, URLsArePrintedWithoutCredentialsOrQuery)
{
    EXPECT_EQ(RedactURLForLog("https://user:secret@host.test/a/b.orvex3d?token=x#f"), "https://host.test/a/b.orvex3d");
    EXPECT_EQ(RedactURLForLog("http://host.test/b.orvex3d"), "http://host.test/b.orvex3d");
    EXPECT_EQ(RedactURLForLog("file.orvex3d?k=v"), "file.orvex3d");
}

TEST(WebStreamWriterOutput, HeaderDescribesTheDataArea)
{
    for (bool compressed : {true, false})
    {
        SampleWebStream stream = MakeSampleWebStream(SampleBundleFiles(), compressed);
        ASSERT_TRUE(stream.header.parsed);
        EXPECT_EQ(stream.header.compressed, compressed);
        EXPECT_EQ(stream.header.completeFileSize, stream.file.size());
        ASSERT_EQ(stream.header.levels.size(), 1u);
        EXPECT_EQ(stream.header.levels[0].compressedEnd, stream.DataAreaSize());
    }
}

} // namespace Orvex
