/*
 * Runs image filters over rendered frames and checks both the pixels and the textures handed from
 * one filter to the next. Filters are plain callbacks that log their source and destination in
 * static or global lists, which tests clear before the frame they examine. A null destination
 * stands for the screen. Some tests also compare the temporary pool's free and created counts, to
 * show that a chain gives back what it took. The later tests drive a filter chain or a blit
 * directly, without a camera calling it.
 */
#include "engine/base/Files.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "engine/render/filters/ImageFilters.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
using Pixel = std::vector<int>;

// The callbacks are static functions, so the materials and the call log they use are static too.
// SetUp makes new materials for each test, while s_Calls carries over and has to be cleared by the
// test that reads it.
class ImageFilterFrameTest : public RenderFrameTest
{
protected:
    void SetUp() override
    {
        RenderFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(MakeContentShader("Internal-BlitCopy.shader"), nullptr);
        // The expression is the colour written for each pixel, with c as the source colour. Alpha
        // is fixed at 1, so it never affects the comparisons.
        s_Invert = MakeFilterMaterial("Test/Invert", "vec4(1.0 - c.rgb, 1.0)");
        s_Tint = MakeFilterMaterial("Test/Tint", "vec4(c.rgb * vec3(0.5, 1.0, 0.0), 1.0)");
    }

    static void Invert(Object*, RenderTexture* source, RenderTexture* destination)
    {
        // The log keeps the pointers only for comparing them after the frame; by then the textures
        // may be back in the pool.
        s_Calls.push_back({source, destination});
        Graphics::BlitMaterial(source, destination, s_Invert, -1, true);
    }
    static void Tint(Object*, RenderTexture* source, RenderTexture* destination)
    {
        s_Calls.push_back({source, destination});
        Graphics::BlitMaterial(source, destination, s_Tint, -1, true);
    }

    static inline Material* s_Invert = nullptr;
    static inline Material* s_Tint = nullptr;
    static inline std::vector<std::pair<RenderTexture*, RenderTexture*>> s_Calls;
};

void ExpectNear(const Pixel& actual, const Pixel& expected)
{
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LE(std::abs(actual[i] - expected[i]), 2) << "channel " << i;
}

TEST_F(ImageFilterFrameTest, TwoFiltersRunInComponentOrderAndTheLastWritesTheScreen)
{
    s_Calls.clear();
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));
    // Added out of order: the component index decides.
    camera.GetImageFilters().Add(ImageFilter{nullptr, &Tint, false, false, 3});
    // Index 2 runs before index 3 although it was added second. The order shows in the result:
    // tinting red first gives (0.5, 0, 0), which inverts to (0.5, 1, 1), not to the pure green
    // checked below.
    camera.GetImageFilters().Add(ImageFilter{nullptr, &Invert, false, false, 2});

    RenderFrameCameras();

    // Red inverts to cyan, then the tint keeps green only; blue inverts to yellow, tinted (0.5, 1, 0).
    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{0, 255, 0, 255});
    ExpectNear(ReadPixel(1, 1), Pixel{128, 255, 0, 255});
    // Fatal on a mismatch, because the lines below index into the log.
    ASSERT_EQ(s_Calls.size(), 2u);
    // The first filter gets a real texture, so the scene was drawn there and not straight to the
    // screen.
    EXPECT_NE(s_Calls[0].first, nullptr);
    EXPECT_EQ(s_Calls[0].second, s_Calls[1].first); // the middle texture feeds the last filter
    EXPECT_EQ(s_Calls[1].second, nullptr);          // the last writes the screen
    // Every temporary went back to the pool.
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    EXPECT_EQ(pool->GetFreeCount(), pool->GetCreatedCount());
}

