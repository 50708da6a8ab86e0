/*
 * Checks rendering with substituted shaders: a camera's replacement render, and the depth and
 * depth-normals textures built from objects with a "RenderType" tag. The fixture registers the
 * engine's two depth shaders under their names in a ScriptMapper, on top of the device and modules
 * that RenderFrameTest starts. Test boxes are red and differ in their tags, so a pixel's colour
 * tells which subshader drew it. The camera's own textures are dropped after its render, so a late
 * full-screen box copies them to the back buffer, where ReadPixel can see them.
 */
#include "engine/base/Files.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/CameraDepthTextures.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
using Pixel = std::vector<int>;
const Pixel kGreen{0, 255, 0, 255};
const Pixel kYellow{255, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};

// Leaves `rt` bound, so a caller that goes on rendering must not count on the earlier target still
// being active.
Pixel ReadTarget(RenderTexture* rt, int x, int y)
{
    RenderTexture::SetActive(rt);
    uint8_t rgba[4] = {};
    const GfxImageView view{kTexFormatRGBA32, 1, 1, 4, rgba};
    EXPECT_TRUE(GetGfxDevice()->ReadbackImage(view, x, y, 1, 1, 0, 0));
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// A full-screen copy of a global texture, drawn after everything else: the
// back buffer then shows what the camera's texture held during its render.
std::string ScreenCopyShader(const std::string& texture, const std::string& swizzle)
{
    // Coordinates come from the clip-space position, not from the mesh: -1 at the left edge maps
    // to 0, the middle to 0.5 and the right edge to 1. The division is done per vertex, which
    // stays exact across a face parallel to the screen because its corners share one w.
    const std::string program = "!!GLES\n"
                                "#ifdef VERTEX\n"
                                "attribute vec4 _glesVertex;\n"
                                "uniform highp mat4 glstate_matrix_mvp;\n"
                                "varying highp vec2 v_uv;\n"
                                "void main() {\n"
                                "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "  v_uv = gl_Position.xy / gl_Position.w * 0.5 + 0.5;\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform sampler2D " +
                                texture +
                                ";\n"
                                "varying highp vec2 v_uv;\n"
                                "void main() { gl_FragColor = texture2D(" +
                                texture + ", v_uv)" + swizzle +
                                "; }\n"
                                "#endif\n";
    // `swizzle` is pasted behind the texture lookup: ".rrrr" spreads the red channel over the
    // whole pixel, and an empty string copies the four channels unchanged.
    return "Shader \"Test/ScreenCopy\" { SubShader { Tags { \"Queue\"=\"Overlay\" } Pass {\n"
           "  ZTest Always ZWrite Off Cull Off\n"
           "  Program \"vp\" { SubProgram \"gles \" { \"" +
           program + "\" } }\n} } }";
}

// Adds a script mapper holding the two depth shaders to the base fixture. Its SetUp and TearDown
// nest around the base ones: the mapper is created after the modules start and destroyed before
// they stop.
class ShaderReplacementFrameTest : public RenderFrameTest
{
protected:
    void SetUp() override
    {
        RenderFrameTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the code below would run without a device.
        if (HasFatalFailure())
            return;
        m_Mapper = ProduceObject<ScriptMapper>();
        SetManagerPtrInContext(kScriptMapperManager, m_Mapper);
        for (auto [file, name] : {std::pair{"Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture"},
                                  {"Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture"}})
        {
            Shader* shader = MakeContentShader(file);
            // Ends SetUp on a missing or unsupported shader; the mapper is already in place by
            // then, and TearDown removes it.
            ASSERT_TRUE(shader != nullptr && shader->IsSupported()) << file;
            m_Mapper->AddShader(*shader, name);
        }
    }
    void TearDown() override
    {
        SetManagerPtrInContext(kScriptMapperManager, nullptr);
        // Still null when the base SetUp failed.
        if (m_Mapper != nullptr)
            DestroySingleObject(m_Mapper);
        RenderFrameTest::TearDown();
    }

    Material* MakeMaterial(const std::string& shaderText)
    {
        Material* material = ProduceObject<Material>(kMemShader);
        material->Reset();
        material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        material->SetShader(MakeShader(shaderText));
        return material;
    }
    // Red in every subshader; one subshader per entry, with those tags ("" for none).
    Material* TaggedRed(const std::vector<std::string>& subShaderTags)
    {
        // Entries are pasted with their own quotes. {"", "\"RenderType\"=\"Opaque\""} gives two
        // red subshaders, the first without a Tags block and the second tagged Opaque.
        std::string text = "Shader \"Test/Tagged\" {";
        for (const std::string& tags : subShaderTags)
            text += " SubShader { " + (tags.empty() ? "" : "Tags { " + tags + " } ") + "Pass { Color (1, 0, 0, 1) } }";
        return MakeMaterial(text + " }");
    }
    // At z = 5 and 0.1 thick, the box has its front face 7.95 from a camera at z = -3, inside the
    // far plane of 10. Its width of 20 covers half angles of view up to about 51 degrees. Its
    // shader has no "RenderType" tag, so the copy stays out of the texture it displays.
    MeshRenderer& MakeScreenCopy(const char* texture, const char* swizzle)
    {
        MeshRenderer& copy = MakeBox("copy", Vector3f(0, 0, 5), MakeMaterial(ScreenCopyShader(texture, swizzle)));
        copy.GetGameObject().QueryComponent<Transform>()->SetLocalScale(Vector3f(20, 20, 0.1f));
        return copy;
    }

    ScriptMapper* m_Mapper = nullptr;
};

// Renders the same three boxes three times, with a replacement shader and a tag, with a
// replacement shader but no tag, and with no replacement, and reads one pixel per box.
TEST_F(ShaderReplacementFrameTest, ReplacementRenderDrawsEachObjectWithTheSubShaderItsTagSelects)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeBox("opaque", Vector3f(-1.1f, 0, 0), TaggedRed({"\"RenderType\"=\"Opaque\""}));
    MakeBox("transparent", Vector3f(0, 0, 0), TaggedRed({"\"RenderType\"=\"Transparent\""}));
    // The object's active subshader has no tag; its second one would match.
    MakeBox("untagged", Vector3f(1.1f, 0, 0), TaggedRed({"", "\"RenderType\"=\"Opaque\""}));
    Shader* replacement =
        MakeShader("Shader \"Test/Replacement\" {"
                   " SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (0, 1, 0, 1) } }"
                   " SubShader { Tags { \"RenderType\"=\"Transparent\" } Pass { Color (1, 1, 0, 1) } }"
                   " }");
    const int left = 8, middle = kSize / 2, right = kSize - 8;

    camera.StandaloneRender(kRenderFlagSetRenderTarget, replacement, "RenderType");
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(ReadPixel(left, middle), kGreen);
    EXPECT_EQ(ReadPixel(middle, middle), kYellow);
    // Blue is the camera's background: an object whose tag finds no match is left out, not drawn
    // in its own red.
    EXPECT_EQ(ReadPixel(right, middle), kBlue);
    // Replacement renders send no render messages.
    for (const std::string& line : RenderMessageRecorder::Received())
        EXPECT_EQ(line.find("OnPreRender"), std::string::npos) << line;

    // Without a tag every object draws with the first subshader.
    camera.StandaloneRender(kRenderFlagSetRenderTarget, replacement, "");
    RenderTexture::SetActive(nullptr);
    for (int x : {left, middle, right})
        EXPECT_EQ(ReadPixel(x, middle), kGreen) << x;

    // Without a replacement shader the materials draw as usual, with messages.
    RenderMessageRecorder::Received().clear();
    camera.StandaloneRender(kRenderFlagSetRenderTarget, nullptr, "");
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(ReadPixel(middle, middle), (Pixel{255, 0, 0, 255}));
    const auto& received = RenderMessageRecorder::Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "camera OnPreRender"), 1);
    EXPECT_EQ(std::count(received.begin(), received.end(), "camera OnPostRender"), 1);
}

