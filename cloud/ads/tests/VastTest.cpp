#include "cloud/ads/AdRequester.h"
#include "cloud/ads/VastParser.h"
#include "cloud/ads/VastResolution.h"
#include "cloud/ads/tests/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using tmv::ads::parseVast;
using tmv::ads::resolveVast;
using tmv::ads::VastElements;

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries entries(const VastElements& elements)
{
    return Entries(elements.begin(), elements.end());
}

std::string inlineVast(const std::string& mediaFiles, const std::string& extra = "")
{
    return "<VAST version=\"3.0\"><Ad><InLine><Impression>http://t/imp</Impression><Creatives><Creative>"
           "<Linear><MediaFiles>" +
           mediaFiles + "</MediaFiles><VideoClicks><ClickThrough>http://click/through</ClickThrough>"
           "</VideoClicks>" +
           extra + "</Linear></Creative></Creatives></InLine></Ad></VAST>";
}

std::string wrapperVast(const std::string& next, const std::string& impression = "http://t/wrapper-imp")
{
    return "<VAST version=\"3.0\"><Ad><Wrapper><VASTAdTagURI><![CDATA[" + next +
           "]]></VASTAdTagURI><Impression>" + impression +
           "</Impression><Creatives><Creative><Linear><MediaFiles>"
           "<MediaFile type=\"video/mp4\" delivery=\"progressive\">http://wrapper/media.mp4</MediaFile>"
           "</MediaFiles></Linear></Creative></Creatives></Wrapper></Ad></VAST>";
}

TEST(VastParser, CollectsOnlySupportedMediaFilesInDocumentOrder)
{
    const VastElements elements = parseVast(inlineVast(
        "<MediaFile type=\"video/webm\" delivery=\"progressive\">http://m/a.webm</MediaFile>"
        "<MediaFile type=\"video/mp4\" delivery=\"streaming\">\n   http://m/b.mp4 \n</MediaFile>"
        "<MediaFile type=\"video/quicktime\" delivery=\"progressive\">http://m/c.mov</MediaFile>",
        "<TrackingEvents><Tracking event=\"start\">\n  http://t/start\n </Tracking>"
        "<Tracking event=\"midpoint\">   </Tracking></TrackingEvents>"));
    EXPECT_EQ(entries(elements), (Entries{
                                     {"ClickThrough", "http://click/through"},
                                     {"Impression", "http://t/imp"},
                                     {"MediaFile", "http://m/b.mp4"},
                                     {"MediaFile", "http://m/c.mov"},
                                     {"delivery", "streaming"},
                                     {"delivery", "progressive"},
                                     {"start", "http://t/start"},
                                     {"type", "video/mp4"},
                                     {"type", "video/quicktime"},
                                 }));
}

TEST(VastParser, WrappersGiveTheirTagAndTrackingButNoMedia)
{
    const VastElements elements = parseVast(wrapperVast("http://next/doc"));
    EXPECT_EQ(entries(elements), (Entries{{"Impression", "http://t/wrapper-imp"}, {"VASTAdTagURI", "http://next/doc"}}));
}

TEST(VastParser, TrackingEventsCannotPoseAsMediaOrWrappers)
{
    const VastElements elements = parseVast(inlineVast(
        "", "<TrackingEvents><Tracking event=\"MediaFile\">file:///etc/passwd</Tracking>"
            "<Tracking event=\"VASTAdTagURI\">http://loop</Tracking><Tracking event=\"type\">video/mp4</Tracking>"
            "<Tracking event=\"skip\">http://t/skip</Tracking></TrackingEvents>"));
    EXPECT_EQ(elements.count("MediaFile") + elements.count("VASTAdTagURI") + elements.count("type"), 0u);
    EXPECT_EQ(tmv::ads::firstOf(elements, "skip"), "http://t/skip");
}

TEST(VastParser, ClickThroughOutsideALinearCreativeIsIgnored)
{
    const VastElements elements =
        parseVast("<VAST><Ad><InLine><Creatives><Creative><CompanionAds><Companion>"
                  "<ClickThrough>http://companion</ClickThrough></Companion></CompanionAds></Creative>"
                  "</Creatives></InLine></Ad></VAST>");
    EXPECT_TRUE(elements.empty());
}

