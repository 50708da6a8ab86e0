/*
 * Checks how asset descriptions are parsed, which names are accepted, and how whole loads behave
 * against a scripted cloud. The load tests script the description and file answers first, then
 * start a load through the fixture, which pumps the main-thread calls until a callback reports the
 * end. They then compare the collected outcome with the files on disk, the registry hashes and the
 * requests the cloud received. Parser and name tests need none of that setup.
 */
#include "cloud/framework/io/AppData.h"
#include "cloud/storage/Assets.h"
#include "cloud/storage/AssetsJsonParser.h"
#include "cloud/storage/RegistryValues.h"
#include "cloud/storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using storagetest::pumpUntil;
using tmv::Assets;
using tmv::AssetsJsonParser;

// Passing false as the second Assets argument leads to the first path, true to the second. The
// tests use them both to script answers and to look up what was requested.
const char OLD_INFO[] = "/api/assets/2.0/asset";
const char NEW_INFO[] = "/api/moxtern/1/apps/client-1/assets";

// Returns "" when the body is accepted, so a case that should be refused then fails its comparison
// with the expected message.
std::string parseFailure(const std::string& body)
{
    try
    {
        AssetsJsonParser::toAssetInfo(body);
    }
    catch (const tmv::CloudServiceException& e)
    {
        return e.what();
    }
    return "";
}

TEST(AssetsJsonParser, DescriptionsAndTheirRefusals)
{
    // Two elements share the name "a" and the first one wins. It has no "cdnURL", so "url" is used
    // instead; its size 12.7 is cut to 12, and its numeric "os" reads as empty.
    const auto map = AssetsJsonParser::toAssetInfo(
        R"({"assets":[{"name":"a","hash":"h","url":"u","size":12.7,"os":5},)"
        R"({"name":"a","hash":"x","cdnURL":"c","size":1},{"name":"b","hash":"","cdnURL":"c","size":4294967296,)"
        R"("os":"ios","distributionChannel":"d","clientVersion":"1"}]})");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("a").cdnURL, "u");
    EXPECT_EQ(map.at("a").size, 12u);
    EXPECT_EQ(map.at("a").os, "");
    // 4294967296 is 2^32, one more than 32 bits can hold, and is expected to read as 0. The empty
    // hash of "b" is accepted, while a missing one is refused below.
    EXPECT_EQ(map.at("b").size, 0u);
    EXPECT_EQ(map.at("b").clientVersion, "1");
    EXPECT_TRUE(AssetsJsonParser::toAssetInfo(R"({"assets":[]})").empty());
    // One bad element refuses the whole answer, even after a good one. A "cdnURL" that is present
    // but empty is refused as well, without falling back to the "url" beside it.
    const struct
    {
        const char* body;
        const char* message;
    } cases[] = {
        {"{}", "Could not parse Asset info response from server"},
        {R"({"assets":[{"name":"a","hash":"h","url":"u","size":"1"}]})",
         "Could not parse Asset info response from server"},
        {R"({"assets":[{"name":"a","hash":"h","url":"u","size":1},{"name":"b","url":"u","size":1}]})",
         "Could not parse Asset info response from server"},
        {R"({"assets":[{"name":"","hash":"h","url":"u","size":1}]})", "Received empty asset id from server"},
        {R"({"assets":[{"name":"a","hash":"h","cdnURL":"","url":"u","size":1}]})",
         "Received empty asset URL from server"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFailure(c.body), c.message) << c.body;
    // Repeated and empty names are kept in their order, but a single entry that is not a string
    // refuses the list.
    EXPECT_EQ(AssetsJsonParser::toFailedAssets(R"({"failedAssets":["x","x",""]})"),
              (std::vector<std::string>{"x", "x", ""}));
    EXPECT_THROW(AssetsJsonParser::toFailedAssets(R"({"failedAssets":["x",1]})"), tmv::CloudServiceException);
}

TEST(AssetNames, PathsOutsideTheFolderAreRefused)
{
    // Two dots in a row are refused anywhere, even inside "x..y"; single dots, as in "x.y.z", are
    // fine.
    for (const char* name : {"", "a/b", "..", "../x", "a\\b", "x..y", "tab\t"})
        EXPECT_FALSE(Assets::isSafeName(name)) << name;
    for (const char* name : {"a", "level.pack", "a b", "x.y.z"})
        EXPECT_TRUE(Assets::isSafeName(name)) << name;
}

