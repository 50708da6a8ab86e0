// Cached downloads against a loopback HTTP server started by the test.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/base/Files.h"
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/WWWCached.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "engine/serialize/streaming/internal/CachedBundleLoad.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tools/databuilder/WebStreamWriter.h"

namespace Orvex
{
namespace
{

const char* const kCachedBundle = R"(
file "CAB-cached"
object 1 AssetBundle
  m_Container[0].first = "car"
  m_Container[0].second.asset = ref 2
  m_RuntimeCompatibility = 1
object 2 TestAsset
  m_Value = 42
)";

class CachedDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReleaseCachingManager();
        // A download is cached only once the cache's scan has finished; the
        // tests expect caching, so they wait for the scan rather than race it.
        GetCachingManager().GetCurrentCache()->WaitForScan();

        m_Files = {{"CAB-cached", BuildFileBytes(kCachedBundle, "CAB-cached")}};
        std::string error;
        ASSERT_TRUE(WriteWebStream(m_Files, WebStreamWriteOptions(), m_Stream, error)) << error;
        m_Server.Get("/bundles/cars.orvex3d",
                     [this](const httplib::Request&, httplib::Response& response)
                     {
                         ++m_Hits;
                         response.set_content(std::string(m_Stream.begin(), m_Stream.end()),
                                              "application/octet-stream");
                     });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0);
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        for (int i = 0; i < 500 && !m_Server.is_running(); ++i)
            ThreadSleep(0.002);
        m_Url = "http://127.0.0.1:" + std::to_string(m_Port) + "/bundles/cars.orvex3d?session=abc";
    }
    void TearDown() override
    {
        m_Server.stop();
        m_Thread.join();
        ReleasePreloadManager();
        ReleaseCachingManager();
        DestroyAllObjectsOf(TestAsset::kClassID);
        ForgetFiles({"CAB-cached"});
    }

    // Polls as the player loop and a script would.
    void Pump(WWW* request)
    {
        for (int frame = 0; frame < 2000 && !request->IsDone(); ++frame)
        {
            UpdateAllWebStreamLoaders();
            UpdatePreloadingPerFrame();
            ThreadSleep(0.002);
        }
        ASSERT_TRUE(request->IsDone());
    }

    // Requests the bundle, checks its asset and unloads it.
    void LoadAndCheck(uint32_t crc)
    {
        WWWCached* request = new WWWCached(m_Url, 1, crc);
        Pump(request);
        EXPECT_EQ(request->GetError(), "");
        EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
        AssetBundle* bundle = request->GetCachedAssetBundle();
        ASSERT_NE(bundle, nullptr);
        Object* car = bundle->LoadAsset("Car", TestAsset::kClassID);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(static_cast<TestAsset*>(car)->m_Value, 42);
        UnloadAssetBundle(bundle, true);
        request->Release();
    }

    std::string EntryFolder()
    {
        BundleCache& cache = *GetCachingManager().GetCurrentCache();
        return cache.GetPath(cache.GetFolderName(m_Url, 1), false);
    }

    const engine_test::ScopedDataHome m_Home;
    std::vector<BundleFileData> m_Files;
    std::vector<uint8_t> m_Stream;
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    std::string m_Url;
    std::atomic<int> m_Hits{0};
};

} // namespace

TEST_F(CachedDownloadTest, FirstRequestDownloadsIntoTheCacheAndTheNextIsServedFromDisk)
{
    LoadAndCheck(0);
    EXPECT_EQ(m_Hits.load(), 1);
    std::string entry = EntryFolder();
    EXPECT_EQ(GetLastPathNameComponent(entry).size(), 40u);
    EXPECT_EQ(GetLastPathNameComponent(ParentPathOf(entry)), "Shared");
    EXPECT_TRUE(IsFileCreated(AppendPathName(entry, "__info")));
    EXPECT_TRUE(IsFileCreated(AppendPathName(entry, "CAB-cached")));

    LoadAndCheck(ComputeBundleCRC(m_Files));
    EXPECT_EQ(m_Hits.load(), 1);
}

TEST_F(CachedDownloadTest, EntryFailingItsCRCIsDownloadedAgain)
{
    LoadAndCheck(0);
    std::string data = AppendPathName(EntryFolder(), "CAB-cached");
    std::string text;
    ASSERT_TRUE(ReadFileToString(text, data));
    text[text.size() - 1] ^= 0x55;
    ASSERT_TRUE(WriteFileBytes(text.data(), text.size(), data));

    LoadAndCheck(ComputeBundleCRC(m_Files));
    EXPECT_EQ(m_Hits.load(), 2);
}

TEST_F(CachedDownloadTest, SecondRequestWhileTheBundleIsLoadedConflictsWithoutDownloading)
{
    LoadAndCheck(0); // cached now
    WWWCached* first = new WWWCached(m_Url, 1, 0);
    Pump(first);
    AssetBundle* bundle = first->GetCachedAssetBundle();
    ASSERT_NE(bundle, nullptr);

    WWWCached* second = new WWWCached(m_Url, 1, 0);
    Pump(second);
    EXPECT_EQ(second->GetError(),
              "Cannot load cached AssetBundle. A file of the same name is already loaded from another AssetBundle.");
    EXPECT_EQ(second->GetDownload(), nullptr);
    EXPECT_EQ(m_Hits.load(), 1);
    {
        engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
        EXPECT_EQ(second->GetData(), nullptr);
        EXPECT_EQ(log.EntriesContaining("WWWCached data can only be accessed using the assetBundle property!"), 1u);
    }
    second->Release();
    UnloadAssetBundle(bundle, true);
    first->Release();
}

TEST_F(CachedDownloadTest, FailedCacheLoadClosesTheFilesItOpened)
{
    LoadAndCheck(0);
    std::string entry = EntryFolder();
    ASSERT_GT(WriteEntryInfo(entry, {"CAB-cached", "CAB-missing"}, CacheTimeNow()), 0u);

    AsyncCachedOrvexWebStream* lookup = CreateCachedBundleLoad(m_Url, 1, 0);
    for (int frame = 0; frame < 2000 && !lookup->IsDone(); ++frame)
        UpdatePreloadingPerFrame();
    ASSERT_TRUE(lookup->IsDone());
    EXPECT_EQ(lookup->GetError(), "Cannot load cached AssetBundle.");
    EXPECT_FALSE(lookup->HasConflict());
    EXPECT_EQ(lookup->GetResult(), 0);
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-cached"));
    lookup->Release();
}

TEST_F(CachedDownloadTest, CancellingARequestWhoseBundleWasNeverTakenUnloadsIt)
{
    LoadAndCheck(0);
    WWWCached* request = new WWWCached(m_Url, 1, 0);
    Pump(request);
    EXPECT_TRUE(GetPersistentManager().IsStreamLoaded("CAB-cached"));
    request->Cancel();
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-cached"));
    EXPECT_TRUE(request->IsDone());
    request->Release();
}

} // namespace Orvex
