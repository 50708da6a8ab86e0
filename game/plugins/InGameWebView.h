#pragma once

// The in-game web view: one page at a time, laid over the game's view in a
// rectangle the scripts give in screen pixels and kept in points (pixels
// divided by the root view's content scale). The rectangle outlives a close
// and is what the next open without bounds uses; before any it is empty.
// The page itself is loaded by the platform's page engine (the system
// browser on a desktop); the console says where each page went, since on a
// desktop nothing shows over the game. Main thread only.

#include "platform/webview/PageEngine.h"
#include "platform/webview/WebView.h"

#include <functional>
#include <memory>
#include <string>

namespace game_plugins
{

class InGameWebView : private platform::PageEngineClient
{
public:
    // The root view's content scale; the default asks the running
    // application's main view (1 without one).
    using ScaleSource = std::function<float()>;

    explicit InGameWebView(ScaleSource scale = {});
    ~InGameWebView();

    void SetViewBounds(float x, float y, float width, float height);
    // Replaces a page that is still open.
    void Open(const std::string& url);
    void OpenWithBounds(const std::string& url, float x, float y, float width, float height);
    // Does nothing when no page is open.
    void Close();

    const platform::webview::Frame& ViewFrame() const { return m_Frame; }
    // The open page's view, null when closed.
    const platform::webview::WebView* Current() const { return m_View.get(); }

    static InGameWebView& Shared();

private:
    bool ShouldStartLoad(const platform::NavigationRequest& request) override;
    void DidFinishLoad() override;
    void DidFailLoad(const std::string& errorDomain, int errorCode) override;

    ScaleSource m_Scale;
    std::string m_URL;
    platform::webview::Frame m_Frame;
    std::unique_ptr<platform::webview::WebView> m_View;
    std::unique_ptr<platform::PageEngine> m_Engine;
};

} // namespace game_plugins
