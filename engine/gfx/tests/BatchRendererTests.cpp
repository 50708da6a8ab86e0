// The renderer batch list and sprite batching, drawn through the device with
// the stand-in mesh and sprite code.

#include "GlslProgramFixture.h"
#include "tests/support/gfx/VertexColorProgram.h"

#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GeometryServices.h"
#include "engine/gfx/ParticleServices.h"
#include "tests/support/gfx/GlCallRecorder.h"
#include "tests/support/gfx/StandInBatching.h"

#include <string>

namespace Orvex
{
namespace
{

const uint8_t kRed[4] = {255, 0, 0, 255};
const uint8_t kGreen[4] = {0, 255, 0, 255};
const uint8_t kBlue[4] = {0, 0, 255, 255};

// Global because the services table holds plain function pointers, which carry no state; SetUp
// sets it back to zero for each test.
int s_ParticleRuns = 0;
// Counts the run, then draws its entries singly, so that the renderers' own call counts and the
// pixels still come out.
void CountParticleRun(const BatchInstance* entries, int count, const ChannelAssigns& channels)
{
    ++s_ParticleRuns;
    DrawBatchInstancesOneByOne(entries, count, channels);
}
const ParticleServices kCountingParticles = {&CountParticleRun};

// The offsets land in elements 12 (x) and 13 (y) of the matrix, which is where the tests read them
// back.
Matrix4x4f Translation(float x, float y)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, 0));
    return m;
}

class BatchRendererTest : public GlslProgramTest
{
protected:
    void SetUp() override
    {
        GlslProgramTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so this check keeps the
        // rest from using a device that may not be there.
        if (HasFatalFailure())
            return;
        m_Program = Create(kVertexColorSource);
        ASSERT_TRUE(m_Program->program);
        Activate(m_Program->program.get(), m_Program->output.parameters.get(), {});
        m_Channels.Bind(kShaderChannelVertex, ChannelAssigns::kTargetPosition);
        m_Channels.Bind(kShaderChannelColor, ChannelAssigns::kTargetColor);
        InstallStandInGeometryServices();
        SetParticleServices(&kCountingParticles);
        s_ParticleRuns = 0;
        ClearTo(0, 0, 0);
        // The statistics are reset last, so the exact counts in the tests cover only what the test
        // body draws.
        m_Device->ResetFrameStats();
    }
    void TearDown() override
    {
        // The services are shared by the whole process; clearing them keeps one test's routines
        // from reaching the next test.
        SetGeometryServices(nullptr);
        SetParticleServices(nullptr);
        GlslProgramTest::TearDown();
    }

    const GfxDeviceStats::Counters& Stats() { return m_Device->GetFrameStats().GetCounters(); }

    std::unique_ptr<Program> m_Program;
    ChannelAssigns m_Channels;
};

// Follows a run from its first renderer to its end: two mesh renderers wait together, a renderer
// of another kind forces them out as one draw, and Flush then draws the last one alone.
TEST_P(BatchRendererTest, ARunOfMeshRenderersIsOneDrawAtEachRenderersPlace)
{
    // Three half-size squares: left, right and (later, after a kind change) the middle.
    StandInQuadRenderer left(kRendererKindMesh, 0.5f, kRed);
    StandInQuadRenderer right(kRendererKindMesh, 0.5f, kGreen);
    StandInQuadRenderer middle(kRendererKind4, 0.5f, kBlue);
    BatchRenderer list;
    list.Add(left, 0, m_Channels, Translation(-0.5f, 0), 0);
    list.Add(right, 0, m_Channels, Translation(0.5f, 0), 0);
    EXPECT_EQ(2u, list.GetPendingCount());
    EXPECT_EQ(0, Stats().drawCalls) << "nothing drawn before the run ends";
    list.Add(middle, 0, m_Channels, Translation(0, 0.6f), 0);
    EXPECT_EQ(1, GetStandInBatchRuns().meshRuns) << "the kind change ends the mesh run";
    EXPECT_EQ(2, GetStandInBatchRuns().lastRunLength);
    list.Flush();
    EXPECT_EQ(0, GetStandInBatchRuns().kind4Runs) << "a run of one is drawn on its own";
    EXPECT_EQ(1, middle.renderCalls);
    // Element 13 is the y offset, so the renderer drawn alone still gets the matrix it was added
    // with.
    EXPECT_FLOAT_EQ(0.6f, middle.lastWorldMatrix.GetPtr()[13]);
    EXPECT_EQ(0u, list.GetPendingCount());

    EXPECT_EQ(0, left.renderCalls + right.renderCalls);
    // One draw for the pair and one for the single renderer. Only the pair counts as batched: 2
    // squares of 2 triangles and 4 vertices give 4 and 8.
    EXPECT_EQ(2, Stats().drawCalls);
    EXPECT_EQ(1, Stats().batches);
    EXPECT_EQ(2, Stats().batchedObjects);
    EXPECT_EQ(4, Stats().batchedTriangles);
    EXPECT_EQ(8, Stats().batchedVertices);
    // A centre at x = -0.5 falls at (-0.5 + 1) / 2 = 1/4 of the width, and x = 0.5 at 3/4.
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(kWidth / 4, kHeight / 2));
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), ReadPixel(kWidth * 3 / 4, kHeight / 2));
    // Row 13/16 is y = 0.625, close to the blue square's centre at 0.6. Row 1/8 is y = -0.75,
    // below all three squares, so the clear colour must remain.
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), ReadPixel(kWidth / 2, kHeight * 13 / 16));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 255}), ReadPixel(kWidth / 2, kHeight / 8));
}

