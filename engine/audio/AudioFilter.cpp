#include "engine/audio/AudioFilter.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/object/ClassImplementation.h"

namespace Orvex
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(AudioFilter)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(AudioFilter)

AudioFilter::~AudioFilter()
{
    ReleaseDSP();
}

platform::audio::Dsp* AudioFilter::GetDSP()
{
    if (m_DSP != nullptr || m_DSPType == kNoBuiltInUnit)
        return m_DSP;
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr || manager->GetKitSystem() == nullptr)
        return nullptr;
    if (manager->GetKitSystem()->CreateDSPByType(m_DSPType, &m_DSP) != platform::audio::kOk)
        m_DSP = nullptr;
    if (m_DSP != nullptr)
        m_DSP->SetBypass(!GetEnabled());
    return m_DSP;
}

void AudioFilter::ReleaseDSP()
{
    if (m_DSP != nullptr)
        m_DSP->Release();
    m_DSP = nullptr;
}

void AudioFilter::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    Update();
}

void AudioFilter::AddToManager()
{
    GetDSP();
    Update();
    if (m_DSP != nullptr)
        m_DSP->SetBypass(false);
}

void AudioFilter::RemoveFromManager()
{
    if (m_DSP != nullptr)
        m_DSP->SetBypass(true);
}

void AudioFilter::Update()
{
}

void AudioFilter::SendParameter(int index, float value)
{
    if (m_DSP != nullptr)
        m_DSP->SetParameter(index, value);
}

} // namespace Orvex
