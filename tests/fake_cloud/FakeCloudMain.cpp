// Runs the fake cloud as its own process for manual checks and scripted
// runs, until SIGINT or SIGTERM.
//
//   fake_cloud [--tls] [--prefix api] [--client ID SECRET]
//     serves the identity routes for one client below a prefix and prints
//     the base address (and the certificate in the TLS mode);
//   fake_cloud --local STATE [--port N] [--content DIR] [--text-pack ZIP] [--content-delay MS] [--states FILE] [--trace] [--stall]
//              [--garble] [--refuse-consume] [--refuse-voucher-fetch] [--gift ACCOUNT CONTENT]...
//              [--player-value ACCOUNT KEY NUMBER]...
//              [--bought-elsewhere ACCOUNT VOUCHER]... [--fault NAME]... [--friends] [--time SECONDS]
//     the local cloud (LocalCloud.h) on 127.0.0.1:N over TLS, its state and
//     certificate in the folder STATE, the content host serving DIR, the
//     game's text pack ZIP as "<prefix>/texts/textpack.zip" and every account starting with the stored states of FILE; prints the
//     base address (and, with --trace, each request's method, path and
//     status to the standard error); --stall holds every request
//     unanswered, --garble answers each with garbage, --content-delay
//     holds each bundle's and picture's answer MS milliseconds, --refuse-consume
//     keeps every voucher a consume names (503), --refuse-voucher-fetch
//     answers every wallet read after the first 503, each --gift puts a
//     message with CONTENT in the inbox of ACCOUNT, each --player-value
//     sets the own value KEY of ACCOUNT to NUMBER, each --bought-elsewhere
//     puts the VOUCHER (its JSON) in the wallet of ACCOUNT once the
//     account's wallet has been read twice (after the payment service's
//     start and the game's first fetch: a purchase another device made),
//     each --fault makes a service fail for the run (LocalCloud.h names
//     them), --friends lists the game centre's two friends in the device's
//     social sandbox, --time sets the server clock to SECONDS since 1970
//     (UTC) for the run; prints the content host's address on a second line
//     ("content <address>") when it serves content.

#include "tests/fake_cloud/FakeCloud.h"
#include "tests/fake_cloud/LocalCloud.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace
{

// A whole positive count of seconds, nothing else.
bool timeIn(const char* text, long long& seconds)
{
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 0)
        return false;
    seconds = value;
    return true;
}

// A whole decimal number, nothing else.
bool numberIn(const char* text, long long& number)
{
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0')
        return false;
    number = value;
    return true;
}

void waitForStop(sigset_t& signals)
{
    int received = 0;
    sigwait(&signals, &received);
}

int runLocal(int argc, char** argv, sigset_t& signals)
{
    fakecloud::LocalCloud::Settings settings;
    settings.port = ORVEX_LOCAL_CLOUD_PORT;
    long long number = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--local") == 0 && i + 1 < argc)
            settings.stateFolder = argv[++i];
        else if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
            settings.port = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc)
            settings.contentFolder = argv[++i];
        else if (std::strcmp(argv[i], "--text-pack") == 0 && i + 1 < argc)
            settings.textPackFile = argv[++i];
        else if (std::strcmp(argv[i], "--content-delay") == 0 && i + 1 < argc)
            settings.contentDelayMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--states") == 0 && i + 1 < argc)
            settings.initialStatesFile = argv[++i];
        else if (std::strcmp(argv[i], "--trace") == 0)
            settings.traceRequests = true;
        else if (std::strcmp(argv[i], "--stall") == 0)
            settings.stall = true;
        else if (std::strcmp(argv[i], "--garble") == 0)
            settings.garble = true;
        else if (std::strcmp(argv[i], "--refuse-consume") == 0)
            settings.refuseConsume = true;
        else if (std::strcmp(argv[i], "--refuse-voucher-fetch") == 0)
            settings.refuseVoucherFetch = true;
        else if (std::strcmp(argv[i], "--gift") == 0 && i + 2 < argc)
        {
            settings.gifts.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        }
        else if (std::strcmp(argv[i], "--player-value") == 0 && i + 3 < argc && numberIn(argv[i + 3], number))
        {
            settings.playerValues.emplace_back(argv[i + 1], argv[i + 2], number);
            i += 3;
        }
        else if (std::strcmp(argv[i], "--friends") == 0)
            settings.gameCentreFriends = true;
        else if (std::strcmp(argv[i], "--fault") == 0 && i + 1 < argc)
            settings.faults.emplace_back(argv[++i]);
        else if (std::strcmp(argv[i], "--time") == 0 && i + 1 < argc && timeIn(argv[i + 1], settings.serverTime))
            ++i;
        else if (std::strcmp(argv[i], "--bought-elsewhere") == 0 && i + 2 < argc)
        {
            settings.boughtElsewhere.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        }
        else
        {
            std::fprintf(stderr, "usage: %s --local STATE [--port N] [--content DIR] [--text-pack ZIP] [--content-delay MS] [--states FILE] [--trace] [--stall] [--garble] [--refuse-consume] [--refuse-voucher-fetch] [--gift ACCOUNT CONTENT]... [--player-value ACCOUNT KEY NUMBER]... [--bought-elsewhere ACCOUNT VOUCHER]... [--fault NAME]... [--friends] [--time SECONDS]\n", argv[0]);
            return 2;
        }
    }
    // A fault's cloud that goes away mid-request ends at once: the open
    // connections close unanswered, later ones are refused.
    settings.gone = []
    {
        std::fflush(nullptr);
        std::_Exit(0);
    };
    std::unique_ptr<fakecloud::LocalCloud> cloud;
    try
    {
        cloud = std::make_unique<fakecloud::LocalCloud>(settings);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "the local cloud cannot start: %s\n", e.what());
        return 1;
    }
    std::printf("%s\n", cloud->baseUrl().c_str());
    if (!cloud->contentHostUrl().empty())
        std::printf("content %s\n", cloud->contentHostUrl().c_str());
    std::fflush(stdout);
    waitForStop(signals);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Signals are taken by sigwait, not by handlers on server threads.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--local") == 0)
            return runLocal(argc, argv, signals);
    }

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

    fakecloud::FakeCloud cloud(options);
    cloud.serveIdentity(prefix, clientId, clientSecret);
    std::printf("%s\n", cloud.baseUrl(prefix).c_str());
    if (options.tls)
        std::printf("%s", cloud.certificatePem().c_str());
    std::fflush(stdout);

    waitForStop(signals);
    return 0;
}
