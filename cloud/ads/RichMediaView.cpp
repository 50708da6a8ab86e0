/*
 * Shows an ad in a WebView and turns the web view's callbacks into listener events. load() creates
 * or reuses the web view, chooses between a remote page and generated markup, and waits for
 * onWebViewPageLoaded(), without which show() refuses. Hiding has two steps: hide() or a click
 * only asks the web view to dismiss itself, and m_visible changes when onWebViewHidden() arrives.
 * unload() gives up the web view, so the next load() builds a new one.
 */
#include "cloud/ads/RichMediaView.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"

#include <functional>

namespace tmv::ads
{

namespace
{

const char* const TAG = "Ads/RichMediaView";
const char* const FULL_SIZE = "height:100%;width:100%;";

// Only the exact text "true" counts; a missing key is false.
bool isTrue(const AdParams& ad, const char* key)
{
    return paramOf(ad, key) == "true";
}

std::string imageMarkup(const std::string& link, const std::string& image)
{
    return "<a href=\"" + link + "\" target=\"_blank\"><img src=\"" + image + "\"/></a>";
}

} // namespace

RichMediaView::RichMediaView(ViewListener* listener, int x, int y, int width, int height, float scale)
    : View(listener, &RichMediaView::accepts), m_x(x), m_y(y), m_width(width), m_height(height), m_scale(scale)
{
}

RichMediaView::~RichMediaView() = default;

bool RichMediaView::accepts(const AdParams& ad)
{
    const std::string adType = paramOf(ad, "adType");
    const std::string contentType = paramOf(ad, "contentType");
    return paramOf(ad, "type") == "ad" && (adType == "banner" || adType == "expandable" || adType == "interstitial") &&
           (contentType == "rich-media" || contentType == "image" || contentType == "inline-rich-media");
}

// Centring uses a one-cell table of full height. A percentage height needs a sized parent, which
// is why html and body get FULL_SIZE as well.
std::string RichMediaView::wrapInPage(const std::string& content, bool centred)
{
    std::string page = "<html><head><meta name=\"viewport\" content=\"initial-scale=1, user-scalable=no\" />"
                       "<style type=\"text/css\">html{";
    if (centred)
        page += FULL_SIZE;
    page += "margin:0;padding:0;border:0;}body{";
    if (centred)
        page += FULL_SIZE;
    page += "margin:0;padding:0;border:0;-webkit-user-select:none;-webkit-touch-callout:none;"
            "-webkit-tap-highlight-color: rgba(0,0,0,0);}</style></head><body>";
    if (centred)
        page += "<table style='height:100%;width:100%;margin:0;padding:0;border:0'><tr>"
                "<td style='vertical-align:middle;text-align:center'>";
    page += content;
    if (centred)
        page += "</td></tr></table>";
    return page + "</body></html>";
}

// Looks at the first "mraid.js" only and tests whether it is the source of a script tag. In
// <script src="mraid.js"> the tag starts at 0, src is at 8 and the name at 13; 8 is below 13 - 4
// and the closing bracket comes after the name, so the answer is true.
bool RichMediaView::includesMraidScript(const std::string& content)
{
    const std::size_t p = content.find("mraid.js");
    if (p == std::string::npos)
        return false;
    const std::size_t s = content.rfind('<', p);
    if (s == std::string::npos || content.compare(s + 1, 6, "script") != 0)
        return false;
    const std::size_t src = content.find("src", s + 8);
    // Between src and the name there must be room for at least an equals sign and a quote. The
    // test p < 4 keeps the unsigned subtraction from wrapping.
    if (src == std::string::npos || p < 4 || src >= p - 4)
        return false;
    const std::size_t close = content.find('>', s);
    // A bracket before the name would mean that the tag had already closed and the name is only
    // text after it.
    return close != std::string::npos && close > p;
}

void RichMediaView::load(const AdParams& ad)
{
    const std::string contentType = paramOf(ad, "contentType");
    std::string content = paramOf(ad, "content");
    // Returns before anything is changed, so the earlier ad stays and no state is reported.
    if (contentType.empty() || content.empty())
        return;
    m_interstitial = paramOf(ad, "adType") == "interstitial";
    if (!m_webView)
    {
        m_webView = new WebView;
        m_webView->setListener(this);
        // Position and scale are set only when the web view is created, and not for an
        // interstitial.
        if (!m_interstitial)
        {
            m_webView->setFrame(m_x, m_y, m_width, m_height);
            if (m_scale != 1.0f)
                m_webView->setScale(m_scale);
        }
    }
    if (ad.count("uiProperties"))
        m_webView->setUIProperties(ad.at("uiProperties"));
    m_loaded = false;
    // Set before the content is handed over, because onWebViewPageLoaded() ignores reports while
    // no load is running.
    m_loading = true;
    m_track = isTrue(ad, "track");
    m_linkEmbeddable = isTrue(ad, "linkEmbeddable");
    m_displayCount = 0;
    m_maxDisplays = ad.count("adDisplayTimes") ? parseInt(ad.at("adDisplayTimes")) : 0;
    const std::string standard = ad.count("richMediaStandard") ? ad.at("richMediaStandard") : "html";
    m_webView->setRichMediaStandard(standard);
    if (contentType != "inline-rich-media")
    {
        m_contentType = contentType;
        if (contentType == "image")
            m_webView->loadHTML(wrapInPage(imageMarkup(paramOf(ad, "link"), content), m_interstitial));
        else if (isWebAddress(content))
            m_webView->load(content);
        else
        {
            // The server names a web page; a local file or a script is no ad.
            LANG_LOG(TAG, lang::log::ERROR, "%s", "Content is not an http(s) address");
            // Cleared before the listener is told, so that isLoading() is no longer true inside
            // its callback. m_loaded is still false, so show() refuses.
            m_loading = false;
            if (listener)
                listener->onStateChanged(this, Failed);
        }
    }
    else
    {
        m_contentType = contentType;
        // Only interstitials are centred, and only under "html" or under "mraid" without its
        // script tag; other standards stay uncentred.
        bool centred = false;
        if (standard == "html")
            centred = m_interstitial;
        else if (standard == "mraid")
            centred = includesMraidScript(content) ? false : m_interstitial;
        m_webView->loadHTML(wrapInPage(content, centred));
    }
    if (ad.count("trackingLinks"))
        readTrackingLinks(ad.at("trackingLinks"));
}

// Either list may be absent: {"click":["u1"]} fills only m_clickLinks. If an entry throws, the
// links read before it are kept and the ad itself is not affected.
void RichMediaView::readTrackingLinks(const std::string& json)
{
    try
    {
        util::JSON links;
        links.parse(json);
        for (const char* kind : {"impression", "click"})
        {
            if (!links.hasKey(kind))
                continue;
            std::vector<std::string>& into = std::string(kind) == "impression" ? m_impressionLinks : m_clickLinks;
            for (const util::JSON& link : links.getArray(kind))
                into.push_back(link.getString());
        }
    }
    catch (const std::exception& e)
    {
        LANG_LOG(TAG, lang::log::ERROR, "Error parsing tracking links: %s", e.what());
    }
}

void RichMediaView::onWebViewPageLoaded(WebView*, bool success)
{
    // Drops page reports that belong to no running load, such as a second one for the same page or
    // one that comes after unload().
    if (!m_loading)
        return;
    m_loaded = success;
    m_loading = false;
    if (!listener)
        return;
    if (!success)
        listener->onStateChanged(this, Failed);
    else if (!m_visible)
        listener->onStateChanged(this, Ready);
}

bool RichMediaView::show()
{
    if (!m_webView || !m_loaded || m_visible)
        return false;
    // With a limit of 1 the first call finds count 0 and passes; the next finds 1 and is refused.
    if (m_maxDisplays != 0 && m_displayCount >= m_maxDisplays)
        return false;
    m_visible = true;
    if (listener)
        listener->onSizeChanged(this, m_width, m_height);
    m_webView->present();
    if (listener)
        listener->onStateChanged(this, Shown);
    // onWebViewHidden() compares this count with the limit to recognise the last permitted show.
    ++m_displayCount;
    if (m_track && listener)
    {
        listener->trackImpression(this, "");
        for (const std::string& url : m_impressionLinks)
            listener->track3rdParty(this, url);
    }
    return true;
}

bool RichMediaView::hide()
{
    // A rich-media interstitial cannot be hidden by the caller; false tells that it stays.
    if (m_interstitial && m_contentType != "image")
        return false;
    // m_visible is left alone here; onWebViewHidden() clears it and reports Hidden.
    if (m_webView && m_visible)
        m_webView->dismiss(true);
    return true;
}

void RichMediaView::unload()
{
    m_contentType.clear();
    if (m_webView)
    {
        // The web view may be reporting to us right now: let it finish.
        lang::Ptr<WebView> finished = m_webView;
        // The closure holds a reference of its own, so the web view lives at least until this
        // event has been handled, after the current callback has returned.
        lang::event::post(lang::event::EXECUTE, std::function<void()>([finished] {}));
        m_webView = nullptr;
    }
    m_loaded = false;
    m_loading = false;
    m_displayCount = 0;
    m_impressionLinks.clear();
    m_clickLinks.clear();
}

void RichMediaView::onWebViewLinkClicked(WebView*, const std::string& url)
{
    if (url.empty())
        return;
    if (m_track && listener)
    {
        // Tracking comes before the dismissal, since that can lead through onWebViewHidden() to
        // unload(), which empties m_clickLinks.
        listener->trackClick(this, "");
        for (const std::string& link : m_clickLinks)
            listener->track3rdParty(this, link);
    }
    // The pointer is tested again because the listener calls above may have unloaded the view.
    if (m_interstitial && m_webView)
        m_webView->dismiss(false);
    if (listener)
        listener->openLink(this, url, m_linkEmbeddable);
}

void RichMediaView::onNorvashTrackEvent(WebView*, const std::string& type, const std::string& id)
{
    reportPageEvent(type, id);
}

void RichMediaView::onWebViewExpanded(WebView*)
{
    if (m_visible && listener)
        listener->onStateChanged(this, Expanded);
}

void RichMediaView::onWebViewCollapsed(WebView*)
{
    // Goes through hide(), so a collapse does not dismiss a rich-media interstitial.
    hide();
}

void RichMediaView::onWebViewHidden(WebView*)
{
    // After the last permitted show, for example the third of three, the ad is given up and a new
    // load() is needed. This happens before Hidden is reported, so a load() that the listener
    // starts in response is not wiped.
    if (m_maxDisplays >= 1 && m_displayCount == m_maxDisplays)
        unload();
    m_visible = false;
    if (listener)
    {
        listener->onStateChanged(this, Hidden);
        listener->onSizeChanged(this, 0, 0);
    }
}

} // namespace tmv::ads
