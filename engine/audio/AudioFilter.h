#pragma once

// Base of the filter components: each owns one built-in effect unit of the
// kit, made on first use, bypassed while the component is disabled, and fed
// the component's parameters by Update. Sources and the listener chain the
// units in component order.

#include "engine/audio/AudioClassIDs.h"
#include "engine/core/scene/Behaviour.h"
#include "platform/audio/System.h"

namespace Orvex
{
class AudioFilter : public Behaviour
{
    ORVEX_OBJECT_CLASS(AudioFilter, Behaviour, kAudioFilterClassID)
public:
    static constexpr int kNoBuiltInUnit = 65536;

    AudioFilter(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~AudioFilter() override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    platform::audio::Dsp* GetDSP();
    platform::audio::Dsp* GetExistingDSP() const { return m_DSP; }
    void ReleaseDSP();
    // Sends the parameters to the unit when it exists.
    virtual void Update() override;

protected:
    void SetDSPType(int type) { m_DSPType = type; }
    void SendParameter(int index, float value);

private:
    int m_DSPType = kNoBuiltInUnit;
    platform::audio::Dsp* m_DSP = nullptr;
};

} // namespace Orvex
