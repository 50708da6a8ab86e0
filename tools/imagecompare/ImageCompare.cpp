/*
 * Compares RGBA pictures pixel by pixel or region by region and words the result for a person to
 * read. MatchReferencePicture runs the whole path: it saves the frame, loads the reference, counts
 * the differing pixels and, on a mismatch, saves a marked picture. Separately, ParseDarkerCheck
 * turns text into two regions and a margin, CompareRegionLuminance measures them, and
 * DescribeDarker reports the outcome. The comparisons check sizes before they index pixels, and
 * the helpers that do the indexing rely on that.
 */
#include "tools/imagecompare/ImageCompare.h"

#include "engine/base/Files.h"
#include "host/screenshots/PngWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Orvex
{
namespace
{
// The pixel buffer has to hold exactly four bytes for each pixel; a 0 by 0 image with no pixels
// passes. The signs are tested first because a negative side would become a huge number in the
// cast.
bool WellFormed(const RgbaImage& image)
{
    return image.width >= 0 && image.height >= 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

bool SameSize(const RgbaImage& a, const RgbaImage& b)
{
    return WellFormed(a) && WellFormed(b) && a.width == b.width && a.height == b.height;
}

// Takes the largest gap over the four channels, alpha included, not their sum: (10, 20, 30, 255)
// against (12, 15, 30, 255) gives 5.
int PixelDifference(const std::uint8_t* a, const std::uint8_t* b)
{
    int largest = 0;
    for (int channel = 0; channel < 4; ++channel)
        largest = std::max(largest, std::abs(static_cast<int>(a[channel]) - static_cast<int>(b[channel])));
    return largest;
}

// Accepts a whole number from 0 to 1048576 with nothing after it, and sets value only on success.
// The upper limit also means that a position plus a size from ParseRect fits easily in an int.
bool ParseWhole(const std::string& text, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < 0 || parsed > 1 << 20)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// Gives one part more than there are separators, empty ones included: "1,,2" becomes "1", "" and
// "2", and an empty text becomes one empty part. The callers' part counts rely on this.
std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (const char c : text)
    {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Reads "x,y,width,height" and refuses a region without area. On failure rect may already hold the
// numbers read so far.
bool ParseRect(const std::string& text, PixelRect& rect)
{
    const std::vector<std::string> parts = SplitAt(text, ',');
    return parts.size() == 4 && ParseWhole(parts[0], rect.x) && ParseWhole(parts[1], rect.y) &&
           ParseWhole(parts[2], rect.width) && ParseWhole(parts[3], rect.height) && rect.width > 0 && rect.height > 0;
}

// Expects x and y not to be negative, as ParseRect leaves them, and tests only the far edges. A
// region that ends exactly at the picture's edge is inside.
bool Inside(const RgbaImage& image, const PixelRect& rect)
{
    return WellFormed(image) && rect.width > 0 && rect.height > 0 && rect.x + rect.width <= image.width &&
           rect.y + rect.height <= image.height;
}

// The caller checks the region with Inside first, which keeps the indexing in range and the area
// above zero. The weights add up to 1, so the mean lies between 0 and 255: a pure red region gives
// about 54.2. Alpha plays no part.
double MeanLuminance(const RgbaImage& image, const PixelRect& rect)
{
    double sum = 0.0;
    for (int y = rect.y; y < rect.y + rect.height; ++y)
    {
        for (int x = rect.x; x < rect.x + rect.width; ++x)
        {
            const std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            sum += 0.2126 * pixel[0] + 0.7152 * pixel[1] + 0.0722 * pixel[2];
        }
    }
    return sum / (static_cast<double>(rect.width) * rect.height);
}

std::string RectText(const PixelRect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
           std::to_string(rect.height);
}

std::string OneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}
} // namespace

// A difference equal to the tolerance is accepted; only a larger one is counted. The largest
// difference and its place are kept even when they are within the tolerance.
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
            // The strict comparison keeps the first of several equally bad pixels, going row by
            // row. Identical pictures never get here, so worstX and worstY keep their initial
            // values.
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

// Gives an empty image when the sizes do not match.
RgbaImage MarkDifferences(const RgbaImage& reference, const RgbaImage& actual, int tolerance)
{
    RgbaImage marked;
    if (!SameSize(reference, actual))
        return marked;
    marked = actual;
    for (std::size_t at = 0; at < marked.pixels.size(); at += 4)
    {
        // Points into the copy, which still holds the actual picture's values, so the difference
        // has to be taken before the pixel is overwritten.
        std::uint8_t* pixel = &marked.pixels[at];
        if (PixelDifference(&reference.pixels[at], pixel) > tolerance)
        {
            pixel[0] = 255;
            pixel[1] = 0;
            pixel[2] = 255;
        }
        else
        {
            // Pixels within the tolerance go to a third of their brightness, 200 to 66 for
            // example, so the magenta ones stand out.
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
    // A negative worstX means that no pixel differed, so there is no place to name.
    if (difference.worstX >= 0)
        text += " at (" + std::to_string(difference.worstX) + ", " + std::to_string(difference.worstY) + ")";
    return text;
}

// Reads two regions and an optional margin, split at colons: "0,0,8,8:8,0,8,8:2.5" asks whether
// the first region is darker than the second by 2.5. Without a third part check.margin keeps the
// value it came with.
bool ParseDarkerCheck(const std::string& text, DarkerCheck& check)
{
    const std::vector<std::string> parts = SplitAt(text, ':');
    if (parts.size() < 2 || parts.size() > 3 || !ParseRect(parts[0], check.dark) || !ParseRect(parts[1], check.light))
        return false;
    if (parts.size() == 3)
    {
        char* end = nullptr;
        check.margin = std::strtod(parts[2].c_str(), &end);
        // strtod also reads words such as "inf" and "nan", so the finite test is needed beside the
        // one for leftover text.
        if (parts[2].empty() || *end != '\0' || !std::isfinite(check.margin) || check.margin < 0.0)
            return false;
    }
    return true;
}

DarkerResult CompareRegionLuminance(const RgbaImage& image, const DarkerCheck& check)
{
    DarkerResult result;
    // Both regions have to fit before either is measured; otherwise only the inside flag is
    // changed.
    if (!Inside(image, check.dark) || !Inside(image, check.light))
    {
        result.inside = false;
        return result;
    }
    result.darkLuminance = MeanLuminance(image, check.dark);
    result.lightLuminance = MeanLuminance(image, check.light);
    return result;
}

std::string DescribeDarker(const DarkerResult& result, const DarkerCheck& check)
{
    const std::string regions = "region " + RectText(check.dark) + " against " + RectText(check.light);
    if (!result.inside)
        return regions + ": a region lies outside the picture";
    // The verdict uses the unrounded means, while the text shows one decimal, so a close call can
    // look like a tie.
    return regions + ": mean luminance " + OneDecimal(result.darkLuminance) + " against " +
           OneDecimal(result.lightLuminance) + (result.Passes(check.margin) ? ", darker" : ", not darker") +
           " by the margin of " + OneDecimal(check.margin);
}

// Compares each later pixel with the first, alpha included. An image with one pixel or none counts
// as one colour.
bool IsOneColour(const RgbaImage& image)
{
    const std::vector<std::uint8_t>& pixels = image.pixels;
    for (std::size_t at = 4; at + 4 <= pixels.size(); at += 4)
        if (!std::equal(pixels.begin(), pixels.begin() + 4, pixels.begin() + static_cast<std::ptrdiff_t>(at)))
            return false;
    return true;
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

// Passes when at most strayPixels pixels are over the tolerance, however far over they are: with
// 10 allowed, 10 pass and 11 fail. The message is set only on failure.
bool MatchReferencePicture(const RgbaImage& frame, const std::string& referencePath, const std::string& framePath,
                           int tolerance, std::size_t strayPixels, std::string& message)
{
    std::string error;
    MakeDirectoryTree(ParentPathOf(framePath));
    // The frame is saved before the reference is read, so it is there to look at, or to compare by
    // hand, even when the reference cannot be loaded.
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
    // The outcome is already settled here: the message comes from the comparison, whether or not
    // the marked picture could be written.
    WriteRgbaImage(framePath + ".differences.png", MarkDifferences(reference, frame, tolerance), error);
    message = DescribeDifference(difference, tolerance) + "; this frame is " + framePath;
    return false;
}

} // namespace Orvex
