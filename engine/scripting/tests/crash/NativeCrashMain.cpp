// A native crash in a process that runs the script runtime must end the
// process with its report, never leave it hanging in a crash handler. Each
// case runs in a child process (the runtime starts once per process) that the
// parent watches with a time limit.

#include "engine/scripting/ScriptingRuntime.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

using namespace Orvex;

namespace
{
constexpr auto kTimeLimit = std::chrono::seconds(60);

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// glibc finds the damage inside malloc, with its arena lock held, and aborts:
// a crash handler that allocates then waits on that lock for ever.
[[noreturn]] void AbortInsideMalloc()
{
    // Larger than the per-thread cache holds: the free goes to the arena's unsorted list.
    constexpr std::size_t kSize = 4000;
    void* volatile freed = std::malloc(kSize);
    void* volatile guard = std::malloc(64); // keeps the freed block from merging with the top
    std::free(freed);
    // A write through a dangling pointer: the list links of the freed block
    // now lead to a block that does not lead back.
    static std::uintptr_t stranger[4] = {};
    auto* volatile links = static_cast<volatile std::uintptr_t*>(freed);
    links[0] = reinterpret_cast<std::uintptr_t>(stranger);
    links[1] = reinterpret_cast<std::uintptr_t>(stranger);
    void* volatile again = std::malloc(kSize + 1000);
    std::fprintf(stderr, "the corrupted heap went unnoticed %p %p\n", guard, again);
    std::_Exit(3);
}

// A managed null dereference is still the runtime's: it becomes an exception.
// A list whose item array is gone dereferences null in managed code when it grows.
bool ManagedNullDereferenceThrows()
{
    MonoClass* listClass = mono_class_from_name(mono_get_corlib(), "System.Collections", "ArrayList");
    MonoMethod* add = listClass != nullptr ? mono_class_get_method_from_name(listClass, "Add", 1) : nullptr;
    MonoClassField* items = listClass != nullptr ? mono_class_get_field_from_name(listClass, "_items") : nullptr;
    if (add == nullptr || items == nullptr)
        return false;
    MonoObject* list = mono_object_new(mono_domain_get(), listClass);
    mono_runtime_object_init(list);
    // A reference field takes the object itself, not its address: the
    // address of a local would leave a wild pointer there, not null.
    mono_field_set_value(list, items, nullptr);
    void* arguments[] = {list};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(add, list, arguments, &exception);
    return exception != nullptr &&
           std::strcmp(mono_class_get_name(mono_object_get_class(exception)), "NullReferenceException") == 0;
}

// The folder is the caller's: a crashed child never removes its own.
int RunChild(const std::string& how, const std::string& folder)
{
    if (!InitializeScriptRuntime({folder}, folder))
    {
        std::fprintf(stderr, "the script runtime did not start\n");
        return 2;
    }
    if (!ManagedNullDereferenceThrows())
    {
        std::fprintf(stderr, "a managed null dereference did not throw\n");
        return 2;
    }
    if (how == "malloc")
        AbortInsideMalloc();
    if (how == "segv")
        std::raise(SIGSEGV);
    // On a named thread of its own: the report names the thread that broke.
    if (how == "abort")
        std::thread(
            []
            {
                pthread_setname_np(pthread_self(), "CrashProbe");
                std::abort();
            })
            .join();
    return 3;
}

struct Outcome
{
    bool finished = false;
    int status = 0;
    std::string output;
};

Outcome Watch(const char* how)
{
    Outcome outcome;
    const engine_test::ScopedTempFolder folder("orvex-native-crash");
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return outcome;
    const pid_t child = fork();
    if (child == 0)
    {
        close(pipeFds[0]);
        dup2(pipeFds[1], STDERR_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[1]);
        std::_Exit(RunChild(how, folder.Path()));
    }
    close(pipeFds[1]);
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    bool open = true;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (waitpid(child, &outcome.status, WNOHANG) == child)
        {
            outcome.finished = true;
            break;
        }
        if (!open)
        {
            usleep(20000);
            continue;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, 100) > 0)
        {
            char buffer[4096];
            const ssize_t got = read(pipeFds[0], buffer, sizeof(buffer));
            if (got > 0)
                outcome.output.append(buffer, static_cast<std::size_t>(got));
            else
                open = false;
        }
    }
    if (!outcome.finished)
    {
        kill(child, SIGKILL);
        waitpid(child, &outcome.status, 0);
    }
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof(buffer))) > 0)
        outcome.output.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    return outcome;
}

// How a crashed child ends: by a signal, or (a sanitizer's report) with an exit status.
struct Ending
{
    int signal = 0;
    int exitStatus = 0;
};

Ending BySignal(int signal)
{
    return Ending{signal, 0};
}

Ending ByExit(int status)
{
    return Ending{0, status};
}

bool EndedAs(int status, const Ending& ending)
{
    if (ending.signal != 0)
        return WIFSIGNALED(status) && WTERMSIG(status) == ending.signal;
    return WIFEXITED(status) && WEXITSTATUS(status) == ending.exitStatus;
}

bool Expect(const char* how, const Ending& ending, std::initializer_list<const char*> reports)
{
    const Outcome outcome = Watch(how);
    bool ok = true;
    if (!outcome.finished)
    {
        std::fprintf(stderr, "%s: the process still ran after %llds\n", how,
                     static_cast<long long>(kTimeLimit.count()));
        ok = false;
    }
    else if (!EndedAs(outcome.status, ending))
    {
        if (ending.signal != 0)
            std::fprintf(stderr, "%s: ended with status %#x, not by signal %d\n", how, outcome.status, ending.signal);
        else
            std::fprintf(stderr, "%s: ended with status %#x, not with exit status %d\n", how, outcome.status,
                         ending.exitStatus);
        ok = false;
    }
    for (const char* report : reports)
    {
        if (outcome.output.find(report) == std::string::npos)
        {
            std::fprintf(stderr, "%s: the output lacks \"%s\"\n", how, report);
            ok = false;
        }
    }
    std::fprintf(stderr, "--- %s ---\n%s\n", how, outcome.output.c_str());
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    // One case alone, for a look at its output: native_crash malloc|segv|abort.
    if (argc > 1)
    {
        const engine_test::ScopedTempFolder folder("orvex-native-crash");
        return RunChild(argv[1], folder.Path());
    }
    bool ok = true;
    if (kAddressSanitizer)
    {
        // The sanitizer's allocator finds the dangling write before any heap
        // damage, and its handler reports a native SEGV: both end with its
        // report and its exit status (1 unless ASAN_OPTIONS says otherwise).
        std::printf("built with AddressSanitizer: the malloc and segv cases expect its reports\n");
        std::fflush(stdout); // not again from each forked child
        ok = Expect("malloc", ByExit(1), {"ERROR: AddressSanitizer: heap-use-after-free"}) && ok;
        ok = Expect("segv", ByExit(1), {"ERROR: AddressSanitizer: SEGV"}) && ok;
    }
    else
    {
        ok = Expect("malloc", BySignal(SIGABRT), {"unsorted double linked list corrupted", "Fatal signal SIGABRT"});
        ok = Expect("segv", BySignal(SIGSEGV), {"Fatal signal SIGSEGV"}) && ok;
    }
    ok = Expect("abort", BySignal(SIGABRT), {"Fatal signal SIGABRT in native code on thread CrashProbe:"}) && ok;
    std::printf("%s\n", ok ? "every crash ended the process with its report" : "a crash did not end as it should");
    return ok ? 0 : 1;
}
