/*
 * Covers the data behind the channel: ChannelModel, which keeps watched videos, timestamps and the
 * content list as JSON, and the helpers that read videos and build links from them. Tests give a
 * model some stored text or content and read the result back. Broken input is expected to give
 * defaults or an empty video, not an exception. Calendar tests pin the time zone, and tests that
 * change the shared URL base put it back.
 */
#include "ChannelTestSupport.h"

#include "cloud/channel/ChannelLinks.h"
#include "cloud/channel/ChannelModel.h"

#include <ctime>

namespace
{

using channel::ChannelModel;
using channel::VideoInfo;

util::JSON parse(const std::string& text)
{
    util::JSON json;
    json.parse(text);
    return json;
}

TEST(ChannelModelTest, EmptyOrMalformedTextGivesAnEmptyModel)
{
    // Broken JSON, JSON that is not an object, and a watched list of the wrong type all end in the
    // same defaults.
    for (const char* text : {"", "{", "[1,2]", "\"text\"", "{\"watchedVideos\": 5}"})
    {
        SCOPED_TRACE(text);
        ChannelModel model(text);
        EXPECT_EQ(model.getLastOpenedTimestamp(), "1350747588");
        EXPECT_EQ(model.getContentTimestamp(), "1350747588");
        EXPECT_FALSE(model.hasWatchedVideos());
        EXPECT_EQ(model.getPrerollCountdown(), 3);
    }
    ChannelModel model("");
    model.setLastOpenedTimestamp("42");
    // Only what was set is written out; the default timestamps and the countdown do not reach the
    // stored text.
    EXPECT_EQ(model.toText(), R"({"newVideos":{"lastOpenedTimestamp":"42"}})");
}

TEST(ChannelModelTest, PrerollCountdownSequences)
{
    ChannelModel fresh("");
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i)
    {
        seen.push_back(fresh.getPrerollCountdown());
        fresh.stepPrerollCountdown();
    }
    // A new user starts at 3, later rounds at 2: after 0 the next step goes to 2, so the long
    // first round comes only once.
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 2, 1, 0, 2}));

    ChannelModel watched(R"({"watchedVideos":{"v1":{"ts":"1"}}})");
    seen.clear();
    for (int i = 0; i < 4; ++i)
    {
        seen.push_back(watched.getPrerollCountdown());
        watched.stepPrerollCountdown();
    }
    // With a watched video in the store the countdown starts at 0 and then follows the shorter
    // round.
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 1, 0}));
}

TEST(ChannelModelTest, MarkWatchedReportsTheFirstViewOfALocalDay)
{
    cloudtest::PinnedTimeZone zone("UTC");
    ChannelModel model("");
    bool first = false;
    model.markWatched("v1", first);
    EXPECT_TRUE(first);
    // The flag is written on every call, also with false, and it concerns the day and not the
    // video: v2 is new, but v1 was already watched today.
    model.markWatched("v2", first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(model.isWatched("v1"));
    EXPECT_FALSE(model.isWatched(""));
    EXPECT_EQ(model.getWatchedVideoIds(), (std::vector<std::string>{"v1", "v2"}));

    // A last view stamped yesterday, and one stored as a number.
    const long yesterday = static_cast<long>(std::time(nullptr)) - 86400;
    // In UTC a day is always 86400 seconds, so this stamp falls on the previous calendar day at
    // any hour.
    ChannelModel old(R"({"lastWatchedVideo":{"ts":")" + channel::timeToText(yesterday) + "\"}}");
    old.markWatched("v1", first);
    EXPECT_TRUE(first);
    // Whether the number is read as a time in 1970 or passed over, the last view was not today.
    ChannelModel number(R"({"lastWatchedVideo":{"ts":1}})");
    number.markWatched("v1", first);
    EXPECT_TRUE(first);
}