// Decodes pixels of the depth-normals texture by hand: red and green hold the projected view
// normal, blue and alpha the depth as a coarse and a fine part.
TEST_F(ShaderReplacementFrameTest, DepthNormalsTextureHoldsViewNormalsAndLinearDepthOfTaggedObjects)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    camera.SetFar(10);
    camera.SetDepthTextureMode(kDepthTextureModeDepthNormals);
    // Turned 45 degrees about y: its two visible faces lean left and right.
    const float s = std::sin(0.3926991f), c = std::cos(0.3926991f);
    MeshRenderer& turned = MakeBox("turned", Vector3f(-0.9f, 0, 0), TaggedRed({"\"RenderType\"=\"Opaque\""}));
    // A quaternion holds the sine and cosine of half the angle, hence 0.3926991 radians, or 22.5
    // degrees, for a turn of 45.
    turned.GetGameObject().QueryComponent<Transform>()->SetRotation(Quaternionf(0, s, 0, c));
    MakeBox("untagged", Vector3f(1.1f, 0, 0), TaggedRed({""}));
    MakeScreenCopy("_CameraDepthNormalsTexture", "");

    RenderFrameCameras();
    RenderTexture::SetActive(nullptr);

    // View normals (-0.707, 0, 0.707) and (0.707, 0, 0.707) project to
    // x = 0.5 -+ 0.5 * 0.4142 / 1.7777, y = 0.5.
    const Pixel leftFace = ReadPixel(6, kSize / 2);
    // The factor 0.4142 is 0.7071 / (1 + 0.7071). It gives x = 0.5 - 0.1165 = 0.3835, or 98 as a
    // byte; the other face gives 0.6165, or 157.
    EXPECT_NEAR(leftFace[0], 98, 2);
    EXPECT_NEAR(leftFace[1], 128, 1);
    const Pixel rightFace = ReadPixel(18, kSize / 2);
    EXPECT_NEAR(rightFace[0], 157, 2);
    EXPECT_NEAR(rightFace[1], 128, 1);
    // Depth (b + a / 255) is the view distance over the far plane: about
    // 2.55 there, between the box's front edge (2.29) and its side (3).
    const float depth = (rightFace[2] + rightFace[3] / 255.0f) / 255.0f;
    EXPECT_GT(depth, 0.22f);
    EXPECT_LT(depth, 0.30f);
    // The object without a "RenderType" tag is not in the texture: the clear value shows.
    EXPECT_EQ(ReadPixel(kSize - 8, kSize / 2), (Pixel{128, 128, 255, 255}));
    // The texture is the camera's for its render only.
    EXPECT_EQ(camera.GetDepthNormalsTexture(), nullptr);
}

