#include "cloud/framework/pf/WebViewImpl.h"

#include "cloud/framework/pf/WebViewListener.h"
#include "cloud/framework/pf/WebViewScript.h"
#include "cloud/framework/pf/internal/OutsideURL.h"
#include "platform/views/BundleResources.h"
#include "platform/views/Screen.h"

#include <fstream>
#include <sstream>

namespace pf
{

namespace
{

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::string fileURL(const std::string& path)
{
    return "file://" + path;
}

} // namespace

WebViewImpl::WebViewImpl(int x, int y, int width, int height, bool transparent)
    : m_engine(platform::CreatePageEngine()), m_transparent(transparent)
{
    const float s = platform::MainScreenScale();
    m_frame = {x / s, y / s, width / s, height / s};
    m_engine->SetClient(this);
}

WebViewImpl::~WebViewImpl()
{
    m_observer = nullptr;
    m_engine->StopLoading();
    m_engine->SetClient(nullptr);
}

void WebViewImpl::loadUrl(const std::string& url)
{
    m_pageOrigin = platform::OriginOf(url);
    m_engine->LoadURL(url);
}

void WebViewImpl::loadLocalUrl(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || slash == std::string::npos || dot < slash)
        return;
    const std::string type = path.substr(dot + 1);
    const std::string name = path.substr(slash + 1, dot - slash - 1);
    loadLocalUrl(name, type, path.substr(0, slash));
}

void WebViewImpl::loadLocalUrl(const std::string& name, const std::string& type, const std::string& directory)
{
    const auto path = platform::PathForResource(name, type, directory);
    if (path.empty())
        return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream html;
    html << in.rdbuf();
    if (!in)
        return;
    const std::string base = fileURL(path.string());
    m_pageOrigin = platform::OriginOf(base);
    m_engine->LoadHTML(html.str(), base);
}

void WebViewImpl::reload()
{
    m_engine->Reload();
}

void WebViewImpl::animate(const std::string& name, float seconds)
{
    m_animation = name;
    m_animationDuration = seconds;
}

void WebViewImpl::show()
{
    m_onTop = true;
    // The model value is final at once; the fade is the animation's.
    animate("show", 0.5f);
    m_alpha = 1.0f;
    onVisibilityChanged(true);
}

void WebViewImpl::hide()
{
    m_alpha = 0.0f;
    onVisibilityChanged(false);
}

void WebViewImpl::relocate(float x, float y)
{
    m_frame.x = x;
    m_frame.y = y;
}

void WebViewImpl::resize(float width, float height)
{
    m_frame.width = width;
    m_frame.height = height;
}

void WebViewImpl::resizeWithFrame(const ViewRect& frame, float animationDuration)
{
    if (animationDuration > 0)
        animate("resize", animationDuration);
    m_frame = frame;
}

std::string WebViewImpl::executeJavaScript(const std::string& script)
{
    return m_engine->Evaluate(script);
}

void WebViewImpl::asyncExecuteJavaScript(const std::string& script)
{
    m_engine->Evaluate(asyncScript(script));
}

void WebViewImpl::onVisibilityChanged(bool visible)
{
    asyncExecuteJavaScript(visibilityNotice(visible));
}

void WebViewImpl::dispatchCallFromJavaScript(const std::string& name)
{
    if (name == "Norvash.Platform.WebView.show")
        show();
    else if (name == "Norvash.Platform.WebView.hide")
        hide();
}

bool WebViewImpl::fromLoadedPage(const platform::NavigationRequest& request) const
{
    return !m_pageOrigin.empty() && platform::OriginOf(request.initiatorURL) == m_pageOrigin;
}

bool WebViewImpl::ShouldStartLoad(const platform::NavigationRequest& request)
{
    const std::string& url = request.url;
    if (startsWith(url, JS_CALL_SCHEME))
    {
        if (m_observer && fromLoadedPage(request))
            m_observer->scriptMessage(percentDecode(url.substr(8)));
        return false;
    }
    if (startsWith(url, WV_CALL_SCHEME))
    {
        if (fromLoadedPage(request))
            dispatchCallFromJavaScript(url.substr(8));
        return false;
    }
    if (request.type != platform::NavigationType::LinkClicked || !m_observer)
        return true;
    switch (m_observer->decideLink(url))
    {
    case WebViewListener::LINK_BLOCK:
        return false;
    case WebViewListener::LINK_OPEN_OUTSIDE:
        internal::openOutside(url);
        return false;
    default:
        return true;
    }
}

void WebViewImpl::DidFinishLoad()
{
    m_engine->Evaluate(nativeMessageFunction());
    m_engine->Evaluate(webViewCallFunction() + WebViewScriptInterface(WEBVIEW_NAMESPACE, {"show", "hide"}, 1));
    if (m_observer)
        m_observer->pageLoaded(true, m_engine->Evaluate("document.title"));
}

void WebViewImpl::DidFailLoad(const std::string& errorDomain, int errorCode)
{
    if (!m_observer)
        return;
    if (errorDomain == "NSURLErrorDomain" && errorCode == -999)
        m_observer->pageLoaded(true, m_engine->Evaluate("document.title"));
    else
        m_observer->pageLoaded(false, "");
}

} // namespace pf
