/*
 * Presents the whole memory block to libjpeg as an already filled buffer, which leaves the init
 * and term callbacks with nothing to do. Only the pointer is stored, so the data must outlive
 * decoding.
 */
#include "engine/textures/JpegMemorySource.h"

#include <jerror.h>

namespace Orvex
{
namespace
{
// The manager must stay the first member, because cinfo->src points to it and is cast back to this
// struct.
struct MemorySource
{
    jpeg_source_mgr manager;
    JOCTET endMarker[2];
};

void InitSource(j_decompress_ptr)
{
}

void TermSource(j_decompress_ptr)
{
}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    MemorySource* source = reinterpret_cast<MemorySource*>(cinfo->src);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    // The marker lives in the struct because libjpeg reads it after this function has returned.
    source->endMarker[0] = 0xFF;
    source->endMarker[1] = JPEG_EOI;
    source->manager.next_input_byte = source->endMarker;
    source->manager.bytes_in_buffer = 2;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = cinfo->src;
    // A skip beyond the data uses up what is left and refills with the marker until the count
    // fits.
    while (count > static_cast<long>(source->bytes_in_buffer))
    {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

} // namespace

void JpegMemorySource(j_decompress_ptr cinfo, const unsigned char* data, size_t size)
{
    if (!cinfo->src)
    {
        // The permanent pool keeps the struct until the decompressor is destroyed, so later calls
        // reuse it.
        cinfo->src = static_cast<jpeg_source_mgr*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemorySource)));
    }
    jpeg_source_mgr* source = cinfo->src;
    source->init_source = &InitSource;
    source->fill_input_buffer = &FillInputBuffer;
    source->skip_input_data = &SkipInputData;
    source->resync_to_restart = &jpeg_resync_to_restart;
    source->term_source = &TermSource;
    source->next_input_byte = data;
    source->bytes_in_buffer = size;
}

} // namespace Orvex
