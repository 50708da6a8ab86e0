/*
 * Gathers why a run ends and prints it as one closing line on standard output. Code that ends the
 * run calls NoteRunEnd first, and PrintRunEnding later combines that reason with the game clock,
 * the wall clock and the exit status. The state is global to the process, and an atomic flag lets
 * a single caller print.
 */
#include "host/start/RunEnding.h"

#include "host/start/LoggedErrors.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace Orvex
{
namespace
{
// Set during static initialisation, so the wall time includes start-up work. The steady clock
// keeps the difference right when the system time is changed.
const std::chrono::steady_clock::time_point g_WallStart = std::chrono::steady_clock::now();
double (*g_GameClock)() = nullptr;
std::string (*g_Note)() = nullptr;
bool g_Noted = false;
RunEndReason g_Reason = RunEndReason::kTimeUp;
std::string g_Detail;
// An uncaught exception on another thread may end the run beside the main one.
std::atomic<bool> g_Printed{false};

const char* ReasonText(RunEndReason reason)
{
    switch (reason)
    {
    case RunEndReason::kTimeUp:
        return "time up";
    case RunEndReason::kInputScriptQuit:
        return "the input script quit";
    case RunEndReason::kWindowClosed:
        return "window closed";
    case RunEndReason::kTerminated:
        return "terminated";
    case RunEndReason::kFatalError:
        return "fatal error";
    }
    return "fatal error";
}

std::string RunEndingLine(double gameSeconds, double wallSeconds, int status)
{
    std::string why;
    if (g_Noted)
    {
        why = ReasonText(g_Reason);
        if (!g_Detail.empty())
            why += ": " + g_Detail;
    }
    else
        why = status == 0 ? "the game quit" : "fatal error: status " + std::to_string(status);
    // The buffer holds just the two times. The reason is appended as a string, so a long detail is
    // not cut at 160 characters.
    char line[160];
    std::snprintf(line, sizeof(line), "orvex-player: quit after %.2f s of game time (%.1f s wall time): ",
                  gameSeconds, wallSeconds);
    return line + why;
}
} // namespace

void SetRunEndingGameClock(double (*gameClock)())
{
    g_GameClock = gameClock;
}

void SetRunEndingNote(std::string (*note)())
{
    g_Note = note;
}

void NoteRunEnd(RunEndReason reason, const std::string& detail)
{
    if (g_Noted)
        return;
    g_Noted = true;
    g_Reason = reason;
    g_Detail = detail;
}

bool IsRunEndNoted()
{
    return g_Noted;
}

void PrintRunEnding(int status)
{
    // exchange returns the previous value, so of two threads arriving together one sees false and
    // prints, while the other returns at once, perhaps before the line is out.
    if (g_Printed.exchange(true))
        return;
    const double game = g_GameClock != nullptr ? g_GameClock() : 0.0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_WallStart).count();
    const std::string line = RunEndingLine(game, wall, status);
    if (g_Note != nullptr)
        if (const std::string note = g_Note(); !note.empty())
            std::fprintf(stderr, "%s\n", note.c_str());
    std::fflush(stderr);
    PrintLoggedErrors();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace Orvex
