#include "host/start/FixedClockRandom.h"

#include "engine/base/math/Random.h"
#include "engine/core/hooks/CallbackArrays.h"
#include "engine/scripting/bindings/ScriptRandom.h"

namespace Orvex
{
namespace
{

std::uint32_t g_FixedClockSeed = 1;

// Raised by a replacing load once the previous level's objects are gone and
// before the new level's objects wake: the old level draws no more, the new
// one has not drawn yet.
void ReseedForNewLevel()
{
    GetScriptRandomState() = SeedRandomState(g_FixedClockSeed);
}

} // namespace

void SeedScriptRandomForFixedClock(std::uint32_t seed)
{
    g_FixedClockSeed = seed;
    GetScriptRandomState() = SeedRandomState(seed);
    CallbackArray& levelLoad = GetGlobalCallbackArrays()[kCallbackDuringLevelLoad];
    levelLoad.Unregister(&ReseedForNewLevel);
    levelLoad.Register(&ReseedForNewLevel);
}

} // namespace Orvex
