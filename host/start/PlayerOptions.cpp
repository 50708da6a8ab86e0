/*
 * Turns the player's command line into a PlayerOptions and supplies the help text.
 * ParsePlayerOptions walks the arguments once from left to right, and an option that takes a value
 * checks it with ParseNumber or its own test, stores it and steps over it. Limits that tie two
 * options together are tested after that walk, because the options may come in either order. The
 * first argument that fails ends the parse with false and a message, and what was stored up to
 * then stays in the options.
 */
#include "host/start/PlayerOptions.h"

#include "host/screenshots/ScreenshotCapture.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Orvex
{
namespace
{
// The largest surface side the device's drawables take; beyond it the storage is refused or exhausts memory.
constexpr int kMaxSurfaceSide = kMaxScreenshotSide;
// A frame's clock advances by at most this much: a larger step skips whatever a frame waits for.
constexpr double kMaxFixedStep = 1.0;
// Below a millisecond a run of any length counts more frames than it can play.
constexpr double kMinFixedStep = 0.001;
// A run's frames, with the ones it plays after its quit request, are counted in an int.
constexpr double kMaxFrames = 2000000000.0;
// Far beyond the network's own time limits, so a longer wait would wait for nothing.
constexpr double kMaxExchangeWait = 300.0;

// Reads a number above zero that fills the whole text, so "12x", "0" and "-3" are refused. The
// output may already be overwritten when the answer is false, for instance by the -3, so callers
// must rely on the result alone.
template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    // Catches an option without its value as well as an empty half, such as the height in "640x".
    if (text.empty())
        return false;
    if constexpr (std::is_floating_point_v<T>)
    {
        // strtod needs a terminated string, which a view cut out of a longer argument is not,
        // hence the copy.
        char* end = nullptr;
        const std::string copy(text);
        out = static_cast<T>(std::strtod(copy.c_str(), &end));
        // strtod also reads "inf" and "nan" and returns infinity on overflow; the finite test
        // turns these away, and a value so small that it becomes 0 fails the last test.
        return end == copy.c_str() + copy.size() && std::isfinite(out) && out > 0;
    }
    else
    {
        // from_chars takes no leading blank or plus sign and reports a number too large for the
        // type as an error instead of wrapping it.
        const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
        return result.ec == std::errc() && result.ptr == text.data() + text.size() && out > 0;
    }
}
} // namespace

// Returns one string literal, which lives as long as the program and must not be freed. The limits
// in it (8192, 300, 0.001 to 1, 2000000000) are typed by hand, as they are in the error messages
// below, so a change to a constant above has to be repeated in both.
const char* PlayerUsage()
{
    return "usage: orvex-player [options] [application folder]\n"
           "  --headless | --desktop     front end (default: desktop when a display is set)\n"
           "  --frames N                 quit after N frames, as a script's quit request would\n"
           "  --seconds S                quit after S seconds (headless: of the fixed clock), at least\n"
           "                             one step and at most 2000000000 steps\n"
           "  --fixed-step S             headless: seconds per display refresh, 0.001 to 1 (default 1/60)\n"
           "  --paced                    headless: a refresh no sooner than its step of the wall clock,\n"
           "                             so that players talking over the network keep one pace\n"
           "  --exchange-wait S          headless, unpaced: the clock waits up to S seconds for a\n"
           "                             network exchange in flight before it moves on (default 20,\n"
           "                             at most 300)\n"
           "  --size WxH                 main surface size, sides up to 8192 (default 640x480)\n"
           "  --window-at X,Y            desktop: the window's top left on the screen (default: centred)\n"
           "  --run-unfocused            desktop: the game runs on while its window has no focus\n"
           "                             (by default losing the focus pauses it, as on a device)\n"
           "  --screenshot N:PATH        write frame N as PNG (repeatable); frame 0 is the\n"
           "                             start-up screen while the engine starts\n"
           "  --screenshot N@A:PATH      headless: write the N-th frame after the input script's\n"
           "                             A-th `after` line (from 1) was printed\n"
           "  --activity-indicator STYLE the loading indicator over the launch image\n"
           "                             (0 white large, 1 white, 2 grey; the application setting\n"
           "                             \"Orvex_LoadingActivityIndicatorStyle\")\n"
           "  --supersize F              the screenshots F times the render size (2..16), at most\n"
           "                             8192 pixels a side\n"
           "  --input FILE               headless: scripted touches, keys, text and controllers\n"
           "  --random-seed N            headless: the scripts' random numbers start from N (default 1),\n"
           "                             so one scripted run plays out alike and another N differently\n"
           "  --resign-at N, --activate-at N   headless: lose and regain focus before refresh N\n"
           "  --terminate-at N           headless: the system ends the application before refresh N\n"
           "  --open-url URL             hand URL to the application as opened by another one (repeatable)\n"
           "  --offline                  the device has no internet connection: the scripts'\n"
           "                             Application.internetReachability reports not reachable\n"
           "                             whatever the host's routes (otherwise: reachable over the\n"
           "                             local network while the host has a default route)\n"
           "  --record-first-draws FILE  write the distinct draw states of the run to FILE,\n"
           "                             the list a game's Data/firstDrawStates holds (drawn ahead\n"
           "                             at a start, it fills the driver's shader cache)\n"
           "  --help                     print this and quit\n"
           "The application folder holds \"Data\"; it defaults to the executable's folder.\n";
}

