/*
 * Checks the input and output streams over memory and files, and readAll(), which drains a stream
 * into a vector. The memory tests fix how reads, skips and seeks behave at the ends of the data.
 * The file tests write into a temporary folder, read the bytes back and compare the error texts.
 * UnknownLengthStream stands on the other side of readAll() and logs the reads it serves, which
 * makes the chunking visible.
 */
#include "cloud/framework/io/ByteArrayInputStream.h"
#include "cloud/framework/io/FileInputStream.h"
#include "cloud/framework/io/FileOutputStream.h"
#include "cloud/framework/io/IOException.h"
#include "cloud/framework/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

std::vector<char> bytesOf(const std::string& text)
{
    return std::vector<char>(text.begin(), text.end());
}

// A stream that hides its length, counting the reads it serves.
class UnknownLengthStream : public io::InputStream
{
public:
    explicit UnknownLengthStream(std::size_t size) : m_left(size) {}

    int32_t read(void*, int32_t count) override
    {
        const auto n = static_cast<int32_t>(std::min<std::size_t>(m_left, static_cast<std::size_t>(count)));
        m_left -= static_cast<std::size_t>(n);
        // A read of zero bytes is logged too, so a test can see how the end was found.
        reads.push_back(n);
        return n;
    }
    int32_t skip(int32_t) override { return 0; }
    bool seek(int32_t, int32_t) override { return false; }
    // The negative value tells readAll() that the length is unknown, which makes it read in
    // chunks.
    int32_t available() override { return -1; }
    std::string getName() override { return ""; }

    std::vector<int32_t> reads;

private:
    std::size_t m_left;
};

