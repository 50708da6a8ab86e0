/*
 * Checks both directions of the script bridge as plain text, with no web view. Messages from the
 * page are first matched to a call and then parsed by the function for that call; texts going to
 * the page are escaped. Malformed messages must give empty results and not exceptions.
 */
#include "ChannelTestSupport.h"

#include "cloud/channel/ChannelBridge.h"

namespace
{

using channel::BridgeCall;

TEST(ChannelBridgeTest, FindsTheFirstNameInTableOrder)
{
    struct Case
    {
        const char* message;
        BridgeCall call;
    };
    // The table's order decides, not the place in the message: close() stands first in the second
    // row, yet Ready wins. Names match anywhere in the text, as the leading x shows, but only in
    // the same letter case. The v2 names are distinct, since "Channel.openVideo" does not occur in
    // "Channel.v2.openVideo".
    const Case cases[] = {
        {"Norvash.Platform.Channel.ready()", BridgeCall::Ready},
        {"Norvash.Platform.Channel.close();Norvash.Platform.Channel.ready()", BridgeCall::Ready},
        {"Norvash.Platform.Channel.v2.share({});Norvash.Platform.Channel.playSound(\"a\")", BridgeCall::PlaySound},
        {"Norvash.Platform.Channel.v2.openVideo({})", BridgeCall::OpenVideoV2},
        {"Norvash.Platform.Channel.openVideo(\"u?id=1\")", BridgeCall::OpenVideo},
        {"xNorvash.Platform.Channel.showCredits", BridgeCall::ShowCredits},
        {"Norvash.Platform.Channel.unknown()", BridgeCall::None},
        {"norvash.platform.channel.ready()", BridgeCall::None},
        {"", BridgeCall::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(channel::findBridgeCall(c.message), c.call) << c.message;
}

TEST(ChannelBridgeTest, QuotedArguments)
{
    EXPECT_EQ(channel::parsePlaySoundCall("Norvash.Platform.Channel.playSound(\"channel_swipe\")"), "channel_swipe");
    // An argument without quotation marks gives an empty text.
    EXPECT_EQ(channel::parsePlaySoundCall("Norvash.Platform.Channel.playSound(channel_swipe)"), "");
    EXPECT_EQ(channel::parsePlaySoundCall("Norvash.Platform.Channel.playSound(\"a\")trailing"), "a");
    // A quotation mark inside the argument does not end it, so a"b comes back whole.
    EXPECT_EQ(channel::parsePlaySoundCall("Norvash.Platform.Channel.playSound(\"a\"b\")"), "a\"b");
    EXPECT_EQ(channel::parseLogDebugCall("Norvash.Platform.Channel.v2.logDebug(\"text\")"), "text");
    // Only the part after the last slash is kept: "a/b/c3" gives c3, a text without a slash stays
    // whole, and a final slash leaves nothing.
    EXPECT_EQ(channel::parseSetCurrentChannelCall("Norvash.Platform.Channel.v2.setCurrentChannel(\"a/b/c3\")"), "c3");
    EXPECT_EQ(channel::parseSetCurrentChannelCall("Norvash.Platform.Channel.v2.setCurrentChannel(\"word\")"), "word");
    EXPECT_EQ(channel::parseSetCurrentChannelCall("Norvash.Platform.Channel.v2.setCurrentChannel(\"a/b/\")"), "");
}

TEST(ChannelBridgeTest, LogEventKeepsOnlyTextParameters)
{
    std::string name;
    std::map<std::string, std::string> parameters;
    channel::parseLogEventCall(R"(Norvash.Platform.Channel.logEvent({"name":"tap","params":{"a":"1","n":2,"o":{}}}))",
                               name, parameters);
    EXPECT_EQ(name, "tap");
    // The number under "n" and the object under "o" are dropped, not turned into text.
    EXPECT_EQ(parameters, (std::map<std::string, std::string>{{"a", "1"}}));

    // Emptied so that the checks below show what the next calls write and not what the first one
    // left.
    name.clear();
    parameters.clear();
    channel::parseLogEventCall("Norvash.Platform.Channel.logEvent({\"name\":", name, parameters);
    EXPECT_TRUE(name.empty());
    // An array in place of the parameter object does not cost the event its name.
    channel::parseLogEventCall(R"(Norvash.Platform.Channel.logEvent({"name":"x","params":[1]}))", name, parameters);
    EXPECT_EQ(name, "x");
    EXPECT_TRUE(parameters.empty());
}

TEST(ChannelBridgeTest, PageVideoObjects)
{
    const channel::VideoInfo video = channel::parseOpenVideoCall(
        R"(Norvash.Platform.Channel.v2.openVideo({"id":"e1","contentUrl":"u","category":"groups/G/c7",
           "length":60000,"shareable":false,"noAds":"yes","cuePoints":[{"name":"m","type":"ad","milliseconds":1500}]}))");
    EXPECT_EQ(video.id, "e1");
    // The category path is cut to its last part, and the sharing address checked below is built
    // from that short form.
    EXPECT_EQ(video.category, "c7");
    EXPECT_EQ(video.length, 60000);
    EXPECT_FALSE(video.shareable);
    // The text "yes" is no JSON boolean, so the flag keeps its default of false and the video is
    // still read.
    EXPECT_FALSE(video.noAds);
    ASSERT_EQ(video.cuePoints.size(), 1u);
    EXPECT_FLOAT_EQ(video.cuePoints[0].time, 1.5f);
    EXPECT_EQ(video.sharingUrl, channel::buildShareUrl("", "c7", "e1"));

    // Each message breaks in one way: a length given as text, a length one above the 32-bit
    // maximum of 2147483647, a cue point that is no object, a cue time given as text, JSON cut
    // short, and no argument at all.
    const char* unreadable[] = {
        R"(Norvash.Platform.Channel.v2.share({"id":"e1","contentUrl":"u","length":"60"}))",
        R"(Norvash.Platform.Channel.v2.share({"id":"e1","contentUrl":"u","length":2147483648}))",
        R"(Norvash.Platform.Channel.v2.share({"id":"e1","contentUrl":"u","cuePoints":["x"]}))",
        R"(Norvash.Platform.Channel.v2.share({"id":"e1","cuePoints":[{"milliseconds":"1"}]}))",
        R"(Norvash.Platform.Channel.v2.share({"id":)",
        R"(Norvash.Platform.Channel.v2.share)",
    };
    for (const char* message : unreadable)
    {
        const channel::VideoInfo empty = channel::parseShareCall(message);
        EXPECT_TRUE(empty.id.empty()) << message;
        // A new VideoInfo is shareable by default, so false here shows that the failed parse sets
        // the flag itself.
        EXPECT_FALSE(empty.shareable) << message;
    }
}

TEST(ChannelBridgeTest, ScriptStringsAreEscaped)
{
    EXPECT_EQ(channel::escapeScriptString("plain"), "plain");
    // Each quotation mark and backslash gains a backslash, so the text cannot end the script
    // string it is placed in.
    EXPECT_EQ(channel::escapeScriptString("a\"); evil(\"\\"), "a\\\"); evil(\\\"\\\\");
    // Line breaks would end a string literal, and the escaped < keeps "</script>" from being read
    // as a closing tag.
    EXPECT_EQ(channel::escapeScriptString("l1\nl2\r'</script>"), "l1\\nl2\\r\\'\\x3C/script>");
    // The three bytes are U+2028 in UTF-8, a line separator that older script engines do not
    // accept inside a string literal.
    EXPECT_EQ(channel::escapeScriptString("x\xE2\x80\xA8y"), "x\\u2028y");
}

} // namespace