// A run is drawn with a single set of channels, so a renderer that brings another set starts a new
// run and pushes out the one that was waiting.
TEST_P(BatchRendererTest, OtherChannelAssignsEndTheRun)
{
    StandInQuadRenderer a(kRendererKindMesh, 0.5f, kRed);
    StandInQuadRenderer b(kRendererKindMesh, 0.5f, kRed);
    ChannelAssigns positionOnly;
    // Position stays bound, so the second renderer can still join a batch and waits in the list
    // rather than being drawn at once.
    positionOnly.Bind(kShaderChannelVertex, ChannelAssigns::kTargetPosition);
    BatchRenderer list;
    list.Add(a, 0, m_Channels, Translation(0, 0), 0);
    list.Add(b, 1, positionOnly, Translation(0, 0), 0);
    EXPECT_EQ(1, a.renderCalls) << "the run of one ended by the new pass";
    EXPECT_EQ(1u, list.GetPendingCount());
    list.Flush();
    // The submesh index given to Add must survive the wait and reach the renderer when Flush draws
    // it.
    EXPECT_EQ(1, b.lastSubmesh);
}

// One row of the table below: what the two equal renderers are, whether their pass binds
// positions, and whether they are expected to wait in the list.
struct AtOnceCase
{
    const char* name;
    int kind;
    int renderMode;
    bool passReadsPositions;
    bool joins;
};

// Adds two equal renderers per row. Either both wait as one run, or each is drawn inside its own
// Add call and the list stays empty.
TEST_P(BatchRendererTest, WhoJoinsABatchAndWhoIsDrawnAtOnce)
{
    const AtOnceCase cases[] = {
        {"mesh renderer", kRendererKindMesh, 0, true, true},
        {"kind 4", kRendererKind4, 0, true, true},
        {"particles", kRendererKindParticle, 0, true, true},
        {"particles in render mode 4", kRendererKindParticle, kParticleRenderModeUnbatched, true, false},
        {"a pass that does not read positions", kRendererKindMesh, 0, false, false},
        {"another kind", 2, 0, true, false},
    };
    ChannelAssigns noPosition;
    noPosition.Bind(kShaderChannelColor, ChannelAssigns::kTargetColor);
    for (const AtOnceCase& c : cases)
    {
        // New renderers and a new list for each row, so that pending and render counts start from
        // zero.
        StandInQuadRenderer first(c.kind, 0.5f, kRed, c.renderMode);
        StandInQuadRenderer second(c.kind, 0.5f, kRed, c.renderMode);
        const ChannelAssigns& channels = c.passReadsPositions ? m_Channels : noPosition;
        BatchRenderer list;
        list.Add(first, 0, channels, Translation(0.25f, 0), 0);
        list.Add(second, 0, channels, Translation(0, 0), 0);
        EXPECT_EQ(c.joins ? 2u : 0u, list.GetPendingCount()) << c.name;
        EXPECT_EQ(c.joins ? 0 : 1, first.renderCalls) << c.name;
        if (!c.joins)
        {
            // Element 12 is the x offset given to Add, so a renderer drawn at once must not
            // inherit the matrix of an earlier draw.
            EXPECT_FLOAT_EQ(0.25f, first.lastWorldMatrix.GetPtr()[12]) << c.name << ": drawn at its own place";
        }
        // Draws the waiting pair, which adds one run to its kind's counter; for a row that does
        // not join there is nothing left to draw.
        list.Flush();
    }
    // The counters add up over the whole table. One run per kind means the three rows that do not
    // join never reached a batch routine, not even the unbatched particles.
    EXPECT_EQ(1, GetStandInBatchRuns().meshRuns);
    EXPECT_EQ(1, GetStandInBatchRuns().kind4Runs);
    EXPECT_EQ(1, s_ParticleRuns);
}

