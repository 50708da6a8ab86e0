#pragma once

// A stand-in for the script component class (a later module's), enough for
// the collector: its script, its managed instance and its coroutines.

#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Component.h"
#include "tests/support/engine/StandInClass.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
namespace scripting_test
{
ORVEX_STAND_IN_CLASS(ScriptComponentStandIn, Orvex::Component, kMonoBehaviourClassID, PPtr<Object> m_Script;
                     std::vector<std::uint32_t> m_CoroutineHandles;)
// A native component with one reference, followed by the collector's own traversal.
ORVEX_STAND_IN_CLASS(ReferenceHolderStandIn, Orvex::Component, 205, PPtr<Object> m_Reference;)

// Registered by the test main with the engine's classes.
void RegisterScriptCollectionTestClasses();
// Hands the stand-in's accessors to the collector's script side.
void InstallStandInBehaviourAccess();
} // namespace scripting_test

} // namespace Orvex
