#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Files.h"
#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "engine/serialize/streaming/tests/StreamTestData.h"
#include "engine/serialize/streaming/tests/TempDataHome.h"
#include "tests/support/engine/ConsoleCapture.h"

namespace Orvex
{
namespace
{

// Owns the producer's reference.
struct LoaderRef
{
    explicit LoaderRef(WebStreamLoader* l) : loader(l) {}
    ~LoaderRef() { loader->Release(); }
    WebStreamLoader* operator->() const { return loader; }
    WebStreamLoader* loader;
};

void ExpectFilesMatch(const FileStream& stream, const std::vector<BundleFileData>& files)
{
    ASSERT_EQ(stream.GetFiles().size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        const WebStreamFileEntry& entry = stream.GetFiles()[i];
        EXPECT_EQ(entry.name, files[i].name);
        std::vector<uint8_t> bytes(entry.end - entry.start);
        entry.blocks->Read(entry.start, bytes.data(), uint32_t(bytes.size()));
        EXPECT_EQ(bytes, files[i].bytes) << entry.name;
    }
}

// Feeds the file in uneven runs from another thread, as a download would.
void FeedLikeADownload(WebStreamLoader* loader, const std::vector<uint8_t>& file, size_t stopAt)
{
    size_t at = 0;
    for (size_t run = 7000; at < stopAt; run = run * 3 % 90001 + 1000)
    {
        size_t count = std::min(run, stopAt - at);
        loader->FeedData(file.data() + at, count, 0);
        at += count;
    }
    loader->FeedData(nullptr, 0, 1);
}

} // namespace

class WebStreamLoaderTest : public TempDataHomeTest
{
};

TEST_F(WebStreamLoaderTest, WholeFileAtOnceDecodesIntoMemory)
{
    const std::vector<BundleFileData> files = SampleBundleFiles();
    for (bool compressed : {true, false})
    {
        SampleWebStream sample = MakeSampleWebStream(files, compressed);
        LoaderRef loader(new WebStreamLoader("", 0, 0));
        EXPECT_EQ(loader->FeedData(sample.file.data(), sample.file.size(), 1), 1);
        loader->WaitForDecompression();
        EXPECT_EQ(loader->GetError(), "");
        EXPECT_TRUE(loader->IsReady());
        EXPECT_TRUE(loader->IsDone());
        EXPECT_FLOAT_EQ(loader->GetDownloadProgress(), 1.0f);
        ASSERT_NE(loader->GetStream(), nullptr);
        EXPECT_EQ(loader->GetStream()->GetKind(), compressed ? kCompressedMemoryStream : kUncompressedMemoryStream);
        ExpectFilesMatch(*loader->GetStream(), files);
    }
}

TEST_F(WebStreamLoaderTest, ChunkedDownloadWithCRCIsDoneOnlyWhenFinished)
{
    const std::vector<BundleFileData> files = SampleBundleFiles();
    SampleWebStream sample = MakeSampleWebStream(files, true);
    LoaderRef loader(new WebStreamLoader("", 0, ComputeBundleCRC(files)));
    EXPECT_FLOAT_EQ(loader->GetDownloadProgress(), 0.0f);
    std::thread producer(FeedLikeADownload, loader.loader, std::cref(sample.file), sample.file.size());
    float lastProgress = 0.0f;
    for (int frame = 0; frame < 400 && !loader->IsDone(); ++frame)
    {
        UpdateAllWebStreamLoaders();
        float progress = loader->GetDownloadProgress();
        EXPECT_GE(progress, lastProgress);
        lastProgress = progress;
        if (loader->IsReady() && !loader->IsFinished())
        {
            EXPECT_FALSE(loader->IsDone());
        }
        ThreadSleep(0.01);
    }
    producer.join();
    EXPECT_TRUE(loader->IsDone());
    EXPECT_TRUE(loader->IsFinished());
    EXPECT_FALSE(loader->IsFailed()) << loader->GetError();
    ExpectFilesMatch(*loader->GetStream(), files);
}

TEST_F(WebStreamLoaderTest, FailuresEndTheLoaderWithTheirText)
{
    const std::vector<BundleFileData> files = SampleBundleFiles();
    SampleWebStream sample = MakeSampleWebStream(files, true);
    uint32_t crc = ComputeBundleCRC(files);
    char mismatch[160];
    std::snprintf(mismatch, sizeof(mismatch),
                  "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle", crc + 1,
                  crc);
    std::vector<uint8_t> notAStream(200000, 'x');
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t crc;
        std::string error;
    };
    const Case cases[] = {
        {"short", std::vector<uint8_t>(sample.file.begin(), sample.file.end() - 100), 0, "Bad file length."},
        {"not a stream", notAStream, 0, "Invalid Orvex Web File (Can't parse header)."},
        {"empty download", {}, 0, "Invalid Orvex Web File (Can't parse header)."},
        {"wrong crc", sample.file, crc + 1, mismatch},
    };
    for (const Case& c : cases)
    {
        LoaderRef loader(new WebStreamLoader("", 0, c.crc));
        loader->FeedData(c.bytes.data(), c.bytes.size(), 1);
        loader->WaitForDecompression();
        EXPECT_TRUE(loader->IsFailed()) << c.what;
        EXPECT_TRUE(loader->IsDone()) << c.what;
        EXPECT_EQ(loader->GetError(), c.error) << c.what;
    }
}

