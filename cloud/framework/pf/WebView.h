#pragma once

// A web page shown in a rectangle over the game. Every page it loads gets a
// small script interface: the namespace Norvash.Platform.WebView with its
// version and show and hide, and callNativeFunction(message), which
// reaches the listener's scriptMessage. Calls from the page are taken only
// from the page the web view loaded. Main thread only.

#include "cloud/framework/lang/Object.h"

#include <string>

namespace pf
{

class WebViewListener;
class WebViewImpl;

class WebView : public lang::Object
{
public:
    // The rectangle in pixels; the view covers it in points.
    WebView(int x, int y, int width, int height, bool transparent);
    ~WebView() override;

    void loadUrl(const std::string& url);
    void show();
    void hide();
    void activate() {}
    // Null keeps the listener attached before.
    void setListener(WebViewListener* listener);
    // Runs after the page script that is running now has returned.
    void executeJavaScript(const std::string& script);

    WebViewImpl& implementation() { return *m_impl; }

private:
    lang::Ptr<WebViewImpl> m_impl;
};

} // namespace pf
