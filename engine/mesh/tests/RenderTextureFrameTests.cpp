/*
 * Checks two ways an image gets into a RenderTexture: a camera that targets it, and a copy of the
 * bound target with GrabPixels. Both tests render a red box over a known background, bind the
 * surface to inspect with RenderTexture::SetActive, and compare single pixels at the centre and
 * near a corner.
 */
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
using Pixel = std::vector<int>;

// Reads through the device, which binds the target it was last given first.
Pixel ReadActiveTarget(int x, int y)
{
    // A one-pixel image with a row of 4 bytes, zeroed so that a failed readback yields {0, 0, 0,
    // 0}.
    uint8_t rgba[4] = {};
    const GfxImageView view{kTexFormatRGBA32, 1, 1, 4, rgba};
    EXPECT_TRUE(GetGfxDevice()->ReadbackImage(view, x, y, 1, 1, 0, 0));
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

TEST_F(RenderFrameTest, CameraWithATargetTextureCreatesItLazilyAndDrawsIntoIt)
{
    RenderTexture* rt = ProduceObject<RenderTexture>(kMemTexture);
    rt->SetWidth(32);
    rt->SetHeight(32);
    rt->AwakeAfterLoad(kAwakeCreatedOrCloned);
    EXPECT_FALSE(rt->IsCreated());

    Camera& screen = MakeCamera("screen", Vector3f(0, 0, -3), 0);
    screen.SetBackgroundColor(ColorRGBAf{0, 1, 0, 1});
    Camera& offscreen = MakeCamera("offscreen", Vector3f(0, 0, -3), 0);
    offscreen.SetTargetTextureID(rt->GetInstanceID());
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));

    RenderFrameCameras();

    ASSERT_TRUE(rt->IsCreated());
    // The screen camera drew last: the back buffer shows its colour at the corner.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(ReadActiveTarget(0, 0), (Pixel{0, 255, 0, 255}));
    // The texture holds the offscreen camera's image: the cube over blue.
    RenderTexture::SetActive(rt);
    EXPECT_EQ(ReadActiveTarget(16, 16), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(ReadActiveTarget(0, 0), (Pixel{0, 0, 255, 255}));
    // Unbound before it is destroyed. The fixture's TearDown sweeps up meshes, materials and
    // shaders but not render textures, so the test destroys its own.
    RenderTexture::SetActive(nullptr);
    DestroySingleObject(rt);
}

TEST_F(RenderFrameTest, GrabPixelsCopiesTheBoundTargetIntoATexture)
{
    MakeCamera("screen", Vector3f(0, 0, -3), 0);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));
    RenderFrameCameras();

    RenderTexture* rt = ProduceObject<RenderTexture>(kMemTexture);
    rt->SetWidth(64);
    rt->SetHeight(64);
    rt->AwakeAfterLoad(kAwakeCreatedOrCloned);
    // Selects the back buffer as the source of the grab; the texture is bound only afterwards, to
    // read the copy.
    RenderTexture::SetActive(nullptr);
    rt->GrabPixels(0, 0, 64, 64);
    RenderTexture::SetActive(rt);
    EXPECT_EQ(ReadActiveTarget(32, 32), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(ReadActiveTarget(1, 1), (Pixel{0, 0, 255, 255}));
    RenderTexture::SetActive(nullptr);
    DestroySingleObject(rt);
}

} // namespace
