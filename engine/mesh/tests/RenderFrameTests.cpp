/*
 * Renders small scenes through the real cameras and checks three kinds of result: pixels read
 * back, recorded GL draw calls, and the records a camera's render loop queues. Most tests render
 * whole frames with RenderFrameCameras; those about changes between culling and drawing call Cull
 * and then Render or BuildQueue themselves. Tests that count draws render a frame before they
 * start counting, so that first-use work is out of the way. Objects made through the fixture's
 * helpers are shared state of one test, and m_Objects lists them for destruction.
 */
#include "engine/core/scene/CloneObject.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/CullResults.h"
#include "engine/render/GrabTextures.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/shaders/CustomPropertyBlock.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
using Pixel = std::vector<int>;
// Pixels are red, green, blue, alpha from 0 to 255. Blue is the colour the cameras clear to, so it
// means that nothing was drawn there.
const Pixel kRed{255, 0, 0, 255};
const Pixel kBlue{0, 0, 255, 255};

// The centre shows the cube and the four corners the clear colour, so a cube that filled the view
// would fail as well as one that was missing.
TEST_F(RenderFrameTest, CubeDrawsItsMaterialColourOverTheClearColour)
{
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));

    RenderFrameCameras();

    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kRed);
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        EXPECT_EQ(ReadPixel(x, y), kBlue) << x << ", " << y;
}

// Writes down, each time the loops let it draw, its name and how many objects were drawn before it.
class CountingRenderable : public Renderable
{
public:
    // The recorder and the log are kept by reference, so both must outlive the renderable.
    CountingRenderable(const char* name, const GlCallRecorder& recorder, std::vector<std::string>& log)
        : m_Name(name), m_Recorder(recorder), m_Log(log)
    {
    }
    void RenderRenderable(const CullResults&) override
    {
        // Both GL draw calls are summed, so the number does not depend on which of them a batch
        // uses.
        const size_t draws = m_Recorder.CountOf("DrawElements") + m_Recorder.CountOf("DrawArrays");
        m_Log.push_back(m_Name + "@" + std::to_string(draws));
    }

private:
    std::string m_Name;
    const GlCallRecorder& m_Recorder;
    std::vector<std::string>& m_Log;
};

// The log entries join a queue number with a draw count, so one comparison checks both the order
// of the calls and their place among the two boxes.
TEST_F(RenderFrameTest, CustomRenderersDrawWhereTheLoopsReachTheirQueueNumbers)
{
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Material* opaque = MakeColorMaterial(1, 0, 0);
    opaque->SetCustomRenderQueue(2000);
    Material* transparent = MakeColorMaterial(0, 1, 0);
    transparent->SetCustomRenderQueue(3000);
    MakeBox("opaque", Vector3f(-1, 0, 0), opaque);
    MakeBox("transparent", Vector3f(1, 0, 0), transparent);
    RenderFrameCameras(); // programs and buffers made

    // Declared before the renderables that refer to them, so they are destroyed after them.
    std::vector<std::string> log;
    GlCallRecorder recorder;
    CountingRenderable first("1000", recorder, log), middle("2100", recorder, log), late("2600", recorder, log),
        last("4000", recorder, log), beyond("5000", recorder, log);
    RenderManager& manager = GetRenderManager();
    // Added out of order on purpose: the order in the log has to come from the queue numbers, not
    // from the order of these calls.
    manager.AddCustomRenderer(2600, &late);
    manager.AddCustomRenderer(1000, &first);
    manager.AddCustomRenderer(2100, &middle);
    manager.AddCustomRenderer(4000, &last);
    manager.AddCustomRenderer(5000, &beyond);
    // The same renderable under the same number is a second entry, not a replacement, and so it
    // draws twice.
    manager.AddCustomRenderer(2100, &middle);

    RenderFrameCameras();
    // Before the opaque box, after it (twice: both entries), before the transparent box, and at the end;
    // nothing at or past the end of the queue.
    EXPECT_EQ(log, (std::vector<std::string>{"1000@0", "2100@1", "2100@1", "2600@1", "4000@2"}));

    // The manager holds pointers to objects on this stack, so they must be taken out before the
    // test returns. One call for "2100" has to remove both of its entries, or the list would not
    // be empty below.
    for (CountingRenderable* renderable : {&first, &middle, &late, &last, &beyond})
        manager.RemoveCustomRenderer(renderable);
    EXPECT_TRUE(manager.GetCustomRenderers().empty());
    log.clear();
    RenderFrameCameras();
    EXPECT_TRUE(log.empty());
}

// Draws its "_Color", for renderers tinted through property blocks.
const char* const kTintedShader = "Shader \"Test/Tinted\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) }\n"
                                  "SubShader { Pass { Color [_Color] } } }";

// Reset and awake come before the shader is set, as for the other objects these tests make by
// hand.
Material* MakeMaterialOf(Shader* shader)
{
    Material* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    material->SetShader(shader);
    return material;
}

void Tint(MeshRenderer& renderer, float r, float g, float b)
{
    // The block is gone when this returns, so the renderer has to take over its contents during
    // the call.
    CustomPropertyBlock block;
    block.AddColor(FastPropertyName("_Color"), ColorRGBAf{r, g, b, 1});
    renderer.SetPropertyBlock(block);
}

