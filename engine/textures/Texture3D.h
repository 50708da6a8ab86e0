#pragma once

// The volume texture: width x height x depth texels of one uncompressed
// format with an optional 3D mip chain, kept in system memory and uploaded
// when the device supports volume textures. Levels follow each other, level
// 0 first; each level holds its slices one after another, rows bottom first.

#include "engine/base/math/Color.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureFormat.h"

namespace Orvex
{
class Texture3D : public Texture
{
    ORVEX_OBJECT_CLASS(Texture3D, Texture, kTexture3DClassID)
public:
    Texture3D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture3D() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    bool ReleaseResources() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    int GetMemorySize() const override { return m_DataSize; }

    int GetDimension() const override { return kTexDim3D; }
    bool ExtractImage(PixelImage& destination, int imageIndex) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetDepth() const { return m_Depth; }
    int GetTextureFormat() const { return m_Format; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void UnloadFromDevice(bool keepData) override;
    void UploadToDevice() override { UploadTexture(true); }

    bool InitTexture(int width, int height, int depth, int format, bool mipMap);
    bool UploadTexture(bool force);
    void SetPixels(int count, const ColorRGBAf* colors, int mipLevel);
    void Apply(bool updateMipMaps);

    uint8_t* GetRawImageData() { return m_Data; }
    const uint8_t* GetRawImageData() const { return m_Data; }
    int GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_IsUploaded; }

private:
    void FreeData();
    void DeleteDeviceTexture3D();
    // Byte offset of a level in the data.
    int LevelOffset(int level) const;

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    int32_t m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    int32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_IsUploaded = false;
};

} // namespace Orvex
