#pragma once

// Square frames read back from the device, stored as PNG reference pictures.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
namespace ui_test
{
// Rows bottom-up, as the device reads them.
inline bool WriteFramePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int size)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), -size * 4, nullptr) != 0;
}

inline bool ReadFramePng(const std::string& path, std::vector<std::uint8_t>& rgba, int size)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    if (image.width != static_cast<png_uint_32>(size) || image.height != static_cast<png_uint_32>(size))
        return false;
    rgba.resize(static_cast<std::size_t>(size) * size * 4);
    return png_image_finish_read(&image, nullptr, rgba.data(), -size * 4, nullptr) != 0;
}

} // namespace ui_test
} // namespace Orvex