class AssetsTest : public storagetest::SignedInFixture
{
protected:
    // A successful load leaves code at 0 and message empty, so the tests take an empty message as
    // success. Both end callbacks set done last, and progress collects the running byte counts.
    struct Outcome
    {
        std::map<std::string, std::string> paths;
        std::vector<std::string> failed;
        int code = 0;
        std::string message;
        std::vector<double> progress;
        bool done = false;
    };

    // Name and hash are pasted in without JSON escaping, so they must not hold quotes or
    // backslashes. The address matches the path scripted by serveFile. The size is only what the
    // description declares and may differ from the served content.
    std::string describe(const std::string& name, const std::string& hash, size_t size)
    {
        return R"({"name":")" + name + R"(","hash":")" + hash + R"(","cdnURL":")" + cloud.baseUrl("files") + "/" +
               name + R"(","size":)" + std::to_string(size) + "}";
    }

    void serveFile(const std::string& name, const std::string& content)
    {
        cloud.script("GET", "/files/" + name, {identitytest::answer(200, content)});
    }

    Outcome load(Assets& assets, const std::vector<std::string>& names)
    {
        // The callbacks fill this local by reference, so the pump below has to see done before it
        // goes out of scope.
        Outcome out;
        assets.load(
            names,
            [&out](const std::map<std::string, std::string>& paths)
            {
                out.paths = paths;
                out.done = true;
            },
            [&out](const std::vector<std::string>&, const std::vector<std::string>& failed, int code,
                   const std::string& message)
            {
                out.failed = failed;
                out.code = code;
                out.message = message;
                out.done = true;
            },
            [&out](const std::map<std::string, std::string>&, const std::vector<std::string>&, double,
                   double current) { out.progress.push_back(current); });
        EXPECT_TRUE(pumpUntil([&out] { return out.done; }));
        return out;
    }

    // Binary mode returns the bytes as stored. A file that cannot be opened gives "", so comparing
    // with real content also proves that the file exists.
    std::string fileText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(AssetsTest, AFirstLoadDownloadsAndASecondReusesTheIntactCopy)
{
    // The declared sizes match the served texts, 5 bytes for "alpha" and 3 for "bee", which gives
    // the final progress of 8.
    cloud.script("GET", OLD_INFO,
                 {identitytest::answer(200, R"({"assets":[)" + describe("a", "h1", 5) + "," + describe("b", "h2", 3) +
                                                "]}")},
                 true);
    serveFile("a", "alpha");
    serveFile("b", "bee");
    Assets assets(user(), false);
    EXPECT_EQ(assets.get("a"), "");
    const Outcome first = load(assets, {"a", "b"});
    ASSERT_TRUE(first.message.empty()) << first.message;
    const std::string path = home.documents() + "/assets_service/a";
    EXPECT_EQ(first.paths.at("a"), path);
    EXPECT_EQ(fileText(path), "alpha");
    // The hash is kept in the registry under "assets#" and the asset's name.
    EXPECT_EQ(tmv::getRegistryValue("assets#a"), "h1");
    EXPECT_EQ(assets.get("a"), path);
    EXPECT_EQ(assets.getChecksum("b"), "h2");
    // Each name travels as a query parameter of its own.
    EXPECT_EQ(cloud.received("GET", OLD_INFO)[0].query,
              (fakecloud::Pairs{{"assetNames", "a"}, {"assetNames", "b"}}));
    ASSERT_FALSE(first.progress.empty());
    EXPECT_NE(first.progress.front(), 0.0) << "the first 0 is not posted";
    EXPECT_EQ(first.progress.back(), 8.0);

    const Outcome second = load(assets, {"a", "b"});
    ASSERT_EQ(second.paths.size(), 2u);
    EXPECT_EQ(cloud.count("GET", "/files/a") + cloud.count("GET", "/files/b"), 2u) << "nothing downloaded again";
    // Reused copies count towards progress too: 5 after "a", then 5 + 3 = 8 after "b".
    EXPECT_EQ(second.progress, (std::vector<double>{5.0, 8.0}));
}

