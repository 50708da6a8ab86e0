// The channel family: one channel service over the bridge's identity, its
// audio engine and five subscriptions forwarding its notices.

#include "cloud/bindings/ChannelExports.h"

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/channel/CachedUrlProtocol.h"
#include "cloud/channel/HalveryChannel.h"
#include "cloud/channel/HalveryChannelAudioEngine.h"
#include "cloud/identity/HalveryIdentity.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvery::Orvex::channel
{

namespace
{

// The scripts' handlers. The subscriptions and the audio engine read them at the moment of a
// notice, so they can be set before or after the service is made, and they outlast
// _halvery_channel_destroy.
struct Callbacks
{
    HalveryChannelPlayAudio playAudio = nullptr;
    HalveryChannelEvent shown = nullptr;
    HalveryChannelEvent cancelled = nullptr;
    HalveryChannelEvent closed = nullptr;
    HalveryChannelEvent loadingError = nullptr;
    HalveryChannelContentEvent newContent = nullptr;
};

Callbacks g_callbacks;

} // namespace

// Registering and releasing sounds is the game's business; playing asks
// the scripts.
class ChannelAudioEngine final : public ::channel::HalveryChannelAudioEngine
{
public:
    void loadSound(const std::string&, const std::string&) override {}
    void unloadSound(const std::string&) override {}
    void playSound(const std::string& name) override
    {
        // Without a handler the sound is skipped.
        if (g_callbacks.playAudio)
            g_callbacks.playAudio(name.c_str());
    }
};

namespace
{

// The order of these three matters: statics are destroyed in reverse, so the links go first, then
// the service, then the engine it points to, just as in _halvery_channel_destroy.
std::unique_ptr<ChannelAudioEngine> g_audioEngine;
std::unique_ptr<::channel::HalveryChannel> g_service;
std::vector<lang::Ptr<lang::event::Link>> g_links;

// Makes null script texts empty, as a std::string must not be built from null.
std::string textOf(const char* text)
{
    return text ? text : "";
}

void call(HalveryChannelEvent callback)
{
    if (callback)
        callback();
}

// Made on first need; nothing without the bridge's identity.
::channel::HalveryChannel* ensureService()
{
    if (g_service)
        return g_service.get();
    // With no identity nothing is stored, so the next open or load tries again.
    tmv::HalveryIdentity* identity = bridgeIdentity();
    if (!identity)
        return nullptr;
    // The engine is made first because the service takes it as a plain pointer; g_audioEngine owns
    // it and must keep it for as long as the service exists.
    g_audioEngine = std::make_unique<ChannelAudioEngine>();
    g_service = std::make_unique<::channel::HalveryChannel>(nullptr, identity->getIdentity(), g_audioEngine.get());
    // The links are kept in g_links to hold the subscriptions. This part runs only while there is
    // no service, and destroy empties the list, so a notice is not forwarded twice.
    g_links.push_back(lang::event::listen(::channel::channelShownEvent, [] { call(g_callbacks.shown); }));
    g_links.push_back(lang::event::listen(::channel::channelCancelledEvent, [] { call(g_callbacks.cancelled); }));
    g_links.push_back(lang::event::listen(::channel::channelClosedEvent, [] { call(g_callbacks.closed); }));
    g_links.push_back(lang::event::listen(::channel::channelLoadingErrorEvent, [] { call(g_callbacks.loadingError); }));
    g_links.push_back(lang::event::listen(::channel::channelNewContentEvent,
                                          [](int count)
                                          {
                                              if (g_callbacks.newContent)
                                                  g_callbacks.newContent(count);
                                          }));
    return g_service.get();
}

// Text that holds "://" after at least one character.
bool isUrl(const std::string& text)
{
    const std::size_t marker = text.find("://");
    return marker != std::string::npos && marker > 0;
}

} // namespace

::channel::HalveryChannel* channelService()
{
    // Borrowed pointer: the service stays owned here and ends with _halvery_channel_destroy, so
    // callers must not delete or keep it.
    return g_service.get();
}

::channel::HalveryChannelAudioEngine* channelAudioEngine()
{
    return g_audioEngine.get();
}

} // namespace Halvery::Orvex::channel

using namespace Halvery::Orvex::channel;

extern "C"
{
    void _halvery_channel_setCachedUrlProtocol(bool on)
    {
        ::channel::setCachedUrlProtocolSwitch(on);
    }

    void _halvery_channel_setCallbacks(HalveryChannelPlayAudio playAudio, HalveryChannelEvent shown,
                                       HalveryChannelEvent cancelled, HalveryChannelEvent closed,
                                       HalveryChannelEvent loadingError, HalveryChannelContentEvent newContent)
    {
        // Replaces the whole set; a null argument silences that notice.
        g_callbacks = Callbacks{playAudio, shown, cancelled, closed, loadingError, newContent};
    }

    void _halvery_channel_openView(const HalveryChannelParams* params)
    {
        ::channel::HalveryChannel* service = ensureService();
        // The service is asked for before the record is checked, so a null record opens nothing
        // but may still create the service.
        if (!service || !params)
            return;
        ::channel::ChannelOpenParams open;
        // The size is taken as a pair: 800 x 0 leaves both members at the defaults of
        // ChannelOpenParams.
        if (params->width != 0 && params->height != 0)
        {
            open.width = params->width;
            open.height = params->height;
        }
        open.channelId = textOf(params->text1);
        open.videoId = textOf(params->text2);
        open.groupId = textOf(params->text3);
        open.viewFlag = params->option;
        open.clientId = textOf(params->clientId);
        service->openView(open);
    }

    void _halvery_channel_loadChannelFromUrl(const char* url, const HalveryChannelParams* params)
    {
        ::channel::HalveryChannel* service = ensureService();
        const std::string text = textOf(url);
        if (!service || !params || !isUrl(text))
            return;
        // Here the record gives only its size, option and client id. Its three view texts are not
        // used, and the size goes on as it is, without the zero test of openView.
        service->loadChannelFromUrl(text, params->width, params->height, "", "", "", params->option,
                                    textOf(params->clientId), "");
    }

    void _halvery_channel_closeView()
    {
        // Closing, going back and asking for the state use the existing service only; unlike an
        // open, they do not create one.
        if (g_service)
            g_service->closeView();
    }

    void _halvery_channel_navigateBack()
    {
        if (g_service)
            g_service->navigateBack();
    }

    bool _halvery_channel_isChannelViewOpened()
    {
        return g_service && g_service->isChannelViewOpened();
    }

    void _halvery_channel_destroy()
    {
        // The subscriptions go first, then the service, and the engine last, because the service
        // holds a plain pointer to it. The next open or load builds all three again.
        g_links.clear();
        g_service.reset();
        g_audioEngine.reset();
    }

} // extern "C"
