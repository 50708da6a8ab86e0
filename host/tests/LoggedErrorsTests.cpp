// The player's own account of the errors its run logged: only entries at
// the error levels, each kind once with its count and the digest of its
// first line, whatever form the reporter printed it in.

#include "host/start/LoggedErrors.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Orvex
{
namespace
{

// Installs the tally before a hook that keeps the console quiet, and puts
// the previous hook back after.
class LoggedErrorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous_ = GetConsolePrintHook();
        SetConsolePrintHook([](int, const char*, va_list) { return 0; });
        InstallLoggedErrorTally();
        ForgetLoggedErrors();
    }
    void TearDown() override
    {
        ForgetLoggedErrors();
        SetConsolePrintHook(previous_);
    }

private:
    ConsolePrintHook previous_ = nullptr;
};

struct ModeCase
{
    const char* name;
    int mode;
    bool counted;
    int level;
};

TEST_F(LoggedErrorsTest, OnlyErrorLevelEntriesAreNamed)
{
    const ModeCase cases[] = {
        {"error", kLogModeError, true, 0},
        {"assertion", kLogModeAssert, true, 1},
        {"corrupt file", kLogModeCorruptFile, true, 0},
        {"fatal", kLogModeFatal, true, 0},
        {"script error", 0x4100, true, 0},
        {"warning", kLogModeWarning, false, 2},
        {"script warning", 0x4200, false, 2},
        {"log line", kLogModeInfo, false, 3},
        {"script log line", 0x4400, false, 3},
    };
    for (const ModeCase& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        ForgetLoggedErrors();
        ReportLogEntry("Shader sample/Fog has no pass", 0, "", 311, entry.mode);
        EXPECT_EQ(LoggedErrorsSummary(),
                  entry.counted ? "orvex-player: logged at level " + std::to_string(entry.level) +
                                        " the entry whose first line has the MD5 digest "
                                        "45bf92e44d4db2f25dee039a9396a7c9\n"
                                      : "");
    }
}

TEST_F(LoggedErrorsTest, PlainConsoleTextIsNoError)
{
    PrintConsole("   %s\n", "mono intialization failed");
    EXPECT_EQ(LoggedErrorsSummary(), "");
}

TEST_F(LoggedErrorsTest, EachKindIsNamedByItsFirstLineWithItsCount)
{
    ErrorString("Texture atlas is full");
    // A script's entry: its message, then the call's stack as extra text.
    WriteLogEntry("RaceSession: no track", "", "OrvexEngine.Debug:LogError(Object)\nRaceSession:Start()", 0,
                  "DebugBindings", 77, 0x4100);
    ErrorString("Texture atlas is full");
    WriteLogEntry("Mesh has no vertices", nullptr, nullptr, 4, "Mesh.cpp", 12, kLogModeError);
    ErrorString("Texture atlas is full");
    // The digests of "Texture atlas is full", "RaceSession: no track" and the
    // one-line form's whole line.
    EXPECT_EQ(LoggedErrorsSummary(),
              "orvex-player: logged at level 0 (3 times) the entry whose first line has the MD5 digest "
              "d54b8215a24fc6f257ecf049a6cae40c\n"
              "orvex-player: logged at level 0 the entry whose first line has the MD5 digest "
              "47774eaa8b786f65f453ca1e274a41d6\n"
              "orvex-player: logged at level 0 the entry whose first line has the MD5 digest "
              "7dbb321ebadaf07e65d95538e78b54a4\n");
}

TEST_F(LoggedErrorsTest, KindsBeyondTheNamedOnesAreCounted)
{
    for (int kind = 0; kind < 102; ++kind)
        ErrorString(("error number " + std::to_string(kind)).c_str());
    const std::string summary = LoggedErrorsSummary();
    // "error number 99" is the last one named.
    EXPECT_NE(summary.find(" digest e095c981528899a6e731270ccef7b00c\n"), std::string::npos);
    EXPECT_NE(summary.find("orvex-player: logged at levels 0 and 1 2 more entries of further kinds\n"), std::string::npos);
}

TEST_F(LoggedErrorsTest, EntriesGoOnToTheHookBeforeTheTally)
{
    static std::string seen;
    seen.clear();
    SetConsolePrintHook(
        [](int, const char* format, va_list args)
        {
            char text[256];
            std::vsnprintf(text, sizeof(text), format, args);
            seen += text;
            return 0;
        });
    InstallLoggedErrorTally();
    ErrorString("Texture atlas is full");
    EXPECT_NE(seen.find("Texture atlas is full\n \n(Filename:  Line: "), std::string::npos) << seen;
    EXPECT_EQ(LoggedErrorsSummary(),
              "orvex-player: logged at level 0 the entry whose first line has the MD5 digest "
              "d54b8215a24fc6f257ecf049a6cae40c\n");
}

} // namespace
} // namespace Orvex
