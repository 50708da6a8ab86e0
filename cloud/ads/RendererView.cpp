/*
 * Moves a banner from the content cache to the game's Renderer. load() records the address and
 * asks the cache for it; the cache's completed event leads to onContentLoaded(), which passes the
 * data on and lets the Renderer's answer decide whether the view is ready. show() and hide() then
 * drive the Renderer and report each change to the listener.
 */
#include "cloud/ads/RendererView.h"

#include "cloud/ads/AdRequester.h"
#include "cloud/ads/AdsUtils.h"
#include "cloud/framework/lang/String.h"

namespace tmv::ads
{

namespace
{

constexpr uint32_t CACHE_LIMIT = 5242880;

} // namespace

// An absent key and an empty value look the same to the caller.
std::string paramOf(const AdParams& ad, const std::string& key)
{
    const auto found = ad.find(key);
    return found != ad.end() ? found->second : std::string();
}

RendererView::RendererView(ViewListener* listener, Renderer* renderer, const std::string& placement)
    : View(listener, &RendererView::accepts), m_renderer(renderer), m_placement(placement),
      m_cache(new tmv::ContentCache(placement, CACHE_LIMIT))
{
    // Empty until the first requester exists; an empty line is no header.
    const std::string userAgent = AdRequester::getUserAgentHeader();
    if (!userAgent.empty())
        m_cache->setHeaders({userAgent});
    m_cacheLink = lang::event::listen(m_cache->completed, [this](const std::string& url, bool success)
                                      { onContentLoaded(url, success); });
}

RendererView::~RendererView()
{
    // The callback captures this, and m_cache is destroyed before m_cacheLink. Dropping the link
    // first keeps cache events away from a half-destroyed view.
    m_cacheLink = nullptr;
}

bool RendererView::accepts(const AdParams& ad)
{
    const std::string contentType = paramOf(ad, "contentType");
    return paramOf(ad, "type") == "ad" && paramOf(ad, "adType") == "banner" &&
           (contentType == "image" || contentType == "rich-media");
}

std::string RendererView::contentTypeOf(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    // The limit of 5 counts the dot: "ad.jpeg" has 7 - 2 = 5 and passes, while a longer ending
    // counts as no extension and yields application/octet-stream.
    const std::string extension =
        dot != std::string::npos && path.size() - dot <= 5 ? lang::toLower(path.substr(dot + 1)) : std::string();
    if (extension == "png")
        return "image/png";
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpg";
    if (extension == "json")
        return "application/json";
    return "application/octet-stream";
}

void RendererView::load(const AdParams& ad)
{
    // An ad without content is ignored: no state is reported and the earlier ad stays in place.
    const auto content = ad.find("content");
    if (content == ad.end())
        return;
    m_contentUrl = content->second;
    m_displayCount = 0;
    m_maxDisplays = ad.count("adDisplayTimes") ? parseInt(ad.at("adDisplayTimes")) : 0;
    m_ready = false;
    m_loading = true;
    // Requested last, so that a completion finds the new address and flags already set.
    m_cache->requestData(m_contentUrl);
}

void RendererView::onContentLoaded(const std::string& url, bool success)
{
    // A download that was overtaken by a newer load() is dropped here.
    if (url != m_contentUrl)
        return;
    const std::string contentType = contentTypeOf(m_cache->getPath(url));
    Renderable content{contentType, m_cache->takeData(url)};
    m_loading = false;
    if (!success || content.data.empty())
    {
        m_ready = false;
        if (listener)
            listener->onStateChanged(this, Failed);
        return;
    }
    m_ready = m_renderer && m_renderer->onRenderableReady(m_placement, content);
    // Content that arrives while the view is visible is passed on, but Ready is not reported
    // again.
    if (m_ready && !m_visible && listener)
        listener->onStateChanged(this, Ready);
}

bool RendererView::show()
{
    if (!m_ready || m_visible)
        return false;
    // With a limit of 2, the calls that find counts 0 and 1 pass and the third is refused until
    // load() resets the count.
    if (m_maxDisplays > 0 && m_displayCount >= m_maxDisplays)
        return false;
    m_visible = true;
    if (m_renderer)
        m_renderer->onRenderableShow(m_placement);
    if (listener)
    {
        listener->trackImpression(this, "");
        listener->onStateChanged(this, Shown);
    }
    ++m_displayCount;
    return true;
}

bool RendererView::hide()
{
    // Already hidden counts as success, and the listener hears nothing.
    if (!m_visible)
        return true;
    m_visible = false;
    if (m_renderer)
        m_renderer->onRenderableHide(m_placement);
    if (listener)
        listener->onStateChanged(this, Hidden);
    return true;
}

} // namespace tmv::ads
