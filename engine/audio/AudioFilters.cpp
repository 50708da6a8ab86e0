#include "engine/audio/AudioFilters.h"

#include "engine/audio/ReverbPresets.h"
#include "engine/core/object/ClassImplementation.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// Below the lower bound gives the lower bound, anything else at most the upper.
template <class T>
void Clamp(T& value, T low, T high)
{
    value = value < low ? low : std::min(value, high);
}
} // namespace

// Low-pass.
AudioLowPassFilter::AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    SetDSPType(platform::audio::kDspLowPass);
    m_LevelCurve.SetPreWrapMode(0);
    m_LevelCurve.SetPostWrapMode(0);
}

template <class TransferFunction>
void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    transfer.Transfer(m_LevelCurve, "lowpassLevelCustomCurve");
}
ORVEX_IMPLEMENT_CLASS(AudioLowPassFilter)

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    Clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    Clamp(m_LowpassResonanceQ, 1.0f, 10.0f);
    if (m_LevelCurve.GetKeyCount() == 0)
        m_LevelCurve.InsertKey({0.0f, 1.0f - m_CutoffFrequency / 22000.0f});
}

void AudioLowPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000;
    m_LowpassResonanceQ = 1;
    m_LevelCurve = AnimationCurveFloat();
    CheckConsistency();
}

void AudioLowPassFilter::Update()
{
    SendParameter(0, m_CutoffFrequency);
    SendParameter(1, m_LowpassResonanceQ);
}

void AudioLowPassFilter::ApplyLevelCurve(float t)
{
    if (m_LevelCurve.GetKeyCount() <= 1)
        return;
    const auto range = m_LevelCurve.TimeRange();
    m_CutoffFrequency = 22000.0f - 21990.0f * m_LevelCurve.Evaluate(std::clamp(t, range.first, range.second));
    Update();
}

// High-pass.
AudioHighPassFilter::AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    SetDSPType(platform::audio::kDspHighPass);
}

template <class TransferFunction>
void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}
ORVEX_IMPLEMENT_CLASS(AudioHighPassFilter)

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    Clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    Clamp(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000;
    m_HighpassResonanceQ = 1;
}

void AudioHighPassFilter::Update()
{
    SendParameter(0, m_CutoffFrequency);
    SendParameter(1, m_HighpassResonanceQ);
}

// Echo.
AudioEchoFilter::AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    SetDSPType(platform::audio::kDspEcho);
}

template <class TransferFunction>
void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}
ORVEX_IMPLEMENT_CLASS(AudioEchoFilter)

void AudioEchoFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // The delay is compared as a signed value.
    auto delay = static_cast<std::int32_t>(m_Delay);
    Clamp(delay, 10, 5000);
    m_Delay = static_cast<std::uint32_t>(delay);
    Clamp(m_DecayRatio, 0.0f, 1.0f);
    Clamp(m_WetMix, 0.0f, 1.0f);
    Clamp(m_DryMix, 0.0f, 1.0f);
}

void AudioEchoFilter::Reset()
{
    Super::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = m_DryMix = 1;
}

void AudioEchoFilter::Update()
{
    SendParameter(0, static_cast<float>(m_Delay));
    SendParameter(1, m_DecayRatio);
    SendParameter(4, m_WetMix);
    SendParameter(3, m_DryMix);
}

// Chorus.
AudioChorusFilter::AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    SetDSPType(platform::audio::kDspChorus);
}

template <class TransferFunction>
void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DryMix, "m_DryMix");
    transfer.Transfer(m_WetMix1, "m_WetMix1");
    transfer.Transfer(m_WetMix2, "m_WetMix2");
    transfer.Transfer(m_WetMix3, "m_WetMix3");
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_Rate, "m_Rate");
    transfer.Transfer(m_Depth, "m_Depth");
}
ORVEX_IMPLEMENT_CLASS(AudioChorusFilter)

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    for (float* mix : {&m_DryMix, &m_WetMix1, &m_WetMix2, &m_WetMix3, &m_Depth})
        Clamp(*mix, 0.0f, 1.0f);
    Clamp(m_Delay, 0.1f, 100.0f);
    Clamp(m_Rate, 0.0f, 20.0f);
}

