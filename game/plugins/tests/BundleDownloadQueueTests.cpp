/*
 * Runs the download queue against an HTTP server on the loopback address and checks both the files
 * left in a temporary folder and the callbacks made. The queue takes plain function pointers, so
 * the callbacks find the running test's Reports through a global pointer. A test starts downloads,
 * calls WaitAll, and only then reads the reports and the folder, which is why those reads take no
 * lock. The last test needs no server: it checks how a URL is turned into a directory and a file
 * name.
 */
#include "game/plugins/BundleDownloadQueue.h"

#include "tests/support/engine/ScopedTempFolder.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Filled by the queue's workers under the mutex. The thread ids are recorded for data callbacks
// only, one for each entry in data.
struct Reports
{
    std::mutex mutex;
    std::vector<std::string> data;
    std::vector<std::pair<std::string, std::string>> errors;
    std::vector<std::thread::id> threads;
};
// Valid from SetUp until TearDown has waited for the queue; a callback outside that span would go
// through a null pointer.
Reports* s_Reports = nullptr;

void OnData(const char* url)
{
    std::lock_guard<std::mutex> lock(s_Reports->mutex);
    s_Reports->data.push_back(url);
    s_Reports->threads.push_back(std::this_thread::get_id());
}

void OnError(const char* url, const char* message)
{
    std::lock_guard<std::mutex> lock(s_Reports->mutex);
    s_Reports->errors.emplace_back(url, message);
}

// A file that cannot be opened gives an empty string, so a missing download shows up as a failed
// comparison. Binary mode keeps the bytes unchanged on each platform.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order of the members matters: the queue is built from the path of documents and reports to
// reports, so both are declared before it and outlive it.
class BundleDownloadQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Reports = &reports;
        server.Get("/bundles/city/c1.bundle",
                   [](const httplib::Request&, httplib::Response& response)
                   { response.set_content("city bundle", "application/octet-stream"); });
        // Reads tiles when the request arrives, so a test can change the content between two
        // downloads. The handler runs on a server thread without a lock, so change it only after
        // WaitAll.
        server.Get("/bundles/tiles01.pack", [this](const httplib::Request&, httplib::Response& response)
                   { response.set_content(tiles, "application/octet-stream"); });
        server.Get("/old/missing.pack", [](const httplib::Request&, httplib::Response& response)
                   {
                       response.status = 404;
                       response.set_content("<html>not here</html>", "text/html");
                   });
        server.Get("/moved/tiles01.pack", [](const httplib::Request&, httplib::Response& response)
                   { response.set_redirect("/bundles/tiles01.pack"); });
        // Takes a free port, so test runs side by side do not collide. Binding happens before the
        // thread starts, which makes the port known to Url by the time a test runs.
        port = server.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { server.listen_after_bind(); });
        // A stop before the server listens would be lost and the join never end.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        queue.SetDataCallback(&OnData);
        queue.SetErrorCallback(&OnError);
    }

    void TearDown() override
    {
        // The order counts: running downloads still need the server and s_Reports, and the join
        // returns only after the server was told to stop. A thread left unjoined would end the
        // process when it is destroyed.
        queue.WaitAll();
        server.stop();
        listener.join();
        s_Reports = nullptr;
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    std::string tiles = "tiles v1";
    Reports reports;
    Orvex::engine_test::ScopedTempFolder documents{"bundle-documents"};
    game_plugins::BundleDownloadQueue queue{documents.Path()};
    httplib::Server server;
    int port = 0;
    std::thread listener;
};

TEST_F(BundleDownloadQueueTest, WritesDirectoryAndFileThenCallsBackOnItsWorker)
{
    const std::string url = Url("/bundles/city/c1.bundle");
    queue.Start(url);
    queue.WaitAll();
    ASSERT_EQ(reports.data, std::vector<std::string>{url});
    EXPECT_TRUE(reports.errors.empty());
    // The callback comes on a worker and not on the thread that called Start, so a callback has to
    // do its own locking.
    EXPECT_NE(reports.threads[0], std::this_thread::get_id());
    EXPECT_EQ(ReadFile(std::filesystem::path(documents.Path()) / "city" / "c1.bundle"), "city bundle");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(documents.Path()) / "city" / "c1.bundle.part"));
}