TEST_F(ImageFilterFrameTest, OneFilterWritesStraightIntoTheTargetWithoutAnExtraTemporary)
{
    s_Calls.clear();
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MakeBox("cube", Vector3f(0, 0, 0), MakeColorMaterial(1, 0, 0));
    camera.GetImageFilters().Add(ImageFilter{nullptr, &Invert, false, false, 1});

    RenderFrameCameras();

    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{0, 255, 255, 255});
    // A second call would mean an additional copy step through the filter.
    ASSERT_EQ(s_Calls.size(), 1u);
    EXPECT_EQ(s_Calls[0].second, nullptr);
    // The two chain textures and nothing else.
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetCreatedCount(), 2);

    // The filter is found by the same object and callback that it was added with.
    camera.GetImageFilters().Remove(nullptr, &Invert);
    EXPECT_FALSE(camera.GetImageFilters().HasFilters());
}

// One filter call as seen from inside it. The formats are read during the call, because the
// textures may be released or reused once the chain is done.
struct ChainCall
{
    RenderTexture* source;
    RenderTexture* destination;
    int sourceFormat;
    int destinationFormat; // -1: the screen
};
std::vector<ChainCall> g_ChainCalls;

// Draws nothing, so tests using it can check how the chain is wired but not what the pixels look
// like.
void RecordChain(Object*, RenderTexture* source, RenderTexture* destination)
{
    g_ChainCalls.push_back({source, destination, source != nullptr ? source->GetColorFormat() : -1,
                            destination != nullptr ? destination->GetColorFormat() : -1});
}

TEST_F(ImageFilterFrameTest, FiltersAfterOneThatTransformsToLowDynamicRangeGetLowRangeTextures)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    camera.SetHDR(true);
    ImageFilters& filters = camera.GetImageFilters();
    filters.Add(ImageFilter{nullptr, &RecordChain, false, false, 1});
    // Index 3 leaves room for the transforming filter, which later joins at index 2.
    filters.Add(ImageFilter{nullptr, &RecordChain, false, false, 3});
    g_ChainCalls.clear();
    RenderFrameCameras();
    ASSERT_EQ(g_ChainCalls.size(), 2u);
    // Without a transform the second filter's source was the first's spare.
    EXPECT_EQ(g_ChainCalls[1].source, g_ChainCalls[0].destination);

    // The third field marks this filter as the one that transforms to low range. Its index of 2
    // puts it between the two already there, so the calls come as first, toLow, last.
    filters.Add(ImageFilter{nullptr, &RecordChain, true, false, 2});
    g_ChainCalls.clear();
    RenderFrameCameras();

    ASSERT_EQ(g_ChainCalls.size(), 3u);
    const ChainCall& first = g_ChainCalls[0];
    const ChainCall& toLow = g_ChainCalls[1];
    const ChainCall& last = g_ChainCalls[2];
    // The transforming filter still reads the high-range result; only what it writes, and what
    // follows, is low range.
    EXPECT_EQ(toLow.source, first.destination);
    // A fresh low-range texture instead of the camera's high-range one as the spare.
    EXPECT_NE(toLow.destination, first.source);
    EXPECT_NE(toLow.destination, first.destination);
    EXPECT_EQ(last.source, toLow.destination);
    EXPECT_EQ(last.destination, nullptr);
    EXPECT_EQ(first.sourceFormat, GetGfxDevice()->GetDefaultHDRRTFormat());
    EXPECT_EQ(toLow.destinationFormat, GetGfxDevice()->GetDefaultRTFormat());
    EXPECT_EQ(last.sourceFormat, GetGfxDevice()->GetDefaultRTFormat());
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    EXPECT_EQ(pool->GetFreeCount(), pool->GetCreatedCount());
}

TEST_F(ImageFilterFrameTest, ForcedIntoATextureWithoutFiltersTheImageIsCopiedToTheTarget)
{
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    // A chain of its own, not the camera's, so the test itself has to go through Prepare,
    // GetTextureForCamera and Run in that order.
    ImageFilters filters;
    RenderFrameCameras(); // leaves the camera current: the temporaries take its size
    filters.Prepare(true, false, 1);
    RenderTexture* rendered = filters.GetTextureForCamera(true, false);
    ASSERT_NE(rendered, nullptr);
    RenderTexture::SetActive(rendered);
    // Texture red, screen blue: a red screen afterwards can only come from the copy that Run
    // makes.
    GetGfxDevice()->Clear(kGfxClearAll, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
    RenderTexture::SetActive(nullptr);
    GetGfxDevice()->Clear(kGfxClearAll, ColorRGBAf{0, 0, 1, 1}, 1.0f, 0);

    // With no filter in the chain, Run still has to move the image from the texture to the screen.
    filters.Run(nullptr, true, false, false, false);

    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{255, 0, 0, 255});
    EXPECT_EQ(filters.GetFirstTexture(), nullptr); // back in the pool
}

