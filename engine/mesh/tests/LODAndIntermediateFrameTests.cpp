/*
 * Checks which renderers reach the screen when a level-of-detail group chooses between them, or
 * when they are intermediate renderers queued for a single frame. Boxes of different colours sit
 * at the origin, so the colour of one pixel tells which was drawn, and blue means none. An
 * intermediate renderer goes on its camera's list, or on the scene's list when no camera is given,
 * and the tests expect that list to be empty once the frame has rendered. The stereo test adds
 * that the list must last until both eyes are done.
 */
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/MeshIntermediateRenderer.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/LODGroup.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderManager.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

namespace Orvex::render_test
{
namespace
{
using Pixel = std::vector<int>;
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
// The background the cameras clear to, so it marks a pixel where nothing was drawn.
const Pixel kBlue{0, 0, 255, 255};

class LODFrameTest : public RenderFrameTest
{
protected:
    // Level 0 a red box, level 1 a green one, both at the origin, under one group.
    LODGroup& MakeGroup()
    {
        MeshRenderer& red = MakeBox("red", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));
        MeshRenderer& green = MakeBox("green", Vector3f(0, 0, 0), MakeColorMaterial(0, 1, 0));
        GameObject& object = engine_test::NewGameObject("lods");
        m_Objects.push_back(&object);
        LODGroup& group = engine_test::AddNew<LODGroup>(object);
        group.ResetFromOwner();
        // This is a copy of the group's levels; the renderers added to it take effect only through
        // SetLODs.
        std::vector<LODGroup::LOD> lods = group.GetLODs();
        lods[0].renderers.push_back({PPtr<Component>(&red)});
        lods[1].renderers.push_back({PPtr<Component>(&green)});
        group.SetLODs(lods);
        // Awakened after the levels are filled in, so that the group finds its renderers when it
        // registers them.
        group.AwakeAfterLoad(kAwakeCreatedOrCloned);
        return group;
    }

    // Puts the camera on the negative z axis at the given distance from the boxes, renders a whole
    // frame and returns the centre pixel. The level is therefore chosen afresh for each call.
    Pixel CentreSeenFrom(Camera& camera, float distance)
    {
        camera.QueryTransform()->SetPosition(Vector3f(0, 0, -distance));
        RenderFrameCameras();
        return ReadPixel(kSize / 2, kSize / 2);
    }

    Mesh& MakeBoxMesh()
    {
        Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
        mesh->Reset();
        mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
        BuildBoxMesh(*mesh, 1, 1, 1);
        return *mesh;
    }
};
} // namespace

// Switch distances for a 60-degree camera: 1.44 (level 0), 2.89 (level 1), 8.66 (level 2).
TEST_F(LODFrameTest, GroupChoosesTheLevelByScreenHeight)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeGroup();
    // A size of 1 at distance d fills 0.866 / d of the height of a 60-degree view, so the
    // distances above match heights of 0.6, 0.3 and 0.1. At 1.3 the share is 0.67, which is level
    // 0; at 2.5 it is 0.35, which is level 1.
    EXPECT_EQ(CentreSeenFrom(camera, 1.3f), kRed);
    EXPECT_EQ(CentreSeenFrom(camera, 2.5f), kGreen);
    EXPECT_EQ(CentreSeenFrom(camera, 20.0f), kBlue) << "past the last level nothing is drawn";
}

TEST_F(LODFrameTest, DisabledGroupHidesItsRenderers)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    LODGroup& group = MakeGroup();
    group.SetEnabled(false);
    // Tried at a distance for each filled level: a disabled group hides all its renderers instead
    // of letting them draw without a choice.
    EXPECT_EQ(CentreSeenFrom(camera, 1.3f), kBlue);
    EXPECT_EQ(CentreSeenFrom(camera, 2.5f), kBlue);
}

TEST_F(LODFrameTest, RendererListedByTwoGroupsStaysWithTheFirst)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    LODGroup& first = MakeGroup();
    MeshRenderer& red = *static_cast<MeshRenderer*>(first.GetLODs()[0].renderers[0].renderer.Get());
    GameObject& object = engine_test::NewGameObject("second");
    m_Objects.push_back(&object);
    LODGroup& second = engine_test::AddNew<LODGroup>(object);
    std::vector<LODGroup::LOD> lods(1);
    // A single level reaching down to 0.01 would show the red box at distance 2.5, where the share
    // is about 0.35. The green pixel at the end therefore proves that this group has no say.
    lods[0].screenRelativeHeight = 0.01f;
    lods[0].renderers.push_back({PPtr<Component>(&red)});
    second.SetLODs(lods);
    // Set up before the group awakens, because that is when the message is logged.
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    second.AwakeAfterLoad(kAwakeCreatedOrCloned);
    EXPECT_EQ(capture.EntriesContaining("Renderer 'red' is registered with more than one LODGroup ('second' and "
                                        "'lods')."),
              1u);
    EXPECT_EQ(red.GetLODGroup(), &first);
    EXPECT_EQ(CentreSeenFrom(camera, 2.5f), kGreen) << "the first group still decides";
}

