/*
 * Passes calls on the public web view to a page controller and hands the controller's reports back
 * to one listener, adding the web view as the sender. Impl owns both ends: the bridge is the
 * controller's delegate, so it must exist before the controller and outlast it.
 */
#include "cloud/ads/WebView.h"

#include "cloud/ads/internal/AdWebViewController.h"

namespace tmv::ads
{

namespace
{

// Turns the controller's reports into listener calls with the web view.
class Bridge final : public internal::AdWebViewDelegate
{
public:
    explicit Bridge(WebView* view) : m_view(view) {}

    void setListener(WebView::Listener* listener) { m_listener = listener; }

    void onWebViewHidden() override
    {
        if (m_listener)
            m_listener->onWebViewHidden(m_view);
    }
    void onWebViewExpanded() override
    {
        if (m_listener)
            m_listener->onWebViewExpanded(m_view);
    }
    void onWebViewCollapsed() override
    {
        if (m_listener)
            m_listener->onWebViewCollapsed(m_view);
    }
    void onWebViewLinkClicked(const std::string& url) override
    {
        if (m_listener)
            m_listener->onWebViewLinkClicked(m_view, url);
    }
    void onNorvashTrackEvent(const std::string& type, const std::string& id) override
    {
        if (m_listener)
            m_listener->onNorvashTrackEvent(m_view, type, id);
    }
    void onWebViewPageLoaded(bool success) override
    {
        if (m_listener)
            m_listener->onWebViewPageLoaded(m_view, success);
    }

private:
    WebView* m_view;
    // Null until the first setListener. Reports that come earlier are dropped, a failed page load
    // included, so set the listener before loading.
    WebView::Listener* m_listener = nullptr;
};

} // namespace

class WebView::Impl : public lang::Object
{
public:
    explicit Impl(WebView* view) : bridge(view), controller(std::make_unique<internal::AdWebViewController>(&bridge)) {}
    ~Impl() override
    {
        // Detached first, so that nothing the controller does while it is torn down reaches the
        // listener.
        controller->setDelegate(nullptr);
        controller.reset();
    }

    // Must stay above the controller: members are built in this order, and the controller is given
    // the bridge's address.
    Bridge bridge;
    std::unique_ptr<internal::AdWebViewController> controller;
};

WebView::WebView() : m_impl(new Impl(this))
{
}

WebView::~WebView() = default;

void WebView::setListener(Listener* listener)
{
    if (listener)
        m_impl->bridge.setListener(listener);
}

void WebView::setFrame(int x, int y, int width, int height)
{
    m_impl->controller->setFrame(x, y, width, height);
}

void WebView::setScale(float scale)
{
    m_impl->controller->setScale(scale);
}

void WebView::setUIProperties(const std::string& json)
{
    m_impl->controller->setUIProperties(json);
}

void WebView::setRichMediaStandard(const std::string& name)
{
    m_impl->controller->setRichMediaStandard(name);
}

void WebView::load(const std::string& url)
{
    m_impl->controller->load(url);
}

void WebView::loadHTML(const std::string& html)
{
    m_impl->controller->loadHTML(html, "");
}

void WebView::present()
{
    m_impl->controller->present();
}

void WebView::dismiss(bool animated)
{
    m_impl->controller->dismissAnimated(animated);
}

internal::AdWebViewController& WebView::controller()
{
    // The reference lasts only as long as this web view. Setting another delegate through it cuts
    // the listener off from all reports.
    return *m_impl->controller;
}

} // namespace tmv::ads
