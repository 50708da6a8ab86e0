/*
 * Checks how a camera turns its viewport, projection and depth into pixel rectangles, points, rays
 * and draw order, and how its culling hands out transform data. The fixture sets the window to 100
 * x 100 pixels before each of its cases, so the expected pixel numbers follow from that size. The
 * projection cases go through a point conversion and back again, or compare with the closed
 * formula. The last case drives the process's shared renderer scene instead, so it has to take its
 * own renderers out again before it ends.
 */
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/BaseRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RendererScene.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Orvex
{
namespace
{
class CameraTest : public testing::Test
{
protected:
    // The window size is set before the camera exists, and the viewport numbers in the cases below
    // count on it: a normalized 0.5 is pixel 50.
    void SetUp() override
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, 100, 100});
        m_Object = &engine_test::NewGameObject("camera");
        m_Camera = &engine_test::AddNew<Camera>(*m_Object);
    }
    // The camera is a component of m_Object and goes with it, so a case must destroy just the
    // further objects it makes.
    void TearDown() override { engine_test::DestroyHierarchy(*m_Object); }

    GameObject* m_Object = nullptr;
    Camera* m_Camera = nullptr;
};

// The edges are rounded, not the size. Across, 0.4 goes to 0 and 0.4 + 10.2 = 10.6 to 11, so the
// width is 11 although 10.2 alone would round to 10. Down, 0.6 goes to 1 and 10.4 to 10, which
// leaves 9. Rects that share an edge therefore still share it in whole pixels.
TEST(CameraRects, RectfToRectIntRoundsEdges)
{
    const RectInt r = RectfToRectInt(Rectf{0.4f, 0.6f, 10.2f, 9.8f});
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 1);
    EXPECT_EQ(r.width, 11);
    EXPECT_EQ(r.height, 9);
}

TEST(CameraTime, TimeBuiltInsAtTenSeconds)
{
    // With t = 10 the components of _Time are t/20, t, 2t and 3t. The sines and cosines are those
    // of t/8, t/4, t/2 and t, that is of 1.25, 2.5, 5 and 10.
    const TimeShaderParams p = CalculateTimeShaderParams(10.0);
    struct Case
    {
        const char* name;
        Vector4f value, expected;
    };
    const Case cases[] = {
        {"_Time", p.time, Vector4f(0.5f, 10, 20, 30)},
        {"_SinTime", p.sinTime, Vector4f(0.948985f, 0.598472f, -0.958924f, -0.544021f)},
        {"_CosTime", p.cosTime, Vector4f(0.315322f, -0.801144f, 0.283662f, -0.839072f)},
        // 10 - 3 pi, 20 - 6 pi, 30 - 9 pi, 40 - 12 pi.
        {"_PiTime", p.piTime, Vector4f(0.575222f, 1.150444f, 1.725666f, 2.300888f)},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.value[i], c.expected[i], 2e-6f) << c.name << " " << i;
}

TEST_F(CameraTest, PixelRectIsClippedToTheTarget)
{
    // Starting at the middle with full size, the rectangle would run to pixel 150; it is cut at
    // 100, which leaves 50 each way.
    m_Camera->SetNormalizedViewportRect(Rectf{0.5f, 0.5f, 1, 1});
    const Rectf rect = m_Camera->GetPixelRect();
    EXPECT_FLOAT_EQ(rect.x, 50);
    EXPECT_FLOAT_EQ(rect.y, 50);
    EXPECT_FLOAT_EQ(rect.width, 50);
    EXPECT_FLOAT_EQ(rect.height, 50);
}

TEST_F(CameraTest, InvalidViewportsAndClipPlanesDoNotRender)
{
    EXPECT_TRUE(m_Camera->IsValidToRender());
    // No width at all, then a rectangle that starts to the right of the target: neither leaves a
    // pixel to draw.
    m_Camera->SetNormalizedViewportRect(Rectf{0, 0, 0, 1});
    EXPECT_FALSE(m_Camera->IsValidToRender());
    m_Camera->SetNormalizedViewportRect(Rectf{1.5f, 0, 1, 1});
    EXPECT_FALSE(m_Camera->IsValidToRender());
    m_Camera->SetNormalizedViewportRect(Rectf{0, 0, 1, 1});
    // CheckConsistency raises a near distance of 0 to 0.01. The far distance of 0.001 would then
    // lie in front of it and is moved to 0.02, beyond the near plane.
    m_Camera->SetNear(0);
    m_Camera->CheckConsistency();
    EXPECT_FLOAT_EQ(m_Camera->GetNear(), 0.01f);
    m_Camera->SetFar(0.001f);
    m_Camera->CheckConsistency();
    EXPECT_FLOAT_EQ(m_Camera->GetFar(), 0.02f);
}

