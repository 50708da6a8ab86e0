#pragma once

// Where mixed blocks go: an SDL2 device, or the null sink that mixes in real
// time on a thread of its own and discards the result. (Offline rendering
// has no output object: RenderOffline mixes on the caller's thread.)

#include "platform/audio/KitTypes.h"

#include <memory>

namespace platform::audio
{
class System;
}

namespace platform::audio::internal
{
class Output
{
public:
    virtual ~Output() = default;
    virtual Result Start(System& system, int rate, unsigned int blockLength) = 0;
    virtual void Stop() = 0;
};

std::unique_ptr<Output> MakeNullOutput();
std::unique_ptr<Output> MakeDeviceOutput();
// Devices the SDL2 audio layer lists for playback (0 when it cannot start).
int CountPlaybackDevices();

} // namespace platform::audio::internal
