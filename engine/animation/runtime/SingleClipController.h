#pragma once

// The controller of one looping state that plays one clip: one layer with
// the full body mask, no parameters. Sampling a clip onto an animator's
// hierarchy evaluates it for a single frame.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/runtime/ControllerConstant.h"

#include <cstdint>

namespace Orvex
{
// clipID names both the leaf and the state; duration is the clip's length
// in seconds. Null when an allocation fails.
ControllerConstant* CreateSingleClipController(std::uint32_t clipID, float duration,
                                               kinemora::memory::Allocator& allocator);

} // namespace Orvex
