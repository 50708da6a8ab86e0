#include "tests/support/monotest/MonoTestHost.h"

#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace monotest
{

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
    std::vector<std::string> args = {NUNIT_CONSOLE_EXE, argv[1],     "-nologo",   "-domain=None",
                                     "-nothread",       "-noshadow", "-noresult", "-labels"};
    for (int i = 2; i < argc; ++i)
        args.emplace_back(argv[i]);
    std::vector<char*> cargs;
    for (std::string& a : args)
        cargs.push_back(a.data());

    const int result = mono_jit_exec(domain, runner, static_cast<int>(cargs.size()), cargs.data());
    // No mono_jit_cleanup: the runtime can only start once per process, and
    // its shutdown waits seconds for the runner's finished threads.
    return result;
}

int ExitStatusFor(int runnerResult)
{
    if (runnerResult < 0)
        return 255;
    return runnerResult > 250 ? 250 : runnerResult;
}

} // namespace monotest
