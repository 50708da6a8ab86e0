// The player executable end to end: boot lines, frames, quit, screenshots,
// focus changes and boot failures, headless and on SDL's offscreen driver.

#include "engine/gfx/FirstDrawStates.h"
#include "host/screenshots/PngWriter.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace Orvex
{
namespace
{
namespace fs = std::filesystem;

struct RunResult
{
    int status = -1;
    std::string output;
};

using engine_test::ScopedTempFolder;

// Runs the player with the arguments, the data home in a temporary folder;
// the output holds standard error too unless errors redirects it elsewhere.
RunResult RunPlayer(const std::string& arguments, const std::string& environment = "",
                    const std::string& errors = "2>&1")
{
    static const ScopedTempFolder dataHome("orvex-host");
    const std::string command = "ORVEX_DATA_HOME=" + dataHome.Path() + " " + environment + " " +
                                ORVEX_PLAYER_EXECUTABLE + " " + arguments + " " + errors;
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Each line appears, after the one before it.
void ExpectLinesInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    std::size_t at = 0;
    for (const std::string& line : lines)
    {
        const std::size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << output;
        at = found + line.size();
    }
}

const std::string kApplicationFolder = ORVEX_PLAYER_APPLICATION_FOLDER;

// What a sanitizer build prints on a fault (nothing in a plain build).
bool HasSanitizerReport(const std::string& output)
{
    for (const char* marker : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
    {
        if (output.find(marker) != std::string::npos)
            return true;
    }
    return false;
}

// A copy of the sample's application folder (its Data), to damage.
fs::path CopyApplicationData(const ScopedTempFolder& into)
{
    const fs::path data = into / "Data";
    fs::copy(fs::path(kApplicationFolder) / "Data", data, fs::copy_options::recursive);
    return data;
}

TEST(PlayerProcess, HeadlessBootRunsFramesAndQuitsCleanly)
{
    const ScopedTempFolder shots("orvex-host");
    const fs::path shot = shots / "frame3.png";
    const RunResult run =
        RunPlayer("--headless --frames 4 --size 96x64 --screenshot 3:" + shot.string() + " " + kApplicationFolder);
    EXPECT_EQ(run.status, 0) << run.output;
    // The marker line holds a fixed value, no address of the program.
    ExpectLinesInOrder(run.output,
                       {"-> registered mono modules 0x6d6f6e6f\n", "-> applicationDidFinishLaunching()",
                        "Mono path[0] = '" + kApplicationFolder + "/Data/Managed'", "-> applicationDidBecomeActive()",
                        "Requesting Resolution: 96x64", "Creating OpenGL ES 3.0 graphics device"});
    // Nothing was reported on the way: the built-in resources hold the error shader.
    EXPECT_EQ(run.output.find("could not be loaded"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Filename:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    // Every shipped shader runs on the device as it is.
    EXPECT_EQ(run.output.find("Unsupported"), std::string::npos) << run.output;
    // The sample data holds every global manager the player registers.
    EXPECT_EQ(run.output.find("Loading manager failed"), std::string::npos) << run.output;
    // Every ahead-of-time image matches its digest.
    EXPECT_EQ(run.output.find("Ahead-of-time image"), std::string::npos) << run.output;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(ReadPng(shot.string(), width, height, pixels, &error)) << error;
    EXPECT_EQ(width, 96);
    EXPECT_EQ(height, 64);
    // The sample level: the camera's sky-blue clear colour (0.42, 0.62, 0.86)
    // at the top, warmed by the camera's colour grade, the grey ground at the
    // bottom, every pixel opaque.
    auto pixel = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; };
    const std::uint8_t* sky = pixel(width / 2, 2);
    EXPECT_NEAR(sky[0], 111, 3);
    EXPECT_NEAR(sky[1], 158, 3);
    EXPECT_NEAR(sky[2], 189, 3);
    const std::uint8_t* ground = pixel(width / 2, height - 3);
    EXPECT_NE(ground[2], sky[2]) << "the ground is drawn";
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i], 255) << "pixel " << i / 4;
}

// The sample's red box carries a script component that turns it each frame
// (half a second apart: a quarter turn of a cube would look the same).
TEST(PlayerProcess, TheSampleScriptTurnsTheRedBox)
{
    const ScopedTempFolder shots("orvex-host");
    const fs::path first = shots / "first.png";
    const fs::path later = shots / "later.png";
    const RunResult run = RunPlayer("--headless --frames 20 --size 160x120 --screenshot 1:" + first.string() +
                                    " --screenshot 16:" + later.string() + " " + kApplicationFolder);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("SampleScripts.dll into Orvex Child Domain"), std::string::npos) << run.output;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    std::string error;
    ASSERT_TRUE(ReadPng(first.string(), width, height, before, &error)) << error;
    ASSERT_TRUE(ReadPng(later.string(), width, height, after, &error)) << error;
    EXPECT_NE(before, after) << "the turning box changes the picture";
}

TEST(PlayerProcess, AHeadlessRunWritesNothingOutsideTheDataHome)
{
    // The GL driver keeps compiled shaders under XDG_CACHE_HOME, else under the
    // home folder of the password database (not HOME). Both point into a fresh
    // home here, with the driver's cache switched on and a fresh data home, so
    // its first writes land where the test looks.
    const ScopedTempFolder home("orvex-home");
    const ScopedTempFolder dataHome("orvex-data");
    const std::string environment =
        "env -u MESA_SHADER_CACHE_DISABLE -u MESA_GLSL_CACHE_DISABLE -u MESA_SHADER_CACHE_DIR -u MESA_GLSL_CACHE_DIR "
        "-u XDG_CONFIG_HOME -u XDG_DATA_HOME ORVEX_DATA_HOME=" +
        dataHome.Path() + " HOME=" + home.Path() + " XDG_CACHE_HOME=" + home.Path() + "/.cache MONO_SHARED_DIR=";
    const RunResult run = RunPlayer("--headless --frames 2 --size 32x32 " + kApplicationFolder, environment);
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> written;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home.Path()))
        written.push_back(entry.path().string());
    EXPECT_TRUE(written.empty()) << written.front();
    EXPECT_TRUE(fs::is_directory(fs::path(dataHome.Path()) / "Caches" / "mesa_shader_cache"))
        << "the driver's cache is in the data home";
    // What the player made directly under the data home is for the user alone.
    for (const fs::directory_entry& entry : fs::directory_iterator(dataHome.Path()))
    {
        const fs::perms others = fs::perms::group_all | fs::perms::others_all;
        EXPECT_EQ(entry.status().permissions() & others, fs::perms::none) << entry.path();
    }
}

