// The sample title screen in the headless player, driven by scripted input
// files: a touch held on the "Race" push button shows the pressed tint, and
// after the release the button's listener has run once and the selected
// button shows the highlighted tint; drags move the laps slider and scroll
// the track list.

#include "tests/support/engine/ScopedTempFolder.h"
#include "tools/imagecompare/ImageCompare.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>

namespace Orvex
{
namespace
{
// The "Race" button's colour and a point of it left of its caption, in
// screen pixels (top row first) at the title screen's 320 x 240.
constexpr float kButtonColour[3] = {0.9f, 0.3f, 0.25f};
constexpr int kProbeX = 75;
constexpr int kProbeY = 200;
// The default state colours of the controls (grey levels of 255).
constexpr float kPressed = 200.0f / 255.0f;
constexpr float kHighlighted = 245.0f / 255.0f;
constexpr float kNormal = 1.0f;
constexpr int kTolerance = 3;

// Frames of a thirtieth of a second: pressed at 5, the fade of 0.1 s is over
// by 10 while the touch is still down; released at 14, highlighted by 20.
constexpr const char* kInput = "# A tap held on the Race button.\n"
                               "5 touch 1 began 96 210\n"
                               "14 touch 1 ended 96 210\n";

struct PlayerRun
{
    int status = -1;
    std::string output;
};

PlayerRun RunPlayer(const std::string& work, const std::string& arguments)
{
    const std::string command = "ORVEX_DATA_HOME=" + work + "/home " ORVEX_TEST_PLAYER " --headless --fixed-step 0.0333333333 --size 320x240 " +
                                arguments + " " ORVEX_TEST_APPLICATION " 2>&1";
    PlayerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe) != nullptr)
        run.output += buffer.data();
    run.status = pclose(pipe);
    return run;
}

RgbaImage Read(const std::string& path)
{
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(ReadRgbaImage(path, image, error)) << error;
    return image;
}

std::array<int, 3> PixelAt(const RgbaImage& image, int x, int y)
{
    if (image.width <= x || image.height <= y)
        return {-1, -1, -1};
    const std::size_t at = (std::size_t(y) * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

std::array<int, 3> PixelAt(const std::string& path)
{
    return PixelAt(Read(path), kProbeX, kProbeY);
}

// Pixels of the rectangle [x0, x1) x [y0, y1) that differ between two pictures.
int ChangedPixels(const RgbaImage& a, const RgbaImage& b, int x0, int y0, int x1, int y1)
{
    int changed = 0;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const std::array<int, 3> p = PixelAt(a, x, y);
            const std::array<int, 3> q = PixelAt(b, x, y);
            for (int c = 0; c < 3; ++c)
            {
                if (std::abs(p[c] - q[c]) > kTolerance)
                {
                    ++changed;
                    break;
                }
            }
        }
    }
    return changed;
}

void ExpectTint(const std::array<int, 3>& pixel, float tint, const char* what)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(pixel[c], kButtonColour[c] * tint * 255.0f, kTolerance) << what << ", channel " << c;
}

int CountOf(const std::string& text, const std::string& line)
{
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

TEST(TitleScreenPushButton, AHeldTouchShowsThePressedTintAndTheReleaseClicksOnce)
{
    const engine_test::ScopedTempFolder work("orvex-push-button");
    const std::string input = work.Path() + "/press.input";
    std::ofstream(input) << kInput;
    const std::string before = work.Path() + "/before.png";
    const std::string held = work.Path() + "/held.png";
    const std::string released = work.Path() + "/released.png";

    const PlayerRun run = RunPlayer(work.Path(), "--frames 20 --input " + input + " --screenshot 4:" + before +
                                                     " --screenshot 10:" + held + " --screenshot 20:" + released);
    ASSERT_EQ(0, run.status) << run.output;

    ExpectTint(PixelAt(before), kNormal, "before the press");
    ExpectTint(PixelAt(held), kPressed, "0.17 s into the press");
    ExpectTint(PixelAt(released), kHighlighted, "after the release, selected");
    EXPECT_EQ(1, CountOf(run.output, "Title screen: Ready to race")) << run.output;
}

// A drag from the slider's handle to beyond its right end, then a drag up
// on the track list (touches in view points, top left origin).
constexpr const char* kDrags = "5 touch 1 began 116 166\n"
                               "6 touch 1 moved 130 166\n"
                               "7 touch 1 moved 150 166\n"
                               "8 touch 1 moved 175 166\n"
                               "9 touch 1 ended 175 166\n"
                               "12 touch 2 began 90 120\n"
                               "13 touch 2 moved 90 110\n"
                               "14 touch 2 moved 90 100\n"
                               "15 touch 2 moved 90 90\n"
                               "16 touch 2 ended 90 90\n";

TEST(TitleScreenPushButton, DragsMoveTheLapsSliderAndScrollTheTrackList)
{
    const engine_test::ScopedTempFolder work("orvex-title-drags");
    const std::string input = work.Path() + "/drags.input";
    std::ofstream(input) << kDrags;
    const std::string shots[3] = {work.Path() + "/start.png", work.Path() + "/slid.png", work.Path() + "/scrolled.png"};
    const PlayerRun run = RunPlayer(work.Path(), "--frames 30 --input " + input + " --screenshot 4:" + shots[0] +
                                                     " --screenshot 11:" + shots[1] + " --screenshot 30:" + shots[2]);
    ASSERT_EQ(0, run.status) << run.output;
    const RgbaImage start = Read(shots[0]), slid = Read(shots[1]), scrolled = Read(shots[2]);

    // Near the slider's right end: the track's colour at 3 of 1..5 laps, the fill's at 5.
    const std::array<int, 3> track = PixelAt(start, 140, 166);
    const std::array<int, 3> fill = PixelAt(slid, 140, 166);
    EXPECT_NEAR(51, track[0], kTolerance);
    EXPECT_NEAR(77, track[2], kTolerance);
    EXPECT_NEAR(255, fill[0], kTolerance);
    EXPECT_NEAR(51, fill[2], kTolerance);

    // The opaque list changes only when it is scrolled.
    EXPECT_EQ(0, ChangedPixels(start, slid, 36, 77, 144, 155));
    EXPECT_GT(ChangedPixels(slid, scrolled, 36, 77, 144, 155), 200);
}

} // namespace
} // namespace Orvex
