// Runs of sprite renderers drawn through the renderer batch list on a real
// headless device, against each sprite drawn on its own.

#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatching.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/gfx/GlCallRecorder.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"
#include "tests/support/gfx/VertexColorProgram.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace Orvex;

namespace
{
// Side of the square frame in pixels. With no projection set here, positions run from -1 to 1, so
// x lands on pixel (x + 1) * 32: -0.5 gives 16.
constexpr int kSize = 64;

// A sprite renderer as the batch list sees it; drawn on its own it writes
// its sprite untransformed into the dynamic buffer and lets the device's
// world matrix place it.
class TestSpriteRenderer final : public BatchableRenderer, public SpriteBatchSource
{
public:
    TestSpriteRenderer(Sprite* sprite, ColorRGBAf color) : m_Sprite(sprite), m_Color(color) {}

    int GetBatchRendererKind() const override { return kRendererKind4; }
    Sprite* GetSpriteForBatch() const override { return m_Sprite; }
    ColorRGBAf GetSpriteColor() const override { return m_Color; }

    void RenderSubmesh(int, const ChannelAssigns& channels) override
    {
        // A renderer without a sprite draws nothing and issues no draw call, which the batched
        // path has to match.
        if (m_Sprite == nullptr)
            return;
        const SpriteRenderData& rd = m_Sprite->GetRenderData();
        DynamicVBO& dynamic = GetGfxDevice()->GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        // The three channels give a vertex of 12 bytes position, 4 bytes colour and 8 bytes
        // texture coordinates, which is the stride of 24 in the copy loop. A change to the mask
        // needs the same change to those offsets.
        const uint32_t mask =
            (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
        if (!dynamic.GetChunk(mask, static_cast<uint32_t>(rd.vertices.size()), static_cast<uint32_t>(rd.indices.size()),
                              kDynamicChunkTriangles, &vertices, &indices))
            return;
        const uint32_t color = GetPackedSpriteColor(m_Color);
        auto* out = static_cast<uint8_t*>(vertices);
        for (const SpriteVertex& v : rd.vertices)
        {
            std::memcpy(out, &v.pos, 12);
            std::memcpy(out + 12, &color, 4);
            std::memcpy(out + 16, &v.u, 8);
            out += 24;
        }
        // Each sprite has a chunk of its own, so its 16-bit indices are copied as they stand, with
        // no base vertex added.
        std::memcpy(indices, rd.indices.data(), rd.indices.size() * 2);
        dynamic.ReleaseChunk(static_cast<uint32_t>(rd.vertices.size()), static_cast<uint32_t>(rd.indices.size()));
        dynamic.DrawChunk(channels);
    }

private:
    Sprite* m_Sprite;
    ColorRGBAf m_Color;
};

// One entry of a draw list: a borrowed renderer and the world matrix for it. DrawEach and
// DrawBatched take the same list, so their pictures can be compared.
struct Placed
{
    TestSpriteRenderer* renderer;
    Matrix4x4f matrix;
};

Matrix4x4f Translation(float x, float y)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, 0));
    return m;
}