// Returns true when every argument was accepted; otherwise the error holds the text to show.
// Repeating an option that holds a single value replaces the earlier one, while the lists grow. A
// second application folder is refused, and so is an unknown option with two dashes, whereas one
// with a single dash is passed over.
bool ParsePlayerOptions(int argc, const char* const* argv, bool hasDisplay, PlayerOptions& options, std::string& error)
{
    // Only the default: a later --headless or --desktop overrides it, and the last of them wins.
    options.headless = !hasDisplay;
    // The engine gets the complete list, with the program name and the options handled here, which
    // is why the single-dash flags can be skipped below without being lost.
    options.engineArguments.assign(argv, argv + argc);
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Empty when nothing follows, so the branches may search the value before they test
        // whether there is one.
        const std::string_view value = hasValue ? std::string_view(argv[i + 1]) : std::string_view();
        // Puts the option's name before the message and returns false, so that a branch can report
        // and leave in one statement.
        auto bad = [&](const char* what)
        {
            error = std::string(arg) + ": " + what;
            return false;
        };
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--desktop")
            options.headless = false;
        else if (arg == "--paced")
            options.paced = true;
        else if (arg == "--offline")
            options.offline = true;
        else if (arg == "--run-unfocused")
            options.runUnfocused = true;
        else if (arg == "--window-at")
        {
            const std::size_t comma = value.find(',');
            // ParseNumber would refuse 0, which is a valid coordinate at the screen's edge, so the
            // range is tested here.
            auto coordinate = [](std::string_view text, int& out)
            {
                const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
                return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
                       out >= 0 && out <= kMaxSurfaceSide;
            };
            // The comma must be known to exist before the text is cut at it. "100,50" gives 100
            // and 50; "100,50,3" fails because "50,3" is not wholly a number.
            if (!hasValue || comma == std::string_view::npos || !coordinate(value.substr(0, comma), options.windowX) ||
                !coordinate(value.substr(comma + 1), options.windowY))
                return bad("expects X,Y (pixels from the screen's top left, each 0 to 8192)");
            // A flag of its own, since 0,0 is a position one may ask for and cannot stand for "not
            // given".
            options.windowPlaced = true;
            ++i;
        }
        else if (arg == "--help")
            options.help = true;
        else if (arg == "--frames" || arg == "--resign-at" || arg == "--activate-at" || arg == "--terminate-at" ||
                 arg == "--random-seed")
        {
            int n = 0;
            if (!hasValue || !ParseNumber(value, n))
                return bad("expects a positive whole number");
            // The three refresh options add to lists, so focus can be lost and regained several
            // times in one run; the frame count and the seed keep the last number.
            if (arg == "--frames")
                options.frames = n;
            else if (arg == "--resign-at")
                options.resignAt.push_back(n);
            else if (arg == "--activate-at")
                options.activateAt.push_back(n);
            else if (arg == "--random-seed")
                options.randomSeed = n;
            else
                options.terminateAt.push_back(n);
            ++i;
        }
        else if (arg == "--seconds" || arg == "--fixed-step" || arg == "--exchange-wait")
        {
            // Held in a local until the range tests pass, so a refused step or wait never reaches
            // the options.
            double seconds = 0;
            if (!hasValue || !ParseNumber(value, seconds))
                return bad("expects a positive number of seconds");
            if (arg == "--fixed-step" && (seconds > kMaxFixedStep || seconds < kMinFixedStep))
                return bad("expects a step from 0.001 to 1 second");
            if (arg == "--exchange-wait" && seconds > kMaxExchangeWait)
                return bad("expects a wait of at most 300 seconds");
            (arg == "--seconds" ? options.seconds : arg == "--fixed-step" ? options.fixedStep : options.exchangeWait) =
                seconds;
            ++i;
        }
        else if (arg == "--supersize")
        {
            if (!hasValue || !ParseNumber(value, options.superSize) || options.superSize > 16)
                return bad("expects a factor from 1 to 16");
            ++i;
        }
        else if (arg == "--activity-indicator")
        {
            if (!hasValue || !(value == "0" || value == "1" || value == "2"))
                return bad("expects a style 0, 1 or 2");
            // The test above let through exactly one of three characters, so the subtraction gives
            // 0, 1 or 2.
            options.activityIndicatorStyle = value[0] - '0';
            ++i;
        }
        else if (arg == "--input")
        {
            // An argument can be present and still be empty, so both are tested.
            if (!hasValue || value.empty())
                return bad("expects a file");
            options.inputScript = std::string(value);
            ++i;
        }
        else if (arg == "--record-first-draws")
        {
            if (!hasValue || value.empty())
                return bad("expects a file");
            options.recordFirstDrawStates = std::string(value);
            ++i;
        }
        else if (arg == "--open-url")
        {
            // An absolute URL: a scheme, a colon and more.
            const std::size_t colon = value.find(':');
            // Only the shape is checked: "game:level" passes, while ":level" and "game:" do not.
            if (!hasValue || colon == 0 || colon == std::string_view::npos || colon + 1 == value.size())
                return bad("expects an absolute URL");
            options.openURLs.emplace_back(value);
            ++i;
        }
        else if (arg == "--size")
        {
            // "800x600" is cut at index 3 into 800 and 600. A second x fails, as the height's text
            // must be a number to its end.
            const std::size_t x = value.find('x');
            if (!hasValue || x == std::string_view::npos || !ParseNumber(value.substr(0, x), options.width) ||
                !ParseNumber(value.substr(x + 1), options.height))
                return bad("expects WIDTHxHEIGHT, each side from 1 to 8192 pixels");
            if (options.width > kMaxSurfaceSide || options.height > kMaxSurfaceSide)
                return bad("expects sides of at most 8192 pixels");
            ++i;
        }
        else if (arg == "--screenshot" && value.substr(0, value.find(':')).find('@') != std::string_view::npos)
        {
            const std::size_t colon = value.find(':');
            const std::size_t at = value.find('@');
            PlayerOptions::AwaitedScreenshot shot;
            // No test for a missing value is needed: an empty one has no @ and goes to the plain
            // form below. A missing colon must be ruled out first, because the length of the
            // middle part is computed from it.
            if (colon == std::string_view::npos || !ParseNumber(value.substr(0, at), shot.frame) ||
                !ParseNumber(value.substr(at + 1, colon - at - 1), shot.awaited) || colon + 1 == value.size())
                return bad("expects FRAME@AFTER:PATH, FRAME and AFTER from 1");
            shot.path = std::string(value.substr(colon + 1));
            options.awaitedScreenshots.push_back(std::move(shot));
            ++i;
        }
        else if (arg == "--screenshot")
        {
            const std::size_t colon = value.find(':');
            int frame = 0;
            // ParseNumber refuses 0, so the start-up frame is recognised by its exact text and the
            // frame number keeps its initial 0.
            const bool startup = hasValue && value.substr(0, colon) == "0";
            if (!hasValue || colon == std::string_view::npos ||
                !(startup || ParseNumber(value.substr(0, colon), frame)) || colon + 1 == value.size())
                return bad("expects FRAME:PATH");
            options.screenshots.emplace(frame, std::string(value.substr(colon + 1)));
            ++i;
        }
        else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-')
            return bad("unknown option");
        else if (arg.size() > 1 && arg[0] == '-')
            continue; // the engine's own flags ("-batchmode")
        else if (options.applicationFolder.empty())
            options.applicationFolder = std::string(arg);
        else
            return bad("only one application folder may be given");
    }
    // Compared as doubles, before the quotient could overflow an int. At a step of 0.001 the limit
    // is reached at 2000000 seconds.
    if (options.seconds > 0 && options.seconds / options.fixedStep > kMaxFrames)
    {
        error = "--seconds: more frames than a run can count at this step";
        return false;
    }
    // Rounded to no frame, the run would have no limit at all.
    if (options.seconds > 0 && options.seconds / options.fixedStep + 0.5 < 1.0)
    {
        // With a step of 1, 0.4 seconds gives 0.9 and is refused, while 0.5 gives exactly 1.0 and
        // passes.
        error = "--seconds: expects at least one step of the fixed clock";
        return false;
    }
    // Tested here because --size may follow --supersize. 640x480 passes with factor 12 (7680 wide)
    // and fails with 16 (10240 wide). A factor of 1 needs no test, as --size already keeps each
    // side within the same limit.
    if (options.superSize > 1 && (static_cast<long long>(options.width) * options.superSize > kMaxScreenshotSide ||
                                  static_cast<long long>(options.height) * options.superSize > kMaxScreenshotSide))
    {
        error = "--supersize: expects screenshots of at most 8192 pixels a side (the --size times the factor)";
        return false;
    }
    // A request for help also ends here, and only if the rest of the command line was valid.
    return true;
}

} // namespace Orvex
