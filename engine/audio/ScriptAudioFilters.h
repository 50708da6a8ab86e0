#pragma once

// The script filters of script components, kept beside the components:
// a component whose script has "OnAudioFilterRead" gets its AudioCustomFilter
// when a chain first asks for it; the filter goes when the component is
// destroyed (stopping a source that plays its unit first). The units follow
// their components' enabled state: bypassed while disabled. Main thread only.

#include "platform/audio/System.h"

namespace Orvex
{
class AudioCustomFilter;
class GameObject;
class MonoBehaviour;
class Object;

// The component's filter; with create, made when its script has the method
// and its game object is active. Null otherwise.
AudioCustomFilter* GetAudioCustomFilter(MonoBehaviour& behaviour, bool create);
// The unit of a component's filter (made on demand with create); null for
// components that are not script components or have no filter.
platform::audio::Dsp* GetCustomFilterDSP(Object& component, bool create);
// The filter whose unit this is, or null.
AudioCustomFilter* FindCustomFilterOfDSP(platform::audio::Dsp* dsp);
// Bypass of a component's existing unit.
void SetCustomFilterBypass(MonoBehaviour& behaviour, bool bypass);
// Every filter's unit bypassed exactly while its component is disabled.
void SyncCustomFilterBypass();
// Releases the units of the script filters on the game object (kit shutdown).
void ReleaseCustomFilterDSPs(GameObject& gameObject);
// Releases every script filter's unit (the kit shuts down).
void ReleaseAllCustomFilterDSPs();
// Forgets every filter (module shutdown).
void DestroyAllCustomFilters();

} // namespace Orvex
