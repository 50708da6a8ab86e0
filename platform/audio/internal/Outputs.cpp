#include "platform/audio/internal/Outputs.h"

#include "platform/audio/System.h"

#include <SDL.h>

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
                std::vector<float> scratch(static_cast<std::size_t>(blockLength) * 2);
                const auto block = std::chrono::duration<double>(static_cast<double>(blockLength) / rate);
                auto next = std::chrono::steady_clock::now();
                while (m_Running)
                {
                    system.MixBlock(scratch.data(), blockLength);
                    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(block);
                    std::this_thread::sleep_until(next);
                }
            });
        return kOk;
    }

    void Stop() override
    {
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
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return kErrOutputInit;
        m_SubsystemUp = true;
        SDL_AudioSpec want = {};
        want.freq = rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(blockLength);
        want.callback = &DeviceOutput::Fill;
        want.userdata = &system;
        SDL_AudioSpec have = {};
        m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_Device == 0)
        {
            Stop();
            return kErrOutputInit;
        }
        SDL_PauseAudioDevice(m_Device, 0);
        return kOk;
    }

    void Stop() override
    {
        if (m_Device != 0)
            SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
        if (m_SubsystemUp)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_SubsystemUp = false;
    }

private:
    static void Fill(void* userData, Uint8* stream, int length)
    {
        const auto frames = static_cast<unsigned int>(length) / (2 * sizeof(float));
        static_cast<System*>(userData)->MixBlock(reinterpret_cast<float*>(stream), frames);
    }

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    const int count = SDL_GetNumAudioDevices(0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // -1: the layer cannot list devices but may still open its default one.
    return count < 0 ? 1 : count;
}

} // namespace platform::audio::internal
