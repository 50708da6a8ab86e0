/*
 * Checks which requests the URL cache accepts, which answers it keeps on disk and when it goes
 * back to the network. The fixture replaces the network with a function that returns a prepared
 * answer and notes each URL asked for, so a test can tell a cached answer from a fetched one by
 * body and by count. The last test goes through the channel's own HTTP call against a fake server
 * instead.
 */
#include "ChannelTestSupport.h"

#include "cloud/channel/CachedUrlProtocol.h"

#include <filesystem>
#include <fstream>

namespace
{

using channel::CachedUrlProtocol;

// An empty cacheControl leaves the header out altogether, and an empty url is filled in later by
// the fixture's fetcher.
net::HttpResponse response(const std::string& cacheControl, const std::string& body, const std::string& url = "")
{
    net::HttpResponse r;
    r.status = 200;
    r.body = body;
    r.url = url;
    if (!cacheControl.empty())
        r.headers.push_back("Cache-Control: " + cacheControl);
    r.headers.push_back("Content-Type: text/html");
    return r;
}

class CachedUrlProtocolTest : public ::testing::Test
{
protected:
    // Builds a new object over the same directory each time, so a second one can find what the
    // first one stored. The fetcher refers to the fixture, which must outlive the object.
    CachedUrlProtocol protocol()
    {
        return CachedUrlProtocol(home.documents() + "/urls",
                                 [this](const std::string& url)
                                 {
                                     fetched.push_back(url);
                                     net::HttpResponse r = next;
                                     // The answer's url is where the request ended up. Equal to
                                     // the requested one it means no redirect; a test that sets
                                     // another address plays a redirect.
                                     if (r.url.empty())
                                         r.url = url;
                                     return r;
                                 });
    }

    cloudtest::TempHome home;
    net::HttpResponse next;
    std::vector<std::string> fetched;
};

TEST_F(CachedUrlProtocolTest, OnlyHttpsGetWithoutTokenIsHandled)
{
    EXPECT_TRUE(CachedUrlProtocol::canHandle("GET", "https://host/page"));
    EXPECT_FALSE(CachedUrlProtocol::canHandle("GET", "http://host/page"));
    EXPECT_FALSE(CachedUrlProtocol::canHandle("POST", "https://host/page"));
    // A token in the query rules the URL out, in either spelling and at any position, even for an
    // HTTPS GET.
    EXPECT_FALSE(CachedUrlProtocol::canHandle("GET", "https://host/page?x=1&accessToken=abc"));
    EXPECT_FALSE(CachedUrlProtocol::canHandle("GET", "https://host/page?access_token=abc"));
}

TEST_F(CachedUrlProtocolTest, MaxAgeParsing)
{
    EXPECT_EQ(CachedUrlProtocol::maxAge("public, max-age=604800"), 604800);
    // The directive is found before or after others; a missing or non-numeric value counts as 0.
    EXPECT_EQ(CachedUrlProtocol::maxAge("max-age=604799, public"), 604799);
    EXPECT_EQ(CachedUrlProtocol::maxAge("public"), 0);
    EXPECT_EQ(CachedUrlProtocol::maxAge("max-age=abc"), 0);
}

TEST_F(CachedUrlProtocolTest, KeepsLongLivedAnswersAndServesThemAgain)
{
    struct Case
    {
        std::string cacheControl;
        std::string redirectedTo; // "" for no redirect
        int status;
        bool kept;
    };
    // The limit is 604800 seconds, seven days: that value is kept and one second less is not. A
    // redirect or a status of 500 prevents keeping even with a longer age.
    const Case cases[] = {
        {"public, max-age=604800", "", 200, true},
        {"public, max-age=604799", "", 200, false},
        {"no-cache", "", 200, false},
        {"", "", 200, false},
        {"max-age=999999", "https://host/other", 200, false},
        {"max-age=999999", "", 500, false},
        {"max-age=-1", "", 200, false},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cacheControl + " " + c.redirectedTo);
        // Each row has its own address, so a record kept by an earlier row cannot answer for a
        // later one.
        const std::string url = "https://host/page" + std::to_string(n++);
        next = response(c.cacheControl, "body", c.redirectedTo);
        next.status = c.status;
        fetched.clear();
        CachedUrlProtocol first = protocol();
        EXPECT_EQ(first.load(url).body, "body");
        EXPECT_FALSE(first.lastServedFromCache());
        CachedUrlProtocol second = protocol();
        // The second answer has a different body, so "body" can only come from the cache. A kept
        // row fetches once in all, a row not kept fetches twice.
        next = response("", "fresh");
        const net::HttpResponse again = second.load(url);
        EXPECT_EQ(second.lastServedFromCache(), c.kept);
        EXPECT_EQ(again.body, c.kept ? "body" : "fresh");
        EXPECT_EQ(fetched.size(), c.kept ? 1u : 2u);
    }
}

TEST_F(CachedUrlProtocolTest, FilesAreNamedByTheUrlDigest)
{
    CachedUrlProtocol cache = protocol();
    const std::string a = cache.cachePath("https://host/p?x=1");
    const std::string b = cache.cachePath("https://host/p?x=2");
    EXPECT_NE(a, b);
    // The dots and slashes of the URL do not reach the path, so the file stays directly in the
    // cache directory.
    EXPECT_EQ(std::filesystem::path(cache.cachePath("https://host/../../etc/passwd")).parent_path(),
              std::filesystem::path(home.documents() + "/urls"));
    // MD5 of the empty text.
    EXPECT_EQ(std::filesystem::path(cache.cachePath("")).filename(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(CachedUrlProtocolTest, DamagedRecordGoesToTheNetwork)
{
    CachedUrlProtocol cache = protocol();
    const std::string url = "https://host/page";
    // Nothing has been stored yet, and opening a file for writing does not create its directory.
    std::filesystem::create_directories(home.documents() + "/urls");
    {
        // The inner block closes the stream, so the garbage is on disk before load() reads it.
        std::ofstream out(cache.cachePath(url));
        out << "garbage";
    }
    next = response("", "net");
    EXPECT_EQ(cache.load(url).body, "net");
    EXPECT_FALSE(cache.lastServedFromCache());
}

TEST_F(CachedUrlProtocolTest, ChannelPathUsesTheCacheOnlyWhenRegistered)
{
    fakecloud::FakeCloud cloud;
    fakecloud::Answer a = channeltest::answer(200, "page");
    // Long enough to be kept, so the age is not what keeps this page out of the cache.
    a.headers = {{"Cache-Control", "max-age=604800"}};
    cloud.script("GET", "/front/page", {a});
    const std::string url = cloud.baseUrl("front") + "/page";
    EXPECT_FALSE(channel::isCachedUrlProtocolRegistered());
    EXPECT_EQ(channel::channelHttpGet(url).body, "page");
    channel::registerCachedUrlProtocol(true);
    // Plain HTTP is never kept, registered or not.
    EXPECT_EQ(channel::channelHttpGet(url).body, "page");
    EXPECT_EQ(channel::channelHttpGet(url).body, "page");
    // Registration outlasts this test, so it is undone here. The checks above are EXPECTs, which
    // go on after a failure and let this line run.
    channel::registerCachedUrlProtocol(false);
    // Three loads and three requests: none was answered from the cache.
    EXPECT_EQ(cloud.count("GET", "/front/page"), 3u);
}

} // namespace
