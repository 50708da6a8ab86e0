#include "tools/imagecompare/ImageCompare.h"

#include "engine/base/Files.h"
#include "host/PngWriter.h"

#include <algorithm>
#include <cstdlib>

namespace Orvex
{
namespace
{
bool WellFormed(const RgbaImage& image)
{
    return image.width >= 0 && image.height >= 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

bool SameSize(const RgbaImage& a, const RgbaImage& b)
{
    return WellFormed(a) && WellFormed(b) && a.width == b.width && a.height == b.height;
}

int PixelDifference(const std::uint8_t* a, const std::uint8_t* b)
{
    int largest = 0;
    for (int channel = 0; channel < 4; ++channel)
        largest = std::max(largest, std::abs(static_cast<int>(a[channel]) - static_cast<int>(b[channel])));
    return largest;
}
} // namespace

ImageDifference CompareImages(const RgbaImage& reference, const RgbaImage& actual, int tolerance)
{
    ImageDifference result;
    if (!SameSize(reference, actual))
    {
        result.sizesMatch = false;
        return result;
    }
    for (int y = 0; y < actual.height; ++y)
    {
        for (int x = 0; x < actual.width; ++x)
        {
            const std::size_t at = (static_cast<std::size_t>(y) * actual.width + x) * 4;
            const int difference = PixelDifference(&reference.pixels[at], &actual.pixels[at]);
            if (difference > tolerance)
                ++result.pixelsOverTolerance;
            if (difference > result.largestDifference)
            {
                result.largestDifference = difference;
                result.worstX = x;
                result.worstY = y;
            }
        }
    }
    return result;
}

RgbaImage MarkDifferences(const RgbaImage& reference, const RgbaImage& actual, int tolerance)
{
    RgbaImage marked;
    if (!SameSize(reference, actual))
        return marked;
    marked = actual;
    for (std::size_t at = 0; at < marked.pixels.size(); at += 4)
    {
        std::uint8_t* pixel = &marked.pixels[at];
        if (PixelDifference(&reference.pixels[at], pixel) > tolerance)
        {
            pixel[0] = 255;
            pixel[1] = 0;
            pixel[2] = 255;
        }
        else
        {
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<std::uint8_t>(pixel[channel] / 3);
        }
        pixel[3] = 255;
    }
    return marked;
}

std::string DescribeDifference(const ImageDifference& difference, int tolerance)
{
    if (!difference.sizesMatch)
        return "the pictures differ in size";
    std::string text = difference.Matches() ? "match" : "differ";
    text += ": " + std::to_string(difference.pixelsOverTolerance) + " pixels over the tolerance of " +
            std::to_string(tolerance) + ", largest channel difference " + std::to_string(difference.largestDifference);
    if (difference.worstX >= 0)
        text += " at (" + std::to_string(difference.worstX) + ", " + std::to_string(difference.worstY) + ")";
    return text;
}

bool ReadRgbaImage(const std::string& path, RgbaImage& image, std::string& error)
{
    if (!ReadPng(path, image.width, image.height, image.pixels, &error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool WriteRgbaImage(const std::string& path, const RgbaImage& image, std::string& error)
{
    if (!WritePng(path, image.width, image.height, image.pixels, &error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool MatchReferencePicture(const RgbaImage& frame, const std::string& referencePath, const std::string& framePath,
                           int tolerance, std::size_t strayPixels, std::string& message)
{
    std::string error;
    MakeDirectoryTree(ParentPathOf(framePath));
    if (!WriteRgbaImage(framePath, frame, error))
    {
        message = error;
        return false;
    }
    RgbaImage reference;
    if (!ReadRgbaImage(referencePath, reference, error))
    {
        message = error + "; this frame is " + framePath;
        return false;
    }
    const ImageDifference difference = CompareImages(reference, frame, tolerance);
    if (difference.sizesMatch && difference.pixelsOverTolerance <= strayPixels)
        return true;
    WriteRgbaImage(framePath + ".differences.png", MarkDifferences(reference, frame, tolerance), error);
    message = DescribeDifference(difference, tolerance) + "; this frame is " + framePath;
    return false;
}

} // namespace Orvex
