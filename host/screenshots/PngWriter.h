#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
enum class PngChannels
{
    kRgba = 4,
    kRgb = 3,
};
// Writes 8-bit rows of the given channels, top row first; false with the reason in error.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              std::string* error, PngChannels channels = PngChannels::kRgba);
// Reads a PNG as 8-bit RGBA, top row first.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string* error);

} // namespace Orvex
