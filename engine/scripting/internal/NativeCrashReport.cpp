#include "engine/scripting/internal/NativeCrashReport.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace Orvex
{
namespace
{
struct FatalSignal
{
    int number;
    const char* name;
};

constexpr FatalSignal kFatalSignals[] = {
    {SIGABRT, "SIGABRT"}, {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGILL, "SIGILL"}, {SIGFPE, "SIGFPE"},
};

std::atomic<bool> s_Reporting{false};

// Only async-signal-safe calls from here on: the heap may be broken and any
// lock may be held by the thread that crashed.
void Write(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0)
    {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

const char* NameOf(int signal)
{
    for (const FatalSignal& fatal : kFatalSignals)
        if (fatal.number == signal)
            return fatal.name;
    return "signal";
}

[[noreturn]] void EndBySignal(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void OnFatalSignal(int signal, siginfo_t*, void*)
{
    // A second crash (another thread, or this report itself) ends the process
    // without a report of its own.
    if (s_Reporting.exchange(true))
        EndBySignal(signal);
    // The thread's name tells which of the workers (or the main thread) broke.
    char thread[17] = {};
    prctl(PR_GET_NAME, thread);
    Write("Fatal signal ");
    Write(NameOf(signal));
    Write(" in native code on thread ");
    Write(thread);
    Write(": the process ends.\nNative stack:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    EndBySignal(signal);
}
} // namespace

void InstallNativeCrashReport()
{
    // The first stack walk loads the unwinder, which allocates: done here, not in a crash.
    void* frames[4];
    backtrace(frames, 4);

    struct sigaction action = {};
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const FatalSignal& fatal : kFatalSignals)
    {
        struct sigaction current = {};
        sigaction(fatal.number, nullptr, &current);
        // A handler already there (a sanitizer's) stays: the runtime hands the faults on to it instead.
        const bool own = (current.sa_flags & SA_SIGINFO) == 0 &&
                         (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN);
        if (own)
            sigaction(fatal.number, &action, nullptr);
    }
    // The runtime hands on its quit signal (its thread dump) as well: an
    // inherited "ignore" there would be called as a handler.
    struct sigaction quit = {};
    sigaction(SIGQUIT, nullptr, &quit);
    if ((quit.sa_flags & SA_SIGINFO) == 0 && quit.sa_handler == SIG_IGN)
    {
        quit.sa_handler = SIG_DFL;
        sigaction(SIGQUIT, &quit, nullptr);
    }
}

} // namespace Orvex
