// Platform services, device identity, the screen manager and the player's
// command line.

#include "engine/base/math/geometry/SegmentBoxQueries.h"
#include "engine/player/ScreenManager.h"
#include "host/device/DeviceInfo.h"
#include "host/device/PlatformServices.h"
#include "host/display/EngineHostInterface.h"
#include "host/start/EngineStart.h"
#include "host/start/PlayerOptions.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace Orvex
{
namespace
{
namespace fs = std::filesystem;

// Maps a model name to a generation and a generation to a density. The whole name matters:
// "iPhone7,2" gives 21 but "iPhone7,1" gives 22, so generations do not follow the order of the
// second number. Different models may share a generation, as "iPhone5,3" and "iPhone5,4" share 17.
// Unknown and empty names give generation 0, whose density is -1.
TEST(DeviceInfo, GenerationAndDensityOfModels)
{
    struct Case
    {
        const char* model;
        int generation;
        float dpi;
    };
    const Case cases[] = {
        {"iPhone2,1", 3, 163},
        {"iPhone2,2", 10001, 326},
        {"iPhone3,3", 8, 326},
        {"iPhone5,1", 13, 326},
        {"iPhone5,3", 17, 326},
        {"iPhone5,4", 17, 326},
        {"iPhone7,2", 21, 326},
        {"iPhone7,1", 22, 401},
        {"iPod1,1", 4, 163},
        {"iPod5,1", 14, 326},
        {"iPod9,1", 10003, 326},
        {"iPad1,1", 7, 132},
        {"iPad2,4", 10, 132},
        {"iPad2,5", 15, 163},
        {"iPad3,3", 12, 264},
        {"iPad3,4", 16, 264},
        {"iPad4,1", 19, 264},
        {"iPad4,4", 20, 326},
        {"iPad4,7", 23, 326},
        {"iPad5,1", 10002, 264},
        {"iPad5,3", 24, 264},
        {"x86_64", 0, -1},
        {"", 0, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DeviceGenerationOfModel(c.model), c.generation) << c.model;
        // Looks up the density from the expected generation, not from the result above, so an
        // error in one table does not also show up as an error in the other. The densities are
        // whole numbers, which makes exact comparison of floats sound.
        EXPECT_EQ(DeviceDPIOfGeneration(c.generation), c.dpi) << c.model;
    }
}

TEST(DeviceInfo, TargetResolutionSizes)
{
    int width = 0;
    int height = 0;
    // Under mode 3 the result depends on the second argument too. With 7, 768 x 1024 is halved to
    // 384 x 512; with 8, 640 x 960 is scaled by 0.6 to 384 x 576. Both keep the shape of the
    // screen.
    TargetResolutionSize(3, 7, 768, 1024, width, height);
    EXPECT_EQ(width, 384);
    EXPECT_EQ(height, 512);
    TargetResolutionSize(3, 8, 640, 960, width, height);
    EXPECT_EQ(width, 384);
    EXPECT_EQ(height, 576);
    TargetResolutionSize(4, 0, 1000, 800, width, height);
    EXPECT_EQ(width, 1000);
    // Mode 6 gives a fixed 640 x 960 whatever the screen size; the 1 x 1 input makes any
    // dependence on it visible.
    TargetResolutionSize(6, 0, 1, 1, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 960);
    // Odd sizes show that mode 0 passes the screen size through without rounding to even numbers.
    TargetResolutionSize(0, 0, 801, 601, width, height);
    EXPECT_EQ(width, 801);
    EXPECT_EQ(height, 601);
}

// Device information is cached for the whole process. Clearing it before a test makes the
// identifier come from this test's folder, and clearing it afterwards keeps that identifier from
// reaching later tests.
class DataHomeTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetDeviceInfoCaches(); }
    void TearDown() override { ResetDeviceInfoCaches(); }

    // Must stay above m_Home, which is initialised from its path.
    const engine_test::ScopedDataHome m_DataHome;
    const fs::path m_Home = m_DataHome.Path();
};