TEST_F(CameraTest, WorldScreenAndViewportPointsRoundTrip)
{
    // The camera looks along +z from z = -10, so the three points below lie 10, 15 and 8 units
    // ahead of it, at and beside the middle of the view.
    m_Object->QueryComponent<Transform>()->SetPosition(Vector3f(1, 2, -10));
    for (bool ortho : {false, true})
    {
        m_Camera->SetOrthographic(ortho);
        for (const Vector3f& world : {Vector3f(1, 2, 0), Vector3f(2.5f, 0.5f, 5), Vector3f(-1, 3, -2)})
        {
            Vector3f screen, back;
            ASSERT_TRUE(m_Camera->WorldToScreenPoint(world, screen));
            ASSERT_TRUE(m_Camera->ScreenToWorldPoint(screen, back));
            EXPECT_NEAR(back.x, world.x, 1e-3f) << ortho;
            EXPECT_NEAR(back.y, world.y, 1e-3f) << ortho;
            EXPECT_NEAR(back.z, world.z, 1e-3f) << ortho;
            const Vector3f viewport = m_Camera->WorldToViewportPoint(world);
            const Vector3f again = m_Camera->ViewportToWorldPoint(viewport);
            EXPECT_NEAR(again.x, world.x, 1e-3f);
            EXPECT_NEAR(again.z, world.z, 1e-3f);
        }
    }
    m_Camera->SetOrthographic(false);
    Vector3f centre;
    // The point straight ahead lands on the middle pixel, and the screen point's z is the distance
    // along the view in world units (0 - -10 = 10), not a 0..1 depth.
    ASSERT_TRUE(m_Camera->WorldToScreenPoint(Vector3f(1, 2, 0), centre));
    EXPECT_NEAR(centre.x, 50, 1e-3f);
    EXPECT_NEAR(centre.y, 50, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-3f);
    // A point on the camera plane cannot be projected.
    Vector3f failed;
    // This point shares the camera's z of -10, so its distance along the view is 0 and the
    // perspective divide has nothing to divide by.
    EXPECT_FALSE(m_Camera->WorldToScreenPoint(Vector3f(5, 2, -10), failed));
}

TEST_F(CameraTest, ViewportToCameraPointsProjectBackToTheirViewportPoints)
{
    m_Camera->SetNormalizedViewportRect(Rectf{0, 0, 1, 0.5f}); // 100 x 50: aspect 2
    const Vector3f points[] = {Vector3f(0.5f, 0.5f, 3), Vector3f(0, 0, 1), Vector3f(1, 1, 7), Vector3f(0.25f, 0.9f, 2),
                               Vector3f(0.8f, 0.1f, 20)};
    m_Camera->SetOrthographic(true);
    // The orthographic size is half the height of the view: 4 up and down, and with aspect 2, 8 to
    // each side. The point (0.25, 0.9) gives x = -0.5 * 8 = -4 and y = 0.8 * 4 = 3.2.
    m_Camera->SetOrthographicSize(4);
    for (const Vector3f& p : points)
    {
        const Vector3f camera = m_Camera->ViewportToCameraPoint(p);
        EXPECT_FLOAT_EQ(camera.z, p.z);
        EXPECT_NEAR(camera.x, (2 * p.x - 1) * 8, 1e-4f);
        EXPECT_NEAR(camera.y, (2 * p.y - 1) * 4, 1e-4f);
        // The inverse: the camera-space point through the projection lands on the viewport point.
        const Matrix4x4f& projection = m_Camera->GetProjectionMatrix();
        // ViewportToCameraPoint counts z as positive ahead of the camera, while the projection
        // matrix looks down -z, hence the changed sign.
        const Vector3f ndc = projection.MultiplyPoint3(Vector3f(camera.x, camera.y, -p.z));
        EXPECT_NEAR((ndc.x + 1) / 2, p.x, 1e-5f);
        EXPECT_NEAR((ndc.y + 1) / 2, p.y, 1e-5f);
    }
    m_Camera->SetOrthographic(false);
    for (const Vector3f& p : points)
    {
        // Perspective: on the ray through the viewport point, whose slopes follow the field of view.
        const Vector3f camera = m_Camera->ViewportToCameraPoint(p);
        EXPECT_FLOAT_EQ(camera.z, p.z);
        const Vector3f centre = m_Camera->ViewportToCameraPoint(Vector3f(0.5f, 0.5f, p.z));
        EXPECT_NEAR(centre.x, 0, 1e-5f);
        EXPECT_NEAR(centre.y, 0, 1e-5f);
        const float nx = 2 * p.x - 1, ny = 2 * p.y - 1;
        // The middle point has nx = ny = 0 and would divide zero by zero. For the others, x and y
        // per unit of viewport offset differ by just the aspect, 100 / 50 = 2, at whatever depth.
        if (std::fabs(nx) > 0.1f && std::fabs(ny) > 0.1f)
        {
            EXPECT_NEAR((camera.x / nx) / (camera.y / ny), 2.0f, 1e-3f);
        }
    }
}