TEST_F(AssetsTest, AShortDownloadKeepsTheOldCopyAndFailsTheLoad)
{
    // The second description changes the hash, so the local copy no longer matches, and declares 9
    // bytes where "short" delivers 5.
    cloud.script("GET", OLD_INFO, {identitytest::answer(200, R"({"assets":[)" + describe("a", "h1", 5) + "]}"),
                                   identitytest::answer(200, R"({"assets":[)" + describe("a", "h2", 9) + "]}")},
                 true);
    serveFile("a", "alpha");
    Assets assets(user(), false);
    ASSERT_TRUE(load(assets, {"a"}).message.empty());
    serveFile("a", "short");
    const Outcome failed = load(assets, {"a"});
    EXPECT_EQ(failed.message, "Incorrect file size");
    EXPECT_EQ(failed.code, -1);
    // The old file and its old hash must survive together, as a later load judges the copy by that
    // hash. The partial file in the download folder must be gone.
    EXPECT_EQ(fileText(home.documents() + "/assets_service/a"), "alpha");
    EXPECT_EQ(tmv::getRegistryValue("assets#a"), "h1");
    EXPECT_FALSE(std::filesystem::exists(home.documents() + "/assets_service.download/a"));
}

TEST_F(AssetsTest, UnsafeNamesFromCallerOrServerTouchNoFile)
{
    Assets assets(user(), false);
    const Outcome fromCaller = load(assets, {"../escape"});
    EXPECT_EQ(fromCaller.code, -1);
    // The caller's name is refused before the service is asked for descriptions.
    EXPECT_EQ(cloud.count("GET", OLD_INFO), 0u);
    EXPECT_EQ(assets.get("../Documents"), "");

    // Here the caller's name is fine, but the server answers with "..", so names from the answer
    // have to be checked as well.
    cloud.script("GET", OLD_INFO, {identitytest::answer(200, R"({"assets":[)" + describe("..", "h", 1) + "]}")},
                 true);
    const Outcome fromServer = load(assets, {"ok"});
    EXPECT_NE(fromServer.message, "");
    EXPECT_FALSE(std::filesystem::exists(home.documents() + "/assets_service/ok"));
}

TEST_F(AssetsTest, TheNewServiceRefusesAWholeCallWithAMissingName)
{
    // The 404 answer still carries a body, and its "failedAssets" list is what reaches the error
    // callback.
    cloud.script("GET", NEW_INFO,
                 {identitytest::answer(404, R"({"assets":[)" + describe("a", "h", 5) +
                                                R"(],"failedAssets":["gone"]})")},
                 true);
    serveFile("a", "alpha");
    Assets assets(user(), true);
    EXPECT_TRUE(assets.isSegmentation());
    const Outcome out = load(assets, {"a", "gone"});
    EXPECT_EQ(out.code, -1);
    EXPECT_EQ(out.message, "Assets not found");
    EXPECT_EQ(out.failed, (std::vector<std::string>{"gone"}));
    // "a" could have been downloaded, but one missing name stops the call before any file is
    // requested.
    EXPECT_EQ(cloud.count("GET", "/files/a"), 0u);
    EXPECT_EQ(cloud.received("GET", NEW_INFO)[0].query, (fakecloud::Pairs{{"name", "a"}, {"name", "gone"}}));
}

TEST_F(AssetsTest, AnEmptyAddressFailsTheNewLoadWithItsMessage)
{
    cloud.script("GET", NEW_INFO,
                 {identitytest::answer(200, R"({"assets":[{"name":"a","hash":"h","cdnURL":"","size":1}],)"
                                            R"("failedAssets":[]})")},
                 true);
    Assets assets(user(), true);
    const Outcome out = load(assets, {"a"});
    // An unusable description is reported with -100, unlike the -1 of a missing asset.
    EXPECT_EQ(out.code, -100);
    EXPECT_EQ(out.message, "Received empty asset URL from server");
}

TEST_F(AssetsTest, MetadataArrivesWithoutDownloads)
{
    // Without a list of names the old service is asked on a separate path. No file is scripted,
    // since only the description is needed.
    cloud.script("GET", "/api/assets/2.0/allassets",
                 {identitytest::answer(200, R"({"assets":[)" + describe("a", "h", 5) + "]}")}, true);
    Assets assets(user(), false);
    Assets::AssetInfoMap got;
    bool done = false;
    assets.loadMetadata(
        [&](const Assets::AssetInfoMap& map)
        {
            got = map;
            done = true;
        },
        [&](const std::vector<std::string>&, const std::vector<std::string>&, int, const std::string&)
        { done = true; });
    // Both callbacks set done, so a failure ends the wait too and then shows up as an empty map.
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got.at("a").size, 5u);
    EXPECT_THROW(Assets(nullptr, true), tmv::CloudServiceException);
}

} // namespace
