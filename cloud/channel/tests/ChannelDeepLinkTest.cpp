/*
 * Feeds links and server answers to ChannelDeepLinkHandler and compares the ids, groups and video
 * data it returns. A video link gives at least an id, and the handler's model completes it when
 * its content list knows that id. Group links, the pending link and server answers are tested with
 * a null model. An unusable input shows up as empty fields, not as an error.
 */
#include "ChannelTestSupport.h"

#include "cloud/channel/ChannelDeepLinkHandler.h"
#include "cloud/channel/ChannelLinks.h"
#include "cloud/channel/ChannelModel.h"

namespace
{

using channel::ChannelDeepLinkHandler;

TEST(ChannelDeepLinkTest, VideoLinks)
{
    struct Case
    {
        const char* url;
        const char* id;
        const char* group;
    };
    // The id ends at the next slash, but a query stays part of it, as in "e42?src=mail". A group
    // is found even with another segment before it. In a channels link the id is the last segment,
    // so a trailing slash leaves it empty, and a later "glimmetstv/video/" part wins over an
    // earlier channels part.
    const Case cases[] = {
        {"app://glimmetstv/video/e42", "e42", ""},
        {"app://glimmetstv/video/e42/group/G7/", "e42", "G7"},
        {"app://glimmetstv/video/e42/x/group/G7", "e42", "G7"},
        {"app://glimmetstv/video/e42/extra", "e42", ""},
        {"app://glimmetstv/video/e42?src=mail", "e42?src=mail", ""},
        {"app://glimmetstv/channels/c1/e9", "e9", ""},
        {"app://glimmetstv/channels/c1/e9/", "", ""},
        {"https://glimmets.tv/channels/c1/e5", "e5", ""},
        {"https://video.norvash.com/channel/c1/e6", "e6", ""},
        {"app://glimmetstv/channels/c1/e9/glimmetstv/video/e7", "e7", ""},
        {"app://elsewhere/video/e1", "", ""},
        {"", "", ""},
    };
    // With no content in the model a link cannot be completed, which is why contentUrl stays empty
    // in each row.
    channel::ChannelModel model("");
    ChannelDeepLinkHandler handler(&model);
    for (const Case& c : cases)
    {
        const channel::VideoInfo video = handler.parseVideoLink(c.url);
        EXPECT_EQ(video.id, c.id) << c.url;
        EXPECT_EQ(video.groupId, c.group) << c.url;
        EXPECT_TRUE(video.contentUrl.empty()) << c.url;
    }
}

TEST(ChannelDeepLinkTest, KnownVideoComesBackComplete)
{
    channel::ChannelModel model("");
    model.setContent(R"({"content":[{"id":"e9","contentUrl":"https://cdn/e9.m3u8","categories":["c1"],
                        "cuePoints":[{"name":"m","type":"ad","milliseconds":2000}]}]})",
                     "1");
    ChannelDeepLinkHandler handler(&model);
    channel::setShareUrlBase("https://share.example/");
    const channel::VideoInfo video = handler.parseVideoLink("app://glimmetstv/channels/c1/e9");
    // The share base is shared by the whole process, so it goes back to the default at once; the
    // sharing URL was already built during the parse.
    channel::setShareUrlBase(channel::ChannelConfig::defaultSharingUrl());
    EXPECT_EQ(video.contentUrl, "https://cdn/e9.m3u8");
    EXPECT_EQ(video.cuePoints.size(), 1u);
    EXPECT_EQ(video.sharingUrl, "https://share.example/channels/c1/e9");
}

TEST(ChannelDeepLinkTest, GroupLinks)
{
    struct Case
    {
        const char* url;
        const char* channelId;
        const char* groupId;
    };
    // Both a group and a channel are needed: a group alone gives two empty fields. Escaped slashes
    // work in either letter case, and segments after the channel id are dropped.
    const Case cases[] = {
        {"app://glimmetstv/group/G7/channel/c3", "c3", "G7"},
        {"app://glimmetstv/group/G7", "", ""},
        {"app:%2F%2Fglimmetstv%2Fgroup%2FG7%2Fchannel%2Fc3", "c3", "G7"},
        {"app:%2f%2fglimmetstv%2fgroup%2fG7%2fchannel%2fc3%2fmore", "c3", "G7"},
        {"app://glimmetstv/video/e1", "", ""},
    };
    ChannelDeepLinkHandler handler(nullptr);
    for (const Case& c : cases)
    {
        const channel::GroupLinkInfo info = handler.parseGroupLink(c.url);
        EXPECT_EQ(info.channelId, c.channelId) << c.url;
        EXPECT_EQ(info.groupId, c.groupId) << c.url;
    }
}

TEST(ChannelDeepLinkTest, PendingLinkAndVideoAnswers)
{
    ChannelDeepLinkHandler handler(nullptr);
    handler.setPendingLink({"app://glimmetstv/video/e1", 640, 960});
    EXPECT_TRUE(handler.hasPendingLink());
    EXPECT_EQ(handler.getPendingLink().height, 960);
    handler.clearPendingLink();
    EXPECT_FALSE(handler.hasPendingLink());
    EXPECT_EQ(handler.getPendingLink().width, 0);

    EXPECT_EQ(handler.parseVideoResponse(R"({"id":"e1","contentUrl":"u"})").id, "e1");
    // An empty id is the sign of failure, both for text that is not JSON and for a video without a
    // contentUrl.
    EXPECT_TRUE(handler.parseVideoResponse("<html>").id.empty());
    EXPECT_TRUE(handler.parseVideoResponse(R"({"id":"e1"})").id.empty());
}

} // namespace
