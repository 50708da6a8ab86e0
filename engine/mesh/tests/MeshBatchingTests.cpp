// Runs of mesh renderers drawn through the renderer batch list on a real
// headless device: the same picture as drawing each renderer on its own,
// with fewer draw calls.

#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/MeshBatching.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <GLES2/gl2.h>

#include <functional>
#include <string>

namespace Orvex::render_test
{
namespace
{
struct Draw
{
    MeshRenderer* renderer;
    int submesh;
    Matrix4x4f matrix;
    int transformType;
};

Matrix4x4f Translation(float x, float y)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, 0));
    return m;
}

// A zig-zag of `count` vertices between (x, y) and (x + w, y + h) as a
// triangle list: vertex i at the bottom for even i, at the top for odd i.
std::vector<uint16_t> Ribbon(std::vector<Vector3f>& positions, float x, float y, float w, float h, int count)
{
    const uint16_t first = static_cast<uint16_t>(positions.size());
    for (int i = 0; i < count; ++i)
        positions.emplace_back(x + w * static_cast<float>(i / 2 * 2) / static_cast<float>(count - 1),
                               (i & 1) ? y + h : y, 0.0f);
    std::vector<uint16_t> indices;
    for (int i = 0; i + 2 < count; ++i)
        indices.insert(indices.end(), {static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1),
                                       static_cast<uint16_t>(first + i + 2)});
    return indices;
}

class MeshBatchingTest : public RenderFrameTest
{
protected:
    void SetUp() override
    {
        RenderFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Material = MakeColorMaterial(1.0f, 0.5f, 0.0f);
        const ChannelAssigns* channels = m_Material->SetPass(0);
        ASSERT_NE(channels, nullptr);
        m_Channels = *channels;
    }

    // A mesh whose submeshes are the given ribbons (x, y, w, h, vertex count).
    Mesh* MakeMesh(const std::vector<std::array<float, 5>>& ribbons)
    {
        std::vector<Vector3f> positions;
        std::vector<std::vector<uint16_t>> submeshes;
        for (const auto& r : ribbons)
            submeshes.push_back(Ribbon(positions, r[0], r[1], r[2], r[3], static_cast<int>(r[4])));
        Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
        mesh->Reset();
        mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
        mesh->ResizeVertices(static_cast<uint32_t>(positions.size()), kChannelMaskPosition);
        const StrideIterator out = mesh->GetVertexData().GetChannelIterator(kShaderChannelVertex);
        for (size_t i = 0; i < positions.size(); ++i)
            out.At<Vector3f>(static_cast<uint32_t>(i)) = positions[i];
        mesh->SetChannelsDirty(kChannelMaskAll, false);
        mesh->SetSubMeshCount(static_cast<uint32_t>(submeshes.size()), false);
        for (size_t s = 0; s < submeshes.size(); ++s)
            EXPECT_TRUE(mesh->SetIndices(submeshes[s].data(), static_cast<uint32_t>(submeshes[s].size()),
                                         static_cast<uint32_t>(s), kTopologyTriangles, kIndices16Bit));
        mesh->RecalculateBoundsAndNotify();
        return mesh;
    }

    // `subset` >= 0 makes the renderer part of a static batch of its mesh.
    MeshRenderer& MakeRenderer(Mesh* mesh, int subset = -1)
    {
        GameObject& object = engine_test::NewGameObject("batched");
        m_Objects.push_back(&object);
        engine_test::AddNew<MeshFilter>(object).SetSharedMesh(mesh);
        MeshRenderer& renderer = engine_test::AddNew<MeshRenderer>(object);
        renderer.SetMaterial(m_Material, 0);
        if (subset >= 0)
            renderer.SetSubsetIndex(0, subset);
        return renderer;
    }

