#include "tests/support/monotest/MonoTestHost.h"

#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/tokentype.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace monotest
{

namespace
{

// The runner's name of a type: Namespace.Outer+Inner.
std::string RunnerName(MonoClass* type)
{
    std::string name = mono_class_get_name(type);
    MonoClass* outer = mono_class_get_nesting_type(type);
    for (; outer != nullptr; outer = mono_class_get_nesting_type(outer))
    {
        name = std::string(mono_class_get_name(outer)) + "+" + name;
        type = outer;
    }
    const char* space = mono_class_get_namespace(type);
    return space != nullptr && *space != '\0' ? std::string(space) + "." + name : name;
}

// FNV-1a: the same shard for a type on every machine and run.
std::uint32_t StableHash(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

// "-run=A,B,..." naming every type of the assembly whose name falls in the
// shard: each type is in exactly one of the count shards, so the shards
// together run every case of the assembly once. Empty when the assembly
// cannot be read.
std::string ShardRunOption(MonoDomain* domain, const char* assemblyPath, unsigned shard, unsigned count)
{
    MonoAssembly* assembly = mono_domain_assembly_open(domain, assemblyPath);
    if (assembly == nullptr)
        return {};
    MonoImage* image = mono_assembly_get_image(assembly);
    const MonoTableInfo* types = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
    const int rows = mono_table_info_get_rows(types);
    std::string option = "-run=";
    bool any = false;
    // Row 0 is the module's <Module> type.
    for (int row = 1; row < rows; ++row)
    {
        MonoClass* type = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<std::uint32_t>(row + 1));
        if (type == nullptr)
            continue;
        const std::string name = RunnerName(type);
        if (name.find('<') != std::string::npos || StableHash(name) % count != shard)
            continue;
        option += any ? "," + name : name;
        any = true;
    }
    // A shard no type falls in runs nothing, which fails the run.
    return any ? option : option + "NoTypeFallsInThisShard";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string RunResultsStem(const std::string& assemblyPath, const std::vector<std::string>& options)
{
    std::string name = assemblyPath;
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    if (options.empty())
        return name;
    std::string joined;
    for (const std::string& option : options)
        joined += option + '\n';
    char tag[16];
    std::snprintf(tag, sizeof tag, ".%08x", static_cast<unsigned>(StableHash(joined)));
    return name + tag;
}

std::string RunResultsPath(const std::string& stem, int pid)
{
    return stem + "." + std::to_string(pid) + ".results.xml";
}

void RemoveEndedRunsResults(const std::string& folder, const std::string& stem, int ownPid)
{
    std::error_code error;
    const std::string prefix = stem + ".", suffix = ".results.xml";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long pid = std::atol(digits.c_str());
        // A run still going (a variant beside this one) keeps its file.
        if (pid == ownPid || (pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)))
            continue;
        std::filesystem::remove(entry.path(), error);
    }
}

bool ReadRunCounts(const std::string& resultsXml, RunCounts& counts)
{
    const std::size_t start = resultsXml.find("<test-results ");
    if (start == std::string::npos)
        return false;
    const std::string element = resultsXml.substr(start, resultsXml.find('>', start) - start);
    const struct
    {
        const char* name;
        int RunCounts::*field;
    } attributes[] = {{"total", &RunCounts::run},
                      {"not-run", &RunCounts::notRun},
                      {"inconclusive", &RunCounts::inconclusive}};
    for (const auto& attribute : attributes)
    {
        const std::string key = std::string(" ") + attribute.name + "=\"";
        const std::size_t at = element.find(key);
        if (at == std::string::npos)
            return false;
        counts.*attribute.field = std::atoi(element.c_str() + at + key.size());
    }
    return true;
}

std::string UncheckedRunReason(const RunCounts& counts)
{
    if (counts.run == 0)
        return "the run found no test to run";
    const int unchecked = counts.notRun + counts.inconclusive;
    if (unchecked > 0)
        return std::to_string(unchecked) + " of the tests were not checked (not run, ignored, skipped, invalid or "
                                           "inconclusive)";
    return {};
}

int RunNUnit(int argc, char** argv, std::span<const InternalCall> calls)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s TestAssembly.dll [runner options]\n", argv[0]);
        return -1;
    }

    mono_config_parse(nullptr);
    // As the engine's runtime: preemptive thread suspension under this collector.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 0);
    MonoDomain* domain = mono_jit_init_version("monotest", "v4.0.30319");
    if (domain == nullptr)
    {
        std::fprintf(stderr, "monotest: the script runtime did not start\n");
        return -1;
    }
    for (const InternalCall& call : calls)
        mono_add_internal_call(call.name, call.function);

    return RunNUnitInDomain(domain, argc, argv);
}

int RunNUnitInDomain(MonoDomain* domain, int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s TestAssembly.dll [runner options]\n", argv[0]);
        return -1;
    }
    MonoAssembly* runner = mono_domain_assembly_open(domain, NUNIT_CONSOLE_EXE);
    if (runner == nullptr)
    {
        std::fprintf(stderr, "monotest: cannot open %s\n", NUNIT_CONSOLE_EXE);
        return -1;
    }

    // Tests run in this domain and on this thread, so internal calls reach
    // the native code linked into this executable.
    const std::string stem = RunResultsStem(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    const std::string results = RunResultsPath(stem, getpid());
    std::vector<std::string> args = {NUNIT_CONSOLE_EXE, argv[1],    "-nologo",           "-domain=None",
                                     "-nothread",       "-noshadow", "-result=" + results, "-labels"};
    for (int i = 2; i < argc; ++i)
    {
        unsigned shard = 0, count = 0;
        char end = 0;
        if (std::strncmp(argv[i], "--shard=", 8) == 0)
        {
            if (std::sscanf(argv[i] + 8, "%u/%u%c", &shard, &count, &end) != 2 || count == 0 || shard >= count)
            {
                std::fprintf(stderr, "monotest: %s is not --shard=K/N with K below N\n", argv[i]);
                return -1;
            }
            const std::string run = ShardRunOption(domain, argv[1], shard, count);
            if (run.empty())
            {
                std::fprintf(stderr, "monotest: cannot read the types of %s\n", argv[1]);
                return -1;
            }
            args.push_back(run);
            continue;
        }
        args.emplace_back(argv[i]);
    }
    std::vector<char*> cargs;
    for (std::string& a : args)
        cargs.push_back(a.data());

    // A failed run's file stays for reading until the same run starts again.
    RemoveEndedRunsResults(".", stem, getpid());
    const int result = mono_jit_exec(domain, runner, static_cast<int>(cargs.size()), cargs.data());
    // No mono_jit_cleanup: the runtime can only start once per process, and
    // its shutdown waits seconds for the runner's finished threads.
    if (result < 0)
        return result;
    // The runner passes a run that checked less than it found: no test at
    // all (a filter or a shard that matched none), or one it left out.
    RunCounts counts;
    if (!ReadRunCounts(ReadFile(results), counts))
    {
        std::fprintf(stderr, "monotest: the runner left no results in %s\n", results.c_str());
        return -1;
    }
    const std::string unchecked = UncheckedRunReason(counts);
    if (!unchecked.empty())
    {
        std::fprintf(stderr, "monotest: %s in %s; see %s\n", unchecked.c_str(), argv[1], results.c_str());
        return result > 0 ? result : -1;
    }
    if (result == 0)
        std::remove(results.c_str());
    return result;
}

int ExitStatusFor(int runnerResult)
{
    if (runnerResult < 0)
        return 255;
    return runnerResult > 250 ? 250 : runnerResult;
}

} // namespace monotest
