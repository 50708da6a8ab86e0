// The player's start as the user sees it: the player started as its own
// process, headless, on the sample game, run to its first frame and out
// (--frames 1). Each start is timed from the spawn and cut into phases by the
// lines the player prints on its way (each flushed as it is printed) and by
// its buffer swaps, which a small library loaded into it stamps:
// - loader: the dynamic loader, static start and the engine's runtime services,
//   to the player's first line;
// - Mono: the script runtime's start and the engine's start without graphics,
//   to the graphics device's resolution request;
// - graphics and assemblies: the device, then the script assemblies loaded;
// - first level: the global managers and the first level, to its first
//   script's Start in the first frame;
// - first frame: the rest of that frame and the next, whose swap shows the
//   first picture; the time its draw calls took is printed under the table
//   (the driver compiles a program for each new draw state inside them;
//   only the thread that shows the picture counts, not the player's drawing
//   ahead of its game's first draw states on a context of its own).
// The rest of the run (one more frame) and the exit are timed apart.
//
// Every start but the first runs in one data home, so the driver's shader
// cache there (its only one: the bench leaves the driver's cache settings out
// of the player's environment) and the preferences are warm, as on a second
// launch; the first
// (cold) starts, each in a fresh data home (--cold-starts=N, 3 by default),
// are reported apart. The loader alone is timed too: the player given an
// unknown option ends in main before anything starts. A start whose player
// exits with an error fails the bench.
//
// With --showcase the player starts on the engine's showcase level instead
// (the build's own application folder), whose first level is the one its
// data names, with no game loader: its first picture is the first swap after
// the script assemblies loaded, and its goal is its own.
//
// Another build of the player (an older one, say) can be started in turns
// with this one, each start of one followed by one of the other (the first
// of a pair swapped every pair for the cold starts), in data homes of its
// own: both are reported side by side with their ratio, the cold starts'
// also pair by pair. The cold goals hold only when every cold start is
// under the goal and none is slower than the other player's of its pair;
// the medians show the spread. The other build runs its own
// game (its scripts, their ahead-of-time images, its content): the one
// beside its player (sample-game, or its folder for the showcase) unless
// --peer-game names another.
//
// Wall-clock figures only mean something on a machine whose load average is
// below its processor count; both are printed.
//
//   build/bench/player/bench_player_startup [--starts=N] [--cold-starts=N] [--peer=PLAYER [--peer-game=FOLDER]]
//                                           [--showcase]

#include "bench/player/ChildEnvironment.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using Orvex::engine_test::ScopedTempFolder;

// The sample game's goal, cold (a fresh data home) and warm.
constexpr double kGameGoalMs = 150.0;
constexpr double kShowcaseGoalMs = 500.0;

// A phase ends when a line starting with its marker arrives; the last one at the exit.
struct Phase
{
    const char* name;
    const char* marker;
};
const std::vector<Phase> kGamePhases = {
    {"loader", "-> registered mono modules"},
    {"Mono", "Requesting Resolution"},
    {"graphics and assemblies", "- Completed reload"},
    {"first level", "start-up: loading starts"},
    {"first frame", nullptr},
};
// The showcase's first level loads inside its first frame.
const std::vector<Phase> kShowcasePhases = {
    {"loader", "-> registered mono modules"},
    {"Mono", "Requesting Resolution"},
    {"graphics and assemblies", "- Completed reload"},
    {"first level and frame", nullptr},
};

// What is started: the sample game or the showcase.
struct Target
{
    const char* name;
    const char* folder;
    const char* besidePlayer; // its folder in a build, relative to the player's
    const std::vector<Phase>* phases;
    double goalMs;
};
Target g_Target{"the sample game", ORVEX_SAMPLE_GAME_FOLDER, "sample-game", &kGamePhases, kGameGoalMs};

const std::vector<Phase>& Phases()
{
    return *g_Target.phases;
}

// The last phase ends with the first picture.
std::size_t FirstFrame()
{
    return Phases().size() - 1;
}