// Starts a headless device with a single vertex colour program for both ways of drawing, and
// offers DrawEach and DrawBatched, which each clear the frame, draw and return the number of
// DrawElements calls. Frame has to be read between the two, since the second clears the first
// one's picture.
class SpriteBatchingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!m_Gfx.Start(2, kSize, kSize, &error))
            GTEST_FAIL() << "no OpenGL ES device here: " << error;
        GfxDevice& device = *GetGfxDevice();
        m_Program = device.CreateGpuProgram((std::string("!!GLES") + kVertexColorSource).c_str(), m_ProgramOutput);
        ASSERT_NE(m_Program, nullptr);
        GpuProgram* programs[kShaderStageCount] = {};
        GpuProgramParameters* parameters[kShaderStageCount] = {};
        const uint8_t* prepared[kShaderStageCount] = {};
        programs[kShaderVertex] = m_Program;
        parameters[kShaderVertex] = m_ProgramOutput.parameters.get();
        static_cast<GfxThreadableDevice&>(device).SetShadersThreadable(programs, parameters, prepared);
        m_Channels.Bind(kShaderChannelVertex, ChannelAssigns::kTargetPosition);
        m_Channels.Bind(kShaderChannelColor, ChannelAssigns::kTargetColor);
        m_Channels.Bind(kShaderChannelTexCoord0, ChannelAssigns::kTargetTexCoord0);
        InstallSpriteBatching();
    }

    // Google Test runs this even when SetUp failed, hence the null check on the program. Sprites
    // and program are destroyed while the device is still running, and Stop comes last.
    void TearDown() override
    {
        RemoveSpriteBatching();
        for (Sprite* sprite : m_Sprites)
            DestroySingleObject(sprite);
        if (m_Program != nullptr)
            GetGfxDevice()->DestroySubProgram(m_Program);
        m_Gfx.Stop();
    }

    // A square of side `size` around the origin whose index list is the two
    // triangles repeated to `indexCount` entries, after `unused` vertices no
    // index names.
    Sprite* MakeSprite(float size, size_t indexCount = 6, uint16_t unused = 0)
    {
        Sprite* sprite = ProduceObject<Sprite>();
        m_Sprites.push_back(sprite);
        SpriteRenderData& rd = sprite->GetRenderDataForWriting();
        const float h = size / 2;
        rd.vertices.assign(unused, {Vector3f(0, 0, 0), 0, 0});
        rd.vertices.insert(rd.vertices.end(), {{Vector3f(-h, -h, 0), 0, 0},
                                               {Vector3f(h, -h, 0), 1, 0},
                                               {Vector3f(h, h, 0), 1, 1},
                                               {Vector3f(-h, h, 0), 0, 1}});
        static const uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        // The pattern of six repeats, so a multiple of 3 ends on a whole triangle: 999 indices are
        // 333 triangles. Adding the unused count steers the indices past the leading vertices; the
        // largest case reaches 32996 + 3 = 32999, within 16 bits.
        for (size_t i = 0; i < indexCount; ++i)
            rd.indices.push_back(static_cast<uint16_t>(kQuad[i % 6] + unused));
        return sprite;
    }

    // Four bytes per pixel, bottom row first as glReadPixels delivers them, so y grows upwards in
    // the tests' pixel positions.
    std::vector<uint8_t> Frame() const
    {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static void Clear() { GetGfxDevice()->Clear(kGfxClearAll, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0); }

    size_t DrawEach(const std::vector<Placed>& sprites)
    {
        Clear();
        GlCallRecorder recorder;
        for (const Placed& p : sprites)
        {
            GetGfxDevice()->SetWorldMatrixAndType(p.matrix, 0);
            p.renderer->RenderSubmesh(0, m_Channels);
        }
        return recorder.CountOf("DrawElements");
    }

    size_t DrawBatched(const std::vector<Placed>& sprites)
    {
        Clear();
        GlCallRecorder recorder;
        BatchRenderer list;
        for (const Placed& p : sprites)
            list.Add(*p.renderer, 0, m_Channels, p.matrix, 0);
        // Flush draws what the list still holds; without it the last run would be missing from
        // both the count and the frame.
        list.Flush();
        return recorder.CountOf("DrawElements");
    }

    engine_test::ScopedDataHome m_Home;
    engine_test::HeadlessGfxDevice m_Gfx;
    GpuProgram* m_Program = nullptr;
    CreateGpuProgramOutput m_ProgramOutput;
    ChannelAssigns m_Channels;
    std::vector<Sprite*> m_Sprites;
};

} // namespace

TEST_F(SpriteBatchingTest, ARunOfSpritesIsOneDrawWithTheSamePicture)
{
    TestSpriteRenderer red(MakeSprite(0.5f), {1, 0, 0, 1});
    TestSpriteRenderer green(MakeSprite(0.4f), {0, 1, 0, 1});
    TestSpriteRenderer grey(MakeSprite(0.3f), {0.5f, 0.5f, 0.5f, 1});
    TestSpriteRenderer missing(nullptr, {1, 1, 1, 1});
    const std::vector<Placed> sprites = {{&red, Translation(-0.5f, -0.5f)},
                                         {&missing, Translation(0, 0)},
                                         {&green, Translation(0.5f, 0.3f)},
                                         {&grey, Translation(-0.4f, 0.6f)}};
    EXPECT_EQ(DrawEach(sprites), 3u);
    const std::vector<uint8_t> expected = Frame();
    // The null sprite in the middle does not break the run, so the three others still share one
    // draw.
    EXPECT_EQ(DrawBatched(sprites), 1u);
    EXPECT_TRUE(Frame() == expected) << "the batched picture differs";
    const auto pixel = [&](int x, int y)
    {
        const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
        return std::vector<int>{expected[i], expected[i + 1], expected[i + 2]};
    };
    EXPECT_EQ(pixel(kSize / 4, kSize / 4), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(kSize * 3 / 4, kSize * 65 / 100), (std::vector<int>{0, 255, 0}));
    // (-0.4 + 1) * 32 = 19.2 and (0.6 + 1) * 32 = 51.2, so pixel (19, 51) is inside the grey
    // square; 0.5 * 255 = 127.5 is stored as 128.
    EXPECT_EQ(pixel(kSize * 3 / 10, kSize * 8 / 10), (std::vector<int>{128, 128, 128}));
    EXPECT_EQ(pixel(kSize / 2, kSize / 2), (std::vector<int>{0, 0, 0})); // the renderer without a sprite
}