// The width is 2 * far * tan(fov / 2) * aspect, with the field of view measured vertically: about
// 115.5 for the square view, and twice that once the viewport is half as high. In an orthographic
// view neither far distance nor angle counts: 2 * 3 * 2 = 12.
TEST_F(CameraTest, FarPlaneWidthFollowsTheProjection)
{
    m_Camera->SetFar(100);
    m_Camera->SetFov(60);
    // 100 x 100 pixels: the far plane is as wide as it is high.
    EXPECT_NEAR(m_Camera->GetFarPlaneWidth(), 2 * 100 * std::tan(30.0f * 3.14159265f / 180), 1e-2f);
    m_Camera->SetNormalizedViewportRect(Rectf{0, 0, 1, 0.5f});
    EXPECT_NEAR(m_Camera->GetFarPlaneWidth(), 4 * 100 * std::tan(30.0f * 3.14159265f / 180), 2e-2f);
    m_Camera->SetOrthographic(true);
    m_Camera->SetOrthographicSize(3);
    EXPECT_NEAR(m_Camera->GetFarPlaneWidth(), 12, 1e-3f);
}

// In an orthographic view the pixel moves the ray's origin and leaves its direction along the
// view, here +z.
TEST_F(CameraTest, OrthographicRaysAreParallel)
{
    m_Camera->SetOrthographic(true);
    Vector3f o1, d1, o2, d2;
    m_Camera->ScreenPointToRay(Vector3f(10, 10, 0), o1, d1);
    m_Camera->ScreenPointToRay(Vector3f(90, 40, 0), o2, d2);
    EXPECT_NEAR(d1.z, 1, 1e-5f);
    EXPECT_NEAR(d2.z, 1, 1e-5f);
    EXPECT_NE(o1.x, o2.x);
}

TEST_F(CameraTest, EqualDepthsKeepEnableOrderAndSmallerDepthComesFirst)
{
    GameObject& second = engine_test::NewGameObject("second");
    Camera& other = engine_test::AddNew<Camera>(second);
    GameObject& third = engine_test::NewGameObject("third");
    Camera& early = engine_test::AddNew<Camera>(third);
    // The depth changes after the camera has been added, so the list must follow the change: the
    // camera added last comes first. The other two keep equal depths and stay in the order they
    // were added.
    early.SetDepth(-3);
    const auto& cameras = GetRenderManager().GetScreenCameras();
    ASSERT_EQ(cameras.size(), 3u);
    EXPECT_EQ(cameras[0].Get(), &early);
    EXPECT_EQ(cameras[1].Get(), m_Camera);
    EXPECT_EQ(cameras[2].Get(), &other);
    // TearDown destroys m_Object alone; cameras left here would still be around for later cases.
    engine_test::DestroyHierarchy(second);
    engine_test::DestroyHierarchy(third);
}

