/*
 * Exercises camera listing, preset choice, frame capture and pixel conversion without camera
 * hardware. Most capture tests install a scripted provider, run a capture against it and compare
 * the pixels, flags or messages that come out. The installed provider is shared state, so the
 * fixture resets it after each camera test. Providers are locals declared before the capture that
 * uses them, so the capture is destroyed first. The format tests need no provider and check the
 * converter against hand-computed bytes.
 */
#include "platform/camera/CameraCapture.h"
#include "platform/camera/CameraDevices.h"
#include "platform/camera/CameraProvider.h"
#include "platform/camera/CapturePresets.h"
#include "platform/camera/FrameFormats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace platform::camera
{
namespace
{
// Devices of given names; accepts the presets not listed as refused; draws
// pixel (x, y) of every frame as the value y * 1000 + x. Opening fails while
// `opens` is false; the devices fail from frame `failsAtFrame` on.
class ListedCameras : public CameraProvider
{
public:
    explicit ListedCameras(std::vector<CameraDeviceInfo> devices, std::vector<int> refused = {})
        : m_Devices(std::move(devices)), m_Refused(std::move(refused))
    {
    }
    std::vector<CameraDeviceInfo> Devices() const override { return m_Devices; }
    bool OpensDevice(int) const override { return opens; }
    std::string DeviceFailure(int, std::uint64_t frame) const override
    {
        // A threshold rather than a single frame: once reached, later frames fail too, which lets
        // a restarted capture fail again.
        return frame >= failsAtFrame ? "The camera was disconnected." : "";
    }
    bool AcceptsPreset(int, int preset) const override
    {
        // Refusals go by preset index and ignore the device, so they hold for whichever device is
        // asked about.
        for (int refused : m_Refused)
            if (refused == preset)
                return false;
        return true;
    }
    void DrawFrame(int, std::uint64_t, int width, int height, std::uint8_t* bgra, int rowBytes) const override
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // The value names its source position, so a test can tell from one pixel which row
                // and column it came from. That stays unambiguous while widths are at most 1000;
                // the frames checked here are 192 and 352 wide.
                const std::uint32_t value = static_cast<std::uint32_t>(y * 1000 + x);
                // Copies the number as the four raw bytes of a pixel. Tests read it back as a
                // 32-bit value, so byte order and colour channels play no part.
                std::memcpy(bgra + y * rowBytes + x * 4, &value, 4);
            }
    }

    bool opens = true;
    // The default is the largest frame number, so in practice no frame fails unless a test lowers
    // it.
    std::uint64_t failsAtFrame = UINT64_MAX;

private:
    std::vector<CameraDeviceInfo> m_Devices;
    std::vector<int> m_Refused;
};

class CameraTest : public testing::Test
{
protected:
    // The provider a test installed was a local of its body and is already destroyed here.
    // Resetting also matters to tests that install none and run on the default.
    void TearDown() override { SetCameraProvider(nullptr); }
};

TEST_F(CameraTest, RepeatedNamesGetAttemptNumbersAppended)
{
    const ListedCameras cameras({{"N", false}, {"N", true}, {"N", false}, {"Other", false}});
    SetCameraProvider(&cameras);
    std::vector<CameraDeviceRecord> list;
    ListCameraDevices(list);
    ASSERT_EQ(4u, list.size());
    EXPECT_EQ("N", list[0].name);
    EXPECT_EQ("N 1", list[1].name);
    EXPECT_EQ(1, list[1].frontFacing);
    // The third "N" first becomes "N 1", which is taken as well. The next number is appended to
    // that attempt, not to the original name, hence "N 1 2" rather than "N 2".
    EXPECT_EQ("N 1 2", list[2].name);
    EXPECT_EQ("Other", list[3].name);
}

TEST_F(CameraTest, LookupByNameAndFirstDevice)
{
    const ListedCameras cameras({{"Front", true}, {"Back", false}});
    SetCameraProvider(&cameras);
    std::string error;
    EXPECT_EQ(1, FindCameraDevice("Back", error));
    EXPECT_EQ(0, FindCameraDevice("", error));
    EXPECT_EQ(-1, FindCameraDevice("Side", error));
    EXPECT_EQ("Cannot find webcam device Side.", error);

    const NullCameraProvider none;
    SetCameraProvider(&none);
    // Drops the message of the "Side" lookup, so the text checked below must come from the lookup
    // without devices.
    error.clear();
    EXPECT_EQ(-1, FindCameraDevice("", error));
    // Position 0 means the message starts with this sentence; more text may follow it.
    EXPECT_EQ(0u, error.find("No available webcams are found."));
}

