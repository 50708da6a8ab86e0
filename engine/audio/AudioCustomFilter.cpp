#include "engine/audio/AudioCustomFilter.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioScriptBuffers.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/ScopedScriptThread.h"
#include "engine/base/Log.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "platform/audio/ErrorText.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace kit = platform::audio;

AudioCustomFilter::~AudioCustomFilter()
{
    ReleaseDSP();
}

kit::Dsp* AudioCustomFilter::GetDSP()
{
    if (m_DSP == nullptr)
        Init();
    return m_DSP;
}

void AudioCustomFilter::Init()
{
    AudioManager* manager = GetAudioManager();
    if (m_DSP == nullptr && manager != nullptr && manager->GetKitSystem() != nullptr)
    {
        // The buffers exist before the first block can arrive, so kit threads never race to make them.
        manager->CreateScriptBuffers();
        kit::DspDescription description;
        description.read = &AudioCustomFilter::ReadCallback;
        description.userData = this;
        const int result = manager->GetKitSystem()->CreateDSP(description, &m_DSP);
        if (result != kit::kOk)
        {
            ErrorString(kit::ErrorText(result));
            m_DSP = nullptr;
        }
        else
            m_DSP->SetBypass(!m_Owner->GetEnabled());
    }
    m_Domain = mono_domain_get();
}

void AudioCustomFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true);
    m_PlayingSource = nullptr;
    if (const int result = m_DSP->Release(); result != kit::kOk)
        ErrorString(kit::ErrorText(result));
    m_DSP = nullptr;
}

int AudioCustomFilter::ReadCallback(kit::DspState* state, float* in, float* out, unsigned int length, int inChannels,
                                    int)
{
    void* userData = nullptr;
    if (state == nullptr || state->instance == nullptr || state->instance->GetUserData(&userData) != kit::kOk ||
        userData == nullptr)
        return kit::kOk;
    auto* filter = static_cast<AudioCustomFilter*>(userData);
    if (!filter->m_Owner->GetEnabled() || inChannels <= 0)
        return kit::kOk;
    const ScopedScriptThread thread(filter->m_Domain);
    if (thread.Usable())
        filter->Process(in, out, length, inChannels);
    return kit::kOk;
}

void AudioCustomFilter::Process(const float* in, float* out, unsigned int length, int channels)
{
    AudioManager* manager = GetAudioManager();
    AudioScriptBuffers* buffers = manager != nullptr ? manager->GetScriptBuffers() : nullptr;
    ScriptingMethod* method = m_Owner->GetCachedMethod(kScriptAudioFilterRead);
    ScriptingObjectPtr instance = m_Owner->GetInstance();
    if (buffers == nullptr || method == nullptr || instance == nullptr)
        return;
    // A block longer than the array is served in pieces of whole frames.
    const unsigned int pieceFrames = static_cast<unsigned int>(buffers->GetFilterCapacity() / channels);
    if (pieceFrames == 0)
        return;
    for (unsigned int done = 0; done < length;)
    {
        const unsigned int frames = std::min(pieceFrames, length - done);
        const int count = static_cast<int>(frames) * channels;
        const std::size_t offset = static_cast<std::size_t>(done) * static_cast<std::size_t>(channels);
        ScriptingArrayPtr array = buffers->GetFilterArray(count);
        float* samples = AudioScriptBuffers::Elements(array);
        std::memcpy(samples, in + offset, static_cast<std::size_t>(count) * sizeof(float));
        ScriptingArguments arguments;
        arguments.AddArray(array);
        arguments.AddInt(channels);
        ScriptingExceptionPtr exception = nullptr;
        ScriptingInvokeMethod(method, instance, arguments, &exception);
        if (exception != nullptr)
        {
            // The rest of the block is left as it came in.
            LogScriptException(exception, m_Owner->GetInstanceID());
            return;
        }
        std::memcpy(out + offset, samples, static_cast<std::size_t>(count) * sizeof(float));
        done += frames;
    }
}

} // namespace Orvex
