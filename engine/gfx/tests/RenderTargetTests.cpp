/*
 * Drives a GfxDevice through its render surface calls and checks the results mainly by pixels read
 * back, recorded GL calls and the device's statistics. A typical test creates a colour surface on
 * a fresh texture id, selects it, clears or draws, reads pixels, then returns to the display and
 * destroys the surface. The 2.0 device puts off glBindFramebuffer until a draw or clear, so raw GL
 * queries about the bound framebuffer come after a Clear. Where the 2.0 and 3.0 devices differ,
 * shared tests branch on GetParam.
 */
#include "RenderTargetFixture.h"

#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <GLES2/gl2.h>

namespace Orvex
{
namespace
{

using RenderSurfaceTest = RenderTargetTest;
// The 2.0 device's own surfaces; the 3.0 one attaches and invalidates its own way.
class RenderSurfaceGLES20Test : public RenderTargetTest
{
};

const GfxDeviceStats::Counters& Stats(GfxDevice& device)
{
    return device.GetFrameStats().GetCounters();
}

// Clearing with channels of 0 and 1 keeps the expected bytes the same for the packed layouts: both
// values survive 4, 5, 6 or 8 bits unchanged, and a 5-6-5 target, which has no alpha, reads alpha
// as 255.
TEST_P(RenderSurfaceTest, EverySupportedColourFormatIsCreatedClearedAndReadBack)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    std::vector<int> covered;
    for (int format = 0; format <= 16; ++format)
    {
        GLenum glFormat = 0, glType = 0;
        // GetRenderTextureGLFormat has to run first because it fills glType. Types outside this
        // list are skipped, since the comparison below works in 8-bit values.
        const bool byteSized = GetRenderTextureGLFormat(format, glFormat, glType) &&
                               (glType == GL_UNSIGNED_BYTE || glType == GL_UNSIGNED_SHORT_5_6_5 ||
                                glType == GL_UNSIGNED_SHORT_4_4_4_4 || glType == GL_UNSIGNED_SHORT_5_5_5_1);
        if (!caps.supportsRenderTextureFormat[format] || !byteSized)
            continue;
        SCOPED_TRACE(format);
        RenderSurfaceBase* color =
            m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 1, kTexDim2D, format, 0);
        ASSERT_NE(nullptr, color);
        m_Device->SetRenderTargets(1, &color, nullptr);
        m_Device->SetViewport(0, 0, 8, 8);
        m_Device->Clear(kGfxClearColor, {1, 0, 1, 1}, 1.0f, 0);
        EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
        // A red-only target stores no green, blue or alpha, and GL supplies 0, 0 and 1 for them,
        // so the magenta clear reads back as 255, 0, 0, 255.
        const std::vector<int> expected =
            format == kRTFormatR8 ? std::vector<int>{255, 0, 0, 255} : std::vector<int>{255, 0, 255, 255};
        EXPECT_TRUE(ColorNear(expected, PixelAt(Readback(8, 8), 8, 3, 5), 1));
        m_Device->DestroyRenderSurface(color);
        EXPECT_EQ(nullptr, color);
        covered.push_back(format);
    }
    EXPECT_FALSE(covered.empty());
    EXPECT_EQ(0, covered.front()) << "four 8-bit channels are always renderable";
}

TEST_P(RenderSurfaceTest, DepthSurfacesOfBothSizesCompleteAColourTarget)
{
    for (int depthFormat : {kDepthFormat16, kDepthFormat24})
    {
        SCOPED_TRACE(depthFormat);
        RenderSurfaceBase* color =
            m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 1, kTexDim2D, 0, 0);
        RenderSurfaceBase* depth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, depthFormat, 0);
        ASSERT_NE(nullptr, depth);
        EXPECT_EQ(0, depth->colorSurface);
        m_Device->SetRenderTargets(1, &color, depth);
        // Until this clear the 2.0 device has only noted the selection; asking for the status
        // earlier would check whichever framebuffer was bound before.
        m_Device->Clear(kGfxClearAll, {0, 1, 0, 1}, 1.0f, 0);
        EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
        EXPECT_EQ(depth, m_Device->GetActiveRenderDepthSurface());
        SelectDisplay();
        m_Device->DestroyRenderSurface(depth);
        m_Device->DestroyRenderSurface(color);
    }
}

