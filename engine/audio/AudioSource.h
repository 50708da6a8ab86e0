#pragma once

// The component that plays clips at its game object's position: one main
// voice for Play and any number of one-shot voices, routed through its own
// "Dry Group" and "Wet Group" into one of the manager's groups, with the
// filter units of its game object chained in, 3D attributes and distance
// curves updated every frame or fixed step, and the gain the kit asks for
// through the roll-off callback. Registered with the manager while it plays.

#include "engine/base/math/AnimationCurve.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/core/scene/Behaviour.h"
#include "platform/audio/System.h"

#include <vector>

namespace Orvex
{
class AudioClip;

// Base of the audio components that need the manager's frame updates.
class AudioBehaviour : public Behaviour
{
    ORVEX_OBJECT_CLASS(AudioBehaviour, Behaviour, kAudioBehaviourClassID)
public:
    AudioBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class AudioSource : public AudioBehaviour
{
    ORVEX_OBJECT_CLASS(AudioSource, AudioBehaviour, kAudioSourceClassID)
public:
    enum RolloffMode
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    AudioSource(MemoryLabel label, ObjectCreationMode mode);
    ~AudioSource() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void Play(double start = 0.0);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots = true);
    void Pause();
    bool IsPlaying() const;

    void SetClip(AudioClip* clip);
    AudioClip* GetClip() const;
    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetPriority(int priority);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetPan(float pan);
    void SetDopplerLevel(float level);
    void SetLoop(bool loop);
    void SetMute(bool mute);
    void SetBypassEffects(bool bypass);
    void SetBypassListenerEffects(bool bypass);
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    AnimationCurveFloat& GetRolloffCustomCurve() { return m_RolloffCustomCurve; }

    // For the manager.
    void PauseOneShots();
    void UpdateOneShotPause();
    void ShiftScheduledTimes(std::uint64_t delta);
    void Cleanup();
    void FrameUpdate() { UpdateInMode(2); }
    void StepUpdate() { UpdateInMode(1); }
    bool HasScheduledStart() const { return m_HasScheduledStart; }
    bool IsPausedByManager() const { return m_Paused; }
    double GetScheduledStartValue() const { return m_ScheduledStart; }
    void SetScheduledStartValue(double start) { m_ScheduledStart = start; }
    void SetStartClock(std::uint64_t clock);
    void SetMainChannelPaused(bool paused) { m_Channel.SetPaused(paused); }
    ListNode<AudioSource>& GetListNode() { return m_ListNode; }
    ListNode<AudioSource>& GetScheduleNode() { return m_ScheduleNode; }
    platform::audio::Channel GetMainChannel() const { return m_Channel; }

    // The filter units of the game object in component order (script units
    // made on demand with createScriptUnits); true when there is any.
    bool CollectFilterUnits(std::vector<platform::audio::Dsp*>& units, bool createScriptUnits);
    void ApplyFilters();
    void SetupGroups();
    void ReleaseGroups();
    void ApplyAll();

    // The gain of a voice whose user data is `userData` at `distance`.
    static float ComputeRolloffGain(void* userData, float distance);
    static void NotifyChannelStolen(void* userData, platform::audio::Channel channel);

private:
    struct OneShot
    {
        platform::audio::Channel channel;
        AudioClip* clip = nullptr;
        float volumeScale = 1;
        AudioSource* source = nullptr;
    };
    void ChannelStolen(platform::audio::Channel channel);
    void UpdateInMode(int mode);
    void Update3D(platform::audio::Channel channel);
    float RolloffGain(float distance) const;
    template <class Apply>
    void ForEachChannel(Apply apply);
    void OnDidAddComponent();
    // Without a clip the first filter unit plays as the sound.
    bool PlayFilterUnit();
    void ForgetPlayedUnit();

    AnimationCurveFloat m_PanLevelCustomCurve;
    AnimationCurveFloat m_SpreadCustomCurve;
    AnimationCurveFloat m_RolloffCustomCurve;
    float m_ConeInsideAngle = 360, m_ConeOutsideAngle = 360, m_ConeOutsideVolume = 1;
    int m_Priority = 128;
    float m_DopplerLevel = 1;
    float m_MinDistance = 1;
    float m_MaxDistance = 500;
    float m_Pan = 0;
    float m_Pitch = 1;
    float m_Volume = 1;
    int m_RolloffMode = kRolloffLogarithmic;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    std::vector<OneShot*> m_OneShots;
    PPtr<AudioClip> m_AudioClip;
    ListNode<AudioSource> m_ListNode;
    platform::audio::Channel m_Channel;
    ListNode<AudioSource> m_ScheduleNode;
    double m_ScheduledStart = 0;
    platform::audio::ChannelGroup* m_DryGroup = nullptr;
    platform::audio::ChannelGroup* m_WetGroup = nullptr;
    bool m_PlayOnAwake = true;
    bool m_HasScheduledStart = false;
    int m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition;
    bool m_Paused = true;
    platform::audio::Dsp* m_PlayedUnit = nullptr;
};

} // namespace Orvex
