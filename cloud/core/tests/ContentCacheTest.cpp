#include "CloudTestSupport.h"

#include "cloud/core/contentcache/ContentCache.h"
#include "cloud/framework/io/IOException.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <openssl/sha.h>
#include <utime.h>

#include <fstream>
#include <sstream>

namespace
{

using fakecloud::Answer;
using fakecloud::FakeCloud;
namespace fs = std::filesystem;

std::string sha1Hex(const std::string& text)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static const char HEX[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char byte : digest)
    {
        hex.push_back(HEX[byte >> 4]);
        hex.push_back(HEX[byte & 15]);
    }
    return hex;
}

Answer content(int status, const std::string& body)
{
    Answer a;
    a.status = status;
    a.body = body;
    a.contentType = "application/octet-stream";
    return a;
}

void writeFile(const fs::path& path, const std::string& bytes, time_t modified)
{
    std::ofstream(path, std::ios::binary) << bytes;
    utimbuf times{modified, modified};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ContentCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cache = new tmv::ContentCache("cached", budget);
        link = lang::event::listen(cache->completed,
                                   [this](const std::string& url, bool ok) { completions.emplace_back(url, ok); });
    }

    std::string url(const std::string& name) const { return cloud.baseUrl("content") + "/" + name; }
    fs::path directory() const { return fs::path(io::getCachePath()) / "cached"; }
    bool waitFor(std::size_t count)
    {
        return cloudtest::pumpUntil([&] { return completions.size() >= count; });
    }

    cloudtest::TempHome home;
    FakeCloud cloud;
    uint32_t budget = 1000;
    lang::Ptr<tmv::ContentCache> cache;
    lang::Ptr<lang::event::Link> link;
    std::vector<std::pair<std::string, bool>> completions;
};

TEST(ContentCacheNamesTest, ExtensionTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/a.png", "png"},
        {"http://h/a.jpeg", "jpeg"},
        {"http://h/a.png?x=123", ""}, // query string after the dot
        {"http://host.example/avatar", ""},
        {"http://h/a.", ""},
        {"noextension", ""},
    };
    for (const auto& [url, extension] : cases)
        EXPECT_EQ(tmv::ContentCache::getExtension(url), extension) << url;
}

TEST(ContentCacheNamesTest, FileIsTheSha1OfTheUrlWithTheGivenOrTheUrlsExtension)
{
    tmv::ContentCache cache("dir", 10);
    const std::string url = "http://h/a.png";
    EXPECT_EQ(cache.makePath(url, ""), "dir/" + sha1Hex(url) + ".png");
    EXPECT_EQ(cache.makePath(url, "bin"), "dir/" + sha1Hex(url) + ".bin");
    const std::string query = "http://h/a.png?x=123";
    EXPECT_EQ(cache.makePath(query, ""), "dir/" + sha1Hex(query));
}

TEST_F(ContentCacheTest, TwoRequestsBeforeCompletionMakeOneDownloadAndTwoEvents)
{
    cloud.script("GET", "/content/a.png", {content(200, "PNGDATA")});
    cache->setHeaders({"X-Cache-Test: yes"});
    cache->request(url("a.png"), "");
    cache->request(url("a.png"), "");
    ASSERT_TRUE(waitFor(2));

    EXPECT_EQ(completions, (std::vector<std::pair<std::string, bool>>{{url("a.png"), true}, {url("a.png"), true}}));
    ASSERT_EQ(cloud.count("GET", "/content/a.png"), 1u);
    EXPECT_EQ(cloud.received("GET", "/content/a.png")[0].header("X-Cache-Test"), "yes");
    const fs::path file = directory() / (sha1Hex(url("a.png")) + ".png");
    EXPECT_EQ(readFile(file), "PNGDATA");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    EXPECT_EQ(fs::path(cache->getPath(url("a.png"))), fs::absolute(file).lexically_normal());
}

TEST_F(ContentCacheTest, FileFromAnEarlierRunIsFoundWithoutNetwork)
{
    fs::create_directories(directory());
    writeFile(directory() / (sha1Hex(url("b.jpg")) + ".jpg"), "old", 1000);
    cache->request(url("b.jpg"), "");
    ASSERT_TRUE(waitFor(1));
    EXPECT_TRUE(completions[0].second);
    EXPECT_EQ(cloud.received().size(), 0u);
    EXPECT_EQ(readFile(cache->getPath(url("b.jpg"))), "old");
}

