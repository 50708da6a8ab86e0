#include "cloud/bindings/ChannelExports.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/channel/Channel.h"
#include "cloud/channel/HalveryChannel.h"
#include "cloud/channel/HalveryChannelAudioEngine.h"
#include "cloud/identity/tests/IdentityTestSupport.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

std::vector<std::string> g_heard;

void record(const std::string& what)
{
    g_heard.push_back(what);
}

// The channel family over the bridge's identity, against the fake cloud.
class ChannelExportsTest : public identitytest::IdentityFixture
{
protected:
    void SetUp() override
    {
        g_heard.clear();
        _halvery_channel_setCallbacks([](const char* name) { record(std::string("play ") + name); },
                                      [] { record("shown"); }, [] { record("cancelled"); }, [] { record("closed"); },
                                      [] { record("loadingError"); },
                                      [](int32_t count) { record("new " + std::to_string(count)); });
        const std::string serverUrl = cloud.baseUrl("api");
        IdentityParams params{
            serverUrl.c_str(), identitytest::CLIENT_ID, identitytest::CLIENT_SECRET, "", "", "", "", ""};
        _halvery_initializeSdk(&params, false, "", "", home.documents().c_str());
    }

    void TearDown() override
    {
        _halvery_destroySdk();
        _halvery_channel_setCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    static HalveryChannelParams params()
    {
        return HalveryChannelParams{0, 0, nullptr, nullptr, nullptr, nullptr, false};
    }
};

TEST_F(ChannelExportsTest, NothingIsMadeBeforeTheFirstOpen)
{
    EXPECT_FALSE(_halvery_channel_isChannelViewOpened());
    _halvery_channel_closeView();
    _halvery_channel_navigateBack();
    EXPECT_EQ(Halvery::Orvex::channel::channelService(), nullptr);
}

TEST_F(ChannelExportsTest, LoadFromUrlNeedsAUrl)
{
    const HalveryChannelParams p = params();
    for (const char* text : {"", "no marker", "://starts", "a//b"})
    {
        _halvery_channel_loadChannelFromUrl(text, &p);
        ASSERT_NE(Halvery::Orvex::channel::channelService(), nullptr) << text;
        EXPECT_EQ(Halvery::Orvex::channel::channelService()->implementation().channel().state(), 0) << text;
    }
}

TEST_F(ChannelExportsTest, NoticesReachTheScriptsInOrderAtTheNextUpdateAndOnceAfterARestart)
{
    const HalveryChannelParams p = params();
    for (int round = 0; round < 2; ++round)
    {
        _halvery_channel_openView(&p);
        channel::HalveryChannelImpl& impl = Halvery::Orvex::channel::channelService()->implementation();
        impl.onShown();
        impl.onClosed();
        impl.onNewContentAvailable(3);
        // Whatever the open itself posted runs first; the three follow in order.
        g_heard.clear();
        _halvery_update(0.0f);
        std::vector<std::string> tail(g_heard.end() - std::min<std::size_t>(3, g_heard.size()), g_heard.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"shown", "closed", "new 3"})) << round;
        _halvery_channel_destroy();
        EXPECT_EQ(Halvery::Orvex::channel::channelService(), nullptr);
    }
}

TEST_F(ChannelExportsTest, AudioEngineOnlyPlays)
{
    const HalveryChannelParams p = params();
    _halvery_channel_openView(&p);
    channel::HalveryChannelAudioEngine* engine = Halvery::Orvex::channel::channelAudioEngine();
    ASSERT_NE(engine, nullptr);
    engine->loadSound("halverydata/audio/sfx/channel/channel_swipe.mp3", "channel_swipe");
    engine->unloadSound("channel_swipe");
    EXPECT_TRUE(g_heard.empty());
    engine->playSound("channel_swipe");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"play channel_swipe"}));
}

TEST_F(ChannelExportsTest, WithoutAnIdentityNothingIsMade)
{
    _halvery_destroySdk();
    const HalveryChannelParams p = params();
    _halvery_channel_openView(&p);
    _halvery_channel_loadChannelFromUrl("a://b", &p);
    EXPECT_EQ(Halvery::Orvex::channel::channelService(), nullptr);
}

} // namespace
