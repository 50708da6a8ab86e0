/*
 * Picks one network adapter by name and relays calls to it, while the adapter's reports travel
 * back through the Impl to the listener with the owning AdsSdk as first argument. The Impl is the
 * adapter's delegate, and that link is cut before the adapter is released. Showing or hiding does
 * nothing until a load has made an adapter.
 */
#include "cloud/ads/AdsSdk.h"

#include "cloud/ads/internal/NetworkAdapter.h"
#include "cloud/ads/internal/ProcessState.h"
#include "cloud/framework/lang/Object.h"

#include <memory>

namespace tmv::ads
{

void internal::resetNetworkDelegates()
{
    resetAdColonyDelegate();
    resetOrvexAdsDelegate();
    resetVungleDelegate();
}

// The bridge from the adapters to the listener.
class AdsSdk::Impl final : public lang::Object, private internal::AdapterDelegate
{
public:
    Impl(AdsSdk* owner, AdType type) : m_owner(owner), m_type(type) {}

    ~Impl() override { dropAdapter(); }

    void load(const std::string& network, const std::string& config)
    {
        createInterface(network);
        if (!m_adapter)
        {
            // The old adapter is already gone here, so after an unmatched name, or MoPub with a
            // type other than its two, show() and hide() do nothing.
            onAdReady(false);
            return;
        }
        // Set before load() so that a report made during the load already reaches the listener.
        m_adapter->setDelegate(this);
        m_adapter->load(config);
    }

    void createInterface(const std::string& network)
    {
        dropAdapter();
        if (network == "AdColony")
            m_adapter = internal::makeAdColonyAdapter();
        else if (network == "Vungle")
            m_adapter = internal::makeVungleAdapter();
        else if (network == "OrvexAds")
            m_adapter = internal::makeOrvexAdsAdapter();
        else if (network == "MoPub" && m_type == Banner)
            m_adapter = internal::makeMoPubBannerAdapter();
        else if (network == "MoPub" && m_type == Interstitial)
            m_adapter = internal::makeMoPubInterstitialAdapter();
    }

    void dropAdapter()
    {
        // Detached first, so an adapter that reports while being destroyed no longer calls into
        // this object.
        if (m_adapter)
            m_adapter->setDelegate(nullptr);
        m_adapter.reset();
    }

    void onAdReady(bool ready) override
    {
        if (m_listener)
            m_listener->onAdReady(m_owner, ready);
    }
    void onAdShown() override
    {
        if (m_listener)
            m_listener->onAdShown(m_owner);
    }
    void onAdHidden(int status) override
    {
        if (m_listener)
            m_listener->onAdHidden(m_owner, status);
    }
    void onClick() override
    {
        if (m_listener)
            m_listener->onClick(m_owner);
    }
    void onAdSizeChanged(int width, int height) override
    {
        if (m_listener)
            m_listener->onAdSizeChanged(m_owner, width, height);
    }

    // A plain pointer: the owner holds this object through a Ptr, and a counted pointer back would
    // keep both alive.
    AdsSdk* m_owner;
    AdType m_type;
    Listener* m_listener = nullptr;
    std::unique_ptr<internal::Adapter> m_adapter;
};

AdsSdk::AdsSdk(AdType type) : m_impl(new Impl(this, type))
{
}

AdsSdk::~AdsSdk()
{
    // Cleared before the adapter goes, so no report carries a pointer to the owner being
    // destroyed.
    m_impl->m_listener = nullptr;
    m_impl->dropAdapter();
}

void AdsSdk::setListener(Listener* listener)
{
    m_impl->m_listener = listener;
}

void AdsSdk::load(const std::string& network, const std::string& config)
{
    m_impl->load(network, config);
}

void AdsSdk::show()
{
    if (m_impl->m_adapter)
        m_impl->m_adapter->present();
}

void AdsSdk::hide()
{
    if (m_impl->m_adapter)
        m_impl->m_adapter->dismiss();
}

} // namespace tmv::ads
