#include "engine/text/tests/TextTestSupport.h"

#include "engine/base/Files.h"
#include "engine/text/SystemFontFallback.h"

// The font files of the text tests, apart from their environment so that
// the frame tests share them.

namespace Orvex
{
namespace text_test
{
std::string FindSystemFontFile(const std::string& fileName)
{
    std::vector<std::string> files;
    FindSystemFontFiles(files);
    for (const std::string& path : files)
        if (GetLastPathNameComponent(path) == fileName)
            return path;
    return {};
}

std::vector<char> ReadFontFile(const std::string& fileName)
{
    const std::string path = FindSystemFontFile(fileName);
    std::string bytes;
    if (path.empty() || !ReadFileToString(bytes, path))
        return {};
    return std::vector<char>(bytes.begin(), bytes.end());
}

} // namespace text_test
} // namespace Orvex
