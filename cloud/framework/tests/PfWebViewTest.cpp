/*
 * Runs a pf::WebView against an in-memory page engine and checks what passes between the two. The
 * fixture installs a factory that hands the view a FakePageEngine. A load goes from the view into
 * the engine, which calls back through its client, and the scripts the view evaluates in answer
 * pile up in the engine. Page actions go the other way: navigate() asks the client, whose boolean
 * says whether the navigation may go ahead, and the side effects show in the Recorder or in the
 * view's implementation object. The last tests check percent decoding and origin strings as plain
 * functions.
 */
#include "cloud/framework/lang/String.h"
#include "cloud/framework/pf/WebView.h"
#include "cloud/framework/pf/WebViewImpl.h"
#include "cloud/framework/pf/WebViewListener.h"
#include "cloud/framework/pf/WebViewScript.h"
#include "platform/views/Screen.h"
#include "platform/webview/PageEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A page engine that records what the view asks of it; the test plays the
// page's part through navigate().
class FakePageEngine final : public platform::PageEngine
{
public:
    void SetClient(platform::PageEngineClient* c) override { client = c; }
    // Asks the client first, as a real navigation would; a refusal leaves the document unchanged
    // and reports no finish. An accepted load finishes before this returns, so tests can check the
    // results right after loadUrl() without waiting.
    void LoadURL(const std::string& url) override
    {
        if (client && !client->ShouldStartLoad({url, platform::NavigationType::Other, ""}))
            return;
        document = url;
        client->DidFinishLoad();
    }
    // The base URL takes the place of the document's address, and the client is not asked for
    // permission.
    void LoadHTML(const std::string&, const std::string& baseURL) override
    {
        document = baseURL;
        client->DidFinishLoad();
    }
    void Reload() override {}
    void StopLoading() override {}
    // Records the script before answering, so the query for the title lands in the list too and
    // counts in the tests that compare its size.
    std::string Evaluate(const std::string& script) override
    {
        scripts.push_back(script);
        return script == "document.title" ? title : "";
    }

    // A navigation started by the shown document (a link, a bridge frame).
    bool navigate(const std::string& url, platform::NavigationType type, const std::string& from = "")
    {
        // An empty `from` means the main document is asking; another address plays a frame from
        // elsewhere. This returns the client's verdict and does not load the target itself.
        return client->ShouldStartLoad({url, type, from.empty() ? document : from});
    }

    platform::PageEngineClient* client = nullptr;
    std::string document;
    std::string title = "Channel";
    std::vector<std::string> scripts;
};

struct Recorder : pf::WebViewListener
{
    std::vector<std::pair<bool, std::string>> loads;
    std::vector<std::string> links;
    std::vector<std::string> messages;
    // Tests change this before a tap to choose the answer the view gets from decideLink().
    int32_t decision = LINK_LOAD;

    void pageLoaded(bool success, const std::string& title) override { loads.emplace_back(success, title); }
    int32_t decideLink(const std::string& url) override
    {
        links.push_back(url);
        return decision;
    }
    void scriptMessage(const std::string& message) override { messages.push_back(message); }
};

class PfWebView : public testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the view is built, so the view gets the fake at whatever point it asks
        // for an engine.
        platform::SetPageEngineFactory(
            [this]
            {
                auto made = std::make_unique<FakePageEngine>();
                // Ownership moves to the caller with the return, so this raw pointer is good only
                // as long as the view keeps its engine.
                engine = made.get();
                return made;
            });
        view = new pf::WebView(0, 0, 640, 960, false);
        view->setListener(&listener);
    }
    void TearDown() override
    {
        // The view goes first, while the listener it was given is still alive. The factory and the
        // screen scale are global and would otherwise carry over into the next test.
        view = nullptr;
        platform::SetPageEngineFactory(nullptr);
        platform::SetMainScreenScale(1.0f);
    }

    FakePageEngine* engine = nullptr;
    Recorder listener;
    lang::Ptr<pf::WebView> view;
};

