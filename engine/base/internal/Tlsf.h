#pragma once

// Two-Level Segregated Fit pools: constant-time allocation and freeing with
// immediate coalescing inside one memory area that also holds the control
// structure. Links are 32-bit offsets from the area's start, so the layout is
// the same on every word size: a 3,188-byte control structure, 4-byte block
// granularity, a 12-byte minimum block and 4 bytes of overhead per block.

#include <cstddef>

namespace Orvex
{
typedef void* tlsf_t;

// Size of the control structure and of the pool's own overhead.
const size_t kTlsfControlSize = 3188;
const size_t kTlsfCreateOverhead = 3196;
const size_t kTlsfMinBlockSize = 12;
const size_t kTlsfMaxBlockSize = size_t(1) << 30;

// Makes a pool over `bytes` bytes of memory; null (after a message) when the
// usable size is outside 12 ... 2^30.
tlsf_t tlsf_create(void* memory, size_t bytes);
void tlsf_destroy(tlsf_t pool);
void* tlsf_malloc(tlsf_t pool, size_t size);
void tlsf_free(tlsf_t pool, void* p);
void* tlsf_realloc(tlsf_t pool, void* p, size_t size);
size_t tlsf_block_size(const void* p);

typedef void (*tlsf_walker)(void* p, size_t size, int used, void* context);
// Visits every block in address order; without a walker prints them.
void tlsf_walk_pool(tlsf_t pool, tlsf_walker walker, void* context);

} // namespace Orvex