TEST(ChannelModelTest, SameDayFollowsTheLocalCalendar)
{
    // In this notation the sign is reversed: "EET-2" is two hours ahead of UTC.
    cloudtest::PinnedTimeZone zone("EET-2");
    // 2024-03-10 23:59 and 2024-03-11 00:01 local time (UTC+2).
    const long beforeMidnight = 1710107940;
    const long afterMidnight = beforeMidnight + 120;
    // Two minutes apart but on different dates, whereas the hour between the times below stays
    // within one date.
    EXPECT_FALSE(channel::isSameDay(beforeMidnight, afterMidnight));
    EXPECT_TRUE(channel::isSameDay(beforeMidnight, beforeMidnight - 3600));
}

TEST(ChannelModelTest, ContentIsKeptOnlyWithAContentArray)
{
    ChannelModel model("");
    model.setContent(R"({"content":[{"id":"v1","contentUrl":"u1"}]})", "100");
    EXPECT_EQ(model.getContentTimestamp(), "100");
    // A refused text changes neither the videos nor the timestamp, so "100" and v1 survive both
    // calls.
    model.setContent(R"({"videos":[]})", "200");
    model.setContent("not json", "300");
    EXPECT_EQ(model.getContentTimestamp(), "100");
    EXPECT_FALSE(model.findVideo("v1").isNull());
}

TEST(ChannelModelTest, FindVideoSkipsElementsWithoutContentUrl)
{
    ChannelModel model("");
    // The first v1 has no contentUrl and the second element is no object; the search goes past
    // both to the usable v1.
    model.setContent(R"({"content":[{"id":"v1"},5,{"id":"v1","contentUrl":"u2"}]})", "1");
    const util::JSON found = model.findVideo("v1");
    ASSERT_TRUE(found.isObject());
    EXPECT_EQ(found.getString("contentUrl"), "u2");
    EXPECT_TRUE(model.findVideo("").isNull());
    EXPECT_TRUE(model.findVideo("v9").isNull());
}

TEST(ChannelModelTest, ContentVideoObjects)
{
    VideoInfo minimal = channel::videoInfoFromContentJson(parse(R"({"id":"v1","contentUrl":"u"})"), "");
    EXPECT_EQ(minimal.length, 0);
    EXPECT_TRUE(minimal.shareable);
    EXPECT_FALSE(minimal.noAds);
    // Without a category the sharing address is just the base and the id.
    EXPECT_EQ(minimal.sharingUrl, channel::shareUrlBase() + "v1");

    VideoInfo full = channel::videoInfoFromContentJson(
        parse(R"({"id":"v1","contentUrl":"u","length":90000.7,"categories":["a","b"],"noAds":true,
                  "title":"T","cuePoints":[{"name":"ad1","type":"ad","milliseconds":30000},{"name":"x","type":"ad"}]})"),
        "");
    // The fraction is cut off, not rounded: 90000.7 becomes 90000.
    EXPECT_EQ(full.length, 90000);
    // Of several categories the last one is taken.
    EXPECT_EQ(full.category, "b");
    EXPECT_TRUE(full.noAds);
    ASSERT_EQ(full.cuePoints.size(), 2u);
    // Cue points are given in milliseconds and kept in seconds, 30000 becoming 30; a missing time
    // counts as 0.
    EXPECT_FLOAT_EQ(full.cuePoints[0].time, 30.0f);
    EXPECT_FLOAT_EQ(full.cuePoints[1].time, 0.0f);

    // One bad field spoils the whole video. A length must be a number that fits an int
    // (-2147483649 is one too low), and a single wrong element is enough to refuse a list.
    const char* unreadable[] = {
        R"({"id":"v1","contentUrl":"u","length":"90"})",
        R"({"id":"v1","contentUrl":"u","length":9e93})",
        R"({"id":"v1","contentUrl":"u","length":-2147483649})",
        R"({"id":"v1","contentUrl":"u","categories":["a",5]})",
        R"({"id":"v1","contentUrl":"u","cuePoints":[1]})",
        R"({"id":"v1","contentUrl":"u","cuePoints":[{"name":3}]})",
        R"({"id":"v1"})",
        R"([])",
    };
    for (const char* text : unreadable)
    {
        SCOPED_TRACE(text);
        EXPECT_TRUE(channel::videoInfoFromContentJson(parse(text), "").id.empty());
    }
    // An empty category list is not an error; the video merely has no category.
    EXPECT_TRUE(channel::videoInfoFromContentJson(parse(R"({"id":"v","contentUrl":"u","categories":[]})"), "")
                    .category.empty());
}

