#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/CameraController.h"
#include "cloud/framework/pf/CameraListener.h"
#include "cloud/framework/pf/CameraPreview.h"
#include "cloud/framework/pf/internal/CameraQueue.h"
#include "cloud/framework/pf/internal/CaptureSession.h"
#include "platform/camera/CameraProvider.h"
#include "platform/camera/CapturePresets.h"
#include "platform/views/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using pf::Camera;
using pf::CameraController;

// Cameras of given positions that draw every frame in one BGRA colour; they
// can refuse to open, refuse presets and fail from a given frame on.
class TestCameras final : public platform::camera::CameraProvider
{
public:
    explicit TestCameras(std::vector<platform::camera::CameraDeviceInfo> devices) : devices(std::move(devices)) {}

    std::vector<platform::camera::CameraDeviceInfo> Devices() const override { return devices; }
    bool OpensDevice(int) const override { return opens; }
    bool AcceptsPreset(int, int preset) const override
    {
        return std::find(refused.begin(), refused.end(), preset) == refused.end();
    }
    std::string DeviceFailure(int, std::uint64_t frame) const override
    {
        return frame >= failsAtFrame.load() ? "The camera was disconnected." : "";
    }
    void DrawFrame(int, std::uint64_t, int width, int height, std::uint8_t* bgra, int rowBytes) const override
    {
        ++drawn;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::memcpy(bgra + y * rowBytes + x * 4, colour, 4);
    }

    std::vector<platform::camera::CameraDeviceInfo> devices;
    bool opens = true;
    std::vector<int> refused;
    std::atomic<std::uint64_t> failsAtFrame{UINT64_MAX};
    std::uint8_t colour[4] = {0, 0, 255, 255}; // red
    // A frame is handed on before the next is drawn.
    mutable std::atomic<std::uint64_t> drawn{0};
};

struct Recorder : pf::CameraListener
{
    struct Frame
    {
        int size, width, height;
        std::vector<unsigned char> head; // Y of the first pixel, then Cb, Cr of the first block
    };
    std::vector<std::pair<int, std::string>> statuses;
    std::vector<Frame> frames;

    void onCameraFrame(unsigned char* data, int size, int width, int height) override
    {
        const std::size_t luma = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        frames.push_back({size, width, height, {data[0], data[luma], data[luma + 1]}});
    }
    void onCameraStatus(int status, const std::string& message) override { statuses.emplace_back(status, message); }
};

class FakeView final : public pf::CameraViewController
{
public:
    void addPreviewLayer(const std::shared_ptr<pf::CameraPreviewLayer>& layer) override
    {
        std::erase(layers, layer);
        layers.push_back(layer);
    }
    void removePreviewLayer(const pf::CameraPreviewLayer& layer) override
    {
        ++removals;
        std::erase_if(layers, [&](const auto& shown) { return shown.get() == &layer; });
    }
    std::vector<std::shared_ptr<pf::CameraPreviewLayer>> layers;
    int removals = 0;
};

class FakeApp final : public pf::CameraAppController
{
public:
    pf::CameraViewController* getViewController() override { return &view; }
    bool isAllowedDeviceOrientation(int orientation) override
    {
        return std::find(refused.begin(), refused.end(), orientation) == refused.end();
    }
    int statusBarOrientation() override { return statusBar; }

    FakeView view;
    std::vector<int> refused;
    int statusBar = 1;
};

class PfCamera : public testing::Test
{
protected:
    void SetUp() override { pf::setCameraAppController(&app); }

    void TearDown() override
    {
        // Sessions closed by the tests go on the queue; the provider stays
        // until they are gone.
        settle();
        platform::camera::SetCameraProvider(nullptr);
        pf::setCameraAppController(nullptr);
        platform::SetMainScreenScale(1.0f);
    }

    // Installs cameras that live until the queue has let go of every
    // session (capture threads draw with them until then).
    TestCameras& useCameras(std::vector<platform::camera::CameraDeviceInfo> devices)
    {
        m_cameras.push_back(std::make_unique<TestCameras>(std::move(devices)));
        platform::camera::SetCameraProvider(m_cameras.back().get());
        return *m_cameras.back();
    }

    // The queue's work done and its statuses delivered.
    static void settle()
    {
        pf::internal::CameraQueue::shared().sync([] {});
        lang::event::process(0.0f);
    }

