#include "host/PngWriter.h"

#include <png.h>

#include <cstring>

namespace Orvex
{
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              std::string* error, PngChannels channels)
{
    const std::size_t perPixel = static_cast<std::size_t>(channels);
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * perPixel)
    {
        if (error != nullptr)
            *error = "image size does not match its pixels";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == PngChannels::kRgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) == 0)
    {
        if (error != nullptr)
            *error = image.message;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string* error)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    {
        if (error != nullptr)
            *error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0)
    {
        if (error != nullptr)
            *error = image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace Orvex
