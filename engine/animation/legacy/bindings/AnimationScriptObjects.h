#pragma once

// Managed objects of the animation classes that point at native records
// (AnimationState, AnimationEvent): the pointer sits in the
// object's first field. A null pointer raises System.NullReferenceException
// "GetRef".

#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
class AnimationState;

// The state's script object, made once and kept while it lives.
ScriptingObjectPtr ScriptObjectForState(AnimationState* state);
AnimationState& StateOrRaise(ScriptingObjectPtr object);
// Installed while the module runs: a dying state clears its object's pointer.
void InstallStateScriptObjectRelease();



} // namespace Orvex
