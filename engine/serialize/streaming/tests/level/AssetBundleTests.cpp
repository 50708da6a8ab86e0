// Asset bundles written by the data builder, decoded by web-stream loaders and
// registered with the persistent manager.

#include <gtest/gtest.h>

#include "engine/core/object/ClassRegistry.h"
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/AssetBundleCreateRequest.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tools/databuilder/WebStreamWriter.h"

namespace Orvex
{
namespace
{

const bool kAssetBundleRegistered = (RegisterClassWithCallbacks<AssetBundle>(), true);

const char* const kBundleFile = R"(
file "CAB-tiles"
object 1 AssetBundle
  m_Name = "tiles"
  m_PreloadTable = [ref 3]
  m_Container[0].first = "tile"
  m_Container[0].second.preloadIndex = 0
  m_Container[0].second.preloadSize = 1
  m_Container[0].second.asset = ref 2
  m_MainAsset.asset = ref 2
  m_RuntimeCompatibility = 1
object 2 TestAsset
  m_Value = 7
  m_Other = ref 3
object 3 TestAsset
  m_Value = 8
)";

std::vector<uint8_t> BundleStream(bool compressed)
{
    std::vector<BundleFileData> files{{"CAB-tiles", BuildFileBytes(kBundleFile, "CAB-tiles")}};
    WebStreamWriteOptions options;
    options.compressed = compressed;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(WriteWebStream(files, options, out, error)) << error;
    return out;
}

WebStreamLoader* DecodeInChunks(const std::vector<uint8_t>& bytes)
{
    WebStreamLoader* loader = new WebStreamLoader("", 0, 0);
    for (size_t at = 0; at < bytes.size(); at += 1000)
        loader->FeedData(bytes.data() + at, std::min<size_t>(1000, bytes.size() - at), 0);
    loader->FeedData(nullptr, 0, 1);
    loader->WaitForDecompression();
    return loader;
}

class AssetBundleTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(kAssetBundleRegistered); }
    void TearDown() override
    {
        ReleasePreloadManager();
        DestroyAllObjectsOf(TestAsset::kClassID);
        ForgetFiles({"CAB-tiles"});
    }
};

} // namespace

TEST_F(AssetBundleTest, LoadsANamedAssetFromAStreamFedInChunks)
{
    for (bool compressed : {true, false})
    {
        WebStreamLoader* loader = DecodeInChunks(BundleStream(compressed));
        ASSERT_EQ(loader->GetError(), "");
        const std::string url = "http://player:secret@127.0.0.1/bundles/tiles.orvex3d";
        AssetBundle* bundle = GetAssetBundleFromStream(loader, url, true);
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(GetAssetBundleFromStream(loader, url, true), bundle);

        Object* tile = bundle->LoadAsset("Tile", TestAsset::kClassID);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(static_cast<TestAsset*>(tile)->m_Value, 7);
        EXPECT_EQ(bundle->LoadAsset("tile", AssetBundle::kClassID), nullptr);
        EXPECT_EQ(bundle->GetMainAsset(), tile);
        std::vector<Object*> all;
        bundle->LoadAllAssets(TestAsset::kClassID, all);
        EXPECT_EQ(all.size(), 1u);

        // A second stream with the same file is refused, without the credentials in the text.
        WebStreamLoader* second = DecodeInChunks(BundleStream(compressed));
        {
            engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
            EXPECT_EQ(GetAssetBundleFromStream(second, url, true), nullptr);
            EXPECT_EQ(log.EntriesContaining("The asset bundle 'http://127.0.0.1/bundles/tiles.orvex3d' can't be loaded "
                                            "because another asset bundle with the same files are already loaded"),
                      1u);
            EXPECT_EQ(log.EntriesContaining("secret"), 0u);
        }
        second->Release();

        int tileID = tile->GetInstanceID();
        UnloadAssetBundle(bundle, true);
        EXPECT_EQ(InstanceIDToObjectNoLoad(tileID), nullptr);
        EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-tiles"));
        loader->Release();
    }
}

TEST_F(AssetBundleTest, UnloadWithoutObjectsKeepsLoadedAssets)
{
    WebStreamLoader* loader = DecodeInChunks(BundleStream(true));
    AssetBundle* bundle = GetAssetBundleFromStream(loader, "tiles", true);
    ASSERT_NE(bundle, nullptr);
    Object* tile = bundle->LoadAsset("tile", TestAsset::kClassID);
    ASSERT_NE(tile, nullptr);
    int tileID = tile->GetInstanceID();
    UnloadAssetBundle(bundle, false);
    EXPECT_EQ(InstanceIDToObjectNoLoad(tileID), tile);
    loader->Release();
}

TEST_F(AssetBundleTest, StreamsThatAreNoBundleAreRefused)
{
    std::vector<BundleFileData> files{{"level0", {1, 2, 3}}, {"sharedassets0.assets", {4}}};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteWebStream(files, WebStreamWriteOptions(), bytes, error));
    WebStreamLoader* loader = DecodeInChunks(bytes);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    EXPECT_EQ(GetAssetBundleFromStream(loader, "x", true), nullptr);
    EXPECT_EQ(log.EntriesContaining("The orvex3d file is not a valid asset bundle."), 1u);
    loader->Release();
}

TEST_F(AssetBundleTest, CreationFromMemory)
{
    std::vector<uint8_t> bytes = BundleStream(true);
    AssetBundleCreateRequest* request = CreateAssetBundleFromMemory(bytes.data(), bytes.size());
    for (int i = 0; i < 2000 && !request->IsDone(); ++i)
        UpdatePreloadingPerFrame();
    ASSERT_TRUE(request->IsDone());
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    Object* bundle = InstanceIDToObjectNoLoad(request->GetAssetBundleInstanceID());
    ASSERT_NE(bundle, nullptr);
    Object* tile = static_cast<AssetBundle*>(bundle)->LoadAsset("tile", TestAsset::kClassID);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(static_cast<TestAsset*>(tile)->m_Value, 7);

    // The same bytes again while the first bundle is loaded: no bundle.
    AssetBundleCreateRequest* again = CreateAssetBundleFromMemory(bytes.data(), bytes.size());
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    for (int i = 0; i < 2000 && !again->IsDone(); ++i)
        UpdatePreloadingPerFrame();
    EXPECT_EQ(again->GetAssetBundleInstanceID(), 0);
    EXPECT_EQ(log.EntriesContaining("another asset bundle with the same files"), 1u);
    again->Release();

    UnloadAssetBundle(static_cast<AssetBundle*>(bundle), true);
    request->Release();

    struct Case
    {
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<uint8_t> otherSignature = bytes;
    otherSignature[5] = 'Z';
    const Case cases[] = {
        {otherSignature, "Error parsing asset bundle"},
        {std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20), "Asset bundle is incomplete"},
    };
    for (const Case& c : cases)
    {
        engine_test::ConsoleCapture refused(engine_test::LogEntries::kCollect);
        AssetBundleCreateRequest* bad = CreateAssetBundleFromMemory(c.bytes.data(), c.bytes.size());
        EXPECT_TRUE(bad->IsDone());
        EXPECT_EQ(bad->GetAssetBundleInstanceID(), 0);
        EXPECT_EQ(refused.EntriesContaining(c.error), 1u);
        bad->Release();
    }
}

} // namespace Orvex