TEST_F(SpriteBatchingTest, BatchesHoldAtMost2048Indices)
{
    // Whole triangles only, so that a batch draws the same triangles as the sprites alone.
    TestSpriteRenderer a(MakeSprite(0.2f, 999), {1, 0, 0, 1});
    TestSpriteRenderer b(MakeSprite(0.2f, 999), {0, 1, 0, 1});
    TestSpriteRenderer c(MakeSprite(0.2f, 99), {0, 0, 1, 1});
    TestSpriteRenderer fits(MakeSprite(0.2f, 48), {1, 0, 1, 1});   // 999 + 999 + 48 = 2046
    TestSpriteRenderer spills(MakeSprite(0.2f, 51), {0, 1, 1, 1}); // 999 + 999 + 51 = 2049
    TestSpriteRenderer big(MakeSprite(0.2f, 3000), {1, 1, 0, 1});
    struct Case
    {
        const char* name;
        std::vector<TestSpriteRenderer*> run;
        size_t draws;
    };
    // The limit applies to the sum in a batch: 1998 + 99 = 2097 starts a new one. A sprite over
    // the limit by itself still draws, alone, and it splits the run, so 99 cannot go back to join
    // the first 999 and that case takes three draws.
    const Case cases[] = {
        {"999 + 999, then 99", {&a, &b, &c}, 2},      {"999 + 999 + 48", {&a, &b, &fits}, 1},
        {"999 + 999, then 51", {&a, &b, &spills}, 2}, {"3000 alone, then 999 + 999", {&big, &a, &b}, 2},
        {"999, 3000 alone, 99", {&a, &big, &c}, 3},
    };
    for (const Case& k : cases)
    {
        std::vector<Placed> sprites;
        float x = -0.8f;
        for (TestSpriteRenderer* r : k.run)
        {
            sprites.push_back({r, Translation(x, 0)});
            // A step of 0.3 keeps sprites of side 0.2 apart, so each one's colour shows in the
            // compared frames.
            x += 0.3f;
        }
        DrawEach(sprites);
        const std::vector<uint8_t> expected = Frame();
        EXPECT_EQ(DrawBatched(sprites), k.draws) << k.name;
        EXPECT_TRUE(Frame() == expected) << k.name;
    }
}

TEST_F(SpriteBatchingTest, BatchesSplitBeforeTheirVerticesPassSixteenBitIndices)
{
    // Two sprites of 33,000 vertices each: together past 65,535, so the second
    // one's indices would wrap if it joined the first one's batch.
    TestSpriteRenderer first(MakeSprite(0.3f, 6, 32996), {1, 0, 0, 1});
    TestSpriteRenderer second(MakeSprite(0.3f, 6, 32996), {0, 0, 1, 1});
    TestSpriteRenderer small(MakeSprite(0.3f), {0, 1, 0, 1});
    const std::vector<Placed> sprites = {
        {&first, Translation(-0.5f, 0)}, {&second, Translation(0.5f, 0)}, {&small, Translation(0, 0.6f)}};
    DrawEach(sprites);
    const std::vector<uint8_t> expected = Frame();
    // 33,000 + 33,000 = 66,000 vertices split the run although it has few indices; the small
    // sprite then joins the second, at 33,004 vertices.
    EXPECT_EQ(DrawBatched(sprites), 2u);
    EXPECT_TRUE(Frame() == expected) << "the batched picture differs";
}

TEST(SpriteBatchColor, PackedColorIsClampedAndLinearisedOnlyInLinearSpace)
{
    // The active colour space is global state, so it is put back at the end; the checks in between
    // are non-fatal, which lets the loop reach that line.
    const int before = GetActiveColorSpace();
    struct Case
    {
        int space;
        ColorRGBAf color;
        uint32_t packed;
    };
    const float nan = std::nanf("");
    // Red is the lowest byte and alpha the highest: 0.25 * 255 = 63.75 gives 0x40 on top and 1
    // gives 0xFF at the bottom. NaN packs as 0, like a negative value. In linear space 0.04 is on
    // the straight part of the sRGB curve, 0.04 / 12.92 * 255 = 0.79, which rounds to 1.
    const Case cases[] = {
        {kColorSpaceGamma, {1, 0.5f, 0, 0.25f}, 0x40'00'80'FFu},
        {kColorSpaceGamma, {-1, nan, 2, 1}, 0xFF'FF'00'00u},
        {kColorSpaceLinear, {0.5f, 0.5f, 0.5f, 0.5f}, 0x80'37'37'37u}, // 55, alpha not converted
        {kColorSpaceLinear, {0.04f, 1, 3, 1}, 0xFF'FF'FF'01u},
    };
    for (const Case& c : cases)
    {
        SetActiveColorSpace(c.space);
        EXPECT_EQ(GetPackedSpriteColor(c.color), c.packed) << std::hex << c.packed;
    }
    SetActiveColorSpace(before);
}
