/*
 * Drives System::MixBlock from one of two clocks: a thread that sleeps from block to block, or the
 * callback of an SDL playback device. Both ask for interleaved stereo floats. Start hands over a
 * System that the thread or callback keeps using until Stop, so the System has to outlive the
 * running output. Each destructor calls Stop, and Stop may be called again or without a successful
 * Start.
 */
#include "platform/audio/internal/Outputs.h"

#include "platform/audio/System.h"

#include "platform/sdl/Sdl.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace platform::audio::internal
{
namespace
{
class NullOutput : public Output
{
public:
    ~NullOutput() override { Stop(); }

    Result Start(System& system, int rate, unsigned int blockLength) override
    {
        m_Running = true;
        m_Thread = std::thread(
            [this, &system, rate, blockLength]
            {
                // Two floats per frame; the mix is overwritten block after block and goes nowhere
                // else.
                std::vector<float> scratch(static_cast<std::size_t>(blockLength) * 2);
                const auto block = std::chrono::duration<double>(static_cast<double>(blockLength) / rate);
                auto next = std::chrono::steady_clock::now();
                while (m_Running)
                {
                    system.MixBlock(scratch.data(), blockLength);
                    // The deadline advances from the last deadline, not from the current time, so
                    // mixing time does not add up as drift. At 44100 Hz a block of 1024 frames
                    // lasts about 23.2 ms; after a late block the sleep returns at once until the
                    // thread has caught up.
                    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(block);
                    std::this_thread::sleep_until(next);
                }
            });
        return kOk;
    }

    void Stop() override
    {
        // Cleared before the join, or the loop would never end. The thread looks at it once per
        // block, so Stop can wait about that long.
        m_Running = false;
        if (m_Thread.joinable())
            m_Thread.join();
    }

private:
    std::atomic<bool> m_Running{false};
    std::thread m_Thread;
};

class DeviceOutput : public Output
{
public:
    ~DeviceOutput() override { Stop(); }

    Result Start(System& system, int rate, unsigned int blockLength) override
    {
        m_Sdl = platform::sdl::Load();
        if (m_Sdl == nullptr || m_Sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return kErrOutputInit;
        // Set before the device is opened, so that Stop gives the subsystem back when the open
        // fails.
        m_SubsystemUp = true;
        SDL_AudioSpec want = {};
        want.freq = rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(blockLength);
        want.callback = &DeviceOutput::Fill;
        want.userdata = &system;
        SDL_AudioSpec have = {};
        // The zero for allowed changes makes SDL convert to the wanted format, so Fill can count
        // on stereo floats.
        m_Device = m_Sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_Device == 0)
        {
            Stop();
            return kErrOutputInit;
        }
        // SDL opens a device paused; callbacks begin here.
        m_Sdl->SDL_PauseAudioDevice(m_Device, 0);
        return kOk;
    }

    void Stop() override
    {
        // Closing ends the callbacks, so it comes before the subsystem goes down.
        if (m_Device != 0)
            m_Sdl->SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
        if (m_SubsystemUp)
            m_Sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_SubsystemUp = false;
    }

private:
    static void Fill(void* userData, Uint8* stream, int length)
    {
        // SDL gives the length in bytes, 8 per stereo frame: 8192 bytes are 1024 frames.
        const auto frames = static_cast<unsigned int>(length) / (2 * sizeof(float));
        static_cast<System*>(userData)->MixBlock(reinterpret_cast<float*>(stream), frames);
    }

    const platform::sdl::Functions* m_Sdl = nullptr;
    SDL_AudioDeviceID m_Device = 0;
    bool m_SubsystemUp = false;
};
} // namespace

std::unique_ptr<Output> MakeNullOutput()
{
    return std::make_unique<NullOutput>();
}

std::unique_ptr<Output> MakeDeviceOutput()
{
    return std::make_unique<DeviceOutput>();
}

int CountPlaybackDevices()
{
    const platform::sdl::Functions* sdl = platform::sdl::Load();
    // SDL counts subsystem starts, so this init and quit pair leaves an output that is already
    // playing undisturbed.
    if (sdl == nullptr || sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    const int count = sdl->SDL_GetNumAudioDevices(0);
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // -1: the layer cannot list devices but may still open its default one.
    return count < 0 ? 1 : count;
}

} // namespace platform::audio::internal
