#pragma once

// One capture session on a camera device: configures the device for a
// requested size and frame rate, delivers frames on its own "cameraQueue"
// thread while running and, when given a destination, copies each frame
// into it as 32-bit BGRA pixels, rows bottom first. The readers of the
// destination hold FrameLock() while they read it. A frame handler sees
// every frame as drawn; a device that fails stops the capture and tells the
// failure handler why.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::camera
{
class CameraCapture
{
public:
    CameraCapture() = default;
    ~CameraCapture();
    CameraCapture(const CameraCapture&) = delete;
    CameraCapture& operator=(const CameraCapture&) = delete;

    // False when there is no device at the index or it cannot be opened. A
    // frame rate of 0 leaves the device's own rate.
    bool InitCapture(int deviceIndex, int width, int height, int frameRate, bool readable);
    // Takes the preset of that index (see CapturePresets.h) in place of the
    // one chosen for the requested width; false, changing nothing, when the
    // device refuses it. Call while not running.
    bool SetPreset(int presetIndex);

    // Both run on the capture thread; set them while not running. Frames
    // come as drawn: BGRA, rows top to bottom, valid only during the call.
    using FrameHandler = std::function<void(const std::uint8_t* bgra, int width, int height, int rowBytes)>;
    using FailureHandler = std::function<void(const std::string& description)>;
    void SetFrameHandler(FrameHandler handler) { m_FrameHandler = std::move(handler); }
    void SetFailureHandler(FailureHandler handler) { m_FailureHandler = std::move(handler); }

    // True while neither a texture cache nor a destination is set.
    bool NeedInitTexture();
    // A destination of `rows` rows takes the frames; null asks for the
    // platform texture cache, which this platform lacks. Frames of a width
    // that is not a power of two get one spare pixel per row when the
    // device lacks non-power-of-two textures.
    void InitTexture(std::uint32_t* destination, int rows, bool deviceHasNonPowerOfTwo);
    // Points the texture at the newest frame through the texture cache;
    // nothing without one.
    void UpdateTexture(std::uint32_t textureID);
    static bool HasTextureCache() { return false; }

    void Start();
    void Pause();
    void Stop();
    // False after Pause or Stop and once the device failed.
    bool IsRunning() const;

    int Width() const;
    int Height() const;
    bool IsUpdated() const;
    void ClearUpdated();
    bool IsFrontFacing() const { return m_IsFrontFacing; }
    int PresetIndex() const { return m_Preset; }
    std::mutex& FrameLock() { return m_FrameMutex; }

    // Makes and delivers the next frame now, as the capture thread does.
    void CaptureFrame();

private:
    void Run();
    void StopThread();
    void DeliverFrame(int width, int height, const std::uint8_t* bgra, int rowBytes);

    int m_Device = -1;
    int m_Preset = -1;
    int m_FrameRate = 0;
    bool m_IsFrontFacing = false;
    bool m_Configured = false;
    std::uint64_t m_FrameNumber = 0;
    std::vector<std::uint8_t> m_PixelBuffer;
    FrameHandler m_FrameHandler;
    FailureHandler m_FailureHandler;

    mutable std::mutex m_FrameMutex;
    std::uint32_t* m_ImageBuffer = nullptr;
    int m_ImageRows = 0;
    bool m_DeviceHasNonPowerOfTwo = true;
    int m_Width = 0;
    int m_Height = 0;
    bool m_IsUpdated = false;

    mutable std::mutex m_RunMutex;
    std::condition_variable m_RunSignal;
    bool m_Running = false;
    std::thread m_Thread;
};

} // namespace platform::camera
