/*
 * Joins the channel to its surroundings. Calls on the outer handle go straight down to the
 * channel, and the channel's notices come back through the implementation, which calls the
 * listener at once and then posts the matching event. The same object loads and saves the
 * channel's data, opening the local store anew each time. Two event links carry SDK activation to
 * the channel and live no longer than the implementation.
 */
#include "cloud/channel/HalveryChannel.h"

#include "cloud/core/CloudCoreModule.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/storage/LocalStorage.h"

namespace channel
{

// A const object at namespace scope is normally private to its source file; the extern
// declarations in the included header make these five shared.
const lang::event::Event<void()> channelShownEvent;
const lang::event::Event<void()> channelLoadingErrorEvent;
const lang::event::Event<void()> channelClosedEvent;
const lang::event::Event<void()> channelCancelledEvent;
const lang::event::Event<void(int)> channelNewContentEvent;

HalveryChannelImpl::HalveryChannelImpl(HalveryChannelListener* listener, tmv::Identity* identity,
                                       HalveryChannelAudioEngine* audioEngine)
    : m_listener(listener)
{
    // Created before the links below, because their handlers dereference m_channel without a
    // check.
    m_channel = new Channel(this, audioEngine, identity, std::string());
    m_links.push_back(lang::event::listen(tmv::Cloud::activated, [this] { m_channel->activate(true); }));
    m_links.push_back(lang::event::listen(tmv::Cloud::deactivated, [this] { m_channel->activate(false); }));
}

HalveryChannelImpl::~HalveryChannelImpl()
{
    // The links go first: a handler running after m_channel is cleared would call through null.
    m_links.clear();
    m_channel = nullptr;
}

void HalveryChannelImpl::onLoadingError()
{
    // The listener is called directly, inside the channel's own call, and so hears the notice
    // before the event's subscribers do.
    if (m_listener)
        m_listener->onLoadingError();
    lang::event::post(channelLoadingErrorEvent);
}

void HalveryChannelImpl::onShown()
{
    if (m_listener)
        m_listener->onShown();
    lang::event::post(channelShownEvent);
}

// The credits notice ends here: the listener interface has no call for it and there is no event to
// post.
void HalveryChannelImpl::onShowCredits()
{
}

void HalveryChannelImpl::onClosed()
{
    if (m_listener)
        m_listener->onClosed();
    lang::event::post(channelClosedEvent);
}

void HalveryChannelImpl::onCancelled()
{
    if (m_listener)
        m_listener->onCancelled();
    lang::event::post(channelCancelledEvent);
}

void HalveryChannelImpl::onNewContentAvailable(int count)
{
    if (m_listener)
        m_listener->onNewContentAvailable(count);
    // The only one of the five events that carries an argument.
    lang::event::post(channelNewContentEvent, count);
}

std::string HalveryChannelImpl::loadChannelData()
{
    try
    {
        tmv::LocalStorage store(STORE_NAME);
        return store.getContent();
    }
    catch (const tmv::CloudServiceException&)
    {
        // A store that cannot be read looks the same to the channel as one with empty content.
        // Exceptions of other types pass through to the caller.
        return std::string();
    }
}

void HalveryChannelImpl::saveChannelData(const std::string& data)
{
    try
    {
        tmv::LocalStorage store(STORE_NAME);
        // Replaces the whole content, so data must be the complete model text and not a change to
        // it.
        store.setContent(data);
        store.save();
    }
    catch (const tmv::CloudServiceException&)
    {
        // The last saved file stays.
    }
}

// The handle owns this raw pointer and deletes it in the destructor; copying is disabled so that
// it is not deleted twice.
HalveryChannel::HalveryChannel(HalveryChannelListener* listener, tmv::Identity* identity,
                               HalveryChannelAudioEngine* audioEngine)
    : m_impl(new HalveryChannelImpl(listener, identity, audioEngine))
{
}

HalveryChannel::~HalveryChannel()
{
    delete m_impl;
}

void HalveryChannel::openView(const ChannelOpenParams& params)
{
    // Arguments go by position and several neighbours are strings, so a swapped pair such as
    // channelId and videoId would still compile.
    m_impl->channel().openChannelView(params.locale, params.width, params.height, params.opening, params.entryPoint,
                                      params.viewFlag, params.clientId, params.channelId, params.videoId,
                                      params.groupId);
}

bool HalveryChannel::closeView()
{
    return m_impl->channel().closeChannelView();
}

bool HalveryChannel::isChannelViewOpened()
{
    return m_impl->channel().isChannelViewOpened();
}

void HalveryChannel::navigateBack()
{
    m_impl->channel().navigateBack();
}

void HalveryChannel::loadChannelFromUrl(const std::string& url, int width, int height, const std::string& locale,
                                        const std::string& opening, const std::string& entryPoint, bool viewFlag,
                                        const std::string& clientId, const std::string& backButtonArg)
{
    m_impl->channel().loadChannelFromUrl(url, width, height, locale, opening, entryPoint, viewFlag, clientId,
                                         backButtonArg);
}

} // namespace channel
