#pragma once

// Class IDs of the audio classes that the core table does not list yet.
// Serialized files store these numbers.

namespace Orvex
{
enum AudioClassID : int
{
    kAudioReverbFilterClassID = 164,
    kAudioChorusFilterClassID = 166,
    kAudioReverbZoneClassID = 167,
    kAudioEchoFilterClassID = 168,
    kAudioLowPassFilterClassID = 169,
    kAudioDistortionFilterClassID = 170,
    kWebCamTextureClassID = 158,
};

} // namespace Orvex
