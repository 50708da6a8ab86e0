#include "cloud/ads/AdsUtils.h"
#include "cloud/bindings/AdsExports.h"
#include "cloud/bindings/AdsVideoScreenExports.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/identity/tests/IdentityTestSupport.h"
#include "platform/movieplayer/MoviePlayer.h"
#include "tests/fake_cloud/AdVideo.h"
#include "tests/fake_cloud/FakeAds.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{

std::vector<std::string> g_events;

// The ads family over the bridge's identity, against the fake cloud.
class AdsBridgeTest : public identitytest::IdentityFixture
{
protected:
    AdsBridgeTest() : ads(cloud, "api") {}

    void SetUp() override
    {
        g_events.clear();
        _halvery_ads_setListenerCallbacks(nullptr, nullptr, nullptr, nullptr);
        _halvery_ads_setRendererCallbacks(nullptr, nullptr, nullptr);
        const std::string serverUrl = cloud.baseUrl("api");
        IdentityParams params{serverUrl.c_str(), identitytest::CLIENT_ID, identitytest::CLIENT_SECRET, "", "", "", "",
                              ""};
        _halvery_initializeSdk(&params, false, "", "", home.documents().c_str());
    }

    void TearDown() override
    {
        _halvery_ads_destroy();
        _halvery_destroySdk();
    }

    static bool pumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            _halvery_update(0.0f);
            std::this_thread::yield();
        }
        return true;
    }

    fakecloud::FakeAds ads;
};

TEST_F(AdsBridgeTest, CallbacksTheScriptsHaveNotSetAreSkipped)
{
    EXPECT_FALSE(_halvery_ads_showAd("drawn")); // no manager yet
    _halvery_ads_initialize();
    _halvery_ads_addPlacement("drawn", true);
    // The banner's content is ready and refused (no renderer callback).
    ASSERT_TRUE(pumpUntil([this] { return cloud.count("GET", "/api/creatives/banner.png") == 1; }));
    for (int i = 0; i < 50; ++i)
        _halvery_update(0.0f);

    _halvery_ads_setListenerCallbacks(
        [](const char* placement, int32_t state) { g_events.push_back(std::string(placement) + " " + std::to_string(state)); },
        nullptr, nullptr, nullptr);
    _halvery_ads_setRendererCallbacks(
        [](const char* placement, const char* type, uint32_t length, const uint8_t* content)
        {
            g_events.push_back(std::string(placement) + " " + type + " " +
                               std::string(reinterpret_cast<const char*>(content), length));
            return true;
        },
        nullptr, nullptr);
    _halvery_ads_refresh("drawn");
    ASSERT_TRUE(pumpUntil([] { return g_events.size() >= 2; }));
    EXPECT_EQ(g_events[0], std::string("drawn image/png \x89PNG fake banner"));
    EXPECT_EQ(g_events[1], "drawn 3");
}

// The game's screen the video is drawn on, in pixels.
constexpr int32_t VIEW_WIDTH = 480;
constexpr int32_t VIEW_HEIGHT = 320;

struct Picture
{
    int width = 0, height = 0;
    unsigned red = 0, green = 0, blue = 0; // of the picture's first pixel
    std::string overlay;
    int calls = 0;
};
Picture g_picture;

// Whether the overlay's control of that name is shown.
bool shown(const std::string& overlay, const std::string& name)
{
    const size_t at = overlay.find("\"" + name + "\":{");
    if (at == std::string::npos)
        return false;
    const size_t hidden = overlay.find("\"hidden\":", at);
    return hidden != std::string::npos && overlay.compare(hidden + 9, 5, "false") == 0;
}

// The number the overlay's control of that name holds under key ("x", "w", ...).
float valueOf(const std::string& overlay, const std::string& name, const std::string& key)
{
    const size_t at = overlay.find("\"" + name + "\":{");
    const size_t value = at == std::string::npos ? at : overlay.find("\"" + key + "\":", at);
    return value == std::string::npos ? -1.0f : std::stof(overlay.substr(value + key.size() + 3));
}

void recordPicture(int32_t width, int32_t height, const uint8_t* rgba, const char* overlay)
{
    ++g_picture.calls;
    g_picture.width = width;
    g_picture.height = height;
    if (rgba != nullptr)
    {
        g_picture.red = rgba[0];
        g_picture.green = rgba[1];
        g_picture.blue = rgba[2];
    }
    g_picture.overlay = overlay;
}