TEST_F(LODFrameTest, IntermediateRendererOfACameraIsDrawnByThatCameraOnly)
{
    Camera& first = MakeCamera("first", Vector3f(0, 0, -3), 0);
    Camera& second = MakeCamera("second", Vector3f(0, 0, -3), 1);
    // The cameras share a position but split the screen, second on the right and first on the
    // left. Each would show the box in the middle of its own half, at a quarter and three quarters
    // of the width.
    second.SetNormalizedViewportRect(Rectf{0.5f, 0, 0.5f, 1});
    first.SetNormalizedViewportRect(Rectf{0, 0, 0.5f, 1});
    Mesh& box = MakeBoxMesh();
    Matrix4x4f identity;
    identity.SetIdentity();
    CreateMeshIntermediateRenderer(identity, &box, PPtr<Material>(MakeColorMaterial(1, 0, 0)), 0, false, false, 0,
                                   &first);
    EXPECT_EQ(first.GetIntermediateRenderers().GetCount(), 1);
    RenderFrameCameras();
    EXPECT_EQ(ReadPixel(kSize / 4, kSize / 2), kRed);
    EXPECT_EQ(ReadPixel(3 * kSize / 4, kSize / 2), kBlue);
    EXPECT_EQ(first.GetIntermediateRenderers().GetCount(), 0) << "gone once its camera has rendered";
}

TEST_F(LODFrameTest, StereoScreenRendersEachScreenCameraOncePerEyeWithItsIntermediateRenderers)
{
    struct StereoScreen
    {
        // Installs the hook for this test only; the destructor removes it even if the test ends
        // early.
        StereoScreen() { GetRenderHooks().isStereoscopicScreen = [] { return true; }; }
        ~StereoScreen() { GetRenderHooks().isStereoscopicScreen = nullptr; }
    } stereo;
    Camera& screen = MakeCamera("screen", Vector3f(0, 0, -3), 0);
    Camera& offscreen = MakeCamera("offscreen", Vector3f(0, 0, -3), 0);
    offscreen.SetTargetTextureID(123456);
    EXPECT_TRUE(screen.IsStereoEnabled());
    EXPECT_FALSE(offscreen.IsStereoEnabled()) << "a camera with a target texture renders once";
    Mesh& box = MakeBoxMesh();
    Matrix4x4f identity;
    identity.SetIdentity();
    CreateMeshIntermediateRenderer(identity, &box, PPtr<Material>(MakeColorMaterial(1, 0, 0)), 0, false, false, 0,
                                   &screen);

    RenderFrameCameras();

    int culls = 0;
    int renders = 0;
    for (const std::string& line : RenderMessageRecorder::Received())
    {
        // Adds 1 when the message matches and 0 otherwise. Only the screen camera's messages
        // count.
        culls += line == "screen OnPreCull";
        renders += line == "screen OnPreRender";
    }
    EXPECT_EQ(culls, 2);
    EXPECT_EQ(renders, 2);
    // The second eye drew over the first and still had the box.
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kRed);
    EXPECT_EQ(screen.GetIntermediateRenderers().GetCount(), 0) << "cleared after the second eye";
    // The matrices used for the eyes must not stay on the camera, which has to go back to deriving
    // them from its transform and settings.
    EXPECT_TRUE(screen.IsImplicitWorldToCamera());
    EXPECT_TRUE(screen.IsImplicitProjection());
}

TEST_F(LODFrameTest, SceneIntermediateRendererIsDrawnThisFrameOnly)
{
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Mesh& box = MakeBoxMesh();
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(0, 0, 0));
    // The layer and submesh are out of range on purpose: a 32-bit layer mask has room for 0 to 31,
    // and a box has no submesh 7. The null camera puts the renderer on the scene's list.
    CreateMeshIntermediateRenderer(matrix, &box, PPtr<Material>(MakeColorMaterial(0, 1, 0)), 40, true, true, 7,
                                   nullptr);
    RenderFrameCameras();
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kGreen) << "layer 40 becomes 0, submesh 7 becomes 0";
    EXPECT_EQ(GetSceneIntermediateRenderers().GetCount(), 0);
    RenderFrameCameras();
    // Nothing was queued for the second frame, so the box is gone.
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kBlue);
}

TEST_F(LODFrameTest, IntermediateRendererOfADeletedMeshDrawsNothing)
{
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Mesh& box = MakeBoxMesh();
    Matrix4x4f identity;
    identity.SetIdentity();
    MeshIntermediateRenderer* renderer = CreateMeshIntermediateRenderer(
        identity, &box, PPtr<Material>(MakeColorMaterial(1, 0, 0)), 0, false, false, 0, nullptr);
    // Deleted between queuing and drawing, so the renderer has to notice that its mesh is gone and
    // not follow an old pointer.
    DestroySingleObject(&box);
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    EXPECT_EQ(GetSceneIntermediateRenderers().GetCount(), 1) << "it stays listed until the frame ends";
    RenderFrameCameras();
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), kBlue);

    // Created without a mesh or a material, with its bounds passed in directly. Only the stored
    // values are checked: layer 3 becomes the mask 1 << 3 = 8.
    MeshIntermediateRenderer* sorted = CreateMeshIntermediateRendererWithDistanceSortingOrder(
        identity, nullptr, AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), PPtr<Material>(), 3, false, false, 0, nullptr,
        5);
    EXPECT_EQ(sorted->GetSortingOrder(), 5);
    EXPECT_EQ(sorted->GetLayerMask(), 1u << 3);
    // No frame follows to empty the list, so it is cleared here to keep this renderer out of later
    // tests.
    GetSceneIntermediateRenderers().Resize(0);
}

} // namespace Orvex::render_test
