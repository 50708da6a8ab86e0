/*
 * Creates the builtin textures on a real OpenGL ES context and checks their texels, slots and
 * defaults, then takes everything down again in order: textures, builtin pointers, device.
 */
#include "GlTextureDevice.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/Texture3D.h"

using namespace Orvex;

namespace
{
TEST(BuiltinTexturesTest, ContentsAndSlots)
{
    GlTextureDevice device;
    std::string error;
    // Ends the test at once, since the later steps need a running device.
    if (!device.Start(&error))
        GTEST_FAIL() << "no OpenGL ES 3 context: " << error;
    // Capabilities are set before initialisation, which depends on them: the dither volume needs
    // 3D textures, and without AlphaLum16 the attenuation texture is expected as Alpha8.
    GetGraphicsCaps().has3DTexture = true;
    GetGraphicsCaps().supportsTextureFormat[kTexFormatAlphaLum16] = false;
    InitializeBuiltinTextures();

    Texture2D* red = GetRedTexture();
    ASSERT_NE(nullptr, red);
    ASSERT_EQ(3, red->CountMipmaps());
    // Three mip levels of 4x4, 2x2 and 1x1 pixels lie back to back, 21 pixels in all.
    for (int i = 0; i < 16 + 4 + 1; ++i)
        ASSERT_EQ((std::vector<uint8_t>{255, 0, 0, 0}),
                  std::vector<uint8_t>(red->GetRawImageData() + i * 4, red->GetRawImageData() + i * 4 + 4));

    const uint8_t* attenuation = GetAttenuationTexture()->GetRawImageData();
    EXPECT_EQ(kTexFormatAlpha8, GetAttenuationTexture()->GetTextureFormat());
    EXPECT_EQ(255, attenuation[0]);
    EXPECT_LE(attenuation[1023], 1);
    // The fade factor starts at x = 656.
    EXPECT_EQ(static_cast<uint8_t>(1.0f / (1.0f + 25.0f * 655 / 1024.0f) * 255.0f + 0.5f), attenuation[655]);

    auto* dither = static_cast<Texture3D*>(GetDitherVolumeTexture());
    ASSERT_NE(nullptr, dither);
    const uint8_t* slices = dither->GetRawImageData();
    // Each slice has 16 bytes, so the first must be empty and the last, at offset 240, full.
    for (int j = 0; j < 16; ++j)
    {
        EXPECT_EQ(0, slices[j]);
        EXPECT_EQ(0xFF, slices[15 * 16 + j]);
    }
    EXPECT_EQ(0xFF, slices[8 * 16 + 1]); // rank 9 turns on from slice 8
    EXPECT_EQ(0, slices[7 * 16 + 1]);

    EXPECT_EQ(GetWhiteTexture(), GetBuiltinTextureSlot(0));
    EXPECT_EQ(GetDitherVolumeTexture(), GetBuiltinTextureSlot(12));
    EXPECT_EQ(GetBlackTexture()->GetTextureID(), GetBlackTextureID());
    EXPECT_NE(nullptr, GetDefaultTextureForDimension(3));
    EXPECT_EQ(GetDefaultTextureForDimension(2), GetDefaultTextureForDimension(5));
    const Vector4f ramp = GetGfxDevice()->GetBuiltinParamValues().GetVector(90);
    EXPECT_EQ(256.0f, ramp.z);
    EXPECT_EQ(255, device.Read2D(GetWhiteTexture()->GetMainTextureID(), 4, 4)[0]);

    std::vector<Object*> textures;
    Object::FindAllDerivedObjectPointers(kTextureClassID, &textures, false);
    // Destroys the textures while the device still runs, before the builtin pointers are cleaned
    // up.
    for (Object* texture : textures)
        DestroySingleObject(texture);
    CleanupBuiltinTextures();
    device.Stop();
}

} // namespace
