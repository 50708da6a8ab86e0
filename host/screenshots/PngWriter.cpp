/*
 * Stores and loads PNG files through libpng's simplified API, with tightly packed 8-bit rows in
 * memory. Both functions report failure by returning false and, when error is not null, a reason
 * in it. A write that fails after the file was opened removes the file, so no partial image is
 * left under that name.
 */
#include "host/screenshots/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Orvex
{
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              std::string* error, PngChannels channels)
{
    const std::size_t perPixel = static_cast<std::size_t>(channels);
    // libpng gets only a pointer, so the buffer length must be proven here: 2 x 2 RGBA needs
    // exactly 16 bytes.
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
    // Made for the user alone: the player's screenshots go to the data home.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (file == nullptr)
    {
        // The message is built before close, which could change errno.
        if (error != nullptr)
            *error = path + ": " + std::strerror(errno);
        // When fdopen fails the descriptor is still ours to close; once it succeeds, fclose closes
        // both.
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    const bool written = png_image_write_to_stdio(&image, file, 0, pixels.data(), 0, nullptr) != 0;
    // Closing flushes buffered data, so a full disk may show up only here. It runs even after a
    // failed write, to release the file.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        if (error != nullptr)
            *error = written ? path + ": " + std::strerror(errno) : std::string(image.message);
        ::unlink(path.c_str());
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
    // Set after the header is read and before the size is computed, because PNG_IMAGE_SIZE depends
    // on it: 3 x 2 in RGBA takes 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0)
    {
        if (error != nullptr)
            *error = image.message;
        png_image_free(&image);
        return false;
    }
    // Set on success only; after a failed decode rgba may already be resized while width and
    // height keep their old values.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace Orvex
