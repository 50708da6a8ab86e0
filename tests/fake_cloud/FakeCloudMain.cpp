// Runs the fake cloud as its own process for manual checks and scripted
// runs: serves the identity routes for one client below a prefix, prints
// the base address and waits for SIGINT or SIGTERM.
//
//   fake_cloud [--tls] [--prefix api] [--client ID SECRET]

#include "tests/fake_cloud/FakeCloud.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    fakecloud::FakeCloud::Options options;
    std::string prefix = "api";
    std::string clientId = "test-client";
    std::string clientSecret = "test-secret";
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--tls") == 0)
        {
            options.tls = true;
        }
        else if (std::strcmp(argv[i], "--prefix") == 0 && i + 1 < argc)
        {
            prefix = argv[++i];
        }
        else if (std::strcmp(argv[i], "--client") == 0 && i + 2 < argc)
        {
            clientId = argv[++i];
            clientSecret = argv[++i];
        }
        else
        {
            std::fprintf(stderr, "usage: %s [--tls] [--prefix PREFIX] [--client ID SECRET]\n", argv[0]);
            return 2;
        }
    }

    // Signals are taken by sigwait below, not by handlers on server threads.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    fakecloud::FakeCloud cloud(options);
    cloud.serveIdentity(prefix, clientId, clientSecret);
    std::printf("%s\n", cloud.baseUrl(prefix).c_str());
    if (options.tls)
        std::printf("%s", cloud.certificatePem().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    return 0;
}
