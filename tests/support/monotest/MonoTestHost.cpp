#include "tests/support/monotest/MonoTestHost.h"

#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/tokentype.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <unistd.h>

// Public in the runtime, but its header needs glib's: the lookup of a line
// in an assembly's symbols, by the method's symbols and an IL offset.
extern "C" MonoDebugSourceLocation* mono_debug_symfile_lookup_location(MonoDebugMethodInfo* minfo, uint32_t offset);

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

// The types of the assembly the runner can be asked for by name (not the
// compiler's own, whose names hold '<'); all of them when count is 0, else
// those whose name falls in the shard: each type is in exactly one of the
// count shards, so the shards together run every case of the assembly once.
std::vector<MonoClass*> RunnerTypes(MonoImage* image, unsigned shard, unsigned count)
{
    std::vector<MonoClass*> found;
    const MonoTableInfo* types = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
    const int rows = mono_table_info_get_rows(types);
    // Row 0 is the module's <Module> type.
    for (int row = 1; row < rows; ++row)
    {
        MonoClass* type = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<std::uint32_t>(row + 1));
        if (type == nullptr)
            continue;
        const std::string name = RunnerName(type);
        if (name.find('<') != std::string::npos || (count != 0 && StableHash(name) % count != shard))
            continue;
        found.push_back(type);
    }
    return found;
}

MonoImage* AssemblyImage(MonoDomain* domain, const char* assemblyPath)
{
    MonoAssembly* assembly = mono_domain_assembly_open(domain, assemblyPath);
    return assembly != nullptr ? mono_assembly_get_image(assembly) : nullptr;
}

// "-run=A,B,..." naming every type of the shard. Empty when the assembly
// cannot be read.
std::string ShardRunOption(MonoDomain* domain, const char* assemblyPath, unsigned shard, unsigned count)
{
    MonoImage* image = AssemblyImage(domain, assemblyPath);
    if (image == nullptr)
        return {};
    std::string option = "-run=";
    bool any = false;
    for (MonoClass* type : RunnerTypes(image, shard, count))
    {
        option += any ? "," + RunnerName(type) : RunnerName(type);
        any = true;
    }
    // A shard no type falls in runs nothing, which fails the run.
    return any ? option : option + "NoTypeFallsInThisShard";
}

// The source file of a method's first line, from the assembly's symbols;
// empty when it has none.
std::string SourceFileOf(MonoMethod* method)
{
    MonoDebugMethodInfo* info = mono_debug_lookup_method(method);
    if (info == nullptr)
        return {};
    MonoDebugSourceLocation* location = mono_debug_symfile_lookup_location(info, 0);
    if (location == nullptr)
        return {};
    std::string file = location->source_file != nullptr ? location->source_file : "";
    mono_debug_free_source_location(location);
    return file;
}

std::string Canonical(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

// NUnit's attributes on a type or method, by name without "Attribute".
std::set<std::string> NUnitAttributes(MonoCustomAttrInfo* attributes)
{
    std::set<std::string> names;
    if (attributes == nullptr)
        return names;
    for (int i = 0; i < attributes->num_attrs; ++i)
    {
        MonoClass* type = mono_method_get_class(attributes->attrs[i].ctor);
        if (std::strcmp(mono_class_get_namespace(type), "NUnit.Framework") != 0)
            continue;
        std::string name = mono_class_get_name(type);
        if (name.ends_with("Attribute"))
            name.resize(name.size() - 9);
        names.insert(name);
    }
    mono_custom_attrs_free(attributes);
    return names;
}

// What the symbols and attributes say of a type's own methods: the files
// they lie in, whether NUnit's attributes make it or one of them a test,
// and the files of those marked to run only on request (Explicit).
struct TypeSources
{
    std::set<std::string> files;
    std::set<std::string> onRequest;
    bool marksTests = false;
};

bool MarksTests(const std::set<std::string>& attributes)
{
    for (const char* mark : {"TestFixture", "Test", "TestCase", "TestCaseSource", "Theory"})
        if (attributes.count(mark) != 0)
            return true;
    return false;
}

TypeSources SourcesOf(MonoClass* type)
{
    TypeSources sources;
    const std::set<std::string> own = NUnitAttributes(mono_custom_attrs_from_class(type));
    sources.marksTests = MarksTests(own);
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(type, &iterator))
    {
        const std::string file = SourceFileOf(method);
        if (file.empty())
            continue;
        const std::string canonical = Canonical(file);
        sources.files.insert(canonical);
        const std::set<std::string> marks = NUnitAttributes(mono_custom_attrs_from_method(method));
        sources.marksTests = sources.marksTests || MarksTests(marks);
        if (marks.count("Explicit") != 0 || own.count("Explicit") != 0)
            sources.onRequest.insert(canonical);
    }
    return sources;
}