TEST(PlayerProcess, LosingAndRegainingFocusPausesAndResumes)
{
    const RunResult run = RunPlayer("--headless --frames 6 --resign-at 4 --activate-at 8 " + kApplicationFolder);
    EXPECT_EQ(run.status, 0) << run.output;
    ExpectLinesInOrder(run.output, {"-> applicationDidBecomeActive()", "-> applicationWillResignActive()",
                                    "-> applicationDidBecomeActive()"});
}

TEST(PlayerProcess, TerminationShutsTheEngineDown)
{
    const RunResult run = RunPlayer("--headless --terminate-at 6 " + kApplicationFolder);
    EXPECT_EQ(run.status, 0) << run.output;
    ExpectLinesInOrder(run.output, {"-> applicationDidBecomeActive()", "-> applicationWillTerminate()"});
    // The process leaves after the engine's own shutdown, without waiting on the runtime's threads.
    EXPECT_EQ(run.output.find("Waiting on threads to park"), std::string::npos) << run.output;
}

TEST(PlayerProcess, HeadlessEndsByItselfWithoutAFrameLimit)
{
    const RunResult run = RunPlayer("--headless --seconds 0.5 " + kApplicationFolder);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(PlayerProcess, MissingMainDataEndsWithStatusOne)
{
    const ScopedTempFolder application("orvex-host");
    fs::create_directories(application / "Data/Managed");
    const RunResult run = RunPlayer("--headless " + application.Path());
    EXPECT_EQ(run.status, 1) << run.output;
    // The message names the folder it looked in and what to run instead.
    ExpectLinesInOrder(run.output,
                       {"-> applicationDidFinishLaunching()",
                        "No mainData file was found in " + (application / "Data") +
                            ", quitting player! Name an application folder that holds Data/mainData, such as "
                            "build/sample-game (make play builds it).\n",
                        "   engine intialization failed\n"});
    EXPECT_EQ(run.output.find("applicationDidBecomeActive"), std::string::npos) << run.output;
}

// A scripted run where a display is set opens a window, which takes no
// script: the message names the display and the way out.
TEST(PlayerProcess, AScriptInAWindowNamesTheDisplayAndTheWayOut)
{
    const ScopedTempFolder folder("orvex-host");
    std::ofstream(folder / "script.txt") << "1 quit\n";
    const RunResult run =
        RunPlayer("--frames 5 --input " + (folder / "script.txt") + " " + kApplicationFolder,
                  "DISPLAY=:4242 WAYLAND_DISPLAY= SDL_VIDEODRIVER=");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("orvex-player: --input and --screenshot N@A need --headless, and this run opens a window "
                              "(DISPLAY=:4242 is set); add --headless (or unset DISPLAY and WAYLAND_DISPLAY)\n"),
              std::string::npos)
        << run.output;
}

// A failed start leaves with its error and status, the engine's globals torn
// down in order (a sanitizer build reports nothing).
TEST(PlayerProcess, EmptyMainDataEndsWithStatusOneAndNothingElse)
{
    const ScopedTempFolder application("orvex-host");
    fs::create_directories(application / "Data/Managed");
    std::ofstream(application / "Data/mainData").flush();
    const RunResult run = RunPlayer("--headless " + application.Path());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("   engine intialization failed\n"), std::string::npos) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
}

// Standard output's last line says that the run quit, after how long on the
// game's clock and the wall's, and why.
TEST(PlayerProcess, ARunEndsItsOutputWithWhyItQuit)
{
    const ScopedTempFolder folder("orvex-host");
    const fs::path script = folder / "quit.txt";
    std::ofstream(script) << "5 quit\n";
    fs::create_directories(folder / "empty/Data/Managed");
    const struct
    {
        std::string arguments;
        int status;
        std::string gameTime; // how the game's seconds start
        std::string reason;
    } cases[] = {
        {"--frames 15 " + kApplicationFolder, 0, "0.", "time up"},
        {"--seconds 1 " + kApplicationFolder, 0, "1.0", "time up"},
        {"--frames 300 --input " + script.string() + " " + kApplicationFolder, 0, "0.", "the input script quit"},
        {"--terminate-at 6 " + kApplicationFolder, 0, "0.", "terminated"},
        {folder.Path() + "/empty", 1, "0.00", "fatal error: engine intialization failed"},
    };
    for (const auto& c : cases)
    {
        const RunResult run = RunPlayer("--headless " + c.arguments, "", "2>/dev/null");
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        ASSERT_FALSE(run.output.empty()) << c.arguments;
        ASSERT_EQ(run.output.back(), '\n') << c.arguments << "\n" << run.output;
        const std::size_t start = run.output.rfind('\n', run.output.size() - 2);
        const std::string last = run.output.substr(start == std::string::npos ? 0 : start + 1);
        EXPECT_EQ(last.rfind("orvex-player: quit after " + c.gameTime, 0), 0u) << c.arguments << "\n" << last;
        EXPECT_NE(last.find(" s of game time ("), std::string::npos) << last;
        EXPECT_NE(last.find(" s wall time): " + c.reason + "\n"), std::string::npos) << c.arguments << "\n" << last;
    }
}

