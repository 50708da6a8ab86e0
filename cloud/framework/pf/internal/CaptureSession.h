#pragma once

// A capture session on the shared camera layer (platform/camera, the same
// source the engine's camera texture reads): one camera input, at most one
// video data output, a preset and the running state, and observers of its
// run-time errors (a camera that fails while capturing; the session stops).
// The camera queue changes it; any thread may ask it questions. A new
// session takes the preset the camera picks for 640 pixels wide.

#include "cloud/framework/pf/Camera.h"
#include "cloud/framework/pf/internal/VideoDataOutput.h"
#include "platform/camera/CameraCapture.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace pf::internal
{

class CaptureSession
{
public:
    CaptureSession();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // False without a device, with an input already, or when the camera
    // cannot be opened (access denied, held by another program).
    bool canAddInput(const std::optional<Camera::Device>& device) const;
    void addInput(const Camera::Device& device);
    bool hasInput() const;
    void removeInput();

    bool hasOutput() const;
    bool canAddOutput() const { return !hasOutput(); }
    void addOutput(std::shared_ptr<VideoDataOutput> output);
    void removeOutputs();

    // `preset` indexes platform/camera's presets; the input's camera decides.
    bool canSetSessionPreset(int preset) const;
    void setSessionPreset(int preset);
    // The preset frames come in now; -1 without an input.
    int sessionPreset() const;

    bool isRunning() const;
    void startRunning();
    void stopRunning();

    using ErrorObserver = std::function<void(const std::string& description)>;
    // Called on the capture thread; one registration per observer.
    void addRuntimeErrorObserver(const void* observer, ErrorObserver handler);
    void removeRuntimeErrorObserver(const void* observer);

private:
    void frameCaptured(const std::uint8_t* bgra, int width, int height, int rowBytes);
    void failed(const std::string& description);

    // Guards the state below. Never held while the capture is told to
    // start or stop: its thread takes it when the camera fails.
    mutable std::mutex m_mutex;
    int m_device = -1;
    int m_preset = -1; // asked for; -1 leaves the camera's pick
    bool m_running = false;
    std::map<const void*, ErrorObserver> m_observers;

    // Read by the capture thread for every frame.
    mutable std::mutex m_outputMutex;
    std::shared_ptr<VideoDataOutput> m_output;

    // Used by the camera queue alone; destroyed first.
    platform::camera::CameraCapture m_capture;
};

} // namespace pf::internal
