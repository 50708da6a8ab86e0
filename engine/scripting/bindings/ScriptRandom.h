#pragma once

// The one generator the scripts' OrvexEngine.Random draws from. Only the
// Random internal calls advance it; tests reseed it to check fixed sequences.

#include "engine/base/math/Random.h"

namespace Orvex
{
RandomState& GetScriptRandomState();

} // namespace Orvex