void AudioChorusFilter::Reset()
{
    Super::Reset();
    m_DryMix = m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::Update()
{
    const float values[] = {m_DryMix, m_WetMix1, m_WetMix2, m_WetMix3, m_Delay, m_Rate, m_Depth};
    for (int i = 0; i < 7; ++i)
        SendParameter(i, values[i]);
}

// Distortion.
AudioDistortionFilter::AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    SetDSPType(platform::audio::kDspDistortion);
}

template <class TransferFunction>
void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}
ORVEX_IMPLEMENT_CLASS(AudioDistortionFilter)

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    Clamp(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::Reset()
{
    Super::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::Update()
{
    SendParameter(0, m_DistortionLevel);
}

// Reverb.
AudioReverbFilter::AudioReverbFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    SetDSPType(platform::audio::kDspSfxReverb);
}

template <class TransferFunction>
void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DryLevel, "m_DryLevel");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_RoomRolloff, "m_RoomRolloff");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_ReflectionsLevel, "m_ReflectionsLevel");
    transfer.Transfer(m_ReverbLevel, "m_ReverbLevel");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
}
ORVEX_IMPLEMENT_CLASS(AudioReverbFilter)

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    Clamp(m_DryLevel, -10000.0f, 0.0f);
    Clamp(m_Room, -10000.0f, 0.0f);
    Clamp(m_RoomHF, -10000.0f, 0.0f);
    Clamp(m_RoomRolloff, -10000.0f, 0.0f);
    Clamp(m_DecayTime, 0.1f, 20.0f);
    Clamp(m_DecayHFRatio, 0.1f, 2.0f);
    Clamp(m_ReflectionsLevel, -10000.0f, 1000.0f);
    Clamp(m_ReverbLevel, -10000.0f, 2000.0f);
    Clamp(m_ReverbDelay, 0.0f, 0.1f);
    Clamp(m_Diffusion, 0.0f, 100.0f);
    Clamp(m_Density, 0.0f, 100.0f);
    Clamp(m_HFReference, 20.0f, 20000.0f);
    Clamp(m_RoomLF, -10000.0f, 0.0f);
    Clamp(m_LFReference, 20.0f, 10000.0f);
}

void AudioReverbFilter::Reset()
{
    Super::Reset();
    m_DryLevel = m_Room = m_RoomHF = 0;
    m_RoomRolloff = 10;
    m_DecayTime = 1;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000;
    m_ReverbLevel = 0;
    m_ReverbDelay = 0.04f;
    m_Diffusion = m_Density = 100;
    m_HFReference = 5000;
    m_RoomLF = 0;
    m_LFReference = 250;
    m_ReflectionsDelay = 0;
    m_ReverbPreset = 27;
}

void AudioReverbFilter::Update()
{
    if (IsReverbPreset(m_ReverbPreset))
    {
        const platform::audio::ReverbProperties& p = GetReverbPreset(m_ReverbPreset);
        m_Room = static_cast<float>(p.room);
        m_RoomHF = static_cast<float>(p.roomHF);
        m_DecayTime = p.decayTime;
        m_DecayHFRatio = p.decayHFRatio;
        m_ReflectionsLevel = static_cast<float>(p.reflections);
        m_ReverbLevel = static_cast<float>(p.reverb);
        m_ReverbDelay = p.reverbDelay;
        m_Diffusion = p.diffusion;
        m_Density = p.density;
        m_HFReference = p.hfReference;
        m_RoomLF = static_cast<float>(p.roomLF);
        m_LFReference = p.lfReference;
    }
    const float values[] = {
        m_DryLevel,    m_Room,        m_RoomHF,    m_DecayTime, m_DecayHFRatio, m_ReflectionsLevel, m_ReflectionsDelay,
        m_ReverbLevel, m_ReverbDelay, m_Diffusion, m_Density,   m_HFReference,  m_RoomLF,           m_LFReference};
    for (int i = 0; i < 14; ++i)
        SendParameter(i, values[i]);
}

} // namespace Orvex