TEST_F(PfWebView, ALoadedPageGetsTheScriptInterface)
{
    view->loadUrl("https://channel.test/home");
    // The three are the message function, the view interface and the title query; the title
    // "Channel" can reach the listener only through that last one.
    ASSERT_EQ(engine->scripts.size(), 3u);
    EXPECT_EQ(engine->scripts[0], pf::nativeMessageFunction());
    // The second script starts with the text of webViewCallFunction(). Cutting it off by length
    // leaves the interface lines, whose final newline gives the split its empty last element.
    const std::vector<std::string> lines =
        lang::split(engine->scripts[1].substr(pf::webViewCallFunction().size()), "\n");
    // The guards run from the outer object to the inner one, because typeof on a member of an
    // undefined object would throw. An object the page has already defined is kept.
    const std::vector<std::string> expected = {
        "if (typeof(Norvash) == 'undefined') { Norvash = {}; };",
        "if (typeof(Norvash.Platform) == 'undefined') { Norvash.Platform = {}; };",
        "if (typeof(Norvash.Platform.WebView) == 'undefined') { Norvash.Platform.WebView = {}; };",
        "Norvash.Platform.WebView.version = 1;",
        "Norvash.Platform.WebView.show = function() { callWebViewFunction('Norvash.Platform.WebView.show');};",
        "Norvash.Platform.WebView.hide = function() { callWebViewFunction('Norvash.Platform.WebView.hide');};",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(listener.loads, (std::vector<std::pair<bool, std::string>>{{true, "Channel"}}));
}

TEST_F(PfWebView, ScriptMessagesArriveDecoded)
{
    view->loadUrl("https://channel.test/home");
    // False means that the page must not navigate: the js-call address is consumed as a message,
    // and its %20 reaches the listener as a space.
    EXPECT_FALSE(engine->navigate("js-call:a%20b", platform::NavigationType::Other));
    EXPECT_EQ(listener.messages, std::vector<std::string>{"a b"});
}

TEST_F(PfWebView, CallsFromAnotherOriginAreRefused)
{
    view->loadUrl("https://channel.test/home");
    // A refused call and a handled one both answer false, so the checks below look at the messages
    // and the alpha to tell them apart.
    EXPECT_FALSE(engine->navigate("js-call:steal", platform::NavigationType::Other, "https://evil.test/frame"));
    EXPECT_FALSE(engine->navigate("wv-call:Norvash.Platform.WebView.show", platform::NavigationType::Other,
                                  "https://evil.test/frame"));
    EXPECT_TRUE(listener.messages.empty());
    EXPECT_EQ(view->implementation().alpha(), 0.0f);
    // The same origin on another path is the same page's site.
    EXPECT_FALSE(engine->navigate("js-call:ok", platform::NavigationType::Other, "https://CHANNEL.test/other"));
    EXPECT_EQ(listener.messages, std::vector<std::string>{"ok"});
}

TEST_F(PfWebView, ThePageShowsTheViewWhichFadesInAndTellsThePage)
{
    view->loadUrl("https://channel.test/home");
    // Drops the scripts of the load, so that the count below sees just the visibility notice.
    engine->scripts.clear();
    EXPECT_FALSE(engine->navigate("wv-call:Norvash.Platform.WebView.show", platform::NavigationType::Other));
    pf::WebViewImpl& impl = view->implementation();
    // The alpha reads its end value as soon as the call returns, although an animation was
    // recorded for it.
    EXPECT_EQ(impl.alpha(), 1.0f);
    EXPECT_TRUE(impl.isOnTop());
    EXPECT_EQ(impl.lastAnimation(), "show");
    EXPECT_FLOAT_EQ(impl.lastAnimationDuration(), 0.5f);
    ASSERT_EQ(engine->scripts.size(), 1u);
    EXPECT_EQ(engine->scripts[0], pf::asyncScript(pf::visibilityNotice(true)));
    EXPECT_NE(engine->scripts[0].find("onVisibilityChanged(true)"), std::string::npos);

    engine->navigate("wv-call:Norvash.Platform.WebView.hide", platform::NavigationType::Other);
    EXPECT_EQ(impl.alpha(), 0.0f);
    // The list still holds the notice from show, so the newest entry is the one to look at.
    EXPECT_NE(engine->scripts.back().find("onVisibilityChanged(false)"), std::string::npos);
}

TEST_F(PfWebView, TappedLinksFollowTheListenersDecision)
{
    view->loadUrl("https://channel.test/home");
    // The 7 shows that a number meaning neither block nor open outside is treated as permission to
    // load.
    const struct
    {
        int32_t decision;
        bool loads;
    } cases[] = {{pf::WebViewListener::LINK_BLOCK, false}, {pf::WebViewListener::LINK_LOAD, true}, {7, true}};
    for (const auto& c : cases)
    {
        listener.decision = c.decision;
        EXPECT_EQ(engine->navigate("https://other.test/", platform::NavigationType::LinkClicked), c.loads);
    }
    // Navigations other than taps load without asking.
    const std::size_t asked = listener.links.size();
    // A submitted form is allowed although the listener's last decision is still in place; the
    // unchanged count proves it was not consulted.
    EXPECT_TRUE(engine->navigate("https://other.test/", platform::NavigationType::FormSubmitted));
    EXPECT_EQ(listener.links.size(), asked);
}

TEST_F(PfWebView, ALinkOpenedOutsideLeavesThePage)
{
    view->loadUrl("https://channel.test/home");
    listener.decision = pf::WebViewListener::LINK_OPEN_OUTSIDE;
    // Not a web link: never handed to the system, and the page stays.
    EXPECT_FALSE(engine->navigate("file:///etc/passwd", platform::NavigationType::LinkClicked));
    // The listener is still asked, and with the address as it stands; its answer to open outside
    // does not make the navigation succeed.
    EXPECT_EQ(listener.links, std::vector<std::string>{"file:///etc/passwd"});
    EXPECT_EQ(engine->document, "https://channel.test/home");
}

TEST_F(PfWebView, PixelsBecomePointsOfTheScreensScale)
{
    // Set before the view is built, since the frame is converted with the scale: 640 / 2 = 320 and
    // 960 / 2 = 480.
    platform::SetMainScreenScale(2.0f);
    lang::Ptr<pf::WebView> scaled = new pf::WebView(0, 0, 640, 960, true);
    const pf::ViewRect& frame = scaled->implementation().frame();
    EXPECT_EQ(frame.x, 0.0f);
    EXPECT_EQ(frame.y, 0.0f);
    EXPECT_EQ(frame.width, 320.0f);
    EXPECT_EQ(frame.height, 480.0f);
    EXPECT_FALSE(scaled->implementation().isOpaque());
    // A new view starts transparent and stays so until something shows it.
    EXPECT_EQ(scaled->implementation().alpha(), 0.0f);
}

TEST_F(PfWebView, ANullListenerKeepsThePreviousOne)
{
    // Null is ignored rather than clearing the listener, so the load is still reported, and the
    // listener's back pointer to the view survives as well.
    view->setListener(nullptr);
    view->loadUrl("https://channel.test/home");
    EXPECT_EQ(listener.loads.size(), 1u);
    EXPECT_EQ(listener.webView, view.get());
}

TEST(PfWebViewScript, PercentEscapesResolve)
{
    EXPECT_EQ(pf::percentDecode("a%20b"), "a b");
    // Decoding works on bytes: the two escapes become the two UTF-8 bytes of one character.
    EXPECT_EQ(pf::percentDecode("%C3%A4"), "\xc3\xa4");
    EXPECT_EQ(pf::percentDecode("100%"), "100%");
    // A percent sign without two hex digits after it is copied as it stands, whether the digits
    // are wrong (%zz) or too few (%4).
    EXPECT_EQ(pf::percentDecode("%zz%4"), "%zz%4");
}

TEST(PfWebViewScript, OriginsCompareSchemeHostAndPort)
{
    // User, path, query and fragment are dropped, scheme and host become lower case, and the port
    // stays.
    EXPECT_EQ(platform::OriginOf("https://User@Channel.Test:8443/a?b#c"), "https://channel.test:8443");
    // A file's origin keeps its whole path and loses just the query, so two different files do not
    // share an origin.
    EXPECT_EQ(platform::OriginOf("file:///app/web/index.html?x"), "file:///app/web/index.html");
    EXPECT_EQ(platform::OriginOf("no scheme"), "");
}

} // namespace
