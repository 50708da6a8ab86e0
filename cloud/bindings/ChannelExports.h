#pragma once

// The C functions of the video channel, called by name from the scripts.
// Conventions of HalveryExports.h. One channel service, made by the first
// open or load from the bridge's identity, with an audio engine whose play
// asks the scripts to play a sound; the service's five notices reach the
// scripts' handlers inside _halvery_update, in posting order.

#include <cstdint>

namespace channel
{
class HalveryChannel;
class HalveryChannelAudioEngine;
} // namespace channel

extern "C"
{
    // The script record, 28 bytes on the device: two sizes, three view
    // texts, the client id and the option; null texts count as empty.
    struct HalveryChannelParams
    {
        int32_t width;        // pixels; used only with a non-zero height
        int32_t height;       // pixels
        const char* text1;    // channel id
        const char* text2;    // video id
        const char* text3;    // group id
        const char* clientId; // the application's client id
        bool option;
    };

    using HalveryChannelPlayAudio = void (*)(const char* soundName);
    using HalveryChannelEvent = void (*)();
    using HalveryChannelContentEvent = void (*)(int32_t count);

    void _halvery_channel_setCallbacks(HalveryChannelPlayAudio playAudio, HalveryChannelEvent shown,
                                       HalveryChannelEvent cancelled, HalveryChannelEvent closed,
                                       HalveryChannelEvent loadingError, HalveryChannelContentEvent newContent);
    void _halvery_channel_openView(const HalveryChannelParams* params);
    void _halvery_channel_loadChannelFromUrl(const char* url, const HalveryChannelParams* params);
    void _halvery_channel_closeView();
    void _halvery_channel_navigateBack();
    bool _halvery_channel_isChannelViewOpened();
    void _halvery_channel_destroy();
    // The configuration's switch of the channel's URL cache, taken by the
    // service made after it (set before the first open).
    void _halvery_channel_setCachedUrlProtocol(bool on);

} // extern "C"

namespace Halvery::Orvex::channel
{

// The service and its audio engine while they exist (tests); null otherwise.
::channel::HalveryChannel* channelService();
::channel::HalveryChannelAudioEngine* channelAudioEngine();

} // namespace Halvery::Orvex::channel