// The movie's clock moves only with the drawn frames, so a loaded machine
// cannot play the video past its skip or reward point between two frames.
double g_playbackSeconds = 0.0;
double playbackSeconds()
{
    return g_playbackSeconds;
}

// A rewardable video ad of the fake cloud for "rewarded_video", a short
// movie of the local cloud's kind; skippable after `minViewSeconds`.
class VideoAdBridgeTest : public AdsBridgeTest
{
protected:
    void SetUp() override
    {
        AdsBridgeTest::SetUp();
        g_playbackSeconds = 0.0;
        platform::SetMoviePlaybackClock(&playbackSeconds);
        g_picture = Picture();
        _halvery_ads_setListenerCallbacks(
            [](const char* placement, int32_t state)
            { g_events.push_back(std::string(placement) + " state " + std::to_string(state)); },
            nullptr, nullptr,
            [](const char* placement, int32_t result, const char*)
            { g_events.push_back(std::string(placement) + " reward " + std::to_string(result)); });
    }

    void TearDown() override
    {
        AdsBridgeTest::TearDown();
        platform::SetMoviePlaybackClock(nullptr);
    }

    void serveVideoAd(int minViewSeconds)
    {
        fakecloud::AdVideoShape shape;
        shape.seconds = 2;
        shape.width = 64;
        shape.height = 36;
        const std::string path = home.documents() + "/ad.avi";
        ASSERT_TRUE(fakecloud::writeAdVideo(path, shape));
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string url = ads.serveCreative("ad.avi", bytes, "video/x-msvideo");
        fakecloud::Answer answer;
        answer.body = R"({"type":"ad","adType":"interstitial","contentType":"video","adId":"v-1","linkId":"l-1",)"
                      R"("rewardable":"true","content":")" +
                      url + R"(","uiProperties":"{\"userClosable\":true,\"showAdsLabel\":true,)" +
                      R"(\"minViewTimeSeconds\":)" + std::to_string(minViewSeconds) + R"(}"})";
        ads.setAnswers("ad", {answer});
        _halvery_ads_initialize();
        _halvery_ads_addPlacement("rewarded_video", false);
        ASSERT_TRUE(pumpUntil([] { return has("rewarded_video state 3"); }));
    }

    static bool has(const std::string& event)
    {
        return std::find(g_events.begin(), g_events.end(), event) != g_events.end();
    }

    static int countOf(const std::string& event)
    {
        return static_cast<int>(std::count(g_events.begin(), g_events.end(), event));
    }

    // Frames of the game: the pumped clock advances by the time that passed,
    // and the screen is drawn as the scripts draw it.
    static bool drawUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            g_playbackSeconds += 0.02;
            _halvery_update(0.02f);
            _halvery_ads_drawVideoScreen(VIEW_WIDTH, VIEW_HEIGHT, recordPicture);
        }
        return true;
    }
};

// Played to its end, the video's pictures reach the scripts with their
// overlay (the ads label, the skip countdown, then the skip button), the
// reward is granted once, and then no video is on the screen.
TEST_F(VideoAdBridgeTest, AVideoPlayedToItsEndIsDrawnAndGrantsItsRewardOnce)
{
    serveVideoAd(1);
    EXPECT_FALSE(_halvery_ads_drawVideoScreen(VIEW_WIDTH, VIEW_HEIGHT, recordPicture)); // nothing shown yet
    EXPECT_EQ(g_picture.calls, 0);
    ASSERT_TRUE(_halvery_ads_showAd("rewarded_video"));
    ASSERT_TRUE(drawUntil([] { return g_picture.width > 0; }));
    EXPECT_EQ(g_picture.width, 64);
    EXPECT_EQ(g_picture.height, 36);
    // The video's dark blue field.
    EXPECT_LT(g_picture.red, 80u);
    EXPECT_GT(g_picture.blue, g_picture.red);
    EXPECT_TRUE(shown(g_picture.overlay, "adsLabel")) << g_picture.overlay;
    EXPECT_TRUE(shown(g_picture.overlay, "skipLabel")) << g_picture.overlay;
    EXPECT_FALSE(shown(g_picture.overlay, "skipButton")) << g_picture.overlay;
    ASSERT_TRUE(drawUntil([] { return shown(g_picture.overlay, "skipButton"); })) << g_picture.overlay;
    EXPECT_FALSE(shown(g_picture.overlay, "skipLabel")) << g_picture.overlay;
    EXPECT_FALSE(has("rewarded_video reward 3"));
    ASSERT_TRUE(drawUntil([] { return has("rewarded_video reward 3"); }));
    ASSERT_TRUE(drawUntil([] { return !_halvery_ads_drawVideoScreen(VIEW_WIDTH, VIEW_HEIGHT, recordPicture); }));
    for (int i = 0; i < 50; ++i)
        _halvery_update(0.02f);
    EXPECT_EQ(countOf("rewarded_video reward 3"), 1);
    EXPECT_EQ(countOf("rewarded_video reward 0"), 0);
    EXPECT_EQ(cloud.count("POST", "/api/ads/1.0/track/video"), 1);
}