TEST_P(RenderSurfaceTest, SelectingTheSameTargetsTwiceChangesNothing)
{
    RenderSurfaceBase* color =
        m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 1, kTexDim2D, 0, 0);
    // Creation is finished before the counters are reset and the recorder starts, so only the
    // selections and clears below are counted.
    m_Device->ResetFrameStats();
    GlCallRecorder recorder;
    m_Device->SetRenderTargets(1, &color, nullptr);
    // The 3.0 device binds a target as soon as it is selected, 2.0 at the next draw or clear.
    const bool bindsAtOnce = GetParam() == 3;
    // Kept as a baseline because the test fixes no number of binds for one selection on the 3.0
    // device; it only requires that the identical second selection adds none.
    const size_t bindsOfSelection = recorder.CountOf("BindFramebuffer");
    m_Device->SetRenderTargets(1, &color, nullptr);
    EXPECT_EQ(1, Stats(*m_Device).renderTargetChanges);
    if (bindsAtOnce)
    {
        EXPECT_NE(0u, bindsOfSelection);
        EXPECT_EQ(bindsOfSelection, recorder.CountOf("BindFramebuffer")) << "selected again: no call";
    }
    else
    {
        EXPECT_EQ(0u, recorder.CountOf("BindFramebuffer")) << "binding waits for a draw or clear";
    }
    // On the 2.0 device this clear carries out the pending bind. On either device one framebuffer
    // object has been generated by now, and the repeated clear must find it already bound.
    m_Device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    const size_t binds = recorder.CountOf("BindFramebuffer");
    EXPECT_EQ(1u, recorder.CountOf("GenFramebuffers"));
    m_Device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    EXPECT_EQ(binds, recorder.CountOf("BindFramebuffer")) << "the bound target stays bound";
    EXPECT_EQ(color, m_Device->GetActiveRenderColorSurface(0));
    m_Device->DestroyRenderSurface(color);
}

TEST_P(RenderSurfaceTest, DestroyingTheActiveTargetWarnsAndLeavesTheDisplayBound)
{
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    RenderSurfaceBase* color =
        m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 1, kTexDim2D, 0, 0);
    m_Device->SetRenderTargets(1, &color, nullptr);
    // Gets the target's framebuffer really bound on the 2.0 device; without this, a binding of 0
    // at the end would prove nothing.
    m_Device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    m_Device->DestroyRenderSurface(color);
    if (GetParam() == 2)
    {
        EXPECT_EQ(1u, log.EntriesContaining("Destroying active render texture. Switching to main context."));
    }
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(0, bound);
    EXPECT_EQ(m_Device->GetBackBufferColorSurface(), m_Device->GetActiveRenderColorSurface(0));
}

// GL numbers the six cube faces consecutively from GL_TEXTURE_CUBE_MAP_POSITIVE_X, which is 34069.
// Face 9 must be clamped to 5, giving 34074, the negative Z face; -1 must become 0, and 2 stays as
// it is.
TEST_P(RenderSurfaceGLES20Test, CubeFacesOutsideTheRangeAttachTheNearestFace)
{
    auto& surfaces = static_cast<GfxDeviceGLES*>(m_Device)->GetRenderSurfaces();
    RenderSurfaceBase* cube =
        m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 1, kTexDimCube, 0, 0);
    ASSERT_NE(nullptr, cube);
    for (const auto& [face, attached] : {std::pair{-1, 0}, {9, 5}, {2, 2}})
    {
        GlCallRecorder recorder;
        RenderTargetSetGLES set;
        set.colors[0] = static_cast<RenderSurfaceGLES*>(cube);
        set.count = 1;
        set.face = face;
        surfaces.GetFramebuffer(set);
        bool found = false;
        // The recorder writes enums in decimal: 36160 is GL_FRAMEBUFFER and 36064 is
        // GL_COLOR_ATTACHMENT0. Requiring position 0 matches the start of the call only, so the
        // arguments after the face are free to vary.
        for (const std::string& call : recorder.Calls())
            found = found || call.find("FramebufferTexture2D(36160, 36064, " +
                                       std::to_string(GL_TEXTURE_CUBE_MAP_POSITIVE_X + attached)) == 0;
        EXPECT_TRUE(found) << "face " << face;
    }
    m_Device->DestroyRenderSurface(cube);
}

