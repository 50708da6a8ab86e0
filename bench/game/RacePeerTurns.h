#pragma once

// The race against another build's race bench, in one run: this bench's own
// binary and the peer's run as child processes in turns (the order swapped
// every turn, so a change of load falls on both alike), each reading its
// own race folder; each run's "race and results" figures are read from its
// report (with the lines naming its largest frames and what they did) and
// both sides' median, 95th percentile and largest frame (main
// thread CPU and wall) are printed as bench/PeerReport.h prints pairs, each
// side's figure the median over its turns (a largest frame's the largest of
// all turns), beside the load average; so are its script collections'
// median and largest (with the collector's marker threads and of the main
// thread alone) where both sides report them. The goals follow
// (RaceGoals.h). A run that fails, or whose race did not reach its results,
// ends the bench with a failure before anything is compared.

#include <string>
#include <vector>

namespace bench_race
{

// One run's race frames, in milliseconds.
struct RaceFigures
{
    int frames = 0;
    double cpuP50 = 0, cpuP95 = 0, cpuMax = 0;
    double wallP50 = 0, wallP95 = 0, wallMax = 0;
    // The race's script collections, each one's CPU time: with the
    // collector's marker threads and of the main thread alone (0: the
    // report gives none).
    double gcAllP50 = 0, gcAllMax = 0, gcMainP50 = 0, gcMainMax = 0;
};

// The figures of the report's "race and results" line and of its script
// collections' line; false when the report has no race line (the run failed
// or is no race bench's).
bool ReadRaceFigures(const std::string& report, RaceFigures* figures);

// Whether the report is of a race that reached its results.
bool ReachedResults(const std::string& report, const RaceFigures& figures);

struct PeerTurns
{
    std::string peer;          // the other build's bench_game_race_frame
    std::vector<std::string> peerArguments; // e.g. --race <its folder>
    std::vector<std::string> ownArguments;  // passed to this bench's own runs
    int turns = 3;
};

// Runs the turns and prints the report; the process's exit code (non-zero
// when a run failed or printed no figures).
int RunPeerTurns(const PeerTurns& turns);

} // namespace bench_race