// Skipped through the overlay's button before the reward point, the video
// grants nothing; taps on a hidden button or without a video do nothing.
TEST_F(VideoAdBridgeTest, ASkippedVideoGrantsNothing)
{
    _halvery_ads_tapVideoScreen(1); // no video: nothing
    serveVideoAd(0);
    ASSERT_TRUE(_halvery_ads_showAd("rewarded_video"));
    ASSERT_TRUE(drawUntil([] { return g_picture.width > 0 && shown(g_picture.overlay, "skipButton"); }));
    _halvery_ads_tapVideoScreen(1);
    ASSERT_TRUE(drawUntil([] { return !_halvery_ads_drawVideoScreen(VIEW_WIDTH, VIEW_HEIGHT, recordPicture); }));
    for (int i = 0; i < 50; ++i)
        _halvery_update(0.02f);
    EXPECT_EQ(countOf("rewarded_video reward 3"), 0);
    EXPECT_EQ(countOf("rewarded_video reward 2"), 0);
    EXPECT_EQ(cloud.count("POST", "/api/ads/1.0/track/video"), 0);
}

// The overlay fills the view it is drawn in, whatever the main screen's
// size: in a desktop window the game's screen is not the display, and
// laid out on the display the controls came out a fraction of their size,
// the countdown's digit over its box. A view of no size keeps the frame.
TEST_F(VideoAdBridgeTest, TheOverlayFillsTheViewItIsDrawnIn)
{
    serveVideoAd(1);
    ASSERT_TRUE(_halvery_ads_showAd("rewarded_video"));
    ASSERT_TRUE(drawUntil([] { return g_picture.width > 0; }));
    struct Case
    {
        int32_t width, height;
        float frameWidth, frameHeight;
    };
    for (const Case& c : {Case{640, 480, 640, 480}, Case{320, 240, 320, 240}, Case{0, 0, 320, 240}})
    {
        ASSERT_TRUE(_halvery_ads_drawVideoScreen(c.width, c.height, recordPicture));
        const std::string& overlay = g_picture.overlay;
        EXPECT_FLOAT_EQ(valueOf(overlay, "frame", "w"), c.frameWidth) << overlay;
        EXPECT_FLOAT_EQ(valueOf(overlay, "frame", "h"), c.frameHeight) << overlay;
        // The countdown keeps its size at the view's top right.
        EXPECT_FLOAT_EQ(valueOf(overlay, "skipLabel", "x"), c.frameWidth - 35) << overlay;
        EXPECT_FLOAT_EQ(valueOf(overlay, "skipLabel", "w"), 20) << overlay;
        EXPECT_FLOAT_EQ(valueOf(overlay, "adsLabel", "y"), c.frameHeight - 18) << overlay;
        // The view drawn in is the game's screen the next requests give.
        EXPECT_EQ(tmv::ads::getScreenWidthPixels(), static_cast<int>(c.frameWidth));
        EXPECT_EQ(tmv::ads::getScreenHeightPixels(), static_cast<int>(c.frameHeight));
    }
    _halvery_ads_setGameScreen(0, 0);
    EXPECT_EQ(tmv::ads::getScreenWidthPixels(), 480) << "back to the main screen";
}

TEST_F(AdsBridgeTest, TheScriptsTellTheGameScreen)
{
    _halvery_ads_setGameScreen(640, 480);
    EXPECT_EQ(tmv::ads::getScreenWidthPixels(), 640);
    EXPECT_EQ(tmv::ads::getScreenHeightPixels(), 480);
    _halvery_ads_setGameScreen(0, 0);
    EXPECT_EQ(tmv::ads::getScreenWidthPixels(), 480);
    EXPECT_EQ(tmv::ads::getScreenHeightPixels(), 320);
}

} // namespace
