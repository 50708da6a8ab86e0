#include "cloud/framework/pf/CameraController.h"

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/CameraListener.h"
#include "cloud/framework/pf/CameraPreview.h"
#include "cloud/framework/pf/internal/CameraPresetTable.h"
#include "cloud/framework/pf/internal/CameraQueue.h"
#include "cloud/framework/pf/internal/CaptureSession.h"
#include "cloud/framework/pf/internal/VideoDataOutput.h"
#include "platform/camera/CameraDevices.h"
#include "platform/views/Screen.h"

#include <functional>
#include <mutex>
#include <utility>

namespace pf
{

using internal::CameraQueue;
using internal::CaptureSession;

class CameraController::Impl final : public internal::SampleBufferDelegate, public std::enable_shared_from_this<Impl>
{
public:
    void captureOutputDidOutputSampleBuffer(const internal::SampleBuffer& buffer) override
    {
        if (m_listener && m_enableListener)
            m_listener->onCameraFrame(buffer.data, buffer.dataSize, buffer.width, buffer.height);
    }

    // Main thread unless said otherwise.
    std::shared_ptr<CaptureSession> m_captureSession;
    std::shared_ptr<CameraPreviewLayer> m_previewLayer;
    CameraAppController* m_appController = nullptr;   // not owned
    CameraViewController* m_viewController = nullptr; // not owned
    ViewRect m_previewBounds{0, 0, 1, 1};
    bool m_enableListener = true;
    CameraListener* m_listener = nullptr; // not owned
    lang::Ptr<lang::event::Link> m_orientationLink;
    // Orders the preview's removal against the queue setting its orientation.
    std::mutex m_lock;
};

namespace
{

const char* const kInitialized = "Camera successfully initialized";
const char* const kResolutionFailed = "Setting camera resolution failed";
const char* const kInputFailed = "Camera initialization failed, unable to add input";
const char* const kOutputFailed = "Failed at setting the output";

// Any thread: the status reaches the listener on the main thread, if
// delivery is still on by then.
void cameraStatus(int code, const std::string& message, const std::shared_ptr<CameraController::Impl>& controller)
{
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [code, message, controller]
                                                {
                                                    if (controller->m_listener && controller->m_enableListener)
                                                        controller->m_listener->onCameraStatus(code, message);
                                                }));
}

// Camera queue, as are the three below.
bool enableInput(const std::optional<Camera::Device>& device, CaptureSession& session,
                 const std::shared_ptr<CameraController::Impl>& observer)
{
    if (!session.canAddInput(device))
        return false;
    const std::weak_ptr<CameraController::Impl> weak = observer;
    session.addRuntimeErrorObserver(observer.get(),
                                    [weak](const std::string& description)
                                    {
                                        if (const auto controller = weak.lock())
                                            cameraStatus(Camera::STATUS_ERROR, description, controller);
                                    });
    session.addInput(*device);
    return true;
}

void disableInput(CaptureSession& session, const CameraController::Impl* observer)
{
    session.removeInput();
    session.removeRuntimeErrorObserver(observer);
}

bool enableOutput(CaptureSession* session, const std::shared_ptr<CameraController::Impl>& delegate)
{
    if (!session || session->hasOutput())
        return false;
    auto output = std::make_shared<internal::VideoDataOutput>(delegate);
    if (!session->canAddOutput())
        return false;
    session->addOutput(std::move(output));
    return true;
}

void disableOutput(CaptureSession& session)
{
    session.removeOutputs();
}

int keepOrientation(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? orientation : 1;
}

} // namespace

CameraController::CameraController(CameraListener* listener) : m_impl(std::make_shared<Impl>())
{
    m_impl->m_appController = &cameraAppController();
    m_impl->m_viewController = m_impl->m_appController->getViewController();
    m_impl->m_listener = listener;
}

CameraController::~CameraController()
{
    // A session left open would go on capturing for nobody, and calls
    // still on their way must not reach a listener that may go with us.
    if (m_impl->m_captureSession || m_impl->m_previewLayer)
        close();
    m_impl->m_enableListener = false;
    m_impl->m_listener = nullptr;
}

std::optional<Camera::Device> CameraController::getCameraDeviceWithPosition(int position)
{
    std::vector<platform::camera::CameraDeviceRecord> devices;
    platform::camera::ListCameraDevices(devices);
    if (devices.empty())
        return std::nullopt;
    auto deviceAt = [&](std::size_t index)
    {
        const int at = devices[index].frontFacing ? Camera::POSITION_FRONT : Camera::POSITION_BACK;
        return Camera::Device{static_cast<int>(index), devices[index].name, at};
    };
    if (position == Camera::POSITION_UNSPECIFIED)
        return deviceAt(0);
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (deviceAt(i).position == position)
            return deviceAt(i);
    return deviceAt(devices.size() - 1);
}

int CameraController::convertDeviceOrientation(int orientation)
{
    return keepOrientation(orientation);
}

int CameraController::convertInterfaceOrientation(int orientation)
{
    return keepOrientation(orientation);
}

