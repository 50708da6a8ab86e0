#pragma once

// Turns float curves into the runtime's streamed key form: one key frame
// per distinct key time, each key the cubic of its curve's segment from
// that time on (in seconds from the key). Builders and tools use it; the
// runtime only samples the result.

#include "engine/base/math/AnimationCurve.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// Key frames of curves (streamed curve i = curves[i]) in ascending time.
std::vector<std::uint32_t> BuildStreamedKeys(const std::vector<const AnimationCurve<float>*>& curves);

} // namespace Orvex
