// Memory from race to race: the player started as its own process, headless,
// on the sample game, plays five races in a row (the menu's race with the
// scripted keys, then twice from the results back to the menu and its race
// again; with --again, twice the results' Again, each bringing the race level
// up afresh, without the menu), and its resident size is read at each results
// screen, as the line saying it is shown arrives (the player flushes each
// line; the game and the sample's script both say it, on one frame: one
// reading). The goal: each later race's results within 3 MiB of the
// first's (with --races=N, of N races); each reading prints its difference
// from the first's with that verdict. A run that fails (a race that never
// reached its results) fails the bench.
//
// Each reading gives the resident size with its anonymous and file-backed
// parts and the engine's count of its objects at its last unload of unused
// assets; with --mappings the mappings that grew most from the first results
// to the last are listed (malloc's heap, the script runtime's heap and the
// driver's buffers are anonymous: what grew there is told by its size and
// neighbours, not its name).
//
// Another build (an older one, say) can run in turns with this one: each run
// of one followed by one of the other, each in a data home of its own, and
// both reported side by side. A build whose input scripts cannot wait for a
// logged line gets the same input in frames of its own, learnt first.
//
//   build/bench/player/bench_player_race_memory [--runs=N] [--races=N] [--again] [--peer=PLAYER --peer-game=FOLDER]
//   [--mappings]

#include "bench/PeerReport.h"
#include "bench/player/ChildEnvironment.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using Orvex::engine_test::ScopedTempFolder;

int g_Races = 5; // --races=N plays more or fewer
constexpr double kGoalMiB = 3.0;
bool g_RunFailed = false;
constexpr const char* kResultsLine = "results screen shown";
// The engine's count of its objects, printed at each unused-asset unload.
constexpr const char* kLoadedObjects = "Loaded Objects now: ";
// The run's cap: a race with its start and results takes about 2,000 frames.
int MostFrames()
{
    return 2000 + 2500 * g_Races;
}

// The menu's race (its button at 235, 150) with the keys of
// content/menu/inputs/play-race.txt; once the results' popups have gone, their
// Menu button (220, 190) and from the menu the next race, or their Again
// (100, 190), which brings the race level up afresh. From the third race of
// a run on, the results bring the daily bonus over them (the fresh save has
// never taken it): its Close (160, 180) first.
constexpr const char* kFirstRace = R"(after "sample-game menu shown in frame"
106 touch 1 began 235 150
108 touch 1 ended 235 150
after "RaceSession: race started"
28 key down right
29 key up right
63 key down left
64 key up left
183 key down up
184 key up up
)";
bool g_Again = false;

// The input from the first results on; each tap with a touch of its own.
std::string NextRaces()
{
    std::string input;
    int touch = 2;
    const auto tap = [&](int frame, int x, int y)
    {
        const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
        input += std::to_string(frame) + " touch " + std::to_string(touch) + " began" + at;
        input += std::to_string(frame + 2) + " touch " + std::to_string(touch) + " ended" + at;
        ++touch;
    };
    for (int race = 1; race < g_Races; ++race)
    {
        // The sample's line, once a results screen (the game's own comes with it; older builds log the sample's alone).
        input += "after \"sample-race results screen shown\"\n";
        int leave = 600;
        if (race >= 3)
        {
            input += "after \"panel daily bonus opened\"\n";
            tap(60, 160, 180);
            leave = 120;
        }
        if (g_Again)
            tap(leave, 100, 190);
        else
        {
            tap(leave, 220, 190);
            input += "after \"sample-game menu shown in frame\"\n";
            tap(106, 235, 150);
        }
    }
    return input;
}

struct Reading
{
    double rssMiB = 0;
    double anonMiB = 0;
    double fileMiB = 0;
    std::map<std::string, double> mappingsKiB; // by start address and name, with --mappings
    std::string line;                          // the results line read
    long loadedObjects = -1;                   // the engine's, at its last unused-asset unload before
};

struct Run
{
    std::vector<Reading> results; // one a race
    std::string failure;
};

bool g_Mappings = false;
std::string g_Peer, g_PeerGame;

double StatusKiB(const std::string& status, const char* field)
{
    const std::size_t at = status.find(field);
    return at == std::string::npos ? 0.0 : std::strtod(status.c_str() + at + std::strlen(field), nullptr);
}

