#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/tests/ScriptingTestSupport.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace Orvex
{
using namespace scripting_test;

TEST(ScriptRuntimeHost, BootsTheRootDomainAndPrintsItsFolders)
{
    ASSERT_TRUE(IsScriptRuntimeInitialized());
    EXPECT_STREQ("Orvex Root Domain", mono_domain_get_friendly_name(GetScriptingRootDomain()));
    EXPECT_NE(std::string::npos, BootOutput().find("Mono path[0] = '" + ManagedFolder() + "'\n"));
    EXPECT_NE(std::string::npos, BootOutput().find("Mono config path = '" + ManagedFolder() + "'\n"));
    EXPECT_TRUE(IsCurrentThreadAttachedToScriptRuntime());

    ConsoleCapture log(LogEntries::kCollect);
    EXPECT_FALSE(InitializeScriptRuntime({"/elsewhere"}, "/elsewhere"));
    EXPECT_TRUE(log.Contains("The script runtime is already running"));
    EXPECT_EQ(std::vector<std::string>{ManagedFolder()}, GetPlatformAssemblyFolders());
}

// The collector's parallel markers follow the processors the process may run
// on, at most four: this test program again, on a few of them and on many,
// with the collector's report.
TEST(ScriptRuntimeHost, TheCollectorsMarkersFollowTheProcessAffinity)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    if (CPU_COUNT(&allowed) < 2)
        GTEST_SKIP() << "needs two processors";
    struct Case
    {
        int processors;
        int markers;
    };
    const int many = std::min(CPU_COUNT(&allowed), 12);
    const Case cases[] = {{2, 2}, {many, std::min(many, 4)}};
    for (const Case& c : cases)
    {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; taken < c.processors; ++cpu)
            if (CPU_ISSET(cpu, &allowed))
            {
                CPU_SET(cpu, &some);
                ++taken;
            }
        // Made before the fork: the child only makes system calls until exec.
        std::vector<std::string> variables{"GC_PRINT_STATS=1"};
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (std::string(*variable).rfind("GC_", 0) != 0)
                variables.emplace_back(*variable);
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        char program[] = "/proc/self/exe";
        char filter[] = "--gtest_filter=ScriptRuntimeHost.BootsTheRootDomainAndPrintsItsFolders";
        char* arguments[] = {program, filter, nullptr};

        int output[2];
        ASSERT_EQ(pipe(output), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            dup2(output[1], 1);
            dup2(output[1], 2);
            close(output[0]);
            sched_setaffinity(0, sizeof(some), &some);
            execve(program, arguments, environment.data());
            _exit(127);
        }
        close(output[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(output[0], buffer, sizeof(buffer))) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        close(output[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
        // The calling thread marks too: one marker thread more.
        const std::string markers = "number of marker threads = " + std::to_string(c.markers) + "\n";
        const std::string started = "Starting " + std::to_string(c.markers - 1) + " marker threads";
        EXPECT_NE(text.find(markers), std::string::npos) << c.processors << " processors\n" << text.substr(0, 2000);
        EXPECT_NE(text.find(started), std::string::npos) << c.processors << " processors";
    }
}

TEST(ScriptRuntimeHost, PlatformAssemblyIsDecidedByTheExactFolder)
{
    struct Case
    {
        std::string path;
        bool platform;
    };
    const Case cases[] = {
        {ManagedFolder() + "/System.dll", true},
        {ManagedFolder() + "/Sub/System.dll", false},
        {ManagedFolder() + "x/System.dll", false},
        // Backslashes count as folder separators.
        {ManagedFolder() + "\\System.dll", true},
        // No folder at all: only an empty registered folder would match.
        {"System.dll", false},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture log(LogEntries::kCollect);
        EXPECT_EQ(c.platform, IsPlatformAssembly(c.path.c_str())) << c.path;
        const char* expected = c.platform ? "Platform assembly: " : "Non platform assembly: ";
        EXPECT_EQ(0u, log.Text().find(expected)) << log.Text();
        EXPECT_TRUE(log.Contains("(this message is harmless)")) << log.Text();
    }
}

// The scripts' folder holds what the player loaded (the engine's and the test
// scripts' assemblies); the class library beside the runtime is not listed.
TEST(ScriptRuntimeHost, LoadedPlatformAssembliesAreThoseOfTheScriptsFolder)
{
    const std::vector<ScriptingImagePtr> images = GetLoadedPlatformAssemblyImages();
    const auto listed = [&](ScriptingImagePtr image)
    { return std::find(images.begin(), images.end(), image) != images.end(); };
    EXPECT_TRUE(listed(TestScriptsImage()));
    EXPECT_TRUE(listed(GetMonoManager().GetAssemblyImage(kEngineAssembly)));
    EXPECT_FALSE(listed(mono_get_corlib()));
    for (ScriptingImagePtr image : images)
        EXPECT_EQ(std::string(mono_image_get_filename(image)).rfind(ManagedFolder() + "/", 0), 0u)
            << mono_image_get_filename(image);
}

} // namespace Orvex
