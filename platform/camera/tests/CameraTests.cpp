#include "platform/camera/CameraCapture.h"
#include "platform/camera/CameraDevices.h"
#include "platform/camera/CameraProvider.h"
#include "platform/camera/CapturePresets.h"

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
// pixel (x, y) of every frame as the value y * 1000 + x.
class ListedCameras : public CameraProvider
{
public:
    explicit ListedCameras(std::vector<CameraDeviceInfo> devices, std::vector<int> refused = {})
        : m_Devices(std::move(devices)), m_Refused(std::move(refused))
    {
    }
    std::vector<CameraDeviceInfo> Devices() const override { return m_Devices; }
    bool AcceptsPreset(int, int preset) const override
    {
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
                const std::uint32_t value = static_cast<std::uint32_t>(y * 1000 + x);
                std::memcpy(bgra + y * rowBytes + x * 4, &value, 4);
            }
    }

private:
    std::vector<CameraDeviceInfo> m_Devices;
    std::vector<int> m_Refused;
};

class CameraTest : public testing::Test
{
protected:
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
    error.clear();
    EXPECT_EQ(-1, FindCameraDevice("", error));
    EXPECT_EQ(0u, error.find("No available webcams are found."));
}

TEST_F(CameraTest, PresetIsTheClosestAcceptedWidth)
{
    const struct
    {
        int requestedWidth;
        std::vector<int> refused;
        int expected;
    } cases[] = {
        {500, {}, 1}, {500, {1}, 2}, {10000, {}, 4}, {10000, {4}, 3}, {0, {}, 0}, {640, {0, 1, 2, 3, 4}, -1},
    };
    for (const auto& c : cases)
    {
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
    EXPECT_FALSE(capture.InitCapture(1, 192, 144, 30, true));
    ASSERT_TRUE(capture.InitCapture(0, 192, 144, 30, true));
    EXPECT_TRUE(capture.NeedInitTexture());

    const int stride = 193; // 192 is not a power of two
    std::vector<std::uint32_t> destination(static_cast<std::size_t>(stride) * 145, 0xDEADBEEFu);
    capture.InitTexture(destination.data(), 145, false);
    EXPECT_FALSE(capture.NeedInitTexture());
    capture.CaptureFrame();

    EXPECT_TRUE(capture.IsUpdated());
    EXPECT_EQ(192, capture.Width());
    EXPECT_EQ(144, capture.Height());
    EXPECT_EQ(143u * 1000u, destination[0]);           // the top source row lands at the bottom
    EXPECT_EQ(143u * 1000u + 191u, destination[191]);  // with its last pixel
    EXPECT_EQ(0xDEADBEEFu, destination[192]);          // the spare pixel is left alone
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
    std::vector<std::uint32_t> destination(192u * 11u, 0xDEADBEEFu);
    capture.InitTexture(destination.data(), 10, true);
    capture.CaptureFrame();
    EXPECT_EQ(143u * 1000u, destination[0]);
    EXPECT_EQ(0xDEADBEEFu, destination[192u * 10u]);
}

TEST_F(CameraTest, RunningCaptureDeliversFramesUntilPaused)
{
    CameraCapture capture;
    ASSERT_TRUE(capture.InitCapture(0, 192, 144, 120, true));
    std::vector<std::uint32_t> destination(192u * 144u);
    capture.InitTexture(destination.data(), 144, true);
    capture.Start();
    for (int i = 0; i < 400 && !capture.IsUpdated(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    capture.Pause();
    EXPECT_TRUE(capture.IsUpdated());
    capture.ClearUpdated();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(capture.IsUpdated());
    capture.Stop();
}

} // namespace
} // namespace platform::camera