struct Start
{
    bool ok = false;
    double totalMs = 0;                                               // to the process's end
    std::vector<double> endMs = std::vector<double>(Phases().size()); // since the spawn; 0 when the marker never came
    double firstFrameDrawMs = 0; // spent inside draw calls in the first frame's phase
    int exitCode = -1;
    std::string failure;
    std::string tail; // the player's last lines
};

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reads whole lines from a descriptor; false at its end.
class LineReader
{
public:
    explicit LineReader(int fd) : m_Fd(fd) {}
    int Fd() const { return m_Fd; }
    bool Read(std::vector<std::string>& lines)
    {
        char buffer[65536];
        ssize_t got = 0;
        do
            got = read(m_Fd, buffer, sizeof(buffer));
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return false;
        m_Pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t begin = 0;
        for (std::size_t end = m_Pending.find('\n'); end != std::string::npos; end = m_Pending.find('\n', begin))
        {
            lines.emplace_back(m_Pending, begin, end - begin);
            begin = end + 1;
        }
        m_Pending.erase(0, begin);
        return true;
    }

private:
    int m_Fd;
    std::string m_Pending;
};

// Runs the player with these arguments in this data home: its output is read
// line by line, each phase's marker stamped as it arrives, and its buffer
// swaps come stamped on a pipe of their own.
Start RunPlayer(const std::vector<std::string>& arguments, const std::string& dataHome,
                const char* player = ORVEX_PLAYER_EXECUTABLE)
{
    Start start;
    int output[2];
    int swaps[2];
    if (pipe2(output, O_CLOEXEC) != 0 || pipe(swaps) != 0)
    {
        start.failure = std::strerror(errno);
        return start;
    }
    fcntl(swaps[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);

    // The driver keeps its compiled shaders in the data home's caches only:
    // a cache folder of the bench's environment would warm the cold starts,
    // a cache turned off would leave the warm ones cold.
    std::vector<std::string> environment = bench_player::EnvironmentWith(
        {{"ORVEX_DATA_HOME", dataHome},
         {"LD_PRELOAD", ORVEX_SWAP_STAMP_LIBRARY},
         {"ORVEX_BENCH_SWAP_FD", std::to_string(swaps[1])}},
        {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR", "MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE",
         "MESA_SHADER_CACHE_MAX_SIZE", "MESA_DISK_CACHE_SINGLE_FILE", "MESA_DISK_CACHE_MULTI_FILE",
         "MESA_DISK_CACHE_DATABASE"});
    std::vector<std::string> args = arguments;
    args.insert(args.begin(), player);
    std::vector<char*> envp = bench_player::NullEnded(environment), argv = bench_player::NullEnded(args);

    const double spawned = NowMs();
    pid_t pid = -1;
    const int status = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    close(swaps[1]);
    if (status != 0)
    {
        close(output[0]);
        close(swaps[0]);
        start.failure = std::string("cannot start the player: ") + std::strerror(status);
        return start;
    }

    LineReader console(output[0]);
    LineReader swapStamps(swaps[0]);
    std::vector<double> swapTimes;
    long swappingThread = 0;
    struct Draw
    {
        double begin, end;
        long thread;
    };
    std::vector<Draw> draws;
    std::string tail; // the last lines, for a failure's report
    bool consoleOpen = true, swapsOpen = true;
    std::vector<std::string> lines;
    while (consoleOpen || swapsOpen)
    {
        pollfd fds[2] = {{console.Fd(), POLLIN, 0}, {swapStamps.Fd(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        // Swaps first: a swap stamped before a line arrived is placed by its own clock.
        if (swapsOpen && fds[1].revents != 0)
        {
            lines.clear();
            swapsOpen = swapStamps.Read(lines);
            for (const std::string& line : lines)
            {
                char* end = nullptr;
                if (!line.starts_with("d "))
                {
                    swapTimes.push_back(std::strtod(line.c_str(), &end) * 1e-6 - spawned);
                    swappingThread = std::strtol(end, nullptr, 10);
                    continue;
                }
                Draw draw{};
                draw.begin = std::strtod(line.c_str() + 2, &end) * 1e-6 - spawned;
                draw.end = std::strtod(end, &end) * 1e-6 - spawned;
                draw.thread = std::strtol(end, nullptr, 10);
                draws.push_back(draw);
            }
            if (swapsOpen)
                continue;
        }
        if (consoleOpen && fds[0].revents != 0)
        {
            const double at = NowMs() - spawned;
            lines.clear();
            consoleOpen = console.Read(lines);
            for (const std::string& line : lines)
            {
                for (std::size_t i = 0; i < Phases().size(); ++i)
                    if (Phases()[i].marker != nullptr && start.endMs[i] == 0 && line.starts_with(Phases()[i].marker))
                        start.endMs[i] = at;
                tail.append(line).push_back('\n');
            }
            if (tail.size() > 4096)
                tail.erase(0, tail.size() - 4096);
        }
    }
    close(output[0]);
    close(swaps[0]);
    int exitStatus = 0;
    while (waitpid(pid, &exitStatus, 0) < 0 && errno == EINTR)
    {
    }
    start.totalMs = NowMs() - spawned;
    // The first picture: the first swap after the phase before it ended (the
    // first level's first script started, or the assemblies loaded).
    const double levelStarted = start.endMs[FirstFrame() - 1];
    for (double swap : swapTimes)
        if (levelStarted != 0 && swap >= levelStarted)
        {
            start.endMs[FirstFrame()] = swap;
            break;
        }
    // The frame's draws are those of the thread that shows it.
    for (const Draw& draw : draws)
        if (draw.thread == swappingThread && draw.begin >= levelStarted && draw.end <= start.endMs[FirstFrame()])
            start.firstFrameDrawMs += draw.end - draw.begin;
    start.ok = WIFEXITED(exitStatus);
    if (!start.ok)
        start.failure = "the player did not exit normally:\n" + tail;
    else
        start.exitCode = WEXITSTATUS(exitStatus);
    start.tail = tail;
    return start;
}

Start RunToFirstFrame(const std::string& dataHome, const char* player = ORVEX_PLAYER_EXECUTABLE,
                      const std::string& game = g_Target.folder)
{
    Start start = RunPlayer({"--headless", "--frames", "1", game}, dataHome, player);
    if (start.ok && start.exitCode != 0)
    {
        start.ok = false;
        start.failure = "the player exited with " + std::to_string(start.exitCode) + ":\n" + start.tail;
    }
    else if (start.ok && start.endMs[FirstFrame()] == 0)
    {
        start.ok = false;
        start.failure = "the player showed no frame after its start-up lines";
    }
    return start;
}

// The game the other player runs: the one named, or its own build's beside
// it. Empty, with the reason, when that folder holds no game.
std::string PeerGameFolder(const std::string& player, const std::string& named, std::string& failure)
{
    namespace fs = std::filesystem;
    const fs::path game = named.empty() ? fs::path(player).parent_path() / g_Target.besidePlayer : fs::path(named);
    std::error_code error;
    if (fs::is_regular_file(game / "Data" / "mainData", error))
        return fs::absolute(game, error).lexically_normal().string();
    failure = "the other player's game " + game.string() + " holds no Data/mainData" +
              (named.empty() ? "; name its build's game with --peer-game=FOLDER" : "");
    return {};
}

struct Figures
{
    double median = 0, largest = 0, smallest = 0;
};

Figures Summarise(std::vector<double> values)
{
    Figures figures;
    if (values.empty())
        return figures;
    std::sort(values.begin(), values.end());
    figures.median = values[values.size() / 2];
    figures.smallest = values.front();
    figures.largest = values.back();
    return figures;
}

ScopedTempFolder* g_DataHome = nullptr;
std::vector<Start> g_FirstStarts;
std::vector<Start> g_Starts;
std::vector<double> g_LoaderAlone;
// The other player, when one is given: its starts come each after one of this player's.
std::string g_PeerPlayer;
std::string g_PeerGame;
ScopedTempFolder* g_PeerDataHome = nullptr;
std::vector<Start> g_PeerFirstStarts;
std::vector<Start> g_PeerStarts;

// A warm start failed: the bench fails, its figures compare nothing.
bool g_WarmStartFailed = false;

void BM_FirstFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        Start start = RunToFirstFrame(g_DataHome->Path());
        if (!start.ok)
        {
            g_WarmStartFailed = true;
            state.SkipWithError(start.failure.c_str());
            return;
        }
        state.SetIterationTime(start.endMs[FirstFrame()] * 1e-3);
        g_Starts.push_back(start);
        if (g_PeerPlayer.empty())
            continue;
        Start peer = RunToFirstFrame(g_PeerDataHome->Path(), g_PeerPlayer.c_str(), g_PeerGame);
        if (!peer.ok)
        {
            g_WarmStartFailed = true;
            state.SkipWithError(("the other player: " + peer.failure).c_str());
            return;
        }
        g_PeerStarts.push_back(peer);
    }
}

void BM_LoaderAlone(benchmark::State& state)
{
    for (auto _ : state)
    {
        const Start start = RunPlayer({"--no-such-option"}, g_DataHome->Path());
        state.SetIterationTime(start.totalMs * 1e-3);
        g_LoaderAlone.push_back(start.totalMs);
    }
}

void PrintPhases(const char* title, const std::vector<Start>& starts)
{
    std::printf("\n%s (%zu start(s)), ms since the spawn; each phase's own time:\n", title, starts.size());
    std::printf("  %-26s %9s %9s %9s\n", "phase", "median", "least", "largest");
    for (std::size_t i = 0; i < Phases().size(); ++i)
    {
        std::vector<double> own;
        for (const Start& start : starts)
        {
            if (start.endMs[i] == 0)
                continue;
            double begin = 0;
            for (std::size_t j = i; j-- > 0;)
                if (start.endMs[j] != 0)
                {
                    begin = start.endMs[j];
                    break;
                }
            own.push_back(start.endMs[i] - begin);
        }
        const Figures f = Summarise(own);
        std::printf("  %-26s %9.1f %9.1f %9.1f\n", Phases()[i].name, f.median, f.smallest, f.largest);
    }
    std::vector<double> firstFrame, rest, drawing;
    for (const Start& start : starts)
    {
        firstFrame.push_back(start.endMs[FirstFrame()]);
        rest.push_back(start.totalMs - start.endMs[FirstFrame()]);
        drawing.push_back(start.firstFrameDrawMs);
    }
    const Figures f = Summarise(firstFrame), r = Summarise(rest), d = Summarise(drawing);
    // Mostly the driver compiling programs for the first draw states.
    std::printf("  %-26s %9.1f %9.1f %9.1f\n", "(of it, in draw calls)", d.median, d.smallest, d.largest);
    std::printf("  %-26s %9.1f %9.1f %9.1f\n", "to the first frame", f.median, f.smallest, f.largest);
    std::printf("  %-26s %9.1f %9.1f %9.1f\n", "(then a frame and the exit)", r.median, r.smallest, r.largest);
    std::printf("  to the first frame, each start in order:");
    for (double ms : firstFrame)
        std::printf(" %.1f", ms);
    std::printf("\n");
}

std::vector<double> ToFirstFrame(const std::vector<Start>& starts)
{
    std::vector<double> ms;
    for (const Start& start : starts)
        ms.push_back(start.endMs[FirstFrame()]);
    return ms;
}

// The cold starts against the goal, and against the other player's taken in turns.
void PrintColdGoals()
{
    if (g_FirstStarts.empty())
        return;
    // Every start counts: a median under the goal let single starts over it pass.
    const Figures cold = Summarise(ToFirstFrame(g_FirstStarts));
    std::printf("goal: every first (cold) start of %s to the first frame under %.0f ms (largest of %zu %.1f ms, "
                "median %.1f): %s\n",
                g_Target.name, g_Target.goalMs, g_FirstStarts.size(), cold.largest, cold.median,
                cold.largest < g_Target.goalMs ? "met" : "not met");
    if (g_PeerFirstStarts.size() != g_FirstStarts.size())
        return;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < g_FirstStarts.size(); ++i)
        ratios.push_back(g_FirstStarts[i].endMs[FirstFrame()] / g_PeerFirstStarts[i].endMs[FirstFrame()]);
    const Figures peer = Summarise(ToFirstFrame(g_PeerFirstStarts)), ratio = Summarise(ratios);
    std::printf("goal: no first (cold) start above the other player's in its pair (median %.1f / %.1f ms; in turns, "
                "the pairs' ratios: median %.3fx, least %.3fx, largest %.3fx): %s\n",
                cold.median, peer.median, ratio.median, ratio.smallest, ratio.largest,
                ratio.largest <= 1.0 ? "met" : "not met");
}

void PrintReport()
{
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 1)
        load[0] = -1;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    std::printf("\nload average %.2f on %ld processors: wall-clock figures %s\n", load[0], processors,
                load[0] >= 0 && load[0] < processors ? "hold" : "are not meaningful (machine overloaded)");
    if (!g_FirstStarts.empty())
        PrintPhases("first (cold) starts, each in a fresh data home", g_FirstStarts);
    if (!g_Starts.empty())
        PrintPhases("warm starts", g_Starts);
    if (!g_PeerFirstStarts.empty())
        PrintPhases("the other player's first (cold) starts, in turns with this player's", g_PeerFirstStarts);
    if (!g_PeerStarts.empty())
        PrintPhases("the other player's warm starts, in turns with this player's", g_PeerStarts);
    if (!g_LoaderAlone.empty())
    {
        const Figures f = Summarise(g_LoaderAlone);
        std::printf("\nloader alone (start, main, exit on an unknown option): median %.1f least %.1f largest %.1f ms\n",
                    f.median, f.smallest, f.largest);
    }
    // The starts before a failed one are shown, but judged and compared with nothing.
    if (g_WarmStartFailed)
    {
        std::printf("goals: not measured (a warm start failed), no comparison is made\n");
        return;
    }
    PrintColdGoals();
    if (!g_Starts.empty())
    {
        std::vector<double> firstFrames;
        for (const Start& start : g_Starts)
            firstFrames.push_back(start.endMs[FirstFrame()]);
        const double median = Summarise(firstFrames).median;
        std::printf("goal: warm start of %s to the first frame within %.0f ms (median %.1f ms): %s\n", g_Target.name,
                    g_Target.goalMs, median, median <= g_Target.goalMs ? "met" : "not met");
        if (!g_PeerStarts.empty())
        {
            std::vector<double> peerFrames;
            for (const Start& start : g_PeerStarts)
                peerFrames.push_back(start.endMs[FirstFrame()]);
            const Figures mine = Summarise(firstFrames), peer = Summarise(peerFrames);
            std::printf("to the first frame, this player against the other (%s), median %.1f / %.1f ms = %.2fx, "
                        "largest %.1f / %.1f ms = %.2fx\n",
                        g_PeerPlayer.c_str(), mine.median, peer.median, mine.median / peer.median, mine.largest,
                        peer.largest, mine.largest / peer.largest);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    int starts = 15;
    int coldStarts = 3;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg(argv[i]);
        if (arg == "--showcase")
            g_Target = Target{"the showcase", ORVEX_SHOWCASE_FOLDER, ".", &kShowcasePhases, kShowcaseGoalMs};
        else if (arg.starts_with("--cold-starts="))
            coldStarts = std::max(1, std::atoi(argv[i] + 14));
        else if (arg.starts_with("--starts="))
            starts = std::max(1, std::atoi(argv[i] + 9));
        else if (arg.starts_with("--peer-game="))
            g_PeerGame = arg.substr(12);
        else if (arg.starts_with("--peer="))
            g_PeerPlayer = arg.substr(7);
        else
            continue;
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!g_PeerPlayer.empty())
    {
        std::string failure;
        g_PeerGame = PeerGameFolder(g_PeerPlayer, g_PeerGame, failure);
        if (g_PeerGame.empty())
        {
            std::fprintf(stderr, "%s\n", failure.c_str());
            return 1;
        }
        std::printf("this player: %s on %s\nthe other player: %s on %s\n", ORVEX_PLAYER_EXECUTABLE, g_Target.folder,
                    g_PeerPlayer.c_str(), g_PeerGame.c_str());
    }
    ScopedTempFolder dataHome("orvex-startup-bench");
    g_DataHome = &dataHome;
    ScopedTempFolder peerDataHome("orvex-startup-bench-peer");
    g_PeerDataHome = &peerDataHome;
    // The cold starts, each in a fresh data home; the first of each side's
    // fills the data home its warm starts use (the driver's shader cache,
    // the preferences). Which side goes first swaps every pair.
    for (int i = 0; i < coldStarts; ++i)
    {
        const auto coldStart =
            [i](ScopedTempFolder& warm, const char* player, const std::string& game, std::vector<Start>& starts)
        {
            if (i == 0)
                starts.push_back(RunToFirstFrame(warm.Path(), player, game));
            else
            {
                ScopedTempFolder fresh("orvex-startup-bench-cold");
                starts.push_back(RunToFirstFrame(fresh.Path(), player, game));
            }
            return starts.back().ok;
        };
        const auto ours = [&] { return coldStart(dataHome, ORVEX_PLAYER_EXECUTABLE, g_Target.folder, g_FirstStarts); };
        const auto peer = [&] {
            return g_PeerPlayer.empty() ||
                   coldStart(peerDataHome, g_PeerPlayer.c_str(), g_PeerGame, g_PeerFirstStarts);
        };
        const bool oursFirst = i % 2 == 0;
        if (!(oursFirst ? ours() && peer() : peer() && ours()))
        {
            const bool oursFailed = !g_FirstStarts.empty() && !g_FirstStarts.back().ok;
            std::fprintf(stderr, "%s first start failed: %s\n", oursFailed ? "the player's" : "the other player's",
                         (oursFailed ? g_FirstStarts : g_PeerFirstStarts).back().failure.c_str());
            return 1;
        }
    }
    benchmark::RegisterBenchmark(g_Target.phases == &kShowcasePhases ? "showcase start to the first frame, warm"
                                                                     : "player start to the first frame, warm",
                                 BM_FirstFrame)
        ->Iterations(starts)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("player's loader alone", BM_LoaderAlone)
        ->Iterations(starts)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    PrintReport();
    benchmark::Shutdown();
    return g_WarmStartFailed ? 1 : 0;
}
