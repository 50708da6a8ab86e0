#pragma once

// The six built-in filter components: reverb, high-pass, chorus, echo,
// low-pass and distortion. Each clamps its fields in CheckConsistency and
// sends them with their kit parameter index in Update.

#include "engine/audio/AudioFilter.h"
#include "engine/base/math/AnimationCurve.h"

#include <cstdint>

namespace Orvex
{
class AudioLowPassFilter : public AudioFilter
{
    ORVEX_OBJECT_CLASS(AudioLowPassFilter, AudioFilter, kAudioLowPassFilterClassID)
public:
    AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    // Drives the cutoff from the level curve at normalised distance t (more than one key only).
    void ApplyLevelCurve(float t);

    float m_CutoffFrequency = 5000;
    float m_LowpassResonanceQ = 1;
    AnimationCurveFloat m_LevelCurve;
};

class AudioHighPassFilter : public AudioFilter
{
    ORVEX_OBJECT_CLASS(AudioHighPassFilter, AudioFilter, kAudioHighPassFilterClassID)
public:
    AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_CutoffFrequency = 5000;
    float m_HighpassResonanceQ = 1;
};

class AudioEchoFilter : public AudioFilter
{
    ORVEX_OBJECT_CLASS(AudioEchoFilter, AudioFilter, kAudioEchoFilterClassID)
public:
    AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    std::uint32_t m_Delay = 500;
    float m_DecayRatio = 0.5f;
    float m_WetMix = 1;
    float m_DryMix = 1;
};

class AudioChorusFilter : public AudioFilter
{
    ORVEX_OBJECT_CLASS(AudioChorusFilter, AudioFilter, kAudioChorusFilterClassID)
public:
    AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_DryMix = 0.5f, m_WetMix1 = 0.5f, m_WetMix2 = 0.5f, m_WetMix3 = 0.5f;
    float m_Delay = 40, m_Rate = 0.8f, m_Depth = 0.03f;
};

class AudioDistortionFilter : public AudioFilter
{
    ORVEX_OBJECT_CLASS(AudioDistortionFilter, AudioFilter, kAudioDistortionFilterClassID)
public:
    AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_DistortionLevel = 0.5f;
};

class AudioReverbFilter : public AudioFilter
{
    ORVEX_OBJECT_CLASS(AudioReverbFilter, AudioFilter, kAudioReverbFilterClassID)
public:
    AudioReverbFilter(MemoryLabel label, ObjectCreationMode mode);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_DryLevel = 0, m_Room = 0, m_RoomHF = 0, m_RoomRolloff = 10;
    float m_DecayTime = 1, m_DecayHFRatio = 0.5f, m_ReflectionsLevel = -10000, m_ReverbLevel = 0;
    float m_ReverbDelay = 0.04f, m_Diffusion = 100, m_Density = 100, m_HFReference = 5000;
    float m_RoomLF = 0, m_LFReference = 250, m_ReflectionsDelay = 0;
    int m_ReverbPreset = 27;
};

} // namespace Orvex
