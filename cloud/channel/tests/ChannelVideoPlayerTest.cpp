#include "ChannelTestSupport.h"

#include "cloud/channel/ChannelVideoPlayer.h"
#include "cloud/framework/pf/VideoPlayerImplBase.h"

namespace
{

class Notices : public channel::ChannelVideoPlayerListener
{
public:
    void onPlaybackStarted() override { calls.push_back("started"); }
    void onPlayerClosed() override { calls.push_back("closed"); }
    void onPlaybackFinished(int reason, float, float) override
    {
        calls.push_back("finished " + std::to_string(reason));
    }
    void onPlaylistFinished() override { calls.push_back("listEnd"); }
    void onShareButtonPressed() override { calls.push_back("share"); }
    void onCuePoint(const channel::CuePointInfo& cue) override { calls.push_back("cue " + cue.name); }
    std::vector<std::string> calls;
};

const char FOLDER[] = "halverydata/images/channel";

TEST(ChannelVideoPlayerTest, ImagesComeFromTheImagesFolder)
{
    Notices notices;
    lang::Ptr<channel::ChannelVideoPlayer> player = new channel::ChannelVideoPlayer(FOLDER, &notices);
    pf::VideoPlayerImplBase& state = player->framework().implementation();
    EXPECT_EQ(state.closeImage, std::string(FOLDER) + "/close.png");
    EXPECT_EQ(state.closePressedImage, std::string(FOLDER) + "/close_press.png");
    player->addOverlayImage("/age_rate_12.png", 3.0f, 3);
    ASSERT_EQ(state.extraLayers.size(), 1u);
    EXPECT_EQ(state.extraLayers[0].image, std::string(FOLDER) + "/age_rate_12.png");
    EXPECT_EQ(state.extraLayers[0].position, 3);

    EXPECT_TRUE(player->addButton("share", "img", 1));
    EXPECT_FALSE(player->addButton("share", "img", 2));
    EXPECT_FALSE(player->addButton("other", "img", 1));
}

TEST(ChannelVideoPlayerTest, NoticesAreReducedForTheView)
{
    Notices notices;
    lang::Ptr<channel::ChannelVideoPlayer> player = new channel::ChannelVideoPlayer(FOLDER, &notices);
    pf::VideoPlayerListener& framework = *player;
    pf::VideoPlayer* source = &player->framework();
    framework.onVideoStart(source, {});
    framework.onVideoPlaying(source, {});
    framework.onExtraButton(source, "other");
    framework.onExtraButton(source, "share");
    framework.onCuePoints(source, {});
    framework.onCuePoints(source, {{"mid", "ad", 30}, {"Q50", "quartile", 30}});
    framework.onVideoEnd(source, {}, 2, 10, 60);
    framework.onPlayListEnd(source, {});
    framework.onVideoClosed(source);
    EXPECT_EQ(notices.calls,
              (std::vector<std::string>{"started", "share", "cue Q50", "finished 2", "listEnd", "closed"}));

    lang::Ptr<channel::ChannelVideoPlayer> silent = new channel::ChannelVideoPlayer(FOLDER, nullptr);
    pf::VideoPlayerListener& nobody = *silent;
    nobody.onVideoPlaying(source, {});
    nobody.onExtraButton(source, "share");
    nobody.onCuePoints(source, {{"mid", "ad", 30}});
    nobody.onVideoEnd(source, {}, 0, 1, 1);
}

TEST(ChannelVideoPlayerTest, CuePointsReplaceThePlayersList)
{
    lang::Ptr<channel::ChannelVideoPlayer> player = new channel::ChannelVideoPlayer(FOLDER, nullptr);
    player->setCuePoints({{"a", "ad", 1.5f}, {"Q25", "quartile", 2.0f}});
    player->setCuePoints({{"b", "ad", 3.0f}});
    const auto& points = player->framework().implementation().cuePoints;
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, "b");
    EXPECT_FLOAT_EQ(points[0].time, 3.0f);
}

} // namespace
