#pragma once

// The one line a run of the player ends its standard output with: that it
// quit, after how long on the game's clock and the wall's, and why. The
// first reason noted wins; a run that ends with none noted was quit by the
// game itself (status 0) or failed (any other status).

#include <string>

namespace Orvex
{
enum class RunEndReason
{
    kTimeUp,          // the --frames or --seconds limit
    kInputScriptQuit, // the input script's quit line
    kWindowClosed,    // the desktop window's close
    kTerminated,      // the system's termination (a signal, --terminate-at)
    kFatalError,      // a boot step or an uncaught exception; the detail names it
};

// The game's seconds (none until set); the wall time counts from the start.
void SetRunEndingGameClock(double (*gameClock)());
// A line for the standard error before the ending, however the run ends
// (an empty one: none), e.g. what the run's input waited for in vain.
void SetRunEndingNote(std::string (*note)());
void NoteRunEnd(RunEndReason reason, const std::string& detail = "");
bool IsRunEndNoted();
// Prints the line once, after the account of the errors the run logged
// (LoggedErrors.h); later calls print nothing.
void PrintRunEnding(int status);

} // namespace Orvex
