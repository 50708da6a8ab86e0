#pragma once

// A texture whose image is replaced frame by frame from a video source. The
// frame lives in a CPU image (readable textures) with one edge column and
// row repeated where the GPU texture has room, and is uploaded after each
// new frame. Every live video texture is listed so the player can update,
// pause and stop them all at once.

#include "engine/textures/Texture.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class BaseVideoTexture : public Texture
{
public:
    BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    bool ReleaseResources() override;
    void AwakeAfterLoad(AwakeFromLoadMode) override {}
    int GetMemorySize() const override { return m_GLWidth * m_GLHeight * 4; }

    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(PixelImage& destination, int imageIndex) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetGLWidth() const override { return m_Width; }
    int GetGLHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void UnloadFromDevice(bool) override {}
    void UploadToDevice() override {}

    virtual void UpdateFrame() = 0;
    virtual void Play() { m_Playing = true; }
    virtual void Pause() { m_Playing = false; }
    virtual void Stop() { m_Playing = false; }
    virtual bool IsPlaying() const { return m_Playing; }
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    virtual int GetBufferTextureFormat() const;
    virtual bool CanSetReadable(bool readable) const { return readable; }

    void InitVideoMemory(int width, int height);
    void CreateGfxTexture(bool uploadFrame);
    void UploadFrame();
    void ReleaseVideoMemory();

    bool IsReadable() const { return m_Readable; }
    void SetReadable(bool readable);
    bool DidUpdateThisFrame() const { return m_UpdatedThisFrame; }
    std::uint32_t* GetImageBuffer() { return m_ImageBuffer; }
    int GetTextureGLWidth() const { return m_GLWidth; }
    int GetTextureGLHeight() const { return m_GLHeight; }
    int GetPaddedWidth() const { return m_PaddedWidth; }
    int GetPaddedHeight() const { return m_PaddedHeight; }

    // The player's per-frame update, the level switch's pause and the quit's stop.
    static void UpdateAllTextures();
    static void PauseAllTextures();
    static void StopAllTextures();
    static const std::vector<BaseVideoTexture*>& GetAllTextures();

protected:
    // The frame's upload may read the CPU image while a capture thread writes
    // it; subclasses lock around it.
    bool m_UpdatedThisFrame = false;

private:
    void UploadWholeTexture(const std::uint8_t* data);
    void SetSamplerParameters();

    std::uint32_t* m_ImageBlock = nullptr; // owns; the image starts one padded row in
    std::uint32_t* m_ImageBuffer = nullptr;
    int m_Width = 16;
    int m_Height = 16;
    int m_GLWidth = 16;
    int m_GLHeight = 16;
    int m_PaddedWidth = 0;
    int m_PaddedHeight = 0;
    bool m_Playing = false;
    bool m_Readable = true;
};

} // namespace Orvex
