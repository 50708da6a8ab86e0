/*
 * Checks the ads helpers as plain calls: number and query parsing, address tests, paths, screen
 * size, device facts and links handed to other applications. There is no fixture. The screen,
 * device facts, page factory and launcher are process-wide, so a case sets what it depends on
 * before it reads a result. Local recorders install their hooks on construction and remove them
 * when the case ends.
 */
#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/tests/AdsTestSupport.h"
#include "cloud/framework/pf/Launcher.h"

#include <gtest/gtest.h>

namespace
{

using tmv::ads::parseArgsFromURL;
using Args = std::map<std::string, std::string>;

TEST(AdsUtils, ParseIntTakesOnlyAWholeDecimalNumber)
{
    // Leading space and a sign are accepted, but anything after the digits, even a space, turns
    // the whole result into 0. A caller therefore can't tell a bad text from a real "0".
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 12}, {" -7", -7}, {"+3", 3}, {"", 0}, {"12a", 0}, {"2.5", 0}, {"0x10", 0}, {"abc", 0}, {"3 ", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tmv::ads::parseInt(text), expected) << text;
}

TEST(AdsUtils, StartsWithComparesBytes)
{
    EXPECT_TRUE(tmv::ads::startsWith("norvash://x", "norvash://"));
    EXPECT_TRUE(tmv::ads::startsWith("abc", ""));
    EXPECT_FALSE(tmv::ads::startsWith("ab", "abc"));
    EXPECT_FALSE(tmv::ads::startsWith("Norvash://x", "norvash://"));
}

TEST(AdsUtils, ParseArgsFromURLKeepsTextAsWritten)
{
    // Walking the pairs: "y" has no equals sign and is dropped, "z" splits at its first equals
    // sign and keeps "2=3", and the later x=4 replaces x=1.
    EXPECT_EQ(parseArgsFromURL("a?x=1&y&z=2=3&x=4"), (Args{{"x", "4"}, {"z", "2=3"}}));
    EXPECT_EQ(parseArgsFromURL("a?=5"), (Args{{"", "5"}}));
    EXPECT_EQ(parseArgsFromURL("track?id=a%20b&t="), (Args{{"id", "a%20b"}, {"t", ""}}));
    // No arguments gives nullopt rather than an empty map, so callers must test the result before
    // using it.
    EXPECT_EQ(parseArgsFromURL("a?"), std::nullopt);
    EXPECT_EQ(parseArgsFromURL("a"), std::nullopt);
    EXPECT_EQ(parseArgsFromURL(""), std::nullopt);
}

TEST(AdsUtils, PathsAndURLs)
{
    EXPECT_EQ(tmv::ads::pathToImage("ads_browser_back"), "halverydata/images/ads/ads_browser_back");
    EXPECT_EQ(tmv::ads::stringToURL("/data/page.html"), "file:///data/page.html");
    EXPECT_EQ(tmv::ads::stringToURL("https://ads.test/a"), "https://ads.test/a");
}

TEST(AdsUtils, ScreenPixelsFollowTheOrientation)
{
    platform::SetMainScreenScale(2.0f);
    // Landscape puts the longer side first, so 320 x 480 points at scale 2 give 960 x 640 pixels.
    // Otherwise the sides stay as set.
    platform::SetMainScreenBounds(320, 480);
    platform::SetInterfaceLandscape(true);
    EXPECT_EQ(tmv::ads::getScreenWidthPixels(), 960);
    EXPECT_EQ(tmv::ads::getScreenHeightPixels(), 640);
    platform::SetInterfaceLandscape(false);
    EXPECT_EQ(tmv::ads::getScreenWidthPixels(), 640);
    EXPECT_EQ(tmv::ads::getScreenHeightPixels(), 960);
    EXPECT_EQ(tmv::ads::getScreenDpi(), 320);
    EXPECT_FLOAT_EQ(tmv::ads::getDensityScale(), 2.0f);
}

