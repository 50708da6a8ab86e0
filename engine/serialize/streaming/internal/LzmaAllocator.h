#pragma once

// The LZMA decoder's allocator: requests of exactly the 8 MiB dictionary size
// are served from one process-wide block, reused from stream to stream; a
// second stream decoding at the same time gets a fresh block.

#include "Types.h"

namespace Orvex
{
ISzAlloc* GetWebStreamLzmaAllocator();
// Engine shutdown: frees the shared dictionary block when no stream holds it.
void ReleaseSharedLzmaDictionary();

} // namespace Orvex
