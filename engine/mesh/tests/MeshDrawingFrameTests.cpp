/*
 * Draws a mesh of three side-by-side strips on the device and reads one pixel from each strip to
 * tell which submeshes were drawn. The material's pass has to be set before drawing, since it
 * supplies the channels that the draw calls take.
 */
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshDrawing.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/shaders/assets/Material.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
class MeshDrawingFrameTest : public RenderFrameTest
{
protected:
    // Three upright strips side by side over the unit square, one per submesh.
    Mesh& MakeStrips()
    {
        Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
        mesh->Reset();
        mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
        Vector3f vertices[12];
        for (int k = 0; k < 3; ++k)
        {
            // Strip k spans x from k/3 to (k+1)/3 with four vertices of its own: strip 1 uses
            // vertices 4 to 7 and indices 4, 5, 6, 4, 6, 7.
            const float left = k / 3.0f, right = (k + 1) / 3.0f;
            vertices[4 * k] = Vector3f(left, 0, 0);
            vertices[4 * k + 1] = Vector3f(left, 1, 0);
            vertices[4 * k + 2] = Vector3f(right, 1, 0);
            vertices[4 * k + 3] = Vector3f(right, 0, 0);
        }
        mesh->SetVertices(vertices, 12);
        mesh->SetSubMeshCount(3, false);
        for (uint32_t k = 0; k < 3; ++k)
        {
            const uint32_t b = 4 * k;
            const uint32_t indices[] = {b, b + 1, b + 2, b, b + 2, b + 3};
            EXPECT_TRUE(mesh->SetIndicesFromInt32(indices, 6, k, kTopologyTriangles));
        }
        m_Mesh = mesh;
        return *mesh;
    }

    // Runs even when SetUp failed and no mesh was made, hence the null check. m_Mesh holds a
    // single mesh, so call MakeStrips once per test.
    void TearDown() override
    {
        if (m_Mesh != nullptr)
            DestroySingleObject(m_Mesh);
        RenderFrameTest::TearDown();
    }

    // Samples the middle row; the threshold leaves room for rounding in the frame buffer.
    bool Green(int x) const { return ReadPixel(x, kSize / 2)[1] > 250; }

    Mesh* m_Mesh = nullptr;
};

TEST_F(MeshDrawingFrameTest, ASubsetPastTheLastDrawsTheLastAndMinusOneDrawsEveryOne)
{
    Mesh& mesh = MakeStrips();
    Material* material = MakeColorMaterial(0, 1, 0);
    GfxDevice& device = *GetGfxDevice();
    LoadFullScreenOrtho(-1, 100);
    const ChannelAssigns* channels = material->SetPass(0);
    ASSERT_NE(channels, nullptr);
    Matrix4x4f identity;
    identity.SetIdentity();

    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
    // Submesh 7 of three falls back to submesh 2, so just the right strip lights up. The strip
    // centres lie at 1/6, 1/2 and 5/6 of the width.
    DrawMeshWithMatrix(*channels, mesh, identity, 7, 0);
    EXPECT_FALSE(Green(kSize / 6));
    EXPECT_FALSE(Green(kSize / 2));
    EXPECT_TRUE(Green(kSize * 5 / 6));

    // Every submesh; the device's view and world come back afterwards.
    Matrix4x4f view;
    // View and world are both set to something other than identity, so a draw that left identity
    // behind would be noticed.
    view.SetTranslate(Vector3f(0, 0, -1));
    device.SetViewMatrix(view);
    Matrix4x4f world;
    world.SetTranslate(Vector3f(0.5f, 0, 0));
    device.SetWorldMatrix(world);
    const Matrix4x4f viewBefore = device.GetViewMatrix();
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
    // The matrix passed here places the mesh, not the device's world: shifted by 0.5, the strips
    // would miss the pixel at 1/6.
    DrawMeshNowWithMatrix(*channels, mesh, identity, -1);
    EXPECT_TRUE(Green(kSize / 6));
    EXPECT_TRUE(Green(kSize / 2));
    EXPECT_TRUE(Green(kSize * 5 / 6));
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(device.GetViewMatrix().m_Data[i], viewBefore.m_Data[i]) << i;
        EXPECT_FLOAT_EQ(device.GetWorldMatrix().m_Data[i], world.m_Data[i]) << i;
    }
}

} // namespace
