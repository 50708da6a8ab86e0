/*
 * Flattens a runtime state tree to bytes and copies them into one allocator block; the links
 * inside are relative offsets, so the copy stands on its own at the new address.
 */
#include "engine/animation/RuntimeMemory.h"

#include "engine/animation/BlobFlatten.h"

#include <cstring>

namespace Orvex
{
AnimatorRuntimeState* FlattenAnimatorRuntimeState(AnimatorRuntimeState& state, kinemora::memory::Allocator& allocator,
                                                  std::size_t& size)
{
    const std::vector<std::uint8_t> bytes = FlattenBlob(state);
    // Cleared first so that a failed allocation reports size 0 together with null.
    size = 0;
    void* block = allocator.Allocate(static_cast<std::uint32_t>(bytes.size()), 16);
    if (!block)
        return nullptr;
    std::memcpy(block, bytes.data(), bytes.size());
    size = bytes.size();
    return static_cast<AnimatorRuntimeState*>(block);
}

} // namespace Orvex
