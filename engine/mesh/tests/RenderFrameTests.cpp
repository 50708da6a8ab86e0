#include "engine/core/scene/GameObject.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/RenderManager.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
using Pixel = std::vector<int>;
const Pixel kRed{255, 0, 0, 255};
const Pixel kBlue{0, 0, 255, 255};

TEST_F(RenderFrameTest, CubeDrawsItsMaterialColourOverTheClearColour)
{
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));

    RenderFrameCameras();

    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kRed);
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        EXPECT_EQ(ReadPixel(x, y), kBlue) << x << ", " << y;
}

TEST_F(RenderFrameTest, OffscreenCameraRendersBeforeScreenCamerasEachByDepth)
{
    MakeCamera("screen-late", Vector3f(0, 0, -3), 5);
    MakeCamera("screen-early", Vector3f(0, 0, -3), -1);
    Camera& offscreen = MakeCamera("offscreen", Vector3f(0, 0, -3), 10);
    offscreen.SetTargetTextureID(123456);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));

    RenderFrameCameras();

    std::vector<std::string> preRenders;
    for (const std::string& line : RenderMessageRecorder::Received())
    {
        if (line.ends_with(" OnPreRender"))
            preRenders.push_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(preRenders, (std::vector<std::string>{"offscreen", "screen-early", "screen-late"}));
}

TEST_F(RenderFrameTest, MessagesArriveInCullThenRenderOrder)
{
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));

    RenderFrameCameras();

    EXPECT_EQ(RenderMessageRecorder::Received(),
              (std::vector<std::string>{"camera OnPreCull", "cube OnWillRenderObject", "camera OnPreRender",
                                        "camera OnPostRender"}));
}

TEST_F(RenderFrameTest, RendererOutsideTheCullingMaskIsNotDrawn)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MeshRenderer& box = MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));
    box.GetGameObject().SetLayer(8);
    camera.SetCullingMask(~(1u << 8));

    RenderFrameCameras();

    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kBlue);
}

} // namespace
