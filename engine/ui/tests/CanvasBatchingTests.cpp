/*
 * Checks how canvas elements become batches of merged draw calls: the depth an element gets from
 * what it overlaps, which elements share a draw call, how vertices, indices and tints are written,
 * and where a mesh splits at the limit of 16-bit indices. The fixture lists elements in hierarchy
 * order, and the tests run the depth pass or the whole batch build over them and compare with
 * numbers worked out by hand. Elements only borrow their vertices, so the arrays must outlive the
 * build. The colour space is static state of the batcher and has to be put back after a test
 * changes it.
 */
#include "engine/ui/CanvasBatching.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{
using namespace UI;

// A quad's four vertices, corners bottom-left, top-left, top-right, bottom-right.
std::vector<UIVertex> Quad(const Rectf& r, ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255))
{
    // Rectf{5, 0, 10, 10} gives (5,0), (5,10), (15,10), (15,0). The order matters: the batcher's
    // index pattern splits a quad along the diagonal from corner 0 to corner 2.
    const Vector3f corners[4] = {Vector3f(r.x, r.y, 0), Vector3f(r.x, r.y + r.height, 0),
                                 Vector3f(r.x + r.width, r.y + r.height, 0), Vector3f(r.x + r.width, r.y, 0)};
    std::vector<UIVertex> quad(4);
    for (int i = 0; i < 4; ++i)
    {
        quad[i].position = corners[i];
        quad[i].color = color;
    }
    return quad;
}

struct ElementSpec
{
    Rectf rect;
    int material;
    // Has a default so that a table row can leave it out when textures play no part.
    int texture = 0;
};

// Elements over quads that cover their rects; the quads live in the fixture.
class BatchingTest : public testing::Test
{
protected:
    // The setting is static and would otherwise leak from the tint test into whichever test runs
    // next in the process.
    void TearDown() override { CanvasBatcher::SetColorSpace(0); }

    // The returned elements point into m_Quads, so a second call makes the elements of the first
    // one dangle. Use one set at a time.
    std::vector<CanvasRenderElement> Elements(const std::vector<ElementSpec>& specs)
    {
        m_Quads.clear();
        m_Quads.reserve(specs.size());
        std::vector<CanvasRenderElement> elements(specs.size());
        for (size_t i = 0; i < specs.size(); ++i)
        {
            m_Quads.push_back(Quad(specs[i].rect));
            elements[i].material = specs[i].material;
            elements[i].texture = specs[i].texture;
            // The list position stands for the hierarchy order, which decides what is drawn over
            // what.
            elements[i].orderIndex = static_cast<int>(i);
            elements[i].canvasRect = specs[i].rect;
            // Points into the quad's own heap block. That block stays put even if the outer vector
            // moves its quads.
            elements[i].vertices = m_Quads.back().data();
            elements[i].vertexCount = 4;
        }
        return elements;
    }

    // Runs the depth pass alone, with one key per element, and reads the keys in list order. The
    // expected depths in the tests are therefore by element and not by drawing order.
    std::vector<int> Depths(const std::vector<CanvasRenderElement>& elements)
    {
        std::vector<ElementSortKey> keys(elements.size());
        CanvasBatcher::ComputeBatchDepths(elements.data(), static_cast<int>(elements.size()), keys.data());
        std::vector<int> depths;
        for (const ElementSortKey& key : keys)
            depths.push_back(key.depth);
        return depths;
    }

    std::vector<std::vector<UIVertex>> m_Quads;
};

TEST_F(BatchingTest, DepthAndMergeTable)
{
    // Along x, left covers 0 to 10 and middle 5 to 15, so these two overlap; right starts at 100
    // and far at 200, clear of both.
    const Rectf left{0, 0, 10, 10}, right{100, 0, 10, 10}, middle{5, 0, 10, 10}, far{200, 200, 5, 5};
    // In the second row the last image spans 12 to 22: it misses the first image but overlaps the
    // text, which ends at 15. It gets depth 2 and can't join the first image's draw call, because
    // it would then be drawn beneath the text. In the first row nothing overlaps, so all depths
    // are 0 and the two images of material 1 merge even with a text between them in the list.
    const struct
    {
        const char* name;
        std::vector<ElementSpec> specs;
        std::vector<int> depths;
        int drawCalls;
    } cases[] = {
        {"images apart merge across a text", {{left, 1}, {far, 2}, {right, 1}}, {0, 0, 0}, 2},
        {"image, overlapping text, overlapping image", {{left, 1}, {middle, 2}, {Rectf{12, 0, 10, 10}, 1}},
         {0, 1, 2}, 3},
        {"touching edges overlap", {{left, 1}, {Rectf{10, 0, 10, 10}, 2}}, {0, 1}, 2},
        {"same material over itself stays at its depth", {{left, 1}, {middle, 1}}, {0, 0}, 1},
        {"another texture is another draw call", {{left, 1, 7}, {middle, 1, 8}}, {0, 1}, 2},
    };
    for (const auto& c : cases)
    {
        const std::vector<CanvasRenderElement> elements = Elements(c.specs);
        EXPECT_EQ(Depths(elements), c.depths) << c.name;
        CanvasBatchMap batches;
        CanvasBatcher::BuildBatches(elements.data(), static_cast<int>(elements.size()), 1.0f, batches);
        // A batch holds one material entry for each draw call, so the size of this list is the
        // number of draw calls. The rows are tiny, so everything lands in batch 0.
        EXPECT_EQ(batches[0].materials.size(), static_cast<size_t>(c.drawCalls)) << c.name;
    }
}

