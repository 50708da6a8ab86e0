#pragma once

#include "GfxTestContext.h"
#include "TestTextureFormats.h"

#include "engine/gfx/gles2/RenderSurfaceGLES.h"

#include <vector>

namespace Orvex
{
// A device with the test texture formats installed, and helpers to make
// textures and render textures and to draw a textured quad without programs.
class RenderTargetTest : public GfxDeviceTest
{
protected:
    // Colour and alpha words replacing with the texture (first source 1, scale 1).
    static constexpr uint32_t kReplaceWithTexture = (1u << 24) | (1u << 16);
    // Texture times primary colour (sources 1 and 3, operation 1).
    static constexpr uint32_t kModulatePrimary = (1u << 24) | (1u << 16) | (1u << 8) | 3u;

    TextureID MakeTexture(int width, int height, const std::vector<uint8_t>& rgba)
    {
        const TextureID texture = m_Device->CreateTextureID();
        m_Device->SetTextureParams(texture, kTexDim2D, 0, 1, 1, false);
        m_Device->UploadTexture2D(texture, kTexDim2D, rgba.data(), width, height, kTexFormatRGBA32, 1, 0, 0);
        return texture;
    }

    // A colour render texture of format 0 and its depth buffer, selected.
    RenderSurfaceBase* MakeAndSelectTarget(int width, int height, RenderSurfaceBase** outDepth = nullptr)
    {
        RenderSurfaceBase* color =
            m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), width, height, 1, kTexDim2D, 0, 0);
        RenderSurfaceBase* depth = m_Device->CreateRenderDepthSurface(0, width, height, 1, kDepthFormat24, 0);
        m_Device->SetRenderTargets(1, &color, depth);
        m_Device->SetViewport(0, 0, width, height);
        if (outDepth != nullptr)
            *outDepth = depth;
        return color;
    }

    void SelectDisplay()
    {
        RenderSurfaceBase* color = m_Device->GetBackBufferColorSurface();
        m_Device->SetRenderTargets(1, &color, m_Device->GetBackBufferDepthSurface());
        m_Device->SetViewport(0, 0, kWidth, kHeight);
    }

    // One texture stage with the given combiner words on unit 0.
    void UseTextureStage(TextureID texture, uint32_t colorWord, uint32_t alphaWord)
    {
        TextureBindingData binding = {};
        binding.textureID = texture;
        binding.flags = kTexDim2D | 0x100;
        binding.bias = 0.0f;
        const ColorRGBAf constant = {0, 0, 0, 0};
        m_Device->SetTextureUnits(1, &binding, &constant, &colorWord, &alphaWord);
    }

    // A quad over the whole viewport through immediate mode, texture
    // coordinates 0-1, the given vertex colour, at depth z.
    void DrawImmediateQuad(const ColorRGBAf& color = {1, 1, 1, 1}, float z = 0.0f)
    {
        m_Device->ImmediateBegin(kPrimitiveQuads);
        m_Device->ImmediateColor(color.r, color.g, color.b, color.a);
        m_Device->ImmediateNormal(0, 0, -1);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : corners)
        {
            m_Device->ImmediateTexCoordAll((corner[0] + 1) / 2, (corner[1] + 1) / 2, 0);
            m_Device->ImmediateVertex(corner[0], corner[1], z);
        }
        m_Device->ImmediateEnd();
    }

    std::vector<uint8_t> Readback(int width, int height, int format = kTexFormatRGBA32)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 0xEE);
        const GfxImageView image = {format, width, height, width * 4, pixels.data()};
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, width, height, 0, 0));
        return pixels;
    }

    static std::vector<int> PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y)
    {
        const uint8_t* p = pixels.data() + (y * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    TestTextureFormats m_Formats;
};

// Each channel of `actual` within `tolerance` of `expected`.
inline testing::AssertionResult ColorNear(const std::vector<int>& expected, const std::vector<int>& actual,
                                          int tolerance)
{
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (std::abs(expected[i] - actual[i]) > tolerance)
            return testing::AssertionFailure()
                   << "channel " << i << ": expected " << expected[i] << ", got " << actual[i];
    return testing::AssertionSuccess();
}

} // namespace Orvex
