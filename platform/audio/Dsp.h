#pragma once

// An effect unit: a built-in effect (low-pass, high-pass, echo, distortion,
// chorus, reverb) with numbered parameters, or a custom unit whose read
// callback processes each block. A bypassed unit passes its input through
// and stays in its chain.

#include "platform/audio/KitTypes.h"

#include <memory>

namespace platform::audio
{
class ChannelGroup;
class System;
namespace internal
{
class Effect;
}

class Dsp
{
public:
    static constexpr int kMaxParameters = 16;

    Result Release();
    // Takes the unit out of the chain that holds it (nothing when in none).
    Result Remove();
    Result SetParameter(int index, float value);
    Result GetParameter(int index, float* value) const;
    Result SetBypass(bool bypass);
    Result GetBypass(bool* bypass) const;
    Result SetActive(bool active);
    Result GetActive(bool* active) const;
    Result SetUserData(void* userData);
    Result GetUserData(void** userData) const;
    int GetType() const { return m_Type; }
    ChannelGroup* GetOwner() const { return m_Owner; }

    // Runs the unit over an interleaved block in place (the mixer's call).
    void Process(float* buffer, unsigned int frames, int channels, int rate);

private:
    friend class System;
    friend class ChannelGroup;
    Dsp();
    ~Dsp();

    System* m_System = nullptr;
    int m_Type = 0; // 0 custom
    DspDescription m_Description;
    DspState m_State;
    float m_Parameters[kMaxParameters] = {};
    std::unique_ptr<internal::Effect> m_Effect;
    ChannelGroup* m_Owner = nullptr;
    void* m_UserData = nullptr;
    bool m_Bypass = false;
    bool m_Active = true;
    std::unique_ptr<float[]> m_Scratch;
    unsigned int m_ScratchLength = 0;
};

} // namespace platform::audio