    std::vector<uint8_t> Frame() const
    {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    void Clear() const { GetGfxDevice()->Clear(kGfxClearAll, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0); }

    // Draws each renderer on its own; answers the draw calls.
    size_t DrawEach(const std::vector<Draw>& draws)
    {
        Clear();
        GlCallRecorder recorder;
        GfxDevice& device = *GetGfxDevice();
        for (const Draw& d : draws)
        {
            device.SetWorldMatrixAndType(d.matrix, d.transformType);
            d.renderer->Render(d.submesh, m_Channels);
        }
        return recorder.CountOf("DrawElements") + recorder.CountOf("DrawArrays");
    }

    size_t DrawBatched(const std::vector<Draw>& draws)
    {
        Clear();
        GlCallRecorder recorder;
        BatchRenderer list;
        for (const Draw& d : draws)
            list.Add(*d.renderer, d.submesh, m_Channels, d.matrix, d.transformType);
        list.Flush();
        return recorder.CountOf("DrawElements") + recorder.CountOf("DrawArrays");
    }

    // Draws both ways; the pictures must agree.
    std::pair<size_t, size_t> Compare(const std::vector<Draw>& draws)
    {
        const size_t single = DrawEach(draws);
        const std::vector<uint8_t> expected = Frame();
        const size_t batched = DrawBatched(draws);
        EXPECT_TRUE(Frame() == expected) << "the batched picture differs";
        size_t lit = 0;
        for (size_t i = 0; i < expected.size(); i += 4)
            lit += expected[i] != 0;
        EXPECT_GT(lit, 0u) << "nothing was drawn";
        return {single, batched};
    }

    Material* m_Material = nullptr;
    ChannelAssigns m_Channels;
};

} // namespace

TEST_F(MeshBatchingTest, StaticBatchOfOneCombinedMeshIsOneDraw)
{
    Mesh* combined =
        MakeMesh({{-0.9f, -0.9f, 0.5f, 0.5f, 4}, {-0.2f, -0.2f, 0.4f, 0.6f, 6}, {0.4f, 0.3f, 0.5f, 0.5f, 4}});
    Matrix4x4f identity;
    identity.SetIdentity();
    std::vector<Draw> draws;
    for (int s = 0; s < 3; ++s)
        draws.push_back({&MakeRenderer(combined, s), s, identity, 0});
    const auto [single, batched] = Compare(draws);
    EXPECT_EQ(single, 3u);
    EXPECT_EQ(batched, 1u);

    // Another transform type in the middle splits the run.
    draws[1].transformType = 1;
    const auto [splitSingle, splitBatched] = Compare(draws);
    EXPECT_EQ(splitSingle, 3u);
    EXPECT_EQ(splitBatched, 3u);
    draws[1].transformType = 0;
    draws[2].transformType = 4;
    EXPECT_EQ(Compare(draws).second, 2u);
}

TEST_F(MeshBatchingTest, SmallMeshesAreTransformedIntoOneDynamicBatch)
{
    std::vector<Draw> draws;
    const float places[][2] = {{-0.6f, -0.6f}, {0.5f, -0.5f}, {0.0f, 0.4f}, {-0.7f, 0.6f}};
    for (const auto& p : places)
    {
        Mesh* mesh = MakeMesh({{-0.15f, -0.2f, 0.3f, 0.4f, 8}});
        draws.push_back({&MakeRenderer(mesh), 0, Translation(p[0], p[1]), 0});
    }
    const auto [single, batched] = Compare(draws);
    EXPECT_EQ(single, 4u);
    EXPECT_EQ(batched, 1u);
    EXPECT_EQ(GetGfxDevice()->GetFrameStats().GetCounters().batchedObjects > 0, true);
}

TEST_F(MeshBatchingTest, LargeMeshesAndStaticNodesEndDynamicGroups)
{
    Mesh* large = MakeMesh({{-0.9f, -0.9f, 0.8f, 0.3f, 301}});
    Mesh* small = MakeMesh({{-0.1f, -0.1f, 0.2f, 0.2f, 4}});
    Mesh* combined = MakeMesh({{0.3f, 0.3f, 0.5f, 0.5f, 4}, {0.3f, -0.8f, 0.5f, 0.5f, 4}});
    Matrix4x4f identity;
    identity.SetIdentity();
    const std::vector<Draw> draws = {
        {&MakeRenderer(large), 0, identity, 0},
        {&MakeRenderer(large), 0, Translation(0, 1.0f), 0},
        {&MakeRenderer(small), 0, Translation(-0.5f, 0), 0},
        {&MakeRenderer(small), 0, Translation(-0.2f, 0), 0},
        {&MakeRenderer(combined, 0), 0, identity, 0},
        {&MakeRenderer(combined, 1), 1, identity, 0},
    };
    const auto [single, batched] = Compare(draws);
    EXPECT_EQ(single, 6u);
    // The 301-vertex meshes one by one, the two small ones together, the
    // static pair together.
    EXPECT_EQ(batched, 4u);
}

