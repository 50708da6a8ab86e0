#include "bench/game/RacePeerTurns.h"

#include "bench/PeerReport.h"
#include "bench/game/RaceGoals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench_race
{
namespace
{

constexpr const char* kRaceLine = "race and results";
constexpr const char* kCollectionsLine = "script collections";
// What a race bench says when its race stopped short of the results (an
// older build's exits 0 all the same), and the counter its race case sets
// only when the race reached them.
constexpr const char* kNotFinished = "the race did not reach its results";
constexpr const char* kFinishedCounter = "cpu_p50_ms=";
// The report's lines naming the race's largest frames and what they did.
constexpr const char* kLargestFrameLines[] = {"largest CPU in race", "largest wall in race"};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The program's whole standard output, its arguments given as they are (no
// shell reads them); false with the reason when it cannot start or fails.
bool RunForOutput(const std::string& program, const std::vector<std::string>& arguments, std::string* output,
                  std::string* failure)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        *failure = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0)
    {
        close(pipeEnds[0]);
        *failure = "cannot start " + program + ": " + std::strerror(spawned);
        return false;
    }
    output->clear();
    char buffer[1 << 16];
    for (;;)
    {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0)
            output->append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        *failure = program + (WIFEXITED(status) ? " exited with " + std::to_string(WEXITSTATUS(status))
                                                : std::string(" was ended by a signal"));
        return false;
    }
    return true;
}

struct Side
{
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    std::vector<RaceFigures> runs;
    std::vector<double> loads; // the 1-minute load average at each run's end
};

double OneMinuteLoad()
{
    double load = -1;
    return getloadavg(&load, 1) == 1 ? load : -1;
}

void PrintTurn(int turn, const Side& side, const RaceFigures& figures)
{
    std::printf("turn %d %-4s %5d frames  CPU p50 %6.2f p95 %6.2f max %7.2f ms   wall p50 %6.2f p95 %6.2f max %7.2f "
                "ms   load %s\n",
                turn, side.name, figures.frames, figures.cpuP50, figures.cpuP95, figures.cpuMax, figures.wallP50,
                figures.wallP95, figures.wallMax, bench_peer::LoadAverage().c_str());
    if (figures.gcAllP50 > 0)
        std::printf("turn %d %-4s script collections: with markers median %.3f max %.3f ms CPU, main thread median "
                    "%.3f max %.3f ms CPU\n",
                    turn, side.name, figures.gcAllP50, figures.gcAllMax, figures.gcMainP50, figures.gcMainMax);
    std::fflush(stdout);
}

// What the turn's largest frames did, as its report names them: a turn's
// largest frame is what its goal is about, and one turn's outlier (a compile,
// a collection, a load) is otherwise not told by the figures alone.
void PrintLargestFrames(int turn, const Side& side, const std::string& report)
{
    for (const char* named : kLargestFrameLines)
        for (std::size_t at = report.find(named); at != std::string::npos; at = report.find(named, at + 1))
        {
            if (at > 0 && report[at - 1] != '\n')
                continue;
            const std::size_t end = report.find('\n', at);
            std::printf("turn %d %-4s %s\n", turn, side.name, report.substr(at, end - at).c_str());
            break;
        }
    std::fflush(stdout);
}

struct Measure
{
    const char* name;
    double RaceFigures::*field;
    // A largest frame's figure is the largest of all turns', not their median.
    bool largest = false;
};

constexpr Measure kMeasures[] = {
    {"race frame CPU median", &RaceFigures::cpuP50},        {"race frame CPU p95", &RaceFigures::cpuP95},
    {"race frame CPU largest", &RaceFigures::cpuMax, true}, {"race frame wall median", &RaceFigures::wallP50},
    {"race frame wall p95", &RaceFigures::wallP95},         {"race frame wall largest", &RaceFigures::wallMax, true},
    {"collection CPU median", &RaceFigures::gcAllP50},      {"collection CPU largest", &RaceFigures::gcAllMax, true},
    {"collection main median", &RaceFigures::gcMainP50},    {"collection main largest", &RaceFigures::gcMainMax, true},
};

