/*
 * Edits the mixing tree: groups are re-parented, units join a chain, and volume, pause and mute
 * are stored for the mixer to read. The public methods here take the system's lock, which is
 * recursive because Release calls AddGroup and Dsp::Remove while already holding it. Parent and
 * child links change together, so a group is in its parent's list exactly when it points at that
 * parent.
 */
#include "platform/audio/ChannelGroup.h"

#include "platform/audio/System.h"
#include "platform/audio/internal/SystemState.h"

#include <algorithm>

namespace platform::audio
{
using Guard = std::lock_guard<std::recursive_mutex>;

void ChannelGroup::Detach()
{
    if (m_Parent != nullptr)
    {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = nullptr;
}

Result ChannelGroup::Release()
{
    SystemState& state = m_System->State();
    Guard guard(state.lock);
    // The master inherits the children and voices of released groups, so it cannot be released
    // this way itself.
    if (this == state.master)
        return kErrBadCommand;
    // Whatever hung below goes to the master.
    for (ChannelGroup* child : std::vector<ChannelGroup*>(m_Children))
        state.master->AddGroup(child);
    for (ChannelSlot& slot : state.channels)
        if (slot.inUse && slot.group == this)
            slot.group = state.master;
    // Dsp::Remove erases from m_Chain, so the loop walks a copy; the units live on without an
    // owner.
    for (Dsp* dsp : std::vector<Dsp*>(m_Chain))
        dsp->Remove();
    Detach();
    state.groups.erase(std::remove(state.groups.begin(), state.groups.end(), this), state.groups.end());
    delete this;
    return kOk;
}

Result ChannelGroup::AddGroup(ChannelGroup* child)
{
    if (child == nullptr || child == this)
        return kErrInvalidParameter;
    Guard guard(m_System->State().lock);
    // Climbs from here to the root: with A above B above C, C.AddGroup(A) meets A and is refused
    // before any link changes.
    for (ChannelGroup* up = this; up != nullptr; up = up->m_Parent)
        if (up == child)
            return kErrInvalidParameter; // would make a loop
    child->Detach();
    child->m_Parent = this;
    m_Children.push_back(child);
    return kOk;
}

Result ChannelGroup::AddDSP(Dsp* dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParameter;
    Guard guard(m_System->State().lock);
    if (dsp->m_Owner != nullptr)
        return kErrDspConnection;
    dsp->m_Owner = this;
    m_Chain.push_back(dsp);
    return kOk;
}

Result ChannelGroup::SetVolume(float volume)
{
    Guard guard(m_System->State().lock);
    m_Volume = volume;
    return kOk;
}

Result ChannelGroup::GetVolume(float* volume) const
{
    Guard guard(m_System->State().lock);
    *volume = m_Volume;
    return kOk;
}

Result ChannelGroup::SetPaused(bool paused)
{
    Guard guard(m_System->State().lock);
    m_Paused = paused;
    return kOk;
}

Result ChannelGroup::SetMute(bool mute)
{
    Guard guard(m_System->State().lock);
    m_Mute = mute;
    return kOk;
}

} // namespace platform::audio
