// Internal calls of OrvexEngine.Random over the engine's one generator,
// seeded from the clock when the program is loaded and never again.

#include "engine/base/math/Random.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ScriptRandom.h"

#include <cstdint>
#include <ctime>

namespace Orvex
{
namespace
{

// Two launches within the same second draw the same numbers.
RandomState s_RandomState = SeedRandomState(static_cast<std::uint32_t>(std::time(nullptr)));

} // namespace

RandomState& GetScriptRandomState()
{
    return s_RandomState;
}

ORVEX_INTERNAL_CALL float OrvexEngine_Random_get_value()
{
    return RandomValue(s_RandomState);
}

ORVEX_INTERNAL_CALL float OrvexEngine_Random_Range(float min, float max)
{
    return RandomRange(s_RandomState, min, max);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Random_RandomRangeInt(std::int32_t min, std::int32_t max)
{
    return RandomRangeInt(s_RandomState, min, max);
}

} // namespace Orvex