TEST(VastParser, BrokenAndHostileDocumentsKeepWhatWasRead)
{
    cloudtest::LogCapture log;
    EXPECT_EQ(entries(parseVast("<VAST><Ad><InLine><Impression>http://t/1</Impression><Error>")),
              (Entries{{"Impression", "http://t/1"}}));
    EXPECT_NE(log.all().find("Parse error"), std::string::npos);
    // Entities are never expanded.
    const std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE v [<!ENTITY a \"xxxxxxxxxx\">"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                             "<VAST><Ad><InLine><Impression>&b;</Impression></InLine></Ad></VAST>";
    EXPECT_TRUE(parseVast(bomb).empty());
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE v [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                                 "<VAST><Ad><InLine><Impression>&x;</Impression></InLine></Ad></VAST>";
    EXPECT_TRUE(parseVast(external).empty());
    EXPECT_TRUE(parseVast("").empty());
}

class VastResolutionTest : public adstest::AdsFixture
{
protected:
    // The first requester fills the ads user-agent line.
    VastResolutionTest() { requester = new tmv::ads::AdRequester("seed", nullptr); }

    // The failure text of a resolution, or "" when it succeeded.
    static std::string failureOf(const std::string& document)
    {
        try
        {
            resolveVast(document);
            return "";
        }
        catch (const std::exception& e)
        {
            return e.what();
        }
    }

    adstest::FakePages pages;
    lang::Ptr<tmv::ads::AdRequester> requester;
    const std::string media = "<MediaFile type=\"video/mp4\" delivery=\"progressive\">http://m/v.mp4</MediaFile>";
};

TEST_F(VastResolutionTest, AWrapperChainIsFollowedToItsInlineDocument)
{
    const std::string inlineUrl = ads.serveVast("inline", inlineVast(media));
    const std::string second = ads.serveVast("w2", wrapperVast(inlineUrl, "http://t/w2"));
    const auto resolution = resolveVast(wrapperVast(second, "http://t/w1"));
    EXPECT_EQ(resolution.mediaFile, "http://m/v.mp4");
    EXPECT_EQ(resolution.clickThrough, "http://click/through");
    const auto [first, last] = resolution.elements.equal_range("Impression");
    EXPECT_EQ(Entries(first, last),
              (Entries{{"Impression", "http://t/w1"}, {"Impression", "http://t/w2"}, {"Impression", "http://t/imp"}}));
    EXPECT_EQ(cloud.received("GET", ads.vastPath("w2"))[0].header("User-Agent"), "TestAgent/1.0");
}

TEST_F(VastResolutionTest, ChainsFailForLoopsErrorsLengthAndLocalAddresses)
{
    const std::string base = cloud.baseUrl("api") + "/vast/";
    ads.serveVast("self", wrapperVast(base + "self"));
    ads.serveVast("a", wrapperVast(base + "b"));
    ads.serveVast("b", wrapperVast(base + "a"));
    ads.serveVast("missing", "", 404);
    ads.serveVast("webm", inlineVast("<MediaFile type=\"video/webm\">http://m/v.webm</MediaFile>"));
    ads.serveVast("local", inlineVast("<MediaFile type=\"video/mp4\">file:///etc/passwd</MediaFile>"));
    for (int i = 1; i <= 6; ++i)
        ads.serveVast("chain" + std::to_string(i), wrapperVast(base + "chain" + std::to_string(i + 1)));
    ads.serveVast("chain7", inlineVast(media));
    ads.serveVast("ok", inlineVast(media));

    const std::vector<std::pair<std::string, std::string>> cases = {
        {wrapperVast(base + "self"), "Duplicate URIs found - possible loop detected"},
        {wrapperVast(base + "a"), "Duplicate URIs found - possible loop detected"},
        {wrapperVast(base + "missing"), "404 Not Found"},
        {wrapperVast("file:///etc/passwd"), "VASTAdTagURI is not a web address"},
        {wrapperVast(base + "webm"), "No MediaFile provided"},
        {wrapperVast(base + "local"), "MediaFile is not a web address"},
        {wrapperVast(base + "chain1"), "Too many VAST wrappers"},
        {wrapperVast(base + "chain3"), ""},
        {wrapperVast(base + "ok"), ""},
    };
    for (const auto& [document, failure] : cases)
        EXPECT_EQ(failureOf(document), failure) << document;
    // The capped chain stopped after five fetches; only the short one
    // reached the sixth document.
    EXPECT_EQ(cloud.received("GET", ads.vastPath("chain6")).size(), 1u);
}

} // namespace