// Consecutive members of one mesh resolve as the one before only while their submesh is the same.
TEST_F(MeshBatchingTest, RunsOfOneMeshFollowTheirSubmeshes)
{
    Mesh* twoParts = MakeMesh({{-0.15f, -0.2f, 0.3f, 0.4f, 8}, {-0.1f, -0.05f, 0.2f, 0.1f, 6}});
    Mesh* other = MakeMesh({{-0.1f, -0.1f, 0.2f, 0.3f, 6}});
    const std::vector<Draw> draws = {
        {&MakeRenderer(twoParts), 0, Translation(-0.6f, -0.6f), 0},
        {&MakeRenderer(twoParts), 0, Translation(-0.2f, -0.6f), 0},
        {&MakeRenderer(twoParts), 1, Translation(0.2f, -0.6f), 0},
        {&MakeRenderer(twoParts), 1, Translation(0.6f, -0.6f), 0},
        {&MakeRenderer(twoParts), 0, Translation(-0.6f, 0.0f), 0},
        {&MakeRenderer(other), 0, Translation(-0.2f, 0.0f), 0},
        {&MakeRenderer(twoParts), 1, Translation(0.2f, 0.0f), 0},
        {&MakeRenderer(twoParts), 1, Translation(0.6f, 0.6f), 0},
    };
    const auto [single, batched] = Compare(draws);
    EXPECT_EQ(single, draws.size());
    EXPECT_EQ(batched, 1u);
}

// A dynamic batch that stood still is drawn again from what was kept; whatever it was made from changing must
// show in the next frame's picture.
TEST_F(MeshBatchingTest, KeptDynamicBatchFollowsEveryChange)
{
    Mesh* shared = MakeMesh({{-0.15f, -0.2f, 0.3f, 0.4f, 8}});
    Mesh* other = MakeMesh({{-0.1f, -0.1f, 0.2f, 0.3f, 6}});
    Mesh* spare = MakeMesh({{-0.2f, -0.1f, 0.35f, 0.2f, 6}});
    MeshRenderer& sparePlace = MakeRenderer(shared);
    std::vector<Draw> draws = {
        {&MakeRenderer(shared), 0, Translation(-0.6f, -0.6f), 0},
        {&MakeRenderer(shared), 0, Translation(0.5f, -0.5f), 0},
        {&MakeRenderer(other), 0, Translation(0.0f, 0.4f), 0},
        {&MakeRenderer(shared), 0, Translation(-0.7f, 0.6f), 0},
    };
    const auto editVertices = [](Mesh* mesh, float dx)
    {
        const StrideIterator positions = mesh->GetVertexData().GetChannelIterator(kShaderChannelVertex);
        for (uint32_t i = 0; i < mesh->GetVertexCount(); ++i)
            positions.At<Vector3f>(i).x += dx;
        mesh->SetChannelsDirty(kChannelMaskAll, false);
    };
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"a renderer moved", [&] { draws[1].matrix = Translation(0.3f, -0.1f); }},
        {"the first renderer moved", [&] { draws[0].matrix = Translation(-0.4f, -0.7f); }},
        {"a mesh's vertices edited in place", [&] { editVertices(shared, 0.12f); }},
        {"a mesh's indices replaced",
         [&]
         {
             // As many indices over the same vertices, other triangles.
             const uint16_t others[] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 3, 4, 5};
             EXPECT_TRUE(other->SetIndices(others, 12, 0, kTopologyTriangles, kIndices16Bit));
         }},
        {"a member drawn with another mesh", [&] { draws[3].renderer = &MakeRenderer(spare); }},
        {"a member hidden and another drawn in its place", [&] { draws[2].renderer = &sparePlace; }},
        {"another material",
         [&]
         {
             m_Material = MakeColorMaterial(0.3f, 1.0f, 0.5f);
             const ChannelAssigns* channels = m_Material->SetPass(0);
             ASSERT_NE(channels, nullptr);
             m_Channels = *channels;
         }},
    };
    for (const Change& change : changes)
    {
        change.make();
        // Enough frames for the batch to be kept and drawn from what was kept.
        for (int frame = 0; frame < 4; ++frame)
        {
            SCOPED_TRACE(std::string(change.what) + ", frame " + std::to_string(frame));
            const auto [single, batched] = Compare(draws);
            EXPECT_EQ(single, 4u);
            EXPECT_EQ(batched, 1u);
        }
    }
}