    // Runs the main queue until the recorder holds a frame that passes.
    static bool waitForFrame(Recorder& recorder, const std::function<bool(const Recorder::Frame&)>& passes)
    {
        for (int i = 0; i < 2500; ++i)
        {
            lang::event::process(0.0f);
            if (!recorder.frames.empty() && passes(recorder.frames.back()))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static bool anyFrame(const Recorder::Frame&) { return true; }

    FakeApp app;
    Recorder recorder;

private:
    std::vector<std::unique_ptr<TestCameras>> m_cameras;
};

TEST(PfCameraOrientation, OnlyTheFourUprightOrientationsSurvive)
{
    const struct
    {
        int in, out;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 1}, {5, 1}, {6, 1}, {-1, 1}, {7, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.out, CameraController::convertDeviceOrientation(c.in)) << c.in;
        EXPECT_EQ(c.out, CameraController::convertInterfaceOrientation(c.in)) << c.in;
    }
}

TEST_F(PfCamera, DevicesByPosition)
{
    const struct
    {
        std::vector<platform::camera::CameraDeviceInfo> devices;
        int position;
        int expectedIndex; // -1: no device
        int expectedPosition;
    } cases[] = {
        {{{"Back", false}}, Camera::POSITION_FRONT, 0, Camera::POSITION_BACK}, // only a back camera
        {{{"Front", true}, {"Back", false}}, Camera::POSITION_UNSPECIFIED, 0, Camera::POSITION_FRONT},
        {{{"Front", true}, {"Back", false}}, Camera::POSITION_BACK, 1, Camera::POSITION_BACK},
        {{{"Front", true}, {"Back", false}}, Camera::POSITION_FRONT, 0, Camera::POSITION_FRONT},
        {{{"A", false}, {"B", false}}, Camera::POSITION_FRONT, 1, Camera::POSITION_BACK}, // the last one
        {{}, Camera::POSITION_UNSPECIFIED, -1, 0},
    };
    for (const auto& c : cases)
    {
        useCameras(c.devices);
        const auto device = CameraController::getCameraDeviceWithPosition(c.position);
        if (c.expectedIndex < 0)
        {
            EXPECT_FALSE(device.has_value());
            continue;
        }
        ASSERT_TRUE(device.has_value());
        EXPECT_EQ(c.expectedIndex, device->index);
        EXPECT_EQ(c.expectedPosition, device->position);
    }
    platform::camera::SetCameraProvider(nullptr);
    const auto synthetic = CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK);
    ASSERT_TRUE(synthetic.has_value());
    EXPECT_EQ("Synthetic Camera", synthetic->name);
}

TEST_F(PfCamera, OpenReportsSuccessAndDeliversFramesAsBiPlanarVideoRange)
{
    useCameras({{"Back", false}});
    CameraController controller(&recorder);
    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
    ASSERT_TRUE(waitForFrame(recorder, anyFrame));
    const std::pair<int, std::string> initialized{Camera::STATUS_OK, "Camera successfully initialized"};
    ASSERT_EQ(1u, recorder.statuses.size());
    EXPECT_EQ(initialized, recorder.statuses[0]);

    const Recorder::Frame& frame = recorder.frames.back();
    EXPECT_EQ(640, frame.width);
    EXPECT_EQ(480, frame.height);
    EXPECT_EQ(640 * 480 * 3 / 2, frame.size);
    EXPECT_EQ((std::vector<unsigned char>{82, 90, 240}), frame.head); // red: Y, Cb, Cr
    EXPECT_TRUE(controller.captureSession()->isRunning());

    controller.close();
    EXPECT_EQ(nullptr, controller.captureSession());
    settle();
    const std::size_t frames = recorder.frames.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    lang::event::process(0.0f);
    EXPECT_EQ(frames, recorder.frames.size());
    EXPECT_EQ(1u, recorder.statuses.size());
}

TEST_F(PfCamera, FramesComeFromTheSharedSyntheticCamera)
{
    CameraController controller(&recorder);
    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_UNSPECIFIED));
    ASSERT_TRUE(waitForFrame(recorder, anyFrame));
    const Recorder::Frame first = recorder.frames.back();
    // The test pattern moves from frame to frame.
    ASSERT_TRUE(waitForFrame(recorder, [&](const Recorder::Frame& frame) { return frame.head != first.head; }));
    EXPECT_EQ(640 * 480 * 3 / 2, recorder.frames.back().size);
    controller.close();
}

