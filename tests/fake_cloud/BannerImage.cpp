#include "tests/fake_cloud/BannerImage.h"

// libjpeg's header needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace fakecloud
{

namespace
{

// Pixel (x, y): an orange-to-red gradient, a white frame two pixels wide
// and white diagonal stripes across the middle third.
void pixel(int x, int y, int width, int height, unsigned char* rgb)
{
    const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
    const bool stripe = x > width / 3 && x < 2 * width / 3 && ((x + y) / 6) % 2 == 0;
    if (frame || stripe)
    {
        rgb[0] = rgb[1] = rgb[2] = 255;
    }
    else
    {
        rgb[0] = 240;
        rgb[1] = static_cast<unsigned char>(180 - 150 * x / (width > 1 ? width - 1 : 1));
        rgb[2] = 40;
    }
}

} // namespace

std::string makeBannerJpeg(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a banner needs a size");
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // The best quality with every colour sample kept: the frame and the
    // stripes keep their edges.
    jpeg_set_quality(&info, 100, TRUE);
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(3 * static_cast<size_t>(width));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            pixel(x, y, width, height, row.data() + 3 * static_cast<size_t>(x));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string jpeg(reinterpret_cast<const char*>(out), outSize);
    std::free(out);
    return jpeg;
}

} // namespace fakecloud
