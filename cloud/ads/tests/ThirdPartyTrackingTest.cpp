#include "cloud/ads/AdRequester.h"
#include "cloud/ads/ThirdPartyTracking.h"
#include "cloud/ads/tests/AdsTestSupport.h"
#include "cloud/framework/net/HttpRequest.h"

#include <gtest/gtest.h>

namespace
{

using tmv::ads::sendThirdPartyTracking;

class ThirdPartyTrackingTest : public adstest::AdsFixture
{
protected:
    adstest::FakePages pages;
};

TEST_F(ThirdPartyTrackingTest, AnAddressIsFetchedByAPlainGetWithoutCookiesOrTokens)
{
    lang::Ptr<tmv::ads::AdRequester> requester = new tmv::ads::AdRequester("p", nullptr);
    // A cookie the process holds for the host must not travel to the party.
    fakecloud::Answer setter = adstest::answer(200, "ok");
    setter.headers = {{"Set-Cookie", "session=secret; Path=/"}};
    cloud.script("GET", "/api/login", {setter});
    lang::Ptr<net::HttpRequest> login = new net::HttpRequest;
    login->get(cloud.baseUrl("api") + "/login");

    const std::string url = ads.servePixel("imp.gif");
    EXPECT_TRUE(sendThirdPartyTracking(url + "?id=1"));
    const auto requests = cloud.received("GET", ads.pixelPath("imp.gif"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("User-Agent"), "TestAgent/1.0");
    EXPECT_FALSE(requests[0].hasHeader("Cookie"));
    EXPECT_FALSE(requests[0].hasHeader("X-Access-Token"));
    EXPECT_EQ(requests[0].query, (fakecloud::Pairs{{"id", "1"}}));
}

TEST_F(ThirdPartyTrackingTest, StatusesAndSchemes)
{
    cloudtest::LogCapture log;
    EXPECT_TRUE(sendThirdPartyTracking(ads.servePixel("a.gif", 204)));
    EXPECT_FALSE(sendThirdPartyTracking(ads.servePixel("b.gif", 404)));
    EXPECT_NE(log.all().find("Failed to send 3rd party tracking event: 404 Not Found. URI: "), std::string::npos);
    for (const char* url : {"file:///etc/passwd", "javascript:fetch('x')", "ftp://t.test/p"})
        EXPECT_FALSE(sendThirdPartyTracking(url)) << url;
    EXPECT_EQ(cloud.received().size(), 2u) << "only the two pixels were requested";
}

} // namespace