// A run test's fixture: its name up to the test's own (Namespace.Type.Test,
// the fixture's and the test's arguments in brackets).
std::string FixtureOfTest(const std::string& testName)
{
    std::string name;
    int depth = 0;
    for (char c : testName)
    {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth == 0 && c != ')')
            name += c;
    }
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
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

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The listed test files of which the run ran no test; the run's failure
// when there are any, else empty. A fixture's file is the files of its
// type and of the types of the assembly it derives from. A shard expects
// the files of the fixtures in it, and the first shard the files of no
// fixture at all (one the runner cannot know for one).
std::string TestFilesReason(MonoDomain* domain, const char* assemblyPath, const std::string& listPath,
                            const std::string& resultsXml, unsigned shard, unsigned count)
{
    const std::vector<std::string> listed = ReadLines(listPath);
    if (listed.empty())
        return "the list of test files " + listPath + " is missing or empty";
    MonoImage* image = AssemblyImage(domain, assemblyPath);
    if (image == nullptr)
        return std::string("cannot read the types of ") + assemblyPath;
    std::map<MonoClass*, TypeSources> own;
    for (MonoClass* type : RunnerTypes(image, 0, 0))
        own[type] = SourcesOf(type);
    std::map<std::string, std::set<std::string>> fixtureFiles;
    std::set<std::string> withSymbols, ofAnyFixture, ofFixtureHere, onRequest;
    for (const auto& [type, sources] : own)
    {
        withSymbols.insert(sources.files.begin(), sources.files.end());
        onRequest.insert(sources.onRequest.begin(), sources.onRequest.end());
        if ((mono_class_get_flags(type) & MONO_TYPE_ATTR_ABSTRACT) != 0)
            continue;
        bool fixture = false;
        std::set<std::string> files;
        for (MonoClass* line = type; line != nullptr && own.count(line) != 0; line = mono_class_get_parent(line))
        {
            fixture = fixture || own[line].marksTests;
            files.insert(own[line].files.begin(), own[line].files.end());
        }
        if (!fixture)
            continue;
        ofAnyFixture.insert(files.begin(), files.end());
        if (count == 0 || StableHash(RunnerName(type)) % count == shard)
            ofFixtureHere.insert(files.begin(), files.end());
        fixtureFiles[RunnerName(type)] = std::move(files);
    }
    if (withSymbols.empty())
        return std::string("no symbols name the source files of ") + assemblyPath + " (built without -debug?)";
    std::vector<std::string> expected;
    for (const std::string& file : listed)
    {
        const std::string canonical = Canonical(file);
        // Tests run on request only are left out of every run.
        if (onRequest.count(canonical) != 0)
            continue;
        if (count == 0 || ofFixtureHere.count(canonical) != 0 || (shard == 0 && ofAnyFixture.count(canonical) == 0))
            expected.push_back(canonical);
    }
    std::set<std::string> ranFrom;
    for (const std::string& test : ReadRunTestNames(resultsXml))
        if (const auto fixture = fixtureFiles.find(FixtureOfTest(test)); fixture != fixtureFiles.end())
            ranFrom.insert(fixture->second.begin(), fixture->second.end());
    const std::vector<std::string> unfound = FilesWithNoRunTest(expected, ranFrom);
    if (unfound.empty())
        return {};
    std::string reason = "the runner found no test in";
    for (const std::string& file : unfound)
        reason += " " + file;
    return reason + " (no test there carries NUnit's marks)";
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

std::vector<std::string> ReadRunTestNames(const std::string& resultsXml)
{
    std::vector<std::string> names;
    const std::string open = "<test-case name=\"";
    for (std::size_t at = resultsXml.find(open); at != std::string::npos; at = resultsXml.find(open, at))
    {
        at += open.size();
        const std::size_t end = resultsXml.find('"', at);
        const std::size_t close = resultsXml.find('>', at);
        if (end == std::string::npos || close == std::string::npos)
            break;
        if (resultsXml.substr(end, close - end).find(" executed=\"True\"") != std::string::npos)
            names.push_back(resultsXml.substr(at, end - at));
    }
    return names;
}

std::vector<std::string> RunNamesWithNoRunTest(const std::vector<std::string>& runNames,
                                               const std::vector<std::string>& runTestNames)
{
    std::vector<std::string> unmatched;
    for (const std::string& name : runNames)
    {
        bool matched = false;
        for (const std::string& test : runTestNames)
        {
            // The name is the test's, or a namespace, fixture or fixture with arguments above it.
            const bool below = test.size() > name.size() && test.starts_with(name) &&
                               (test[name.size()] == '.' || test[name.size()] == '(');
            if (test == name || below)
            {
                matched = true;
                break;
            }
        }
        if (!matched)
            unmatched.push_back(name);
    }
    return unmatched;
}

std::vector<std::string> FilesWithNoRunTest(const std::vector<std::string>& listed,
                                            const std::set<std::string>& filesOfRunTests)
{
    std::vector<std::string> unfound;
    for (const std::string& file : listed)
        if (filesOfRunTests.count(file) == 0)
            unfound.push_back(file);
    return unfound;
}

int RunNUnit(int argc, char** argv, std::span<const InternalCall> calls)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s TestAssembly.dll [runner options]\n", argv[0]);
        return -1;
    }

    mono_config_parse(nullptr);
    // The assemblies' symbols name the source file of each test.
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);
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
    std::string testFiles;
    unsigned shard = 0, count = 0;
    bool narrowed = false;
    std::vector<std::string> runNames; // the caller's -run= names
    for (int i = 2; i < argc; ++i)
    {
        char end = 0;
        if (std::strncmp(argv[i], "--test-files=", 13) == 0)
        {
            testFiles = argv[i] + 13;
            continue;
        }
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
        // A run the caller narrows (-run=, -exclude=...) leaves files out on purpose.
        narrowed = true;
        args.emplace_back(argv[i]);
        if (std::strncmp(argv[i], "-run=", 5) == 0)
        {
            std::istringstream names(argv[i] + 5);
            for (std::string name; std::getline(names, name, ',');)
                if (!name.empty())
                    runNames.push_back(name);
        }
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
    std::string unchecked = UncheckedRunReason(counts);
    if (const std::vector<std::string> unmatched = RunNamesWithNoRunTest(runNames, ReadRunTestNames(ReadFile(results)));
        !unmatched.empty())
    {
        std::string reason = "-run names";
        for (const std::string& name : unmatched)
            reason += " " + name;
        unchecked += (unchecked.empty() ? "" : "; ") + reason + ", under which no test ran";
    }
    if (!testFiles.empty() && !narrowed)
        if (const std::string unfound = TestFilesReason(domain, argv[1], testFiles, ReadFile(results), shard, count);
            !unfound.empty())
            unchecked += (unchecked.empty() ? "" : "; ") + unfound;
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
