/*
 * Keeps a process-wide table of binding pointers keyed by class ID and custom kind. Registering a
 * kind first clears its entries under whatever class, so FindByKind has at most one candidate. The
 * pointers are stored, not owned, so a handler has to be unregistered before it is destroyed.
 */
#include "engine/scripting/AnimationBinding.h"

#include <iterator>

namespace Orvex
{
void AnimationBindingRegistry::Register(int classID, int customKind, IAnimationBinding* binding)
{
    // One handler per custom kind: a later registration replaces the earlier one.
    for (auto it = m_Bindings.begin(); it != m_Bindings.end();)
        it = it->first.second == customKind ? m_Bindings.erase(it) : std::next(it);
    m_Bindings[{classID, customKind}] = binding;
}

void AnimationBindingRegistry::Unregister(int classID, int customKind)
{
    // Erasing a key that is absent does nothing.
    m_Bindings.erase({classID, customKind});
}

IAnimationBinding* AnimationBindingRegistry::Find(int classID, int customKind) const
{
    auto found = m_Bindings.find({classID, customKind});
    return found != m_Bindings.end() ? found->second : nullptr;
}

IAnimationBinding* AnimationBindingRegistry::FindByKind(int customKind) const
{
    for (const auto& [key, binding] : m_Bindings)
        if (key.second == customKind)
            return binding;
    return nullptr;
}

AnimationBindingRegistry& GetAnimationBindingRegistry()
{
    static AnimationBindingRegistry registry;
    return registry;
}

} // namespace Orvex
