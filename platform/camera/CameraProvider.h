#pragma once

// Where camera devices and their frames come from. The synthetic provider
// (the default) lists one camera that draws a moving test pattern; the null
// provider lists none. Tests install providers of their own, also to play
// a camera that cannot be opened or fails while capturing.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::camera
{
struct CameraDeviceInfo
{
    std::string name;
    bool frontFacing = false;
};

class CameraProvider
{
public:
    virtual ~CameraProvider() = default;
    // The video capture devices in platform order (names as the device gives them).
    virtual std::vector<CameraDeviceInfo> Devices() const = 0;
    // False when the device is listed but cannot be opened: the user denied
    // the camera, or another program holds it.
    virtual bool OpensDevice(int /*deviceIndex*/) const { return true; }
    // Whether a session on the device can take the preset (see CapturePresets.h).
    virtual bool AcceptsPreset(int deviceIndex, int presetIndex) const = 0;
    // Why the device fails instead of making frame `frameNumber` (it was
    // unplugged, another program took it); empty while it works.
    virtual std::string DeviceFailure(int /*deviceIndex*/, std::uint64_t /*frameNumber*/) const { return {}; }
    // Draws frame `frameNumber` of the device as BGRA pixels, rows top to bottom.
    virtual void DrawFrame(int deviceIndex, std::uint64_t frameNumber, int width, int height, std::uint8_t* bgra,
                           int rowBytes) const = 0;
};

class SyntheticCameraProvider : public CameraProvider
{
public:
    std::vector<CameraDeviceInfo> Devices() const override;
    bool AcceptsPreset(int deviceIndex, int presetIndex) const override;
    void DrawFrame(int deviceIndex, std::uint64_t frameNumber, int width, int height, std::uint8_t* bgra,
                   int rowBytes) const override;
};

class NullCameraProvider : public CameraProvider
{
public:
    std::vector<CameraDeviceInfo> Devices() const override { return {}; }
    bool AcceptsPreset(int, int) const override { return false; }
    void DrawFrame(int, std::uint64_t, int, int, std::uint8_t*, int) const override {}
};

// Null restores the synthetic provider. Set while no capture runs.
void SetCameraProvider(const CameraProvider* provider);
const CameraProvider& GetCameraProvider();

} // namespace platform::camera
