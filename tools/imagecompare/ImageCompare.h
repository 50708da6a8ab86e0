#pragma once

// Compares a rendered picture with a stored reference pixel by pixel: a
// pixel matches when each of its four channels lies within the tolerance of
// the reference's. Pictures of different sizes never match.

#include "host/screenshots/PixelRect.h"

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

// One region that must be darker than another by a margin of mean luminance
// (0 black to 255 white): a shadow beside the lit ground it falls on.
struct DarkerCheck
{
    PixelRect dark;
    PixelRect light;
    double margin = 10.0;
};

struct DarkerResult
{
    bool inside = true; // both regions lie in the picture and are not empty
    double darkLuminance = 0.0;
    double lightLuminance = 0.0;

    bool Passes(double margin) const { return inside && lightLuminance - darkLuminance >= margin; }
};

// "X,Y,W,H:X,Y,W,H[:MARGIN]", the dark region first; false when malformed.
bool ParseDarkerCheck(const std::string& text, DarkerCheck& check);

// The mean of 0.2126 R + 0.7152 G + 0.0722 B over each region.
DarkerResult CompareRegionLuminance(const RgbaImage& image, const DarkerCheck& check);

// One line for a person: both mean luminances and whether the margin held.
std::string DescribeDarker(const DarkerResult& result, const DarkerCheck& check);

// Whether every pixel of the picture has one colour (a blank or frozen
// screen); an empty picture is one colour too.
bool IsOneColour(const RgbaImage& image);

bool ReadRgbaImage(const std::string& path, RgbaImage& image, std::string& error);
bool WriteRgbaImage(const std::string& path, const RgbaImage& image, std::string& error);

// Stores the frame at framePath (its folder made) and compares it with the
// reference picture, allowing strayPixels beyond the tolerance; a mismatch
// also stores framePath + ".differences.png". False with the reason, the
// frame's path included, in message.
bool MatchReferencePicture(const RgbaImage& frame, const std::string& referencePath, const std::string& framePath,
                           int tolerance, std::size_t strayPixels, std::string& message);

} // namespace Orvex
