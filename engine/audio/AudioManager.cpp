#include "engine/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioScriptBuffers.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ScriptAudioFilters.h"
#include "engine/base/Log.h"
#include "engine/base/RuntimeInitialize.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "platform/audio/ErrorText.h"

#include <algorithm>
#include <cstdlib>

namespace Orvex
{
namespace kit = platform::audio;

namespace
{
constexpr const char* kGroupNames[AudioManager::kGroupCount] = {"FX_IgnoreVol", "FX_UseVol", "NoFX_IgnoreVol",
                                                                "NoFX_UseVol"};

// The kit's 3D gain for a voice: the user data names the source.
float RolloffCallback(void* channelUserData, float distance)
{
    return AudioSource::ComputeRolloffGain(channelUserData, distance);
}

int DeviceListChanged(kit::System* system, int type, void*, void*)
{
    if (type != 0)
        return 0;
    int count = 0;
    int result = system->GetNumDrivers(&count);
    if (result != kit::kOk || count == 0)
        return result;
    result = system->SetDriver(0);
    if (result != kit::kOk)
        ErrorStringFormat("Default audio device was changed, but the audio system failed to initialize it (%s). This "
                          "may be because the audio device that Orvex was started on and the device switched to have "
                          "different sampling rates or speaker configurations. To get sound back you can either "
                          "adjust the sampling rate on the new device (on Windows using the control panel, on Mac via "
                          "the Audio MIDI Setup application), switch back to the old device or restart Orvex.",
                          kit::ErrorText(result));
    return result;
}
} // namespace

AudioManager* GetAudioManager()
{
    return GetManager<AudioManager>(kAudioManager);
}

AudioManager::AudioManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
}

AudioManager::~AudioManager()
{
    CloseAudioSystem();
    if (m_System != nullptr)
        m_System->Release();
    m_System = nullptr;
    m_ActiveSources.Clear();
    m_PausedSources.Clear();
    m_Listeners.Clear();
    m_ScheduledSources.Clear();
    m_ReverbZones.Clear();
}

template <class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", kMetaSettingsField);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
}

ORVEX_IMPLEMENT_CLASS(AudioManager)

bool AudioManager::CheckKitResult(int result, const char* prefix)
{
    if (result == kit::kOk)
        return true;
    RecordKitResult(result);
    ErrorStringFormat("%s%s", prefix, m_LastErrorText.c_str());
    return false;
}

void AudioManager::RecordKitResult(int result)
{
    m_LastErrorText = kit::ErrorText(result);
    m_LastErrorCode = result;
}

