/*
 * Owns the audio filters of script components in one map keyed by the component's address.
 * GetAudioCustomFilter makes an entry on demand and registers a destruction callback, which
 * removes the entry when the component dies. The DSP calls go through that map to find, bypass or
 * release a filter's unit. Releasing a unit keeps its filter, while DestroyAllCustomFilters drops
 * the filters together with their callbacks.
 */
#include "engine/audio/ScriptAudioFilters.h"

#include "engine/audio/AudioCustomFilter.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"

#include <memory>
#include <unordered_map>

namespace Orvex
{
namespace
{
std::unordered_map<MonoBehaviour*, std::unique_ptr<AudioCustomFilter>>& Filters()
{
    static std::unordered_map<MonoBehaviour*, std::unique_ptr<AudioCustomFilter>> filters;
    return filters;
}

void BehaviourWillBeDestroyed(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kObjectWillBeDestroyedEvent)
        return;
    auto& filters = Filters();
    auto found = filters.find(static_cast<MonoBehaviour*>(sender));
    // The callback acts just for the filter it was registered with, so a registration for another
    // filter cannot remove the current entry.
    if (found == filters.end() || found->second.get() != userData)
        return;
    // Destroying the filter stops a source playing its unit first.
    std::unique_ptr<AudioCustomFilter> filter = std::move(found->second);
    // The entry leaves the map before the filter is destroyed, so a lookup made during the
    // destruction no longer finds it.
    filters.erase(found);
    filter.reset();
}
} // namespace

AudioCustomFilter* GetAudioCustomFilter(MonoBehaviour& behaviour, bool create)
{
    auto& filters = Filters();
    // An existing filter is returned even if its game object is now inactive; the conditions below
    // apply to creation.
    if (auto found = filters.find(&behaviour); found != filters.end())
        return found->second.get();
    if (!create || behaviour.GetCachedMethod(kScriptAudioFilterRead) == nullptr || !behaviour.IsActiveInHierarchy())
        return nullptr;
    auto made = std::make_unique<AudioCustomFilter>(behaviour);
    AudioCustomFilter* filter = made.get();
    filters.emplace(&behaviour, std::move(made));
    // The filter's address is the callback's user data, and removing the callback later needs the
    // same pointer.
    AddEventCallback(behaviour, &BehaviourWillBeDestroyed, filter);
    return filter;
}

platform::audio::Dsp* GetCustomFilterDSP(Object& component, bool create)
{
    if (!component.IsDerivedFrom(kMonoBehaviourClassID))
        return nullptr;
    AudioCustomFilter* filter = GetAudioCustomFilter(static_cast<MonoBehaviour&>(component), create);
    if (filter == nullptr)
        return nullptr;
    return create ? filter->GetDSP() : filter->GetExistingDSP();
}

AudioCustomFilter* FindCustomFilterOfDSP(platform::audio::Dsp* dsp)
{
    // A filter without a unit reports null too, so a null argument would otherwise match it.
    if (dsp == nullptr)
        return nullptr;
    for (auto& [behaviour, filter] : Filters())
        if (filter->GetExistingDSP() == dsp)
            return filter.get();
    return nullptr;
}

void SetCustomFilterBypass(MonoBehaviour& behaviour, bool bypass)
{
    if (AudioCustomFilter* filter = GetAudioCustomFilter(behaviour, false))
        if (platform::audio::Dsp* dsp = filter->GetExistingDSP())
            dsp->SetBypass(bypass);
}

void SyncCustomFilterBypass()
{
    for (auto& [behaviour, filter] : Filters())
        if (platform::audio::Dsp* dsp = filter->GetExistingDSP())
        {
            bool bypassed = false;
            dsp->GetBypass(&bypassed);
            // Equal values mean a mismatch: enabled and bypassed, or disabled and not bypassed.
            // Units already in the right state are left alone.
            if (bypassed == behaviour->GetEnabled())
                dsp->SetBypass(!behaviour->GetEnabled());
        }
}

void ReleaseCustomFilterDSPs(GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Object* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || !component->IsDerivedFrom(kMonoBehaviourClassID))
            continue;
        // Looks up without creating, so shutdown does not make new filters.
        if (AudioCustomFilter* filter = GetAudioCustomFilter(static_cast<MonoBehaviour&>(*component), false))
            filter->ReleaseDSP();
    }
}

void ReleaseAllCustomFilterDSPs()
{
    for (auto& [behaviour, filter] : Filters())
        filter->ReleaseDSP();
}

void DestroyAllCustomFilters()
{
    auto& filters = Filters();
    // The callbacks go first, while the filter pointers they were registered with are still valid.
    for (auto& [behaviour, filter] : filters)
        RemoveEventCallback(*behaviour, &BehaviourWillBeDestroyed, filter.get());
    // Moving the map out leaves the shared one empty while the filters are destroyed; clear is
    // needed because a moved-from map has an unspecified content.
    auto doomed = std::move(filters);
    filters.clear();
    doomed.clear();
}

} // namespace Orvex