TEST_F(ShaderReplacementFrameTest, DepthTextureHoldsTheDepthBufferOfTaggedObjects)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    camera.SetFar(10);
    camera.SetDepthTextureMode(kDepthTextureModeDepth);
    MakeBox("box", Vector3f(0, 0, 0), TaggedRed({"\"RenderType\"=\"Opaque\""}));
    MakeScreenCopy("_CameraDepthTexture", ".rrrr");

    RenderFrameCameras();
    RenderTexture::SetActive(nullptr);

    // The front face 2.5 away with near 0.3 and far 10 has window depth
    // 0.5 + 0.5 * (10.3 / 9.7 - 6 / (9.7 * 2.5)) = 0.9072.
    EXPECT_NEAR(ReadPixel(kSize / 2, kSize / 2)[0], 231, 2);
    // The box does not reach this corner, so it shows the cleared depth of 1.
    EXPECT_EQ(ReadPixel(1, 1)[0], 255);
}

// Calls RenderAddedDepthTextures directly, with a queue built by hand. The first frame leaves the
// near box in the target; the wall is created afterwards, so it is missing from what the camera
// drew.
TEST_F(ShaderReplacementFrameTest, AddedObjectsJoinTheDepthNormalsTextureBehindWhatTheCameraDrew)
{
    RenderTexture* target = ProduceObject<RenderTexture>(kMemTexture);
    target->SetWidth(kSize);
    target->SetHeight(kSize);
    target->AwakeAfterLoad(kAwakeCreatedOrCloned);
    RenderTexture* depthNormals = ProduceObject<RenderTexture>(kMemTexture);
    depthNormals->SetWidth(kSize);
    depthNormals->SetHeight(kSize);
    depthNormals->SetDepthFormat(0);
    depthNormals->AwakeAfterLoad(kAwakeCreatedOrCloned);
    RenderTexture* depth = ProduceObject<RenderTexture>(kMemTexture);
    depth->AwakeAfterLoad(kAwakeCreatedOrCloned);

    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    camera.SetTargetTextureID(target->GetInstanceID());
    camera.SetFar(10);
    camera.SetDepthTextureMode(kDepthTextureModeDepthNormals);
    MakeBox("near", Vector3f(0, 0, 0), TaggedRed({""}));
    RenderFrameCameras();
    RenderTexture::SetActive(depthNormals);
    // Gives the texture known contents, {128, 128, 255, 255} in bytes, so a different pixel below
    // must come from the added objects.
    GetGfxDevice()->Clear(kGfxClearColor, ColorRGBAf{0.5f, 0.5f, 1, 1}, 1, 0);

    // A wide wall behind the box, drawn by the camera's loop after the texture was made.
    MeshRenderer& wall = MakeBox("wall", Vector3f(0, 0, 2), TaggedRed({"\"RenderType\"=\"Opaque\""}));
    wall.GetGameObject().QueryComponent<Transform>()->SetLocalScale(Vector3f(20, 20, 0.1f));
    Renderer::UpdateDirtyRenderers();
    CullResults results;
    camera.Cull(results);
    CameraRenderLoop& loop = camera.GetRenderLoop();
    loop.BuildQueue(results);
    std::vector<QueuedRenderObject> added;
    // The queue also holds the near box; only the wall's entry is picked out, so the box can
    // affect the result just through the depth it left in the target.
    for (const QueuedRenderObject& object : loop.GetOpaque())
    {
        if (object.node->renderer == static_cast<BaseRenderer*>(&wall))
            added.push_back(object);
    }
    ASSERT_EQ(added.size(), 1u);
    GetRenderManager().SetCurrentCamera(&camera);
    camera.SetupRender(kRenderFlagSetRenderTarget);

    // Nothing is added without objects or without a depth texture.
    RenderAddedDepthTextures(camera, depth, depthNormals, {}, false, false, true);
    RenderAddedDepthTextures(camera, nullptr, depthNormals, added, false, false, true);
    // Reading the pixel binds depthNormals, so the check after the next call proves that the
    // target was bound again and had not simply stayed active.
    EXPECT_EQ(ReadTarget(depthNormals, 1, 1), (Pixel{128, 128, 255, 255}));

    RenderAddedDepthTextures(camera, depth, depthNormals, added, false, true, true);
    // The camera's target is bound again afterwards.
    EXPECT_EQ(RenderTexture::GetActive(), target);
    // The wall faces the camera at 4.95 / 10 of the far plane; where the box
    // stands in front of it, the camera's depth buffer keeps it out.
    const Pixel wallPixel = ReadTarget(depthNormals, 1, 1);
    // The wall's front face is at z = 2 - 0.05 = 1.95, which is 4.95 from the camera. A normal
    // pointing straight at the camera projects to 0.5 on both axes, hence 128.
    EXPECT_NEAR(wallPixel[0], 128, 1);
    EXPECT_NEAR(wallPixel[1], 128, 1);
    EXPECT_NEAR((wallPixel[2] + wallPixel[3] / 255.0f) / 255.0f, 0.495f, 0.01f);
    // The box's front face is 2.5 away, nearer than the wall at 4.95, so the clear value is still
    // there.
    EXPECT_EQ(ReadTarget(depthNormals, kSize / 2, kSize / 2), (Pixel{128, 128, 255, 255}));

    RenderTexture::SetActive(nullptr);
    DestroySingleObject(depth);
    DestroySingleObject(depthNormals);
    // The camera lives until TearDown, so it lets go of the target before the texture is
    // destroyed.
    camera.SetTargetTextureID(0);
    DestroySingleObject(target);
}

} // namespace
