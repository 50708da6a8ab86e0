#pragma once

// The view of ads whose content is a web page: a page at a URL
// ("rich-media"), an image linking to a landing page ("image") or HTML
// markup inside the ad ("inline-rich-media"), optionally speaking MRAID.
// It owns one WebView, counts displays against "adDisplayTimes", and
// reports impressions, clicks, outside tracking addresses ("trackingLinks"),
// link clicks, size and state to its ViewListener.

#include "cloud/ads/View.h"
#include "cloud/ads/WebView.h"

#include <string>
#include <vector>

namespace tmv::ads
{

class RichMediaView : public View, public WebView::Listener
{
public:
    RichMediaView(ViewListener* listener, int x, int y, int width, int height, float scale);
    ~RichMediaView() override;

    // "type" "ad"; "adType" banner, expandable or interstitial; "contentType"
    // rich-media, image or inline-rich-media.
    static bool accepts(const AdParams& ad);
    // The ad content inside a full page; centred in a table when asked.
    static std::string wrapInPage(const std::string& content, bool centred);
    // Whether inline content loads the MRAID script through a script
    // element's src attribute.
    static bool includesMraidScript(const std::string& content);

    void load(const AdParams& ad) override;
    bool show() override;
    bool hide() override;
    bool isVisible() override { return m_visible; }
    void unload() override;
    bool isLoading() override { return m_loading; }

    void onWebViewPageLoaded(WebView* view, bool success) override;
    void onWebViewLinkClicked(WebView* view, const std::string& url) override;
    void onNorvashTrackEvent(WebView* view, const std::string& type, const std::string& id) override;
    void onWebViewExpanded(WebView* view) override;
    void onWebViewCollapsed(WebView* view) override;
    void onWebViewHidden(WebView* view) override;

    WebView* webView() { return m_webView.get(); }

    // The frame (pixels) and scale the view was made with.
    struct Frame
    {
        int x, y, width, height;
        float scale;
        bool operator==(const Frame& o) const = default;
    };
    Frame frame() const { return {m_x, m_y, m_width, m_height, m_scale}; }

private:
    void readTrackingLinks(const std::string& json);

    lang::Ptr<WebView> m_webView;
    std::string m_contentType;
    bool m_loaded = false;
    bool m_visible = false;
    bool m_loading = false;
    bool m_track = false;
    bool m_linkEmbeddable = false;
    bool m_interstitial = false;
    int m_displayCount = 0;
    int m_maxDisplays = 0;
    int m_x, m_y, m_width, m_height;
    float m_scale;
    std::vector<std::string> m_impressionLinks;
    std::vector<std::string> m_clickLinks;
};

} // namespace tmv::ads
