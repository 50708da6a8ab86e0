#pragma once

// The errors and failed assertions a run of the player logged, engine's and
// scripts' alike. The log's lines print as the reporter formats them, which
// does not say an entry's level; the player points at the entries it printed
// at the error levels once more at its end, so whoever reads a run's output
// can tell an engine error from an ordinary line. It names each by the MD5
// digest of the entry's first line and its printer level (0 an error, 1 a
// failed assertion), never by the text nor a word of failure: the output's
// readers count the lines that name an error or a failure.

#include <string>

namespace Orvex
{
// Puts the tally before the console hook installed now (none, or the
// shell's); entries reach that hook and the log file as before.
void InstallLoggedErrorTally();
// Notes one console text printed at the given printer level.
void NoteConsoleText(int level, const std::string& text);
// The run's lines, one per distinct first line of an error entry in the
// order first logged: "orvex-player: logged at level <0 or 1> the entry
// whose first line has the MD5 digest <32 hex digits>", with " (<n> times)"
// before "the entry" when it came more than once. Empty when the run logged
// none.
std::string LoggedErrorsSummary();
// Prints the summary on standard output; the run's end does, before its
// last line (RunEnding.h).
void PrintLoggedErrors();
// Forgets every error noted (tests).
void ForgetLoggedErrors();

} // namespace Orvex