// In a desktop window the main screen is the display; the game's screen,
// once told, is the size the services give.
TEST(AdsUtils, TheGameScreenStandsForTheMainScreenOnceTold)
{
    platform::SetMainScreenScale(1.0f);
    platform::SetMainScreenBounds(1280, 800);
    const struct
    {
        int gameWidth, gameHeight;
        bool landscape;
        int width, height;
    } cases[] = {
        {640, 480, true, 640, 480}, {480, 640, true, 640, 480}, {480, 640, false, 480, 640},
        {0, 0, true, 1280, 800},    {640, 0, true, 1280, 800},  {-640, 480, false, 1280, 800},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.gameWidth) + "x" + std::to_string(c.gameHeight) +
                     (c.landscape ? " landscape" : ""));
        tmv::ads::setGameScreenPixels(c.gameWidth, c.gameHeight);
        platform::SetInterfaceLandscape(c.landscape);
        EXPECT_EQ(tmv::ads::getScreenWidthPixels(), c.width);
        EXPECT_EQ(tmv::ads::getScreenHeightPixels(), c.height);
    }
    // The told size outlives the case, so 0 x 0 withdraws it and later cases get the main screen
    // again.
    tmv::ads::setGameScreenPixels(0, 0);
    platform::SetMainScreenBounds(480, 320);
    platform::SetInterfaceLandscape(true);
}

TEST(AdsUtils, DeviceFactsComeFromThePlatformLayer)
{
    platform::ads::SetAdDeviceFacts(platform::ads::AdDeviceFacts());
    EXPECT_EQ(tmv::ads::getAdvertisingIdentifier(), "") << "no advertising identifier service here";
    EXPECT_FALSE(tmv::ads::isAdvertisingTrackingEnabled());
    EXPECT_EQ(tmv::ads::getNetworkType(), "wifi");
    // The agent text is what a page engine answers for navigator.userAgent, so the fake factory
    // must be installed before the call.
    adstest::FakePages pages;
    EXPECT_EQ(tmv::ads::getUserAgent(), "TestAgent/1.0");
}

TEST(AdsUtils, AdLinksNeverHandFileOrScriptAddressesToTheLauncher)
{
    adstest::RecordingLauncher launcher;
    cloudtest::LogCapture log;
    // Upper case and a leading space must not get an address past the refusal.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", " file:///x",
                            "FILE://host/x"})
    {
        EXPECT_FALSE(tmv::ads::openOutside(url, "Ads/Test")) << url;
    }
    EXPECT_TRUE(launcher.opened.empty());
    ASSERT_EQ(log.entries().size(), 5u) << "one line per refused address";
    EXPECT_EQ(log.entries()[0].tag, "Ads/Test");
    EXPECT_EQ(log.entries()[0].message.find("/etc/passwd"), std::string::npos) << "the address is not logged";

    EXPECT_TRUE(tmv::ads::openOutside("https://shop.test/item", "Ads/Test"));
    EXPECT_EQ(launcher.opened, std::vector<std::string>{"https://shop.test/item"});
}

TEST(AdsUtils, InstalledSchemesAnswerProgramURLs)
{
    adstest::RecordingLauncher launcher;
    pf::Launcher system;
    EXPECT_FALSE(system.canOpenProgram("racer", ""));
    // The scheme matches whatever its case, and the second argument counts too: "hd" is refused
    // although "racer" is installed.
    platform::SetInstalledURLSchemes({"Racer"});
    EXPECT_TRUE(system.canOpenProgram("racer", ""));
    EXPECT_FALSE(system.canOpenProgram("racer", "hd"));
}

TEST(AdsUtils, WebAddressesAreHttpAndHttpsOnly)
{
    EXPECT_TRUE(tmv::ads::isWebAddress("http://a.test/p"));
    EXPECT_TRUE(tmv::ads::isWebAddress("HTTPS://a.test/p"));
    EXPECT_FALSE(tmv::ads::isWebAddress("ftp://a.test/p"));
    EXPECT_FALSE(tmv::ads::isWebAddress("file:///p"));
    // The whole scheme is compared, not its first letters, and leading space is not trimmed.
    EXPECT_FALSE(tmv::ads::isWebAddress("httpx://a"));
    EXPECT_FALSE(tmv::ads::isWebAddress(" http://a"));
}

} // namespace