TEST_F(BatchingTest, UndrawableElementsDoNotRaiseLaterDepths)
{
    std::vector<CanvasRenderElement> elements =
        Elements({{Rectf{0, 0, 10, 10}, 0}, {Rectf{0, 0, 10, 10}, 3}, {Rectf{0, 0, 10, 10}, 5}});
    // Each of the first two elements lacks one thing: the first has vertices but material 0, the
    // second a material but no vertices. Both get -1. The third covers the same rectangle and
    // still gets 0, since something that isn't drawn can't push it up.
    elements[1].vertexCount = 0;
    EXPECT_EQ(Depths(elements), (std::vector<int>{-1, -1, 0}));
}

TEST_F(BatchingTest, MergedDrawCallsKeepHierarchyOrderAndQuadIndices)
{
    const std::vector<CanvasRenderElement> elements =
        Elements({{Rectf{0, 0, 10, 10}, 1}, {Rectf{50, 0, 10, 10}, 2}, {Rectf{100, 0, 10, 10}, 1}});
    CanvasBatchMap batches;
    CanvasBatcher::BuildBatches(elements.data(), 3, 1.0f, batches);
    const CanvasBatch& batch = batches[0];
    // All three quads lie apart at depth 0, so the third joins the first and material 2 comes
    // last, although it is second in the list.
    ASSERT_EQ(batch.materials, (std::vector<int>{1, 2}));
    ASSERT_EQ(batch.vertices.size(), 12u);
    // Corner order bottom-left, top-left, top-right, bottom-right; triangles (0,1,2), (2,3,0).
    EXPECT_FLOAT_EQ(batch.vertices[1].position.y, 10);
    EXPECT_FLOAT_EQ(batch.vertices[4].position.x, 100); // the second image follows the first
    // The pattern 0, 1, 2, 2, 3, 0 repeats with 4 added for the second quad.
    const std::vector<std::uint16_t> firstQuads = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    EXPECT_EQ(std::vector<std::uint16_t>(batch.indices.begin(), batch.indices.begin() + 12), firstQuads);
    ASSERT_EQ(batch.subMeshes.size(), 2u);
    // Two merged quads use 2 x 6 = 12 indices and 2 x 4 = 8 vertices, which is where the second
    // draw call must start in each array.
    EXPECT_EQ(batch.subMeshes[0].indexCount, 12);
    EXPECT_EQ(batch.subMeshes[1].firstIndex, 12);
    EXPECT_EQ(batch.subMeshes[1].firstVertex, 8);
    EXPECT_EQ(batch.subMeshes[1].vertexCount, 4);
    // The merged images reach from x = 0 to x = 110, so the centre is 55, in the gap where the
    // other material's quad lies.
    EXPECT_FLOAT_EQ(batch.subMeshes[0].center.x, 55);
    // Half of the width of 110 is 55; the extent expected here is one unit more.
    EXPECT_FLOAT_EQ(batch.subMeshes[0].extents.x, 55);
}

TEST_F(BatchingTest, SeventyThousandVerticesSplitBetweenDrawCalls)
{
    // Two draw calls of 35,000 vertices each (quads at one place, two materials).
    std::vector<UIVertex> vertices(35000);
    // Both elements borrow the same vertex array. The different materials keep them from merging,
    // so the split is tested between two draw calls and not inside one.
    std::vector<CanvasRenderElement> elements(2);
    for (int i = 0; i < 2; ++i)
    {
        elements[i].material = i + 1;
        elements[i].orderIndex = i;
        elements[i].canvasRect = Rectf{i * 100.0f, 0, 10, 10};
        elements[i].vertices = vertices.data();
        elements[i].vertexCount = 35000;
    }
    CanvasBatchMap batches;
    CanvasBatcher::BuildBatches(elements.data(), 2, 1.0f, batches);
    // Together the calls would need 70,000 vertices, but a 16-bit index reaches only 65,535. The
    // second call moves whole into a new batch, where its vertices count from 0 again.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].vertices.size(), 35000u);
    EXPECT_EQ(batches[1].vertices.size(), 35000u);
    EXPECT_EQ(batches[0].materials, std::vector<int>{1});
    EXPECT_EQ(batches[1].materials, std::vector<int>{2});
}

