/*
 * Checks the scene's node arrays and the culling that reads them. Nodes, bounds and transform data
 * are parallel arrays indexed by a renderer's handle; removal fills a gap with the last node, so
 * handles and pointers into the arrays have to follow. Attached culling results are re-pointed on
 * such changes until they are reset, detached or destroyed. The last tests cull by layer mask,
 * layer distance and frustum planes without a scene, on nodes built by hand.
 */
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/render/BaseRenderer.h"
#include "engine/render/CameraCulling.h"
#include "engine/render/CullResults.h"
#include "engine/render/RendererScene.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Orvex
{
namespace
{
// A renderer without materials or drawing that records what the scene tells it: its current handle
// and the visibility messages, counted. Its whole transform derives from one number, so a stale or
// foreign copy shows up in several fields at once.
class StandInRenderer : public BaseRenderer
{
public:
    explicit StandInRenderer(int id) : BaseRenderer(9), m_ID(id) {}
    void Render(int, const ChannelAssigns&) override {}
    // Places the renderer at m_X along x; every other field a draw reads follows m_X too.
    void UpdateTransformInfo() override
    {
        m_TransformInfo.worldMatrix.Get(0, 3) = m_X;
        m_TransformInfo.worldAABB.m_Center.x = m_X;
        m_TransformInfo.invScale = 1.0f / (1.0f + m_X);
        // Keeps only bit 2 of the position: 40 gives 0 and 44 gives 4, so a move between these
        // changes the type as well.
        m_TransformInfo.transformType = static_cast<int>(m_X) & 4;
        m_TransformInfo.localAABB.m_Extent.y = m_X;
    }
    // Dirties the renderer only. The scene is not told, so a test must also call
    // MarkNodeBoundsDirty with the handle and then UpdateDirtyBounds before the scene's copies
    // change.
    void MoveTo(float x)
    {
        m_X = x;
        m_TransformDirty = true;
    }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return {}; }
    // The scene calls this when a removal moves the node to another index; without it the stored
    // handle would name the wrong node.
    void SetSceneHandle(int handle) override { m_Handle = handle; }
    void RendererBecameVisible() override { ++m_BecameVisible; }
    void RendererBecameInvisible() override { ++m_BecameInvisible; }

    int m_ID;
    float m_X = 0;
    int m_Handle = -1;
    int m_BecameVisible = 0;
    int m_BecameInvisible = 0;
};

class RendererSceneTest : public testing::Test
{
protected:
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Renderers.push_back(std::make_unique<StandInRenderer>(i));
            // AddRenderer returns the new node's index, which is kept as the handle. In a fresh
            // scene, renderer i gets handle i, so tests can pass plain numbers to RemoveRenderer.
            m_Renderers.back()->m_Handle = m_Scene.AddRenderer(*m_Renderers.back());
        }
    }
    // Lists the IDs in node order, so that a test sees which node moved where. The downcast relies
    // on the fixture's scene holding nothing but StandInRenderer objects.
    std::vector<int> IDs() const
    {
        std::vector<int> ids;
        for (int i = 0; i < m_Scene.GetNodeCount(); ++i)
            ids.push_back(static_cast<StandInRenderer*>(m_Scene.GetNodes()[i].renderer)->m_ID);
        return ids;
    }

    RendererScene m_Scene;
    // Held by pointer because the scene keeps the renderers' addresses, which must not change when
    // this vector grows.
    std::vector<std::unique_ptr<StandInRenderer>> m_Renderers;
};

TEST_F(RendererSceneTest, RemovingMovesTheLastNodeIntoTheGapAndTellsItsRenderer)
{
    Fill(4);
    // Handle 3 is the last node, so nothing moves. Removing handle 0 next brings the last
    // remaining node, ID 2, to the front: 0, 1, 2 becomes 2, 1.
    m_Scene.RemoveRenderer(3);
    EXPECT_EQ(IDs(), (std::vector<int>{0, 1, 2}));
    m_Scene.RemoveRenderer(0);
    EXPECT_EQ(IDs(), (std::vector<int>{2, 1}));
    EXPECT_EQ(m_Renderers[2]->m_Handle, 0);
}