TEST_F(DataHomeTest, DeviceIdentifierIsRandomStoredPrivatelyAndKept)
{
    const std::string first = GetDeviceUniqueIdentifier();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first, GetVendorIdentifier());
    const fs::path file = m_Home / "device-identifier";
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A later process reads the same identifier back.
    ResetDeviceInfoCaches();
    EXPECT_EQ(GetDeviceUniqueIdentifier(), first);

    // Another installation (data home) gets another one.
    fs::remove(file);
    // Both steps are needed. With the file removed but the cache kept, the old identifier would be
    // returned again from memory.
    ResetDeviceInfoCaches();
    EXPECT_NE(GetDeviceUniqueIdentifier(), first);

    // A damaged file is replaced rather than trusted.
    std::ofstream(file) << "not an identifier\n";
    // The stream that wrote the damaged text was a temporary, closed at the end of its statement,
    // so the text is in the file before the next lookup reads it.
    ResetDeviceInfoCaches();
    const std::string replaced = GetDeviceUniqueIdentifier();
    EXPECT_EQ(replaced.size(), 32u);
    std::string stored;
    std::getline(std::ifstream(file), stored);
    // The replacement must also be written back, or the next process would find the damaged file
    // again and make up yet another identifier.
    EXPECT_EQ(stored, replaced);
}

