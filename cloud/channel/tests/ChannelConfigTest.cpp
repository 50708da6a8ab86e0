/*
 * Checks how ChannelConfig turns a table of text values, or no table at all, into flags, group ids
 * and URLs. A test fills a TableConfiguration, passes its address to a ChannelConfig and reads the
 * getters. The config keeps using that table: one test edits it after construction and expects the
 * new answer. With a null configuration the built-in defaults come through.
 */
#include "ChannelTestSupport.h"

#include "cloud/channel/ChannelConfig.h"
#include "cloud/core/encoding/StringUtils.h"
#include "cloud/framework/pf/DeviceInfo.h"

namespace
{

using channel::ChannelConfig;
using channeltest::TableConfiguration;

TEST(ChannelConfigTest, FlagsAreTrueOnlyForOneAndEmptyValuesCountAsAbsent)
{
    struct Case
    {
        const char* value; // nullptr: no value at all
        bool enabled;      // "channel.enabled", default on
        bool gaming;       // "channel.gvc.enabled", default off
    };
    // Only the exact text "1" switches a flag on. A blank in front, as in " 1", makes it a present
    // value that is not "1", so it reads as off even for the flag whose default is on. The empty
    // and "throw" rows give the same answers as no value.
    const Case cases[] = {
        {nullptr, true, false}, {"1", true, true},      {"0", false, false},  {"true", false, false},
        {"", true, false},      {"throw", true, false}, {" 1", false, false},
    };
    for (const Case& c : cases)
    {
        TableConfiguration configuration;
        if (c.value)
            configuration.values = {{"channel.enabled", c.value}, {"channel.gvc.enabled", c.value}};
        ChannelConfig config(&configuration);
        SCOPED_TRACE(c.value ? c.value : "(none)");
        EXPECT_EQ(config.isEnabled("GlimmetsTv"), c.enabled);
        EXPECT_EQ(config.isGamingEnabled(), c.gaming);
        // A group other than the main one answers with the gaming flag, hence the same expected
        // column.
        EXPECT_EQ(config.isEnabled("Other"), c.gaming);
    }
}

TEST(ChannelConfigTest, DefaultsWithoutAnyConfiguration)
{
    ChannelConfig config(nullptr);
    EXPECT_TRUE(config.isEnabled("GlimmetsTv"));
    EXPECT_FALSE(config.isEnabled("G7"));
    EXPECT_FALSE(config.isRedirectEnabled("GlimmetsTv"));
    EXPECT_FALSE(config.isVideoAgeRatingEnabled());
    EXPECT_TRUE(config.isAnySharingServiceShown());
    EXPECT_EQ(config.getGamingGroupId(), "GlimmetsTv");
    EXPECT_EQ(config.getBaseUrl(), "https://video.norvash.com/channel/1.2/");
    EXPECT_EQ(config.getFrontUrl(), "https://video.norvash.com/channelfront/1.2/cinemaPanel");
    EXPECT_EQ(config.getSharingUrl(), "https://video.norvash.com/channel/1.2/social/metadata/");
}

TEST(ChannelConfigTest, RedirectOfAnyOtherGroupReadsTheGamingKeys)
{
    TableConfiguration configuration;
    configuration.values = {{"channel.redirect_url", "https://site/main"},
                            {"channel.gvc.redirect_url", "https://site/gaming"},
                            {"channel.gvc.groupId", "G7"},
                            {"channel.redirect_enabled", "1"}};
    ChannelConfig config(&configuration);
    EXPECT_EQ(config.getRedirectUrl("GlimmetsTv"), "https://site/main");
    EXPECT_EQ(config.getRedirectUrl("G7"), "https://site/gaming");
    // The group name is not compared with the configured "G7" here: whatever is not the main group
    // gets the gaming URL.
    EXPECT_EQ(config.getRedirectUrl("Unknown"), "https://site/gaming");
    EXPECT_TRUE(config.isRedirectEnabled("GlimmetsTv"));
    // Only the main group's switch is in the table, so the gaming one keeps its default, off.
    EXPECT_FALSE(config.isRedirectEnabled("G7"));
}

TEST(ChannelConfigTest, SharingServicesStopAtTheFirstShownOne)
{
    TableConfiguration configuration;
    configuration.values = {{"social.showFacebook", "0"},
                            {"social.showTwitter", "0"},
                            {"social.showWeibo", "0"},
                            {"social.showOther", "0"}};
    ChannelConfig config(&configuration);
    EXPECT_FALSE(config.isAnySharingServiceShown());
    configuration.values["social.showFacebook"] = "1";
    // Drops the lookups of the check above, so the count below belongs to one call.
    configuration.lookups = 0;
    EXPECT_TRUE(config.isAnySharingServiceShown());
    EXPECT_EQ(configuration.lookups, 1);
}

TEST(ChannelConfigTest, DeviceQueryEncodesTheDeviceAndCarriesTheViewSize)
{
    ChannelConfig config(nullptr);
    channel::ChannelViewParameters parameters;
    parameters.width = 1136;
    parameters.height = 640;
    config.setViewParameters(parameters);
    pf::DeviceInfo device;
    // The device values differ between machines, so the expected text is built from the same
    // DeviceInfo; only the sizes are literal.
    const std::string expected = "on=" + tmv::urlEncode(device.getOSName()) +
                                 "&ov=" + tmv::urlEncode(device.getOSVersion()) +
                                 "&dm=" + tmv::urlEncode(device.getModel()) + "&sw=1136&sh=640";
    EXPECT_EQ(config.getDeviceQuery(), expected);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(config.getDeviceQuery().rfind("on=iOS&ov=", 0), 0u);
}

} // namespace
