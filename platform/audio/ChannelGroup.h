#pragma once

// A node of the mixing tree: the voices and child groups below it are summed,
// run through its effect chain in the order added and scaled by its volume.

#include "platform/audio/KitTypes.h"

#include <string>
#include <vector>

namespace platform::audio
{
class Dsp;
class System;

class ChannelGroup
{
public:
    Result Release();
    // Moves the child under this group.
    Result AddGroup(ChannelGroup* child);
    // Appends the unit to this group's chain (it must not be in a chain).
    Result AddDSP(Dsp* dsp);
    Result SetVolume(float volume);
    Result GetVolume(float* volume) const;
    Result SetPaused(bool paused);
    Result SetMute(bool mute);

    bool IsSilent() const { return m_Paused || m_Mute; }
    const std::string& GetName() const { return m_Name; }
    ChannelGroup* GetParent() const { return m_Parent; }
    const std::vector<ChannelGroup*>& GetGroups() const { return m_Children; }
    const std::vector<Dsp*>& GetDSPs() const { return m_Chain; }

private:
    friend class System;
    friend class Dsp;
    ChannelGroup() = default;
    ~ChannelGroup() = default;
    void Detach();

    System* m_System = nullptr;
    std::string m_Name;
    ChannelGroup* m_Parent = nullptr;
    std::vector<ChannelGroup*> m_Children;
    std::vector<Dsp*> m_Chain;
    float m_Volume = 1.0f;
    bool m_Paused = false;
    bool m_Mute = false;
};

} // namespace platform::audio
