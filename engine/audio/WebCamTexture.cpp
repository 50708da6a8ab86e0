/*
 * Feeds a video texture from a camera capture session. Play finds the device and starts the
 * session, and UpdateFrame sizes the texture from the capture and uploads each new frame. The
 * capture thread writes into the base class's image, so uploads hold the frame lock and the
 * session is stopped before that image is freed. Pause keeps the session for a later Play, while
 * Stop discards it.
 */
#include "engine/audio/WebCamTexture.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/player/ScreenManager.h"
#include "platform/camera/CameraCapture.h"
#include "platform/camera/CameraDevices.h"

#include <mutex>

namespace Orvex
{
// Only the name is saved: the device and sizes are set by scripts.
template <class TransferFunction>
void WebCamTexture::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
}

ORVEX_IMPLEMENT_CLASS(WebCamTexture)

WebCamTexture::WebCamTexture(MemoryLabel label, ObjectCreationMode mode) : BaseVideoTexture(label, mode)
{
}

WebCamTexture::~WebCamTexture()
{
    // The base destructor frees the image afterwards, so the thread writing to it must have ended
    // by then.
    if (m_Capture)
        m_Capture->Stop();
    m_Capture.reset();
}

void WebCamTexture::Play()
{
    // After a Pause the session still exists and is just started again; after a Stop the device is
    // looked up anew.
    if (!m_CaptureStarted)
    {
        std::string error;
        const int device = platform::camera::FindCameraDevice(m_DeviceName, error);
        if (device < 0)
            ErrorStringObject(error.c_str(), GetInstanceID());
        else
        {
            m_Capture = std::make_unique<platform::camera::CameraCapture>();
            // The frame rate is cut to a whole number: 29.97 becomes 29.
            m_CaptureStarted = m_Capture->InitCapture(device, m_RequestedWidth, m_RequestedHeight,
                                                      static_cast<int>(m_RequestedFPS), IsReadable());
            if (!m_CaptureStarted)
                Stop();
        }
    }
    if (m_CaptureStarted)
        m_Capture->Start();
    BaseVideoTexture::Play();
}

void WebCamTexture::Pause()
{
    if (m_CaptureStarted)
        m_Capture->Pause();
    BaseVideoTexture::Pause();
}

void WebCamTexture::Stop()
{
    if (m_Capture)
    {
        // The capture thread is gone once Stop returns, so the image can go.
        m_Capture->Stop();
        m_Capture.reset();
        m_CaptureStarted = false;
        ReleaseVideoMemory();
    }
    BaseVideoTexture::Stop();
}

void WebCamTexture::UpdateFrame()
{
    // Without a new frame the updated flag stays false, as UpdateAllTextures left it.
    if (!m_Capture || !m_Capture->IsUpdated())
        return;
    if (m_Capture->NeedInitTexture())
    {
        // The capture's own size is used, not the requested one. The image pointer must be fetched
        // after this call, which replaces the allocation.
        InitVideoMemory(m_Capture->Width(), m_Capture->Height());
        m_Capture->InitTexture(IsReadable() ? GetImageBuffer() : nullptr, GetPaddedHeight(),
                               GetGraphicsCaps().npotTextureLevel > 0);
    }
    m_Capture->UpdateTexture(GetTextureID());
    {
        // The capture thread writes the image; never upload half a frame.
        std::lock_guard<std::mutex> lock(m_Capture->FrameLock());
        UploadFrame();
    }
    m_Capture->ClearUpdated();
}

int WebCamTexture::GetVideoRotationAngle() const
{
    // With no capture the camera counts as not front facing. The facing matters for orientations 3
    // and 4, where it swaps the two angles: 3 gives 180 for a front camera and 0 otherwise.
    const bool front = m_Capture && m_Capture->IsFrontFacing();
    switch (GetScreenManager().GetScreenOrientation())
    {
    case 1:
        return 90;
    case 2:
        return 270;
    case 3:
        return front ? 180 : 0;
    case 4:
        return front ? 0 : 180;
    default:
        return 0;
    }
}

int WebCamTexture::GetBufferTextureFormat() const
{
    return kTexFormatBGRA32;
}

bool WebCamTexture::CanSetReadable(bool readable) const
{
    // The capture received its image pointer, or null, according to the readable state, so that
    // state must not change under a playing texture.
    if (IsPlaying())
    {
        ErrorStringObject("Can't change readable state while already playing.", GetInstanceID());
        return false;
    }
    // Turning readability on needs no support; turning it off requires the texture cache, since
    // frames then bypass the CPU image.
    if (readable || platform::camera::CameraCapture::HasTextureCache())
        return true;
    WarningStringObject("Can't change readable state because CVOpenGLESTextureCache is not supported.",
                        GetInstanceID());
    return false;
}

} // namespace Orvex
