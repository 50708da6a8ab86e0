/*
 * Runs a paced capture loop on its own thread: the current provider draws into m_PixelBuffer,
 * DeliverFrame copies the picture into the destination, then the frame handler sees it. m_RunMutex
 * guards m_Running and pairs with m_RunSignal; m_FrameMutex guards the destination, the frame size
 * and the updated flag. The device settings have no lock, so they change only while the thread is
 * stopped. InitCapture must succeed before Start; Pause keeps the configuration, while Stop drops
 * it along with the destination.
 */
#include "platform/camera/CameraCapture.h"

#include "platform/camera/CameraProvider.h"
#include "platform/camera/CapturePresets.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace platform::camera
{
namespace
{
constexpr int kDefaultFrameRate = 30;

bool IsPowerOfTwo(int value)
{
    // A power of two has one bit set: 512 & 511 is 0, but 640 & 639 is 512. Zero and negative
    // values are ruled out first.
    return value > 0 && (value & (value - 1)) == 0;
}
} // namespace

CameraCapture::~CameraCapture()
{
    Stop();
}

bool CameraCapture::InitCapture(int deviceIndex, int width, int /*height*/, int frameRate, bool /*readable*/)
{
    // Joins first, because the capture thread reads the device, preset and rate without a lock.
    StopThread();
    {
        std::lock_guard<std::mutex> lock(m_FrameMutex);
        // Makes NeedInitTexture true again, so the caller has to supply a destination for the new
        // session.
        m_ImageBuffer = nullptr;
        m_ImageRows = 0;
        m_Width = m_Height = 0;
        m_IsUpdated = false;
    }
    const CameraProvider& provider = GetCameraProvider();
    const std::vector<CameraDeviceInfo> devices = provider.Devices();
    if (deviceIndex < 0 || deviceIndex >= static_cast<int>(devices.size()) || !provider.OpensDevice(deviceIndex))
        return false;
    m_Device = deviceIndex;
    m_IsFrontFacing = devices[static_cast<std::size_t>(deviceIndex)].frontFacing;
    // A rate of zero or less becomes 30, which also keeps the division in Run away from zero.
    m_FrameRate = frameRate > 0 ? frameRate : kDefaultFrameRate;
    m_Preset = ChooseCapturePreset(width, [&](int preset) { return provider.AcceptsPreset(deviceIndex, preset); });
    m_Configured = true;
    return true;
}

bool CameraCapture::SetPreset(int presetIndex)
{
    if (!m_Configured || presetIndex < 0 || presetIndex >= kDefinedCapturePresetCount ||
        !GetCameraProvider().AcceptsPreset(m_Device, presetIndex))
        return false;
    m_Preset = presetIndex;
    return true;
}

bool CameraCapture::NeedInitTexture()
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    return m_ImageBuffer == nullptr;
}

void CameraCapture::InitTexture(std::uint32_t* destination, int rows, bool deviceHasNonPowerOfTwo)
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_ImageBuffer = destination;
    m_ImageRows = destination != nullptr ? rows : 0;
    m_DeviceHasNonPowerOfTwo = deviceHasNonPowerOfTwo;
}

void CameraCapture::UpdateTexture(std::uint32_t)
{
    // No texture cache on this platform: frames reach the texture through
    // the destination buffer only.
}

void CameraCapture::Start()
{
    if (!m_Configured || IsRunning())
        return;
    // A capture that ended by itself (the device failed) leaves its thread
    // to join; it takes the run lock on its way out, so join outside it.
    if (m_Thread.joinable())
        m_Thread.join();
    std::lock_guard<std::mutex> lock(m_RunMutex);
    // Set before the thread exists, as Run would otherwise find false and leave at once.
    m_Running = true;
    m_Thread = std::thread([this] { Run(); });
}

void CameraCapture::Pause()
{
    StopThread();
}

void CameraCapture::Stop()
{
    StopThread();
    m_Configured = false;
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_ImageBuffer = nullptr;
    m_ImageRows = 0;
}

