#pragma once

// Camera frames in the pixel format capture outputs ask for, made from the
// camera's BGRA pixels: bi-planar 4:2:0 YCbCr in video range ('420v'), with
// the BT.601 colour matrix. Layout, tightly packed: the Y plane (one byte a
// pixel, rows top to bottom), then the CbCr plane (one Cb, Cr byte pair for
// each 2 x 2 block, odd edges rounded up). Costs one pass over the frame.

#include <cstddef>
#include <cstdint>

namespace platform::camera
{

// Bytes of a '420v' frame of that size.
std::size_t YCbCr420BiPlanarSize(int width, int height);

// `out` holds YCbCr420BiPlanarSize(width, height) bytes; `rowBytes` is the
// BGRA source's row stride.
void ConvertBGRAToYCbCr420BiPlanar(const std::uint8_t* bgra, int width, int height, int rowBytes, std::uint8_t* out);

} // namespace platform::camera
