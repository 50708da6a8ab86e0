/*
 * Drives the in-game web view through opening, closing and replacing pages, and checks its frame,
 * the number of views in the key window and the line it writes to the console. The fixture
 * installs a page engine factory, so every page opened gets an engine that records the URL and
 * answers the load at once through its client. The view turns pixel bounds into points with a
 * scale it asks for through a callback. One test swaps in the system browser engine instead, with
 * a URL opener that succeeds or fails on demand.
 */
#include "game/plugins/InGameWebView.h"

#include "platform/foundation/SystemURL.h"
#include "platform/webview/SystemBrowserPageEngine.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// What the page engine answers a load: nothing yet, a page shown, a failure.
enum class LoadAnswer
{
    None,
    Finished,
    Failed,
};

// Keeps the answer by value and the list of loads by reference: an engine sticks to the answer in
// force when it was made, while all engines write to the fixture's one list.
class RecordingEngine : public platform::PageEngine
{
public:
    RecordingEngine(std::vector<std::string>& loads, LoadAnswer answer) : m_Loads(loads), m_Answer(answer) {}
    void SetClient(platform::PageEngineClient* client) override { m_Client = client; }
    void LoadURL(const std::string& url) override
    {
        m_Loads.push_back(url);
        // The URL is recorded even when no client is set; there is just nobody to answer.
        if (m_Client == nullptr)
            return;
        if (m_Answer == LoadAnswer::Finished)
            m_Client->DidFinishLoad();
        else if (m_Answer == LoadAnswer::Failed)
            m_Client->DidFailLoad("NSURLErrorDomain", -1009);
    }
    void LoadHTML(const std::string&, const std::string&) override {}
    void Reload() override {}
    void StopLoading() override {}
    std::string Evaluate(const std::string&) override { return {}; }

private:
    std::vector<std::string>& m_Loads;
    LoadAnswer m_Answer;
    platform::PageEngineClient* m_Client = nullptr;
};

class InGameWebViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda reads the answer each time an engine is made, so a test can change it between
        // two opens. It also holds the fixture's address, which is why TearDown removes the
        // factory before the fixture goes away.
        platform::SetPageEngineFactory([this] { return std::make_unique<RecordingEngine>(loads, answer); });
    }
    void TearDown() override { platform::SetPageEngineFactory(nullptr); }

    static void ExpectFrame(const platform::webview::Frame& frame, float x, float y, float width, float height)
    {
        EXPECT_FLOAT_EQ(frame.x, x);
        EXPECT_FLOAT_EQ(frame.y, y);
        EXPECT_FLOAT_EQ(frame.width, width);
        EXPECT_FLOAT_EQ(frame.height, height);
    }

    // Declared before the view and so destroyed after it, because an engine the view still holds
    // refers to this list.
    std::vector<std::string> loads;
    LoadAnswer answer = LoadAnswer::None;
    // Pixels per point. The view asks for it through the callback below, so a test can change it
    // after the view is built.
    float scale = 2;
    game_plugins::InGameWebView view{[this] { return scale; }};
};

TEST_F(InGameWebViewTest, BoundsInPixelsShowInPointsOverTheGame)
{
    view.OpenWithBounds("https://example.test/news", 50, 50, 1036, 540);
    const platform::webview::WebView* shown = view.Current();
    ASSERT_NE(shown, nullptr);
    // At scale 2 each value is halved: 50, 50, 1036, 540 becomes 25, 25, 518, 270.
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
    // Counts are compared with one taken beforehand, so the test does not depend on what else the
    // window holds.
    const int before = platform::webview::KeyWindowViewCount();
    view.Close();
    EXPECT_EQ(view.Current(), nullptr);
    EXPECT_EQ(platform::webview::KeyWindowViewCount(), before - 1);
    view.Close();
    EXPECT_EQ(platform::webview::KeyWindowViewCount(), before - 1);

    scale = 1; // the stored rectangle is not measured again
    view.Open("https://example.test/b");
    ASSERT_NE(view.Current(), nullptr);
    // Converting the rectangle again at scale 1 would give 50, 50, 1036, 540; the old values show
    // that it was stored in points.
    ExpectFrame(view.Current()->frame, 25, 25, 518, 270);
}

TEST_F(InGameWebViewTest, ASecondOpenReplacesThePageStillShown)
{
    view.Open("https://example.test/a");
    const int before = platform::webview::KeyWindowViewCount();
    view.Open("https://example.test/b");
    // The count is unchanged although two pages were loaded, so the first view left the window
    // when the second came in.
    EXPECT_EQ(platform::webview::KeyWindowViewCount(), before);
    EXPECT_EQ(loads.size(), 2u);
}

// The console says what became of each page, so a page that shows nowhere
// is never a button that did nothing.
TEST_F(InGameWebViewTest, TheConsoleSaysWhetherThePageWasShown)
{
    struct Case
    {
        LoadAnswer answer;
        const char* said;
    };
    for (const Case& c : {Case{LoadAnswer::Finished, "In-game web view: https://example.test/a shown\n"},
                          Case{LoadAnswer::Failed, "In-game web view: https://example.test/a could not be shown "
                                                   "(NSURLErrorDomain error -1009)\n"}})
    {
        const Orvex::engine_test::ConsoleCapture console;
        // Must be set before Open, because the engine copies it when it is made.
        answer = c.answer;
        view.Open("https://example.test/a");
        // Inside the capture on purpose: the exact comparison below also proves that closing
        // writes no line of its own.
        view.Close();
        EXPECT_EQ(console.Text(), c.said);
    }
}

// On a desktop the page goes to the system browser, and the console says
// so, or that no browser took it.
TEST_F(InGameWebViewTest, TheConsoleSaysThePageWentToTheSystemBrowserOrNowhere)
{
    // Takes the place of the recording factory for this test; TearDown removes whichever one is
    // set.
    platform::SetPageEngineFactory([] { return std::make_unique<platform::SystemBrowserPageEngine>(); });
    for (const bool opens : {true, false})
    {
        platform::SetSystemURLOpener([opens](const std::string&) { return opens; });
        const Orvex::engine_test::ConsoleCapture console;
        view.Open("https://example.test/a");
        view.Close();
        EXPECT_EQ(console.Text(),
                  opens ? "In-game web view: https://example.test/a opened in the system browser, not over the game\n"
                        : "In-game web view: https://example.test/a not shown: no system browser opened it "
                          "(NSURLErrorDomain error -1002)\n");
    }
    // TearDown resets only the page engine factory, so the opener has to be put back here or it
    // would stay set for later tests.
    platform::SetSystemURLOpener(nullptr);
}

} // namespace
