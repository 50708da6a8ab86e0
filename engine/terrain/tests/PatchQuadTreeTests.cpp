#include "engine/terrain/PatchMeshes.h"
#include "engine/terrain/TerrainPatchRenderer.h"
#include "engine/terrain/tests/TerrainTestSupport.h"

#include <cmath>
#include <limits>

namespace Orvex
{
namespace terrain_test
{
namespace
{
const int kOffset[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// Every drawn patch's level, and a check that drawn patches tile the terrain.
void ExpectNeighboursWithinOneLevel(TerrainPatchRenderer& renderer)
{
    const int levels = renderer.GetLevels();
    const int n = 1 << levels;
    std::vector<int> levelAt(static_cast<size_t>(n) * n, -1);
    for (const QuadTreeNode& node : renderer.GetNodes())
    {
        if (node.state != kNodeDrawn)
            continue;
        const int span = 1 << node.level;
        for (int x = 0; x < span; ++x)
            for (int y = 0; y < span; ++y)
            {
                int& cell = levelAt[(node.px * span + x) + (node.py * span + y) * n];
                EXPECT_EQ(cell, -1) << "patches overlap";
                cell = node.level;
            }
    }
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
        {
            ASSERT_GE(levelAt[x + y * n], 0) << "hole at " << x << "," << y;
            for (const auto& d : kOffset)
            {
                const int nx = x + d[0], ny = y + d[1];
                if (nx >= 0 && nx < n && ny >= 0 && ny < n)
                {
                    EXPECT_LE(std::abs(levelAt[x + y * n] - levelAt[nx + ny * n]), 1);
                }
            }
        }
}

PatchCameraView CameraAt(const Vector3f& position)
{
    PatchCameraView view;
    view.position = position;
    view.fieldOfView = 60.0f;
    view.pixelHeight = 600.0f;
    return view;
}
} // namespace

using PatchQuadTreeTests = TerrainFixture;

TEST_F(PatchQuadTreeTests, FinestLevelArgumentIsClampedToTheTree)
{
    TerrainData& data = NewTerrain(129, {1, 32766, 1}, [](int x, int y) { return std::int16_t((x * 7 + y * 13) % 40); });
    TerrainPatchRenderer renderer(&data, Vector3f(), -1);
    // Infinite demand for detail: every node is refined down to the finest allowed level.
    renderer.SelectLOD(CameraAt({64, 10, 64}), -3, 1e-6f, 100.0f);
    for (const QuadTreeNode& node : renderer.GetNodes())
        EXPECT_EQ(node.state == kNodeDrawn, node.level == 0);
    renderer.SelectLOD(CameraAt({64, 10, 64}), 99, 1e-6f, 100.0f);
    for (const QuadTreeNode& node : renderer.GetNodes())
        EXPECT_EQ(node.state == kNodeDrawn, node.level == renderer.GetLevels());
}

TEST_F(PatchQuadTreeTests, LevelLimitingLeavesNoNeighboursTwoLevelsApart)
{
    // Rough ground everywhere and a camera in one corner: the far side stays coarse.
    TerrainData& data =
        NewTerrain(257, {1, 327.66f, 1}, [](int x, int y) { return std::int16_t(((x * 31) ^ (y * 17)) % 64); });
    TerrainPatchRenderer renderer(&data, Vector3f(), -1);
    renderer.SelectLOD(CameraAt({1, 20, 1}), 0, 4.0f, 1000.0f);
    int levelsDrawn = 0;
    for (int l = 0; l <= renderer.GetLevels(); ++l)
        for (const QuadTreeNode& node : renderer.GetNodes())
            if (node.state == kNodeDrawn && node.level == l)
            {
                ++levelsDrawn;
                break;
            }
    ASSERT_GE(levelsDrawn, 3) << "the case needs drawn levels far apart";
    renderer.LimitLevelDifference();
    ExpectNeighboursWithinOneLevel(renderer);
}

TEST_F(PatchQuadTreeTests, EdgeMasksStitchOnlyTowardCoarserNeighbours)
{
    TerrainData& data = NewFlatTerrain(65);
    TerrainPatchRenderer renderer(&data, Vector3f(), -1);
    renderer.SelectLOD(CameraAt({0, 0, 0}), 0, 1.0f, 10.0f);
    // Hand-made layout: the root split, its child (0, 0) split into level 0, the rest drawn at level 1.
    for (QuadTreeNode& node : renderer.GetNodes())
        node.state = kNodeHidden;
    renderer.GetNode(0, 0, 2).state = kNodeSplit;
    for (int c = 0; c < 4; ++c)
        renderer.GetNode(c & 1, c >> 1, 1).state = kNodeDrawn;
    renderer.GetNode(0, 0, 1).state = kNodeSplit;
    for (int c = 0; c < 4; ++c)
        renderer.GetNode(c & 1, c >> 1, 0).state = kNodeDrawn;
    // Level-0 patch (1, 0): right side borders the coarser (1, 0, 1), others full.
    EXPECT_EQ(renderer.ComputeEdgeMask(renderer.GetNode(1, 0, 0)), 15 & ~kEdgeRight);
    EXPECT_EQ(renderer.ComputeEdgeMask(renderer.GetNode(1, 1, 0)), 15 & ~(kEdgeRight | kEdgeTop));
    // The coarser side keeps full resolution toward the finer patches.
    EXPECT_EQ(renderer.ComputeEdgeMask(renderer.GetNode(1, 0, 1)), 15);
}

TEST_F(PatchQuadTreeTests, BuffersMoveToThePoolAndUnchangedPatchesRebuildNothing)
{
    TerrainData& data = NewFlatTerrain(33);
    TerrainPatchRenderer renderer(&data, Vector3f(), -1);
    const auto frame = [&renderer](int level) {
        renderer.SelectLOD(CameraAt({16, 0, 16}), level, 1.0f, 1000.0f);
        std::vector<QuadTreeNode*> drawn;
        renderer.UpdateNodes([&drawn](QuadTreeNode& node) { drawn.push_back(&node); });
        return drawn;
    };
    std::vector<QuadTreeNode*> drawn = frame(0);
    ASSERT_EQ(drawn.size(), 4u);
    for (QuadTreeNode* node : drawn)
    {
        EXPECT_EQ(node->flags & (kNodeRebuildVertices | kNodeRebuildIndices), kNodeRebuildVertices | kNodeRebuildIndices);
        EXPECT_EQ(node->edgeMask, 15);
        node->flags &= ~(kNodeRebuildVertices | kNodeRebuildIndices);
        node->buffer = reinterpret_cast<VBO*>(node); // stands for a device buffer
    }
    drawn = frame(0);
    for (QuadTreeNode* node : drawn)
        EXPECT_EQ(node->flags & (kNodeRebuildVertices | kNodeRebuildIndices), 0);
    // Coarsening to the root hands the four buffers to the pool.
    drawn = frame(1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(renderer.GetPooledBufferCount(), 4);
    for (QuadTreeNode& node : renderer.GetNodes())
    {
        if (node.level == 0)
        {
            EXPECT_EQ(node.buffer, nullptr);
        }
    }
    // Unloading drops the pool (no device here) and marks everything for rebuilding.
    renderer.UnloadBuffers();
    EXPECT_EQ(renderer.GetPooledBufferCount(), 0);
    EXPECT_NE(drawn[0]->flags & kNodeRebuildVertices, 0);
}

TEST_F(PatchQuadTreeTests, NeighbouringTerrainsLimitLevelsAcrossTheirBorder)
{
    const auto rough = [](int x, int y) { return std::int16_t(((x * 31) ^ (y * 17)) % 64); };
    TerrainData& left = NewTerrain(129, {1, 32766, 1}, rough);
    TerrainData& right = NewTerrain(129, {1, 32766, 1}, rough);
    TerrainPatchRenderer a(&left, Vector3f(), -1);
    TerrainPatchRenderer b(&right, Vector3f(128, 0, 0), -1);
    // Camera at a's right edge: a is fine there, b would be coarse everywhere without the link.
    const PatchCameraView camera = CameraAt({127, 5, 64});
    a.SelectLOD(camera, 0, 2.0f, 1000.0f);
    b.SelectLOD(camera, 0, 1e9f, 1000.0f);
    a.LinkNeighbours(nullptr, nullptr, &b, nullptr);
    b.LinkNeighbours(&a, nullptr, nullptr, nullptr);
    a.LimitLevelDifference();
    b.LimitLevelDifference();
    int drawnEdges = 0;
    for (int py = 0; py < 8; ++py)
    {
        const QuadTreeNode& edge = a.GetNode(7, py, 0);
        if (edge.state != kNodeDrawn)
            continue;
        ++drawnEdges;
        QuadTreeNode* other = a.FindNode(8, py, 0);
        ASSERT_NE(other, nullptr);
        // b's patch covering that neighbour is drawn at most one level coarser.
        EXPECT_TRUE(other->state == kNodeDrawn || b.GetNode(0, py / 2, 1).state == kNodeDrawn);
    }
    EXPECT_GT(drawnEdges, 0) << "no node of a's edge is drawn: the seam is not checked";
}

} // namespace terrain_test
} // namespace Orvex