// Each mapping's resident size, keyed by its address range's start and its
// name: one that moved is another key.
std::map<std::string, double> MappingsKiB(pid_t pid)
{
    std::map<std::string, double> sizes;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line, key;
    while (std::getline(smaps, line))
    {
        if (line.starts_with("Rss:"))
            sizes[key] += std::strtod(line.c_str() + 4, nullptr);
        else if (const std::size_t dash = line.find('-');
                 dash != std::string::npos && dash > 0 &&
                 std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(dash),
                             [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
        {
            std::istringstream words(line);
            std::string range, perms, offset, device, inode, name;
            words >> range >> perms >> offset >> device >> inode;
            std::getline(words, name);
            name.erase(0, name.find_first_not_of(' '));
            key = range.substr(0, range.find('-')) + " " + perms + " " + (name.empty() ? "[anonymous]" : name);
        }
    }
    return sizes;
}

Reading ReadMemory(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::stringstream text;
    text << in.rdbuf();
    const std::string status = text.str();
    Reading reading;
    reading.rssMiB = StatusKiB(status, "VmRSS:") / 1024.0;
    reading.anonMiB = StatusKiB(status, "RssAnon:") / 1024.0;
    reading.fileMiB = StatusKiB(status, "RssFile:") / 1024.0 + StatusKiB(status, "RssShmem:") / 1024.0;
    if (g_Mappings)
        reading.mappingsKiB = MappingsKiB(pid);
    return reading;
}

// The frame a logged line names ("... frame 2315 ..."), or -1.
int FrameNamed(const std::string& line)
{
    for (std::size_t at = line.find("frame "); at != std::string::npos; at = line.find("frame ", at + 1))
        if (std::isdigit(static_cast<unsigned char>(line[at + 6])) != 0)
            return std::atoi(line.c_str() + at + 6);
    return -1;
}

// The player on the game with an input script, headless, in a fresh data
// home under the work folder, its output read line by line; stopped when it
// goes unless it ended first.
class PlayerRun
{
public:
    PlayerRun(const std::string& player, const std::string& game, const std::string& work, const std::string& input)
    {
        // A save that has been through the tutorial: the game's first race is then a regular one.
        std::filesystem::remove_all(work + "/home");
        std::filesystem::create_directories(work + "/home/Preferences");
        {
            std::ofstream prefs(work + "/home/Preferences/UserDefaults.txt");
            prefs << "orvex-user-defaults 1\ns\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n";
            std::ofstream script(work + "/input.txt");
            script << input;
        }
        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0)
        {
            m_Failure = std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
        std::vector<std::string> environment =
            bench_player::EnvironmentWith({{"ORVEX_DATA_HOME", work + "/home"}, {"LANGUAGE", "en"}});
        std::vector<std::string> args = {player,         "--headless",        "--frames", std::to_string(MostFrames()),
                                         "--fixed-step", "0.0166666667",      "--size",   "320x240",
                                         "--input",      work + "/input.txt", game};
        std::vector<char*> envp = bench_player::NullEnded(environment), argv = bench_player::NullEnded(args);
        const int status = posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        if (status != 0)
        {
            close(output[0]);
            m_Pid = -1;
            m_Failure = "cannot start " + player + ": " + std::strerror(status);
            return;
        }
        m_Output = output[0];
    }

    ~PlayerRun()
    {
        if (m_Output >= 0)
            close(m_Output);
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGTERM);
            int exitStatus = 0;
            waitpid(m_Pid, &exitStatus, 0);
        }
    }

    PlayerRun(const PlayerRun&) = delete;
    PlayerRun& operator=(const PlayerRun&) = delete;

    // The next line the player printed; false once its output ended.
    bool ReadLine(std::string& line)
    {
        while (m_Output >= 0)
        {
            if (const std::size_t end = m_Pending.find('\n'); end != std::string::npos)
            {
                line = m_Pending.substr(0, end);
                m_Pending.erase(0, end + 1);
                m_Tail = (m_Tail + line + "\n").substr(m_Tail.size() > 4000 ? m_Tail.size() - 4000 : 0);
                return true;
            }
            char buffer[65536];
            const ssize_t got = read(m_Output, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            m_Pending.append(buffer, static_cast<std::size_t>(got));
        }
        return false;
    }

    pid_t Pid() const { return m_Pid; }
    const std::string& Failure() const { return m_Failure; }
    const std::string& Tail() const { return m_Tail; }

private:
    pid_t m_Pid = -1;
    int m_Output = -1;
    std::string m_Pending, m_Tail, m_Failure;
};

std::string RacesInput()
{
    return kFirstRace + NextRaces();
}

// Runs the player over the races; each results screen takes a reading (the
// game and the sample's script both log it, on one frame: one reading).
Run PlayRaces(const std::string& player, const std::string& game, const std::string& input)
{
    Run run;
    ScopedTempFolder work("orvex-race-memory");
    PlayerRun process(player, game, work.Path(), input);
    if (!process.Failure().empty())
    {
        run.failure = process.Failure();
        return run;
    }
    long loadedObjects = -1;
    int lastResultsFrame = -1;
    std::string line;
    while (static_cast<int>(run.results.size()) < g_Races && process.ReadLine(line))
    {
        if (const std::size_t at = line.find(kLoadedObjects); at != std::string::npos)
            loadedObjects = std::atol(line.c_str() + at + std::strlen(kLoadedObjects));
        if (line.find(kResultsLine) == std::string::npos || FrameNamed(line) == lastResultsFrame)
            continue;
        lastResultsFrame = FrameNamed(line);
        run.results.push_back(ReadMemory(process.Pid()));
        run.results.back().line = line;
        run.results.back().loadedObjects = loadedObjects;
    }
    if (static_cast<int>(run.results.size()) < g_Races)
        run.failure = "the player showed " + std::to_string(run.results.size()) + " results screen(s) of " +
                      std::to_string(g_Races) + "; its output ended:\n" + process.Tail();
    return run;
}

// An older player reads only frame numbers, not `after "TEXT"` lines: the
// input is rewritten for it in frames of its own run, learnt by running it
// up to each awaited line in turn and reading the frame the line names (its
// runs on the fixed step repeat frame for frame). It logged the race's start
// as "sample-race launched frame N", two frames after the start.
struct OlderLine
{
    const char* awaited;
    const char* older;
    int framesAfter;
};
constexpr OlderLine kOlderLines[] = {{"RaceSession: race started", "sample-race launched frame", 2}};

std::string InFramesOf(const std::string& player, const std::string& game, const std::string& input,
                       std::string& failure)
{
    struct Section
    {
        std::string awaited;
        std::vector<std::pair<int, std::string>> entries; // frame, the rest of the line
    };
    std::vector<Section> sections(1);
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.starts_with("after \""))
            sections.push_back({line.substr(7, line.rfind('"') - 7), {}});
        else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) != 0)
        {
            const std::size_t space = line.find(' ');
            sections.back().entries.emplace_back(std::atoi(line.c_str()), line.substr(space));
        }
    }
    std::string frames;
    const auto append = [&frames](const Section& section, int base)
    {
        for (const auto& [frame, rest] : section.entries)
            frames += std::to_string(base + frame) + rest + "\n";
    };
    append(sections[0], 0);
    ScopedTempFolder work("orvex-race-memory-frames");
    for (std::size_t next = 1; next < sections.size(); ++next)
    {
        PlayerRun process(player, game, work.Path(), frames);
        if (!process.Failure().empty())
        {
            failure = process.Failure();
            return {};
        }
        // The awaited lines are seen in order, each in a line after the one before.
        std::size_t seen = 1;
        int frame = -1;
        std::string line;
        while (process.ReadLine(line))
        {
            std::string text = sections[seen].awaited;
            int after = 0;
            for (const OlderLine& older : kOlderLines)
            {
                if (text == older.awaited)
                {
                    text = older.older;
                    after = older.framesAfter;
                }
            }
            if (line.find(text) == std::string::npos || seen++ < next)
                continue;
            if (FrameNamed(line) >= 0)
                frame = FrameNamed(line) - after;
            break;
        }
        if (frame < 0)
        {
            failure = player + " never logged \"" + sections[next].awaited + "\" with its frame; its output ended:\n" +
                      process.Tail();
            return {};
        }
        append(sections[next], frame);
    }
    return frames;
}

