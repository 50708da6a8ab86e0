#pragma once

// The map perf reads to name the script methods compiled at run time,
// perf-<pid>.map in the temporary folder. perf reads it when its profile is
// reported, after the bench has ended, so the map stays only for a bench
// that perf started (`perf record -- <bench> ...`); any other run's map is
// read by nobody and goes when the bench exits.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace bench_perf_map
{

// Whether a process this one descends from is perf.
inline bool StartedByPerf()
{
    for (pid_t pid = getppid(); pid > 1;)
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // pid (comm) state ppid ...: the command may itself hold spaces and parentheses.
        const std::size_t open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            return false;
        if (text.compare(open + 1, close - open - 1, "perf") == 0)
            return true;
        // ") S ppid": the parent's pid follows the state's letter.
        pid = static_cast<pid_t>(std::atol(text.c_str() + close + 4));
    }
    return false;
}

inline std::string& MapPath()
{
    static std::string path;
    return path;
}

// Opens this process's map for writing; null when it cannot be made.
inline std::FILE* Open()
{
    MapPath() = (std::filesystem::temp_directory_path() / ("perf-" + std::to_string(getpid()) + ".map")).string();
    std::FILE* map = std::fopen(MapPath().c_str(), "w");
    if (map == nullptr)
        return nullptr;
    if (StartedByPerf())
        std::fprintf(stderr, "perf map: %s, kept for the profile's report\n", MapPath().c_str());
    else
        std::atexit([] { std::remove(MapPath().c_str()); });
    return map;
}

} // namespace bench_perf_map
