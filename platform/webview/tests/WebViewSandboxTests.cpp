// The web view sandbox: URL checks, failed requests, HTML content and the
// key window's views.

#include "platform/webview/WebView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace platform::webview
{

TEST(WebViewSandboxTest, WellFormedURLs)
{
    struct Case
    {
        const char* text;
        bool wellFormed;
    };
    const Case cases[] = {
        {"https://example.invalid/a?b=c", true},
        {"mailto:someone@example.invalid", true},
        {"x-app+1.2:rest", true},
        {"", false},
        {"no scheme", false},
        {":nothing", false},
        {"1http://a", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"ht tp://a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWellFormedURL(c.text), c.wellFormed) << c.text;
}

TEST(WebViewSandboxTest, RequestsFailAndHtmlLoads)
{
    WebView view;
    std::vector<std::string> events;
    view.delegate.didStartLoad = [&] { events.push_back("start"); };
    view.delegate.didFinishLoad = [&] { events.push_back("finish"); };
    view.delegate.didFailLoad = [&](const std::string& error) { events.push_back("fail " + error); };

    view.LoadRequest("https://example.invalid/");
    view.LoadRequest("not a url");
    EXPECT_EQ(view.RequestedURL(), "");
    view.LoadHTMLString("<p>hi</p>");
    EXPECT_EQ(view.Html(), "<p>hi</p>");
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "fail not available", "start", "fail bad URL", "start", "finish"}));
}

TEST(WebViewSandboxTest, KeyWindowKeepsViewsInOrderUntilRemovedOrDestroyed)
{
    {
        Button button;
        WebView view;
        view.AddToKeyWindow();
        button.AddToKeyWindow();
        ASSERT_EQ(KeyWindowViewCount(), 2);
        EXPECT_EQ(KeyWindowView(0), &view);
        EXPECT_EQ(KeyWindowView(1), &button);
        view.AddToKeyWindow(); // moves to the top
        EXPECT_EQ(KeyWindowView(1), &view);
        button.RemoveFromSuperview();
        EXPECT_EQ(KeyWindowViewCount(), 1);
    }
    EXPECT_EQ(KeyWindowViewCount(), 0);
    EXPECT_EQ(KeyWindowView(0), nullptr);
}

} // namespace platform::webview

namespace platform::webview
{

TEST(WebViewSandboxTest, LoggedRequestLeavesOutCredentials)
{
    WebView view;
    testing::internal::CaptureStdout();
    view.LoadRequest("https://user:secret@example.invalid/path");
    std::fflush(stdout);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("https://example.invalid/path"), std::string::npos);
    EXPECT_EQ(printed.find("secret"), std::string::npos);
}

} // namespace platform::webview