// What the mesh routine was handed of each entry: its mesh and static batch key.
std::vector<std::pair<const Mesh*, int>> s_MeshRunEntries;
// Stands in for the mesh routine and notes each entry before drawing it, so the test can compare
// the order and content of a run.
void RecordMeshRun(const BatchInstance* entries, int count, const ChannelAssigns& channels)
{
    for (int i = 0; i < count; ++i)
        s_MeshRunEntries.emplace_back(entries[i].mesh, entries[i].staticBatchKey);
    DrawBatchInstancesOneByOne(entries, count, channels);
}

// Render loops hand the list a copy of each renderer's draw state; the copy, not the renderer's
// own answers, places the renderer, and its mesh and key reach the kind's routine.
TEST_P(BatchRendererTest, TheCallersCopyOfTheDrawStateDecidesTheRun)
{
    // Starts from the installed table and replaces only the mesh routine, so the other services
    // stay as SetUp left them.
    GeometryServices recording = GetGeometryServices();
    recording.batchMeshRenderers = &RecordMeshRun;
    SetGeometryServices(&recording);
    // The record is global and the test runs once for each parameter, so entries of an earlier run
    // must go first.
    s_MeshRunEntries.clear();
    // Asked, these would say: drawn at once.
    StandInQuadRenderer a(kRendererKindParticle, 0.5f, kRed, kParticleRenderModeUnbatched);
    StandInQuadRenderer b(kRendererKindParticle, 0.5f, kRed, kParticleRenderModeUnbatched);
    // Only compared, never read.
    Mesh* const meshA = reinterpret_cast<Mesh*>(&a);
    Mesh* const meshB = reinterpret_cast<Mesh*>(&b);
    BatchDrawState mesh;
    mesh.kind = kRendererKindMesh;
    BatchRenderer list;
    mesh.mesh = meshA;
    mesh.staticBatchKey = 7;
    list.Add(a, mesh, 0, m_Channels, Translation(0, 0), 0);
    // The same state object is changed between the two Add calls. The first entry must still show
    // meshA and 7 at the end, so the list has to keep values, not a reference to the caller's
    // object.
    mesh.mesh = meshB;
    mesh.staticBatchKey = 9;
    list.Add(b, mesh, 0, m_Channels, Translation(0, 0), 0);
    // A different mesh and a different static batch key do not end a run; both entries wait
    // together.
    EXPECT_EQ(2u, list.GetPendingCount());
    list.Flush();
    EXPECT_EQ(s_MeshRunEntries, (std::vector<std::pair<const Mesh*, int>>{{meshA, 7}, {meshB, 9}}));

    // Asked, these would say: mesh renderers; the copy says particles drawn on their own.
    StandInQuadRenderer c(kRendererKindMesh, 0.5f, kRed);
    StandInQuadRenderer d(kRendererKindMesh, 0.5f, kRed);
    BatchDrawState unbatched;
    unbatched.kind = kRendererKindParticle;
    unbatched.renderMode = kParticleRenderModeUnbatched;
    list.Add(c, unbatched, 0, m_Channels, Translation(0, 0), 0);
    list.Add(d, unbatched, 0, m_Channels, Translation(0, 0), 0);
    EXPECT_EQ(0u, list.GetPendingCount());
    EXPECT_EQ(1, c.renderCalls);
    EXPECT_EQ(1, d.renderCalls);
    list.Flush();
    // Neither routine saw the second pair: no particle run was counted and the mesh record still
    // holds the two entries from before.
    EXPECT_EQ(0, s_ParticleRuns);
    EXPECT_EQ(2u, s_MeshRunEntries.size());
}