// Two boxes share one material and differ just in their property blocks. The draw count tells
// whether the batching saw the difference: two draws for unequal blocks, one for equal blocks.
TEST_F(RenderFrameTest, PropertyBlocksColourRenderersSharingAMaterialAndEqualBlocksStillBatch)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Material* shared = MakeMaterialOf(MakeShader(kTintedShader));
    MeshRenderer& left = MakeBox("left", Vector3f(-1, 0, 0), shared);
    MeshRenderer& right = MakeBox("right", Vector3f(1, 0, 0), shared);
    Tint(left, 1, 0, 0);
    Tint(right, 0, 1, 0);
    // The hashes are what the queue records carry for a block, so unequal colours have to give
    // unequal hashes here.
    EXPECT_NE(left.GetCustomPropertiesHash(), right.GetCustomPropertiesHash());
    RenderFrameCameras();

    GlCallRecorder recorder;
    RenderFrameCameras();
    // The pixels to read are worked out from the world positions, so they follow the camera if its
    // view changes.
    Vector3f l, r;
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(-1, 0, 0), l));
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(1, 0, 0), r));
    EXPECT_EQ(ReadPixel(int(l.x), int(l.y)), kRed);
    EXPECT_EQ(ReadPixel(int(r.x), int(r.y)), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(recorder.CountOf("DrawElements"), 2u);

    // Equal blocks: one batch, one draw.
    Tint(right, 1, 0, 0);
    EXPECT_EQ(left.GetCustomPropertiesHash(), right.GetCustomPropertiesHash());
    // Without clearing, the two draws of the frame before would be counted too.
    recorder.Clear();
    RenderFrameCameras();
    EXPECT_EQ(ReadPixel(int(r.x), int(r.y)), kRed);
    EXPECT_EQ(recorder.CountOf("DrawElements"), 1u);
}

// Both boxes are culled with different blocks and made equal before the render. A single draw
// shows that batching compares the blocks as they are at render time, not as culling found them.
TEST_F(RenderFrameTest, PropertyBlockChangedAfterCullingDrawsAndBatchesInTheSameFrame)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Material* shared = MakeMaterialOf(MakeShader(kTintedShader));
    MeshRenderer& left = MakeBox("left", Vector3f(-1, 0, 0), shared);
    MeshRenderer& right = MakeBox("right", Vector3f(1, 0, 0), shared);
    Tint(left, 1, 0, 0);
    Tint(right, 0, 1, 0);
    RenderFrameCameras(); // programs and buffers made

    // Scripts run between a camera's culling and its drawing (its pre-render callbacks): what they
    // change there is drawn, and batched, by that same render.
    CullResults results;
    // Culling and rendering are called one by one because RenderFrameCameras would do both and
    // leave no place for the change in between.
    camera.Cull(results);
    ASSERT_TRUE(results.valid);
    Tint(right, 1, 0, 0);
    GlCallRecorder recorder;
    camera.Render(results, kRenderFlagSetRenderTarget);
    Vector3f r;
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(1, 0, 0), r));
    EXPECT_EQ(ReadPixel(int(r.x), int(r.y)), kRed);
    // Blocks remembered from the culling would still differ here and give two draws.
    EXPECT_EQ(recorder.CountOf("DrawElements"), 1u);
}

// A batch draws what the renderers hold when the camera queues them: a mesh swapped between
// frames, and the scaled copies non-uniform scale makes, still in one draw.
TEST_F(RenderFrameTest, BatchedBoxesDrawTheMeshesTheirRenderersHoldThatFrame)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Material* shared = MakeColorMaterial(1, 0, 0);
    MeshRenderer& left = MakeBox("left", Vector3f(-1, 0, 0), shared);
    MeshRenderer& right = MakeBox("right", Vector3f(1, 0, 0), shared);
    // The checks inside are EXPECT because a gtest ASSERT can only return from a function without
    // a result.
    const auto pixelAt = [&](const Vector3f& world)
    {
        Vector3f screen;
        EXPECT_TRUE(camera.WorldToScreenPoint(world, screen));
        return ReadPixel(int(screen.x), int(screen.y));
    };
    // Points on the front faces that tell the meshes apart. The right box reaches x = 1.5, so 1.4
    // is on it but off the small mesh around x = 1.
    const Vector3f rightEdge(1.4f, 0, -0.5f), rightCentre(1, 0, 0);
    // The left box spans 0.5 each way. Scaled by 0.5 and 1.6 it spans 0.25 across and 0.8 up, so y
    // = 0.65 changes from outside to inside and x = -1.4 from inside to outside.
    const Vector3f leftTop(-1, 0.65f, -0.5f), leftSide(-1.4f, 0, -0.5f);
    RenderFrameCameras();
    GlCallRecorder recorder;
    RenderFrameCameras();
    EXPECT_EQ(recorder.CountOf("DrawElements"), 1u);
    EXPECT_EQ(pixelAt(rightEdge), kRed);

    Mesh* small = ProduceObject<Mesh>(kMemGeometry);
    small->Reset();
    small->AwakeAfterLoad(kAwakeCreatedOrCloned);
    BuildBoxMesh(*small, 0.2f, 0.2f, 0.2f);
    // Only the mesh filter is changed; the renderer has to notice that its mesh is another one.
    // The two boxes then hold different meshes and still go into one draw.
    right.GetGameObject().QueryComponent<MeshFilter>()->SetSharedMesh(small);
    recorder.Clear();
    RenderFrameCameras();
    EXPECT_EQ(recorder.CountOf("DrawElements"), 1u);
    EXPECT_EQ(pixelAt(rightCentre), kRed);
    EXPECT_EQ(pixelAt(rightEdge), kBlue) << "the swapped-out mesh was drawn";

    // Taken before scaling, these two are the reverse of the results after it, which proves that
    // the points can tell the two shapes apart.
    EXPECT_EQ(pixelAt(leftTop), kBlue);
    EXPECT_EQ(pixelAt(leftSide), kRed);
    for (MeshRenderer* box : {&left, &right})
        box->GetGameObject().QueryComponent<Transform>()->SetLocalScale(Vector3f(0.5f, 1.6f, 1));
    recorder.Clear();
    RenderFrameCameras();
    EXPECT_EQ(recorder.CountOf("DrawElements"), 1u);
    EXPECT_EQ(pixelAt(leftTop), kRed) << "the unscaled mesh was drawn";
    EXPECT_EQ(pixelAt(leftSide), kBlue) << "the unscaled mesh was drawn";
    // The filter lets go of the mesh before it is destroyed, so that it is not left holding a dead
    // one.
    right.GetGameObject().QueryComponent<MeshFilter>()->SetSharedMesh(nullptr);
    DestroySingleObject(small);
}

