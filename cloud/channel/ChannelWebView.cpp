/*
 * Turns native calls into script text for the channel page and hands the web view's callbacks on
 * to the listener. Loading a URL first records its origin; that record, compared with the trusted
 * origin, decides whether the page gets the access token and whether its messages are passed on.
 * So the trusted origin has to be set and the page loaded before initialize() can hand over a
 * token. Structured arguments are built as JSON objects, single values are put into a template,
 * and both end in run().
 */
#include "cloud/channel/ChannelWebView.h"

#include "cloud/channel/ChannelBridge.h"
#include "cloud/channel/ChannelConfig.h"
#include "cloud/channel/ChannelConstants.h"
#include "cloud/channel/ChannelModel.h"
#include "cloud/framework/lang/Format.h"
#include "cloud/framework/pf/WebViewImpl.h"
#include "cloud/framework/util/JSON.h"
#include "platform/webview/PageEngine.h"

#include <exception>

namespace channel
{

namespace
{

// Only escapes the text; it adds no quotation marks of its own.
std::string quoted(const std::string& text)
{
    return escapeScriptString(text);
}

} // namespace

// The listener is not owned and may be null; each callback checks it before use.
ChannelWebView::ChannelWebView(int x, int y, int width, int height, ChannelWebViewListener* listener)
    : m_webView(new pf::WebView(x, y, width, height, false)), m_listener(listener)
{
    m_webView->setListener(this);
}

ChannelWebView::~ChannelWebView()
{
    // Members are destroyed after this body, so a callback raised while the web view is being torn
    // down finds no listener to call.
    m_listener = nullptr;
}

void ChannelWebView::loadUrl(const std::string& url)
{
    // Recorded before the load starts, so a callback raised during it is already judged by the new
    // address.
    m_loadedOrigin = platform::OriginOf(url);
    m_webView->loadUrl(url);
}

void ChannelWebView::showView()
{
    m_webView->show();
}

void ChannelWebView::hideView()
{
    m_webView->hide();
}

void ChannelWebView::run(const std::string& script)
{
    // Runs asynchronously, so callers learn neither a result nor whether the page had the
    // function.
    m_webView->implementation().asyncExecuteJavaScript(script);
}

// Both config and model may be null: the page then gets an empty url, no "opening" or an empty
// watched set.
void ChannelWebView::initialize(ChannelConfig* config, ChannelModel* model, const std::string& lastOpenedTimestamp,
                                const std::string& accessToken, const std::string& clientId)
{
    std::string script;
    try
    {
        // Used as a set: ids "a" and "b" become two keys with value 1, and a repeated id adds
        // nothing.
        util::JSON watched = util::JSON(util::JSON::ObjectType());
        if (model)
            for (const std::string& id : model->getWatchedVideoIds())
                watched[id] = 1;
        util::JSON init = util::JSON(util::JSON::ObjectType());
        init["url"] = config ? config->getBaseUrl() : std::string();
        init["platformVersion"] = PLATFORM_VERSION;
        init["watchedVideos"] = watched;
        init["lastOpenedTimestamp"] = lastOpenedTimestamp;
        // Only pages of the channel's own origin learn the token.
        init["accessToken"] = isTrustedPage() ? accessToken : std::string();
        init["clientId"] = clientId;
        // Left out when empty, while the other keys are present even with empty values.
        if (config && !config->getViewParameters().opening.empty())
            init["opening"] = config->getViewParameters().opening;
        script = "Norvash.Front.Channel.API.v2.onInitialized(" + init.toString(false) + ")";
    }
    catch (const std::exception&)
    {
        // If building the object throws, the page still gets its call, only without an argument.
        script = "Norvash.Front.Channel.API.v2.onInitialized()";
    }
    run(script);
}

void ChannelWebView::onVideoWatched(const std::string& videoId, bool completed)
{
    static const std::string TEMPLATE = "Norvash.Front.Channel.API.onVideoWatched(\\\"{0}\\\", {1})";
    // The flag goes out as the number 1 or 0, unlike onActivated(), which writes true or false.
    run(lang::Format(TEMPLATE, quoted(videoId), completed ? 1 : 0).toString());
}

void ChannelWebView::onVideoPlayerError(int code)
{
    static const std::string TEMPLATE = "Norvash.Front.Channel.API.onVideoPlayerError({0})";
    run(lang::Format(TEMPLATE, code).toString());
}

void ChannelWebView::onAccessTokenUpdated(const std::string& accessToken)
{
    // An update for a page of another origin is dropped, not kept for later; the next initialize()
    // has to bring the token.
    if (!isTrustedPage())
        return;
    static const std::string TEMPLATE = "Norvash.Front.Channel.API.onAccessTokenUpdated(\\\"{0}\\\")";
    run(lang::Format(TEMPLATE, quoted(accessToken)).toString());
}

void ChannelWebView::onActivated(bool active)
{
    static const std::string TEMPLATE = "Norvash.Front.Channel.API.onActivated({0})";
    run(lang::Format(TEMPLATE, active ? "true" : "false").toString());
}

void ChannelWebView::openChannel(const std::string& channelId, const std::string& groupId)
{
    util::JSON argument = util::JSON(util::JSON::ObjectType());
    argument["channelId"] = channelId;
    argument["groupId"] = groupId;
    static const std::string TEMPLATE = "Norvash.Front.Channel.API.openChannel({0})";
    run(lang::Format(TEMPLATE, argument.toString(false)).toString());
}

void ChannelWebView::openDefaultView(const std::string& groupId)
{
    util::JSON argument = util::JSON(util::JSON::ObjectType());
    argument["groupId"] = groupId;
    static const std::string TEMPLATE = "Norvash.Front.Channel.API.v2.openDefaultView({0})";
    // The object goes in unquoted, so the page receives a script object and not a text to parse.
    run(lang::Format(TEMPLATE, argument.toString(false)).toString());
}

void ChannelWebView::onBackKeyUp()
{
    run("Norvash.Front.Channel.API.onBackKeyUp()");
}

void ChannelWebView::showPage()
{
    run("Norvash.Front.Channel.API.show()");
}

void ChannelWebView::dimPage()
{
    run("Norvash.Front.Channel.API.dim()");
}

void ChannelWebView::reloadData()
{
    run("Norvash.Front.Channel.API.reloadData()");
}

void ChannelWebView::showBackButton()
{
    run("Norvash.Front.Channel.API.showBackButton()");
}

void ChannelWebView::pageLoaded(bool success, const std::string& title)
{
    if (m_listener)
        m_listener->onPageLoaded(success, title, m_webView.get());
}

int32_t ChannelWebView::decideLink(const std::string& url)
{
    // With no listener the answer is 0, so the link is refused.
    return m_listener ? m_listener->shouldLoadUrl(url, m_webView.get()) : 0;
}

void ChannelWebView::scriptMessage(const std::string& message)
{
    // An empty trusted origin matches no page, so messages are dropped until one has been set.
    if (m_listener && isTrustedPage())
        m_listener->onScriptCall(message, m_webView.get());
}

} // namespace channel
