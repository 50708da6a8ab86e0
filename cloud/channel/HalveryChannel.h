#pragma once

// The channel service as the script bindings hold it: one owning handle
// over HalveryChannelImpl, which owns the channel, persists its model in
// the encrypted local store "channel.data", forwards the SDK's activation
// and turns the channel's notices into posted SDK events, so the scripts
// hear them at the next update, never inside a channel call.
// Main thread only.

#include "cloud/channel/Channel.h"
#include "cloud/framework/lang/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tmv
{
class Identity;
}

namespace channel
{

class HalveryChannelAudioEngine;

class HalveryChannelListener
{
public:
    virtual ~HalveryChannelListener() = default;
    virtual void onLoadingError() = 0;
    virtual void onShown() = 0;
    virtual void onClosed() = 0;
    virtual void onCancelled() = 0;
    virtual void onNewContentAvailable(int count) = 0;
};

extern const lang::event::Event<void()> channelShownEvent;
extern const lang::event::Event<void()> channelLoadingErrorEvent;
extern const lang::event::Event<void()> channelClosedEvent;
extern const lang::event::Event<void()> channelCancelledEvent;
extern const lang::event::Event<void(int)> channelNewContentEvent;

struct ChannelOpenParams
{
    std::string locale;
    int32_t width = 0;
    int32_t height = 0;
    std::string opening;
    std::string entryPoint;
    bool viewFlag = false;
    std::string clientId;
    std::string channelId;
    std::string videoId;
    std::string groupId;
};

class HalveryChannelImpl : public ChannelListener
{
public:
    static constexpr char STORE_NAME[] = "channel.data";

    // `listener` may be null.
    HalveryChannelImpl(HalveryChannelListener* listener, tmv::Identity* identity,
                       HalveryChannelAudioEngine* audioEngine);
    ~HalveryChannelImpl() override;

    void onLoadingError() override;
    void onShown() override;
    void onShowCredits() override;
    void onClosed() override;
    void onCancelled() override;
    void onNewContentAvailable(int count) override;
    std::string loadChannelData() override;
    void saveChannelData(const std::string& data) override;

    Channel& channel() { return *m_channel; }

private:
    lang::Ptr<Channel> m_channel;
    HalveryChannelListener* m_listener;
    std::vector<lang::Ptr<lang::event::Link>> m_links;
};

class HalveryChannel
{
public:
    HalveryChannel(HalveryChannelListener* listener, tmv::Identity* identity, HalveryChannelAudioEngine* audioEngine);
    ~HalveryChannel();
    HalveryChannel(const HalveryChannel&) = delete;
    HalveryChannel& operator=(const HalveryChannel&) = delete;

    void openView(const ChannelOpenParams& params);
    bool closeView();
    bool isChannelViewOpened();
    void navigateBack();
    void loadChannelFromUrl(const std::string& url, int width, int height, const std::string& locale,
                            const std::string& opening, const std::string& entryPoint, bool viewFlag,
                            const std::string& clientId, const std::string& backButtonArg);

    HalveryChannelImpl& implementation() { return *m_impl; }

private:
    HalveryChannelImpl* m_impl;
};

} // namespace channel