// Checks the texture coordinate condition in both directions with unchanged channels, so only the
// generation mode of unit 0 can account for the different outcomes.
TEST_P(BatchRendererTest, TexGenThatNeedsPositionsKeepsRenderersOutOfBatches)
{
    // A pass without programs whose first unit generates coordinates from positions.
    GpuProgram* programs[kShaderStageCount] = {};
    GpuProgramParameters* parameters[kShaderStageCount] = {};
    const uint8_t* values[kShaderStageCount] = {};
    // Null programs for every stage replace the program SetUp activated, which leaves the texture
    // units to the fixed-function settings made below.
    Threadable().SetShadersThreadable(programs, parameters, values);
    TextureBindingData binding = {};
    binding.textureID = m_Device->CreateTextureID();
    binding.flags = kTexDim2D;
    const ColorRGBAf constant = {0, 0, 0, 0};
    const uint32_t combiner = (1u << 24) | (1u << 16);
    m_Device->SetTextureUnits(1, &binding, &constant, &combiner, &combiner);
    Matrix4x4f identity;
    identity.SetIdentity();
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenObject, false, identity.GetPtr());
    // Confirms the starting condition on the device itself; without it, a renderer drawn at once
    // could have some other cause.
    ASSERT_TRUE(m_Device->IsPositionRequiredForTexGen());

    StandInQuadRenderer a(kRendererKindMesh, 0.5f, kRed);
    StandInQuadRenderer b(kRendererKindMesh, 0.5f, kRed);
    BatchRenderer list;
    list.Add(a, 0, m_Channels, Translation(0, 0), 0);
    list.Add(b, 0, m_Channels, Translation(0, 0), 0);
    EXPECT_EQ(1, a.renderCalls);
    EXPECT_EQ(1, b.renderCalls);
    EXPECT_EQ(0u, list.GetPendingCount());

    // The loop ends its batch before the next pass, which generates nothing: the same channels join again.
    list.Flush();
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenNone, false, identity.GetPtr());
    ASSERT_FALSE(m_Device->IsPositionRequiredForTexGen());
    list.Add(a, 0, m_Channels, Translation(0, 0), 0);
    list.Add(b, 0, m_Channels, Translation(0, 0), 0);
    EXPECT_EQ(2u, list.GetPendingCount());
    // Still the one call from the first pass: this time the renderer waits in the list.
    EXPECT_EQ(1, a.renderCalls);

    // And back: the pass after the next end of the batch keeps them out again.
    list.Flush();
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenObject, false, identity.GetPtr());
    list.Add(a, 0, m_Channels, Translation(0, 0), 0);
    // One renderer is enough here, since one that could join would leave a pending count of 1.
    EXPECT_EQ(0u, list.GetPendingCount());
}

// With no services installed the list still has to form runs and end them, but each entry falls
// back to the renderer's own draw.
TEST_P(BatchRendererTest, WithoutTheMeshCodeRunsAreDrawnOneByOne)
{
    SetGeometryServices(nullptr);
    SetParticleServices(nullptr);
    StandInQuadRenderer a(kRendererKindMesh, 0.5f, kRed);
    StandInQuadRenderer b(kRendererKindMesh, 0.5f, kGreen);
    StandInQuadRenderer c(kRendererKindParticle, 0.5f, kBlue);
    StandInQuadRenderer d(kRendererKindParticle, 0.5f, kBlue);
    BatchRenderer list;
    list.Add(a, 0, m_Channels, Translation(-0.5f, 0), 0);
    list.Add(b, 0, m_Channels, Translation(0.5f, 0), 0);
    // The change from mesh to particle ends the first run, so both kinds go through the fallback,
    // one here and one at Flush.
    list.Add(c, 0, m_Channels, Translation(0, 0.6f), 0);
    list.Add(d, 0, m_Channels, Translation(0, -0.6f), 0);
    list.Flush();
    EXPECT_EQ(1, a.renderCalls);
    EXPECT_EQ(1, b.renderCalls);
    EXPECT_EQ(1, c.renderCalls);
    EXPECT_EQ(1, d.renderCalls);
    // Two runs of two entries make four draws, where the batch routines would have needed one for
    // each run.
    EXPECT_EQ(4, Stats().drawCalls);
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), ReadPixel(kWidth * 3 / 4, kHeight / 2));
    // Row 3/16 is y = -0.625, inside the last square added, so the final entry of the final run
    // was drawn as well.
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), ReadPixel(kWidth / 2, kHeight * 3 / 16));
}