bool AudioManager::SetupDriverAndSpeakerMode()
{
    int drivers = 0;
    if (!CheckKitResult(m_System->GetNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    if (drivers == 0 &&
        !CheckKitResult(m_System->SetOutput(kit::kOutputNoSound), "FMOD failed to initialize nosound device ... "))
        return false;
    int driver = 0;
    m_System->GetDriver(&driver);
    if (!CheckKitResult(m_System->GetDriverCaps(driver, &m_DriverCaps, &m_DriverSpeakerMode),
                        "FMOD failed to get driver capabilities ... "))
        return false;
    const int mode = m_DefaultSpeakerMode == 7 || m_DriverSpeakerMode >= m_DefaultSpeakerMode ? m_DefaultSpeakerMode
                                                                                              : m_DriverSpeakerMode;
    m_SpeakerModeInUse = mode;
    if (m_System->SetSpeakerMode(mode) != kit::kOk)
    {
        ErrorString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to "
                    "stereo.");
        if (!CheckKitResult(m_System->SetSpeakerMode(2), "FMOD failed to set speaker mode ... "))
            return false;
    }
    const std::uint32_t flags = HasCommandLineArgument("fmodprofiler") ? 0x20 : 0;
    if (m_DSPBufferSize != 0 &&
        !CheckKitResult(m_System->SetDSPBufferSize(static_cast<unsigned int>(m_DSPBufferSize), 4),
                        "FMOD failed to set DSP Buffer size ... "))
        return false;
    return CheckKitResult(m_System->Init(100, flags, nullptr), "FMOD failed to initialize ... ");
}

bool AudioManager::InitAudioSystem()
{
    if (HasCommandLineArgument("fmoddebuglevel"))
        kit::SetDebugLevel(std::atoi(GetFirstCommandLineArgumentValue("fmoddebuglevel").c_str()));
    if (m_System == nullptr && !CheckKitResult(kit::System::Create(&m_System), "FMOD failed to initialize ... "))
        return false;
    if (!SetupDriverAndSpeakerMode())
        return false;
    if (!CheckKitResult(m_System->SetStreamBufferSize(64000, kit::kTimeUnitRawBytes), "FMOD failed to initialize ... "))
        return false;
    if (!CheckKitResult(m_System->SetCallback(&DeviceListChanged), "FMOD failed to setup system callbacks ... "))
        return false;
    if (!CheckKitResult(m_System->Set3DRolloffCallback(&RolloffCallback),
                        "FMOD failed to setup channel callbacks ... "))
        return false;
    const char* groupError = "FMOD failed to setup channel groups ... ";
    if (!CheckKitResult(m_System->GetMasterChannelGroup(&m_MasterGroup), groupError))
        return false;
    for (int i = 0; i < kGroupCount; ++i)
        if (!CheckKitResult(m_System->CreateChannelGroup(kGroupNames[i], &m_Groups[i]), groupError))
            return false;
    if (!CheckKitResult(m_MasterGroup->AddGroup(m_Groups[kFXIgnoreVol]), groupError) ||
        !CheckKitResult(m_Groups[kFXIgnoreVol]->AddGroup(m_Groups[kFXUseVol]), groupError) ||
        !CheckKitResult(m_MasterGroup->AddGroup(m_Groups[kNoFXIgnoreVol]), groupError) ||
        !CheckKitResult(m_Groups[kNoFXIgnoreVol]->AddGroup(m_Groups[kNoFXUseVol]), groupError))
        return false;
    m_SpeakerModeInUse = m_DefaultSpeakerMode;
    return true;
}

void AudioManager::CloseAudioSystem()
{
    if (m_System == nullptr)
        return;
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(kAudioSourceClassID, &objects, false);
    for (Object* object : objects)
        static_cast<AudioSource*>(object)->Cleanup();
    Object::FindAllDerivedObjectPointers(kAudioListenerClassID, &objects, false);
    for (Object* object : objects)
        static_cast<AudioListener*>(object)->ReleaseFilters();
    // Filter units that no source or listener holds die with the kit too.
    Object::FindAllDerivedObjectPointers(kAudioFilterClassID, &objects, false);
    for (Object* object : objects)
        static_cast<AudioFilter*>(object)->ReleaseDSP();
    ReleaseAllCustomFilterDSPs();
    Object::FindAllDerivedObjectPointers(kAudioReverbZoneClassID, &objects, false);
    for (Object* object : objects)
        static_cast<AudioReverbZone*>(object)->ReleaseKitReverb();
    for (int index : {kFXIgnoreVol, kNoFXIgnoreVol, kFXUseVol, kNoFXUseVol})
        if (m_Groups[index] != nullptr)
            m_Groups[index]->Release();
    for (auto*& group : m_Groups)
        group = nullptr;
    m_MasterGroup = nullptr;
    Object::FindAllDerivedObjectPointers(kAudioClipClassID, &objects, false);
    for (Object* object : objects)
        static_cast<AudioClip*>(object)->ReleaseSounds();
    m_System->Close();
}

void AudioManager::ReloadAudioSystem()
{
    CloseAudioSystem();
    InitAudioSystem();
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(kAudioClipClassID, &objects, false);
    for (Object* object : objects)
        static_cast<AudioClip*>(object)->Reload();
    Object::FindAllDerivedObjectPointers(kAudioSourceClassID, &objects, false);
    for (Object* object : objects)
        object->AwakeAfterLoad(kAwakeDefault);
    m_Listeners.ForEach([](AudioListener& listener) { listener.ApplyFilters(); });
    m_ReverbZones.ForEach([](AudioReverbZone& zone) { zone.CreateKitReverb(); });
    SyncCustomFilterBypass();
}

bool AudioManager::CreateScriptBuffers()
{
    if (m_ScriptBuffers != nullptr && m_ScriptBuffers->IsCreated())
        return true;
    unsigned int blockLength = 1024;
    int outputChannels = 2, maxInputChannels = 2;
    if (m_System != nullptr)
    {
        m_System->GetDSPBufferSize(&blockLength, nullptr);
        m_System->GetSoftwareFormat(nullptr, &outputChannels, &maxInputChannels);
    }
    auto buffers = std::make_unique<AudioScriptBuffers>();
    if (!buffers->Create(mono_domain_get(), static_cast<int>(blockLength) * std::max(outputChannels, maxInputChannels)))
        return false;
    m_ScriptBuffers = std::move(buffers);
    return true;
}

AudioScriptBuffers* AudioManager::GetScriptBuffers() const
{
    return m_ScriptBuffers != nullptr && m_ScriptBuffers->IsCreated() ? m_ScriptBuffers.get() : nullptr;
}

void AudioManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (m_System == nullptr || !m_System->IsInitialized())
    {
        InitAudioSystem();
        m_Paused = false;
        if (m_System == nullptr)
            return;
    }
    if (m_DefaultSpeakerMode != m_SpeakerModeInUse)
    {
        ReloadAudioSystem();
        if (m_System == nullptr)
            return;
    }
    SetVolume(m_Volume);
    m_System->Set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

void AudioManager::SetVolume(float volume)
{
    if (m_System == nullptr)
        return;
    for (int index : {kFXUseVol, kNoFXUseVol})
        if (m_Groups[index] != nullptr)
            m_Groups[index]->SetVolume(volume);
    m_CurrentVolume = volume;
}

int AudioManager::GetOutputSampleRate() const
{
    int rate = 0;
    if (m_System != nullptr)
        m_System->GetSoftwareFormat(&rate, nullptr, nullptr);
    return rate;
}

void AudioManager::SetPause(bool pause)
{
    if (pause == m_Paused)
        return;
    m_Paused = pause;
    std::uint64_t clock = 0;
    if (m_System != nullptr)
        m_System->GetDSPClock(&clock);
    if (pause)
    {
        m_PauseStart = clock;
        for (SourceNode* node = m_ActiveSources.First(); node != nullptr;)
        {
            SourceNode* next = m_ActiveSources.Next(*node);
            AudioSource& source = *node->GetOwner();
            if (source.IsPlaying())
            {
                source.Pause();
                MoveSourceToList(source, true);
            }
            source.PauseOneShots();
            node = next;
        }
        return;
    }
    const std::uint64_t delta = clock - m_PauseStart;
    m_PausedTime += delta;
    for (SourceNode* node = m_PausedSources.First(); node != nullptr;)
    {
        SourceNode* next = m_PausedSources.Next(*node);
        AudioSource& source = *node->GetOwner();
        source.Play(0.0);
        if (source.HasScheduledStart())
            source.ShiftScheduledTimes(delta);
        node = next;
    }
    m_ActiveSources.ForEach([](AudioSource& source) { source.UpdateOneShotPause(); });
}

void AudioManager::Update()
{
    if (m_System == nullptr)
        return;
    std::uint64_t clock = 0;
    m_System->GetDSPClock(&clock);
    while (SourceNode* node = m_ScheduledSources.First())
    {
        AudioSource& source = *node->GetOwner();
        const double start = source.GetScheduledStartValue();
        node->RemoveFromList();
        if (start != 0.0)
        {
            const double rate = GetOutputSampleRate();
            const std::uint64_t at = start > 0 ? static_cast<std::uint64_t>(start * rate) + m_PausedTime
                                               : clock + static_cast<std::uint64_t>(-start * rate);
            source.SetStartClock(at);
        }
        const bool paused = source.IsPausedByManager() || m_Paused;
        source.SetMainChannelPaused(paused);
        MoveSourceToList(source, paused);
    }
    m_Listeners.ForEach([](AudioListener& listener) { listener.FrameUpdate(); });
    for (SourceNode* node = m_ActiveSources.First(); node != nullptr;)
    {
        SourceNode* next = m_ActiveSources.Next(*node);
        node->GetOwner()->FrameUpdate();
        node = next;
    }
    m_ReverbZones.ForEach([](AudioReverbZone& zone) { zone.Update(); });
    m_System->Update();
}

void AudioManager::FixedUpdate()
{
    if (m_System == nullptr)
        return;
    m_Listeners.ForEach([](AudioListener& listener) { listener.StepUpdate(); });
    for (SourceNode* node = m_ActiveSources.First(); node != nullptr;)
    {
        SourceNode* next = m_ActiveSources.Next(*node);
        node->GetOwner()->StepUpdate();
        node = next;
    }
}

void AudioManager::MoveSourceToList(AudioSource& source, bool paused)
{
    (paused ? m_PausedSources : m_ActiveSources).PushBack(source.GetListNode());
}

void AudioManager::ScheduleSource(AudioSource& source, double start)
{
    source.GetScheduleNode().RemoveFromList();
    source.SetScheduledStartValue(start);
    m_ScheduledSources.PushBack(source.GetScheduleNode());
}

void AudioManager::RemoveSource(AudioSource& source)
{
    source.GetListNode().RemoveFromList();
    source.GetScheduleNode().RemoveFromList();
}

void AudioManager::AddListener(AudioListener& listener)
{
    m_Listeners.PushBack(listener.GetListNode());
}

void AudioManager::RemoveListener(AudioListener& listener)
{
    listener.GetListNode().RemoveFromList();
}

AudioListener* AudioManager::GetListener()
{
    ListNode<AudioListener>* last = m_Listeners.Last();
    return last != nullptr ? last->GetOwner() : nullptr;
}

void AudioManager::AddReverbZone(AudioReverbZone& zone)
{
    m_ReverbZones.PushBack(zone.GetListNode());
}

void AudioManager::RemoveReverbZone(AudioReverbZone& zone)
{
    zone.GetListNode().RemoveFromList();
}

kit::Sound* AudioManager::CreateSound(const char* nameOrData, kit::CreateSoundInfo& info, std::uint32_t mode,
                                      bool useHardware)
{
    if (m_System == nullptr)
        return nullptr;
    std::u16string wide;
    const std::uint32_t named =
        kit::kModeOpenUser | kit::kModeOpenMemory | kit::kModeOpenMemoryPoint | kit::kModeUnicode;
    if ((mode & named) == 0 && nameOrData != nullptr)
    {
        // UTF-8 to UTF-16 with two zero units at the end.
        const auto* p = reinterpret_cast<const unsigned char*>(nameOrData);
        while (*p != 0)
        {
            std::uint32_t c = *p++;
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
            for (; extra > 0 && (*p & 0xC0) == 0x80; --extra)
                c = (c << 6) | (*p++ & 0x3F);
            if (c >= 0x10000)
            {
                wide.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                wide.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            }
            else
                wide.push_back(static_cast<char16_t>(c));
        }
        wide.push_back(0);
        wide.push_back(0);
        nameOrData = reinterpret_cast<const char*>(wide.data());
        mode |= kit::kModeUnicode;
    }
    if ((mode & kit::kModeCreateStream) != 0)
    {
        if (info.suggestedSoundType == kit::kSoundTypeMPEG)
            info.suggestedSoundType = kit::kSoundTypeAudioQueue;
        info.audioQueuePolicy = useHardware ? 0 : 1;
    }
    kit::Sound* sound = nullptr;
    int result = m_System->CreateSound(nameOrData, mode, &info, &sound);
    if (result == kit::kErrFormat)
    {
        info.suggestedSoundType = kit::kSoundTypeMPEG;
        result = m_System->CreateSound(nameOrData, mode, &info, &sound);
    }
    if (result != kit::kOk)
    {
        RecordKitResult(result);
        return nullptr;
    }
    sound->SetMode(kit::kModeLoopOff);
    return sound;
}

kit::Channel AudioManager::PlaySound(kit::Sound* sound, bool paused)
{
    kit::Channel channel;
    if (m_System == nullptr || sound == nullptr)
        return channel;
    const int result = m_System->PlaySound(sound, paused || m_Paused, &channel);
    if (result != kit::kOk)
    {
        RecordKitResult(result);
        return kit::Channel();
    }
    return channel;
}

void AudioManager::SetListenerAttributes(const kit::Vector3& position, const kit::Vector3& velocity,
                                         const kit::Vector3& up, const kit::Vector3& forward)
{
    if (m_System != nullptr)
        m_System->Set3DListenerAttributes(0, &position, &velocity, &forward, &up);
}

int AudioManager::GetVelocityUpdateMode(GameObject& gameObject)
{
    for (Transform* t = gameObject.QueryTransform(); t != nullptr; t = t->GetParent())
        if (t->GetGameObject().QueryComponentDerivedFrom(kRigidbodyClassID) != nullptr)
            return 1;
    return 2;
}

} // namespace Orvex
