/*
 * Forwards ad calls to a tmv::ads::Manager that it owns, and receives that manager's events as its
 * listener. Setup is tried once, in the constructor; nothing creates a manager later, so a null
 * m_manager lasts for the object's whole life and each forwarding call tests it first.
 */
#include "cloud/channel/ChannelAdsManager.h"

#include "cloud/core/requests/CloudServiceException.h"

namespace channel
{

ChannelAdsManager::ChannelAdsManager(tmv::Identity* identity, int, int, ChannelAdsManagerListener* listener)
    : m_listener(listener)
{
    if (!identity)
        return;
    try
    {
        m_manager = std::make_unique<tmv::ads::Manager>(identity);
        m_manager->setListener(this);
    }
    catch (const tmv::CloudServiceException&)
    {
        // If setListener is what threw, a manager already exists; dropping it leaves the same
        // empty state as a null identity.
        m_manager.reset();
    }
}

ChannelAdsManager::~ChannelAdsManager()
{
    // Detach first, so that the manager has no listener left to call while it is being destroyed.
    if (m_manager)
        m_manager->setListener(nullptr);
    m_manager.reset();
}

void ChannelAdsManager::addPlacement(const std::string& placement)
{
    if (m_manager)
        m_manager->addPlacement(placement, nullptr);
}

bool ChannelAdsManager::showAd(const std::string& placement)
{
    return m_manager && m_manager->showAd(placement);
}

void ChannelAdsManager::setPlacementTargetingParams(const std::string& placement,
                                                    const std::map<std::string, std::string>& params)
{
    if (m_manager)
        m_manager->setPlacementTargetingParams(placement, params);
}

void ChannelAdsManager::setTrackingParams(const std::string& placement,
                                          const std::map<std::string, std::string>& params)
{
    if (m_manager)
        m_manager->setTrackingParams(placement, params);
}

void ChannelAdsManager::refresh(const std::string& placement)
{
    if (m_manager)
        m_manager->refresh(placement);
}

void ChannelAdsManager::onStateChanged(const std::string& placement, int state)
{
    // Only state 0 is passed on, as a hidden ad; other states end here, and so does every state
    // when no listener was given.
    if (state == 0 && m_listener)
        m_listener->onChannelAdHidden(placement);
}

void ChannelAdsManager::onSizeChanged(const std::string&, int, int)
{
}

bool ChannelAdsManager::onActionInvoked(const std::string&, const std::string&)
{
    return false;
}

} // namespace channel
