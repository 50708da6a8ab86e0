#pragma once

// Compares a rendered picture with a stored reference pixel by pixel: a
// pixel matches when each of its four channels lies within the tolerance of
// the reference's. Pictures of different sizes never match.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
// 8-bit RGBA, top row first.
struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

struct ImageDifference
{
    bool sizesMatch = true;
    std::size_t pixelsOverTolerance = 0;
    // The largest channel difference of any pixel, and the first pixel that has it.
    int largestDifference = 0;
    int worstX = -1;
    int worstY = -1;

    bool Matches() const { return sizesMatch && pixelsOverTolerance == 0; }
};

ImageDifference CompareImages(const RgbaImage& reference, const RgbaImage& actual, int tolerance);

// The actual picture at a third of its brightness, with every pixel over the
// tolerance in full magenta; empty when the sizes differ.
RgbaImage MarkDifferences(const RgbaImage& reference, const RgbaImage& actual, int tolerance);

// One line for a person: what matched or how far it was off.
std::string DescribeDifference(const ImageDifference& difference, int tolerance);

bool ReadRgbaImage(const std::string& path, RgbaImage& image, std::string& error);
bool WriteRgbaImage(const std::string& path, const RgbaImage& image, std::string& error);

// Stores the frame at framePath (its folder made) and compares it with the
// reference picture, allowing strayPixels beyond the tolerance; a mismatch
// also stores framePath + ".differences.png". False with the reason, the
// frame's path included, in message.
bool MatchReferencePicture(const RgbaImage& frame, const std::string& referencePath, const std::string& framePath,
                           int tolerance, std::size_t strayPixels, std::string& message);

} // namespace Orvex