TEST_F(ContentCacheTest, FailedDownloadsLeaveNoFileAndReportFalse)
{
    struct Case
    {
        Answer answer;
        const char* message;
    };
    const Case cases[] = {
        {content(404, "missing"), "Download failed: 404 Not Found"},
        {content(200, ""), "Download failed: Empty response"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        cloudtest::LogCapture log;
        const std::string name = "f" + std::to_string(n) + ".png";
        cloud.script("GET", "/content/" + name, {c.answer});
        cache->request(url(name), "");
        ASSERT_TRUE(waitFor(++n));
        EXPECT_FALSE(completions.back().second) << c.message;
        const fs::path file = directory() / (sha1Hex(url(name)) + ".png");
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
        EXPECT_NE(log.all().find(c.message), std::string::npos) << log.all();
        EXPECT_EQ(cache->getPath(url(name)), "");
    }
}

TEST_F(ContentCacheTest, TrimDeletesOldestUnreferencedFilesUntilWithinBudget)
{
    cache = nullptr;
    cache = new tmv::ContentCache("cached", 10);
    link = lang::event::listen(cache->completed,
                               [this](const std::string& url, bool ok) { completions.emplace_back(url, ok); });
    fs::create_directories(directory());
    const fs::path oldest = directory() / (sha1Hex(url("old.bin")) + ".bin");
    const fs::path live = directory() / (sha1Hex(url("live.bin")) + ".bin");
    const fs::path newer = directory() / (sha1Hex(url("new.bin")) + ".bin");
    writeFile(oldest, "12345678", 1000);
    writeFile(live, "12345678", 900); // oldest of all, but referenced
    writeFile(newer, "12345678", 3000);

    cache->request(url("live.bin"), "");
    ASSERT_TRUE(waitFor(1));
    cloud.script("GET", "/content/next.bin", {content(200, "NEXT")});
    cache->request(url("next.bin"), "");
    ASSERT_TRUE(waitFor(2));

    EXPECT_TRUE(completions[1].second);
    EXPECT_FALSE(fs::exists(oldest));
    EXPECT_FALSE(fs::exists(newer));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_EQ(readFile(directory() / (sha1Hex(url("next.bin")) + ".bin")), "NEXT");
}

TEST_F(ContentCacheTest, WithinBudgetNothingIsTrimmed)
{
    fs::create_directories(directory());
    const fs::path old = directory() / "unreferenced";
    writeFile(old, std::string(budget, 'x'), 1000); // exactly the budget
    cloud.script("GET", "/content/n.bin", {content(200, "N")});
    cache->request(url("n.bin"), "");
    ASSERT_TRUE(waitFor(1));
    EXPECT_TRUE(fs::exists(old));
}

TEST_F(ContentCacheTest, RequestDataHandsOverTheBytesOnce)
{
    cloud.script("GET", "/content/d.txt", {content(200, "payload")});
    cloud.script("GET", "/content/e.txt", {content(200, "other")});
    cache->requestData(url("d.txt"));
    cache->request(url("e.txt"), "");
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(cache->takeData(url("d.txt")), "payload");
    EXPECT_EQ(cache->takeData(url("d.txt")), ""); // released: no entry left
    EXPECT_EQ(cache->takeData(url("e.txt")), "");
    EXPECT_EQ(cache->getPath(url("e.txt")), ""); // takeData released it
}

TEST_F(ContentCacheTest, GetPathOfAVanishedFileIsEmptyAndReleases)
{
    cloud.script("GET", "/content/v.png", {content(200, "v")});
    cache->request(url("v.png"), "");
    cache->request(url("v.png"), "");
    ASSERT_TRUE(waitFor(2));
    fs::remove(directory() / (sha1Hex(url("v.png")) + ".png"));
    EXPECT_EQ(cache->getPath(url("v.png")), "");
    EXPECT_EQ(cache->getPath(url("v.png")), "");
    EXPECT_EQ(cache->takeData(url("v.png")), ""); // both requests released
}

TEST_F(ContentCacheTest, DirectoryOperationsWorkBelowTheCacheDirectory)
{
    EXPECT_FALSE(tmv::ContentCache::isDirectory("tree"));
    tmv::ContentCache::createDirectory("tree");
    std::ofstream(fs::path(io::getCachePath()) / "tree" / "f") << "x";
    EXPECT_TRUE(tmv::ContentCache::isDirectory("tree"));
    tmv::ContentCache::removeDirectory("tree");
    EXPECT_FALSE(fs::exists(fs::path(io::getCachePath()) / "tree"));
    EXPECT_THROW(tmv::ContentCache::removeDirectory("tree"), io::IOException);
}

} // namespace
