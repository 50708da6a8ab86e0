#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
// Writes 8-bit RGBA rows, top row first; false with the reason in error.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error);
// Reads a PNG as 8-bit RGBA, top row first.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string* error);

} // namespace Orvex