// What culling copies of each node's transform: its renderer's, refreshed with the bounds when
// the node was marked dirty, and moved with the node when another is removed.
TEST_F(RendererSceneTest, TransformDataFollowsItsRendererThroughRefreshesAndRemovals)
{
    for (int i = 0; i < 3; ++i)
    {
        m_Renderers.push_back(std::make_unique<StandInRenderer>(i));
        // The position is set before AddRenderer, since the scene takes its copy of the transform
        // on adding; that is why Fill is not used here.
        m_Renderers.back()->m_X = 10.0f * static_cast<float>(i);
        m_Renderers.back()->m_Handle = m_Scene.AddRenderer(*m_Renderers.back());
    }
    // Reads the positions in node order and, on every call, checks that bounds and transform data
    // at the same index belong together.
    const auto positions = [&]
    {
        std::vector<float> x;
        for (int i = 0; i < m_Scene.GetNodeCount(); ++i)
        {
            EXPECT_EQ(m_Scene.GetTransformInfos()[i].worldAABB.m_Center.x, m_Scene.GetBounds()[i].m_Center.x) << i;
            x.push_back(m_Scene.GetTransformInfos()[i].worldMatrix.Get(0, 3));
        }
        return x;
    };
    EXPECT_EQ(positions(), (std::vector<float>{0, 10, 20}));
    m_Renderers[1]->MoveTo(15);
    m_Scene.MarkNodeBoundsDirty(1);
    // Marking alone changes nothing: the old 10 stays until UpdateDirtyBounds fetches the
    // renderer's new 15.
    EXPECT_EQ(positions(), (std::vector<float>{0, 10, 20}));
    m_Scene.UpdateDirtyBounds();
    EXPECT_EQ(positions(), (std::vector<float>{0, 15, 20}));
    m_Scene.RemoveRenderer(0);
    // The last entry, 20, has moved into index 0 together with its node.
    EXPECT_EQ(positions(), (std::vector<float>{20, 15}));
}