TEST_F(PfCamera, LateFramesAreDroppedNotQueued)
{
    TestCameras& cameras = useCameras({{"Back", false}});
    CameraController controller(&recorder);
    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
    ASSERT_TRUE(waitForFrame(recorder, anyFrame));
    // Several frames are captured while the main thread is away; one pass
    // gets only the one that waited. The third frame drawn from here means
    // two were handed on, whatever the machine's speed.
    const std::uint64_t seen = cameras.drawn;
    for (int i = 0; i < 30000 && cameras.drawn < seen + 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GE(cameras.drawn, seen + 3);
    const std::size_t before = recorder.frames.size();
    lang::event::process(0.0f);
    EXPECT_EQ(before + 1, recorder.frames.size());
    controller.close();
}

TEST_F(PfCamera, ResolutionsOfferedAndSelected)
{
    TestCameras& cameras = useCameras({{"Back", false}});
    cameras.refused = {platform::camera::FindCapturePreset("1920x1080")};
    CameraController controller(&recorder);
    EXPECT_TRUE(controller.getSupportedImageResolutions().empty());
    // Without a session the preset cannot be taken.
    EXPECT_TRUE(controller.setImageResolution("640x480"));
    settle();
    ASSERT_EQ(1u, recorder.statuses.size());
    EXPECT_EQ(std::make_pair(1, std::string("Setting camera resolution failed")), recorder.statuses[0]);
    recorder.statuses.clear();

    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
    settle();
    const std::vector<Camera::Size> offered = {{352, 288}, {640, 480}, {1280, 720}, {960, 540}};
    EXPECT_EQ(offered, controller.getSupportedImageResolutions());

    EXPECT_FALSE(controller.setImageResolution("800x600"));
    EXPECT_FALSE(controller.setImageResolution("iFrame960x540"));
    EXPECT_TRUE(controller.setImageResolution("960x540"));
    ASSERT_TRUE(waitForFrame(recorder, [](const Recorder::Frame& frame) { return frame.width == 960; }));
    EXPECT_EQ(540, recorder.frames.back().height);
    EXPECT_EQ(960 * 540 * 3 / 2, recorder.frames.back().size);

    EXPECT_TRUE(controller.setImageResolution("1920x1080"));
    settle();
    ASSERT_EQ(2u, recorder.statuses.size());
    EXPECT_EQ(Camera::STATUS_OK, recorder.statuses[0].first);
    EXPECT_EQ(std::make_pair(1, std::string("Setting camera resolution failed")), recorder.statuses[1]);
    EXPECT_EQ(platform::camera::FindCapturePreset("iFrame960x540"), controller.captureSession()->sessionPreset());
    EXPECT_TRUE(controller.captureSession()->isRunning());
    controller.close();
}

TEST_F(PfCamera, RefusedInputReportsAndTheOutputIsStillAttempted)
{
    TestCameras& cameras = useCameras({{"Back", false}});
    cameras.opens = false; // access denied
    const std::pair<int, std::string> inputFailed{Camera::STATUS_INPUT_FAILED,
                                                  "Camera initialization failed, unable to add input"};
    CameraController controller(&recorder);
    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
    settle();
    ASSERT_EQ(1u, recorder.statuses.size());
    EXPECT_EQ(inputFailed, recorder.statuses[0]);
    const auto session = controller.captureSession();
    EXPECT_FALSE(session->hasInput());
    EXPECT_TRUE(session->hasOutput());
    EXPECT_TRUE(session->isRunning());
    controller.close();
    settle();

    // No camera at all.
    useCameras({});
    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_UNSPECIFIED));
    settle();
    ASSERT_EQ(2u, recorder.statuses.size());
    EXPECT_EQ(inputFailed, recorder.statuses[1]);
    controller.close();
    settle();
    EXPECT_TRUE(recorder.frames.empty());
}

TEST_F(PfCamera, ASecondStartFindsTheOutputTaken)
{
    useCameras({{"Back", false}});
    CameraController controller(&recorder);
    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
    controller.startCapture();
    settle();
    ASSERT_EQ(2u, recorder.statuses.size());
    EXPECT_EQ(Camera::STATUS_OK, recorder.statuses[0].first);
    EXPECT_EQ(std::make_pair(3, std::string("Failed at setting the output")), recorder.statuses[1]);
    EXPECT_EQ(1u, app.view.layers.size());
    // Capture goes on with the first output.
    EXPECT_TRUE(waitForFrame(recorder, anyFrame));
    controller.close();
}