// Each side's figure for a measure over its turns: the median, or for a
// largest frame the largest of all (one bad turn is what the goal is about).
double OverTurns(const Side& side, const Measure& measure)
{
    std::vector<double> values;
    for (const RaceFigures& run : side.runs)
        values.push_back(run.*measure.field);
    if (!measure.largest)
        return Median(values);
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// A measure both sides' reports gave in every turn (an older build's report
// may lack the collections' line).
bool Measured(const Side& ours, const Side& peer, const Measure& measure)
{
    for (const Side* side : {&ours, &peer})
        for (const RaceFigures& run : side->runs)
            if (run.*measure.field <= 0)
                return false;
    return true;
}

// Each measure as a pair of cases "ours/<measure>", "peer/<measure>": its
// time the side's figure over its turns (OverTurns), its in-run ratio the
// median of the turns' ratios (the two runs of a turn ran one after the
// other), or for a largest frame the ratio of the two sides' largest.
void RegisterCases(const Side& ours, const Side& peer)
{
    for (const Measure& measure : kMeasures)
        for (const Side* side : {&ours, &peer})
        {
            if (!Measured(ours, peer, measure))
                continue;
            const bool oursTimed = side == &ours;
            benchmark::RegisterBenchmark((std::string(side->name) + "/" + measure.name).c_str(),
                                         [&ours, &peer, measure, oursTimed](benchmark::State& state)
                                         {
                                             bench_peer::AlternatingSides sides;
                                             for (std::size_t i = 0; i < ours.runs.size(); ++i)
                                                 sides.Add(ours.runs[i].*measure.field, peer.runs[i].*measure.field);
                                             const double own = OverTurns(oursTimed ? ours : peer, measure);
                                             for (auto _ : state)
                                                 state.SetIterationTime(own * 1e-3);
                                             sides.Report(state);
                                             if (measure.largest)
                                                 state.counters["ours_per_peer"] =
                                                     OverTurns(ours, measure) / OverTurns(peer, measure);
                                         })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
}

// Each measure's least and largest over the turns, each side's and of the turns' ratios: on a shared
// machine the spread says how far one run's figure goes.
void PrintSpread(const Side& ours, const Side& peer)
{
    std::printf("\n%-26s %21s %21s %21s\n", "over the turns", "ours least-largest", "peer least-largest",
                "ours/peer by turn");
    for (const Measure& measure : kMeasures)
    {
        if (!Measured(ours, peer, measure))
            continue;
        std::vector<double> own, theirs, ratios;
        for (std::size_t i = 0; i < ours.runs.size(); ++i)
        {
            own.push_back(ours.runs[i].*measure.field);
            theirs.push_back(peer.runs[i].*measure.field);
            if (theirs.back() > 0)
                ratios.push_back(own.back() / theirs.back());
        }
        if (own.empty() || ratios.empty())
            continue;
        const auto [ownLeast, ownLargest] = std::minmax_element(own.begin(), own.end());
        const auto [theirLeast, theirLargest] = std::minmax_element(theirs.begin(), theirs.end());
        const auto [ratioLeast, ratioLargest] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("%-26s %8.2f-%6.2f ms %10.2f-%6.2f ms %13.3f-%5.3f\n", measure.name, *ownLeast, *ownLargest,
                    *theirLeast, *theirLargest, *ratioLeast, *ratioLargest);
    }
}

// The goals over all turns: ours' median frame (the median of its turns')
// under its goal and not above the peer's, and every turn's largest frame
// within the goal of the load it ran at.
void PrintGoals(const Side& ours, const Side& peer)
{
    std::printf("\n");
    std::vector<double> medians, ratios;
    int above = 0;
    for (std::size_t i = 0; i < ours.runs.size(); ++i)
    {
        medians.push_back(ours.runs[i].cpuP50);
        ratios.push_back(ours.runs[i].cpuP50 / peer.runs[i].cpuP50);
        above += ratios.back() > 1 ? 1 : 0;
    }
    // The ratio as the table's in-run column takes it: the upper middle of an even count.
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    const double median = Median(medians), ratio = sorted[sorted.size() / 2];
    std::printf("goal: the race's median frame under %.1f ms main-thread CPU (ours %.3f ms, the median of %zu "
                "turns): %s\n",
                kMedianGoalMs, median, medians.size(), median < kMedianGoalMs ? "met" : "not met");
    std::printf("goal: the race's median frame not above the peer's (in-run %.3fx, the turns' ratios' median; "
                "%d of %zu turns above 1): %s\n",
                ratio, above, ratios.size(), ratio <= 1.0 ? "met" : "not met");
    int measured = 0, met = 0;
    for (std::size_t i = 0; i < ours.runs.size(); ++i)
    {
        const RaceFigures& run = ours.runs[i];
        const LargestFrameGoal goal = LargestFrameGoalAt(ours.loads[i]);
        if (!goal.applies)
        {
            std::printf("turn %zu ours: largest frame %.2f ms CPU %.2f ms wall at load %.2f: no goal above load 30\n",
                        i + 1, run.cpuMax, run.wallMax, ours.loads[i]);
            continue;
        }
        const bool within = MeetsLargestFrameGoal(goal, run.cpuMax, run.wallMax);
        ++measured;
        met += within ? 1 : 0;
        char wall[48] = "";
        if (goal.wallMs > 0)
            std::snprintf(wall, sizeof wall, " and %.0f ms wall", goal.wallMs);
        std::printf("turn %zu ours: largest frame %.2f ms CPU %.2f ms wall at load %.2f, goal under %.0f ms CPU%s: "
                    "%s\n",
                    i + 1, run.cpuMax, run.wallMax, ours.loads[i], goal.cpuMs, wall, within ? "met" : "not met");
    }
    std::printf("goal: every turn's largest race frame under 5 ms CPU and 10 ms wall (under 8 ms CPU at load 20-30), "
                "the largest of all turns, not their median (%d of %d turns within): %s\n",
                met, measured,
                measured == 0     ? "not measured (every turn above load 30)"
                : met == measured ? "met"
                                  : "not met");
}

// The script collections' line: "script collections <n> in the race: CPU of
// the main thread and markers together median <ms> max <ms> ms, of the main
// thread median <ms> max <ms> ms".
void ReadCollectionFigures(const std::string& report, RaceFigures* figures)
{
    for (std::size_t at = report.find(kCollectionsLine); at != std::string::npos;
         at = report.find(kCollectionsLine, at + 1))
    {
        if (at > 0 && report[at - 1] != '\n')
            continue;
        int count = 0;
        double all50 = 0, allMax = 0, main50 = 0, mainMax = 0;
        if (std::sscanf(report.c_str() + at + std::strlen(kCollectionsLine),
                        " %d in the race: CPU of the main thread and markers together median %lf max %lf ms, of the "
                        "main thread median %lf max %lf ms",
                        &count, &all50, &allMax, &main50, &mainMax) == 5)
        {
            figures->gcAllP50 = all50;
            figures->gcAllMax = allMax;
            figures->gcMainP50 = main50;
            figures->gcMainMax = mainMax;
            return;
        }
    }
}

} // namespace

bool ReachedResults(const std::string& report, const RaceFigures& figures)
{
    return figures.frames > 0 && report.find(kNotFinished) == std::string::npos &&
           report.find("ERROR OCCURRED") == std::string::npos && report.find(kFinishedCounter) != std::string::npos;
}

bool ReadRaceFigures(const std::string& report, RaceFigures* figures)
{
    for (std::size_t at = report.find(kRaceLine); at != std::string::npos; at = report.find(kRaceLine, at + 1))
    {
        if (at > 0 && report[at - 1] != '\n')
            continue;
        RaceFigures read;
        if (std::sscanf(report.c_str() + at + std::strlen(kRaceLine),
                        " %d frames CPU p50 %lf p95 %lf max %lf ms wall p50 %lf p95 %lf max %lf ms", &read.frames,
                        &read.cpuP50, &read.cpuP95, &read.cpuMax, &read.wallP50, &read.wallP95, &read.wallMax) == 7)
        {
            ReadCollectionFigures(report, &read);
            *figures = read;
            return true;
        }
    }
    return false;
}

int RunPeerTurns(const PeerTurns& turns)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
    {
        std::fprintf(stderr, "cannot find this bench's own binary: %s\n", std::strerror(errno));
        return 1;
    }
    self[length] = '\0';
    // A peer that cannot run is said before the first turn, not after it.
    if (access(turns.peer.c_str(), X_OK) != 0)
    {
        std::fprintf(stderr, "the peer %s cannot be run: %s\n", turns.peer.c_str(), std::strerror(errno));
        return 1;
    }
    Side ours{"ours", self, turns.ownArguments, {}, {}};
    Side peer{"peer", turns.peer, turns.peerArguments, {}, {}};
    std::printf("the race in turns: ours %s, peer %s, %d turns each; load average before: %s\n", self,
                turns.peer.c_str(), turns.turns, bench_peer::LoadAverage().c_str());
    for (int turn = 1; turn <= turns.turns; ++turn)
    {
        Side* order[2] = {&ours, &peer};
        if (turn % 2 == 0)
            std::swap(order[0], order[1]);
        for (Side* side : order)
        {
            std::string output, failure;
            RaceFigures figures;
            if (!RunForOutput(side->program, side->arguments, &output, &failure))
            {
                std::fprintf(stderr, "turn %d, %s: %s\n", turn, side->name, failure.c_str());
                return 1;
            }
            if (!ReadRaceFigures(output, &figures))
            {
                std::fprintf(stderr, "turn %d, %s: the run printed no \"%s\" figures\n", turn, side->name, kRaceLine);
                return 1;
            }
            // Figures of a race that stopped short are no race's: nothing is compared.
            if (!ReachedResults(output, figures))
            {
                std::fprintf(stderr, "turn %d, %s: the race did not reach its results; no comparison is made\n", turn,
                             side->name);
                return 1;
            }
            side->runs.push_back(figures);
            side->loads.push_back(OneMinuteLoad());
            PrintTurn(turn, *side, figures);
            PrintLargestFrames(turn, *side, output);
        }
    }
    // Only the pairs: the race case of this process would find no player started.
    benchmark::ClearRegisteredBenchmarks();
    RegisterCases(ours, peer);
    benchmark::AddCustomContext("load average", bench_peer::LoadAverage());
    bench_peer::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A pair that did not finish is compared with nothing, and neither are the goals.
    if (!reporter.AllFinished())
        return 1;
    PrintSpread(ours, peer);
    PrintGoals(ours, peer);
    return 0;
}

} // namespace bench_race
