#pragma once

// The player's command line, as --help prints it (PlayerUsage):
//
//   orvex-player [options] [application folder]
//
// The application folder holds "Data"; it defaults to the executable's folder.

#include <map>
#include <string>
#include <vector>

namespace Orvex
{
struct PlayerOptions
{
    bool headless = false;
    bool paced = false;
    // --help: print PlayerUsage and run nothing.
    bool help = false;
    // The device reports no internet connection, whatever the host's routes.
    bool offline = false;
    int frames = 0;
    double seconds = 0;
    double fixedStep = 1.0 / 60.0;
    // On the fixed clock: the longest the clock waits for a network
    // exchange in flight. Far beyond a loaded machine's local exchange and
    // below the network's own time limits (30 s), so only a peer that
    // stalls lets the game's clock move on without its answer.
    double exchangeWait = 20.0;
    int width = 640;
    int height = 480;
    // Desktop: the window's top left (centred unless placed), and whether
    // the game runs on while the window has no focus.
    bool windowPlaced = false;
    int windowX = 0;
    int windowY = 0;
    bool runUnfocused = false;
    std::multimap<int, std::string> screenshots; // a frame may have several
    struct AwaitedScreenshot
    {
        int awaited = 0; // the input script's `after` line, from 1
        int frame = 0;   // frames after it, from 1
        std::string path;
    };
    std::vector<AwaitedScreenshot> awaitedScreenshots;
    int superSize = 0;
    int activityIndicatorStyle = -1;
    std::string inputScript;
    // --record-first-draws: the run's draw states go to this file.
    std::string recordFirstDrawStates;
    int randomSeed = 1;
    std::vector<int> resignAt;
    std::vector<int> activateAt;
    std::vector<int> terminateAt;
    std::string applicationFolder;
    // URLs handed to the application as opened by another application, in order.
    std::vector<std::string> openURLs;
    // The arguments the engine's own command line sees.
    std::vector<const char*> engineArguments;
};

// The options and what each does, for --help.
const char* PlayerUsage();

// False with the reason in error for an unknown option or a bad value.
// hasDisplay decides the default front end.
bool ParsePlayerOptions(int argc, const char* const* argv, bool hasDisplay, PlayerOptions& options, std::string& error);

} // namespace Orvex
