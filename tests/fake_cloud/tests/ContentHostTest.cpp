#include "tests/fake_cloud/ContentHost.h"
#include "tests/fake_cloud/LocalCloud.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using fakecloud::ContentHost;
using fakecloud::LocalCloud;

class Folder
{
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "content-host-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }
    void write(const std::string& place, const std::string& bytes) const
    {
        fs::create_directories((fs::path(m_path) / place).parent_path());
        std::ofstream(fs::path(m_path) / place, std::ios::binary) << bytes;
    }

private:
    std::string m_path;
};

// A game folder's Raw layout: bundles at the top and one folder down, and
// things that are not bundles beside them.
void writeRawFolder(const Folder& content)
{
    content.write("race.bundle", "race-bytes");
    content.write("characters/rider_a.bundle", "rider-a");
    content.write("characters/rider_b.bundle", "rider-b");
    content.write("characters/notes.txt", "not a bundle");
    content.write("boards/board_plain.bundle", "board");
    content.write("boards/deeper/hidden.bundle", "too deep");
}

struct Client
{
    explicit Client(const LocalCloud& cloud)
        : http("127.0.0.1", std::atoi(cloud.baseUrl().c_str() + cloud.baseUrl().rfind(':') + 1))
    {
        http.set_ca_cert_path(cloud.caFile().c_str());
        http.enable_server_certificate_verification(true);
    }
    httplib::SSLClient http;
};

// The manifest names each sub-folder's bundles as a category with the
// version of their bytes; the bundles come back byte for byte at the place
// the game's bundle URL names, over the cloud's verified TLS.
TEST(ContentHostTest, ServesTheFoldersBundlesAndAManifestOfThem)
{
    Folder state;
    Folder content;
    writeRawFolder(content);
    LocalCloud::Settings settings;
    settings.stateFolder = state.path() + "/state";
    settings.contentFolder = content.path();
    LocalCloud cloud(settings);
    Client client(cloud);

    const auto manifest = client.http.Get("/api/bundles/manifest.json");
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->status, 200);
    const nlohmann::json listed = nlohmann::json::parse(manifest->body);
    EXPECT_EQ(listed["manifest"][0]["version"], 1);
    EXPECT_TRUE(listed["bundles"].empty());
    const nlohmann::json expected = {
        {"characters",
         {{"rider_a", {{"version", ContentHost::versionOf("rider-a")}}},
          {"rider_b", {{"version", ContentHost::versionOf("rider-b")}}}}},
        {"boards", {{"board_plain", {{"version", ContentHost::versionOf("board")}}}}}};
    EXPECT_EQ(listed["categories"], expected);

    const auto rider = client.http.Get("/api/bundles/characters/rider_a.bundle");
    ASSERT_TRUE(rider);
    EXPECT_EQ(rider->status, 200);
    EXPECT_EQ(rider->body, "rider-a");
    const auto race = client.http.Get("/api/bundles/race.bundle");
    ASSERT_TRUE(race);
    EXPECT_EQ(race->body, "race-bytes");
    // The folder's own bundles also where the game's loader asks for its shared ones.
    const auto shared = client.http.Get("/api/bundles/shared/race.bundle");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->status, 200);
    EXPECT_EQ(shared->body, "race-bytes");
    for (const char* place : {"characters/notes.txt", "boards/deeper/hidden.bundle", "../state/client.json",
                              "shared/characters/rider_a.bundle",
                              "characters/missing.bundle", "boards/%2E%2E/race.bundle"})
    {
        const auto refused = client.http.Get(std::string("/api/bundles/") + place);
        ASSERT_TRUE(refused) << place;
        EXPECT_EQ(refused->status, 404) << place;
    }
}

// A bundle removed after start is a 404, not an empty success; one damaged
// after start is served as it is now (the game must judge the bytes).
TEST(ContentHostTest, ABundleChangedAfterStartIsServedAsItIsNow)
{
    Folder state;
    Folder content;
    writeRawFolder(content);
    LocalCloud::Settings settings;
    settings.stateFolder = state.path() + "/state";
    settings.contentFolder = content.path();
    LocalCloud cloud(settings);
    Client client(cloud);

    fs::remove(fs::path(content.path()) / "characters/rider_b.bundle");
    content.write("characters/rider_a.bundle", "damaged");
    const auto removed = client.http.Get("/api/bundles/characters/rider_b.bundle");
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->status, 404);
    const auto damaged = client.http.Get("/api/bundles/characters/rider_a.bundle");
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->status, 200);
    EXPECT_EQ(damaged->body, "damaged");
}

