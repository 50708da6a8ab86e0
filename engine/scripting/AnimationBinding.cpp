#include "engine/scripting/AnimationBinding.h"

namespace Orvex
{
void AnimationBindingRegistry::Register(int classID, int customKind, IAnimationBinding* binding)
{
    m_Bindings[{classID, customKind}] = binding;
}

void AnimationBindingRegistry::Unregister(int classID, int customKind)
{
    m_Bindings.erase({classID, customKind});
}

IAnimationBinding* AnimationBindingRegistry::Find(int classID, int customKind) const
{
    auto found = m_Bindings.find({classID, customKind});
    return found != m_Bindings.end() ? found->second : nullptr;
}

AnimationBindingRegistry& GetAnimationBindingRegistry()
{
    static AnimationBindingRegistry registry;
    return registry;
}

} // namespace Orvex