// Draws the inverse of what lies behind it, read from a grab of the frame so far (`grab` is the grab
// pass: "GrabPass { }" for the default texture, or one naming its texture).
std::string GrabInvertShader(const char* name, const char* grab, const char* texture)
{
    // The texture name goes in twice, as the sampler and in the lookup, and has to match the one
    // the grab pass fills. Dividing gl_FragCoord by the screen size makes each fragment read the
    // pixel it covers. The shader text must not contain a closing bracket followed by a quote, as
    // that would end the raw string.
    return std::string("Shader \"") + name + "\" { SubShader { Tags { \"Queue\" = \"Transparent\" }\n" + grab +
           R"(
Pass { ZTest Always Cull Off ZWrite Off
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform sampler2D )" +
           texture + R"(;
uniform highp vec4 _ScreenParams;
void main() { lowp vec4 c = texture2D()" +
           texture + R"(, gl_FragCoord.xy / _ScreenParams.xy); gl_FragColor = vec4(1.0 - c.rgb, 1.0); }
#endif
" } } } } Fallback Off }
)";
}

// The slab replaces each pixel with its inverse, so the result is right only if the grab was taken
// after the opaque box and is read at the right place. The default texture, a named one and a pass
// without programs go through the same checks.
TEST_F(RenderFrameTest, GrabPassReadsBackWhatWasDrawnBeforeIt)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    // Off centre both ways, so that a grab read back mirrored misses it.
    MakeBox("red", Vector3f(-0.6f, 0.6f, 0), MakeColorMaterial(1, 0, 0));
    // A wide slab in front of everything, drawn after the opaque box.
    // A pass without programs reads the grab through its texture matrix, at the screen position it draws.
    const std::string fixedFunction =
        "Shader \"Test/GrabInvert\" { SubShader { Tags { \"Queue\" = \"Transparent\" }\n"
        "GrabPass { }\n"
        "Pass { ZTest Always Cull Off ZWrite Off\n"
        "  SetTexture [_GrabTexture] { combine one - texture, texture } } } Fallback Off }";
    for (const auto& [grab, text] :
         {std::pair{"GrabPass { }", GrabInvertShader("Test/GrabInvert", "GrabPass { }", "_GrabTexture")},
          std::pair{"GrabPass { \"_Behind\" }",
                    GrabInvertShader("Test/GrabInvert", "GrabPass { \"_Behind\" }", "_Behind")},
          std::pair{"fixed function", fixedFunction}})
    {
        Shader* shader = MakeShader(text);
        // With "Fallback Off" there is no other shader to draw with, so a shader that failed to
        // load is reported here rather than as a wrong pixel.
        ASSERT_TRUE(shader->IsSupported()) << grab;
        Material* material = ProduceObject<Material>(kMemShader);
        material->Reset();
        material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        material->SetShader(shader);
        MeshRenderer& slab = MakeBox("slab", Vector3f(0, 0, -1), material);
        // The front face is 1.95 from the camera, where the 60-degree view is about 2.25 across,
        // so a slab of 4 by 4 covers every pixel.
        slab.GetGameObject().QueryComponent<Transform>()->SetLocalScale(Vector3f(4, 4, 0.1f));

        RenderFrameCameras();
        Vector3f box;
        ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(-0.6f, 0.6f, 0), box));
        // Red behind becomes cyan; the blue clear colour becomes yellow.
        EXPECT_EQ(ReadPixel(int(box.x), int(box.y)), (std::vector<int>{0, 255, 255, 255})) << grab;
        // The same column mirrored top to bottom: a grab read upside down would show the box's
        // cyan here instead of yellow.
        EXPECT_EQ(ReadPixel(int(box.x), kSize - 1 - int(box.y)), (std::vector<int>{255, 255, 0, 255})) << grab;
        EXPECT_EQ(ReadPixel(kSize - 2, kSize / 2), (std::vector<int>{255, 255, 0, 255})) << grab;
        // The grab textures went back to the pool with the camera's frame.
        EXPECT_EQ(GetGrabTextureCount(), 0);
        TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
        // Every texture the pool has made is free again, so the frame kept none, whether for grabs
        // or anything else.
        EXPECT_EQ(pool->GetFreeCount(), pool->GetCreatedCount());
        // Switched off so that the next round's grab sees just the box and the clear colour, not
        // this slab's inverted picture.
        slab.GetGameObject().SetActive(false);
    }
}

