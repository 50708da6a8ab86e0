/*
 * Maps a script component's enabled state to a float curve value and back, through one shared
 * binding object held in the animation binding registry.
 */
#include "engine/scripting/MonoBehaviourPropertyBinding.h"

#include "engine/core/scene/Behaviour.h"

namespace Orvex
{
namespace
{

MonoBehaviourPropertyBinding* s_Binding = nullptr;

} // namespace

float MonoBehaviourPropertyBinding::GetFloatValue(Object& target) const
{
    return static_cast<Behaviour&>(target).GetEnabled() ? 1.0f : 0.0f;
}

void MonoBehaviourPropertyBinding::SetFloatValue(Object& target, float value) const
{
    // Values within 0.001 of zero count as off, so 0.0005 disables and 0.5 or -1 enables.
    static_cast<Behaviour&>(target).SetEnabled(value > 0.001f || value < -0.001f);
}

bool MonoBehaviourPropertyBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve) const
{
    return attribute == "m_Enabled" && !isPPtrCurve;
}

void RegisterMonoBehaviourPropertyBinding()
{
    if (s_Binding == nullptr)
        s_Binding = new MonoBehaviourPropertyBinding();
    GetAnimationBindingRegistry().Register(kMonoBehaviourClassID, kBindMonoBehaviour, s_Binding);
}

void UnregisterMonoBehaviourPropertyBinding()
{
    // Unregistering comes before the delete, so the registry does not keep a pointer to a
    // destroyed binding.
    GetAnimationBindingRegistry().Unregister(kMonoBehaviourClassID, kBindMonoBehaviour);
    delete s_Binding;
    s_Binding = nullptr;
}

} // namespace Orvex
