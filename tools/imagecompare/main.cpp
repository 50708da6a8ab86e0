// Compares a rendered picture with a stored reference.
//
//   orvex-imagecompare [--tolerance N] [--marked FILE] <reference.png> <actual.png>
//
// Exit status 0 when every pixel's channels lie within N (default 0) of the
// reference's, 1 when they do not (the marked picture, when asked for, shows
// where), 2 for bad arguments or unreadable pictures.

#include "tools/imagecompare/ImageCompare.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Orvex;

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: orvex-imagecompare [--tolerance N] [--marked FILE] <reference.png> <actual.png>\n");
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
} // namespace

int main(int argc, char** argv)
{
    int tolerance = 0;
    std::string marked;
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
        else if (!arg.empty() && arg[0] != '-' && pathCount < 2)
            paths[pathCount++] = arg;
        else
            return Usage();
    }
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