TEST(PlatformServices, LanguageTable)
{
    // The region and the encoding after the language are ignored, and both "-" and "_" separate
    // them. Old and new codes for one language agree, as "iw" and "he" do with 17, and Croatian
    // and Serbian share 31. Anything not recognised, including "C" and the empty string, gives 40.
    const std::pair<const char*, int> cases[] = {
        {"en-GB", 10}, {"en_GB.UTF-8", 10}, {"zh-Hans", 6}, {"hr", 31}, {"sr_RS", 31}, {"iw", 17}, {"he", 17},
        {"pt-BR", 28}, {"gsw", 40},         {"C", 40},      {"", 40},   {"nb_NO", 26}, {"in", 20}, {"vi", 39},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
    EXPECT_EQ(LanguageOfLocale(nullptr), 40);
}

TEST(PlatformServices, ReachabilityFromTheRouteTable)
{
    // Follows the layout of the Linux /proc/net/route table, with addresses and flags in
    // hexadecimal. A header without rows means there is no route.
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
    EXPECT_EQ(ReachabilityOfRouteTable(header), kNotReachable);
    // The interface is up, but the destination is a single network. Without a default route, which
    // has destination 00000000, the internet does not count as reachable.
    EXPECT_EQ(ReachabilityOfRouteTable(header + "eth0\t0011A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n"), kNotReachable);
    // Flags 0003 combine "up" (1) with "uses a gateway" (2). The next case has 0002, the same
    // default route without the "up" bit.
    EXPECT_EQ(ReachabilityOfRouteTable(header + "eth0\t00000000\t0111A8C0\t0003\t0\t0\t0\t00000000\n"),
              kReachableViaLocalAreaNetwork);
    // A default route that is down does not count.
    EXPECT_EQ(ReachabilityOfRouteTable(header + "eth0\t00000000\t0111A8C0\t0002\t0\t0\t0\t00000000\n"), kNotReachable);
}

TEST(PlatformServices, OfflineReportsNotReachableWhateverTheRoutes)
{
    // The expected value comes from the machine's own table, so the test holds with or without a
    // network. If the file cannot be opened, the text stays empty.
    std::ifstream in("/proc/net/route");
    std::stringstream routes;
    routes << in.rdbuf();
    EXPECT_EQ(GetInternetReachability(), ReachabilityOfRouteTable(routes.str()));
    SetNetworkForcedOffline(true);
    EXPECT_EQ(GetInternetReachability(), kNotReachable);
    // The switch is shared by the process and has to be turned off again. The checks around it are
    // not fatal, so this statement is reached even if one fails.
    SetNetworkForcedOffline(false);
    EXPECT_EQ(GetInternetReachability(), ReachabilityOfRouteTable(routes.str()));
}

TEST(PlatformServices, SystemVersions)
{
    // The arguments are the lower bound, the upper bound and the version under test. The lower
    // bound belongs to the range and the upper one does not, so "8.0" is outside 7.0 to 8.0.
    EXPECT_TRUE(IsSystemVersionInRange("7.0", "8.0", "7.1.2"));
    EXPECT_FALSE(IsSystemVersionInRange("7.0", "8.0", "8.0"));
    EXPECT_FALSE(IsSystemVersionInRange("7.0", "8.0", "6.1.6"));
    // Missing parts count as zero: "7" equals "7.0" and so lies in the range.
    EXPECT_TRUE(IsSystemVersionInRange("7.0", "7.0.1", "7"));
    // Parts are compared as numbers, so 10 is above 9. A comparison as text would put "8.10"
    // first.
    EXPECT_GT(CompareSystemVersions("8.10", "8.9"), 0);

    // The flags mean "this version or later": 8.1 sets those from 4.2 up to 8.1 that are checked
    // here, but not 8.2.
    SetOSVersionFlags("8.1");
    const OSVersionFlags& flags = GetOSVersionFlags();
    EXPECT_TRUE(flags.v4_2 && flags.v5_0 && flags.v7_0 && flags.v8_0 && flags.v8_1);
    EXPECT_FALSE(flags.v8_2);
    // Setting a lower version works the flags out afresh, so none stays on from 8.1.
    SetOSVersionFlags("5.1");
    EXPECT_TRUE(GetOSVersionFlags().v5_0);
    EXPECT_FALSE(GetOSVersionFlags().v6_0);
    // Puts back the flags for the version the player presents, since they are shared with later
    // tests.
    SetOSVersionFlags(GetPresentedSystemVersion());
}

TEST(PlatformServices, SegmentBoundsAndOverlaps)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // No segments gives an inverted box, with min at +infinity and max at -infinity. Any first
    // point then replaces both bounds without a special case.
    MinMaxAABB empty = ComputeSegmentListBounds({});
    EXPECT_EQ(empty.min.x, kInfinity);
    EXPECT_EQ(empty.max.z, -kInfinity);

    // The ends may come in any order: y runs from 5 down to -5, yet min.y is -5 and max.y is 5.
    MinMaxAABB one = ComputeSegmentListBounds({{7, Vector3f(0, 5, 0), Vector3f(0, -5, 2)}});
    EXPECT_EQ(one.min.x, 0);
    EXPECT_EQ(one.min.y, -5);
    EXPECT_EQ(one.min.z, 0);
    EXPECT_EQ(one.max.y, 5);
    EXPECT_EQ(one.max.z, 2);

    // A NaN coordinate changes no bound.
    const float nan = std::nanf("");
    // Ordered comparisons with NaN are false, so x takes its bounds from the other end alone and
    // both become 2. Swapping the operands of a min or max can change this result, as the NaN
    // might then be the value that is kept.
    MinMaxAABB withNaN = ComputeSegmentListBounds({{0, Vector3f(nan, 1, 1), Vector3f(2, 1, 1)}});
    EXPECT_EQ(withNaN.min.x, 2);
    EXPECT_EQ(withNaN.max.x, 2);

    // The segment covers x from -1 to 1. A box is given by centre and half size, so "touching"
    // covers 1 to 3 and shares the point x = 1, which counts as an overlap, while "apart" starts
    // at 1.5.
    const RaycastSegment segment{0, Vector3f(1, 0, 0), Vector3f(-1, 0, 0)};
    const AABB touching(Vector3f(2, 0, 0), Vector3f(1, 1, 1));
    const AABB apart(Vector3f(2.5f, 0, 0), Vector3f(1, 1, 1));
    const AABB withNaNBox(Vector3f(nan, 0, 0), Vector3f(1, 1, 1));
    EXPECT_TRUE(SegmentOverlapsAnyBox(segment, &touching, 1));
    EXPECT_FALSE(SegmentOverlapsAnyBox(segment, &apart, 1));
    EXPECT_FALSE(SegmentOverlapsAnyBox(segment, &withNaNBox, 1));
    // The miss comes first, so the search has to continue past it to find the hit.
    const AABB boxes[] = {apart, touching};
    EXPECT_TRUE(SegmentOverlapsAnyBox(segment, boxes, 2));
    // A count of zero gives false even though the pointer leads to a box that would overlap.
    EXPECT_FALSE(SegmentOverlapsAnyBox(segment, boxes, 0));
}

