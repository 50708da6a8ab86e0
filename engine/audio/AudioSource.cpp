/*
 * Turns the stored settings and play calls of a source into voices of the audio kit. Each setter
 * keeps its value in a member and pushes it to the live voices through ForEachChannel, and
 * ApplyAll replays those values on a voice just made. Play and PlayOneShot share one order: route
 * the groups, make the voice, tag it with user data, apply the settings, then lift the pause and
 * move the source to a list of the manager. The kit's callbacks find their way back through that
 * user data, whose lowest bit tells a one-shot record from a source. Stop, ChannelStolen and
 * UpdateInMode drop voices that are over.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioCustomFilter.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/ScriptAudioFilters.h"
#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/player/TimeManager.h"
#include "platform/audio/ErrorText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Orvex
{
namespace kit = platform::audio;

namespace
{
kit::Vector3 ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

void ReportKitError(int result)
{
    if (result != kit::kOk)
        ErrorString(kit::ErrorText(result));
}

// A single key counts as a constant. Otherwise t is held within the curve's own key range, so past
// the last key the end value stays: with keys at 0 and 1, a t of 1.5 is read at 1. The curve needs
// at least one key, which CheckConsistency provides.
float CurveAt(const AnimationCurveFloat& curve, float t)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    const auto range = curve.TimeRange();
    return curve.Evaluate(std::clamp(t, range.first, range.second));
}
} // namespace

ORVEX_TRANSFER_BASE_FIELDS_ONLY(AudioBehaviour)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(AudioBehaviour)

AudioSource::AudioSource(MemoryLabel label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_ListNode(this), m_ScheduleNode(this)
{
}

// Voices are stopped before their records are freed, because a one-shot channel carries a pointer
// to its record as user data. The groups go last, once nothing of this source plays through them.
AudioSource::~AudioSource()
{
    for (OneShot* shot : m_OneShots)
    {
        shot->channel.Stop();
        delete shot;
    }
    m_Channel.Stop();
    ForgetPlayedUnit();
    ReleaseGroups();
}

// The order of the calls and the Align after each run of bools shape the stored data, so a field
// added or moved here changes the layout. Cone settings, voices and scheduling state are not
// transferred.
template <class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kMetaSettingsField);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

ORVEX_IMPLEMENT_CLASS(AudioSource)

void AudioSource::InitializeClass()
{
    RegisterMessageHandler<AudioSource, &AudioSource::OnDidAddComponent>(kDidAddComponent);
}

// A newly added component may be a filter, so the chain is rebuilt. Without a wet group this does
// nothing, and Play chains the filters later.
void AudioSource::OnDidAddComponent()
{
    ApplyFilters();
}

void AudioSource::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    const bool active = IsActiveInHierarchy();
    if (active)
        SetupGroups();
    ApplyAll();
    // The last position is seeded so that the first velocity is not measured from a stale point. A
    // source waking 10 units away from it, with a frame of 0.02 s, would otherwise report 500
    // units per second and a false Doppler shift.
    if (active && (mode & (kAwakeFromFile | kAwakeCreatedOrCloned | kAwakeActivated)) != 0)
        if (Transform* transform = QueryTransform())
            m_LastPosition = transform->GetPosition();
    Super::AwakeAfterLoad(mode);
}

// Brings loaded or reset values into range and guarantees that no curve is empty, which CurveAt
// relies on. It changes members only; live voices get the values from ApplyAll.
void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 0.000001f);
    // The default roll-off runs from full gain at the source to silence at the maximum distance,
    // as time on this curve is distance divided by m_MaxDistance.
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        const AnimationCurveFloat::KeyframeT keys[] = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        m_RolloffCustomCurve.Assign(keys, keys + 2);
    }
    if (m_PanLevelCustomCurve.GetKeyCount() == 0)
        m_PanLevelCustomCurve.InsertKey({0.0f, 1.0f});
    if (m_SpreadCustomCurve.GetKeyCount() == 0)
        m_SpreadCustomCurve.InsertKey({0.0f, 0.0f});
    // CurveAt returns the value of a lone key as it stands, so that value is held to 0..1 here.
    // Curves with more keys are left as they are.
    for (AnimationCurveFloat* curve : {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve})
        if (curve->GetKeyCount() == 1)
        {
            AnimationCurveFloat::KeyframeT key = curve->GetKey(0);
            key.value = std::clamp(key.value, 0.0f, 1.0f);
            curve->Assign(&key, &key + 1);
        }
}

// The curves are emptied on purpose: CheckConsistency at the end fills them with their default
// keys.
void AudioSource::Reset()
{
    Super::Reset();
    m_ConeInsideAngle = m_ConeOutsideAngle = 360;
    m_ConeOutsideVolume = 1;
    m_Priority = 128;
    m_DopplerLevel = 1;
    m_MinDistance = 1;
    m_MaxDistance = 500;
    m_Pan = 0;
    m_Pitch = 1;
    m_Volume = 1;
    m_RolloffMode = kRolloffLogarithmic;
    m_Loop = m_Mute = m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_PlayOnAwake = true;
    m_RolloffCustomCurve = AnimationCurveFloat();
    m_PanLevelCustomCurve = AnimationCurveFloat();
    m_SpreadCustomCurve = AnimationCurveFloat();
    CheckConsistency();
}

// Operation 1 returns before the base class is called and keeps the groups. For other values the
// base class goes first and the groups are released after it.
void AudioSource::Deactivate(DeactivateOperation operation)
{
    if (operation == 1)
        return;
    Super::Deactivate(operation);
    ReleaseGroups();
}

void AudioSource::AddToManager()
{
    if (!m_PlayOnAwake || IsPlaying() || !IsActiveInHierarchy() || !GetEnabled())
        return;
    // Play on awake is the default of every new source: one added from code
    // with nothing to play yet (no clip, no filter) waits for its clip
    // instead of warning; an explicit Play still warns.
    std::vector<kit::Dsp*> units;
    // Script units are made on demand here, so a script filter alone counts as something to play.
    // With a clip set the collecting is skipped altogether.
    if (GetClip() != nullptr || CollectFilterUnits(units, true))
        Play(0.0);
}

// One-shots must end too: Stop takes the source off the manager only when none is left.
void AudioSource::RemoveFromManager()
{
    Stop(true);
}

// Calls apply(channel, volume scale, is main) for the main voice, if there is one, and then for
// each one-shot. The main voice has scale 1; a one-shot brings the scale it was started with.
template <class Apply>
void AudioSource::ForEachChannel(Apply apply)
{
    if (m_Channel)
        apply(m_Channel, 1.0f, true);
    for (OneShot* shot : m_OneShots)
        apply(shot->channel, shot->volumeScale, false);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    // The scale of a one-shot multiplies the source volume: volume 0.8 and scale 0.5 give 0.4.
    ForEachChannel([this](kit::Channel& c, float scale, bool) { c.SetVolume(m_Volume * scale); });
}

// A NaN or infinite pitch is refused and the previous one stays in force, so neither reaches the
// kit as a frequency.
void AudioSource::SetPitch(float pitch)
{
    if (std::isnan(pitch))
    {
        ErrorStringObject("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    if (std::isinf(pitch))
    {
        ErrorStringObject("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    m_Pitch = pitch;
    ForEachChannel(
        [this](kit::Channel& c, float, bool)
        {
            kit::Sound* sound = nullptr;
            float frequency = 0;
            // The factor is applied to the sound's default frequency, not the current one, so
            // repeated calls do not add up: at 44100 Hz a pitch of 1.5 gives 66150, and going back
            // to 1 gives 44100 again. A voice without a sound is left alone.
            if (c.GetCurrentSound(&sound) == kit::kOk && sound != nullptr && sound->GetDefaults(&frequency) == kit::kOk)
                c.SetFrequency(frequency * m_Pitch);
        });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([this](kit::Channel& c, float, bool) { c.SetPriority(m_Priority); });
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0f);
    ForEachChannel([this](kit::Channel& c, float, bool) { c.Set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance)
{
    // A maximum below the minimum is raised to it: with a minimum of 10, asking for 5 stores 10.
    // The span can thus be zero, which RolloffGain allows for.
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([this](kit::Channel& c, float, bool) { c.Set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    ForEachChannel([this](kit::Channel& c, float, bool) { c.SetPan(m_Pan); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([this](kit::Channel& c, float, bool) { c.Set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    // One-shots are kept from looping whatever m_Loop says, because UpdateInMode frees their
    // records only once they stop playing.
    ForEachChannel([this](kit::Channel& c, float, bool main)
                   { c.SetMode(main && m_Loop ? kit::kModeLoopNormal : kit::kModeLoopOff); });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([this](kit::Channel& c, float, bool) { c.SetMute(m_Mute); });
}

void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    SetupGroups();
}

void AudioSource::SetBypassListenerEffects(bool bypass)
{
    m_BypassListenerEffects = bypass;
    SetupGroups();
}

// Passes each stored setting through its own setter, so a new voice ends up like one that was
// playing when the setting changed. The voice must already be in m_Channel or m_OneShots, or
// ForEachChannel will not reach it.
void AudioSource::ApplyAll()
{
    ForEachChannel([this](kit::Channel& c, float, bool)
                   { c.Set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume); });
    SetupGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    // A voice played from a filter unit has no clip to ask and keeps the 3D mode PlayFilterUnit
    // gave it.
    if (AudioClip* clip = GetClip(); clip != nullptr && m_Channel)
        m_Channel.SetMode(clip->Is3D() ? kit::kMode3D : kit::kMode2D);
}

// Can be called again at will: groups are made only while their pointers are null, and later calls
// just renew the routing. Nothing happens before the kit's system is initialised.
void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr || manager->GetKitSystem() == nullptr || !manager->GetKitSystem()->IsInitialized())
        return;
    kit::System* system = manager->GetKitSystem();
    if (m_DryGroup == nullptr)
        ReportKitError(system->CreateChannelGroup("Dry Group", &m_DryGroup));
    if (m_WetGroup == nullptr)
        ReportKitError(system->CreateChannelGroup("Wet Group", &m_WetGroup));
    kit::ChannelGroup* target =
        manager->GetGroup(m_BypassListenerEffects ? AudioManager::kNoFXUseVol : AudioManager::kFXUseVol);
    if (target == nullptr || m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    // Voices enter at the dry group, while the filters sit on the wet group. Bypassing hangs the
    // dry group directly under the manager's group; otherwise the path is dry, wet, manager's
    // group.
    if (m_BypassEffects)
    {
        ReportKitError(target->AddGroup(m_DryGroup));
    }
    else
    {
        ReportKitError(m_WetGroup->AddGroup(m_DryGroup));
        ReportKitError(target->AddGroup(m_WetGroup));
    }
    // Passing false keeps this from making script units merely to switch them on or off.
    std::vector<kit::Dsp*> units;
    CollectFilterUnits(units, false);
    for (kit::Dsp* dsp : units)
        dsp->SetActive(!m_BypassEffects);
    // The only place where m_BypassReverbZones takes effect, so a change to it reaches the voices
    // with the next call of SetupGroups.
    const kit::ChannelReverbProperties send{0, m_BypassReverbZones ? -10000 : 0, 0};
    ForEachChannel([&send](kit::Channel& c, float, bool) { c.SetReverbProperties(send); });
}

// Works on the addresses of the members so that each is nulled after its release. That makes a
// second call harmless and lets SetupGroups make new groups.
void AudioSource::ReleaseGroups()
{
    for (kit::ChannelGroup** group : {&m_DryGroup, &m_WetGroup})
        if (*group != nullptr)
        {
            ReportKitError((*group)->Release());
            *group = nullptr;
        }
}

// Clears the vector first, so earlier content is lost. Components without a unit are skipped, and
// createScriptUnits matters only for those that are not an AudioFilter.
bool AudioSource::CollectFilterUnits(std::vector<kit::Dsp*>& units, bool createScriptUnits)
{
    units.clear();
    if (GameObject* gameObject = GetGameObjectPtr())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Component* component = gameObject->GetComponentAtIndex(i);
            kit::Dsp* dsp = nullptr;
            if (auto* filter = dynamic_cast<AudioFilter*>(component))
                dsp = filter->GetDSP();
            else if (component != nullptr)
                dsp = GetCustomFilterDSP(*component, createScriptUnits);
            if (dsp != nullptr)
                units.push_back(dsp);
        }
    return !units.empty();
}

// Each unit is taken out and added again in component order, so the chain follows the components
// even after one was added in between.
void AudioSource::ApplyFilters()
{
    if (m_WetGroup == nullptr)
        return;
    std::vector<kit::Dsp*> units;
    CollectFilterUnits(units, true);
    for (kit::Dsp* dsp : units)
    {
        // The unit that is itself the sound of the main voice must not be moved into the wet group
        // as an effect.
        if (dsp == m_PlayedUnit)
            continue;
        ReportKitError(dsp->Remove());
        ReportKitError(m_WetGroup->AddDSP(dsp));
    }
}

// The test of the manager lies with Play, which returns early without one. The voice starts
// paused, so Play can finish its setup before anything is heard.
bool AudioSource::PlayFilterUnit()
{
    std::vector<kit::Dsp*> units;
    if (!CollectFilterUnits(units, true))
    {
        WarningStringFormat("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                            "audiosource (%s).",
                            GetGameObjectPtr() != nullptr ? GetGameObject().GetName() : "");
        return false;
    }
    AudioManager* manager = GetAudioManager();
    kit::Dsp* unit = units.front();
    if (AudioCustomFilter* filter = FindCustomFilterOfDSP(unit))
        filter->SetPlayingSource(this);
    // Recorded before Play reaches ApplyFilters, which must skip this unit. The Remove after it
    // takes the unit out of the wet group's chain, where an earlier ApplyFilters may have put it.
    m_PlayedUnit = unit;
    ReportKitError(unit->Remove());
    const int result = manager->GetKitSystem()->PlayDSP(unit, true, &m_Channel);
    ReportKitError(result);
    // Play decides by the handle whether there is a voice, so a failed call must leave an empty
    // one.
    if (result != kit::kOk)
        m_Channel = kit::Channel();
    if (m_Channel)
        m_Channel.SetMode(kit::kMode3D);
    return static_cast<bool>(m_Channel);
}

void AudioSource::ForgetPlayedUnit()
{
    if (m_PlayedUnit == nullptr)
        return;
    ReportKitError(m_PlayedUnit->Remove());
    // The link is cleared only if the filter still names this source; another source may have
    // started playing it since.
    if (AudioCustomFilter* filter = FindCustomFilterOfDSP(m_PlayedUnit);
        filter != nullptr && filter->GetPlayingSource() == this)
        filter->SetPlayingSource(nullptr);
    m_PlayedUnit = nullptr;
}

AudioClip* AudioSource::GetClip() const
{
    return m_AudioClip.Get();
}

// Setting the same clip again leaves playback untouched. A different one ends all voices,
// one-shots included, and is not started here.
void AudioSource::SetClip(AudioClip* clip)
{
    if (clip == GetClip())
        return;
    Stop(true);
    m_AudioClip = clip;
}

// Resumes a voice held by Pause, or else starts the main voice afresh; one-shots go on in both
// cases.
void AudioSource::Play(double start)
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!GetEnabled() || !IsActiveInHierarchy())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    SetupGroups();
    AudioClip* clip = GetClip();
    // Checked before the current voice is touched, so a clip that is not ready leaves that voice
    // running.
    if (clip != nullptr && !clip->ReadyToPlay())
        return;
    if (m_Channel)
    {
        m_Channel.SetChannelGroup(m_DryGroup);
        bool paused = false;
        // Both flags are needed. A voice that is paused while m_Paused is false was not held by
        // Pause and is restarted. Resuming keeps the play position and ignores start.
        if (m_Channel.GetPaused(&paused) == kit::kOk && paused && m_Paused)
        {
            ApplyAll();
            m_Paused = false;
            m_Channel.SetPaused(manager->IsPaused());
            manager->MoveSourceToList(*this, manager->IsPaused());
            return;
        }
        Stop(false);
    }
    if (clip == nullptr)
        PlayFilterUnit();
    else
        m_Channel = clip->CreateChannel(this);
    if (!m_Channel)
        return;
    m_Channel.SetChannelGroup(m_DryGroup);
    ApplyFilters();
    m_Channel.SetUserData(this);
    ApplyAll();
    Update3D(m_Channel);
    m_Channel.SetPosition(0, kit::kTimeUnitPCM);
    // The start time is set while the pause is still to be lifted, so the voice does not sound
    // ahead of it. If the manager is paused, the voice stays held and the source goes to the
    // matching list.
    manager->ScheduleSource(*this, start);
    m_Paused = false;
    m_Channel.SetPaused(manager->IsPaused());
    manager->MoveSourceToList(*this, manager->IsPaused());
}

// Every call makes its own voice and record, so one-shots overlap each other and the main voice.
// The record belongs to m_OneShots until the voice ends, is stolen or is stopped.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!GetEnabled() || !IsActiveInHierarchy())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    SetupGroups();
    auto* shot = new OneShot{clip.CreateChannel(this), &clip, volumeScale, this};
    if (!shot->channel)
    {
        delete shot;
        return;
    }
    // The alignment of a OneShot leaves the lowest bit of its address free, so setting it marks
    // the pointer: 0x1000 becomes 0x1001. Play passes the plain source pointer, whose bit is 0.
    shot->channel.SetUserData(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(shot) | 1u));
    shot->channel.SetChannelGroup(m_DryGroup);
    if (Transform* transform = QueryTransform())
    {
        const kit::Vector3 position = ToKit(transform->GetPosition());
        shot->channel.Set3DAttributes(&position, nullptr);
    }
    // The record must be in the list before ApplyAll, which otherwise would not give the new voice
    // its volume and other settings.
    m_OneShots.push_back(shot);
    ApplyAll();
    shot->channel.SetPaused(manager->IsPaused());
    manager->MoveSourceToList(*this, manager->IsPaused());
}

// With stopOneShots false, remaining one-shots keep the source registered, so the manager's
// updates can still move them and free their records.
void AudioSource::Stop(bool stopOneShots)
{
    m_HasScheduledStart = false;
    m_Channel.Stop();
    m_Channel = kit::Channel();
    ForgetPlayedUnit();
    if (stopOneShots)
    {
        for (OneShot* shot : m_OneShots)
        {
            shot->channel.Stop();
            delete shot;
        }
        m_OneShots.clear();
    }
    if (m_OneShots.empty())
        if (AudioManager* manager = GetAudioManager())
            manager->RemoveSource(*this);
}

// Undoes the tagging of PlayOneShot: with the bit set, the rest is a record that names its source;
// without it, the pointer is the source. The user data must not be null.
void AudioSource::NotifyChannelStolen(void* userData, kit::Channel channel)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(userData);
    if ((bits & 1u) != 0)
        reinterpret_cast<OneShot*>(bits & ~std::uintptr_t(1))->source->ChannelStolen(channel);
    else
        static_cast<AudioSource*>(userData)->ChannelStolen(channel);
}

// Drops the voice the kit took away, be it the main one or a one-shot; a channel that matches
// neither changes nothing. The source leaves the manager once no voice remains.
void AudioSource::ChannelStolen(kit::Channel channel)
{
    if (channel == m_Channel)
    {
        m_HasScheduledStart = false;
        m_Channel.Stop();
        m_Channel = kit::Channel();
    }
    else
    {
        auto it = std::find_if(m_OneShots.begin(), m_OneShots.end(),
                               [&channel](const OneShot* shot) { return shot->channel == channel; });
        if (it != m_OneShots.end())
        {
            (*it)->channel.Stop();
            delete *it;
            m_OneShots.erase(it);
        }
    }
    if (!m_Channel && m_OneShots.empty())
        if (AudioManager* manager = GetAudioManager())
            manager->RemoveSource(*this);
}

// Holds the main voice only. The flag lets Play resume instead of restart and makes IsPlaying
// return false.
void AudioSource::Pause()
{
    m_Paused = true;
    m_Channel.SetPaused(true);
}

void AudioSource::PauseOneShots()
{
    for (OneShot* shot : m_OneShots)
        shot->channel.SetPaused(true);
}

// Brings the one-shots in line with the manager's pause; without a manager they run.
void AudioSource::UpdateOneShotPause()
{
    AudioManager* manager = GetAudioManager();
    const bool paused = manager != nullptr && manager->IsPaused();
    for (OneShot* shot : m_OneShots)
        shot->channel.SetPaused(paused);
}

// Speaks for the main voice alone. A voice held while m_Paused is false, as when the manager is
// paused, still counts as playing; it takes both the flag and a paused channel to say no.
bool AudioSource::IsPlaying() const
{
    bool paused = false;
    if (!m_Channel || m_Channel.GetPaused(&paused) != kit::kOk)
        return false;
    return !m_Paused || !paused;
}

void AudioSource::SetStartClock(std::uint64_t clock)
{
    // The flag follows the kit's answer, so ShiftScheduledTimes touches only a start that was
    // really set.
    if (m_Channel.SetDelay(kit::kDelayDspClockStart, clock) == kit::kOk)
        m_HasScheduledStart = true;
}

// Moves a pending start along the DSP clock: a start at 96000 with a delta of 4800 becomes 100800.
void AudioSource::ShiftScheduledTimes(std::uint64_t delta)
{
    std::uint64_t clock = 0;
    if (m_Channel && m_HasScheduledStart && m_Channel.GetDelay(kit::kDelayDspClockStart, &clock) == kit::kOk)
        m_Channel.SetDelay(kit::kDelayDspClockStart, clock + delta);
}

// Voices stop first, then the units they ran through are released, and the groups that held those
// units go last.
void AudioSource::Cleanup()
{
    Stop(true);
    if (GameObject* gameObject = GetGameObjectPtr())
    {
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (auto* filter = dynamic_cast<AudioFilter*>(gameObject->GetComponentAtIndex(i)))
                filter->ReleaseDSP();
        ReleaseCustomFilterDSPs(*gameObject);
    }
    ReleaseGroups();
}

// The manager calls in with 2 per frame and 1 per fixed step, and the source acts on just one of
// them. A stored mode of 0 means undecided; it is asked for once and then kept.
void AudioSource::UpdateInMode(int mode)
{
    if (!GetEnabled() || !IsActiveInHierarchy())
        return;
    if (m_VelocityUpdateMode == 0 && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode != mode)
        return;
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();)
    {
        bool playing = false;
        // A finished one-shot, or one whose handle no longer answers, is freed here; erase returns
        // the next element, so the loop does not step past it.
        if ((*it)->channel.IsPlaying(&playing) != kit::kOk || !playing)
        {
            (*it)->channel.Stop();
            delete *it;
            it = m_OneShots.erase(it);
        }
        else
        {
            Update3D((*it)->channel);
            ++it;
        }
    }
    bool paused = false;
    // An invalid handle means the voice is gone, so it is forgotten and the source reads as not
    // playing. A paused main voice gets no 3D update.
    if (m_Channel && m_Channel.GetPaused(&paused) == kit::kErrInvalidHandle)
    {
        m_HasScheduledStart = false;
        m_Channel = kit::Channel();
    }
    else if (m_Channel && !paused)
        Update3D(m_Channel);
}

void AudioSource::Update3D(kit::Channel channel)
{
    Transform* transform = QueryTransform();
    if (transform == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    Vector3f velocity;
    // Distance since the last update times the inverse frame time: 0.5 units at 50 per second give
    // 25 units per second.
    if (const TimeManager* time = GetTimeManager())
        velocity = (position - m_LastPosition) * time->GetInvDeltaTime();
    const kit::Vector3 p = ToKit(position);
    const kit::Vector3 v = ToKit(velocity);
    channel.Set3DAttributes(&p, &v);
    AudioManager* manager = GetAudioManager();
    if (AudioListener* listener = manager != nullptr ? manager->GetListener() : nullptr)
    {
        const Vector3f offset = position - listener->GetLastPosition();
        const float d = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
        // The curves run over distance as a share of the maximum: an offset of (3, 0, 4) is 5
        // long, and with a maximum of 20 t is 0.25. Beyond the maximum t exceeds 1; CurveAt holds
        // it to the curve's range, while the low-pass filter receives it unchanged.
        const float t = m_MaxDistance > 0 ? d / m_MaxDistance : 0.0f;
        channel.Set3DPanLevel(CurveAt(m_PanLevelCustomCurve, t));
        // The curve stores spread as a share of a full circle, so 0.25 becomes 90 degrees.
        if (GetClip() != nullptr)
            channel.Set3DSpread(CurveAt(m_SpreadCustomCurve, t) * 360.0f);
        if (GameObject* gameObject = GetGameObjectPtr())
            if (auto* lowPass = gameObject->QueryComponentDerivedFrom(kAudioLowPassFilterClassID))
                static_cast<AudioLowPassFilter*>(lowPass)->ApplyLevelCurve(t);
    }
    m_LastPosition = position;
}

float AudioSource::RolloffGain(float distance) const
{
    const float minDistance = m_MinDistance;
    const float maxDistance = m_MaxDistance;
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
    case kRolloffLogarithmic:
    {
        const AudioManager* manager = GetAudioManager();
        const float scale = manager != nullptr ? manager->GetRolloffScale() : 1.0f;
        // The scale stretches only the part beyond the minimum: with minimum 1, scale 2 and
        // distance 5 the gain is taken at 9, about 0.11 instead of 0.2.
        if (minDistance < distance && scale != 1.0f)
            distance = minDistance + scale * (distance - minDistance);
        // The floor on the divisor avoids a division by zero at the source itself. Inside the
        // minimum distance the quotient exceeds 1 and the final clamp brings it back.
        gain = minDistance / std::max(distance, 0.000001f);
        break;
    }
    case kRolloffLinear:
        // With minimum 10 and maximum 50, a distance of 20 gives 30 / 40 = 0.75. Past the maximum
        // the value turns negative and is clamped to 0; an empty span gives full gain.
        gain = maxDistance - minDistance > 0 ? (maxDistance - distance) / (maxDistance - minDistance) : 1.0f;
        break;
    case kRolloffCustom:
        gain = maxDistance > 0 ? CurveAt(m_RolloffCustomCurve, distance / maxDistance) : 1.0f;
        break;
    // SetRolloffMode takes any number, and an unknown mode plays at full gain.
    default:
        break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

// Reads the same tagged pointer as NotifyChannelStolen, so a one-shot uses the roll-off of its
// source. A voice without user data is silent.
float AudioSource::ComputeRolloffGain(void* userData, float distance)
{
    if (userData == nullptr)
        return 0.0f;
    const auto bits = reinterpret_cast<std::uintptr_t>(userData);
    const AudioSource* source = (bits & 1u) != 0 ? reinterpret_cast<OneShot*>(bits & ~std::uintptr_t(1))->source
                                                 : static_cast<AudioSource*>(userData);
    return source->RolloffGain(distance);
}

} // namespace Orvex
