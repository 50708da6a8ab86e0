/*
 * Checks which kind of view is made for an ad and where a rich media view is placed on the screen.
 * Each test describes an ad as a map of parameters, passes it with a placement and an optional
 * renderer to the factory function, and looks at the type or the frame of the result. An ad that
 * no kind accepts gives null and a log line naming the placement.
 */
#include "cloud/ads/AdRequester.h"
#include "cloud/ads/AdsSdkView.h"
#include "cloud/ads/Config.h"
#include "cloud/ads/RendererView.h"
#include "cloud/ads/RichMediaView.h"
#include "cloud/ads/VideoView.h"
#include "cloud/ads/ViewFactory.h"
#include "cloud/ads/tests/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using tmv::ads::Ad;
using tmv::ads::AdParams;
using tmv::ads::RichMediaView;

class ViewFactoryTest : public adstest::AdsFixture
{
protected:
    ViewFactoryTest() : config(identity.get())
    {
        requester = new tmv::ads::AdRequester("seed", nullptr);
        cache = new tmv::ContentCache("factoryTest", 1 << 20);
    }

    // Zeros for position and size mean that the placement leaves them open. Another config can be
    // passed in place of the fixture's, for tests that change the screen first.
    lang::Ptr<tmv::ads::View> make(const AdParams& params, tmv::ads::Renderer* renderer = nullptr, int x = 0,
                                   int y = 0, int width = 0, int height = 0, tmv::ads::Config* with = nullptr)
    {
        Ad ad;
        ad.params = params;
        ad.renderer = renderer;
        ad.x = x;
        ad.y = y;
        ad.width = width;
        ad.height = height;
        return tmv::ads::createView("slot", &listener, ad, with ? with : &config, cache.get());
    }

    adstest::FakePages pages;
    adstest::RecordingListener listener;
    adstest::RecordingRenderer renderer;
    tmv::ads::Config config;
    lang::Ptr<tmv::ads::AdRequester> requester;
    lang::Ptr<tmv::ContentCache> cache;
};

AdParams adOf(const std::string& adType, const std::string& contentType, const AdParams& extra = {})
{
    AdParams ad = {{"type", "ad"}, {"adType", adType}, {"contentType", contentType}};
    // Inserting keeps keys that are already there, so the extras can add parameters but cannot
    // replace the three set above.
    ad.insert(extra.begin(), extra.end());
    return ad;
}

TEST_F(ViewFactoryTest, TheFirstKindThatAcceptsTheAdMakesTheView)
{
    // A renderer takes a banner image when one is given. The same ad without a renderer becomes
    // rich media, and so does an interstitial image even with a renderer. The pointer returned by
    // the factory lives until the end of the statement, long enough for the cast.
    EXPECT_NE(dynamic_cast<tmv::ads::RendererView*>(make(adOf("banner", "image"), &renderer).get()), nullptr);
    EXPECT_NE(dynamic_cast<RichMediaView*>(make(adOf("banner", "image", {{"width", "320"}, {"height", "50"}})).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<RichMediaView*>(make(adOf("interstitial", "image"), &renderer).get()), nullptr);
    EXPECT_NE(dynamic_cast<tmv::ads::VideoView*>(make(adOf("interstitial", "vast")).get()), nullptr);
    EXPECT_NE(dynamic_cast<tmv::ads::AdsSdkView*>(
                  make({{"type", "otherSDK"}, {"adType", "banner"}, {"sdkConfig", "[]"}}).get()),
              nullptr);
    cloudtest::LogCapture log;
    // Video is accepted as an interstitial but not as a banner, so no kind is left for this ad.
    EXPECT_EQ(make(adOf("banner", "video")), nullptr);
    EXPECT_NE(log.all().find("Failed to create view for slot"), std::string::npos);
}

TEST_F(ViewFactoryTest, RichMediaFramesFollowThePlacementAndTheCreative)
{
    platform::SetMainScreenScale(2.0f);
    // Made after the scale is changed, because the fixture's config was built under the earlier
    // one.
    tmv::ads::Config dense(identity.get());
    const AdParams banner = adOf("banner", "rich-media", {{"width", "320"}, {"height", "50"}});
    // At scale 2 a creative of 320 by 50 covers 640 by 100 pixels. Without a position it sits at
    // the top right. With one but no size, the position is the centre: 400 - 640 / 2 = 80 and 300
    // - 100 / 2 = 250. With a placement size, the frame is the placement and the creative shrinks
    // to fit: 300 / 600 = 0.5.
    const struct
    {
        int x, y, width, height;
        AdParams params;
        RichMediaView::Frame frame;
    } cases[] = {
        {0, 0, 0, 0, banner, {dense.getScreenWidth() - 640, 0, 640, 100, 1.0f}},
        {400, 300, 0, 0, banner, {80, 250, 640, 100, 1.0f}},
        {10, 20, 300, 250, adOf("banner", "rich-media", {{"width", "600"}, {"height", "250"}}), {10, 20, 300, 250, 0.5f}},
    };
    for (const auto& c : cases)
    {
        // The made view is held for the rest of the pass: the cast pointer lives only as long as it.
        const auto made = make(c.params, nullptr, c.x, c.y, c.width, c.height, &dense);
        auto* view = dynamic_cast<RichMediaView*>(made.get());
        ASSERT_NE(view, nullptr) << c.x;
        EXPECT_EQ(view->frame(), c.frame) << c.x;
    }
    // No creative size and no placement size: only an interstitial goes on.
    EXPECT_EQ(make(adOf("banner", "rich-media")), nullptr);
    EXPECT_NE(make(adOf("interstitial", "rich-media")), nullptr);
    // The scale belongs to the whole process, so later tests need it put back.
    platform::SetMainScreenScale(1.0f);
}

} // namespace
