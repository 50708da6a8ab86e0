/*
 * Runs one effect unit over the mixer's blocks and manages its place in a chain and its lifetime.
 * Parameters, bypass and activity are stored under the system's lock, and Process reads them when
 * it next runs, so a change needs no call into the effect itself. A unit has at most one owning
 * group; Remove clears both the chain entry and the owner pointer, after which the unit can join
 * another chain.
 */
#include "platform/audio/Dsp.h"

#include "platform/audio/System.h"
#include "platform/audio/internal/Effects.h"
#include "platform/audio/internal/SystemState.h"

#include <algorithm>
#include <cstring>

namespace platform::audio
{
using Guard = std::lock_guard<std::recursive_mutex>;

Dsp::Dsp() = default;
Dsp::~Dsp() = default;

Result Dsp::Release()
{
    SystemState& state = m_System->State();
    Guard guard(state.lock);
    Remove();
    // Voices that play this unit directly hold a raw pointer to it, so their slots are freed
    // before the delete.
    for (ChannelSlot& slot : state.channels)
        if (slot.inUse && slot.dspSource == this)
            state.FreeSlot(slot);
    state.dsps.erase(std::remove(state.dsps.begin(), state.dsps.end(), this), state.dsps.end());
    delete this;
    return kOk;
}

Result Dsp::Remove()
{
    Guard guard(m_System->State().lock);
    if (m_Owner != nullptr)
    {
        auto& chain = m_Owner->m_Chain;
        chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
    }
    m_Owner = nullptr;
    return kOk;
}

Result Dsp::SetParameter(int index, float value)
{
    // Type 0, the custom unit, has no numbered parameters, so it is refused along with indexes
    // outside 0 to 15.
    if (index < 0 || index >= kMaxParameters || m_Type == 0)
        return kErrInvalidParameter;
    Guard guard(m_System->State().lock);
    m_Parameters[index] = value;
    return kOk;
}

Result Dsp::GetParameter(int index, float* value) const
{
    if (index < 0 || index >= kMaxParameters || m_Type == 0 || value == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_System->State().lock);
    *value = m_Parameters[index];
    return kOk;
}

Result Dsp::SetBypass(bool bypass)
{
    Guard guard(m_System->State().lock);
    m_Bypass = bypass;
    return kOk;
}

Result Dsp::GetBypass(bool* bypass) const
{
    Guard guard(m_System->State().lock);
    *bypass = m_Bypass;
    return kOk;
}

Result Dsp::SetActive(bool active)
{
    Guard guard(m_System->State().lock);
    m_Active = active;
    return kOk;
}

Result Dsp::GetActive(bool* active) const
{
    Guard guard(m_System->State().lock);
    *active = m_Active;
    return kOk;
}

Result Dsp::SetUserData(void* userData)
{
    m_UserData = userData;
    return kOk;
}

Result Dsp::GetUserData(void** userData) const
{
    *userData = m_UserData;
    return kOk;
}

void Dsp::Process(float* buffer, unsigned int frames, int channels, int rate)
{
    // Leaving the buffer untouched is what passes the input through.
    if (m_Bypass || !m_Active || frames == 0)
        return;
    if (m_Effect)
    {
        m_Effect->Process(buffer, frames, channels, rate, m_Parameters);
        return;
    }
    if (m_Description.read == nullptr)
        return;
    // The callback reads the block from a copy and writes the output in place.
    const unsigned int samples = frames * static_cast<unsigned int>(channels);
    // The scratch only grows: 512 stereo frames need 1024 floats, and a later 256-frame block
    // reuses them.
    if (m_ScratchLength < samples)
    {
        m_Scratch = std::make_unique<float[]>(samples);
        m_ScratchLength = samples;
    }
    std::memcpy(m_Scratch.get(), buffer, samples * sizeof(float));
    m_State.instance = this;
    m_Description.read(&m_State, m_Scratch.get(), buffer, frames, channels, channels);
}

} // namespace platform::audio
