/*
 * Ties each native animation state to at most one live script object. The object holds a raw
 * pointer to the state, while the state holds a weak GC handle to the object, stored in a
 * pointer-sized slot where 0 means none. Whichever side goes first, the other must notice: a
 * collected object is replaced on the next request, and a dying state clears the pointer through
 * the installed hook.
 */
#include "engine/animation/legacy/bindings/AnimationScriptObjects.h"

#include "engine/animation/legacy/AnimationState.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/bindings/NativeHandleField.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstdint>

namespace Orvex
{
namespace
{
std::uint32_t HandleOf(const AnimationState& state)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(state.GetScriptObject()));
}

void ReleaseStateObject(AnimationState& state)
{
    const std::uint32_t handle = HandleOf(state);
    if (handle == 0)
        return;
    // The object may outlive the state, so its pointer is cleared for StateOrRaise to detect. A
    // collected object gives null here, but its handle still has to be freed.
    if (MonoObject* object = mono_gchandle_get_target(handle))
        NativeHandleField<AnimationState>(object) = nullptr;
    mono_gchandle_free(handle);
    state.SetScriptObject(nullptr);
}
} // namespace

ScriptingObjectPtr ScriptObjectForState(AnimationState* state)
{
    if (state == nullptr)
        return nullptr;
    if (const std::uint32_t handle = HandleOf(*state))
    {
        if (MonoObject* object = mono_gchandle_get_target(handle))
            return object;
        // The object was collected; its handle is given back before a new one is made, or it would
        // leak.
        mono_gchandle_free(handle);
        state->SetScriptObject(nullptr);
    }
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    if (common == nullptr || common->Class(kCommonAnimationState) == nullptr)
        return nullptr;
    MonoObject* object = mono_object_new(mono_domain_get(), common->Class(kCommonAnimationState));
    NativeHandleField<AnimationState>(object) = state;
    // Weak, so the state does not keep the object alive; false means the handle does not follow an
    // object through finalization.
    const std::uint32_t handle = mono_gchandle_new_weakref(object, false);
    state->SetScriptObject(reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle)));
    return object;
}

AnimationState& StateOrRaise(ScriptingObjectPtr object)
{
    AnimationState* state = object != nullptr ? NativeHandleField<AnimationState>(object) : nullptr;
    if (state == nullptr)
        RaiseNullException("GetRef");
    return *state;
}

void InstallStateScriptObjectRelease()
{
    // Has to be in place before states with script objects die, or those objects would keep
    // pointers to freed states.
    AnimationState::s_ReleaseScriptObject = &ReleaseStateObject;
}

} // namespace Orvex