TEST(ChannelLinksTest, ShareUrls)
{
    const std::string base = channel::shareUrlBase();
    // With the initial base the path is ignored and only the id is appended. Once another base is
    // set, the channel path is used, or rebuilt from category and id when it is empty.
    EXPECT_EQ(channel::buildShareUrl("channels/c1/e9", "c1", "e9"), base + "e9");
    channel::setShareUrlBase("https://share.example/");
    EXPECT_EQ(channel::buildShareUrl("channels/c1/e9", "c1", "e9"), "https://share.example/channels/c1/e9");
    EXPECT_EQ(channel::buildShareUrl("", "c1", "e9"), "https://share.example/channels/c1/e9");
    EXPECT_EQ(channel::buildShareUrl("", "", "e9"), "https://share.example/e9");
    channel::setShareUrlBase(base);
}

TEST(ChannelLinksTest, PrepareForPlayback)
{
    struct Case
    {
        const char* contentUrl;
        const char* trackingQuery;
        const char* finalUrl;
    };
    // The tracking query is taken from the address before the device query "DQ" is added. A
    // missing id is added to the tracking query only: "u?x=1" tracks "x=1&id=e1" but plays
    // "u?x=1&DQ". The joining sign is "?" or "&", depending on whether the address has a query
    // already.
    const Case cases[] = {
        {"u.m3u8?id=e1&k=2", "id=e1&k=2", "u.m3u8?id=e1&k=2&DQ"},
        {"u.m3u8", "id=e1", "u.m3u8?DQ"},
        {"u?x=1", "x=1&id=e1", "u?x=1&DQ"},
        {"u?videoid=3", "videoid=3", "u?videoid=3&DQ"},
    };
    for (const Case& c : cases)
    {
        VideoInfo video;
        video.id = "e1";
        video.contentUrl = c.contentUrl;
        channel::prepareForPlayback(video, "DQ");
        EXPECT_EQ(video.trackingQuery, c.trackingQuery) << c.contentUrl;
        EXPECT_EQ(video.contentUrl, c.finalUrl) << c.contentUrl;
    }
}

TEST(ChannelLinksTest, TextHelpers)
{
    EXPECT_EQ(channel::getUrlPath("app://host/a/b"), "a/b");
    EXPECT_EQ(channel::getUrlPath("app://host"), "");
    EXPECT_EQ(channel::getUrlPath("host/a"), "");
    std::string text = "a%2Fb%2Fc";
    channel::replaceAll(text, "%2F", "/");
    EXPECT_EQ(text, "a/b/c");
    text = "aa";
    // Inserted text is not searched again; otherwise replacing "a" with "aa" would never end.
    channel::replaceAll(text, "a", "aa");
    EXPECT_EQ(text, "aaaa");
    // The argument runs to the last closing quote, so a quote inside it is kept. If the only one
    // stands before the start, the result is empty.
    EXPECT_EQ(channel::extractArgument("f(\"a\"b\") tail", "f(\"", '"'), "a\"b");
    EXPECT_EQ(channel::extractArgument("\")f(\"", "f(\"", '"'), "");
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    EXPECT_EQ(channel::textToTime("  -12abc"), -12);
    EXPECT_EQ(channel::textToTime("x"), 0);
    EXPECT_EQ(channel::timeToText(1350747588), "1350747588");
    EXPECT_EQ(channel::splitText("a/b/", '/'), (std::vector<std::string>{"a", "b", ""}));
}

} // namespace