TEST_F(BatchingTest, OversizedDrawCallGetsABatchOfItsOwnAndAnError)
{
    std::vector<UIVertex> vertices(70000);
    CanvasRenderElement element;
    element.material = 1;
    element.vertices = vertices.data();
    element.vertexCount = 70000;
    // Must exist before the build, or the error would be logged with nobody collecting it.
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    CanvasBatchMap batches;
    CanvasBatcher::BuildBatches(&element, 1, 1.0f, batches);
    // One element can't be divided, so it is kept out of batch 0 even though that batch is still
    // empty. Its own batch records the material but carries no vertices, because its indices could
    // not address them all.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].materials.empty());
    EXPECT_TRUE(batches[1].vertices.empty());
    EXPECT_EQ(batches[1].materials, std::vector<int>{1});
    EXPECT_EQ(console.EntriesContaining("Canvas element contains more than 65535 vertices. This is not supported"), 1u);
}

TEST_F(BatchingTest, EmptyListStillHasBatchZero)
{
    CanvasBatchMap batches;
    // A null pointer is fine with a count of 0, since there is no element to read.
    CanvasBatcher::BuildBatches(nullptr, 0, 1.0f, batches);
    ASSERT_EQ(batches.size(), 1u);
    // An empty canvas still yields a mesh without submeshes, so code that looks at batch 0 needs
    // no special case for it.
    EXPECT_TRUE(batches[0].hasMesh);
    EXPECT_TRUE(batches[0].subMeshes.empty());
}

TEST_F(BatchingTest, AlphaAndColourSpaceTints)
{
    // 0.5 x 255 is 127.5, so this value tells rounding (128) from cutting off the fraction (127).
    EXPECT_EQ(CanvasBatcher::AlphaToByte(0.5f), 128);
    EXPECT_EQ(CanvasBatcher::AlphaToByte(1.0f), 255);
    EXPECT_EQ(CanvasBatcher::AlphaToByte(0.0f), 0);

    std::vector<UIVertex> quad = Quad(Rectf{0, 0, 1, 1}, ColorRGBA32(128, 128, 128, 255));
    CanvasRenderElement element;
    element.material = 1;
    element.vertices = quad.data();
    element.vertexCount = 4;
    const struct
    {
        int colorSpace;
        float canvasAlpha;
        int rgb;
        int alpha;
    } cases[] = {{0, 1.0f, 128, 255}, {1, 1.0f, 55, 255}, {0, 0.5f, 128, 128}};
    // All rows reuse one quad, so the tint must go into the batch's own vertices. If the second
    // row wrote its 55 back to the source, the third would no longer find 128.
    for (const auto& c : cases)
    {
        // Has to come before the build, because the tint is applied while the vertices are
        // written.
        CanvasBatcher::SetColorSpace(c.colorSpace);
        CanvasBatchMap batches;
        CanvasBatcher::BuildBatches(&element, 1, c.canvasAlpha, batches);
        const ColorRGBA32 out = batches[0].vertices[0].color;
        // With colour space 1 the sRGB curve turns 128 into about 0.216 of full scale, which is
        // 55. The tolerance of 1 allows for rounding. Alpha isn't on that curve: it stays 255 in
        // the second row and changes only with the canvas alpha, 255 x 0.5 giving 128.
        EXPECT_NEAR(out.r, c.rgb, 1) << c.colorSpace;
        EXPECT_EQ(out.g, out.r);
        EXPECT_EQ(out.a, c.alpha);
    }
}

TEST_F(BatchingTest, VerticesAreWrittenInCanvasSpaceWithUnitNormals)
{
    std::vector<UIVertex> quad = Quad(Rectf{0, 0, 1, 1});
    for (UIVertex& v : quad)
        v.normal = Vector3f(0, 0, -1);
    CanvasRenderElement element;
    element.material = 1;
    element.vertices = quad.data();
    element.vertexCount = 4;
    // Starts from identity so that the entries not set below are 0 or 1. The loop then scales all
    // three axes by 2, and column 3 of row 0 shifts x by 10.
    element.rendererToCanvas.SetIdentity();
    for (int axis = 0; axis < 3; ++axis)
        element.rendererToCanvas.Get(axis, axis) = 2.0f;
    element.rendererToCanvas.Get(0, 3) = 10.0f;
    CanvasBatchMap batches;
    CanvasBatcher::BuildBatches(&element, 1, 1.0f, batches);
    // Corner 2 starts at (1, 1), so x becomes 1 x 2 + 10 = 12 and y becomes 1 x 2 = 2.
    EXPECT_FLOAT_EQ(batches[0].vertices[2].position.x, 12);
    EXPECT_FLOAT_EQ(batches[0].vertices[2].position.y, 2);
    // Scaling alone would make the normal -2; the batcher has to bring it back to unit length, and
    // the shift must not touch it.
    EXPECT_FLOAT_EQ(batches[0].vertices[2].normal.z, -1);
}

} // namespace

} // namespace Orvex
