#include "cloud/framework/pf/internal/CaptureSession.h"

#include "platform/camera/CameraProvider.h"
#include "platform/camera/CapturePresets.h"

#include <vector>

namespace pf::internal
{

namespace
{

constexpr int kFirstWidth = 640;
constexpr int kFirstHeight = 480;

bool isListed(int deviceIndex)
{
    const auto devices = platform::camera::GetCameraProvider().Devices();
    return deviceIndex >= 0 && deviceIndex < static_cast<int>(devices.size());
}

} // namespace

CaptureSession::CaptureSession()
{
    m_capture.SetFrameHandler([this](const std::uint8_t* bgra, int width, int height, int rowBytes)
                              { frameCaptured(bgra, width, height, rowBytes); });
    m_capture.SetFailureHandler([this](const std::string& description) { failed(description); });
}

CaptureSession::~CaptureSession()
{
    m_capture.Stop();
    removeOutputs();
}

bool CaptureSession::canAddInput(const std::optional<Camera::Device>& device) const
{
    if (!device || hasInput() || !isListed(device->index))
        return false;
    return platform::camera::GetCameraProvider().OpensDevice(device->index);
}

void CaptureSession::addInput(const Camera::Device& device)
{
    if (hasInput() || !m_capture.InitCapture(device.index, kFirstWidth, kFirstHeight, 0, false))
        return;
    bool running = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_device = device.index;
        if (m_preset >= 0)
            m_capture.SetPreset(m_preset);
        running = m_running;
    }
    if (running)
        m_capture.Start();
}

bool CaptureSession::hasInput() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device >= 0;
}

void CaptureSession::removeInput()
{
    m_capture.Stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device = -1;
}

bool CaptureSession::hasOutput() const
{
    std::lock_guard<std::mutex> lock(m_outputMutex);
    return m_output != nullptr;
}

void CaptureSession::addOutput(std::shared_ptr<VideoDataOutput> output)
{
    std::lock_guard<std::mutex> lock(m_outputMutex);
    if (!m_output)
        m_output = std::move(output);
}

void CaptureSession::removeOutputs()
{
    std::shared_ptr<VideoDataOutput> output;
    {
        std::lock_guard<std::mutex> lock(m_outputMutex);
        output.swap(m_output);
    }
    if (output)
        output->detach();
}

bool CaptureSession::canSetSessionPreset(int preset) const
{
    if (preset < 0 || preset >= platform::camera::kDefinedCapturePresetCount)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device < 0 || platform::camera::GetCameraProvider().AcceptsPreset(m_device, preset);
}

void CaptureSession::setSessionPreset(int preset)
{
    if (!canSetSessionPreset(preset))
        return;
    const bool capturing = m_capture.IsRunning();
    if (capturing)
        m_capture.Pause();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_preset = preset;
        if (m_device >= 0)
            m_capture.SetPreset(preset);
    }
    if (capturing)
        m_capture.Start();
}

int CaptureSession::sessionPreset() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device >= 0 ? m_capture.PresetIndex() : -1;
}

bool CaptureSession::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void CaptureSession::startRunning()
{
    bool capture = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running)
            return;
        m_running = true;
        capture = m_device >= 0;
    }
    if (capture)
        m_capture.Start();
}

void CaptureSession::stopRunning()
{
    m_capture.Pause();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
}

void CaptureSession::addRuntimeErrorObserver(const void* observer, ErrorObserver handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers[observer] = std::move(handler);
}

void CaptureSession::removeRuntimeErrorObserver(const void* observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.erase(observer);
}

void CaptureSession::frameCaptured(const std::uint8_t* bgra, int width, int height, int rowBytes)
{
    std::shared_ptr<VideoDataOutput> output;
    {
        std::lock_guard<std::mutex> lock(m_outputMutex);
        output = m_output;
    }
    if (output)
        output->frameCaptured(bgra, width, height, rowBytes);
}

void CaptureSession::failed(const std::string& description)
{
    std::vector<ErrorObserver> observers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
        for (const auto& entry : m_observers)
            observers.push_back(entry.second);
    }
    for (const ErrorObserver& observer : observers)
        observer(description);
}

} // namespace pf::internal