TEST_F(CameraTest, PresetIsTheClosestAcceptedWidth)
{
    const struct
    {
        int requestedWidth;
        std::vector<int> refused;
        // Refusing index 1 for 500 leaves 640 (140 off) ahead of 192 (308 off). With indices 0 to
        // 4 refused the answer is -1, although this provider would accept 5 and 6: the choice
        // never asks about them.
        int expected;
    } cases[] = {
        {500, {}, 1}, {500, {1}, 2}, {10000, {}, 4}, {10000, {4}, 3}, {0, {}, 0}, {640, {0, 1, 2, 3, 4}, -1},
    };
    for (const auto& c : cases)
    {
        // Not installed as the provider; the choice reaches it only through the lambda below.
        const ListedCameras cameras({{"Cam", false}}, c.refused);
        EXPECT_EQ(c.expected,
                  ChooseCapturePreset(c.requestedWidth, [&](int preset) { return cameras.AcceptsPreset(0, preset); }))
            << c.requestedWidth;
    }
    EXPECT_EQ(480, GetCapturePreset(1).width);
    EXPECT_EQ(360, GetCapturePreset(1).height);
}

TEST_F(CameraTest, FramesAreCopiedBottomUpWithASparePixelPerRowWithoutNonPowerOfTwo)
{
    const ListedCameras cameras({{"Cam", false}});
    SetCameraProvider(&cameras);
    CameraCapture capture;
    // Only device 0 exists, so index 1 must fail, and the same object must still initialise with a
    // valid index afterwards.
    EXPECT_FALSE(capture.InitCapture(1, 192, 144, 30, true));
    ASSERT_TRUE(capture.InitCapture(0, 192, 144, 30, true));
    EXPECT_TRUE(capture.NeedInitTexture());

    // The false passed to InitTexture says that sizes other than powers of two are not supported,
    // which widens each destination row by one pixel.
    const int stride = 193; // 192 is not a power of two
    // One row more than the 144 of the frame, filled with a marker that no drawn pixel equals, so
    // that a stray write shows.
    std::vector<std::uint32_t> destination(static_cast<std::size_t>(stride) * 145, 0xDEADBEEFu);
    capture.InitTexture(destination.data(), 145, false);
    EXPECT_FALSE(capture.NeedInitTexture());
    // Captures one frame directly, with no Start, so the checks need no waiting.
    capture.CaptureFrame();

    EXPECT_TRUE(capture.IsUpdated());
    EXPECT_EQ(192, capture.Width());
    EXPECT_EQ(144, capture.Height());
    EXPECT_EQ(143u * 1000u, destination[0]);           // the top source row lands at the bottom
    EXPECT_EQ(143u * 1000u + 191u, destination[191]);  // with its last pixel
    EXPECT_EQ(0xDEADBEEFu, destination[192]);          // the spare pixel is left alone
    // Row 143 of the destination holds source row 0, so column 5 has the value 0 * 1000 + 5.
    EXPECT_EQ(5u, destination[143 * stride + 5]);      // source row 0 at the top
    EXPECT_EQ(0xDEADBEEFu, destination[144 * stride]); // the row past the frame is untouched
    capture.ClearUpdated();
    EXPECT_FALSE(capture.IsUpdated());
}

TEST_F(CameraTest, FramesNeverGoPastTheDestinationRows)
{
    const ListedCameras cameras({{"Cam", false}});
    SetCameraProvider(&cameras);
    CameraCapture capture;
    ASSERT_TRUE(capture.InitCapture(0, 192, 144, 30, true));
    // Room for eleven rows, though only ten are announced below: the last one is a guard that must
    // keep its marker.
    std::vector<std::uint32_t> destination(192u * 11u, 0xDEADBEEFu);
    capture.InitTexture(destination.data(), 10, true);
    capture.CaptureFrame();
    // A short destination still begins with the bottom source row, so the image loses rows from
    // its top.
    EXPECT_EQ(143u * 1000u, destination[0]);
    EXPECT_EQ(0xDEADBEEFu, destination[192u * 10u]);
}

