#pragma once

// The web view's controller over a page engine: the view's frame in points,
// its alpha and the last animation, the script bridge and the link policy.
// Calls from a page (bridge URLs) are taken only from the origin of the
// page the application loaded; links the listener sends outside go only
// to web and mail addresses.

#include "cloud/framework/lang/Object.h"
#include "cloud/framework/pf/ViewRect.h"
#include "platform/webview/PageEngine.h"

#include <memory>
#include <string>

namespace pf
{

class WebViewListener;

class WebViewImpl : public lang::Object, private platform::PageEngineClient
{
public:
    WebViewImpl(int x, int y, int width, int height, bool transparent);
    ~WebViewImpl() override;

    void loadUrl(const std::string& url);
    // "dir/name.type", a page of the application bundle.
    void loadLocalUrl(const std::string& path);
    void loadLocalUrl(const std::string& name, const std::string& type, const std::string& directory);
    void reload();
    void show();
    void hide();
    void relocate(float x, float y);
    void resize(float width, float height);
    void resizeWithFrame(const ViewRect& frame, float animationDuration);
    std::string executeJavaScript(const std::string& script);
    void asyncExecuteJavaScript(const std::string& script);
    void onVisibilityChanged(bool visible);
    void dispatchCallFromJavaScript(const std::string& name);

    void setObserver(WebViewListener* listener) { m_observer = listener; }
    WebViewListener* observer() const { return m_observer; }

    const ViewRect& frame() const { return m_frame; }
    float alpha() const { return m_alpha; }
    bool isOpaque() const { return !m_transparent; }
    bool isOnTop() const { return m_onTop; }
    // The last animation ("show", "resize") and its length in seconds.
    const std::string& lastAnimation() const { return m_animation; }
    float lastAnimationDuration() const { return m_animationDuration; }

    platform::PageEngine& engine() { return *m_engine; }

private:
    bool ShouldStartLoad(const platform::NavigationRequest& request) override;
    void DidFinishLoad() override;
    void DidFailLoad(const std::string& errorDomain, int errorCode) override;

    void animate(const std::string& name, float seconds);
    bool fromLoadedPage(const platform::NavigationRequest& request) const;

    std::unique_ptr<platform::PageEngine> m_engine;
    WebViewListener* m_observer = nullptr;
    ViewRect m_frame;
    bool m_transparent;
    float m_alpha = 0;
    bool m_onTop = false;
    std::string m_animation;
    float m_animationDuration = 0;
    std::string m_pageOrigin; // origin of the page the application loaded
};

} // namespace pf
