#pragma once

// The framework's camera service: opens a camera, shows its live picture in
// a preview layer inside the application's view (CameraPreview.h), hands
// every captured frame to the listener and reports the capture state to it
// as a status code with a message; it also lists and selects the capture
// resolutions the session supports. Frames come from the platform's camera
// layer, the one the engine's camera texture uses.
//
// Every call is made on the main thread; frames and statuses reach the
// listener there, during lang::event::process, and only while listener
// delivery is on (from creation or open() until close()). Sessions are
// reconfigured on the camera's serial queue (internal/CameraQueue.h), so
// the work of open() and startCapture() finishes a little later.

#include "cloud/framework/lang/Object.h"
#include "cloud/framework/pf/Camera.h"
#include "cloud/framework/pf/ViewRect.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf
{

class CameraListener;
class CameraPreviewLayer;

namespace internal
{
class CaptureSession;
}

class CameraController : public lang::Object
{
public:
    // The listener is not owned.
    explicit CameraController(CameraListener* listener);
    // Closes the controller if it is still open.
    ~CameraController() override;
    // One controller per session and preview.
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;

    // Position 0 gives the first camera; another the first camera at that
    // position, else the last one listed; none without a camera.
    static std::optional<Camera::Device> getCameraDeviceWithPosition(int position);
    // 1-4 stay, anything else becomes 1 (portrait).
    static int convertDeviceOrientation(int orientation);
    static int convertInterfaceOrientation(int orientation);

    // Starts capture from the device: status STATUS_OK once its input is
    // added, STATUS_INPUT_FAILED when the session refuses it (no device,
    // access denied, camera in use); then the work of startCapture().
    // Closes a session still open first.
    void open(const std::optional<Camera::Device>& device);
    // Stops capture, turns listener delivery off and lets the session go.
    void close();
    // Shows the preview and starts the session's output and running state
    // (STATUS_OUTPUT_FAILED when the session has an output already);
    // stopCapture() removes both while the session stays.
    void startCapture();
    void stopCapture();

    // Sizes of the offered presets the session can take, in the order they
    // are offered; empty before open().
    std::vector<Camera::Size> getSupportedImageResolutions() const;
    // "1280x720" and the like: false for a size not offered; otherwise true
    // and, on the queue, the preset is taken (restarting a running session)
    // or STATUS_ERROR "Setting camera resolution failed" is reported.
    bool setImageResolution(const std::string& resolution);
    // The preview's frame in pixels; kept in points.
    void setPreviewBounds(const ViewRect& pixels);
    const ViewRect& previewBounds() const;

    // The device turned (DEVICE_ORIENTATION_CHANGED while capturing): turns
    // the preview when the application allows the orientation.
    void orientationChanged(int deviceOrientation);
    // The session failed while running: STATUS_ERROR with the description.
    void captureSessionError(const std::string& description);

    CameraListener* listener() const;
    void setListener(CameraListener* listener);
    bool enableListener() const;
    void setEnableListener(bool enable);

    // Null when no preview is shown.
    std::shared_ptr<CameraPreviewLayer> previewLayer() const;
    // Null before open() and after close().
    std::shared_ptr<internal::CaptureSession> captureSession() const;

    class Impl;

private:
    // Shared with the camera queue and the capture thread, whose work keeps
    // it alive; so counted atomically, unlike lang::Ptr.
    std::shared_ptr<Impl> m_impl;
};

} // namespace pf