// The cards' pictures come from the folder's "cards" folder and the timed
// events' from its "events" folder (named by the event's id alone), the
// shared video's from its "share" folder, where the game asks for them, as
// pictures; the manifest stays the bundles'.
// What is not a picture of those folders is refused, and so is a picture
// removed after the start.
TEST(ContentHostTest, ServesTheCardsAndEventsPicturesBesideTheBundles)
{
    Folder state;
    Folder content;
    writeRawFolder(content);
    content.write("cards/spring.png", "spring-picture");
    content.write("cards/autumn.png", "autumn-picture");
    content.write("cards/notes.txt", "not a picture");
    content.write("cards/deeper/hidden.png", "too deep");
    content.write("characters/rider_a.png", "not a card");
    content.write("events/winter_sprint", "winter-picture");
    content.write("events/notes.txt", "not an event's picture");
    content.write("share/video.png", "video-picture");
    content.write("share/notes.txt", "not the video's picture");
    LocalCloud::Settings settings;
    settings.stateFolder = state.path() + "/state";
    settings.contentFolder = content.path();
    LocalCloud cloud(settings);
    Client client(cloud);

    const auto manifest = client.http.Get("/api/bundles/manifest.json");
    ASSERT_TRUE(manifest);
    const nlohmann::json listed = nlohmann::json::parse(manifest->body);
    EXPECT_FALSE(listed["categories"].contains("cards"));
    EXPECT_FALSE(listed["categories"].contains("events"));
    EXPECT_FALSE(listed["categories"].contains("share"));
    EXPECT_EQ(listed["categories"].size(), 2u);

    const auto spring = client.http.Get("/api/bundles/cards/spring.png");
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->status, 200);
    EXPECT_EQ(spring->body, "spring-picture");
    EXPECT_EQ(spring->get_header_value("Content-Type"), "image/png");
    const auto winter = client.http.Get("/api/bundles/events/winter_sprint");
    ASSERT_TRUE(winter);
    EXPECT_EQ(winter->status, 200);
    EXPECT_EQ(winter->body, "winter-picture");
    EXPECT_EQ(winter->get_header_value("Content-Type"), "image/png");

    const auto video = client.http.Get("/api/bundles/share/video.png");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->status, 200);
    EXPECT_EQ(video->body, "video-picture");
    EXPECT_EQ(video->get_header_value("Content-Type"), "image/png");

    fs::remove(fs::path(content.path()) / "cards/autumn.png");
    for (const char* place : {"cards/autumn.png", "cards/notes.txt", "cards/deeper/hidden.png", "cards/missing.png",
                              "characters/rider_a.png", "cards/%2E%2E/race.bundle", "events/notes.txt",
                              "events/spring_sprint", "events/winter_sprint.png", "share/notes.txt",
                              "share/missing.png"})
    {
        const auto refused = client.http.Get(std::string("/api/bundles/") + place);
        ASSERT_TRUE(refused) << place;
        EXPECT_EQ(refused->status, 404) << place;
    }
}

// Versions are positive, never the version the game assumes for a bundle it
// never installed, and differ for different bytes.
TEST(ContentHostTest, VersionsFollowTheBytes)
{
    for (const char* bytes : {"", "a", "rider-a", "rider-b"})
    {
        EXPECT_GE(ContentHost::versionOf(bytes), 2) << bytes;
        EXPECT_EQ(ContentHost::versionOf(bytes), ContentHost::versionOf(bytes));
    }
    EXPECT_NE(ContentHost::versionOf("rider-a"), ContentHost::versionOf("rider-b"));
}

// Without a content folder there is no bundle host.
TEST(ContentHostTest, NoFolderServesNoBundles)
{
    Folder state;
    LocalCloud::Settings settings;
    settings.stateFolder = state.path() + "/state";
    LocalCloud cloud(settings);
    Client client(cloud);
    const auto manifest = client.http.Get("/api/bundles/manifest.json");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->status, 404);
}

} // namespace