// A point at (x, 0, 0) whose other transform fields follow x, in the process's renderer scene.
class PointRenderer : public BaseRenderer
{
public:
    explicit PointRenderer(float x) : BaseRenderer(9), m_X(x) {}
    void Render(int, const ChannelAssigns&) override {}
    // Each field is derived from m_X, so a node that reads another renderer's data shows a wrong
    // number: x = 0.5 gives an inverse scale of 0.4, x = 1.5 gives about 0.286.
    void UpdateTransformInfo() override
    {
        m_TransformInfo.worldMatrix.Get(0, 3) = m_X;
        m_TransformInfo.worldAABB.m_Center.x = m_X;
        m_TransformInfo.invScale = 1.0f / (2.0f + m_X);
    }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return {}; }
    void SetSceneHandle(int handle) override { m_Handle = handle; }
    int GetSceneHandle() const override { return m_Handle; }
    float m_X;
    // The renderer's index into the scene's transform array, as the pointer checks below use it;
    // -1 until it is added.
    int m_Handle = -1;
};

// A camera's culling points its visible nodes at the scene's transform data; renderers added and
// removed before its render leave every node reading its own renderer's.
TEST_F(CameraTest, CulledNodesReadTheirOwnRenderersTransformAfterRenderersComeAndGo)
{
    m_Object->QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, -10));
    RendererScene& scene = GetRendererScene();
    std::vector<std::unique_ptr<PointRenderer>> renderers;
    // The renderers live on the heap one by one, so their addresses hold while the vector grows;
    // the scene and the nodes refer to them by address.
    const auto add = [&](float x)
    {
        renderers.push_back(std::make_unique<PointRenderer>(x));
        renderers.back()->m_Handle = scene.AddRenderer(*renderers.back());
    };
    // The scene lets go of the renderer before it is freed. The emptied slot stays in the vector,
    // so the other indices keep their meaning.
    const auto remove = [&](size_t i)
    {
        scene.RemoveRenderer(renderers[i]->m_Handle);
        renderers[i].reset();
    };
    for (int i = 0; i < 4; ++i)
        add(0.5f * static_cast<float>(i));
    CullResults results;
    m_Camera->Cull(results); // tells them they became visible: the nodes read the renderers
    scene.BeginFrameVisibility();
    m_Camera->Cull(results);
    ASSERT_EQ(results.nodes.size(), 4u);
    for (const VisibleNode& node : results.nodes)
    {
        const auto* renderer = static_cast<const PointRenderer*>(node.renderer);
        EXPECT_EQ(node.transformInfo, scene.GetTransformInfos() + renderer->m_Handle) << "a steady frame's node";
    }
    remove(0);
    // A hundred further entries make the scene's transform storage grow well past the four that
    // the nodes were made with. A pointer into the old storage would show up below.
    for (int i = 0; i < 100; ++i)
        add(100.0f + static_cast<float>(i));
    for (const VisibleNode& node : results.nodes)
    {
        const auto* renderer = static_cast<const PointRenderer*>(node.renderer);
        bool live = false;
        // The node of the removed renderer still holds its address. It is compared with the living
        // ones first and skipped without being read.
        for (const auto& r : renderers)
            live = live || r.get() == renderer;
        if (!live)
            continue;
        SCOPED_TRACE(renderer->m_X);
        // After the changes a node may read either the renderer's own copy or its current place in
        // the scene's array; the values must be its own in both cases.
        EXPECT_TRUE(node.transformInfo == &renderer->GetTransformInfo() ||
                    node.transformInfo == scene.GetTransformInfos() + renderer->m_Handle);
        EXPECT_EQ(node.transformInfo->worldMatrix.Get(0, 3), renderer->m_X);
        EXPECT_EQ(node.transformInfo->invScale, 1.0f / (2.0f + renderer->m_X));
    }
    // The nodes go first, since they point at renderers that are about to be freed. Counting down
    // with the test before the decrement keeps the unsigned index from wrapping at 0, and the slot
    // emptied earlier is skipped.
    results.Reset();
    for (size_t i = renderers.size(); i-- > 0;)
        if (renderers[i] != nullptr)
            remove(i);
}

} // namespace
} // namespace Orvex