TEST_P(RenderSurfaceTest, ReadbackRefusesOtherFormatsAndRectanglesOutsideTheImage)
{
    std::vector<uint8_t> pixels(16 * 4, 0x11);
    const GfxImageView argbHalf = {2, 4, 4, 8, pixels.data()};
    EXPECT_FALSE(m_Device->ReadbackImage(argbHalf, 0, 0, 4, 4, 0, 0));
    const GfxImageView rgba = {kTexFormatRGBA32, 4, 4, 16, pixels.data()};
    // The last two arguments place the rectangle in the image: four columns starting at 1 overrun
    // a 4 pixel row by one. The next call starts at column 0 but is 5 pixels wide.
    EXPECT_FALSE(m_Device->ReadbackImage(rgba, 0, 0, 4, 4, 1, 0));
    EXPECT_FALSE(m_Device->ReadbackImage(rgba, 0, 0, 5, 1, 0, 0));
    EXPECT_EQ(std::vector<uint8_t>(16 * 4, 0x11), pixels) << "nothing was read";
}

TEST_P(RenderSurfaceTest, ReadbackConvertsThroughTheBlitterAndPlacesTheRectangle)
{
    RenderSurfaceBase* color = MakeAndSelectTarget(4, 4);
    m_Device->Clear(kGfxClearColor, {1, 0, 0, 1}, 1.0f, 0);
    std::vector<uint8_t> pixels(6 * 6 * 4, 0);
    // Rows are 6 x 4 = 24 bytes. Placing 4 x 4 pixels at (2, 1) fills columns 2 to 5 and rows 1 to
    // 4, so (2, 1) is the first pixel written and its left neighbour (1, 1) must keep its zeros.
    const GfxImageView argb = {kTexFormatARGB32, 6, 6, 24, pixels.data()};
    ASSERT_TRUE(m_Device->ReadbackImage(argb, 0, 0, 4, 4, 2, 1));
    EXPECT_EQ((std::vector<int>{255, 255, 0, 0}), PixelAt(pixels, 6, 2, 1)) << "ARGB byte order";
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), PixelAt(pixels, 6, 1, 1));
    SelectDisplay();
    m_Device->DestroyRenderSurface(color);
}

TEST_P(RenderSurfaceTest, TexturedQuadFromAStaticBufferIsRenderedIntoARenderTexture)
{
    // Left column red, right column blue; top row half transparent.
    const std::vector<uint8_t> texels = {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 128, 0, 0, 255, 128};
    const TextureID texture = MakeTexture(2, 2, texels);
    RenderSurfaceBase* depth = nullptr;
    RenderSurfaceBase* color = MakeAndSelectTarget(16, 16, &depth);
    m_Device->Clear(kGfxClearAll, {0, 1, 0, 1}, 1.0f, 0);

    struct Vertex
    {
        float x, y, z, u, v;
    };
    const Vertex quad[] = {{-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {1, 1, 0, 1, 1}, {-1, 1, 0, 0, 1}};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    VertexBufferData data = {};
    data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelTexCoord0] = {0, 12, kChannelFormatFloat, 2};
    data.streams[0] = {(1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0), 0, 0, sizeof(Vertex), 0};
    data.buffer = reinterpret_cast<const uint8_t*>(quad);
    data.bufferSize = sizeof(quad);
    data.vertexCount = 4;
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({indices, 6, 1});
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, ChannelAssigns::kTargetPosition);
    channels.Bind(kShaderChannelTexCoord0, ChannelAssigns::kTargetTexCoord0);

    UseTextureStage(texture, kReplaceWithTexture, kReplaceWithTexture);
    // Reset after the setup so the counters describe one draw: six indices make two triangles,
    // while vertices counts the 4 passed as the vertex range, not the 6 indices.
    m_Device->ResetFrameStats();
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(1, Stats(*m_Device).drawCalls);
    EXPECT_EQ(2, Stats(*m_Device).triangles);
    EXPECT_EQ(4, Stats(*m_Device).vertices);

    // Pixels 3 and 12 sit well away from the texel border at 8. The upper samples keep the texel's
    // alpha of 128 and show no green from the clear, so the quad replaces the target's content
    // instead of blending with it.
    const std::vector<uint8_t> pixels = Readback(16, 16);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), PixelAt(pixels, 16, 3, 3));
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), PixelAt(pixels, 16, 12, 3));
    EXPECT_EQ((std::vector<int>{255, 0, 0, 128}), PixelAt(pixels, 16, 3, 12));
    EXPECT_EQ((std::vector<int>{0, 0, 255, 128}), PixelAt(pixels, 16, 12, 12));

    m_Device->DeleteVBO(vbo);
    SelectDisplay();
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    m_Device->DeleteTexture(texture);
}

