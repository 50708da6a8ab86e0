/*
 * Turns a cloud ad's "sdkConfig" list into a load of its first network, then maps that network's
 * reports to view states and tracking calls. The current network's record supplies the ids for
 * tracking, and the loaded and visible flags decide whether the ad can be shown. Reports may
 * arrive inside a load, show or hide call, so state is set and references are taken before the
 * network is asked.
 */
#include "cloud/ads/AdsSdkView.h"

#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"

#include <exception>

namespace tmv::ads
{

namespace
{

const char* const TAG = "Ads/AdsSdkView";

} // namespace

AdsSdkView::AdsSdkView(ViewListener* listener, const std::string&, const std::string& identityText)
    : View(listener, &AdsSdkView::accepts), m_identityText(identityText)
{
}

AdsSdkView::~AdsSdkView()
{
    // Another reference may outlive this view, so the AdsSdk must not keep a pointer to it.
    if (m_sdk)
        m_sdk->setListener(nullptr);
}

// Checks only that "sdkConfig" is present, not that it can be read; load() finds out and reports
// Failed for an empty list.
bool AdsSdkView::accepts(const AdParams& ad)
{
    const std::string adType = paramOf(ad, "adType");
    return paramOf(ad, "type") == "otherSDK" && (adType == "interstitial" || adType == "banner") &&
           ad.count("sdkConfig") > 0;
}

void AdsSdkView::load(const AdParams& ad)
{
    const std::string adType = paramOf(ad, "adType");
    if (adType != "interstitial" && adType != "banner")
        return;
    m_adType = adType == "banner" ? AdsSdk::Banner : AdsSdk::Interstitial;
    if (!m_sdk)
    {
        m_sdk = new AdsSdk(static_cast<AdsSdk::AdType>(m_adType));
        m_sdk->setListener(this);
    }
    m_rewardable = paramOf(ad, "rewardable") == "true";
    if (!ad.count("sdkConfig"))
        return;
    try
    {
        util::JSON networks;
        networks.parse(paramOf(ad, "sdkConfig"));
        const util::JSON::ArrayType& list = networks.getArray();
        // From here show() refuses until onAdReady reports the new ad as ready.
        m_loaded = false;
        if (list.empty())
        {
            m_entry.reset();
            if (listener)
                listener->onStateChanged(this, Failed);
            return;
        }
        // Only the first network is asked.
        m_entry = SdkConfig();
        const util::JSON& first = list.front();
        if (!first.isObject())
            throw util::JSON::JSONException("the first network entry is not an object");
        if (first.hasKey("sdk"))
            m_entry->sdk = first.getString("sdk");
        // Any JSON value may stand here, for example a nested object; it is handed to the network
        // as text.
        if (first.hasKey("config"))
            m_entry->config = first.getValue("config").toString();
        if (first.hasKey("adId"))
            m_entry->adId = first.getString("adId");
        if (first.hasKey("linkId"))
            m_entry->linkId = first.getString("linkId");
    }
    catch (const std::exception& e)
    {
        LANG_LOG(TAG, lang::log::ERROR, "%s", e.what());
    }
    // Never a load with no record: a configuration that failed before the
    // view held one fails the ad.
    if (!m_entry)
    {
        if (listener)
            listener->onStateChanged(this, Failed);
        return;
    }
    m_loading = true;
    // A report during the load may lead to unload(), which drops m_sdk, and a not-ready report
    // resets m_entry. The local reference and the copied record keep the object and the strings
    // passed by reference alive until load() returns.
    lang::Ptr<AdsSdk> sdk = m_sdk;
    const SdkConfig entry = *m_entry;
    sdk->load(entry.sdk, entry.config);
}

void AdsSdkView::onAdReady(AdsSdk*, bool ready)
{
    if (m_visible)
    {
        LANG_LOG(TAG, lang::log::ERROR, "%s", "onAdReady while ad is visible");
        return;
    }
    m_loaded = ready;
    m_loading = false;
    // Without a record, later clicks are not tracked and a hide report is only logged.
    if (!ready)
        m_entry.reset();
    if (listener)
        listener->onStateChanged(this, ready ? Ready : Failed);
}

bool AdsSdkView::show()
{
    if (!m_sdk || !m_loaded || m_visible)
        return false;
    // Set before the network is asked: a NotShown report made inside show() clears the flag, and
    // setting it afterwards would undo that. True means the network was asked; onAdShown tells
    // when the ad is up.
    m_visible = true;
    lang::Ptr<AdsSdk> sdk = m_sdk;
    sdk->show();
    return true;
}

void AdsSdkView::onAdShown(AdsSdk*)
{
    if (!listener)
        return;
    // A rewardable ad sends no impression from here; its tracking is the progress report made when
    // it closes.
    if (!m_rewardable && m_entry)
        listener->trackImpression(this, m_entry->adId);
    listener->onStateChanged(this, Shown);
}

bool AdsSdkView::hide()
{
    // An interstitial is left to close itself and gets false. A banner that is already hidden
    // still gets true.
    if (!m_sdk || m_adType != AdsSdk::Banner)
        return false;
    if (m_visible)
    {
        lang::Ptr<AdsSdk> sdk = m_sdk;
        sdk->hide();
        m_visible = false;
    }
    return true;
}

void AdsSdkView::onAdHidden(AdsSdk*, int status)
{
    if (!m_entry)
    {
        LANG_LOG(TAG, lang::log::ERROR, "%s", "onAdHidden called with no sdk active");
        return;
    }
    if (status == AdsSdk::NotShown)
    {
        // The network never showed the ad: without this the view would stay
        // "visible" and refuse every later ad of its placement.
        m_loaded = false;
        m_visible = false;
        if (listener)
            listener->onStateChanged(this, Failed);
        return;
    }
    if (status != AdsSdk::Finished && status != AdsSdk::ClosedEarly)
        return;
    // For a rewardable ad, Finished reports 100 percent and ClosedEarly 0, before the Hidden state
    // goes out. Either way the ad is used up, and show() needs a new load.
    const int percent = status == AdsSdk::Finished ? 100 : 0;
    if (m_rewardable && listener)
        listener->trackVideoProgress(this, percent, m_entry->adId);
    m_loaded = false;
    m_visible = false;
    if (listener)
        listener->onStateChanged(this, Hidden);
}

void AdsSdkView::onClick(AdsSdk*)
{
    if (listener && m_entry)
        listener->trackClick(this, m_entry->linkId);
}

void AdsSdkView::onAdSizeChanged(AdsSdk*, int width, int height)
{
    if (listener)
        listener->onSizeChanged(this, width, height);
}

void AdsSdkView::unload()
{
    m_loaded = false;
    // A load or show still running may hold its own reference, so the listener is cleared before
    // this one is released. The next load() makes a new AdsSdk.
    if (m_sdk)
        m_sdk->setListener(nullptr);
    m_sdk = nullptr;
}

} // namespace tmv::ads
