#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

typedef struct _MonoDomain MonoDomain;

namespace monotest
{

// A native function that managed code reaches through [MethodImpl(InternalCall)].
struct InternalCall
{
    const char* name; // "Namespace.Class::Method"
    const void* function;
};

// Boots the script runtime once, registers `calls`, and runs Debian's NUnit
// console runner in this process on the test assembly named by argv[1]
// (further arguments go to the runner; --shard=K/N runs only the types of the
// assembly that fall in shard K of N, each type in one shard;
// --test-files=LIST fails the run when a file LIST names, one a line, holds
// no test the runner ran, from the assembly's symbols; a -run=A,B,... of the
// caller's fails it when one of its names ran no test). Returns the
// runner's result: the
// number of failed tests, or a negative value when the run itself failed,
// ran no test or left one unchecked (ignored, skipped, not runnable).
int RunNUnit(int argc, char** argv, std::span<const InternalCall> calls);

// Runs the runner in a domain the caller has already started (the engine's
// own script host, with its internal calls registered); same arguments and
// result as RunNUnit.
int RunNUnitInDomain(MonoDomain* domain, int argc, char** argv);

// The runner's results files, in the working folder, are named by the
// assembly, the runner options (a digest, when there are any) and the
// process: <stem>.<pid>.results.xml. A run that passes removes its own; a
// failed run's stays for reading until a run of the same stem starts,
// which removes those of runs that have ended (never one still going: two
// variants of one run may go side by side).
std::string RunResultsStem(const std::string& assemblyPath, const std::vector<std::string>& options);
std::string RunResultsPath(const std::string& stem, int pid);
void RemoveEndedRunsResults(const std::string& folder, const std::string& stem, int ownPid);

// What a run's results file says was run and what was left unchecked.
struct RunCounts
{
    int run = 0;
    int notRun = 0; // ignored, skipped and not runnable together
    int inconclusive = 0;
};

// Reads the counts of the runner's results file (its text); false when the
// text holds none.
bool ReadRunCounts(const std::string& resultsXml, RunCounts& counts);

// Why a run checked less than it names (no test at all, or some left out),
// or empty when every test found was run.
std::string UncheckedRunReason(const RunCounts& counts);

// The names of the test cases a results file says were run.
std::vector<std::string> ReadRunTestNames(const std::string& resultsXml);

// The names a caller's -run= option gives (fixtures, tests or namespaces)
// under which none of the run tests falls: a name misspelt or left behind by
// a rename narrows the run to less than it says, while the other names keep
// it from running nothing.
std::vector<std::string> RunNamesWithNoRunTest(const std::vector<std::string>& runNames,
                                               const std::vector<std::string>& runTestNames);

// The listed files that declare none of the run tests (the files of the run
// tests' methods given).
std::vector<std::string> FilesWithNoRunTest(const std::vector<std::string>& listed,
                                            const std::set<std::string>& filesOfRunTests);

// Maps a runner result onto a process exit status (0 only when all passed).
int ExitStatusFor(int runnerResult);

} // namespace monotest
