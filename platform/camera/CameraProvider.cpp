/*
 * Holds the process-wide choice of camera provider and draws the synthetic camera's test pattern.
 * Captures and device listing reach their provider through GetCameraProvider.
 */
#include "platform/camera/CameraProvider.h"

namespace platform::camera
{
namespace
{
const SyntheticCameraProvider g_Synthetic;
const CameraProvider* g_Provider = nullptr;
} // namespace

std::vector<CameraDeviceInfo> SyntheticCameraProvider::Devices() const
{
    return {{"Synthetic Camera", false}};
}

bool SyntheticCameraProvider::AcceptsPreset(int deviceIndex, int presetIndex) const
{
    return deviceIndex == 0 && presetIndex >= 0;
}

void SyntheticCameraProvider::DrawFrame(int, std::uint64_t frameNumber, int width, int height, std::uint8_t* bgra,
                                        int rowBytes) const
{
    // Diagonal colour bars that move one step per frame, so consecutive
    // frames always differ.
    const std::uint64_t shift = frameNumber * 4;
    for (int y = 0; y < height; ++y)
    {
        std::uint8_t* row = bgra + static_cast<std::ptrdiff_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x)
        {
            // Bands are 16 pixels wide along x + y and shift 4 pixels per frame. In frame 0, pixel
            // (16, 0) is in band 1 and gets blue 37, green 91 and red 53 + 16 = 69; larger values
            // wrap at 256.
            const std::uint64_t band = (static_cast<std::uint64_t>(x + y) + shift) / 16;
            row[x * 4 + 0] = static_cast<std::uint8_t>(band * 37);
            row[x * 4 + 1] = static_cast<std::uint8_t>(band * 91 + static_cast<std::uint64_t>(y));
            row[x * 4 + 2] = static_cast<std::uint8_t>(band * 53 + static_cast<std::uint64_t>(x));
            row[x * 4 + 3] = 255;
        }
    }
}

void SetCameraProvider(const CameraProvider* provider)
{
    // Only the pointer is kept, so the provider must outlive its use here.
    g_Provider = provider;
}

const CameraProvider& GetCameraProvider()
{
    return g_Provider != nullptr ? *g_Provider : g_Synthetic;
}

} // namespace platform::camera