TEST(ScreenManager, RequestsFollowTheContentOrientation)
{
    ScreenManager screen;
    // Lets the content turn with the surface, which the swaps below rely on.
    screen.RequestOrientation(kAutoRotation);
    screen.UpdateSurfaceSize(320, 480, kPortrait);
    // The request is made in landscape terms while the screen is portrait, so it is stored turned
    // round, as 320 x 480.
    screen.RequestResolution(480, 320, true, -1);
    EXPECT_EQ(screen.GetRequestedWidth(), 320);
    EXPECT_EQ(screen.GetRequestedHeight(), 480);
    // Rotating to landscape swaps the request back.
    EXPECT_EQ(screen.UpdateSurfaceSize(480, 320, kLandscapeLeft), 480);
    EXPECT_EQ(screen.GetHeight(), 320);

    // A surface wider than high is landscape whatever orientation is reported.
    screen.UpdateSurfaceSize(2048, 1536, kPortrait);
    EXPECT_EQ(screen.GetScreenOrientation(), kLandscapeLeft);

    // A 0 x 0 request follows the surface.
    screen.RequestResolution(0, 0, true, -1);
    screen.UpdateSurfaceSize(1024, 768, kLandscapeRight);
    EXPECT_EQ(screen.GetWidth(), 1024);
    EXPECT_EQ(screen.GetHeight(), 768);

    // Applying consumes what is pending, so the second call has nothing left to do and returns
    // false.
    EXPECT_TRUE(screen.ApplyPendingRequests());
    EXPECT_FALSE(screen.ApplyPendingRequests());
    // The request counts as pending and is consumed like the others, but the player still does not
    // report full screen afterwards.
    screen.RequestFullScreen(true);
    EXPECT_TRUE(screen.ApplyPendingRequests());
    EXPECT_FALSE(screen.IsFullScreen());
}

TEST(ScreenManager, DefaultOrientationsAndSleep)
{
    // These settings are not bit positions of the mask used further down: landscape right is
    // setting 2 here, but bit value 8, position 3, in SetOrientationAllowed.
    const std::pair<int, int> cases[] = {
        {0, kPortrait}, {1, kPortraitUpsideDown}, {2, kLandscapeRight}, {3, kLandscapeLeft}};
    for (const auto& [setting, orientation] : cases)
    {
        ScreenManager screen;
        screen.RequestDefaultOrientation(setting);
        EXPECT_EQ(screen.GetRequestedOrientation(), orientation) << setting;
    }
    // Values just outside 0 to 3 are ignored and the requested orientation stays 0. A new manager
    // for each value keeps an earlier request from hiding a change.
    for (int ignored : {-1, 4, 5})
    {
        ScreenManager screen;
        screen.RequestDefaultOrientation(ignored);
        EXPECT_EQ(screen.GetRequestedOrientation(), 0) << ignored;
    }
    ScreenManager screen;
    // -1 is kept as given, while -2 is replaced by a timeout of 15.
    screen.SetSleepTimeout(-1);
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    screen.SetSleepTimeout(-2);
    EXPECT_EQ(screen.GetSleepTimeout(), 15);
    // The first argument is a mask. Allowing adds the given bits and refusing removes them, so
    // taking away bit 1 leaves bit 8 allowed.
    screen.SetOrientationAllowed(1 | 8, true);
    screen.SetOrientationAllowed(1, false);
    EXPECT_FALSE(screen.IsOrientationAllowed(kPortrait));
    EXPECT_TRUE(screen.IsOrientationAllowed(kLandscapeRight));
}