TEST_F(CameraTest, RunningCaptureDeliversFramesUntilPaused)
{
    // No provider is installed here; device 0 comes from the one in effect after a reset.
    CameraCapture capture;
    ASSERT_TRUE(capture.InitCapture(0, 192, 144, 120, true));
    std::vector<std::uint32_t> destination(192u * 144u);
    capture.InitTexture(destination.data(), 144, true);
    capture.Start();
    // Polls for at least two seconds before giving up, and goes on as soon as a frame arrives, so
    // a slow machine does not fail the test.
    for (int i = 0; i < 400 && !capture.IsUpdated(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    capture.Pause();
    // Pausing must leave the flag of a frame already delivered set.
    EXPECT_TRUE(capture.IsUpdated());
    capture.ClearUpdated();
    // At 120 frames a second a frame takes about 8 ms, so a capture that was still running would
    // have set the flag again within 30 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(capture.IsUpdated());
    capture.Stop();
}

TEST_F(CameraTest, PresetsByName)
{
    const struct
    {
        const char* name;
        int width;
        int height;
    } cases[] = {{"352x288", 352, 288},     {"640x480", 640, 480},       {"1280x720", 1280, 720},
                 {"1920x1080", 1920, 1080}, {"iFrame960x540", 960, 540}, {"Low", 192, 144}};
    for (const auto& c : cases)
    {
        const int index = FindCapturePreset(c.name);
        // Must stop the test on -1, because the lookups below use the index unchecked.
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(c.width, GetCapturePreset(index).width) << c.name;
        EXPECT_EQ(c.height, GetCapturePreset(index).height) << c.name;
    }
    EXPECT_EQ(-1, FindCapturePreset("800x600"));
    EXPECT_EQ(-1, FindCapturePreset(""));
    // The fixed-size presets never win a choice by width.
    EXPECT_EQ(1, ChooseCapturePreset(352, [](int) { return true; })); // "Medium"
    // Both 640 and 1280 are 320 away and the earlier one wins. Index 6 is exactly 960 wide, but
    // lies outside the five presets compared.
    EXPECT_EQ(2, ChooseCapturePreset(960, [](int) { return true; })); // "640x480", first of equals
}

TEST_F(CameraTest, ADeviceThatCannotBeOpenedGivesNoCapture)
{
    ListedCameras cameras({{"Cam", false}});
    cameras.opens = false;
    SetCameraProvider(&cameras);
    CameraCapture capture;
    EXPECT_FALSE(capture.InitCapture(0, 640, 480, 30, false));
    // Starting after a failed InitCapture must be harmless and leave nothing running.
    capture.Start();
    EXPECT_FALSE(capture.IsRunning());
}

TEST_F(CameraTest, PresetByIndexAndTheFrameHandlerSeesFramesAsDrawn)
{
    const int iFrame = FindCapturePreset("iFrame960x540");
    const int small = FindCapturePreset("352x288");
    // The device refuses just this one preset, so the failed SetPreset below is due to the
    // provider and not to the index range.
    const ListedCameras cameras({{"Cam", false}}, {iFrame});
    SetCameraProvider(&cameras);
    CameraCapture capture;
    // A width of 640 selects index 2, the value that must survive the refusals. A frame rate of 0
    // is accepted here.
    ASSERT_TRUE(capture.InitCapture(0, 640, 480, 0, false));
    EXPECT_FALSE(capture.SetPreset(iFrame));
    EXPECT_EQ(2, capture.PresetIndex()); // unchanged by the refusal
    // The count is the first index past the table, so this checks the upper bound.
    EXPECT_FALSE(capture.SetPreset(kDefinedCapturePresetCount));
    ASSERT_TRUE(capture.SetPreset(small));

    int width = 0, height = 0, rowBytes = 0;
    // Both start with values other than the expected ones (0 and 1351), so they match only if the
    // handler ran.
    std::uint32_t first = 1, lastOfSecondRow = 0;
    capture.SetFrameHandler(
        [&](const std::uint8_t* bgra, int w, int h, int stride)
        {
            width = w;
            height = h;
            rowBytes = stride;
            std::memcpy(&first, bgra, 4);
            std::memcpy(&lastOfSecondRow, bgra + stride + (w - 1) * 4, 4);
        });
    // The handler has run by the time this returns, so its results are read without a lock.
    capture.CaptureFrame();
    EXPECT_EQ(352, width);
    EXPECT_EQ(288, height);
    EXPECT_EQ(352 * 4, rowBytes);
    EXPECT_EQ(0u, first); // rows top first, unlike the texture's copy
    // The last pixel of row 1 is at x = 351, which also confirms the stride handed to the handler.
    EXPECT_EQ(1000u + 351u, lastOfSecondRow);
}

TEST_F(CameraTest, AFailingDeviceStopsTheCaptureWhichCanStartAgain)
{
    ListedCameras cameras({{"Cam", false}});
    // Frames 0 and 1 succeed and frame 2 fails, which is why the handler must have counted exactly
    // two.
    cameras.failsAtFrame = 2;
    SetCameraProvider(&cameras);
    CameraCapture capture;
    ASSERT_TRUE(capture.InitCapture(0, 192, 144, 200, false));
    // Guards the list of failures, which the handler fills while the capture runs on its own
    // thread.
    std::mutex mutex;
    std::vector<std::string> failures;
    // Has no lock of its own; the test reads it only after the capture has stopped running.
    int frames = 0;
    capture.SetFrameHandler([&](const std::uint8_t*, int, int, int) { ++frames; });
    capture.SetFailureHandler(
        [&](const std::string& description)
        {
            std::lock_guard<std::mutex> lock(mutex);
            failures.push_back(description);
        });
    capture.Start();
    for (int i = 0; i < 400 && capture.IsRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Ends the test if the wait ran out, since the checks below assume a finished capture.
    ASSERT_FALSE(capture.IsRunning());
    {
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(1u, failures.size());
        EXPECT_EQ("The camera was disconnected.", failures[0]);
    }
    EXPECT_EQ(2, frames);

    // The ended thread is joined on the next start, which fails again at
    // once while the device stays broken; a working device runs again.
    capture.Start();
    for (int i = 0; i < 400 && capture.IsRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(capture.IsRunning());
    // Changed only while no capture is running, because the capture's thread consults this value.
    cameras.failsAtFrame = UINT64_MAX;
    capture.Start();
    EXPECT_TRUE(capture.IsRunning());
    capture.Stop();
    EXPECT_FALSE(capture.IsRunning());
}

TEST(CameraFrameFormats, BiPlanarVideoRangeFromBGRA)
{
    // One 2 x 2 block per colour, hand-computed with the BT.601 video-range
    // matrix: {B, G, R} -> Y, Cb, Cr.
    const struct
    {
        // The first three follow the byte order of a BGRA pixel, so red is written {0, 0, 255}.
        // Its Y is (66 * 255 + 128) >> 8 = 66, plus 16 is 82; its Cb is -9562 >> 8 = -38, plus 128
        // is 90.
        std::uint8_t b, g, r;
        std::uint8_t y, cb, cr;
    } cases[] = {
        {0, 0, 0, 16, 128, 128},  {255, 255, 255, 235, 128, 128}, {0, 0, 255, 82, 90, 240},
        {0, 255, 0, 144, 54, 34}, {255, 0, 0, 41, 240, 110},      {128, 128, 128, 126, 128, 128},
    };
    for (const auto& c : cases)
    {
        const std::uint8_t pixel[4] = {c.b, c.g, c.r, 255};
        std::vector<std::uint8_t> bgra;
        // Four equal pixels make the block's mean the colour itself, so the chroma bytes test the
        // matrix and not the averaging.
        for (int i = 0; i < 4; ++i)
            bgra.insert(bgra.end(), pixel, pixel + 4);
        // Four Y bytes and one Cb, Cr pair.
        ASSERT_EQ(6u, YCbCr420BiPlanarSize(2, 2));
        std::vector<std::uint8_t> out(6, 0);
        ConvertBGRAToYCbCr420BiPlanar(bgra.data(), 2, 2, 8, out.data());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.y, out[static_cast<std::size_t>(i)]) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(c.cb, out[4]) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(c.cr, out[5]) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(CameraFrameFormats, PlanesFollowEachOtherAndOddEdgesRoundUp)
{
    EXPECT_EQ(640u * 480u * 3u / 2u, YCbCr420BiPlanarSize(640, 480));
    // Fifteen Y bytes, then 5 x 3 rounds up to 3 x 2 blocks of two bytes each: 27 in all.
    EXPECT_EQ(15u + 3u * 2u * 2u, YCbCr420BiPlanarSize(5, 3));
    EXPECT_EQ(0u, YCbCr420BiPlanarSize(0, 480));

    // 3 x 3 with a row stride wider than the pixels: white with a blue right
    // column and bottom row. The chroma blocks on the edges hold two blue
    // pixels or one, and their mean is taken over those alone.
    const int width = 3, height = 3, rowBytes = 16;
    // Each row has 12 bytes of pixels and 4 of padding. The padding keeps this filler, so a
    // converter that ignored the stride would give wrong colours.
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(rowBytes * height), 0xAB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool edge = x == 2 || y == 2;
            std::uint8_t* pixel = &bgra[static_cast<std::size_t>(y * rowBytes + x * 4)];
            pixel[0] = 255;
            // Blue is 255 in both cases; clearing green and red turns white into pure blue.
            pixel[1] = pixel[2] = edge ? 0 : 255;
            pixel[3] = 255;
        }
    // The frame takes 9 + 2 * 2 * 2 = 17 bytes; the extra one is a guard.
    std::vector<std::uint8_t> out(YCbCr420BiPlanarSize(width, height) + 1, 0x5A);
    ConvertBGRAToYCbCr420BiPlanar(bgra.data(), width, height, rowBytes, out.data());
    // Only the first block is white and gives 128, 128. The other three hold 2, 2 and 1 blue
    // pixels and give 240, 110; dividing by 4 regardless would darken them and change these
    // values.
    const std::uint8_t expected[17] = {235, 235, 41,  235, 235, 41,  41,  41, 41, // Y
                                       128, 128, 240, 110, 240, 110, 240, 110};   // Cb Cr per block
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(expected[i], out[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(0x5A, out[17]); // nothing written past the frame
}

} // namespace
} // namespace platform::camera