// A non-uniformly scaled mesh draws from pre-scaled vertices, so its world
// matrix must carry position and rotation only: scaled by both, a box drew
// 2.25 times as wide at a scale of 1.5.
TEST_F(RenderFrameTest, ScaledBoxCoversTheSpanItsScaleGives)
{
    struct Case
    {
        Vector3f scale;
        // For the first case the distance is 2.5 and the view 2.89 units wide, so a unit covers
        // about 22 pixels: 2 units give 44 and 0.5 gives 11.
        int width, height; // pixels, from the camera's 60-degree view at the front face's distance
    };
    // 64 pixels over 2 * tan(30 degrees) * distance; distance = 3 - scale.z / 2.
    const Case cases[] = {{Vector3f(2.0f, 0.5f, 1.0f), 44, 11},
                          {Vector3f(0.5f, 1.5f, 1.0f), 11, 33},
                          {Vector3f(1.5f, 1.5f, 1.5f), 37, 37}};
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MeshRenderer& box = MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));
    for (const Case& c : cases)
    {
        box.GetGameObject().QueryComponent<Transform>()->SetLocalScale(c.scale);
        RenderFrameCameras();
        // Counts the red pixels along the middle row and the middle column; each comparison adds 0
        // or 1.
        int width = 0, height = 0;
        for (int i = 0; i < kSize; ++i)
        {
            width += ReadPixel(i, kSize / 2) == kRed;
            height += ReadPixel(kSize / 2, i) == kRed;
        }
        // Two pixels allow for rounding at the edges. A scale applied twice is far outside that: a
        // width of 4 instead of 2 would fill all 64 pixels rather than 44.
        EXPECT_NEAR(width, c.width, 2) << c.scale.x << " x " << c.scale.y;
        EXPECT_NEAR(height, c.height, 2) << c.scale.x << " x " << c.scale.y;
    }
}

TEST_F(RenderFrameTest, GrabTexturesGoBackToThePoolWhenTheirCameraIsDestroyed)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    RenderFrameCameras();
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // An ASSERT, since the pool is dereferenced at the end.
    ASSERT_NE(pool, nullptr);
    // Grabs taken outside the camera's render (drawing after it, with the camera still current).
    GetRenderManager().SetCurrentCamera(&camera);
    // The two calls, one with -1 and one with a property's id, have to make separate grabs, hence
    // the count of 2.
    ApplyGrabPass(-1);
    ApplyGrabPass(FastPropertyName("_Named").id);
    EXPECT_EQ(GetGrabTextureCount(), 2);
    // The camera reference is dead after this call, so the checks below go through the global
    // count and the pool.
    DestroyObjectHighLevel(&camera);
    EXPECT_EQ(GetGrabTextureCount(), 0);
    EXPECT_EQ(pool->GetFreeCount(), pool->GetCreatedCount());
}

// The offscreen camera has the highest depth and is made last, so it can come first only because
// it has a target. The two screen cameras are made in the wrong order, so depth has to sort them.
TEST_F(RenderFrameTest, OffscreenCameraRendersBeforeScreenCamerasEachByDepth)
{
    MakeCamera("screen-late", Vector3f(0, 0, -3), 5);
    MakeCamera("screen-early", Vector3f(0, 0, -3), -1);
    Camera& offscreen = MakeCamera("offscreen", Vector3f(0, 0, -3), 10);
    // The test makes no texture for this ID: having a target set is enough to be ordered as an
    // offscreen camera.
    offscreen.SetTargetTextureID(123456);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));

    RenderFrameCameras();

    std::vector<std::string> preRenders;
    for (const std::string& line : RenderMessageRecorder::Received())
    {
        // A recorded line is the object's name, a space and the message. The name is cut at the
        // first space, so the cameras' names must not contain one.
        if (line.ends_with(" OnPreRender"))
            preRenders.push_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(preRenders, (std::vector<std::string>{"offscreen", "screen-early", "screen-late"}));
}

// The whole list is compared, so a message sent twice or an extra one fails as well as a wrong
// order. The cube is told during culling, before the camera's OnPreRender.
TEST_F(RenderFrameTest, MessagesArriveInCullThenRenderOrder)
{
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));

    RenderFrameCameras();

    EXPECT_EQ(RenderMessageRecorder::Received(),
              (std::vector<std::string>{"camera OnPreCull", "cube OnWillRenderObject", "camera OnPreRender",
                                        "camera OnPostRender"}));
}

