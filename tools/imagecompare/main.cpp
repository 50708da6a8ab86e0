// Compares a rendered picture with a stored reference.
//
//   orvex-imagecompare [--tolerance N] [--marked FILE] <reference.png> <actual.png>
//   orvex-imagecompare --darker X,Y,W,H:X,Y,W,H[:MARGIN] <picture.png>
//   orvex-imagecompare --not-one-colour <picture.png>...
//
// Exit status 0 when every pixel's channels lie within N (default 0) of the
// reference's, 1 when they do not (the marked picture, when asked for, shows
// where), 2 for bad arguments or unreadable pictures. With --darker, 0 when
// the first region's mean luminance is below the second's by at least
// MARGIN (default 10, of 255), 1 when it is not, 2 when a region lies outside.
// With --not-one-colour, 0 when every picture holds more than one colour, 1
// when one is all one colour (each such picture named).

#include "tools/imagecompare/ImageCompare.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Orvex;

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: orvex-imagecompare [--tolerance N] [--marked FILE] <reference.png> <actual.png>\n"
                         "       orvex-imagecompare --darker X,Y,W,H:X,Y,W,H[:MARGIN] <picture.png>\n"
                         "       orvex-imagecompare --not-one-colour <picture.png>...\n");
    return 2;
}

bool ParseTolerance(const char* text, int& tolerance)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 255)
        return false;
    tolerance = static_cast<int>(value);
    return true;
}

int CheckDarker(const DarkerCheck& check, const std::string& path)
{
    RgbaImage image;
    std::string error;
    if (!ReadRgbaImage(path, image, error))
    {
        std::fprintf(stderr, "orvex-imagecompare: %s\n", error.c_str());
        return 2;
    }
    const DarkerResult result = CompareRegionLuminance(image, check);
    std::printf("%s: %s\n", path.c_str(), DescribeDarker(result, check).c_str());
    if (!result.inside)
        return 2;
    return result.Passes(check.margin) ? 0 : 1;
}
int CheckNotOneColour(int count, char** paths)
{
    if (count == 0)
        return Usage();
    int status = 0;
    for (int i = 0; i < count; ++i)
    {
        RgbaImage image;
        std::string error;
        if (!ReadRgbaImage(paths[i], image, error))
        {
            std::fprintf(stderr, "orvex-imagecompare: %s\n", error.c_str());
            return 2;
        }
        if (IsOneColour(image))
        {
            std::printf("%s: all one colour\n", paths[i]);
            status = 1;
        }
    }
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--not-one-colour")
        return CheckNotOneColour(argc - 2, argv + 2);
    int tolerance = 0;
    std::string marked;
    DarkerCheck darker;
    bool darkerAsked = false;
    std::string paths[2];
    int pathCount = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--tolerance" && i + 1 < argc)
        {
            if (!ParseTolerance(argv[++i], tolerance))
            {
                std::fprintf(stderr, "orvex-imagecompare: the tolerance is a whole number from 0 to 255\n");
                return 2;
            }
        }
        else if (arg == "--marked" && i + 1 < argc)
            marked = argv[++i];
        else if (arg == "--darker" && i + 1 < argc)
        {
            if (!ParseDarkerCheck(argv[++i], darker))
            {
                std::fprintf(stderr, "orvex-imagecompare: --darker takes X,Y,W,H:X,Y,W,H[:MARGIN]\n");
                return 2;
            }
            darkerAsked = true;
        }
        else if (!arg.empty() && arg[0] != '-' && pathCount < 2)
            paths[pathCount++] = arg;
        else
            return Usage();
    }
    if (darkerAsked)
        return pathCount == 1 ? CheckDarker(darker, paths[0]) : Usage();
    if (pathCount != 2)
        return Usage();

    RgbaImage reference;
    RgbaImage actual;
    std::string error;
    if (!ReadRgbaImage(paths[0], reference, error) || !ReadRgbaImage(paths[1], actual, error))
    {
        std::fprintf(stderr, "orvex-imagecompare: %s\n", error.c_str());
        return 2;
    }
    const ImageDifference difference = CompareImages(reference, actual, tolerance);
    std::string text = DescribeDifference(difference, tolerance);
    if (!difference.sizesMatch)
        text += " (" + std::to_string(reference.width) + "x" + std::to_string(reference.height) + " against " +
                std::to_string(actual.width) + "x" + std::to_string(actual.height) + ")";
    std::printf("%s\n", text.c_str());
    if (!difference.Matches() && difference.sizesMatch && !marked.empty())
    {
        if (!WriteRgbaImage(marked, MarkDifferences(reference, actual, tolerance), error))
        {
            std::fprintf(stderr, "orvex-imagecompare: %s\n", error.c_str());
            return 2;
        }
        std::printf("marked differences: %s\n", marked.c_str());
    }
    return difference.Matches() ? 0 : 1;
}
