#pragma once

// The global manager that owns the audio kit for the whole process: it
// starts the kit from the project's audio settings, builds the four mixing
// groups every sound goes through, keeps the lists of playing sources,
// listeners, scheduled starts and reverb zones, drives them once per frame
// and fixed step, pauses and resumes all sound, and is the only place kit
// sounds and voices are made. Slot 3 of the manager table.

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/IntrusiveList.h"
#include "platform/audio/System.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex
{
class AudioSource;
class WWW;
class AudioListener;
class AudioReverbZone;
class AudioScriptBuffers;
class GameObject;

class AudioManager : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(AudioManager, GlobalGameManager, kAudioManagerClassID)
public:
    using SourceNode = ListNode<AudioSource>;

    AudioManager(MemoryLabel label, ObjectCreationMode mode);
    ~AudioManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    bool InitAudioSystem();
    void CloseAudioSystem();
    void ReloadAudioSystem();

    void Update();
    void FixedUpdate();
    void SetPause(bool pause);
    bool IsPaused() const { return m_Paused; }
    void SetVolume(float volume);
    float GetVolume() const { return m_CurrentVolume; }

    // Source, listener and zone registration.
    void MoveSourceToList(AudioSource& source, bool paused);
    void ScheduleSource(AudioSource& source, double start);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* GetListener();
    void AddReverbZone(AudioReverbZone& zone);
    void RemoveReverbZone(AudioReverbZone& zone);

    platform::audio::Sound* CreateSound(const char* nameOrData, platform::audio::CreateSoundInfo& info,
                                        std::uint32_t mode, bool useHardware);
    // A sound read through file callbacks from the web request's bytes
    // received so far (the kit may call them on its threads).
    platform::audio::Sound* CreateSoundFromDownload(WWW& download, bool is3D, int type, int format, int frequency,
                                                    int channels, bool stream);
    platform::audio::Channel PlaySound(platform::audio::Sound* sound, bool paused);
    void SetListenerAttributes(const platform::audio::Vector3& position, const platform::audio::Vector3& velocity,
                               const platform::audio::Vector3& up, const platform::audio::Vector3& forward);
    static int GetVelocityUpdateMode(GameObject& gameObject);

    // Result 0 gives true; else the kit's text is kept, reported with the prefix, and false.
    bool CheckKitResult(int result, const char* prefix);
    void RecordKitResult(int result);

    // The managed sample arrays of script filters and script-fed clips: made
    // (main thread, current script domain) by CreateScriptBuffers, then kept.
    bool CreateScriptBuffers();
    AudioScriptBuffers* GetScriptBuffers() const;

    platform::audio::System* GetKitSystem() const { return m_System; }
    platform::audio::ChannelGroup* GetGroup(int index) const { return m_Groups[index]; }
    platform::audio::ChannelGroup* GetMasterGroup() const { return m_MasterGroup; }
    float GetRolloffScale() const { return m_RolloffScale; }
    bool IsAudioDisabled() const { return m_DisableAudio; }
    int GetOutputSampleRate() const;
    int GetDefaultSpeakerMode() const { return m_DefaultSpeakerMode; }
    int GetSpeakerModeInUse() const { return m_SpeakerModeInUse; }
    std::uint64_t GetPausedTime() const { return m_PausedTime; }
    const std::string& GetLastErrorText() const { return m_LastErrorText; }
    int GetLastErrorCode() const { return m_LastErrorCode; }

    void SetDefaultSpeakerMode(int mode) { m_DefaultSpeakerMode = mode; }
    void SetDSPBufferSize(int length) { m_DSPBufferSize = length; }
    void SetDisableAudio(bool disable) { m_DisableAudio = disable; }
    void SetDopplerFactor(float factor) { m_DopplerFactor = factor; }
    void SetRolloffScale(float scale) { m_RolloffScale = scale; }
    void SetProjectVolume(float volume) { m_Volume = volume; }

    // Group order: "FX_IgnoreVol", "FX_UseVol", "NoFX_IgnoreVol", "NoFX_UseVol".
    enum GroupIndex
    {
        kFXIgnoreVol,
        kFXUseVol,
        kNoFXIgnoreVol,
        kNoFXUseVol,
        kGroupCount
    };

private:
    bool SetupDriverAndSpeakerMode();

    float m_Volume = 1.0f;
    float m_CurrentVolume = 1.0f;
    float m_RolloffScale = 1.0f;
    bool m_Paused = false;
    IntrusiveList<AudioSource> m_ActiveSources;
    IntrusiveList<AudioSource> m_PausedSources;
    IntrusiveList<AudioListener> m_Listeners;
    IntrusiveList<AudioSource> m_ScheduledSources;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    IntrusiveList<AudioReverbZone> m_ReverbZones;
    platform::audio::System* m_System = nullptr;
    platform::audio::ChannelGroup* m_MasterGroup = nullptr;
    platform::audio::ChannelGroup* m_Groups[kGroupCount] = {};
    int m_DefaultSpeakerMode = 2;
    int m_SpeakerModeInUse = 2;
    int m_DriverCaps = 0;
    int m_DriverSpeakerMode = 2;
    int m_DSPBufferSize = 0;
    std::string m_LastErrorText;
    int m_LastErrorCode = 0;
    std::uint64_t m_PausedTime = 0;
    std::uint64_t m_PauseStart = 0;
    bool m_DisableAudio = false;
    std::unique_ptr<AudioScriptBuffers> m_ScriptBuffers;
};

AudioManager* GetAudioManager();

} // namespace Orvex