bool CameraCapture::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_RunMutex);
    return m_Running;
}

// Must be called from outside the capture thread, since a thread cannot join itself. Repeated
// calls do nothing more, as the thread is then no longer joinable.
void CameraCapture::StopThread()
{
    {
        // Changing the flag under the lock keeps the notification from slipping between Run's
        // check and its sleep. The lock is released before the join because Run needs it to
        // finish.
        std::lock_guard<std::mutex> lock(m_RunMutex);
        m_Running = false;
    }
    m_RunSignal.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
}

void CameraCapture::Run()
{
    pthread_setname_np(pthread_self(), "cameraQueue");
    const auto interval = std::chrono::microseconds(1000000 / m_FrameRate);
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(m_RunMutex);
    while (m_Running)
    {
        // CaptureFrame takes this same lock when the device fails, so holding it here would
        // deadlock.
        lock.unlock();
        CaptureFrame();
        lock.lock();
        // Steps from the previous deadline rather than from now, so drawing time does not add up
        // as drift. At 30 frames per second the step is 33333 microseconds; a deadline already
        // past makes the wait return at once.
        next += interval;
        m_RunSignal.wait_until(lock, next, [this] { return !m_Running; });
    }
}

void CameraCapture::CaptureFrame()
{
    if (!m_Configured || m_Preset < 0)
        return;
    const CameraProvider& provider = GetCameraProvider();
    const std::string failure = provider.DeviceFailure(m_Device, m_FrameNumber);
    if (!failure.empty())
    {
        {
            std::lock_guard<std::mutex> lock(m_RunMutex);
            // Ends the loop in Run, but the thread stays joinable until Start or StopThread joins
            // it. The lock is dropped before the handler runs, so the handler may call IsRunning.
            m_Running = false;
        }
        if (m_FailureHandler)
            m_FailureHandler(failure);
        return;
    }
    const CapturePreset& preset = GetCapturePreset(m_Preset);
    const int rowBytes = preset.width * 4;
    m_PixelBuffer.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(preset.height));
    // The frame number carries on across Pause, Stop and InitCapture; nothing resets it.
    provider.DrawFrame(m_Device, m_FrameNumber++, preset.width, preset.height, m_PixelBuffer.data(), rowBytes);
    DeliverFrame(preset.width, preset.height, m_PixelBuffer.data(), rowBytes);
    if (m_FrameHandler)
        m_FrameHandler(m_PixelBuffer.data(), preset.width, preset.height, rowBytes);
}

void CameraCapture::DeliverFrame(int width, int height, const std::uint8_t* bgra, int rowBytes)
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_Width = width;
    m_Height = height;
    if (m_ImageBuffer != nullptr)
    {
        // Stride counts pixels. A 640-wide frame without non-power-of-two support gets 641 per
        // row, of which 2560 bytes are copied and the spare pixel is left untouched.
        const int stride = (!IsPowerOfTwo(width) && !m_DeviceHasNonPowerOfTwo) ? width + 1 : width;
        const std::size_t rowCopy = static_cast<std::size_t>(std::min(rowBytes, stride * 4));
        // Never past the rows the destination was made with.
        const int rows = std::min(height, m_ImageRows);
        for (int y = 0; y < rows; ++y)
        {
            // Flips the picture: with height 480, destination row 0 takes source row 479. If the
            // destination has fewer rows, the top of the picture is what gets cut.
            const std::uint8_t* source = bgra + static_cast<std::ptrdiff_t>(height - 1 - y) * rowBytes;
            std::memcpy(m_ImageBuffer + static_cast<std::ptrdiff_t>(y) * stride, source, rowCopy);
        }
    }
    // Set even without a destination, so polling still notices new frames.
    m_IsUpdated = true;
}

int CameraCapture::Width() const
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    return m_Width;
}

int CameraCapture::Height() const
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    return m_Height;
}

bool CameraCapture::IsUpdated() const
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    return m_IsUpdated;
}

void CameraCapture::ClearUpdated()
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_IsUpdated = false;
}

} // namespace platform::camera
