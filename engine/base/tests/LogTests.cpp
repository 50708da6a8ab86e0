#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

std::string gCaptured;
int gCapturedLevel = -1;

int CaptureHook(int level, const char* format, va_list args)
{
    char buffer[4096];
    vsnprintf(buffer, sizeof(buffer), format, args);
    gCaptured += buffer;
    gCapturedLevel = level;
    return 0;
}

struct Capture
{
    Capture()
    {
        gCaptured.clear();
        gCapturedLevel = -1;
        SetConsolePrintHook(CaptureHook);
    }
    ~Capture() { SetConsolePrintHook(nullptr); }
};

} // namespace

TEST(Log, ReportLogEntryPrintsMultiLineForm)
{
    Capture capture;
    ReportLogEntry("Something failed", 0, "", 311, kLogModeError);
    EXPECT_EQ(gCaptured, "Something failed\n \n(Filename:  Line: 311)\n\n");
    EXPECT_EQ(gCapturedLevel, 0);
}