// Damaged bytes of a shipped assembly never reach the script runtime: the
// digest list beside it refuses them as unreadable. Without the engine
// assembly the player goes on without scripts; without a game assembly the
// others still load.
TEST(PlayerProcess, ADamagedAssemblyIsRefusedBeforeTheRuntimeSeesIt)
{
    const struct
    {
        const char* damaged;
        const char* stillLoaded; // null: no assembly loads after it
    } cases[] = {{"OrvexEngine.dll", nullptr}, {"SampleScripts.dll", "Assembly-CSharp.dll"}};
    for (const auto& c : cases)
    {
        const ScopedTempFolder application("orvex-host");
        const fs::path managed = CopyApplicationData(application) / "Managed";
        ASSERT_TRUE(fs::exists(managed / "assemblies.sha256")) << "the data build writes the digest list";
        {
            std::fstream assembly(managed / c.damaged, std::ios::in | std::ios::out | std::ios::binary);
            assembly.seekp(static_cast<std::streamoff>(fs::file_size(managed / c.damaged) / 2));
            const char damage[16] = {'\x7f', 0, '\xff', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
            assembly.write(damage, sizeof(damage));
        }
        const RunResult run = RunPlayer("--headless --frames 2 " + application.Path());
        const std::string relative = std::string("Managed/") + c.damaged;
        EXPECT_NE(run.status, -1) << "ended by a signal\n" << run.output;
        ExpectLinesInOrder(run.output, {"Failed loading assembly " + relative +
                                            ": it does not match its digest in assemblies.sha256\n",
                                        "Loading script assembly \"" + relative + "\" failed!"});
        EXPECT_EQ(run.output.find(std::string(c.damaged) + " into Orvex Child Domain"), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("RegisterUECatcher"), std::string::npos) << run.output;
        if (c.stillLoaded != nullptr)
        {
            EXPECT_NE(run.output.find(std::string(c.stillLoaded) + " into Orvex Child Domain"), std::string::npos)
                << run.output;
        }
        EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    }
}

// Every output line with its numbers (times, sizes) left out.
std::vector<std::string> LinesWithoutNumbers(const std::string& output)
{
    std::vector<std::string> lines(1);
    for (char c : output)
    {
        if (c == '\n')
            lines.emplace_back();
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            lines.back().push_back(c);
    }
    return lines;
}

// The first draw states a start draws ahead change nothing it shows or
// says: drawn from a list recorded on the same data, from a list the driver
// refuses or from a damaged one, the first picture is the same pixels and
// the log the same lines as without a list; with the front end's option
// and environment given. A window's frames follow the wall clock, so there
// the first picture is only checked to be drawn whole (the pixels of two
// runs differ with or without a list).
void ExpectFirstDrawStatesToChangeNothing(const std::string& frontEnd, const std::string& environment,
                                          bool samePixels)
{
    const ScopedTempFolder application("orvex-host");
    const fs::path list = CopyApplicationData(application) / "firstDrawStates";
    const std::string run = frontEnd + " --frames 3 --size 160x120 ";
    auto firstPicture = [&](const std::string& name, std::string& output)
    {
        const fs::path shot = application / "first.png";
        const RunResult started =
            RunPlayer(run + "--screenshot 1:" + shot.string() + " " + application.Path(), environment);
        EXPECT_EQ(started.status, 0) << started.output;
        output = started.output;
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
        std::string error;
        EXPECT_TRUE(ReadPng(shot.string(), width, height, pixels, &error)) << name << ": " << error;
        EXPECT_EQ(width, 160) << name;
        EXPECT_EQ(height, 120) << name;
        fs::remove(shot);
        return pixels;
    };
    std::string plainOutput;
    const std::vector<std::uint8_t> plain = firstPicture("plain", plainOutput);

    ASSERT_EQ(RunPlayer("--headless --frames 3 --size 160x120 --record-first-draws " + list.string() + " " +
                        application.Path())
                  .status,
              0);
    std::ifstream file(list, std::ios::binary);
    const std::string recorded((std::istreambuf_iterator<char>(file)), {});
    std::vector<FirstDrawState> refused = ParseFirstDrawStates(recorded);
    ASSERT_FALSE(refused.empty()) << "the showcase's first frames draw\n" << recorded;
    for (FirstDrawState& state : refused)
        state.fragmentText += "\nthis is no GLSL";
    const struct
    {
        const char* what;
        std::string list;
    } cases[] = {
        {"recorded", recorded},
        {"refused by the driver", FormatFirstDrawStates(refused)},
        {"cut short", recorded.substr(0, recorded.size() / 2)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::ofstream(list, std::ios::binary | std::ios::trunc) << c.list;
        std::string output;
        const std::vector<std::uint8_t> picture = firstPicture(c.what, output);
        if (samePixels)
        {
            EXPECT_EQ(plain, picture);
        }
        EXPECT_EQ(LinesWithoutNumbers(plainOutput), LinesWithoutNumbers(output)) << output;
    }
}

TEST(PlayerProcess, FirstDrawStatesDrawnAheadChangeNeitherTheFirstPictureNorTheLog)
{
    ExpectFirstDrawStatesToChangeNothing("--headless", "", true);
}


// A damaged ahead-of-time image, beside an assembly or in the runtime root's
// cache, is named once and never mapped: the runtime compiles the scripts as
// they run, and the game goes on. An image that is no regular file (a FIFO,
// which the runtime's open would wait on for ever) is set aside alike.
TEST(PlayerProcess, ADamagedImageIsSetAsideWithOneLine)
{
    const struct
    {
        const char* image;
        bool fifo;
    } cases[] = {{"SampleScripts.dll.so", false},
                 {"mono/aot-cache/amd64/System.Core.dll.so", false},
                 {"Assembly-CSharp.dll.so", true}};
    for (const auto& [image, fifo] : cases)
    {
        const ScopedTempFolder application("orvex-host");
        const fs::path managed = CopyApplicationData(application) / "Managed";
        ASSERT_FALSE(fs::is_symlink(managed / "mono")) << "the copy is private";
        ASSERT_TRUE(fs::is_regular_file(managed / image)) << image;
        if (fifo)
        {
            fs::remove(managed / image);
            ASSERT_EQ(mkfifo((managed / image).c_str(), 0600), 0) << image;
        }
        else
        {
            std::fstream file(managed / image, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(static_cast<std::streamoff>(fs::file_size(managed / image) / 2));
            const char damage[16] = {'\x7f', 0, '\xff', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
            file.write(damage, sizeof(damage));
        }
        // A start that hangs ends as a failure, not as the suite's time-out.
        const RunResult run = RunPlayer("--headless --frames 2 " + application.Path(), "timeout -s KILL 300");
        EXPECT_EQ(run.status, 0) << image << "\n" << run.output;
        const std::string line = std::string("Ahead-of-time image Managed/") + image +
                                 " does not match its digest in assemblies.sha256: it is set aside, and the scripts' "
                                 "methods are compiled as they run\n";
        const std::size_t found = run.output.find(line);
        ASSERT_NE(found, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Ahead-of-time image", found + line.size()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("SampleScripts.dll into Orvex Child Domain"), std::string::npos) << run.output;
        EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    }
}

// Data built without a digest list loads unchecked, and says so once; a list
// that is there but cannot be read checks nothing: every assembly of the
// folder is refused and its images set aside, with one error for the list.
TEST(PlayerProcess, AMissingDigestListIsNamedAndAnUnreadableOneRefusesTheAssemblies)
{
    {
        const ScopedTempFolder application("orvex-host");
        const fs::path managed = CopyApplicationData(application) / "Managed";
        ASSERT_TRUE(fs::remove(managed / "assemblies.sha256"));
        const RunResult run = RunPlayer("--headless --frames 2 " + application.Path());
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string notice = "Assembly folder " + managed.string() +
                                   " has no assemblies.sha256: its assemblies and ahead-of-time images load unchecked\n";
        const std::size_t found = run.output.find(notice);
        ASSERT_NE(found, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("has no assemblies.sha256", found + notice.size()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("SampleScripts.dll into Orvex Child Domain"), std::string::npos) << run.output;
    }
    {
        const ScopedTempFolder application("orvex-host");
        const fs::path managed = CopyApplicationData(application) / "Managed";
        ASSERT_TRUE(fs::remove(managed / "assemblies.sha256"));
        ASSERT_TRUE(fs::create_directory(managed / "assemblies.sha256"));
        const RunResult run = RunPlayer("--headless --frames 2 " + application.Path());
        EXPECT_NE(run.status, -1) << "ended by a signal\n" << run.output;
        const std::string error = "Digest list " + managed.string() +
                                  "/assemblies.sha256 cannot be read: its assemblies are refused and its "
                                  "ahead-of-time images set aside";
        const std::size_t found = run.output.find(error);
        ASSERT_NE(found, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Digest list ", found + error.size()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Failed loading assembly Managed/OrvexEngine.dll: its digest list assemblies.sha256 "
                                  "cannot be read\n"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("into Orvex Child Domain"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Ahead-of-time image"), std::string::npos) << run.output;
        EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    }
}

// The showcase's coin given its own body as its father: the load drops the
// link that closes the loop with one error naming the object, and the
// level plays on (every walk of the hierarchy went round until the stack ran out).
TEST(PlayerProcess, AHierarchyLoopInTheLevelIsCutWithOneError)
{
    const ScopedTempFolder application("orvex-host");
    const fs::path data = CopyApplicationData(application);
    std::ifstream in(ORVEX_SHOWCASE_DESCRIPTION);
    std::string description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the main data file is built again: the shared assets' part reads files beside the description.
    const std::size_t shared = description.find("\nfile \"sharedassets0.assets\"");
    ASSERT_NE(shared, std::string::npos);
    description.resize(shared + 1);
    for (const auto& [object, link] : {std::pair<std::string, std::string>{"object 151 Transform\n", "  m_Father = ref 154\n"},
                                       {"object 154 Transform\n", "  m_Children = [ref 151]\n"}})
    {
        const std::size_t at = description.find(object);
        ASSERT_NE(at, std::string::npos) << object;
        description.insert(at + object.size(), link);
    }
    const fs::path damaged = application / "mainData.description";
    std::ofstream(damaged) << description;
    const std::string build = std::string(ORVEX_CONTENT_BUILDER) + " build --scripts " + data.string() +
                              " SampleScripts.dll,Assembly-CSharp.dll,OrvexEngine.UI.dll " + damaged.string() + " " +
                              data.string() + " 2>&1";
    ASSERT_EQ(std::system(build.c_str()), 0) << build;

    const RunResult run = RunPlayer("--headless --frames 5 " + application.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string error = "its parent link closes a cycle in its hierarchy; the link is dropped";
    const std::size_t found = run.output.find(error);
    ASSERT_NE(found, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(error, found + error.size()), std::string::npos) << run.output;
    const std::size_t line = run.output.rfind('\n', found);
    const std::string named = run.output.substr(line + 1, found - line - 1);
    EXPECT_TRUE(named.find("Transform of \"Coin\"") == 0 || named.find("Transform of \"Body\"") == 0) << named;
    EXPECT_EQ(run.output.find("Stack overflow"), std::string::npos) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
}

TEST(PlayerProcess, BadOptionsAreRefused)
{
    const RunResult run = RunPlayer("--frames none " + kApplicationFolder);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("orvex-player: --frames: expects a positive whole number\n"
                              "(orvex-player --help lists the options)\n"),
              std::string::npos)
        << run.output;
    const RunResult style = RunPlayer("--activity-indicator 3 " + kApplicationFolder);
    EXPECT_EQ(style.status, 2);
    EXPECT_NE(style.output.find("--activity-indicator: expects a style 0, 1 or 2"), std::string::npos) << style.output;
    // Refused before any frame: a surface no device gives, a step no frame takes, an input script that is no file.
    const std::pair<const char*, const char*> refused[] = {
        {"--size 100000x100000", "--size: expects sides of at most 8192 pixels"},
        {"--fixed-step 1e308", "--fixed-step: expects a step from 0.001 to 1 second"},
        {"--seconds 1e-300", "--seconds: expects at least one step of the fixed clock"},
        {"--size 8192x8192 --supersize 16 --screenshot 1:shot.png",
         "--supersize: expects screenshots of at most 8192 pixels a side"},
    };
    for (const auto& [option, error] : refused)
    {
        // A run that never ends ends as a failure, not as the suite's time-out.
        const RunResult run =
            RunPlayer(std::string("--headless ") + option + " " + kApplicationFolder, "timeout -s KILL 300");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(error), std::string::npos) << run.output;
    }
    const RunResult folder =
        RunPlayer("--headless --frames 2 --input " + kApplicationFolder + " " + kApplicationFolder);
    EXPECT_EQ(folder.status, 1) << folder.output;
    EXPECT_NE(folder.output.find("--input: cannot read the input script " + kApplicationFolder +
                                 ": it is not a regular file"),
              std::string::npos)
        << folder.output;
    EXPECT_EQ(folder.output.find("applicationDidFinishLaunching"), std::string::npos) << folder.output;
}

// An application folder that is not there is refused as a bad argument,
// named, before the script runtime starts; so is a file given as one.
TEST(PlayerProcess, AnApplicationFolderThatIsNotThereIsNamedBeforeAnythingStarts)
{
    const ScopedTempFolder folder("orvex-host");
    std::ofstream(folder / "a-file").flush();
    for (const std::string& named : {folder / "no-such-game", folder / "a-file"})
    {
        const RunResult run = RunPlayer("--headless --frames 5 " + named);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(run.output, "orvex-player: " + named +
                                  ": no such folder; name an application folder that holds Data/mainData, such as "
                                  "build/sample-game (make play builds it)\n");
    }
}

// A data home the player cannot write is told first, once, and the game
// plays on; a missing one is made, and nothing is said.
TEST(PlayerProcess, AnUnwritableDataHomeIsToldFirstAndTheGamePlaysOn)
{
    const ScopedTempFolder folder("orvex-host");
    std::ofstream(folder / "a-file").flush();
    const struct
    {
        std::string home;
        bool told;
    } cases[] = {
        {folder / "a-file/home", true},
        {folder / "not-yet/home", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.home);
        const RunResult run = RunPlayer("--headless --frames 5 " + kApplicationFolder, "ORVEX_DATA_HOME=" + c.home);
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string notice = "orvex-player: the data home " + c.home + " cannot be written (";
        const std::size_t told = run.output.find(notice);
        EXPECT_EQ(told != std::string::npos, c.told) << run.output;
        if (told != std::string::npos)
        {
            EXPECT_LT(told, run.output.find("-> applicationDidFinishLaunching()")) << run.output;
            EXPECT_NE(run.output.find("): the game plays but keeps nothing; set ORVEX_DATA_HOME to a folder it may "
                                      "write\n",
                                      told),
                      std::string::npos)
                << run.output;
            EXPECT_EQ(run.output.find(notice, told + 1), std::string::npos) << run.output;
        }
        else
            EXPECT_TRUE(fs::is_directory(c.home));
    }
}

// --help lists every option (the offline switch among them) and runs nothing.
TEST(PlayerProcess, HelpListsTheOptionsAndRunsNothing)
{
    const RunResult run = RunPlayer("--help " + kApplicationFolder);
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* option : {"--headless", "--frames", "--input", "--open-url", "--offline", "--help"})
        EXPECT_NE(run.output.find(std::string("  ") + option), std::string::npos) << option << "\n" << run.output;
    EXPECT_EQ(run.output.find("applicationDidFinishLaunching"), std::string::npos) << run.output;
}

TEST(PlayerProcess, DesktopFrontEndOnTheOffscreenVideoDriver)
{
    const RunResult run =
        RunPlayer("--desktop --frames 3 --size 120x90 " + kApplicationFolder, "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.status, 0) << run.output;
    ExpectLinesInOrder(run.output, {"-> applicationDidBecomeActive()", "Requesting Resolution: 120x90"});
}

TEST(PlayerProcess, SuperSizeScreenshotIsFactorTimesTheRenderSize)
{
    const ScopedTempFolder shots("orvex-host");
    const fs::path shot = shots / "big.png";
    const RunResult run =
        RunPlayer("--headless --frames 3 --size 480x320 --supersize 2 --screenshot 2:" + shot.string() + " " +
                  kApplicationFolder);
    EXPECT_EQ(run.status, 0) << run.output;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(ReadPng(shot.string(), width, height, pixels, &error)) << error;
    ASSERT_EQ(width, 960);
    ASSERT_EQ(height, 640);
    // Each pass renders the frame again a half pixel apart: along the boxes'
    // and the ground's edges the 2 x 2 blocks are not one colour, as they
    // would be in the frame merely enlarged.
    auto pixel = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; };
    int mixedBlocks = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
            for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}})
                if (!std::equal(pixel(x, y), pixel(x, y) + 3, pixel(x + dx, y + dy)))
                {
                    ++mixedBlocks;
                    break;
                }
    EXPECT_GT(mixedBlocks, 200);
}

// Frame 0 is the window while the engine starts: the indicator turns at its
// centre over a black window. The first game frame is the same as without it.
TEST(PlayerProcess, TheActivityIndicatorShowsWhileTheEngineStartsAndIsGoneAfter)
{
    const ScopedTempFolder shots("orvex-host");
    const std::string start = shots / "start.png";
    const std::string first = shots / "first.png";
    const std::string plain = shots / "plain.png";
    const RunResult run =
        RunPlayer("--headless --frames 2 --size 160x120 --activity-indicator 0 --screenshot 0:" + start +
                  " --screenshot 1:" + first + " " + kApplicationFolder);
    ASSERT_EQ(run.status, 0) << run.output;
    const RunResult without =
        RunPlayer("--headless --frames 2 --size 160x120 --screenshot 1:" + plain + " " + kApplicationFolder);
    ASSERT_EQ(without.status, 0) << without.output;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(ReadPng(start, width, height, pixels, &error)) << error;
    ASSERT_EQ(width, 160);
    ASSERT_EQ(height, 120);
    // Bright spokes within the indicator's 37 pixels around the centre, black elsewhere.
    int bright = 0;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool inside = std::abs(x - width / 2) <= 19 && std::abs(y - height / 2) <= 19;
            if (p[0] > 200 && p[1] > 200 && p[2] > 200)
            {
                ++bright;
                EXPECT_TRUE(inside) << x << ", " << y;
            }
            if (!inside)
            {
                ASSERT_EQ(p[0] + p[1] + p[2], 0) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(bright, 20);

    std::vector<std::uint8_t> firstPixels;
    std::vector<std::uint8_t> plainPixels;
    ASSERT_TRUE(ReadPng(first, width, height, firstPixels, &error)) << error;
    ASSERT_TRUE(ReadPng(plain, width, height, plainPixels, &error)) << error;
    EXPECT_TRUE(firstPixels == plainPixels) << "the indicator is gone by the first game frame";
}

TEST(PlayerProcess, ScriptedInputDrivesTheHeadlessPlayer)
{
    const ScopedTempFolder folder("orvex-host");
    const fs::path script = folder / "input.txt";
    std::FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("2 touch 1 began 10 10\n2 touch 1 ended 12 10\n3 controller 1 connect extended\n"
               "3 controller 1 button a down\n4 key down space\n",
               file);
    std::fclose(file);
    const RunResult run = RunPlayer("--headless --frames 5 --input " + script.string() + " " + kApplicationFolder);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Stale touch"), std::string::npos) << run.output;

    std::FILE* bad = std::fopen(script.c_str(), "w");
    std::fputs("1 touch 1 wiggle 0 0\n", bad);
    std::fclose(bad);
    const RunResult refused = RunPlayer("--headless --input " + script.string() + " " + kApplicationFolder);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("line 1: unknown touch phase 'wiggle'"), std::string::npos) << refused.output;
}

// A run whose frames run out before its log printed the line its input
// waits for says so before its last line, which calls it time up: what the
// input leads to from there never played.
TEST(PlayerProcess, ARunThatMissedItsAwaitedLineSaysWhichBeforeItsEnding)
{
    const ScopedTempFolder folder("orvex-host");
    const fs::path script = folder / "input.txt";
    std::ofstream(script) << "after \"Creating OpenGL ES\"\nafter \"a line no run prints\"\n3 quit\n";
    const RunResult run =
        RunPlayer("--headless --frames 20 --size 96x64 --input " + script.string() + " " + kApplicationFolder);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::size_t note =
        run.output.find("orvex-player: --input: the run ended before the log printed \"a line no run prints\"\n");
    const std::size_t ending = run.output.find("orvex-player: quit after");
    ASSERT_NE(note, std::string::npos) << run.output;
    ASSERT_NE(ending, std::string::npos) << run.output;
    EXPECT_LT(note, ending);
    EXPECT_NE(run.output.find("time up", ending), std::string::npos) << run.output;
}

// A run that ends on its logged line: the picture after the line is taken,
// the quit after it ends the run long before the bound, whose own picture
// never comes; a picture after a line the script does not await is refused.
TEST(PlayerProcess, AScriptedRunEndsOnItsLoggedLine)
{
    const ScopedTempFolder folder("orvex-host");
    const fs::path script = folder / "input.txt";
    std::ofstream(script) << "after \"Creating OpenGL ES\"\n3 quit\n";
    const fs::path shot = folder / "after-line.png";
    const fs::path late = folder / "at-the-bound.png";
    const RunResult run = RunPlayer("--headless --frames 3000 --size 96x64 --input " + script.string() +
                                    " --screenshot 2@1:" + shot.string() + " --screenshot 2900:" + late.string() +
                                    " " + kApplicationFolder);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(shot)) << run.output;
    EXPECT_FALSE(fs::exists(late)) << run.output;
    EXPECT_EQ(run.output.find("the run ended before the log printed"), std::string::npos) << run.output;

    for (const std::string& refused : {"--input " + script.string() + " --screenshot 2@2:" + shot.string(),
                                       "--screenshot 2@1:" + shot.string()})
    {
        const RunResult bad = RunPlayer("--headless --frames 5 " + refused + " " + kApplicationFolder);
        EXPECT_EQ(bad.status, 1) << refused;
        EXPECT_NE(bad.output.find("--screenshot 2@"), std::string::npos) << bad.output;
    }
}

namespace
{
// Runs the sample race with its keys in `home` and kills the player
// `delayMicroseconds` after it prints `line`; false when it never did.
bool KillTheRaceAfter(const std::string& home, const std::string& line, int delayMicroseconds, std::string& output)
{
    const std::string command = "ORVEX_DATA_HOME=" + home + " exec " + ORVEX_PLAYER_EXECUTABLE +
                                " --headless --frames 2040 --fixed-step 0.0166666667 --size 320x240 --input " +
                                ORVEX_RACE_INPUT + " " + ORVEX_PLAYER_APPLICATION_FOLDER + "/race 2>&1";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    bool killed = false;
    char buffer[4096];
    for (ssize_t n; !killed && (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
    {
        output.append(buffer, static_cast<std::size_t>(n));
        if (output.find(line) != std::string::npos)
        {
            usleep(static_cast<useconds_t>(delayMicroseconds));
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return killed;
}

// The coins the race's next start finds in the save; -1 when it says none.
int SavedCoinsAtTheStart(const std::string& home)
{
    const std::string command = "ORVEX_DATA_HOME=" + home + " " + ORVEX_PLAYER_EXECUTABLE +
                                " --headless --frames 3 --size 320x240 " + ORVEX_PLAYER_APPLICATION_FOLDER +
                                "/race 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    const std::string marker = "sample-race saved coins ";
    const std::size_t at = output.find(marker);
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + marker.size());
}
} // namespace

// The race saves in the frame of its third coin (before crediting it, so
// that save holds two). The player killed at moments around that frame's
// save: the next start finds the save before it or that save, whole (no
// more coins than the race credited, never a fresh save); killed well after
// it, at the finish, it finds that save.
TEST(PlayerProcess, AKillDuringAMidRaceSaveKeepsTheCoinsOfOneSave)
{
    const struct
    {
        const char* line;
        int delayMicroseconds;
        int fewest, most;
    } cases[] = {
        {"sample-race coins 3 balance 3 ", 0, 0, 3},    {"sample-race coins 3 balance 3 ", 2000, 0, 3},
        {"sample-race coins 3 balance 3 ", 8000, 0, 3}, {"sample-race collected pickup_boost", 0, 0, 3},
        {"sample-race finish 1 Player", 0, 2, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("killed ") + std::to_string(c.delayMicroseconds) + " us after " + c.line);
        const ScopedTempFolder home("orvex-kill");
        std::string output;
        ASSERT_TRUE(KillTheRaceAfter(home.Path(), c.line, c.delayMicroseconds, output)) << output;
        const int coins = SavedCoinsAtTheStart(home.Path());
        EXPECT_GE(coins, c.fewest);
        EXPECT_LE(coins, c.most);
        for (const auto& entry : fs::directory_iterator(fs::path(home.Path()) / "Preferences"))
            EXPECT_EQ(entry.path().filename(), "UserDefaults.txt") << "nothing kept aside or left half-written";
    }
}

// An X screen of the test's own: Xvfb on the first display number from 300 on
// that is free (the low ones are people's). Xvfb names the display once it
// takes connections; one that another server took first ends at once, and
// the next number is tried. The screen goes with the object, however the
// test ends.
struct OwnXvfb
{
    std::string display;
    std::string pid;

    OwnXvfb() = default;
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;
    ~OwnXvfb()
    {
        if (!pid.empty())
        {
            EXPECT_EQ(std::system(("kill " + pid).c_str()), 0) << "Xvfb did not stop";
        }
    }
};

bool StartOwnXvfb(OwnXvfb& xvfb)
{
    for (int number = 300; number < 400; ++number)
    {
        const std::string name = std::to_string(number);
        if (fs::exists("/tmp/.X" + name + "-lock") || fs::exists("/tmp/.X11-unix/X" + name))
            continue;
        const std::string server =
            "Xvfb :" + name + " -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>&1 > /dev/null 2>&1 & echo $!";
        FILE* pipe = popen(server.c_str(), "r");
        if (pipe == nullptr)
            return false;
        char pid[32] = {};
        char ready[32] = {};
        const bool started = std::fgets(pid, sizeof(pid), pipe) != nullptr;
        const bool answered = started && std::fgets(ready, sizeof(ready), pipe) != nullptr;
        pclose(pipe);
        if (answered && std::atoi(ready) == number)
        {
            xvfb.display = ":" + name;
            xvfb.pid = std::to_string(std::atoi(pid));
            return true;
        }
    }
    return false;
}

// The start of a shell script that runs the player in a window on the
// screen, its data home and output in the folder, for the seconds given
// (killed after 120 s however it is stuck); the script goes on with the
// screen as its display and the player's process id in $player.
std::string PlayerInTheBackground(const OwnXvfb& xvfb, const ScopedTempFolder& folder, int seconds,
                                  const fs::path& output)
{
    return "DISPLAY=" + xvfb.display + " SDL_VIDEODRIVER=x11 XDG_RUNTIME_DIR=" + folder.Path() +
           " ORVEX_DATA_HOME=" + (folder / "home") + " timeout -s KILL 120 " + ORVEX_PLAYER_EXECUTABLE +
           " --desktop --seconds " + std::to_string(seconds) + " --size 160x120 " + kApplicationFolder + " > " +
           output.string() + " 2>&1 & player=$!; export DISPLAY=" + xvfb.display + ";";
}

// A real X display: the desktop window draws, takes its screenshot and ends by itself.
TEST(PlayerProcess, DesktopWindowOnXvfbScreenshotsAndEndsByItself)
{
    if (std::system("command -v Xvfb > /dev/null") != 0)
        GTEST_FAIL() << "Xvfb is not installed";
    const ScopedTempFolder shots("orvex-host");
    OwnXvfb xvfb;
    ASSERT_TRUE(StartOwnXvfb(xvfb)) << "Xvfb did not start";
    const std::string& display = xvfb.display;
    const fs::path shot = shots / "window.png";
    const RunResult byFrames =
        RunPlayer("--desktop --frames 4 --size 160x120 --screenshot 2:" + shot.string() + " " + kApplicationFolder,
                  "DISPLAY=" + display + " SDL_VIDEODRIVER=x11");
    const RunResult bySeconds = RunPlayer("--desktop --seconds 1 --size 160x120 " + kApplicationFolder,
                                          "DISPLAY=" + display + " SDL_VIDEODRIVER=x11");
    EXPECT_EQ(byFrames.status, 0) << byFrames.output;
    EXPECT_EQ(bySeconds.status, 0) << bySeconds.output;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(ReadPng(shot.string(), width, height, pixels, &error)) << error;
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
}

// A window destroyed under the game by another client (not closed through
// the window manager) ends the run as a closed window does: the game hears
// that it terminates, and the process leaves with status 0 and its last line,
// not at Xlib's first complaint about the window.
TEST(PlayerProcess, AWindowDestroyedUnderTheGameEndsTheRunAsAClosedOne)
{
    if (std::system("command -v Xvfb > /dev/null && command -v xdotool > /dev/null") != 0)
        GTEST_FAIL() << "Xvfb or xdotool is not installed";
    OwnXvfb xvfb;
    ASSERT_TRUE(StartOwnXvfb(xvfb)) << "Xvfb did not start";
    const ScopedTempFolder folder("orvex-host");
    const fs::path output = folder / "player.out";
    // The window, the screen's only one, is destroyed once it is shown; a run
    // it never reaches ends after its minute as "time up", and one stuck on
    // the lost window is killed after two: both fail.
    const std::string script =
        PlayerInTheBackground(xvfb, folder, 60, output) +
        " window=$(timeout 60 xdotool search --sync --onlyvisible --class orvex-player 2> /dev/null | head -n 1);"
        " [ -n \"$window\" ] && xdotool getwindowname $window && xdotool windowclose $window > /dev/null 2>&1;"
        " wait $player; echo $?";
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // A game without a product name of its own is named by its folder.
    char title[256] = {};
    char status[32] = {};
    const bool named = std::fgets(title, sizeof(title), pipe) != nullptr;
    const bool answered = named && std::fgets(status, sizeof(status), pipe) != nullptr;
    pclose(pipe);
    std::ifstream in(output);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(answered) << text;
    EXPECT_EQ(std::string(title), fs::path(kApplicationFolder).filename().string() + "\n");
    EXPECT_EQ(std::atoi(status), 0) << text;
    EXPECT_EQ(text.find("X Error"), std::string::npos) << text;
    EXPECT_NE(text.find("-> applicationWillTerminate()"), std::string::npos) << text;
    const std::size_t last = text.rfind("orvex-player: quit after ");
    ASSERT_NE(last, std::string::npos) << text;
    EXPECT_NE(text.find(" s wall time): window closed\n", last), std::string::npos) << text.substr(last);
}

// The screen keeps no picture of a hidden window: a paused game (its window
// lost the focus as it was hidden) draws its picture again once it is shown,
// instead of leaving it black until the focus comes back.
TEST(PlayerProcess, APausedWindowShownAgainShowsItsPictureAgain)
{
    if (std::system("command -v Xvfb > /dev/null && command -v xdotool > /dev/null && command -v import > /dev/null") !=
        0)
        GTEST_FAIL() << "Xvfb, xdotool or ImageMagick is not installed";
    OwnXvfb xvfb;
    ASSERT_TRUE(StartOwnXvfb(xvfb)) << "Xvfb did not start";
    const ScopedTempFolder folder("orvex-host");
    const fs::path output = folder / "player.out";
    // Each wait is for something the run does by itself, each bounded by a
    // minute; "drawn" says the window holds a picture that is not all black.
    const std::string script =
        PlayerInTheBackground(xvfb, folder, 90, output) +
        " drawn() { [ \"$(import -window $window png:- 2> /dev/null | convert - -format '%[fx:maxima>0]' info: 2> "
        "/dev/null)\" = 1 ]; };"
        " until_true() { n=0; until \"$@\"; do n=$((n+1)); [ $n -gt 600 ] && return 1; sleep 0.1; done; };"
        " logged() { grep -q \"$1\" " +
        output.string() +
        "; };"
        " window=$(timeout 60 xdotool search --sync --onlyvisible --class orvex-player 2> /dev/null | head -n 1);"
        " [ -n \"$window\" ] && until_true drawn && xdotool windowfocus $window && xdotool windowunmap $window &&"
        " until_true logged applicationWillResignActive && xdotool windowmap $window &&"
        " until_true logged applicationWillEnterForeground && until_true drawn && echo shown again;"
        " xdotool windowclose $window > /dev/null 2>&1; wait $player";
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char said[64] = {};
    const bool answered = std::fgets(said, sizeof(said), pipe) != nullptr;
    pclose(pipe);
    std::ifstream in(output);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(answered) << text;
    EXPECT_EQ(std::string(said), "shown again\n") << text;
    EXPECT_EQ(text.find("applicationDidBecomeActive", text.find("applicationWillResignActive")), std::string::npos)
        << "the focus came back, so the picture proves nothing\n"
        << text;
}

// In a window the first draw states are drawn ahead as well (on a context
// of the window's display), and change nothing either.
TEST(PlayerProcess, FirstDrawStatesDrawnAheadInAWindowChangeNeitherTheFirstPictureNorTheLog)
{
    if (std::system("command -v Xvfb > /dev/null") != 0)
        GTEST_FAIL() << "Xvfb is not installed";
    OwnXvfb xvfb;
    ASSERT_TRUE(StartOwnXvfb(xvfb)) << "Xvfb did not start";
    ExpectFirstDrawStatesToChangeNothing("--desktop", "DISPLAY=" + xvfb.display + " SDL_VIDEODRIVER=x11", false);
}

TEST(PlayerProcess, ExportsOnlyTheFunctionsScriptsCallByName)
{
    const std::string command = std::string("nm -D --defined-only ") + ORVEX_PLAYER_EXECUTABLE;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512];
    std::vector<std::string> exported;
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        std::string text(line);
        const std::size_t name = text.rfind(' ');
        // Local symbols may sit in the dynamic table when a library defines
        // the same name (an inline function of the C++ library); they are not exported.
        const char type = name >= 2 ? text[name - 1] : 'T';
        if (type == 't' || type == 'd' || type == 'b' || type == 'r')
            continue;
        text = text.substr(name + 1, text.find_first_of("@\n", name + 1) - name - 1);
        const bool allocation = text.rfind("_Znw", 0) == 0 || text.rfind("_Zna", 0) == 0 ||
                                text.rfind("_Zdl", 0) == 0 || text.rfind("_Zda", 0) == 0;
        // Sanitizer builds add their runtime's variables.
        const bool sanitizer = text.rfind("__asan", 0) == 0 || text.rfind("__ubsan", 0) == 0 ||
                               text.rfind("__lsan", 0) == 0 || text.rfind("__tsan", 0) == 0;
        if (text != "stdout" && text != "stderr" && text != "stdin" && !allocation && !sanitizer)
            exported.push_back(text);
    }
    EXPECT_EQ(pclose(pipe), 0);
    // Besides the global allocation functions, only the names scripts call
    // (listed in the linker's version script) leave the executable, and all of them do.
    std::ifstream map(ORVEX_EXPORTED_FUNCTIONS_MAP);
    std::vector<std::string> listed;
    for (std::string entry; std::getline(map, entry);)
    {
        entry.erase(0, entry.find_first_not_of(" \t"));
        if (entry.size() > 1 && (entry[0] == '_' || std::isalpha(static_cast<unsigned char>(entry[0]))) &&
            entry.back() == ';' && entry.find(':') == std::string::npos && entry.find('*') == std::string::npos)
            listed.push_back(entry.substr(0, entry.size() - 1));
    }
    std::sort(exported.begin(), exported.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(exported, listed);
}

} // namespace

} // namespace Orvex
