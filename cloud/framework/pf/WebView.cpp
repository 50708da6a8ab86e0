#include "cloud/framework/pf/WebView.h"

#include "cloud/framework/pf/WebViewImpl.h"
#include "cloud/framework/pf/WebViewListener.h"

namespace pf
{

WebView::WebView(int x, int y, int width, int height, bool transparent)
    : m_impl(new WebViewImpl(x, y, width, height, transparent))
{
}

WebView::~WebView() = default;

void WebView::loadUrl(const std::string& url)
{
    m_impl->loadUrl(url);
}

void WebView::show()
{
    m_impl->show();
}

void WebView::hide()
{
    m_impl->hide();
}

void WebView::setListener(WebViewListener* listener)
{
    if (!listener)
        return;
    listener->webView = this;
    m_impl->setObserver(listener);
}

void WebView::executeJavaScript(const std::string& script)
{
    m_impl->asyncExecuteJavaScript(script);
}

} // namespace pf
