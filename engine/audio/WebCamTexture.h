#pragma once

// The camera texture: a video texture fed by a camera device through a
// capture session. Play looks the requested device up by name and starts
// capture at the requested size and frame rate; each new frame lands in the
// CPU image and is uploaded by the per-frame update.

#include "engine/audio/AudioClassIDs.h"
#include "engine/audio/BaseVideoTexture.h"

#include <memory>
#include <string>

namespace platform::camera
{
class CameraCapture;
}

namespace Orvex
{
class WebCamTexture : public BaseVideoTexture
{
    ORVEX_OBJECT_CLASS(WebCamTexture, BaseVideoTexture, kWebCamTextureClassID)
public:
    WebCamTexture(MemoryLabel label, ObjectCreationMode mode);
    ~WebCamTexture() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void UpdateFrame() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override { return false; }
    int GetBufferTextureFormat() const override;
    bool CanSetReadable(bool readable) const override;
    bool IsCaptureStarted() const { return m_CaptureStarted; }

    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    void SetDevice(const std::string& name) { m_DeviceName = name; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }
    const std::string& GetDevice() const { return m_DeviceName; }
    platform::camera::CameraCapture* GetCapture() { return m_Capture.get(); }

private:
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    std::string m_DeviceName;
    bool m_CaptureStarted = false;
    std::unique_ptr<platform::camera::CameraCapture> m_Capture;
};

} // namespace Orvex