TEST(EngineHostInterface, GraphicsApiAllowedByTheTargetSetting)
{
    struct Case
    {
        int target;
        int api;
        bool allowed;
    };
    // Target -1 leaves the choice open but still refuses api 1. A set target is not a plain
    // minimum or maximum: 1 accepts api 2 but not 3, and 2 accepts 3 but not 4.
    const Case cases[] = {{1, 3, false}, {1, 2, true},   {2, 3, true}, {-1, 3, true},
                          {0, 3, false}, {-1, 1, false}, {2, 4, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsGraphicsApiAllowedForTarget(c.target, c.api), c.allowed) << c.target << " " << c.api;
}

TEST(DeviceInfo, ARunCanPlayAHardwareModel)
{
    ::setenv("ORVEX_DEVICE_MODEL", "iPad3,1", 1);
    // The model is cached, so a change to the environment variable takes effect only after a
    // reset. The same holds after the variable is removed below; otherwise later tests would still
    // see the iPad.
    ResetDeviceInfoCaches();
    EXPECT_EQ(GetDeviceModel(), "iPad3,1");
    EXPECT_EQ(GetDeviceGeneration(), 12);
    ::unsetenv("ORVEX_DEVICE_MODEL");
    ResetDeviceInfoCaches();
    EXPECT_NE(GetDeviceModel(), "iPad3,1");
}

TEST(PlayerOptions, ParsesAndRefuses)
{
    // Mixes both dash styles, places the folder between options and repeats the options that may
    // occur more than once, so that neither position nor repetition changes the outcome.
    const char* good[] = {"player",       "--headless",   "--frames",     "12",   "--size",     "320x200",
                          "--screenshot", "3:shots/a.png", "--screenshot", "3:shots/a2.png", "--fixed-step", "0.02", "-batchmode", "/app",
                          "--open-url",   "orvex://login?code=1&x=a b", "--open-url", "orvex://shop",
                          "--random-seed", "77", "--screenshot", "20@2:shots/b.png", "--screenshot", "1@1:c:d.png",
                          "--exchange-wait", "2.5", "--record-first-draws", "out/states"};
    PlayerOptions options;
    std::string error;
    ASSERT_TRUE(ParsePlayerOptions(static_cast<int>(std::size(good)), good, true, options, error)) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 200);
    // Two pictures of one frame: both files are kept, in their order.
    std::vector<std::string> third;
    // The range holds the entries for frame 3, and a multimap keeps entries with equal keys in the
    // order they were added.
    for (auto [shot, end] = options.screenshots.equal_range(3); shot != end; ++shot)
        third.push_back(shot->second);
    EXPECT_EQ(third, (std::vector<std::string>{"shots/a.png", "shots/a2.png"}));
    EXPECT_DOUBLE_EQ(options.fixedStep, 0.02);
    EXPECT_EQ(options.applicationFolder, "/app");
    EXPECT_EQ(options.openURLs, (std::vector<std::string>{"orvex://login?code=1&x=a b", "orvex://shop"}));
    EXPECT_EQ(options.randomSeed, 77);
    EXPECT_DOUBLE_EQ(options.exchangeWait, 2.5);
    EXPECT_EQ(options.recordFirstDrawStates, "out/states");
    // The form "20@2:path" means frame 20 counted from the second awaited line. These are kept
    // apart from screenshots at absolute frames.
    ASSERT_EQ(options.awaitedScreenshots.size(), 2u);
    EXPECT_EQ(options.awaitedScreenshots[0].frame, 20);
    EXPECT_EQ(options.awaitedScreenshots[0].awaited, 2);
    EXPECT_EQ(options.awaitedScreenshots[0].path, "shots/b.png");
    // The path begins after the first colon, so "1@1:c:d.png" keeps the second colon as part of
    // the name.
    EXPECT_EQ(options.awaitedScreenshots[1].path, "c:d.png");
    EXPECT_EQ(options.screenshots.size(), 2u) << "a frame after a line is not an absolute frame";

    EXPECT_FALSE(options.offline);
    EXPECT_FALSE(options.help);

    // The third argument tells whether there is a display. Without one the player runs headless
    // though no option asks for it, and a missing application folder is no parsing error.
    PlayerOptions byDisplay;
    const char* none[] = {"player"};
    ASSERT_TRUE(ParsePlayerOptions(1, none, false, byDisplay, error));
    EXPECT_TRUE(byDisplay.headless);
    EXPECT_DOUBLE_EQ(byDisplay.exchangeWait, 20.0) << "a loaded machine's local exchange ends within the wait";

    // Help does not cut the parsing short: the switches and the folder around it are still read.
    const char* switches[] = {"player", "--offline", "--help", "/app"};
    PlayerOptions switched;
    ASSERT_TRUE(ParsePlayerOptions(static_cast<int>(std::size(switches)), switches, true, switched, error)) << error;
    EXPECT_TRUE(switched.offline);
    EXPECT_TRUE(switched.help);

    // The largest accepted values themselves: 8192 for a side and 1 second for a fixed step. The
    // refused list further down continues just beyond them with 8193 and 1.5.
    const char* limits[] = {"player", "--size", "8192x8192", "--fixed-step", "1", "--seconds", "600"};
    PlayerOptions largest;
    ASSERT_TRUE(ParsePlayerOptions(static_cast<int>(std::size(limits)), limits, true, largest, error)) << error;
    EXPECT_EQ(largest.width, 8192);
    EXPECT_DOUBLE_EQ(largest.fixedStep, 1.0);
    // More accepted edges. 0.001 s in steps of 0.001 s is one frame. At 60 frames a second,
    // 33333333 s is 1,999,999,980 frames. 512 x 256 with a supersize of 16 makes 8192 x 4096,
    // whose longer side just meets the limit.
    const std::vector<std::vector<const char*>> edges = {
        {"player", "--fixed-step", "0.001", "--seconds", "0.001"},
        {"player", "--seconds", "33333333"},
        {"player", "--exchange-wait", "300"},
        {"player", "--size", "512x256", "--supersize", "16"},
    };
    for (const auto& arguments : edges)
    {
        PlayerOptions taken;
        EXPECT_TRUE(ParsePlayerOptions(static_cast<int>(arguments.size()), arguments.data(), true, taken, error))
            << arguments.back() << ": " << error;
    }

    // Numbers must be used up whole, so "3x" is refused, and "inf" and "nan" are no durations.
    // Some limits hold for a combination: 2000001 s in steps of 0.001 s is 2,000,001,000 frames,
    // and 64 x 8000 doubled has a side of 16000. The size limit applies whichever of size and
    // supersize comes first.
    const std::vector<std::vector<const char*>> bad = {
        {"player", "--frames"},        {"player", "--frames", "0"},     {"player", "--frames", "3x"},
        {"player", "--size", "320"},   {"player", "--screenshot", "3"}, {"player", "--screenshot", "3:"},
        {"player", "--seconds", "-1"}, {"player", "--unknown"},         {"player", "/a", "/b"},
        {"player", "--open-url"},      {"player", "--open-url", "shop"}, {"player", "--open-url", ":x"},
        {"player", "--random-seed", "-3"},
        {"player", "--screenshot", "3@0:a.png"}, {"player", "--screenshot", "0@1:a.png"},
        {"player", "--screenshot", "3@:a.png"},  {"player", "--screenshot", "@1:a.png"},
        {"player", "--screenshot", "3@1:"},      {"player", "--screenshot", "3@1@2:a.png"},
        {"player", "--screenshot", "3@1"},
        {"player", "--fixed-step", "1e308"},   {"player", "--fixed-step", "1.5"},
        {"player", "--fixed-step", "inf"},     {"player", "--fixed-step", "nan"},
        {"player", "--seconds", "inf"},        {"player", "--seconds", "1e300"},
        {"player", "--size", "100000x100000"}, {"player", "--size", "8193x64"},
        {"player", "--size", "64x8193"},
        {"player", "--exchange-wait"},         {"player", "--exchange-wait", "0"},
        {"player", "--exchange-wait", "inf"},
        {"player", "--record-first-draws"},    {"player", "--record-first-draws", ""},
        // Each option's range: a step no run can count frames of, a run of no frame or of more
        // than a run counts with its closing ones, a wait no exchange lasts, a screenshot beyond the side limit.
        {"player", "--fixed-step", "1e-300"},  {"player", "--fixed-step", "0.0009"},
        {"player", "--seconds", "1e-300"},     {"player", "--seconds", "0.008"},
        {"player", "--seconds", "35791394"},   {"player", "--fixed-step", "0.001", "--seconds", "2000001"},
        {"player", "--exchange-wait", "9.223372e9"}, {"player", "--exchange-wait", "1e300"},
        {"player", "--exchange-wait", "300.5"},
        {"player", "--size", "8192x8192", "--supersize", "16"}, {"player", "--supersize", "16", "--size", "2048x2048"},
        {"player", "--size", "64x8000", "--supersize", "2"},    {"player", "--supersize", "16"},
    };
    for (const auto& arguments : bad)
    {
        PlayerOptions refused;
        // A refusal must come with a message, which the next check looks for, so that the user
        // learns why the player did not start.
        EXPECT_FALSE(ParsePlayerOptions(static_cast<int>(arguments.size()), arguments.data(), true, refused, error))
            << arguments.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(PlayerOptions, PacedIsAskedForAndOffOtherwise)
{
    const char* paced[] = {"player", "--headless", "--paced", "/app"};
    PlayerOptions options;
    std::string error;
    ASSERT_TRUE(ParsePlayerOptions(static_cast<int>(std::size(paced)), paced, true, options, error)) << error;
    EXPECT_TRUE(options.paced);
    // Headless alone must not turn pacing on, so the second command line differs from the first by
    // that one switch.
    const char* plain[] = {"player", "--headless", "/app"};
    PlayerOptions unpaced;
    ASSERT_TRUE(ParsePlayerOptions(static_cast<int>(std::size(plain)), plain, true, unpaced, error)) << error;
    EXPECT_FALSE(unpaced.paced);
}

} // namespace

} // namespace Orvex
