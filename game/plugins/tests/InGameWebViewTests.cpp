#include "game/plugins/InGameWebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

class RecordingEngine : public platform::PageEngine
{
public:
    explicit RecordingEngine(std::vector<std::string>& loads) : m_Loads(loads) {}
    void SetClient(platform::PageEngineClient*) override {}
    void LoadURL(const std::string& url) override { m_Loads.push_back(url); }
    void LoadHTML(const std::string&, const std::string&) override {}
    void Reload() override {}
    void StopLoading() override {}
    std::string Evaluate(const std::string&) override { return {}; }

private:
    std::vector<std::string>& m_Loads;
};

class InGameWebViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetPageEngineFactory([this] { return std::make_unique<RecordingEngine>(loads); });
    }
    void TearDown() override { platform::SetPageEngineFactory(nullptr); }

    static void ExpectFrame(const platform::webview::Frame& frame, float x, float y, float width, float height)
    {
        EXPECT_FLOAT_EQ(frame.x, x);
        EXPECT_FLOAT_EQ(frame.y, y);
        EXPECT_FLOAT_EQ(frame.width, width);
        EXPECT_FLOAT_EQ(frame.height, height);
    }

    std::vector<std::string> loads;
    float scale = 2;
    game_plugins::InGameWebView view{[this] { return scale; }};
};

TEST_F(InGameWebViewTest, BoundsInPixelsShowInPointsOverTheGame)
{
    view.OpenWithBounds("https://example.test/news", 50, 50, 1036, 540);
    const platform::webview::WebView* shown = view.Current();
    ASSERT_NE(shown, nullptr);
    ExpectFrame(shown->frame, 25, 25, 518, 270);
    EXPECT_TRUE(shown->InKeyWindow());
    EXPECT_TRUE(shown->scalesPageToFit);
    EXPECT_EQ(loads, std::vector<std::string>{"https://example.test/news"});
}

TEST_F(InGameWebViewTest, OpeningBeforeAnyBoundsGivesAnEmptyFrame)
{
    view.Open("https://example.test/");
    ASSERT_NE(view.Current(), nullptr);
    ExpectFrame(view.Current()->frame, 0, 0, 0, 0);
}

TEST_F(InGameWebViewTest, TheRectangleOutlivesACloseAndClosingTwiceDoesNothing)
{
    view.OpenWithBounds("https://example.test/a", 50, 50, 1036, 540);
    const int before = platform::webview::KeyWindowViewCount();
    view.Close();
    EXPECT_EQ(view.Current(), nullptr);
    EXPECT_EQ(platform::webview::KeyWindowViewCount(), before - 1);
    view.Close();
    EXPECT_EQ(platform::webview::KeyWindowViewCount(), before - 1);

    scale = 1; // the stored rectangle is not measured again
    view.Open("https://example.test/b");
    ASSERT_NE(view.Current(), nullptr);
    ExpectFrame(view.Current()->frame, 25, 25, 518, 270);
}

TEST_F(InGameWebViewTest, ASecondOpenReplacesThePageStillShown)
{
    view.Open("https://example.test/a");
    const int before = platform::webview::KeyWindowViewCount();
    view.Open("https://example.test/b");
    EXPECT_EQ(platform::webview::KeyWindowViewCount(), before);
    EXPECT_EQ(loads.size(), 2u);
}

} // namespace