// Culling tests the box where it stood; a script told about its renderer then moves it to the
// middle of the view, and the frame draws it where it went. The next frame tells nobody anything
// and draws it where it is then.
TEST_F(RenderFrameTest, BoxMovedByAScriptToldAboutItsRendererDrawsWhereItWent)
{
    const Vector3f side(1.2f, 0, 0), middle(0, 0, 0);
    // At distance 3 half the view is 3 * tan(30 degrees) = 1.73 units. 1.2 / 1.73 of 32 pixels is
    // 22, so the column is 54, which the box covers at the side but not in the middle.
    const int sideX = kSize / 2 + static_cast<int>(side.x / (3 * std::tan(3.14159265f / 6)) * kSize / 2);
    for (bool onBecameVisible : {false, true})
    {
        SCOPED_TRACE(onBecameVisible ? "OnBecameVisible" : "OnWillRenderObject");
        // Objects from here on belong to this round and are destroyed at its end.
        const size_t first = m_Objects.size();
        MakeCamera("camera", Vector3f(0, 0, -3), 0);
        MeshRenderer& box = MakeBox("cube", side, MakeColorMaterial(1, 0, 0));
        GameObject& object = box.GetGameObject();
        RenderMessageRecorder* recorder = object.QueryComponent<RenderMessageRecorder>();
        if (onBecameVisible)
        {
            // The recorder is taken off so that the mover added next is what moves the box. Its
            // pointer is dead from here on, and the later uses are limited to the other case.
            DestroyObjectHighLevel(recorder);
            engine_test::AddNew<BecameVisibleMover>(object).m_MoveTo = middle;
        }
        else
        {
            // Visible already, so that only "OnWillRenderObject" is sent in the frame that moves it.
            RenderFrameCameras();
            recorder->m_MoveOnWillRender = middle;
        }

        RenderFrameCameras();
        EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kRed);
        EXPECT_EQ(ReadPixel(sideX, kSize / 2), kBlue);

        // Left set, it would move the box to the middle again in the next frame and undo the
        // position set below.
        if (!onBecameVisible)
            recorder->m_MoveOnWillRender.reset();
        object.QueryComponent<Transform>()->SetPosition(side);
        RenderFrameCameras();
        EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kBlue);
        EXPECT_EQ(ReadPixel(sideX, kSize / 2), kRed);

        // Removes this round's camera and box, so that the second round starts with an empty
        // scene. Each entry is popped as its object goes, so the fixture cannot destroy it again.
        while (m_Objects.size() > first)
        {
            engine_test::DestroyHierarchy(*m_Objects.back());
            m_Objects.pop_back();
        }
    }
}

TEST_F(RenderFrameTest, RendererOutsideTheCullingMaskIsNotDrawn)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MeshRenderer& box = MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));
    box.GetGameObject().SetLayer(8);
    // All bits but bit 8, so the box's layer is the one layer this camera leaves out.
    camera.SetCullingMask(~(1u << 8));

    RenderFrameCameras();

    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kBlue);
}

// Sets what only loading sets (the shadow flags and the lightmap tiling) as loading and animation
// curves do: the fields, then the renderer's awake.
struct SerializedRendererFields : BaseRenderer
{
    static void SetShadows(MeshRenderer& renderer, bool cast, bool receive)
    {
        // Naming the field through this derived struct is what lets code outside the renderer
        // reach a protected member. The pointer still has the base class's type, so it can be
        // applied to a MeshRenderer, which is not one of these structs.
        renderer.*(&SerializedRendererFields::m_CastShadows) = cast;
        renderer.*(&SerializedRendererFields::m_ReceiveShadows) = receive;
        renderer.AwakeAfterLoad(kAwakeDefault);
    }
    static void SetTiling(MeshRenderer& renderer, const Vector4f& tiling)
    {
        renderer.*(&SerializedRendererFields::m_LightmapTilingOffset) = tiling;
        renderer.AwakeAfterLoad(kAwakeDefault);
    }
};

