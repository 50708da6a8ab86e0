// Clips made and fed by scripts: creation from the script interface and the
// kit's reader and set-position callbacks, which call the managed clip's
// "InvokePCMReaderCallback_Internal" and "InvokePCMSetPositionCallback_Internal"
// on the kit's thread through the manager's reader array.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioScriptBuffers.h"
#include "engine/audio/internal/ScopedScriptThread.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingInvocation.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace kit = platform::audio;

namespace
{
// Recovers the clip that FillCreateRecord stored as user data, or null. The cast is unchecked, so
// it suits only sounds created from that record.
AudioClip* ClipOfSound(kit::Sound* sound)
{
    void* userData = nullptr;
    if (sound == nullptr || sound->GetUserData(&userData) != kit::kOk)
        return nullptr;
    return static_cast<AudioClip*>(userData);
}
} // namespace

// Sets up the clip without LoadSound, so the format, width, load state and first stream instance
// that LoadSound would provide are set here by hand.
bool AudioClip::InitFromScript(const std::string& name, std::uint32_t lengthFrames, int channels, int frequency,
                               bool is3D, bool stream)
{
    // Comes before the assignments, so that the values set below are the ones that stay.
    Reset();
    ReleaseSounds();
    m_ScriptCreated = true;
    m_ScriptLength = lengthFrames;
    m_ScriptStream = stream;
    m_Channels = channels;
    m_Frequency = frequency;
    m_3D = is3D;
    // Must agree with the 4 bytes per sample that FillCreateRecord uses for the length.
    m_Format = kit::kFormatFloat;
    m_BitsPerSample = 32;
    SetName(name.c_str());
    // The methods and the reader array must be ready before the sound is created, because the kit
    // may call the reader during creation.
    BindScriptCallbacks();
    if (AudioManager* manager = GetAudioManager())
        manager->CreateScriptBuffers();
    m_Sound = CreateKitSound();
    if (m_Sound == nullptr)
        return false;
    m_LoadState = 0;
    if (stream)
        m_StreamInstances.push_back({m_Sound, kit::Channel()});
    return true;
}

void AudioClip::BindScriptCallbacks()
{
    // Remembers the domain of the calling thread; the callbacks pass it to ScopedScriptThread when
    // they run on another one.
    m_ScriptDomain = mono_domain_get();
    m_ReaderMethod = m_SetPositionMethod = nullptr;
    // Without a managed object both methods stay null and the callbacks do nothing; the clip is
    // then filled through SetData.
    if (GetCachedScriptingObject() == nullptr)
        return;
    if (ScriptingClassPtr klass = GetEngineImageScriptingClass("AudioClip", "OrvexEngine", true))
    {
        m_ReaderMethod = mono_class_get_method_from_name(klass, "InvokePCMReaderCallback_Internal", 1);
        m_SetPositionMethod = mono_class_get_method_from_name(klass, "InvokePCMSetPositionCallback_Internal", 1);
    }
}

// Fills the kit's buffer by calling the managed reader. Every early exit reports success and
// leaves the rest of the buffer untouched.
int AudioClip::ScriptReadCallback(kit::Sound* sound, void* data, unsigned int lengthBytes)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr || clip->m_ReaderMethod == nullptr || data == nullptr)
        return kit::kOk;
    ScopedScriptThread thread(clip->m_ScriptDomain);
    AudioManager* manager = GetAudioManager();
    AudioScriptBuffers* buffers = manager != nullptr ? manager->GetScriptBuffers() : nullptr;
    auto* managed = static_cast<ScriptingObjectPtr>(clip->GetCachedScriptingObject());
    if (!thread.Usable() || buffers == nullptr || managed == nullptr)
        return kit::kOk;
    // Served in pieces of the reader array's size.
    auto* out = static_cast<std::uint8_t*>(data);
    // With 10000 bytes asked and a capacity of 1024 floats, the pieces are 1024, 1024 and 452.
    // Fewer than 4 trailing bytes are not written. The capacity must be at least 1, or done would
    // not advance.
    for (unsigned int done = 0; done + sizeof(float) <= lengthBytes;)
    {
        const int count = static_cast<int>(
            std::min<unsigned int>((lengthBytes - done) / sizeof(float), buffers->GetReaderCapacity()));
        ScriptingArrayPtr array = buffers->GetReaderArray(count);
        void* arguments[] = {array};
        ScriptingExceptionPtr exception = nullptr;
        mono_runtime_invoke(clip->m_ReaderMethod, managed, arguments, &exception);
        if (exception != nullptr)
        {
            LogScriptException(exception, clip->GetInstanceID());
            return kit::kOk;
        }
        const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(float);
        // The script writes into the managed array, so the copy has to follow the call and precede
        // the next piece, which asks for the array again.
        std::memcpy(out + done, AudioScriptBuffers::Elements(array), bytes);
        done += static_cast<unsigned int>(bytes);
    }
    return kit::kOk;
}

// Tells the script where reading continues. As in the reader, a missing method or an exception
// doesn't fail the kit's call.
int AudioClip::ScriptSetPositionCallback(kit::Sound* sound, int, unsigned int position, int)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr || clip->m_SetPositionMethod == nullptr)
        return kit::kOk;
    ScopedScriptThread thread(clip->m_ScriptDomain);
    auto* managed = static_cast<ScriptingObjectPtr>(clip->GetCachedScriptingObject());
    if (!thread.Usable() || managed == nullptr)
        return kit::kOk;
    int value = static_cast<int>(position);
    // Mono takes value types by address, unlike the array in the reader, which is passed as the
    // reference itself.
    void* arguments[] = {&value};
    ScriptingExceptionPtr exception = nullptr;
    mono_runtime_invoke(clip->m_SetPositionMethod, managed, arguments, &exception);
    if (exception != nullptr)
        LogScriptException(exception, clip->GetInstanceID());
    return kit::kOk;
}

} // namespace Orvex
