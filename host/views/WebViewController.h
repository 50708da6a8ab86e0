#pragma once

// The in-app web view: a page with a close button covering the game. Closing
// it sets the player running again. A page that fails to load is replaced
// by a red error text in the same view.

#include "platform/webview/WebView.h"

#include <string>

namespace Orvex
{

class WebViewController
{
public:
    WebViewController();
    ~WebViewController();
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;

    // Shows the view and the button and asks for the URL's page.
    void Load(const std::string& url);
    // The close button's action.
    void Close();

    const platform::webview::WebView& WebView() const { return m_WebView; }
    const platform::webview::Button& CloseButton() const { return m_CloseButton; }

private:
    platform::webview::WebView m_WebView;
    platform::webview::Button m_CloseButton;
};

// The error page for a load failure; the description is HTML-escaped.
std::string WebViewErrorPage(const std::string& localizedDescription);

} // namespace Orvex
