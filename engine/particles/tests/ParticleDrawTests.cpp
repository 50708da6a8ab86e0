/*
 * Checks how DrawParticleQuads splits particles into chunks of the dynamic vertex buffer, and what
 * it does when the buffer refuses a chunk. A recording buffer hands out its own memory, checks the
 * arguments of the requests it grants and counts requests, draws and releases. The tests compare
 * those counts with the returned number of draws and with the calls made to the view callback.
 */
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/particles/ParticleGeometry.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{
// Records what the quad path asks of the device's dynamic buffer.
class RecordingVBO : public DynamicVBO
{
public:
    bool GetChunk(uint32_t mask, uint32_t maxVertices, uint32_t maxIndices, int kind, void** vertices,
                  void** indices) override
    {
        // Counted before the refusal check, so refused requests are included in the total.
        ++requests;
        if (refusals > 0)
        {
            --refusals;
            return false;
        }
        EXPECT_EQ(mask, kParticleQuadChannelMask);
        EXPECT_EQ(maxIndices, 0u);
        EXPECT_EQ(kind, kDynamicChunkQuads);
        // Resizing may move the storage, so pointers from an earlier chunk are not valid after
        // this.
        storage.resize(maxVertices);
        *vertices = storage.data();
        *indices = nullptr;
        return true;
    }
    void ReleaseChunk(uint32_t vertices, uint32_t) override { released.push_back(vertices); }
    void DrawChunk(const ChannelAssigns&) override { ++draws; }

    int refusals = 0;
    int requests = 0;
    int draws = 0;
    std::vector<uint32_t> released;
    std::vector<ParticleQuadVertex> storage;
};

// The callback gets its counter through userData, which must therefore point to an int.
void CountViewChanges(const Matrix4x4f&, void* userData)
{
    ++*static_cast<int*>(userData);
}

struct Particles
{
    ParticleBuffer buffer;
    ParticleRenderData renderData;
    explicit Particles(uint32_t n)
    {
        buffer.Resize(n);
        renderData.size.assign(n, 1.0f);
        renderData.color.assign(n, ColorRGBA32(255, 255, 255, 255));
        for (uint32_t i = 0; i < n; ++i)
        {
            buffer.position[i] = Vector3f(0, 0, -5);
            buffer.velocity[i] = buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
            buffer.rotation[i] = 0.0f;
        }
    }
};

TEST(ParticleQuadDrawing, BatchesHoldAtMost5333Particles)
{
    struct Case
    {
        uint32_t particles;
        // Draws are the particle count divided by 5333, rounded up: 10667 is 2 * 5333 + 1 and
        // needs three.
        int draws;
    } cases[] = {{0, 0}, {1, 1}, {5333, 1}, {5334, 2}, {10667, 3}};
    Matrix4x4f view;
    view.SetIdentity();
    ParticleDrawParams params;
    SetupParticleDrawParams(params, view, view, kParticleBillboard, 1.0f);
    ChannelAssigns channels;
    for (const Case& c : cases)
    {
        Particles p(c.particles);
        RecordingVBO vbo;
        int viewChanges = 0;
        EXPECT_EQ(
            DrawParticleQuads(vbo, channels, view, &CountViewChanges, &viewChanges, params, p.buffer, p.renderData),
            c.draws)
            << c.particles;
        EXPECT_EQ(vbo.draws, c.draws);
        // The callback runs twice per batch, and not at all when there are no particles.
        EXPECT_EQ(viewChanges, 2 * c.draws);
        if (c.particles == 5334)
        {
            // Four vertices per particle: the first chunk is full and the second holds the one
            // left over.
            EXPECT_EQ(vbo.released, (std::vector<uint32_t>{4 * 5333, 4}));
        }
    }
}

TEST(ParticleQuadDrawing, ARefusedChunkIsRetriedABoundedNumberOfTimes)
{
    Matrix4x4f view;
    view.SetIdentity();
    ParticleDrawParams params;
    SetupParticleDrawParams(params, view, view, kParticleBillboard, 1.0f);
    ChannelAssigns channels;
    Particles p(10);
    int viewChanges = 0;

    RecordingVBO flaky;
    // Leaves just the last permitted attempt to succeed, so the batch is still drawn.
    flaky.refusals = kQuadChunkAttempts - 1;
    EXPECT_EQ(DrawParticleQuads(flaky, channels, view, &CountViewChanges, &viewChanges, params, p.buffer, p.renderData),
              1);

    RecordingVBO full;
    full.refusals = 1000;
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    EXPECT_EQ(DrawParticleQuads(full, channels, view, &CountViewChanges, &viewChanges, params, p.buffer, p.renderData),
              0);
    // Giving up after the last attempt drops the batch and logs a message, instead of looping
    // until the buffer yields.
    EXPECT_EQ(full.requests, kQuadChunkAttempts);
    EXPECT_EQ(full.draws, 0);
    EXPECT_NE(capture.Text().find("dynamic vertex buffer refused"), std::string::npos);
}

} // namespace
} // namespace Orvex