TEST_F(ImageFilterFrameTest, BlitWithAPassPastTheEndLogsAndDrawsNothing)
{
    // Two passes make 0 and 1 the valid indices; 5 is past the end.
    Material* twoPasses = MakeFilterMaterial("Test/TwoPasses", "vec4(1.0)", 2);
    RenderTexture::SetActive(nullptr);
    // A known blue lets the test tell an untouched screen from the white that the material draws.
    GetGfxDevice()->Clear(kGfxClearAll, ColorRGBAf{0, 0, 1, 1}, 1.0f, 0);
    engine_test::ConsoleCapture log;
    Graphics::BlitMaterial(nullptr, nullptr, twoPasses, 5, true);
    EXPECT_TRUE(log.Contains("Invalid pass number for Graphics.Blit"));
    EXPECT_EQ(ReadPixel(4, 4), (Pixel{0, 0, 255, 255}));
    // The last valid index does draw, so the blue above came from the rejected index and not from
    // a material that cannot draw.
    Graphics::BlitMaterial(nullptr, nullptr, twoPasses, 1, true);
    EXPECT_EQ(ReadPixel(4, 4), (Pixel{255, 255, 255, 255}));
}

// Taps of 8 source texels either way: unit 0 reads to the right of the pixel, unit 1 to its left.
TEST_F(ImageFilterFrameTest, MultiTapBlitShiftsEachTextureUnitByItsOffsetInSourceTexels)
{
    // The fragment program writes texture coordinates out as colours: unit 0's x to red, unit 1's
    // x to green and unit 0's y to blue. The shift of each unit can then be read from a single
    // pixel.
    const std::string pass = R"(Pass { ZTest Always Cull Off ZWrite Off
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 uv0;
varying highp vec2 uv1;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv0 = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; }
#endif
#ifdef FRAGMENT
varying highp vec2 uv0;
varying highp vec2 uv1;
void main() { gl_FragColor = vec4(uv0.x, uv1.x, uv0.y, 1.0); }
#endif
" } } }
)";
    Material* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    material->SetShader(MakeShader("Shader \"Test/Taps\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} } SubShader { " +
                                   pass + "} Fallback Off }"));
    // The shader never samples this texture. It is there for its size, which turns offsets in
    // texels into coordinates.
    RenderTexture* source = GetTemporaryRenderTexturePool()->GetTemporary(kSize, kSize, 0, 0, 0, 0, 1);
    ASSERT_NE(source, nullptr);
    RenderTexture::SetActive(nullptr);
    // Unit 1's y offset of 4 does not show in the result, as uv1.y is not written to any channel.
    const Vector2f offsets[2] = {Vector2f(8, 0), Vector2f(-8, 4)};
    Graphics::BlitMultiTap(source, nullptr, material, 2, offsets);
    // Pixel 32's centre sits at 32.5 / 64; 8 texels are 0.125.
    const float centre = 32.5f / kSize;
    // The centre is 32.5 / 64 = 0.5078. Red is 0.6328 * 255, rounded to 161; green is 0.3828 *
    // 255, rounded to 98; blue has no offset and comes to 129.
    ExpectNear(ReadPixel(32, 32), Pixel{int((centre + 0.125f) * 255 + 0.5f), int((centre - 0.125f) * 255 + 0.5f),
                                        int(centre * 255 + 0.5f), 255});
    // Taken from the pool by hand, so it has to be given back by hand.
    GetTemporaryRenderTexturePool()->Release(source);
}

} // namespace