// Culling results point their visible nodes at the scene's transform data. Between culling and
// drawing, a refresh shows through them, and nodes added or removed (which may move or reorder the
// arrays) leave each pointing at data of its own renderer: the scene's entry at its renderer's
// place, or the renderer's own copy.
TEST_F(RendererSceneTest, VisibleNodesKeepTheirRenderersTransformDataThroughRefreshesAddsAndRemovals)
{
    struct Case
    {
        const char* change;
        // A plain function pointer suffices as the lambdas capture nothing; each gets the scene
        // and renderers built afresh for its case.
        void (*apply)(RendererScene&, std::vector<std::unique_ptr<StandInRenderer>>&);
    } cases[] = {
        {"nothing", [](RendererScene&, std::vector<std::unique_ptr<StandInRenderer>>&) {}},
        {"a refresh",
         [](RendererScene& scene, std::vector<std::unique_ptr<StandInRenderer>>& renderers)
         {
             renderers[1]->MoveTo(15);
             scene.MarkNodeBoundsDirty(1);
             scene.UpdateDirtyBounds();
         }},
        {"nodes added until the arrays move",
         [](RendererScene& scene, std::vector<std::unique_ptr<StandInRenderer>>& renderers)
         {
             for (int i = 0; i < 100; ++i)
             {
                 renderers.push_back(std::make_unique<StandInRenderer>(100 + i));
                 // Positions from 1000 up cannot be mistaken for the 10 to 40 of the first four
                 // renderers, whose nodes are the ones checked.
                 renderers.back()->m_X = 1000.0f + static_cast<float>(i);
                 renderers.back()->m_Handle = scene.AddRenderer(*renderers.back());
             }
         }},
        {"the first node removed, the last moved into its place",
         [](RendererScene& scene, std::vector<std::unique_ptr<StandInRenderer>>& renderers)
         {
             scene.RemoveRenderer(0);
             // Freeing the renderer leaves a null slot, so the other renderers keep their indices,
             // and the search below no longer finds the removed one.
             renderers[0].reset();
         }},
        {"removals applied after a lock",
         [](RendererScene& scene, std::vector<std::unique_ptr<StandInRenderer>>& renderers)
         {
             scene.Lock();
             scene.RemoveRenderer(1);
             scene.Unlock();
             scene.ApplyPendingRemovals();
             // Freed only once the pending removal has been applied; until then the locked scene
             // still holds the node and its pointer.
             renderers[1].reset();
         }},
        {"a refresh, then a removal",
         [](RendererScene& scene, std::vector<std::unique_ptr<StandInRenderer>>& renderers)
         {
             // Renderer 3 is the last node, so it is refreshed in place and then moved to index 0:
             // its results node must show 44 at the new place, not the old 40.
             renderers[3]->MoveTo(44);
             scene.MarkNodeBoundsDirty(3);
             scene.UpdateDirtyBounds();
             scene.RemoveRenderer(0);
             renderers[0].reset();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        RendererScene scene;
        std::vector<std::unique_ptr<StandInRenderer>> renderers;
        for (int i = 0; i < 4; ++i)
        {
            renderers.push_back(std::make_unique<StandInRenderer>(i));
            // Positions run 10, 20, 30, 40. None is zero, so an entry that was never filled in
            // cannot match.
            renderers.back()->m_X = 10.0f * static_cast<float>(i + 1);
            renderers.back()->m_Handle = scene.AddRenderer(*renderers.back());
        }
        CullResults results;
        // Attaching is what lets the scene find these results later and correct their pointers;
        // the change below comes after it.
        scene.AttachView(results);
        for (int i = 0; i < scene.GetNodeCount(); ++i)
            results.nodes.emplace_back(scene.GetNodes()[i].renderer, 0.0f, scene.GetTransformInfos()[i]);
        c.apply(scene, renderers);
        for (const VisibleNode& node : results.nodes)
        {
            // A removed renderer is freed: only the base pointers may be compared.
            const auto held = std::find_if(renderers.begin(), renderers.end(),
                                           [&](const auto& r) { return r.get() == node.renderer; });
            if (held == renderers.end())
                continue; // removed: its node is not drawn again
            const StandInRenderer* renderer = held->get();
            SCOPED_TRACE(renderer->m_ID);
            const TransformInfo* own = &renderer->GetTransformInfo();
            // Uses the handle as it is now: after node 0 is removed, renderer 3 has handle 0 and
            // its data is expected at the start of the array.
            const TransformInfo* scenes = scene.GetTransformInfos() + renderer->m_Handle;
            // Either address is accepted, but the pointer must be one of the two before it is
            // followed; a leftover pointer into a moved array stops the test here.
            ASSERT_TRUE(node.transformInfo == own || node.transformInfo == scenes);
            const TransformInfo& info = *node.transformInfo;
            EXPECT_EQ(info.worldMatrix.Get(0, 3), renderer->m_X);
            EXPECT_EQ(info.worldAABB.m_Center.x, renderer->m_X);
            EXPECT_EQ(info.invScale, 1.0f / (1.0f + renderer->m_X));
            EXPECT_EQ(info.transformType, static_cast<int>(renderer->m_X) & 4);
            EXPECT_EQ(info.localAABB.m_Extent.y, renderer->m_X);
        }
    }
}

// Results and the scene may end in either order, and results left or reset are no longer re-pointed.
TEST_F(RendererSceneTest, ResultsLeaveTheSceneWhenResetDetachedOrOutlivedByIt)
{
    Fill(2);
    // Mimics a culling pass with one visible node, which points at the scene's first transform
    // entry.
    const auto attached = [&](CullResults& results)
    {
        m_Scene.AttachView(results);
        results.nodes.emplace_back(m_Scene.GetNodes()[0].renderer, 0.0f, m_Scene.GetTransformInfos()[0]);
    };
    {
        CullResults reset, detached;
        attached(reset);
        attached(detached);
        reset.Reset();
        m_Scene.DetachView(detached);
        EXPECT_EQ(reset.viewOf, nullptr);
        EXPECT_EQ(detached.viewOf, nullptr);
        // Only the address is compared: results that have been detached must keep the pointer they
        // had, whatever the scene does next.
        const TransformInfo* before = detached.nodes[0].transformInfo;
        m_Scene.RemoveRenderer(1);
        EXPECT_EQ(detached.nodes[0].transformInfo, before);
        CullResults ending;
        attached(ending);
    } // "ending" leaves as it is destroyed: the removal below must not reach it
    m_Scene.RemoveRenderer(0);
    // On the heap so that the scene can be destroyed while the results attached to it still exist.
    auto scene = std::make_unique<RendererScene>();
    CullResults outlived;
    StandInRenderer renderer(7);
    scene->AddRenderer(renderer);
    scene->AttachView(outlived);
    EXPECT_EQ(outlived.viewOf, scene.get());
    scene.reset();
    // The dying scene clears the back pointer; otherwise the results would try to leave a scene
    // that is gone when they are destroyed in turn.
    EXPECT_EQ(outlived.viewOf, nullptr);
}

TEST_F(RendererSceneTest, RemovalsWhileLockedApplyAfterwards)
{
    Fill(10);
    m_Scene.Lock();
    // A locked scene refuses new nodes with -1, and the count below stays at 10.
    EXPECT_EQ(m_Scene.AddRenderer(*m_Renderers[0]), -1);
    m_Scene.RemoveRenderer(3);
    m_Scene.RemoveRenderer(7);
    // Both nodes stay in place and are only flagged, so indices held during the lock remain valid.
    EXPECT_EQ(m_Scene.GetNodeCount(), 10);
    EXPECT_TRUE(m_Scene.GetNodes()[3].pendingRemoval);
    m_Scene.Unlock();
    m_Scene.ApplyPendingRemovals();
    std::vector<int> ids = IDs();
    // Sorted because filling gaps from the end changes the node order; what matters here is that
    // exactly 3 and 7 are gone.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9}));
}

TEST_F(RendererSceneTest, InvalidHandleIsReported)
{
    Fill(1);
    // Must exist before the bad call so that the message is captured.
    engine_test::ConsoleCapture console;
    EXPECT_EQ(m_Scene.RemoveRenderer(5), nullptr);
    EXPECT_NE(console.Text().find("Invalid SceneHandle"), std::string::npos);
    EXPECT_EQ(m_Scene.GetNodeCount(), 1);
}

TEST_F(RendererSceneTest, VisibilityMessagesOncePerFrameAndInvisibleTheFrameAfter)
{
    Fill(2);
    CullResults results;
    // Visible lists hold node indices, so this reports renderer 1 as seen and renderer 0 as not.
    results.visible[kCullSetDynamic] = {1};
    m_Scene.BeginFrameVisibility();
    m_Scene.SetVisible(results);
    m_Scene.SetVisible(results); // a second camera
    EXPECT_EQ(m_Renderers[1]->m_BecameVisible, 1);
    EXPECT_EQ(m_Renderers[0]->m_BecameVisible, 0);
    m_Scene.BeginFrameVisibility();
    m_Scene.SetVisible(results);
    // Seen in two frames running: the count stays at 1, as the message marks a change and not each
    // visible frame.
    EXPECT_EQ(m_Renderers[1]->m_BecameVisible, 1);
    m_Scene.BeginFrameVisibility();
    // This frame's start looks back at the previous frame, in which the renderer was still seen.
    // Nothing calls SetVisible now, so the next start is the one that reports it invisible.
    EXPECT_EQ(m_Renderers[1]->m_BecameInvisible, 0);
    m_Scene.BeginFrameVisibility();
    EXPECT_EQ(m_Renderers[1]->m_BecameInvisible, 1);
}

TEST(CameraCulling, NodeFilterByLayerMaskAndCullDistance)
{
    StandInRenderer renderer(0);
    SceneCullingParameters p;
    p.cameraPosition = Vector3f(0, 0, 0);
    // The far plane faces back towards the camera looking down +z.
    p.planes[5] = Plane{Vector3f(0, 0, -1), 0};
    // Only layer 8 gets a limit here, which the cases on layers 3 and 9 contrast with.
    p.layerCullDistances[8] = 50;
    struct Case
    {
        int layer;
        uint32_t mask;
        int mode;
        Vector3f center;
        bool visible;
    };
    // The box at (0, 60, 40) is about 72 away in a straight line, beyond the limit of 50, yet its
    // depth along the view is 40, so planar mode keeps it.
    const Case cases[] = {
        {8, ~0u, kLayerCullSpherical, Vector3f(0, 60, 0), false},
        {8, ~0u, kLayerCullSpherical, Vector3f(0, 40, 0), true},
        {3, ~0u, kLayerCullSpherical, Vector3f(0, 900, 0), true}, // distance 0: no limit
        {8, ~0u, kLayerCullPlanar, Vector3f(0, 60, 40), true},    // planar measures along the view
        {8, ~0u, kLayerCullPlanar, Vector3f(0, 0, 60), false},
        {8, ~(1u << 8), kLayerCullNone, Vector3f(0, 0, 1), false},
        {9, ~(1u << 8), kLayerCullNone, Vector3f(0, 0, 1), true},
    };
    for (const Case& c : cases)
    {
        SceneNode node;
        node.renderer = &renderer;
        node.layer = c.layer;
        p.cullingMask = c.mask;
        p.layerCullMode = c.mode;
        const AABB bounds(c.center, Vector3f(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(IsNodeVisible(node, bounds, p), c.visible)
            << "layer " << c.layer << " mode " << c.mode << " at " << c.center.y << "," << c.center.z;
    }
    SceneNode removed;
    removed.renderer = &renderer;
    removed.pendingRemoval = 1;
    // With every layer allowed and no distance limit, the pending removal is the only reason left
    // to hide the node.
    p.layerCullMode = kLayerCullNone;
    p.cullingMask = ~0u;
    EXPECT_FALSE(IsNodeVisible(removed, AABB(), p));
}

// Culling a set against the frustum and the planar layer distances: a layer whose distance is the
// far plane's own, one nearer and one beyond it, each with boxes before, between and past the two.
TEST(CameraCulling, PlanarLayerDistancesCullWithTheFrustum)
{
    StandInRenderer renderer(0);
    SceneCullingParameters p;
    p.cameraPosition = Vector3f(0, 0, 0);
    // Looking down +z, the far plane at 100, the sides well away.
    p.planes[kFrustumLeft] = Plane{Vector3f(1, 0, 0), 1000};
    p.planes[kFrustumRight] = Plane{Vector3f(-1, 0, 0), 1000};
    p.planes[kFrustumBottom] = Plane{Vector3f(0, 1, 0), 1000};
    p.planes[kFrustumTop] = Plane{Vector3f(0, -1, 0), 1000};
    p.planes[kFrustumNear] = Plane{Vector3f(0, 0, 1), 0};
    // A point is inside where normal · point + distance is not negative: here -z + 100, so z may
    // go up to 100.
    p.planes[kFrustumFar] = Plane{Vector3f(0, 0, -1), 100};
    p.planeCount = kFrustumPlaneCount;
    p.layerCullMode = kLayerCullPlanar;
    for (float& distance : p.layerCullDistances)
        distance = 100;
    p.layerCullDistances[8] = 50;
    p.layerCullDistances[10] = 200;
    struct Case
    {
        int layer;
        float z;
        bool visible;
    };
    // The box at 99.6 spans 99.1 to 100.1 and stays, since it only straddles the far plane. Layer
    // 8 loses its box at 60 inside the frustum, while layer 10 gains nothing from its 200: at 150
    // the far plane still cuts it off.
    const Case cases[] = {
        {9, 40, true},  {9, 60, true},   {9, 99.6f, true}, {9, 150, false},  {8, 40, true},
        {8, 60, false}, {8, 150, false}, {10, 60, true},   {10, 150, false},
    };
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    for (const Case& c : cases)
    {
        SceneNode& node = nodes.emplace_back();
        node.renderer = &renderer;
        node.layer = c.layer;
        bounds.emplace_back(Vector3f(0, 0, c.z), Vector3f(0.5f, 0.5f, 0.5f));
    }
    // The set borrows raw pointers into both vectors, so it is filled in only after they have
    // stopped growing.
    p.sets[kCullSetDynamic] = {bounds.data(), nodes.data(), static_cast<int>(nodes.size())};
    CullResults results;
    CullSceneFrustum(p, results);
    // Turns the list of visible indices into one flag per node; a node missing from the list
    // counts as culled.
    std::vector<bool> seen(nodes.size(), false);
    for (int index : results.visible[kCullSetDynamic])
        seen[static_cast<size_t>(index)] = true;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        // The single-node answer needs both tests: layer 10 at 150 is within its layer distance,
        // and the plane test is what rejects it.
        EXPECT_EQ(seen[i], cases[i].visible) << "layer " << cases[i].layer << " at " << cases[i].z;
        // Each node alone gets the answer the whole set gave it.
        EXPECT_EQ(IsNodeVisible(nodes[i], bounds[i], p) && IntersectAABBPlanes(bounds[i], p.planes, p.planeCount),
                  cases[i].visible)
            << "layer " << cases[i].layer << " at " << cases[i].z;
    }
}

} // namespace
} // namespace Orvex
