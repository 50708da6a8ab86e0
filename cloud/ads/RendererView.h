#pragma once

// The view that draws nothing itself: it downloads a banner's content
// through its own content cache (named after the placement, 5 MiB) and
// hands it to the game's Renderer, which shows and hides it. "adDisplayTimes"
// caps the shows after each load (0: no limit).

#include "cloud/ads/View.h"
#include "cloud/core/contentcache/ContentCache.h"
#include "cloud/framework/lang/Event.h"

#include <string>

namespace tmv::ads
{

class RendererView : public View
{
public:
    RendererView(ViewListener* listener, Renderer* renderer, const std::string& placement);
    ~RendererView() override;

    // "type" "ad", "adType" "banner", "contentType" "image" or "rich-media".
    static bool accepts(const AdParams& ad);
    // The MIME type handed over for a cached file's name.
    static std::string contentTypeOf(const std::string& path);

    void load(const AdParams& ad) override;
    bool show() override;
    bool hide() override;
    bool isVisible() override { return m_visible; }
    void unload() override { m_ready = false; }
    bool isLoading() override { return m_loading; }

    void onContentLoaded(const std::string& url, bool success);

private:
    bool m_ready = false;
    bool m_visible = false;
    bool m_loading = false;
    Renderer* m_renderer;
    int m_displayCount = 0;
    int m_maxDisplays = 0;
    std::string m_placement;
    std::string m_contentUrl;
    lang::Ptr<lang::event::Link> m_cacheLink;
    lang::Ptr<tmv::ContentCache> m_cache;
};

} // namespace tmv::ads