void CameraController::open(const std::optional<Camera::Device>& device)
{
    if (m_impl->m_captureSession)
        close();
    auto session = std::make_shared<CaptureSession>();
    m_impl->m_captureSession = session;
    m_impl->m_enableListener = true;
    CameraQueue::shared().async(
        [impl = m_impl, session, device]
        {
            if (enableInput(device, *session, impl))
                cameraStatus(Camera::STATUS_OK, kInitialized, impl);
            else
                cameraStatus(Camera::STATUS_INPUT_FAILED, kInputFailed, impl);
        });
    // Its queue work follows the input's on the serial queue.
    startCapture();
}

void CameraController::close()
{
    stopCapture();
    m_impl->m_enableListener = false;
    std::shared_ptr<CaptureSession> session = std::exchange(m_impl->m_captureSession, nullptr);
    if (session)
        CameraQueue::shared().async([session, impl = m_impl] { disableInput(*session, impl.get()); });
}

void CameraController::startCapture()
{
    Impl& self = *m_impl;
    // The link goes with the preview, which goes before the controller.
    self.m_orientationLink =
        lang::event::listen(DEVICE_ORIENTATION_CHANGED, [this](int orientation) { orientationChanged(orientation); });
    if (!self.m_previewLayer)
        self.m_previewLayer = std::make_shared<CameraPreviewLayer>();
    self.m_previewLayer->setFrame(self.m_previewBounds);
    self.m_previewLayer->setResizesToFrame(true);
    const int orientation = convertInterfaceOrientation(self.m_appController->statusBarOrientation());
    if (self.m_viewController)
        self.m_viewController->addPreviewLayer(self.m_previewLayer);
    CameraQueue::shared().async(
        [impl = m_impl, layer = self.m_previewLayer, session = self.m_captureSession, orientation]
        {
            {
                std::lock_guard<std::mutex> lock(impl->m_lock);
                layer->setVideoOrientation(orientation);
            }
            if (enableOutput(session.get(), impl))
                session->startRunning();
            else
                cameraStatus(Camera::STATUS_OUTPUT_FAILED, kOutputFailed, impl);
        });
}

void CameraController::stopCapture()
{
    Impl& self = *m_impl;
    if (!self.m_previewLayer)
        return;
    self.m_orientationLink = nullptr;
    {
        std::lock_guard<std::mutex> lock(self.m_lock);
        if (self.m_viewController)
            self.m_viewController->removePreviewLayer(*self.m_previewLayer);
        self.m_previewLayer = nullptr;
    }
    if (self.m_captureSession)
        CameraQueue::shared().async(
            [session = self.m_captureSession]
            {
                disableOutput(*session);
                if (session->isRunning())
                    session->stopRunning();
            });
}

std::vector<Camera::Size> CameraController::getSupportedImageResolutions() const
{
    std::vector<Camera::Size> sizes;
    const std::shared_ptr<CaptureSession>& session = m_impl->m_captureSession;
    if (!session)
        return sizes;
    for (const internal::CameraPresetEntry& entry : internal::cameraPresetTable())
        if (session->canSetSessionPreset(entry.preset))
            sizes.push_back(entry.size);
    return sizes;
}

bool CameraController::setImageResolution(const std::string& resolution)
{
    const int preset = internal::cameraPresetForResolution(resolution);
    if (preset < 0)
        return false;
    CameraQueue::shared().async(
        [impl = m_impl, session = m_impl->m_captureSession, preset]
        {
            if (!session || !session->canSetSessionPreset(preset))
            {
                cameraStatus(Camera::STATUS_ERROR, kResolutionFailed, impl);
                return;
            }
            if (session->isRunning())
            {
                session->stopRunning();
                session->setSessionPreset(preset);
                session->startRunning();
            }
            else
                session->setSessionPreset(preset);
        });
    return true;
}

void CameraController::setPreviewBounds(const ViewRect& pixels)
{
    const float scale = platform::MainScreenScale();
    m_impl->m_previewBounds = {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
    if (m_impl->m_previewLayer)
        m_impl->m_previewLayer->setFrame(m_impl->m_previewBounds);
}

const ViewRect& CameraController::previewBounds() const
{
    return m_impl->m_previewBounds;
}

void CameraController::orientationChanged(int deviceOrientation)
{
    const int orientation = convertDeviceOrientation(deviceOrientation);
    if (!m_impl->m_previewLayer || !m_impl->m_appController->isAllowedDeviceOrientation(orientation))
        return;
    m_impl->m_previewLayer->setVideoOrientation(orientation);
}

void CameraController::captureSessionError(const std::string& description)
{
    cameraStatus(Camera::STATUS_ERROR, description, m_impl);
}

CameraListener* CameraController::listener() const
{
    return m_impl->m_listener;
}

void CameraController::setListener(CameraListener* listener)
{
    m_impl->m_listener = listener;
}

bool CameraController::enableListener() const
{
    return m_impl->m_enableListener;
}

void CameraController::setEnableListener(bool enable)
{
    m_impl->m_enableListener = enable;
}

std::shared_ptr<CameraPreviewLayer> CameraController::previewLayer() const
{
    return m_impl->m_previewLayer;
}

std::shared_ptr<internal::CaptureSession> CameraController::captureSession() const
{
    return m_impl->m_captureSession;
}

} // namespace pf