TEST_F(BundleDownloadQueueTest, TheAnsweringUrlNamesTheFileAndAnAnswerOfAnyStatusIsWritten)
{
    const std::filesystem::path root(documents.Path());
    // The redirect is followed, and both the reported URL and the folder come from the address
    // that answered: bundles/tiles01.pack, with no folder named moved.
    queue.Start(Url("/moved/tiles01.pack"));
    queue.Start(Url("/old/missing.pack"));
    queue.WaitAll();
    EXPECT_TRUE(reports.errors.empty());
    // The two downloads may finish in either order; sorting makes the comparison independent of
    // that.
    std::sort(reports.data.begin(), reports.data.end());
    EXPECT_EQ(reports.data, (std::vector<std::string>{Url("/bundles/tiles01.pack"), Url("/old/missing.pack")}));
    EXPECT_EQ(ReadFile(root / "bundles" / "tiles01.pack"), "tiles v1");
    EXPECT_FALSE(std::filesystem::exists(root / "moved"));
    EXPECT_EQ(ReadFile(root / "old" / "missing.pack"), "<html>not here</html>");
}

TEST_F(BundleDownloadQueueTest, ASecondDownloadReplacesTheFileInTheExistingDirectory)
{
    const std::string url = Url("/bundles/tiles01.pack");
    queue.Start(url);
    queue.WaitAll();
    tiles = "tiles v2";
    queue.Start(url);
    queue.WaitAll();
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(reports.data, (std::vector<std::string>{url, url}));
    EXPECT_EQ(ReadFile(std::filesystem::path(documents.Path()) / "bundles" / "tiles01.pack"), "tiles v2");
}

TEST_F(BundleDownloadQueueTest, AFailedTransferReachesTheErrorCallbackAndWritesNothing)
{
    // Counts on nothing listening on port 1 of the loopback address, so the connection fails
    // without any answer. That differs from a 404, which is an answer and gets written.
    queue.Start("http://127.0.0.1:1/nothing/here.bundle");
    queue.WaitAll();
    EXPECT_TRUE(reports.data.empty());
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.errors[0].first, "http://127.0.0.1:1/nothing/here.bundle");
    // The directory must not be created before the transfer has succeeded, or failed downloads
    // would leave empty folders.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(documents.Path()) / "nothing"));
}

TEST_F(BundleDownloadQueueTest, AnUnsafeNameIsReportedAndNothingIsWrittenOutsideDocuments)
{
    // The trailing slash leaves the file name empty. The server's 404 for this path would not be
    // an error by itself, so the report comes from the refused name.
    queue.Start(Url("/bundles/"));
    queue.WaitAll();
    EXPECT_TRUE(reports.data.empty());
    EXPECT_EQ(reports.errors.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(documents.Path()));
}

TEST_F(BundleDownloadQueueTest, AnUnwritableDirectoryIsReported)
{
    // A plain file takes the name that the directory needs. The temporary stream closes at the end
    // of the statement, so the file is in place before the download starts.
    std::ofstream(std::filesystem::path(documents.Path()) / "city") << "a file where the folder goes";
    queue.Start(Url("/bundles/city/c1.bundle"));
    queue.WaitAll();
    EXPECT_TRUE(reports.data.empty());
    ASSERT_EQ(reports.errors.size(), 1u);
}

TEST(BundleTarget, TakesTheLastTwoSegmentsAndRefusesAnythingButPlainNames)
{
    // The query stays part of the name, so v=3 and v=2 become two different files. Slashes in the
    // query split as well: "c1.bundle?from=../.." ends in the segments "c1.bundle?from=.." and
    // "..", and the last one is refused. "c.x" has no directory segment, and in "/c.x" that
    // segment is empty.
    const struct
    {
        const char* url;
        const char* directory; // nullptr: refused
        const char* file;
    } cases[] = {
        {"a/b/c.x", "b", "c.x"},
        {"https://host/bundles/city/c1.bundle?v=3", "city", "c1.bundle?v=3"},
        {"https://host/bundles/city/c1.bundle?v=2", "city", "c1.bundle?v=2"},
        {"https://host/bundles/city/c1.bundle?from=../..", nullptr, nullptr},
        {"https://host/bundles/../c1.bundle", nullptr, nullptr},
        {"https://host/bundles/city/..", nullptr, nullptr},
        {"https://host/bundles/city/", nullptr, nullptr},
        {"https://host/a\\b/c", nullptr, nullptr},
        {"c.x", nullptr, nullptr},
        {"/c.x", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        // The URL is streamed into the checks on has_value because the rows share these lines and
        // a failure would not otherwise tell which one it was.
        const auto target = game_plugins::BundleTargetOf(c.url);
        if (c.directory == nullptr)
        {
            EXPECT_FALSE(target.has_value()) << c.url;
            continue;
        }
        ASSERT_TRUE(target.has_value()) << c.url;
        EXPECT_EQ(target->directory, c.directory);
        EXPECT_EQ(target->file, c.file);
    }
}

} // namespace