TEST_F(WebStreamLoaderTest, HeaderLargerThanTheFirstChunkOfARunningDownload)
{
    SampleWebStream sample = MakeSampleWebStream(SampleBundleFiles(), true);
    std::vector<uint8_t> file(sample.file.begin(), sample.file.begin() + 20);
    // Claim a header of 200,000 bytes: the first full chunk cannot hold it.
    uint32_t huge = 200000;
    size_t headerSizeAt = 9 + 4 + sample.header.playerVersion.size() + 1 + sample.header.engineVersion.size() + 1 + 4;
    file.assign(sample.file.begin(), sample.file.end());
    file[headerSizeAt] = uint8_t(huge >> 24);
    file[headerSizeAt + 1] = uint8_t(huge >> 16);
    file[headerSizeAt + 2] = uint8_t(huge >> 8);
    file[headerSizeAt + 3] = uint8_t(huge);
    file.resize(300000, 0);
    LoaderRef loader(new WebStreamLoader("", 0, 0));
    loader->FeedData(file.data(), WebStreamLoader::kChunkSize + 10, 0);
    for (int i = 0; i < 200 && !loader->IsFailed(); ++i)
        ThreadSleep(0.01);
    EXPECT_EQ(loader->GetError(), "Invalid Orvex Web File (Can't parse header).");
    // Bytes fed after the failure are dropped without blocking.
    loader->FeedData(file.data(), file.size(), 1);
}

TEST_F(WebStreamLoaderTest, ProgressForALevelOutOfRangeIsAnError)
{
    SampleWebStream sample = MakeSampleWebStream(SampleBundleFiles(), false);
    LoaderRef loader(new WebStreamLoader("", 0, 0));
    loader->FeedData(sample.file.data(), sample.file.size(), 1);
    loader->WaitForDecompression();
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    EXPECT_EQ(loader->GetProgressForLevel(1), 0.0f);
    EXPECT_EQ(loader->GetProgressForLevel(-1), 0.0f);
    EXPECT_EQ(log.EntriesContaining("GetProgressForLevel level index is out of range"), 2u);
    EXPECT_EQ(loader->GetProgressForLevel(0), 1.0f);
}

TEST_F(WebStreamLoaderTest, CachedDownloadCommitsAnEntry)
{
    const std::vector<BundleFileData> files = SampleBundleFiles();
    const std::string url = "http://user:pw@127.0.0.1/bundles/tiles.orvex3d?sig=abc";
    for (bool compressed : {true, false})
    {
        SampleWebStream sample = MakeSampleWebStream(files, compressed);
        BundleCache& cache = Cache();
        std::string entry = cache.GetPath(cache.GetFolderName(url, 2), false);
        {
            LoaderRef loader(new WebStreamLoader(url, 2, 0));
            std::thread producer(FeedLikeADownload, loader.loader, std::cref(sample.file), sample.file.size());
            producer.join();
            loader->WaitForDecompression();
            EXPECT_EQ(loader->GetError(), "");
            EXPECT_TRUE(loader->IsReady());
            EXPECT_EQ(loader->GetStream()->GetKind(),
                      compressed ? kCompressedDiskCacheStream : kUncompressedDiskCacheStream);
        }
        int time = 0;
        std::vector<std::string> names;
        ASSERT_TRUE(ReadEntryInfo(entry, time, names));
        ASSERT_EQ(names.size(), files.size());
        for (const BundleFileData& file : files)
        {
            std::string text;
            ASSERT_TRUE(ReadFileToString(text, AppendPathName(entry, file.name)));
            EXPECT_EQ(std::vector<uint8_t>(text.begin(), text.end()), file.bytes);
        }
        std::set<std::string> temp;
        ListDirectoryEntries(GetCacheSubPath("Temp", false), temp);
        EXPECT_TRUE(temp.empty());
        ASSERT_EQ(cache.GetIndex().size(), 1u); // the second commit replaced the first
        EXPECT_EQ(cache.GetIndex()[0].path, entry);
    }
}

TEST_F(WebStreamLoaderTest, FullCacheFallsBackToMemory)
{
    const std::vector<BundleFileData> files = SampleBundleFiles();
    SampleWebStream sample = MakeSampleWebStream(files, true);
    GetCachingManager().SetCurrentCache("Shared", 1000, false);
    Cache();
    LoaderRef loader(new WebStreamLoader("http://127.0.0.1/tiles.orvex3d", 1, 0));
    loader->FeedData(sample.file.data(), sample.file.size(), 1);
    loader->WaitForDecompression();
    EXPECT_EQ(loader->GetError(), "");
    EXPECT_EQ(loader->GetCacheUrl(), "");
    EXPECT_EQ(loader->GetStream()->GetKind(), kCompressedMemoryStream);
    ExpectFilesMatch(*loader->GetStream(), files);
    std::set<std::string> temp;
    ListDirectoryEntries(GetCacheSubPath("Temp", false), temp);
    EXPECT_TRUE(temp.empty());
}

TEST_F(WebStreamLoaderTest, ReleasedHalfWayLeavesNothingInTheCache)
{
    SampleWebStream sample = MakeSampleWebStream(SampleBundleFiles(), false);
    BundleCache& cache = Cache();
    const std::string url = "http://127.0.0.1/half.orvex3d";
    WebStreamLoader* loader = new WebStreamLoader(url, 0, 0);
    loader->FeedData(sample.file.data(), WebStreamLoader::kChunkSize * 2, 0);
    for (int i = 0; i < 200 && loader->GetStream() == nullptr; ++i)
        ThreadSleep(0.01);
    ASSERT_NE(loader->GetStream(), nullptr);
    loader->Release(); // the thread is waiting for more data
    std::set<std::string> temp;
    ListDirectoryEntries(GetCacheSubPath("Temp", false), temp);
    EXPECT_TRUE(temp.empty());
    EXPECT_FALSE(IsDirectoryCreated(cache.GetPath(cache.GetFolderName(url, 0), false)));
}

} // namespace Orvex