TEST(ByteArrayInputStream, ReadsSkipsAndClampsSeeks)
{
    io::ByteArrayInputStream stream(bytesOf("0123456789"), "memory");
    char buffer[16] = {};
    EXPECT_EQ(stream.read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "012");
    EXPECT_EQ(stream.skip(3), 3);
    EXPECT_EQ(stream.available(), 4);
    EXPECT_EQ(stream.read(buffer, 10), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(stream.available(), 0);
    EXPECT_EQ(stream.read(buffer, 10), 0);

    // The second argument is the origin: 0 the start, 1 the current position, 2 the end. Targets
    // outside the data are clamped and still return true, so -5 from the start lands on 0 and 3
    // past the end lands on 10.
    EXPECT_TRUE(stream.seek(-5, 0));
    EXPECT_EQ(stream.available(), 10);
    EXPECT_TRUE(stream.seek(3, 2));
    EXPECT_EQ(stream.available(), 0);
    // From position 10 this goes back to 6, leaving 4 bytes. The unknown origin 7 on the next line
    // also returns true but does not move the position.
    EXPECT_TRUE(stream.seek(-4, 1));
    EXPECT_TRUE(stream.seek(0, 7));
    EXPECT_EQ(stream.available(), 4);
    EXPECT_EQ(stream.read(buffer, -3), 0);
    EXPECT_EQ(stream.skip(-3), 0);
    EXPECT_EQ(stream.available(), 4);
    EXPECT_EQ(stream.getName(), "memory");
}

TEST(ByteArrayInputStream, CopiesASourceToItsEnd)
{
    io::ByteArrayInputStream empty(std::vector<char>{});
    // The cast selects the constructor that reads a source stream to its end; without it, overload
    // resolution would pick the copy constructor.
    io::ByteArrayInputStream overEmpty(static_cast<io::InputStream&>(empty));
    char c;
    EXPECT_EQ(overEmpty.read(&c, 1), 0);
    EXPECT_EQ(overEmpty.available(), 0);
    EXPECT_EQ(overEmpty.getName(), "ByteArrayInputStream");

    io::ByteArrayInputStream source(bytesOf("abc"), "src");
    io::ByteArrayInputStream copy(static_cast<io::InputStream&>(source));
    // Copying consumes the source, whose position is now at its end, while the copy starts at the
    // beginning and takes over the name.
    EXPECT_EQ(source.available(), 0);
    EXPECT_EQ(copy.available(), 3);
    EXPECT_EQ(copy.getName(), "src");
}

TEST(ReadAll, UnknownLengthReadsInChunks)
{
    UnknownLengthStream stream(2500);
    // The old contents must be replaced, not appended to: the result is 2500 bytes, not 2507.
    std::vector<char> out(7, 'x');
    io::readAll(out, stream);
    EXPECT_EQ(out.size(), 2500u);
    // 1024 + 1024 + 452 = 2500; the short third read already marks the end, so no further read
    // follows.
    EXPECT_EQ(stream.reads, (std::vector<int32_t>{1024, 1024, 452}));

    UnknownLengthStream exact(2048);
    io::readAll(out, exact);
    EXPECT_EQ(out.size(), 2048u);
    // With an exact multiple of 1024 the last full chunk does not reveal the end, so one more read
    // that returns 0 is needed.
    EXPECT_EQ(exact.reads, (std::vector<int32_t>{1024, 1024, 0}));
}

TEST(FileStreams, WriteThenReadBack)
{
    orvex::test::TempFolder folder;
    const std::string path = folder.path() + "/./data.bin";
    {
        // The inner block releases the writer, and with it the file, before the reader opens the
        // same path. The "/./" in the path is gone from the reported name.
        lang::Ptr<io::FileOutputStream> out = new io::FileOutputStream(path);
        out->write("hello ", 6);
        out->write("world", 5);
        EXPECT_EQ(out->getName(), folder.path() + "/data.bin");
    }
    lang::Ptr<io::FileInputStream> in = new io::FileInputStream(path);
    EXPECT_EQ(in->getName(), folder.path() + "/data.bin");
    EXPECT_EQ(in->available(), 11);
    EXPECT_EQ(in->skip(6), 6);
    EXPECT_EQ(in->available(), 5);
    std::vector<char> rest;
    io::readAll(rest, *in);
    EXPECT_EQ(std::string(rest.begin(), rest.end()), "world");
    // Five back from the end of 11 bytes is position 6, where "world" begins.
    EXPECT_TRUE(in->seek(-5, 2));
    char buffer[8];
    EXPECT_EQ(in->read(buffer, 8), 5);
    EXPECT_EQ(in->read(buffer, 8), 0);
    // Unlike the memory stream, a file stream reports a target before the start, or an unknown
    // origin, with false.
    EXPECT_FALSE(in->seek(-100, 0));
    EXPECT_FALSE(in->seek(0, 9));
}

TEST(FileStreams, OpenFailuresNameThePath)
{
    orvex::test::TempFolder folder;
    // A name ending in a slash or backslash is refused with errno 22 and no system text, and the
    // message shows the backslash as a slash. A missing file gets errno 2 with its text.
    const struct
    {
        std::string name;
        std::string message;
    } cases[] = {
        {"dir/", "Failed to open dir/ with errno 22"},
        {"dir\\", "Failed to open dir/ with errno 22"},
        {folder.path() + "/missing",
         "Failed to open " + folder.path() + "/missing with errno 2 (No such file or directory)"},
    };
    for (const auto& c : cases)
    {
        try
        {
            io::FileInputStream stream(c.name);
            ADD_FAILURE() << c.name;
        }
        catch (const io::IOException& e)
        {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    try
    {
        // Missing parent folders are not created, so the open fails, and the message says that it
        // was for writing.
        io::FileOutputStream stream(folder.path() + "/no/such/file");
        FAIL();
    }
    catch (const io::IOException& e)
    {
        EXPECT_EQ(e.what(), "Failed to open " + folder.path() +
                                "/no/such/file for writing with errno 2 (No such file or directory)");
    }
}

TEST(FileStreams, ReadErrorIsStickyForAvailable)
{
    orvex::test::TempFolder folder;
    // Reading a directory opened as a file fails with EISDIR.
    lang::Ptr<io::FileInputStream> in = new io::FileInputStream(folder.path());
    char buffer[4];
    EXPECT_THROW(in->read(buffer, 4), io::IOException);
    // After the failed read, available() throws as well instead of returning a count.
    EXPECT_THROW(in->available(), io::IOException);
}

} // namespace
