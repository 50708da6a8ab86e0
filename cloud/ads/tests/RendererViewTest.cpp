#include "cloud/ads/AdRequester.h"
#include "cloud/ads/RendererView.h"
#include "cloud/ads/tests/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using adstest::ListenerCall;
using adstest::pumpUntil;
using tmv::ads::AdParams;
using tmv::ads::RendererView;

TEST(RendererViewTypes, TheMimeTypeComesFromTheCachedFilesExtension)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/c/3f2a.png", "image/png"},
        {"/c/3f2a.JPEG", "image/jpg"},
        {"/c/3f2a.jpg", "image/jpg"},
        {"/c/3f2a.Json", "application/json"},
        {"/c/3f2a", "application/octet-stream"},
        {"/c/3f2a.jpeg2", "application/octet-stream"},
        {"/c/3f2a.gif", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(RendererView::contentTypeOf(path), type) << path;
}

TEST(RendererViewTypes, AcceptsImageAndRichMediaBanners)
{
    EXPECT_TRUE(RendererView::accepts({{"type", "ad"}, {"adType", "banner"}, {"contentType", "image"}}));
    EXPECT_TRUE(RendererView::accepts({{"type", "ad"}, {"adType", "banner"}, {"contentType", "rich-media"}}));
    EXPECT_FALSE(RendererView::accepts({{"type", "ad"}, {"adType", "interstitial"}, {"contentType", "image"}}));
    EXPECT_FALSE(RendererView::accepts({{"type", "ad"}, {"adType", "banner"}, {"contentType", "video"}}));
    EXPECT_FALSE(RendererView::accepts({{"adType", "banner"}, {"contentType", "image"}}));
}

class RendererViewTest : public adstest::AdsFixture
{
protected:
    RendererViewTest()
    {
        requester = new tmv::ads::AdRequester("seed", nullptr); // fills the user-agent line
        view = new RendererView(&listener, &renderer, "banner");
    }

    // Loads the ad and waits for its download to end.
    void loadAndWait(const AdParams& ad)
    {
        view->load(ad);
        ASSERT_TRUE(view->isLoading());
        ASSERT_TRUE(pumpUntil([this] { return !view->isLoading(); }));
    }

    adstest::FakePages pages;
    adstest::RecordingListener listener;
    adstest::RecordingRenderer renderer;
    lang::Ptr<tmv::ads::AdRequester> requester;
    lang::Ptr<RendererView> view;
};

TEST_F(RendererViewTest, ContentIsDownloadedThroughTheCacheAndHandedToTheRenderer)
{
    const std::string url = ads.serveCreative("promo.JPEG", "jpeg-bytes", "image/jpeg");
    loadAndWait({{"content", url}});
    ASSERT_EQ(renderer.ready.size(), 1u);
    EXPECT_EQ(renderer.ready[0].first, "banner");
    EXPECT_EQ(renderer.ready[0].second.contentType, "image/jpg");
    EXPECT_EQ(renderer.ready[0].second.data, "jpeg-bytes");
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Ready}}));
    EXPECT_EQ(cloud.received("GET", "/api/creatives/promo.JPEG")[0].header("User-Agent"), "TestAgent/1.0");
}

TEST_F(RendererViewTest, ShowsAreCappedByAdDisplayTimes)
{
    loadAndWait({{"content", ads.serveCreative("b.png", "png")}, {"adDisplayTimes", "2"}});
    listener.take();
    EXPECT_TRUE(view->show());
    EXPECT_FALSE(view->show()) << "already visible";
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"impression", ""}, {"state", "", tmv::ads::Shown}}));
    EXPECT_TRUE(view->hide());
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Hidden}}));
    EXPECT_TRUE(view->show());
    EXPECT_TRUE(view->hide());
    EXPECT_FALSE(view->show()) << "the third show";
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"show banner", "hide banner", "show banner", "hide banner"}));
}

TEST_F(RendererViewTest, HidingAHiddenViewCallsNothing)
{
    EXPECT_TRUE(view->hide());
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(RendererViewTest, FailuresAndRefusals)
{
    view->load({{"adDisplayTimes", "1"}});
    EXPECT_FALSE(view->isLoading()) << "no content, no download";

    ads.servePixel("missing.png", 404);
    loadAndWait({{"content", cloud.baseUrl("api") + "/pixels/missing.png"}});
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Failed}}));
    EXPECT_FALSE(view->show());

    renderer.accept = false;
    loadAndWait({{"content", ads.serveCreative("c.png", "png")}});
    EXPECT_TRUE(listener.take().empty()) << "a declined content reports nothing";
    EXPECT_FALSE(view->show());
}

} // namespace