// Kept batches last as long as their first renderer: a finished level leaves none behind, and a renderer made at
// a destroyed one's address finds nothing kept there.
TEST_F(MeshBatchingTest, KeptBatchesGoWithTheirFirstRenderer)
{
    Mesh* mesh = MakeMesh({{-0.15f, -0.2f, 0.3f, 0.4f, 8}});
    const auto makeRow = [&](float y)
    {
        std::vector<Draw> row;
        for (float x : {-0.6f, 0.0f, 0.6f})
            row.push_back({&MakeRenderer(mesh), 0, Translation(x, y), 0});
        return row;
    };
    std::vector<Draw> going = makeRow(-0.5f);
    const std::vector<Draw> staying = makeRow(0.5f);
    // Enough frames for both batches to be kept and drawn from what was kept.
    for (int frame = 0; frame < 4; ++frame)
    {
        EXPECT_EQ(Compare(going).second, 1u);
        EXPECT_EQ(Compare(staying).second, 1u);
    }
    const BatchableRenderer* gone = going[0].renderer;
    ASSERT_TRUE(HoldsKeptMeshBatches(gone));
    ASSERT_TRUE(HoldsKeptMeshBatches(staying[0].renderer));

    GameObject& object = going[0].renderer->GetGameObject();
    std::erase(m_Objects, &object);
    engine_test::DestroyHierarchy(object);
    EXPECT_FALSE(HoldsKeptMeshBatches(gone)) << "a destroyed renderer's batch is still kept";
    EXPECT_TRUE(HoldsKeptMeshBatches(staying[0].renderer)) << "another renderer's batch was let go";

    // The rest of the row batches and is kept again under its new first renderer; the other row is still drawn
    // from what was kept.
    going.erase(going.begin());
    for (int frame = 0; frame < 4; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame) + " after the destruction");
        EXPECT_EQ(Compare(going).second, 1u);
        EXPECT_EQ(Compare(staying).second, 1u);
    }
    EXPECT_TRUE(HoldsKeptMeshBatches(going[0].renderer));
    EXPECT_FALSE(HoldsKeptMeshBatches(gone));

    // Clearing lets go of every batch.
    ClearKeptMeshBatches();
    EXPECT_FALSE(HoldsKeptMeshBatches(going[0].renderer));
    EXPECT_FALSE(HoldsKeptMeshBatches(staying[0].renderer));
}

TEST_F(MeshBatchingTest, DynamicBatchingLimits)
{
    struct Case
    {
        const char* name;
        uint32_t channels;
        uint32_t vertices;
        bool indexed;
        uint8_t streamCompression;
        bool batched;
    };
    const uint32_t pnu = kChannelMaskPosition | kChannelMaskNormal | kChannelMaskUV0;
    const uint32_t pnuc = pnu | kChannelMaskColor;
    // Five set bits, whatever channels the mesh holds: 200 x 5 = 1000 is over the limit.
    const uint32_t fiveBits =
        kChannelMaskPosition | kChannelMaskNormal | kChannelMaskColor | kChannelMaskUV0 | kChannelMaskUV1;
    const Case cases[] = {
        {"position at the vertex limit", kChannelMaskPosition, 300, true, 0, true},
        {"one vertex over", kChannelMaskPosition, 301, true, 0, false},
        {"three channels x 300 = 900", pnu, 300, true, 0, true},
        {"four channels x 300 = 1200", pnuc, 300, true, 0, false},
        {"four channels x 225 = 900", pnuc, 225, true, 0, true},
        {"five mask bits x 200, some the mesh lacks", fiveBits, 200, true, 0, false},
        {"five mask bits x 180", fiveBits, 180, true, 0, true},
        {"no indices", kChannelMaskPosition, 24, false, 0, false},
        {"stream compressed", kChannelMaskPosition, 24, true, 1, false},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
        mesh->Reset();
        if (c.indexed)
            BuildBoxMesh(*mesh, 1, 1, 1);
        else
            mesh->ResizeVertices(24, kChannelMaskPosition);
        mesh->SetStreamCompression(c.streamCompression);
        EXPECT_EQ(CanDynamicBatchMesh(*mesh, c.channels, c.vertices), c.batched) << c.name;
        DestroySingleObject(mesh);
    }
}

} // namespace Orvex::render_test
