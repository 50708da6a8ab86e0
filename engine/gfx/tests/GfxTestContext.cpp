#include "GfxTestContext.h"

#include <GLES2/gl2.h>

#include <cstdio>

std::vector<int> GfxDeviceTest::ReadPixel(int x, int y) const
{
    unsigned char pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

std::vector<std::string>& GfxDeviceTest::ConsoleOutput()
{
    static std::vector<std::string> lines;
    return lines;
}

bool GfxDeviceTest::ConsoleContains(const std::string& text)
{
    for (const std::string& line : ConsoleOutput())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

int GfxDeviceTest::CaptureConsole(int level, const char* format, va_list args)
{
    char buffer[4096];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    ConsoleOutput().push_back(buffer);
    return level == kPrinterConsole ? 0 : 1;
}
