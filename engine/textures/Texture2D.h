#pragma once

// The 2D texture asset: the texel data of one or more images (six for a
// cube map), each with an optional mip chain, kept in system memory and
// uploaded to the device. Picks the device size of textures the device
// cannot take as they are, uploading a scaled and a padded copy then;
// queues uploads of textures loaded on the loading thread for the main
// thread; drops the system copy of textures scripts may not read.

#include "engine/base/math/Color.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureFormat.h"

#include <vector>

namespace Orvex
{
enum TextureCreationFlags
{
    kTextureCreateMipMaps = 1,
    kTextureCreateKeepData = 4,
    kTextureCreateDeviceFlag = 8,
};

class Texture2D : public Texture
{
    ORVEX_OBJECT_CLASS(Texture2D, Texture, kTexture2DClassID)
public:
    Texture2D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture2D() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    bool ReleaseResources() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void ThreadAwake() override;
    void Reset() override;
    int GetMemorySize() const override { return 140; }

    int GetDimension() const override { return m_TextureDimension; }
    bool ExtractImage(PixelImage& destination, int imageIndex) const override;
    TextureID GetTextureID() const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool IsNonPowerOfTwoUsable() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void ApplySettings() override;
    void UnloadFromDevice(bool keepData) override;
    void UploadToDevice() override;

    virtual void UploadTexture(bool force);
    virtual bool InitTexture(int width, int height, int format, int flags = 0, int imageCount = 1,
                             intptr_t nativeTexture = 0);
    void ApplyWithMipmaps();
    void ApplyWithoutMipmaps();
    virtual void RebuildMipMap();

    // A view of one level of one image; false for compressed formats or without data.
    bool GetImageReference(PixelImage& image, int imageIndex = 0, int mipLevel = 0) const;
    bool ExtractImageInternal(PixelImage& destination, bool scale, int imageIndex) const;
    static void UploadQueuedTextures();

    int GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    uint8_t* GetRawImageData() { return m_TexData; }
    const uint8_t* GetRawImageData() const { return m_TexData; }
    int GetRawImageDataSize() const { return m_TexDataSize; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsDataReleased() const { return m_DataReleased; }
    void MarkDataReleased()
    {
        m_IsReadable = false;
        m_DataReleased = true;
    }
    bool IsUploaded() const { return m_IsUploaded; }
    bool IsPaddedCopyUploaded() const { return m_PaddedUploaded; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    TextureID GetMainTextureID() const { return m_TexID; }
    TextureID GetSecondTextureID() const { return m_SecondTexID; }
    int GetCreationFlags() const { return m_CreationFlags; }

    // Pixel access (scripts and engine code); see Texture2DPixels.cpp.
    bool CheckReadable() const;
    void SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color);
    ColorRGBAf GetPixelBilinear(int imageIndex, float u, float v) const;
    bool GetPixels(int x, int y, int width, int height, int mipLevel, ColorRGBAf* destination,
                   int imageIndex = 0) const;
    bool ExtractLevelRGBA32(int mipLevel, uint8_t* destination) const;
    void ReadPixels(int imageIndex, int sourceX, int sourceY, int width, int height, int destinationX, int destinationY,
                    bool flip, bool rebuildMipMaps);
    bool EncodeImage(std::vector<uint8_t>& output, int encoding, int jpegQuality = 75) const;
    bool EncodeToPNG(std::vector<uint8_t>& output) const { return EncodeImage(output, 0); }
    bool Resize(int width, int height, int format, bool hasMipMaps);
    void Apply(bool updateMipMaps, bool makeNoLongerReadable);

    // PNG or JPEG bytes into the texture; the error image (and false) otherwise.
    bool LoadImage(const uint8_t* data, size_t size, bool compress = false, bool makeNonReadable = false);

protected:
    // Frees the texel data (and forgets its size).
    void FreeTextureData();
    uint8_t* AllocateTextureData(size_t size, int format, bool fill);
    void DeleteDeviceTextures();
    void UpdatePowerOfTwo();
    int ComputeDeviceTextureSize(int size, bool hasMipMaps, int format) const;
    int ImageOffset(int imageIndex, int mipLevel) const;

    uint8_t* m_TexData = nullptr;
    int m_TexDataSize = 0; // bytes allocated for images (without the spare pixel)
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_TextureFormat = kTexFormatARGB32;
    int32_t m_CompleteImageSize = 0;
    TextureID m_SecondTexID = 0;
    int32_t m_ImageCount = 0;
    int32_t m_TextureDimension = 0;
    int32_t m_GLWidth = 0;
    int32_t m_GLHeight = 0;
    int32_t m_CreationFlags = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_IsUploaded = false;
    bool m_PaddedUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_DataReleased = false;
};

// The 8x8 RGB24 image (192 bytes) shown when image bytes cannot be decoded.
extern const uint8_t* const kErrorImagePixels;

} // namespace Orvex
