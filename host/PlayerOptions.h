#pragma once

// The player's command line:
//
//   orvex-player [options] [application folder]
//     --headless | --desktop     front end (default: desktop when a display is set)
//     --frames N                 quit after N frames, as a script's quit request would
//     --seconds S                quit after S seconds (headless: of the fixed clock)
//     --fixed-step S             headless: seconds per display refresh (default 1/60)
//     --paced                    headless: a refresh no sooner than its step of the wall clock,
//                                so that players talking over the network keep one pace
//     --size WxH                 main surface size (default 640x480)
//     --screenshot N:PATH        write frame N as PNG (repeatable); frame 0 is the
//                                start-up screen while the engine starts
//     --screenshot N@A:PATH      headless: write the N-th frame after the input script's
//                                A-th `after` line (from 1) was printed (InputScript.h)
//     --activity-indicator STYLE the loading indicator over the launch image
//                                (0 white large, 1 white, 2 grey; the
//                                application setting "Orvex_LoadingActivityIndicatorStyle")
//     --supersize F              the screenshots F times the render size (2..16)
//     --input FILE               headless: scripted touches, keys, text and controllers
//     --random-seed N            headless: the scripts' random numbers start from N (default 1),
//                                so one scripted run plays out alike and another N differently
//     --resign-at N, --activate-at N   headless: lose and regain focus before refresh N
//     --terminate-at N           headless: the system ends the application before refresh N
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
    int frames = 0;
    double seconds = 0;
    double fixedStep = 1.0 / 60.0;
    int width = 640;
    int height = 480;
    std::map<int, std::string> screenshots;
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

// False with the reason in error for an unknown option or a bad value.
// hasDisplay decides the default front end.
bool ParsePlayerOptions(int argc, const char* const* argv, bool hasDisplay, PlayerOptions& options, std::string& error);

} // namespace Orvex
