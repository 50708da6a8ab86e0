#include "cloud/ads/RichMediaView.h"
#include "cloud/ads/internal/AdWebViewController.h"
#include "cloud/ads/tests/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using adstest::ListenerCall;
using tmv::ads::AdParams;
using tmv::ads::RichMediaView;

const std::string HEAD = "<html><head><meta name=\"viewport\" content=\"initial-scale=1, user-scalable=no\" />"
                         "<style type=\"text/css\">";
const std::string BODY_STYLE = "margin:0;padding:0;border:0;-webkit-user-select:none;-webkit-touch-callout:none;"
                               "-webkit-tap-highlight-color: rgba(0,0,0,0);}</style></head><body>";
const std::string PLAIN_PAGE_START = HEAD + "html{margin:0;padding:0;border:0;}body{" + BODY_STYLE;
const std::string CENTRED_PAGE_START = HEAD + "html{height:100%;width:100%;margin:0;padding:0;border:0;}body{"
                                              "height:100%;width:100%;" +
                                       BODY_STYLE +
                                       "<table style='height:100%;width:100%;margin:0;padding:0;border:0'><tr>"
                                       "<td style='vertical-align:middle;text-align:center'>";

AdParams inlineAd(const std::string& adType, const std::string& content, const std::string& standard = "")
{
    AdParams ad = {{"type", "ad"}, {"adType", adType}, {"contentType", "inline-rich-media"}, {"content", content}};
    if (!standard.empty())
        ad["richMediaStandard"] = standard;
    return ad;
}

TEST(RichMediaPage, WrappingWithAndWithoutCentring)
{
    EXPECT_EQ(RichMediaView::wrapInPage("<b>x</b>", false), PLAIN_PAGE_START + "<b>x</b></body></html>");
    EXPECT_EQ(RichMediaView::wrapInPage("<b>x</b>", true),
              CENTRED_PAGE_START + "<b>x</b></td></tr></table></body></html>");
    EXPECT_EQ(HEAD.size(), 103u);
    EXPECT_EQ(BODY_STYLE.size(), 145u);
}

TEST(RichMediaPage, InlineMraidIsFoundOnlyThroughAScriptElementsSrc)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"<script src=\"mraid.js\"></script><div>ad</div>", true},
        {"<script type=\"text/javascript\" src='https://cdn.test/mraid.js'></script>", true},
        {"<script>var s = 'mraid.js';</script>", false},
        {"<script>load(\"src\", 'mraid.js')</script>", false},
        {"<img src=\"mraid.js\">", false},
        {"<script src=\"x.js\">/* mraid.js */</script>", false},
        {"<p>mraid.js</p>", false},
        {"mraid.js", false},
        {"", false},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(RichMediaView::includesMraidScript(content), expected) << content;
}

class RichMediaViewTest : public ::testing::Test
{
protected:
    RichMediaViewTest()
    {
        platform::SetMainScreenScale(1.0f);
        platform::SetMainScreenBounds(480, 320);
        view = new RichMediaView(&listener, 10, 20, 320, 50, 1.0f);
    }
    ~RichMediaViewTest() override
    {
        view = nullptr;
        tmv::Cloud::update(1.0f);
    }

    adstest::FakePageEngine& engine() { return *pages.last; }
    void settle() { tmv::Cloud::update(1.0f); }

    adstest::FreshAdsState fresh;
    adstest::FakePages pages;
    adstest::RecordingListener listener;
    lang::Ptr<RichMediaView> view;
};

TEST_F(RichMediaViewTest, InlineContentIsCentredOnlyForInterstitialsWithoutAnMraidScriptTag)
{
    const std::string mraidTag = "<script src=\"mraid.js\"></script>ad";
    struct Case
    {
        AdParams ad;
        bool centred;
    };
    const Case cases[] = {
        {inlineAd("banner", "ad"), false},
        {inlineAd("interstitial", "ad"), true},
        {inlineAd("interstitial", mraidTag, "mraid"), false},
        {inlineAd("interstitial", "<script>'mraid.js'</script>", "mraid"), true},
        {inlineAd("interstitial", "ad", "norvash"), false},
    };
    for (const Case& c : cases)
    {
        lang::Ptr<RichMediaView> fresh = new RichMediaView(&listener, 0, 0, 320, 50, 1.0f);
        fresh->load(c.ad);
        const std::string& html = engine().htmls.back();
        EXPECT_EQ(html.rfind(c.centred ? CENTRED_PAGE_START : PLAIN_PAGE_START, 0), 0u) << c.ad.at("content");
    }
}

TEST_F(RichMediaViewTest, AnImageAdIsALinkedImageInAPage)
{
    view->load({{"type", "ad"}, {"adType", "banner"}, {"contentType", "image"}, {"content", "https://c.test/i.png"},
                {"link", "https://shop.test/"}});
    EXPECT_EQ(engine().htmls.back(),
              PLAIN_PAGE_START +
                  "<a href=\"https://shop.test/\" target=\"_blank\"><img src=\"https://c.test/i.png\"/></a>"
                  "</body></html>");
    EXPECT_EQ(view->webView()->controller().frame(), (tmv::ads::internal::Rect{10, 20, 320, 50}));
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Ready}}));
}