TEST_F(PfCamera, ACameraFailingWhileCapturingReportsItsError)
{
    TestCameras& cameras = useCameras({{"Back", false}});
    cameras.failsAtFrame = 3;
    CameraController controller(&recorder);
    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
    for (int i = 0; i < 2500 && recorder.statuses.size() < 2; ++i)
    {
        lang::event::process(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(2u, recorder.statuses.size());
    EXPECT_EQ(std::make_pair(1, std::string("The camera was disconnected.")), recorder.statuses[1]);
    EXPECT_FALSE(controller.captureSession()->isRunning());
    EXPECT_LE(recorder.frames.size(), 3u);
    controller.close();
}

TEST_F(PfCamera, NothingReachesTheListenerWhileDeliveryIsOff)
{
    useCameras({{"Back", false}});
    CameraController controller(&recorder);
    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
    // The status is on its way to the main thread when the camera closes.
    pf::internal::CameraQueue::shared().sync([] {});
    controller.close();
    settle();
    EXPECT_TRUE(recorder.statuses.empty());

    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
    controller.setEnableListener(false);
    settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    lang::event::process(0.0f);
    EXPECT_TRUE(recorder.statuses.empty());
    EXPECT_TRUE(recorder.frames.empty());
    controller.setEnableListener(true);
    EXPECT_TRUE(waitForFrame(recorder, anyFrame));
    controller.close();
}

TEST_F(PfCamera, AControllerLeftOpenClosesAsItGoes)
{
    useCameras({{"Back", false}});
    std::weak_ptr<pf::internal::CaptureSession> session;
    {
        CameraController controller(&recorder);
        controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
        session = controller.captureSession();
        ASSERT_TRUE(waitForFrame(recorder, anyFrame));
    }
    settle();
    EXPECT_TRUE(session.expired());
    EXPECT_TRUE(app.view.layers.empty());
    const std::size_t frames = recorder.frames.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    lang::event::process(0.0f);
    EXPECT_EQ(frames, recorder.frames.size());
}

TEST_F(PfCamera, PreviewFramedInPointsAndTurnedWithTheDevice)
{
    useCameras({{"Back", false}});
    platform::SetMainScreenScale(2.0f);
    app.statusBar = 3;
    app.refused = {2};
    CameraController controller(&recorder);
    EXPECT_EQ(1.0f, controller.previewBounds().width);

    // Never started: nothing to stop.
    controller.stopCapture();
    EXPECT_EQ(0, app.view.removals);

    controller.setPreviewBounds({10, 20, 640, 960});
    const pf::ViewRect points = controller.previewBounds();
    EXPECT_EQ(5.0f, points.x);
    EXPECT_EQ(10.0f, points.y);
    EXPECT_EQ(320.0f, points.width);
    EXPECT_EQ(480.0f, points.height);
    EXPECT_EQ(nullptr, controller.previewLayer());

    controller.open(CameraController::getCameraDeviceWithPosition(Camera::POSITION_BACK));
    settle();
    const auto layer = controller.previewLayer();
    ASSERT_NE(nullptr, layer);
    ASSERT_EQ(1u, app.view.layers.size());
    EXPECT_EQ(layer, app.view.layers[0]);
    EXPECT_EQ(320.0f, layer->frame().width);
    EXPECT_TRUE(layer->resizesToFrame());
    EXPECT_EQ(3, layer->videoOrientation()); // the interface's

    const struct
    {
        int device, expected;
    } turns[] = {{4, 4}, {2, 4} /* not allowed */, {6, 1} /* face down */, {3, 3}};
    for (const auto& turn : turns)
    {
        lang::event::call(pf::DEVICE_ORIENTATION_CHANGED, turn.device);
        EXPECT_EQ(turn.expected, layer->videoOrientation()) << turn.device;
    }

    controller.setPreviewBounds({0, 0, 200, 100});
    EXPECT_EQ(100.0f, layer->frame().width);
    EXPECT_EQ(50.0f, layer->frame().height);

    controller.stopCapture();
    EXPECT_EQ(nullptr, controller.previewLayer());
    EXPECT_TRUE(app.view.layers.empty());
    EXPECT_EQ(1, app.view.removals);
    lang::event::call(pf::DEVICE_ORIENTATION_CHANGED, 4);
    EXPECT_EQ(3, layer->videoOrientation());
    settle();
    EXPECT_FALSE(controller.captureSession()->hasOutput());
    EXPECT_FALSE(controller.captureSession()->isRunning());

    // Started again, the session runs and shows frames once more.
    controller.startCapture();
    recorder.frames.clear();
    EXPECT_TRUE(waitForFrame(recorder, anyFrame));
    controller.close();
    EXPECT_EQ(2, app.view.removals);
}

} // namespace
