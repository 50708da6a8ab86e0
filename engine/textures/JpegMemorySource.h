#pragma once

// libjpeg source manager over one block of memory. It never reads past the
// block: when libjpeg asks for more, it warns of the premature end and
// supplies an end-of-image marker, so decoding ends cleanly.

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace Orvex
{
void JpegMemorySource(j_decompress_ptr decompressor, const unsigned char* data, size_t size);

} // namespace Orvex