// The queue keeps some of a renderer's draw state between frames, and the renderer scene a copy
// of what the queue reads: every change made between two frames shows in the records the next
// frame queues, both for a renderer whose scripts culling tells (the queue then asks it) and for
// one it does not (the queue reads the scene's copy).
TEST_F(RenderFrameTest, QueuedRecordsFollowEachRendererChangeMadeBetweenFrames)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    // Layer 8 is hidden for the whole test, so that the "layer" case can drop its box by moving it
    // there.
    camera.SetCullingMask(~(1u << 8));
    Material* red = MakeColorMaterial(1, 0, 0);
    Material* green = MakeColorMaterial(0, 1, 0);
    // Made by hand and not through a fixture helper, so the test destroys it itself at the end.
    Mesh* other = ProduceObject<Mesh>(kMemGeometry);
    other->Reset();
    other->AwakeAfterLoad(kAwakeCreatedOrCloned);
    BuildBoxMesh(*other, 0.5f, 0.5f, 0.5f);
    const auto meshOf = [](MeshRenderer& box)
    { return box.GetGameObject().QueryComponent<MeshFilter>()->GetSharedMesh().Get(); };
    const auto scale = [](MeshRenderer& box, const Vector3f& s)
    { box.GetGameObject().QueryComponent<Transform>()->SetLocalScale(s); };
    using Records = std::vector<QueuedRenderObject>;
    // `prepare` runs before the steady frames and `apply` after them, so just the second one is
    // the change under test. `check` also gets the mesh the box had at the start, which the box
    // may no longer hold by then.
    struct Case
    {
        const char* change;
        std::function<void(MeshRenderer&)> prepare;
        std::function<void(MeshRenderer&)> apply;
        std::function<void(MeshRenderer&, Mesh*, const Records&)> check;
    };
    const auto none = [](MeshRenderer&) {};
    // For changes that must take the box out of the queue: no materials, the hidden layer,
    // disabled, or moved to z = -10, behind the camera at z = -3.
    const auto dropped = [](MeshRenderer&, Mesh*, const Records& records) { EXPECT_TRUE(records.empty()); };
    const Case cases[] = {
        {"material", none, [&](MeshRenderer& box) { box.SetMaterial(green, 0); },
         [&](MeshRenderer&, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].material, green);
         }},
        {"material count", none,
         [&](MeshRenderer& box)
         {
             box.SetMaterialCount(2);
             box.SetMaterial(green, 1);
         },
         [&](MeshRenderer&, Mesh*, const Records& r)
         {
             // One record for each material slot, in slot order, with subsetIndex giving the slot.
             ASSERT_EQ(r.size(), 2u);
             EXPECT_EQ(r[1].material, green);
             EXPECT_EQ(r[1].subsetIndex, 1);
         }},
        {"three materials", none,
         [&](MeshRenderer& box)
         {
             box.SetMaterialCount(3);
             box.SetMaterial(red, 1);
             box.SetMaterial(green, 2);
         },
         [&](MeshRenderer&, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 3u);
             EXPECT_EQ(r[2].material, green);
             EXPECT_EQ(r[2].subsetIndex, 2);
         }},
        {"three materials to one", [&](MeshRenderer& box) { box.SetMaterialCount(3); },
         [&](MeshRenderer& box)
         {
             box.SetMaterialCount(1);
             box.SetMaterial(green, 0);
         },
         [&](MeshRenderer&, Mesh*, const Records& r)
         {
             // The records of the two slots that went away must not stay behind from the earlier
             // frames.
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].material, green);
         }},
        {"no materials", none, [](MeshRenderer& box) { box.SetMaterialCount(0); }, dropped},
        {"layer", none, [](MeshRenderer& box) { box.GetGameObject().SetLayer(8); }, dropped},
        {"enabled", none, [](MeshRenderer& box) { box.SetEnabled(false); }, dropped},
        {"bounds", none,
         [](MeshRenderer& box) { box.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, -10)); },
         dropped},
        {"mesh", none,
         [&](MeshRenderer& box) { box.GetGameObject().QueryComponent<MeshFilter>()->SetSharedMesh(other); },
         [&](MeshRenderer&, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].batchMesh, other);
         }},
        {"mesh destroyed", none, [&](MeshRenderer& box) { DestroySingleObject(meshOf(box)); },
         [](MeshRenderer&, Mesh*, const Records& r)
         {
             // Either outcome passes: no record at all, or records whose mesh is null. What must
             // not remain is a pointer to the destroyed mesh.
             for (const QueuedRenderObject& record : r)
                 EXPECT_EQ(record.batchMesh, nullptr);
         }},
        {"non-uniform scale", none, [&](MeshRenderer& box) { scale(box, Vector3f(0.5f, 1.6f, 1)); },
         [&](MeshRenderer& box, Mesh* mesh, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             // The record must point to the renderer's own scaled copy, so neither to the shared
             // mesh nor to null.
             EXPECT_TRUE(box.HasScaledCopy());
             EXPECT_NE(r[0].batchMesh, mesh);
             EXPECT_NE(r[0].batchMesh, nullptr);
         }},
        {"uniform scale again", [&](MeshRenderer& box) { scale(box, Vector3f(0.5f, 1.6f, 1)); },
         [&](MeshRenderer& box) { scale(box, Vector3f(1, 1, 1)); },
         [&](MeshRenderer&, Mesh* mesh, const Records& r)
         {
             // Back at a uniform scale the shared mesh is drawn again, although earlier frames
             // queued the scaled copy.
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].batchMesh, mesh);
         }},
        {"subset indices", none, [](MeshRenderer& box) { box.SetSubsetIndex(0, 0); },
         [](MeshRenderer&, Mesh* mesh, const Records& r)
         {
             // Setting a subset index marks the renderer as part of a static batch, and the key is
             // the instance ID of its mesh; the next case expects 0 once the indices are cleared.
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].staticBatchKey, mesh->GetInstanceID());
         }},
        {"subset indices cleared", [](MeshRenderer& box) { box.SetSubsetIndex(0, 0); },
         [](MeshRenderer& box) { box.ClearSubsetIndices(); },
         [](MeshRenderer&, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].staticBatchKey, 0);
         }},
        {"lightmap", none, [](MeshRenderer& box) { box.SetLightmapIndex(3); },
         [](MeshRenderer&, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].lightmapIndex, 3);
         }},
        {"lightmap tiling", none,
         [](MeshRenderer& box) { SerializedRendererFields::SetTiling(box, Vector4f(0.5f, 0.25f, 0.125f, 0.75f)); },
         [](MeshRenderer&, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             // The four tiling values differ from one another, so components put in the wrong
             // order would show.
             EXPECT_EQ(r[0].node->lightmapTilingOffset.y, 0.25f);
             EXPECT_EQ(r[0].node->lightmapTilingOffset.w, 0.75f);
         }},
        {"shadow flags", none, [](MeshRenderer& box) { SerializedRendererFields::SetShadows(box, false, false); },
         [](MeshRenderer&, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_FALSE(r[0].node->castShadows);
             EXPECT_FALSE(r[0].node->receiveShadows);
         }},
        {"property block", none, [](MeshRenderer& box) { Tint(box, 0, 0, 1); },
         [](MeshRenderer& box, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             // Checked first, because two zero hashes would also be equal and prove nothing.
             EXPECT_NE(box.GetCustomPropertiesHash(), 0u);
             EXPECT_EQ(r[0].node->customPropertiesHash, box.GetCustomPropertiesHash());
         }},
        {"sorting order", none, [](MeshRenderer& box) { box.SetSortingOrder(5); },
         [](MeshRenderer&, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].sortingOrder, 5);
         }},
        {"sorting key", none, [](MeshRenderer& box) { box.SetSortingKey(uint32_t(7) << 16 | 3); },
         [](MeshRenderer&, Mesh*, const Records& r)
         {
             // The key holds the order in its upper 16 bits and the layer in its lower 16: 7 << 16
             // | 3 splits into 7 and 3.
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].sortingOrder, 7);
             EXPECT_EQ(r[0].sortingLayer, 3);
         }},
        {"property block removed", [](MeshRenderer& box) { Tint(box, 0, 0, 1); },
         [](MeshRenderer& box) { box.SetPropertyBlock(CustomPropertyBlock{}); },
         [](MeshRenderer&, Mesh*, const Records& r)
         {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].node->customPropertiesHash, 0u);
         }},
    };
    // Every case runs twice, since a box with a script and one without reach the queue by
    // different routes.
    for (const bool told : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.change) + (told ? ", scripts told" : ", no scripts"));
            MeshRenderer& box = MakeBox(c.change, Vector3f(0, 0, 0), red, told);
            Mesh* mesh = meshOf(box);
            c.prepare(box);
            // Three frames: the second keeps what the first asked for, the third queues from it.
            RenderFrameCameras();
            RenderFrameCameras();
            RenderFrameCameras();
            // The box has settled by now, so a record kept from the earlier frames would still
            // show the old state.
            c.apply(box);
            // Takes the change into the renderer scene before culling reads it; this test culls by
            // itself, so it has to make the call too.
            Renderer::UpdateDirtyRenderers();
            CullResults results;
            camera.Cull(results);
            CameraRenderLoop& loop = camera.GetRenderLoop();
            loop.BuildQueue(results);
            Records records;
            // Keeps the records of this box alone. The cast gives both pointers the same base type
            // for the comparison.
            for (const QueuedRenderObject& object : loop.GetOpaque())
                if (object.node->renderer == static_cast<BaseRenderer*>(&box))
                    records.push_back(object);
            // An ASSERT that fails in here returns from the check alone, so the remaining cases
            // still run.
            c.check(box, mesh, records);
            RenderFrameCameras(); // and the frame draws
            // The boxes all stand at the same place and stay until the test ends, so each one is
            // switched off before the next is made.
            box.SetEnabled(false);
        }
    DestroySingleObject(other);
}

