#pragma once

// What a System holds: voices, the group tree, units, reverbs, output and
// clocks. Only the kit's own files see it.

#include "platform/audio/System.h"
#include "platform/audio/internal/Effects.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio
{
namespace internal
{
class Output;
}

struct ChannelSlot
{
    bool inUse = false;
    std::uint32_t generation = 1;
    Sound* sound = nullptr;
    Dsp* dspSource = nullptr;
    ChannelGroup* group = nullptr;
    double position = 0; // frames into the sound
    float frequency = 44100;
    float volume = 1;
    float pan = 0;
    int priority = 128;
    bool paused = false;
    bool mute = false;
    std::uint32_t mode = kModeLoopOff | kMode2D;
    Vector3 position3D;
    Vector3 velocity3D;
    Vector3 coneOrientation;
    float minDistance = 1;
    float maxDistance = 10000;
    float dopplerLevel = 1;
    float panLevel3D = 1;
    float spread = 0;
    float coneInside = 360, coneOutside = 360, coneOutsideVolume = 1;
    bool hasStartClock = false;
    std::uint64_t startClock = 0;
    ChannelReverbProperties reverb;
    void* userData = nullptr;
    // Results of the last 3D update.
    float gain3D = 1;
    float pan3D = 0;
    float doppler = 1;
    std::vector<float> dspScratch;
};

struct SystemState
{
    mutable std::recursive_mutex lock;
    bool initialized = false;
    int outputType = kOutputAutoDetect;
    int activeOutput = kOutputNoSound;
    bool offline = false;
    int driver = 0;
    int speakerMode = 2;
    unsigned int blockLength = 1024;
    int blockCount = 4;
    int sampleRate = 44100;
    SystemCallback systemCallback = nullptr;
    RolloffCallback rolloffCallback = nullptr;
    float dopplerScale = 1, distanceFactor = 1, rolloffScale = 1;
    Vector3 listenerPosition, listenerVelocity, listenerForward{0, 0, 1}, listenerUp{0, 1, 0};
    std::uint64_t dspClock = 0;
    // The null sink paced by a caller's clock: frames mixed since Init.
    double (*nullClock)() = nullptr;
    double nullClockStart = 0;
    std::uint64_t nullClockFrames = 0;
    std::vector<float> nullClockScratch;

    std::vector<ChannelSlot> channels;
    ChannelGroup* master = nullptr;
    std::vector<ChannelGroup*> groups;
    std::vector<Dsp*> dsps;
    std::vector<Sound*> sounds;
    std::vector<Reverb3D*> reverbs;
    std::unique_ptr<internal::Output> output;

    // The 3D reverb bus: voices send into it, it joins the master output.
    internal::ReverbEffect reverbBus;
    float reverbWeight = 0;
    Reverb3D* reverbSource = nullptr;
    std::vector<float> reverbSend;
    // One block per tree depth; a deque so growing keeps the outer levels in place.
    std::deque<std::vector<float>> groupScratch;

    ChannelSlot* Resolve(int index, std::uint32_t generation);
    void FreeSlot(ChannelSlot& slot);
    void Update3D(ChannelSlot& slot);
};

// Checks a handle and locks the system for the rest of the scope.
#define ORVEX_AUDIO_CHANNEL(slotName, constness)                                                                       \
    if (m_System == nullptr)                                                                                           \
        return kErrInvalidHandle;                                                                                      \
    std::lock_guard<std::recursive_mutex> guard(m_System->State().lock);                                               \
    constness ChannelSlot* slotName = m_System->State().Resolve(m_Index, m_Generation);                                \
    if (slotName == nullptr)                                                                                           \
        return kErrInvalidHandle;

} // namespace platform::audio