// The input for the peer: ours as it is, or in its own frames when it
// refuses the `after` lines.
std::string PeerInput(std::string& failure)
{
    const std::string input = RacesInput();
    ScopedTempFolder work("orvex-race-memory-peer");
    PlayerRun process(g_Peer, g_PeerGame, work.Path(), input);
    std::string line;
    while (process.ReadLine(line))
        if (line.find("--input: ") != std::string::npos)
            return InFramesOf(g_Peer, g_PeerGame, input, failure);
        else if (line.find("menu shown in frame") != std::string::npos)
            return input;
    failure = process.Failure().empty() ? "the peer never showed its menu:\n" + process.Tail() : process.Failure();
    return {};
}

std::vector<Run> g_Ours, g_Theirs;

void BM_RacesInARow(benchmark::State& state)
{
    static std::string peerInput;
    if (!g_Peer.empty() && peerInput.empty())
    {
        std::string failure;
        peerInput = PeerInput(failure);
        if (!failure.empty())
        {
            g_RunFailed = true;
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    for (auto _ : state)
    {
        Run ours = PlayRaces(ORVEX_PLAYER_EXECUTABLE, ORVEX_SAMPLE_GAME_FOLDER, RacesInput());
        if (!ours.failure.empty())
        {
            g_RunFailed = true;
            state.SkipWithError(ours.failure.c_str());
            return;
        }
        g_Ours.push_back(std::move(ours));
        if (!g_Peer.empty())
        {
            Run theirs = PlayRaces(g_Peer, g_PeerGame, peerInput);
            if (!theirs.failure.empty())
            {
                g_RunFailed = true;
                state.SkipWithError(theirs.failure.c_str());
                return;
            }
            g_Theirs.push_back(std::move(theirs));
        }
    }
    const Run& last = g_Ours.back();
    for (int race = 0; race < g_Races; ++race)
        state.counters["results" + std::to_string(race + 1) + "_rss_mib"] = last.results[race].rssMiB;
    state.counters["growth_mib"] = last.results.back().rssMiB - last.results.front().rssMiB;
}

// The most any later race's results stand above the first's, in MiB.
double MostGrowth(const std::vector<Reading>& results)
{
    double most = 0;
    for (const Reading& reading : results)
        most = std::max(most, reading.rssMiB - results.front().rssMiB);
    return most;
}

// Returns how many runs were within the goal.
std::size_t PrintRuns(const char* who, const std::vector<Run>& runs)
{
    std::size_t within = 0;
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        const std::vector<Reading>& results = runs[i].results;
        std::printf("%-6s run %zu:", who, i + 1);
        for (int race = 0; race < g_Races; ++race)
        {
            std::printf("  results %d %.1f MiB (anonymous %.1f, files %.1f", race + 1, results[race].rssMiB,
                        results[race].anonMiB, results[race].fileMiB);
            if (race > 0)
                std::printf("; %+.1f MiB from results 1, %s", results[race].rssMiB - results[0].rssMiB,
                            results[race].rssMiB - results[0].rssMiB <= kGoalMiB ? "within" : "over");
            std::printf(")");
        }
        const double growth = MostGrowth(results);
        within += growth <= kGoalMiB ? 1 : 0;
        std::printf("  the most any results stands above results 1 %+.1f MiB: %s\n", growth,
                    growth <= kGoalMiB ? "within the goal" : "over the goal");
        for (const Reading& reading : results)
            std::printf("         read at: %s (the engine's objects at the last unload before: %ld)\n",
                        reading.line.c_str(), reading.loadedObjects);
    }
    return within;
}

// The mappings whose resident size changed most from the first results to the last.
void PrintMappings(const Run& run)
{
    const auto& first = run.results.front().mappingsKiB;
    const auto& last = run.results.back().mappingsKiB;
    std::map<std::string, double> change;
    for (const auto& [key, kib] : last)
        change[key] += kib;
    for (const auto& [key, kib] : first)
        change[key] -= kib;
    std::vector<std::pair<double, std::string>> sorted;
    for (const auto& [key, kib] : change)
        if (kib != 0)
            sorted.emplace_back(kib, key);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return std::abs(a.first) > std::abs(b.first); });
    std::printf("mappings that changed most from the first results to the last (KiB resident):\n");
    for (std::size_t i = 0; i < sorted.size() && i < 25; ++i)
        std::printf("  %+9.0f  %s\n", sorted[i].first, sorted[i].second.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
    {
        const std::string_view arg(argv[i]);
        if (arg.starts_with("--peer="))
            g_Peer = std::string(arg.substr(7));
        else if (arg.starts_with("--peer-game="))
            g_PeerGame = std::string(arg.substr(12));
        else if (arg.starts_with("--races="))
            g_Races = std::max(2, std::atoi(std::string(arg.substr(8)).c_str()));
        else if (arg == "--again")
            g_Again = true;
        else if (arg == "--mappings")
            g_Mappings = true;
        else if (arg.starts_with("--runs="))
        {
            static std::string repetitions;
            repetitions = "--benchmark_repetitions=" + std::string(arg.substr(7));
            rest.push_back(repetitions.data());
        }
        else
            rest.push_back(argv[i]);
    }
    if (!g_Peer.empty() && g_PeerGame.empty())
    {
        std::fprintf(stderr, "--peer needs --peer-game (the other build's sample game folder)\n");
        return 2;
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RegisterBenchmark("races in a row, resident size at each results", BM_RacesInARow)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    std::printf("load average before: %s\n", bench_peer::LoadAverage().c_str());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("load average after: %s\n", bench_peer::LoadAverage().c_str());
    const std::size_t within = PrintRuns("ours", g_Ours);
    PrintRuns("peer", g_Theirs);
    if (g_Mappings && !g_Ours.empty())
        PrintMappings(g_Ours.back());
    // A failed run leaves "every run" unmeasured: the goal is not judged on the runs before it.
    if (g_RunFailed)
        std::printf("goal: memory flat in every run: not measured (a run failed)\n");
    else if (!g_Ours.empty())
        std::printf("goal: memory flat, each of the %d races' results within %.0f MiB of the first's, in every run "
                    "(%zu of %zu runs): %s\n",
                    g_Races, kGoalMiB, within, g_Ours.size(), within == g_Ours.size() ? "met" : "not met");
    benchmark::Shutdown();
    if (g_RunFailed)
    {
        std::fprintf(stderr, "a run failed: the bench fails\n");
        return 1;
    }
    return 0;
}