// Two sprites side by side in one static batch.
TEST_P(BatchRendererTest, SpritesAreTransformedIntoOneStaticBatch)
{
    StandInSprite sprite;
    // The sprite is 1 wide and 2 high. Moved by -0.5 and 0.5, the two copies cover x from -1 to 0
    // and from 0 to 1, which fills the whole target.
    for (const auto& corner : {std::pair{-0.5f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {-0.5f, 1.0f}})
        sprite.vertices.push_back({corner.first, corner.second, 0, {255, 255, 0, 255}});
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    GlCallRecorder recorder;
    // The batch is announced with its full size: 2 sprites of 4 vertices and 6 indices need 8 and
    // 12.
    ASSERT_TRUE(m_Device->BeginStaticBatching(m_Channels, kStandInChannelMask, 8, 12, kPrimitiveTriangles));
    // The return value is the number of sprites in the batch so far, hence 1 and then 2.
    EXPECT_EQ(1, m_Device->DynamicBatchSprite(Translation(-0.5f, 0), &sprite, 4, indices, 6));
    EXPECT_EQ(2, m_Device->DynamicBatchSprite(Translation(0.5f, 0), &sprite, 4, indices, 6));
    m_Device->EndStaticBatching(0);
    EXPECT_EQ(1u, recorder.CountOf("DrawElements"));
    EXPECT_EQ(1, Stats().batches);
    EXPECT_EQ(2, Stats().batchedObjects);
    EXPECT_EQ(4, Stats().batchedTriangles);
    EXPECT_EQ(8, Stats().batchedVertices);
    // Two columns lie in the left sprite and two in the right, near the outer edges and just past
    // the seam, so a sprite left at its untransformed place would leave a gap.
    for (int x : {1, kWidth / 4, kWidth / 2 + 1, kWidth - 2})
        EXPECT_EQ((std::vector<int>{255, 255, 0, 255}), ReadPixel(x, kHeight / 2)) << "x " << x;
}

// Covers three refusals: an index outside the sprite, more vertices than announced, and a call
// with no batch open. Each one returns the sprite count unchanged.
TEST_P(BatchRendererTest, SpriteDataThatDoesNotFitIsRefused)
{
    StandInSprite sprite;
    for (int i = 0; i < 4; ++i)
        sprite.vertices.push_back({0, 0, 0, {255, 0, 0, 255}});
    // The sprite has vertices 0 to 3, so index 4 is the first one out of range.
    const uint16_t pastTheSprite[] = {0, 1, 4};
    const uint16_t triangle[] = {0, 1, 2};
    ASSERT_TRUE(m_Device->BeginStaticBatching(m_Channels, kStandInChannelMask, 6, 6, kPrimitiveTriangles));
    EXPECT_EQ(0, m_Device->DynamicBatchSprite(Translation(0, 0), &sprite, 4, pastTheSprite, 3));
    EXPECT_TRUE(m_Console.Contains("Sprite vertices or indices out of range"));
    // The refused sprite took up no room: these 4 vertices fit the 6 announced. The next sprite
    // would need 8, although its indices (3 + 3 = 6) would still fit.
    EXPECT_EQ(1, m_Device->DynamicBatchSprite(Translation(0, 0), &sprite, 4, triangle, 3));
    EXPECT_EQ(1, m_Device->DynamicBatchSprite(Translation(0, 0), &sprite, 4, triangle, 3))
        << "four more vertices do not fit the six announced";
    m_Device->EndStaticBatching(0);
    // Only the accepted sprite is counted, so the refused ones left nothing in the batch.
    EXPECT_EQ(1, Stats().batchedObjects);
    EXPECT_EQ(4, Stats().batchedVertices);

    // Outside a batch nothing is written anywhere and the count stays.
    EXPECT_EQ(1, m_Device->DynamicBatchSprite(Translation(0, 0), &sprite, 4, triangle, 3));
}

TEST_P(BatchRendererTest, SpriteIndicesThatWouldPassSixteenBitsAreRefused)
{
    // The second sprite's last vertex would sit at 80,000: past what its
    // 16-bit indices can name once offset.
    StandInSprite sprite;
    sprite.vertices.assign(40000, {0, 0, 0, {255, 0, 0, 255}});
    const uint16_t triangle[] = {39997, 39998, 39999};
    // Both sprites fit the announced 80,000 vertices and 6 indices, so a lack of room cannot be
    // the reason for the refusal.
    ASSERT_TRUE(m_Device->BeginStaticBatching(m_Channels, kStandInChannelMask, 80000, 6, kPrimitiveTriangles));
    EXPECT_EQ(1, m_Device->DynamicBatchSprite(Translation(0, 0), &sprite, 40000, triangle, 3));
    // Offset by the first sprite's 40,000 vertices, index 39,999 becomes 79,999, above the 16-bit
    // limit of 65,535. The count therefore stays at 1.
    EXPECT_EQ(1, m_Device->DynamicBatchSprite(Translation(0, 0), &sprite, 40000, triangle, 3));
    EXPECT_TRUE(m_Console.Contains("Sprite vertices or indices out of range"));
    m_Device->EndStaticBatching(0);
    EXPECT_EQ(1, Stats().batchedObjects);
}

// Supplies the parameters for the TEST_P bodies above, which GoogleTest does not run without an
// instantiation.
ORVEX_GFX_DEVICE_TEST_SUITE(BatchRendererTest);

} // namespace
} // namespace Orvex
