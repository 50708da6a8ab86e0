#pragma once

// Hears from a web view: a page loaded (or failed), the user tapped a link
// (the answer decides what happens), or a page script sent a message.
// Attached with WebView::setListener; must stay alive while attached.

#include <cstdint>
#include <string>

namespace pf
{

class WebView;

class WebViewListener
{
public:
    enum LinkDecision : int32_t
    {
        LINK_BLOCK = 0,
        LINK_LOAD = 1,
        LINK_OPEN_OUTSIDE = 2,
    };

    virtual ~WebViewListener() = default;
    virtual void pageLoaded(bool success, const std::string& title) = 0;
    virtual int32_t decideLink(const std::string& url) = 0;
    virtual void scriptMessage(const std::string& message) = 0;

    WebView* webView = nullptr; // set by WebView::setListener
};

} // namespace pf