// Steady frames queue a renderer from the copy of its state the scene keeps, unless scripts ran
// while culling (they may have changed any renderer) or a renderer changed after culling: then the
// renderers are asked, and the change shows in the frame that culled before it.
TEST_F(RenderFrameTest, RendererChangedAfterCullingOrByCullingScriptsShowsInThatFramesQueue)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Material* red = MakeColorMaterial(1, 0, 0);
    Material* green = MakeColorMaterial(0, 1, 0);
    Material* blue = MakeColorMaterial(0, 0, 1);
    // The last argument leaves the box without a script, so culling has nobody to tell and can use
    // the scene's copy.
    MeshRenderer& plain = MakeBox("plain", Vector3f(-1, 0, 0), red, false);
    for (int frame = 0; frame < 3; ++frame)
        RenderFrameCameras();
    // Lists the materials queued for one box, in queue order, leaving out other boxes.
    const auto queued = [](CameraRenderLoop& loop, MeshRenderer& box)
    {
        std::vector<Material*> materials;
        for (const QueuedRenderObject& object : loop.GetOpaque())
            if (object.node->renderer == static_cast<BaseRenderer*>(&box))
                materials.push_back(object.material);
        return materials;
    };
    // Tells for each visible node whether culling gave it a queue record from the scene's copy;
    // without one, the queue has to ask the renderer.
    const auto recorded = [](const CullResults& results)
    {
        std::vector<bool> kept;
        for (const VisibleNode& node : results.nodes)
            kept.push_back(node.HasQueueRecord());
        return kept;
    };
    CameraRenderLoop& loop = camera.GetRenderLoop();
    {
        CullResults results;
        camera.Cull(results);
        EXPECT_EQ(recorded(results), std::vector<bool>{true});
        // The culled node already has a record with red in it. Green in the queue shows that the
        // record was passed over once the renderer had changed.
        plain.SetMaterial(green, 0); // as a script before the render may
        loop.BuildQueue(results);
        EXPECT_EQ(queued(loop, plain), std::vector<Material*>{green});
    }
    RenderFrameCameras();
    {
        // The next culling takes the change into the scene's copy.
        CullResults results;
        camera.Cull(results);
        EXPECT_EQ(recorded(results), std::vector<bool>{true});
        loop.BuildQueue(results);
        EXPECT_EQ(queued(loop, plain), std::vector<Material*>{green});
    }
    MeshRenderer& told = MakeBox("told", Vector3f(1, 0, 0), red, true);
    for (int frame = 0; frame < 3; ++frame)
        RenderFrameCameras();
    {
        CullResults results;
        camera.Cull(results);
        // One box with a script is enough to take the records from both, since the script could
        // have changed the plain box as well.
        EXPECT_EQ(recorded(results), (std::vector<bool>{false, false}));
        // Changed after culling again, this time with no record to fall back on: the queue gets
        // blue from the renderer itself.
        told.SetMaterial(blue, 0);
        loop.BuildQueue(results);
        EXPECT_EQ(queued(loop, plain), std::vector<Material*>{green});
        EXPECT_EQ(queued(loop, told), std::vector<Material*>{blue});
    }
    RenderFrameCameras();
}

