#pragma once

// The channel's front page in a framework web view, and the native-to-page
// half of the script bridge: every call into the page is built here, with
// texts escaped for their place in the script. Page messages reach the
// listener only while the loaded page is of the channel's own origin;
// pages of any other origin get no bridge. Main thread only.

#include "cloud/framework/lang/Object.h"
#include "cloud/framework/pf/WebView.h"
#include "cloud/framework/pf/WebViewListener.h"

#include <cstdint>
#include <string>

namespace channel
{

class ChannelConfig;
class ChannelModel;

class ChannelWebViewListener
{
public:
    virtual ~ChannelWebViewListener() = default;
    virtual void onPageLoaded(bool success, const std::string& title, pf::WebView* view) = 0;
    // 0 refuse, 1 load in the web view, 2 open with the system instead.
    virtual int shouldLoadUrl(const std::string& url, pf::WebView* view) = 0;
    virtual void onScriptCall(const std::string& message, pf::WebView* view) = 0;
};

class ChannelWebView : public lang::Object, public pf::WebViewListener
{
public:
    ChannelWebView(int x, int y, int width, int height, ChannelWebViewListener* listener);
    ~ChannelWebView() override;

    // The origin ("scheme://host[:port]") whose pages get the bridge.
    void setTrustedOrigin(const std::string& origin) { m_trustedOrigin = origin; }
    // Whether the page loaded last is of the trusted origin.
    bool isTrustedPage() const { return !m_trustedOrigin.empty() && m_loadedOrigin == m_trustedOrigin; }

    virtual void loadUrl(const std::string& url);
    virtual void showView();
    virtual void hideView();

    virtual void initialize(ChannelConfig* config, ChannelModel* model, const std::string& lastOpenedTimestamp,
                            const std::string& accessToken, const std::string& clientId);
    virtual void onVideoWatched(const std::string& videoId, bool completed);
    virtual void onVideoPlayerError(int code);
    virtual void onAccessTokenUpdated(const std::string& accessToken);
    virtual void onActivated(bool active);
    virtual void openChannel(const std::string& channelId, const std::string& groupId);
    virtual void openDefaultView(const std::string& groupId);
    virtual void onBackKeyUp();
    virtual void showPage();
    virtual void dimPage();
    virtual void reloadData();
    virtual void showBackButton();

    pf::WebView& framework() { return *m_webView; }

private:
    void pageLoaded(bool success, const std::string& title) override;
    int32_t decideLink(const std::string& url) override;
    void scriptMessage(const std::string& message) override;
    void run(const std::string& script);

    lang::Ptr<pf::WebView> m_webView;
    ChannelWebViewListener* m_listener;
    std::string m_trustedOrigin;
    std::string m_loadedOrigin;
};

} // namespace channel