TEST_F(RichMediaViewTest, ADisplayReportsInOrderAndTheLastAllowedHideUnloads)
{
    view->load({{"type", "ad"}, {"adType", "banner"}, {"contentType", "rich-media"},
                {"content", "https://ads.test/page"}, {"track", "true"}, {"adDisplayTimes", "2"},
                {"trackingLinks", R"({"impression":["https://t.test/i1","https://t.test/i2"],"click":["https://t.test/c"]})"}});
    EXPECT_EQ(engine().loads.back(), "https://ads.test/page");
    listener.take();
    EXPECT_TRUE(view->show());
    EXPECT_FALSE(view->show());
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"size", "", 320, 50},
                                                         {"state", "", tmv::ads::Shown},
                                                         {"impression", ""},
                                                         {"3rdParty", "https://t.test/i1"},
                                                         {"3rdParty", "https://t.test/i2"}}));
    EXPECT_TRUE(view->hide());
    settle();
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Hidden}, {"size", "", 0, 0}}));
    EXPECT_TRUE(view->show());
    EXPECT_TRUE(view->hide());
    settle();
    EXPECT_EQ(view->webView(), nullptr) << "the second display's end unloads the view";
    EXPECT_FALSE(view->show()) << "the third show";
}

TEST_F(RichMediaViewTest, ANegativeDisplayLimitLetsNoShowThrough)
{
    view->load({{"type", "ad"}, {"adType", "banner"}, {"contentType", "rich-media"}, {"content", "https://a.test/"},
                {"adDisplayTimes", "-1"}});
    EXPECT_FALSE(view->show());
}

TEST_F(RichMediaViewTest, InterstitialsHideOnlyWhenTheyAreImages)
{
    view->load({{"type", "ad"}, {"adType", "interstitial"}, {"contentType", "rich-media"},
                {"content", "https://a.test/"}});
    EXPECT_TRUE(view->show());
    EXPECT_FALSE(view->hide());
    EXPECT_TRUE(view->isVisible());

    lang::Ptr<RichMediaView> image = new RichMediaView(&listener, 0, 0, 0, 0, 1.0f);
    image->load({{"type", "ad"}, {"adType", "interstitial"}, {"contentType", "image"}, {"content", "https://c/i.png"}});
    EXPECT_TRUE(image->show());
    EXPECT_TRUE(image->hide());
    settle();
    EXPECT_FALSE(image->isVisible());
}

TEST_F(RichMediaViewTest, LinkClicksAndPageTrackEvents)
{
    view->load({{"type", "ad"}, {"adType", "banner"}, {"contentType", "rich-media"}, {"content", "https://a.test/"},
                {"track", "true"}, {"linkEmbeddable", "true"}, {"richMediaStandard", "norvash"},
                {"trackingLinks", R"({"click":["https://t.test/c"]})"}});
    listener.take();
    engine().navigate("", platform::NavigationType::LinkClicked);
    EXPECT_TRUE(listener.calls.empty()) << "an empty link reports nothing";
    engine().navigate("https://shop.test/", platform::NavigationType::LinkClicked);
    engine().navigate("js-call:track?type=impression&id=i%2D7");
    engine().navigate("js-call:track?type=view&id=x");
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"click", ""},
                                                         {"3rdParty", "https://t.test/c"},
                                                         {"openLink", "https://shop.test/", 1},
                                                         {"impression", "i-7"}}));

    lang::Ptr<RichMediaView> untracked = new RichMediaView(&listener, 0, 0, 320, 50, 1.0f);
    untracked->load({{"type", "ad"}, {"adType", "banner"}, {"contentType", "rich-media"}, {"content", "https://b/"}});
    listener.take();
    pages.last->navigate("https://shop.test/x", platform::NavigationType::LinkClicked);
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"openLink", "https://shop.test/x", 0}}));
}

TEST_F(RichMediaViewTest, TrackingLinksAddUpAcrossLoadsAndBadOnesAreLogged)
{
    AdParams ad = {{"type", "ad"}, {"adType", "banner"}, {"contentType", "rich-media"}, {"content", "https://a/"},
                   {"track", "true"}, {"trackingLinks", R"({"impression":["https://t/1"]})"}};
    view->load(ad);
    ad["trackingLinks"] = R"({"impression":["https://t/2", 3, "https://t/4"]})";
    cloudtest::LogCapture log;
    view->load(ad);
    EXPECT_NE(log.all().find("Error parsing tracking links: "), std::string::npos);
    listener.take();
    view->show();
    const std::vector<ListenerCall> calls = listener.take();
    EXPECT_EQ(std::vector<ListenerCall>(calls.end() - 2, calls.end()),
              (std::vector<ListenerCall>{{"3rdParty", "https://t/1"}, {"3rdParty", "https://t/2"}}));
}

TEST_F(RichMediaViewTest, MissingContentDoesNothingAndAFailedPageFails)
{
    view->load({{"type", "ad"}, {"adType", "banner"}, {"contentType", "rich-media"}});
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->webView(), nullptr);

    pages.holdLoads = true;
    view->load({{"type", "ad"}, {"adType", "banner"}, {"contentType", "rich-media"}, {"content", "https://a/"}});
    EXPECT_TRUE(view->isLoading());
    engine().client->DidFailLoad("NSURLErrorDomain", -1004);
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Failed}}));
    EXPECT_FALSE(view->show());
}

TEST_F(RichMediaViewTest, PageContentMustBeAWebAddress)
{
    for (const char* content : {"file:///etc/passwd", "/etc/passwd", "javascript:alert(1)"})
    {
        view->load({{"type", "ad"}, {"adType", "banner"}, {"contentType", "rich-media"}, {"content", content}});
        EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Failed}})) << content;
        EXPECT_FALSE(view->isLoading());
        EXPECT_TRUE(engine().loads.empty()) << content;
        EXPECT_FALSE(view->show());
    }
}

TEST_F(RichMediaViewTest, ExpandingReportsExpandedAndCollapsingHides)
{
    view->load(inlineAd("expandable", "<div>ad</div>", "mraid"));
    view->show();
    listener.take();
    engine().navigate("js-call:expand?url=");
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Expanded}}));
    engine().navigate("js-call:close");
    settle();
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Hidden}, {"size", "", 0, 0}}));
}

} // namespace