// Removing a renderer moves the scene's last node into its place: the moved node's queue record
// moves with it, whichever renderer leaves.
TEST_F(RenderFrameTest, RecordOfTheNodeMovedIntoARemovedRenderersPlaceIsItsOwn)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Material* red = MakeColorMaterial(1, 0, 0);
    Material* green = MakeColorMaterial(0, 1, 0);
    Material* blue = MakeColorMaterial(0, 0, 1);
    // Each box has its own material, so a record that ended up with the wrong node shows as the
    // wrong colour. None has a script, which would keep the records from being used.
    MeshRenderer* boxes[] = {&MakeBox("red", Vector3f(-1, 0, 0), red, false),
                             &MakeBox("green", Vector3f(0, 0, 0), green, false),
                             &MakeBox("blue", Vector3f(1, 0, 0), blue, false)};
    // Several frames in a row without changes, so that the scene's copies are made and in use
    // before the queue is looked at.
    const auto settle = []
    {
        for (int frame = 0; frame < 3; ++frame)
            RenderFrameCameras();
    };
    const auto queued = [&]
    {
        Renderer::UpdateDirtyRenderers();
        CullResults results;
        camera.Cull(results);
        CameraRenderLoop& loop = camera.GetRenderLoop();
        loop.BuildQueue(results);
        std::vector<std::pair<MeshRenderer*, Material*>> drawn;
        for (const QueuedRenderObject& object : loop.GetOpaque())
        {
            // Without a record the queue would ask the renderer and be right in any case, and the
            // test would miss a misplaced record.
            EXPECT_TRUE(object.node->HasQueueRecord());
            for (MeshRenderer* box : boxes)
                if (object.node->renderer == static_cast<BaseRenderer*>(box))
                    drawn.emplace_back(box, object.material);
        }
        // The pairs are sorted by address because the order in the queue is not what is tested
        // here.
        std::sort(drawn.begin(), drawn.end());
        return drawn;
    };
    settle();
    // If the nodes stand in the order the boxes were made, blue, the last, moves into red's place
    // and must bring its own record along.
    boxes[0]->SetEnabled(false);
    settle();
    auto expected = std::vector<std::pair<MeshRenderer*, Material*>>{{boxes[1], green}, {boxes[2], blue}};
    // Sorted in the same way as the result, since the order of the boxes' addresses is not known
    // beforehand.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(queued(), expected);
    // Now green leaves, and blue must still be queued with its own material after the second
    // removal.
    boxes[1]->SetEnabled(false);
    settle();
    EXPECT_EQ(queued(), (std::vector<std::pair<MeshRenderer*, Material*>>{{boxes[2], blue}}));
    RenderFrameCameras();
}

// A copy is made by reading the original's fields: its queue records are its own lists'.
TEST_F(RenderFrameTest, ClonedRendererQueuesTheMaterialsItWasCopiedWith)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Material* red = MakeColorMaterial(1, 0, 0);
    Material* green = MakeColorMaterial(0, 1, 0);
    MeshRenderer& box = MakeBox("box", Vector3f(0, 0, 0), red);
    box.SetMaterialCount(2);
    box.SetMaterial(green, 1);
    // A frame before the copy, so that the original has been queued and has draw state that the
    // copy must not go on using.
    RenderFrameCameras();
    auto* copy = dynamic_cast<GameObject*>(CloneObject(box.GetGameObject()));
    ASSERT_NE(copy, nullptr);
    // Handed to the fixture's list, which destroys it along with the other objects.
    m_Objects.push_back(copy);
    auto* copied = copy->QueryComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // If the copy still used the original's lists, it would queue one material from here on
    // instead of two.
    box.SetMaterialCount(1); // the original's lists change after the copy

    Renderer::UpdateDirtyRenderers();
    CullResults results;
    camera.Cull(results);
    CameraRenderLoop& loop = camera.GetRenderLoop();
    loop.BuildQueue(results);
    std::vector<Material*> materials;
    for (const QueuedRenderObject& object : loop.GetOpaque())
        if (object.node->renderer == static_cast<BaseRenderer*>(copied))
            materials.push_back(object.material);
    // Both slots in order, which are the materials the original had when it was copied.
    EXPECT_EQ(materials, (std::vector<Material*>{red, green}));
    RenderFrameCameras();
}

} // namespace