TEST_P(RenderSurfaceTest, GrabCopiesTheActiveTargetIntoATexture)
{
    RenderSurfaceBase* source = MakeAndSelectTarget(8, 8);
    m_Device->Clear(kGfxClearColor, {0, 0, 1, 1}, 1.0f, 0);
    // This surface is never selected as a target, so blue can reach its texture only through the
    // grab.
    RenderSurfaceBase* grab = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 1, kTexDim2D, 0, 0);
    m_Device->GrabIntoRenderTexture(grab, 0, 0, 8, 8);

    SelectDisplay();
    m_Device->SetViewport(0, 0, kWidth, kHeight);
    m_Device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    UseTextureStage(grab->textureID, kReplaceWithTexture, kReplaceWithTexture);
    DrawImmediateQuad();
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), ReadPixel(kWidth / 2, kHeight / 2));
    m_Device->DestroyRenderSurface(grab);
    m_Device->DestroyRenderSurface(source);
}

TEST_P(RenderSurfaceGLES20Test, DiscardedTargetIsClearedWhenBoundAgain)
{
    RenderSurfaceBase* color = MakeAndSelectTarget(4, 4);
    m_Device->Clear(kGfxClearColor, {1, 1, 1, 1}, 1.0f, 0);
    SelectDisplay();
    m_Device->BeforeDrawCall(false); // the display is bound now
    m_Device->DiscardContents(color);
    // Discarding only marks the surface; the clear happens when BeforeDrawCall binds it again,
    // which is why white turns into opaque black without a further call to Clear.
    EXPECT_EQ(1, color->shouldClear);
    m_Device->SetRenderTargets(1, &color, nullptr);
    m_Device->BeforeDrawCall(false);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 255}), PixelAt(Readback(4, 4), 4, 1, 1));
    SelectDisplay();
    m_Device->DestroyRenderSurface(color);
}

TEST_P(RenderSurfaceTest, ScreenshotCaptureReadsTheBoundFramebufferAndFailsWhenItIsIncomplete)
{
    RenderSurfaceBase* color = MakeAndSelectTarget(4, 4);
    m_Device->Clear(kGfxClearAll, {0, 1, 0, 1}, 1.0f, 0);
    std::vector<uint8_t> pixels(4 * 4 * 4, 0xEE);
    ASSERT_TRUE(m_Device->CaptureScreenshot(0, 0, 4, 4, pixels.data()));
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), PixelAt(pixels, 4, 3, 3));

    // A framebuffer without attachments has no pixels: nothing is read.
    GLint previous = 0;
    // The raw GL calls below bypass the device, so the binding is saved here and put back before
    // the empty framebuffer is deleted. Otherwise the device's idea of what is bound would no
    // longer match GL.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint empty = 0;
    glGenFramebuffers(1, &empty);
    glBindFramebuffer(GL_FRAMEBUFFER, empty);
    ASSERT_NE(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    std::fill(pixels.begin(), pixels.end(), 0xEE);
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 4, 4, pixels.data()));
    EXPECT_TRUE(m_Console.Contains("the bound framebuffer is incomplete"));
    EXPECT_EQ(std::vector<uint8_t>(pixels.size(), 0xEE), pixels) << "the destination is left alone";
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &empty);

    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 0, 4, pixels.data()));
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 4, 4, nullptr));
    SelectDisplay();
    m_Device->DestroyRenderSurface(color);
}

ORVEX_GFX_DEVICE_TEST_SUITE(RenderSurfaceTest);
// Limits these tests to the 2.0 device, whose deferred binding and GetRenderSurfaces they depend
// on.
ORVEX_GFX_DEVICE_TEST_SUITE_ON(RenderSurfaceGLES20Test, 2);

} // namespace
} // namespace Orvex
