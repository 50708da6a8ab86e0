/*
 * Drives the GLES 3 device's render targets and checks them both by reading pixels back and by
 * counting recorded GL calls. SetRenderTargets looks up the chosen surfaces in the framebuffer
 * cache, builds and checks a framebuffer if there is none, and binds it. Resolves, grabs, discards
 * and screenshots then work from that current target. Destroying a surface also removes the
 * framebuffers it is part of, so the tests go back to the display before they destroy a bound
 * surface, except where that very case is tested.
 */
#include "RenderTargetFixture.h"

#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles3/FramebufferCacheGLES30.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"
#include "engine/gfx/gles3/RenderTargetFormatsGLES3.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <GLES3/gl3.h>

namespace Orvex
{
namespace
{

class RenderTargetGLES30Test : public RenderTargetTest
{
protected:
    // Fixing the version at 3 is what makes the downcast in Device() valid.
    int ApiVersion() const override { return 3; }

    GfxDeviceGLES30& Device() { return *static_cast<GfxDeviceGLES30*>(m_Device); }
    FramebufferCacheGLES30& Cache() { return Device().GetFramebufferCache(); }

    // Makes a square colour surface with a new texture ID. The result is null for a format without
    // colour storage, and the caller has to destroy the surface.
    RenderSurfaceBase* MakeColor(int size, int samples = 1, int format = 0, uint32_t flags = 0)
    {
        return m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), size, size, samples, kTexDim2D, format,
                                                  flags);
    }

    // Red everywhere, green on the right half.
    void PaintRedAndGreen(int size)
    {
        m_Device->SetViewport(0, 0, size, size);
        m_Device->Clear(kGfxClearColor, {1, 0, 0, 1}, 1.0f, 0);
        // A clear ignores the viewport but obeys the scissor, so the scissor confines the green.
        // For size 8 it covers columns 4 to 7 and leaves 0 to 3 red. It has to be turned off
        // again, or it would clip whatever is drawn or cleared next.
        m_Device->SetScissorRect(size / 2, 0, size / 2, size);
        m_Device->Clear(kGfxClearColor, {0, 1, 0, 1}, 1.0f, 0);
        m_Device->DisableScissor();
    }
};

const std::vector<int> kRedPixel = {255, 0, 0, 255};
const std::vector<int> kGreenPixel = {0, 255, 0, 255};

TEST_F(RenderTargetGLES30Test, MultisampledTargetsResolveThroughBlits)
{
    RenderSurfaceBase* msaa = MakeColor(8, 4);
    ASSERT_NE(nullptr, msaa);
    // Four samples are asked for, but a driver with a lower limit gives fewer, so the expectation
    // follows the caps.
    EXPECT_EQ(std::min(4, GetGraphicsCaps().maxSamples), msaa->samples);
    EXPECT_EQ(kSurfaceRenderBuffer, static_cast<RenderSurfaceGLES30*>(msaa)->GetKind())
        << "samples live in render buffers";
    RenderSurfaceBase* resolved = MakeColor(8);
    m_Device->SetRenderTargets(1, &msaa, nullptr);
    PaintRedAndGreen(8);

    {
        GlCallRecorder recorder;
        m_Device->ResolveColorSurface(msaa, resolved);
        // GLES 3 allows a multisample resolve only between equal rectangles, so source and
        // destination are both the full 8 by 8.
        EXPECT_TRUE(recorder.Contains(
            GlCallRecorder::Format("BlitFramebuffer", 0, 0, 8, 8, 0, 0, 8, 8, GL_COLOR_BUFFER_BIT, GL_NEAREST)));
        // The blit needs other framebuffer bindings for a moment, yet the device must go on
        // drawing into the multisampled target.
        EXPECT_EQ(msaa, m_Device->GetActiveRenderColorSurface(0)) << "the target stays selected";
    }
    // glReadPixels cannot read a multisampled framebuffer, so the pixels are read from the
    // resolved copy.
    m_Device->SetRenderTargets(1, &resolved, nullptr);
    const std::vector<uint8_t> pixels = Readback(8, 8);
    EXPECT_EQ(kRedPixel, PixelAt(pixels, 8, 1, 1));
    EXPECT_EQ(kGreenPixel, PixelAt(pixels, 8, 6, 6));

    // A screenshot of the multisampled target resolves into an internal buffer first.
    m_Device->SetRenderTargets(1, &msaa, nullptr);
    // The shot covers columns 3 to 5 and rows 5 and 6. Column 3 is the last red one, so the shot's
    // first pixel is red and the last of its three columns is green. An origin that is off by one
    // column to the right would lose the red.
    std::vector<uint8_t> shot(3 * 2 * 4, 0xEE);
    GlCallRecorder recorder;
    ASSERT_TRUE(m_Device->CaptureScreenshot(3, 5, 3, 2, shot.data()));
    EXPECT_EQ(1u, recorder.CountOf("BlitFramebuffer"));
    EXPECT_EQ(kRedPixel, PixelAt(shot, 3, 0, 0)) << "x 3 is on the red half";
    EXPECT_EQ(kGreenPixel, PixelAt(shot, 3, 2, 1));
    // The buffer used for the resolve stays in the cache after the screenshot.
    EXPECT_EQ(1u, Cache().GetInternalRenderBufferCount());

    // Grabbing into a multisampled surface is refused.
    m_Device->GrabIntoRenderTexture(msaa, 0, 0, 8, 8);
    EXPECT_TRUE(m_Console.Contains("Grabbing to MSAA RenderSurfaces is not supported"));

    SelectDisplay();
    m_Device->DestroyRenderSurface(msaa);
    m_Device->DestroyRenderSurface(resolved);
}

TEST_F(RenderTargetGLES30Test, FramebufferCacheReusesSetsAndForgetsThemWithTheirSurfaces)
{
    RenderSurfaceBase* color = MakeColor(8);
    RenderSurfaceBase* depth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, kDepthFormat24, 0);
    RenderSurfaceBase* first[4] = {color, nullptr, nullptr, nullptr};
    // The second slot holds an address that must not be followed. Only one colour is passed, so
    // the lookup has to ignore the slots beyond the count: comparing them would miss the record,
    // and reading through them could crash.
    RenderSurfaceBase* second[4] = {color, reinterpret_cast<RenderSurfaceBase*>(0x10), nullptr, nullptr};

    m_Device->SetRenderTargets(1, first, depth);
    const FramebufferRecordGLES30* record = Device().GetCurrentFramebuffer();
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    // Equal sets from another array, unused colour slots aside, share the record.
    m_Device->SetRenderTargets(1, second, depth);
    EXPECT_EQ(record, Device().GetCurrentFramebuffer());
    m_Device->SetRenderTargets(1, first, nullptr);
    // The same colour without depth is a different set and gets a framebuffer of its own, which
    // brings the cache to two.
    EXPECT_NE(record, Device().GetCurrentFramebuffer());
    EXPECT_EQ(2u, Cache().GetFramebufferCount());

    // Destroying the depth surface drops the framebuffer it was part of.
    {
        GlCallRecorder recorder;
        // The colour-only framebuffer is bound at this point, so the one deleted is not the
        // current one and the selected target must not change.
        m_Device->DestroyRenderSurface(depth);
        EXPECT_EQ(1u, recorder.CountOf("DeleteFramebuffers"));
        EXPECT_EQ(1u, Cache().GetFramebufferCount());
        EXPECT_EQ(color, m_Device->GetActiveRenderColorSurface(0)) << "the colour-only target stays";
    }
    // Destroying the bound one makes the display the target.
    m_Device->DestroyRenderSurface(color);
    EXPECT_EQ(0u, Cache().GetFramebufferCount());
    // A null record means that the display is selected. GL's binding must agree with it, so it is
    // read back below.
    EXPECT_EQ(nullptr, Device().GetCurrentFramebuffer());
    EXPECT_EQ(m_Device->GetBackBufferColorSurface(), m_Device->GetActiveRenderColorSurface(0));
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(0, bound);

    // A registered framebuffer is used as it is.
    RenderSurfaceBase* other = MakeColor(4);
    {
        GlCallRecorder recorder;
        // This ties the surface, without depth, to framebuffer name 0. Selecting the surface then
        // finds the record, so nothing is generated or attached.
        Cache().RegisterFramebuffer(static_cast<RenderSurfaceGLES30*>(other), nullptr, 0);
        m_Device->SetRenderTargets(1, &other, nullptr);
        EXPECT_EQ(0u, recorder.CountOf("GenFramebuffers"));
        EXPECT_EQ(0u, recorder.CountOf("FramebufferTexture2D"));
        EXPECT_EQ(0u, Device().GetCurrentFramebuffer()->name);
    }
    SelectDisplay();
    m_Device->DestroyRenderSurface(other);

    // After a lost context nothing of the old one is deleted.
    Cache().GetFramebufferForFormats(GL_RGBA8, GL_DEPTH24_STENCIL8, 16, 16);
    // The request needs one buffer for colour and one for depth and stencil, hence two.
    EXPECT_EQ(2u, Cache().GetInternalRenderBufferCount());
    GlCallRecorder recorder;
    // The records are dropped without any GL delete call, since the names belonged to the old
    // context and could mean other objects in a new one.
    m_Device->CleanupSharedBuffers();
    EXPECT_EQ(0u, Cache().GetFramebufferCount());
    EXPECT_EQ(0u, Cache().GetInternalRenderBufferCount());
    EXPECT_EQ(0u, recorder.CountOf("DeleteFramebuffers"));
    EXPECT_EQ(0u, recorder.CountOf("DeleteRenderbuffers"));
}

TEST_F(RenderTargetGLES30Test, IncompleteFramebuffersAreReportedOnceAndCubeFacesClamp)
{
    EXPECT_STREQ("unknown error", GetFramebufferStatusName(0x8CDA));
    EXPECT_STREQ("INCOMPLETE_MISSING_ATTACHMENT",
                 GetFramebufferStatusName(GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT));
    // No attachment at all: incomplete, reported when made, used anyway.
    m_Device->SetRenderTargets(0, nullptr, nullptr);
    EXPECT_TRUE(m_Console.Contains("Framebuffer is not complete: INCOMPLETE_MISSING_ATTACHMENT"));
    // The incomplete framebuffer still gets a record and becomes current. Keeping the record is
    // also what prevents a second report.
    EXPECT_NE(nullptr, Device().GetCurrentFramebuffer());
    SelectDisplay();
    // This second selection finds the record in the cache. The status is checked only on building,
    // so nothing is logged again.
    m_Device->SetRenderTargets(0, nullptr, nullptr);
    SelectDisplay();
    const std::string text = m_Console.Text();
    // The first and the last position agree only if the text occurs once. That it occurs at all
    // was checked above.
    EXPECT_EQ(text.find("Framebuffer is not complete"), text.rfind("Framebuffer is not complete"))
        << "logged once, when it was built";

    RenderSurfaceBase* cube =
        m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 1, kTexDimCube, 0, 0);
    ASSERT_NE(nullptr, cube);
    // Each pair is the face asked for and the face attached: 7 is clamped to 5, -1 to 0, and 2 is
    // in range and stays.
    for (const auto& [face, attached] : {std::pair{7, 5}, {-1, 0}, {2, 2}})
    {
        GlCallRecorder recorder;
        m_Device->SetRenderTargets(1, &cube, nullptr, 0, face);
        bool found = false;
        // The recorder writes enums as decimal numbers. Comparing at position 0 checks the call up
        // to the face and leaves the texture name and the level open.
        for (const std::string& call : recorder.Calls())
            found = found || call.find("FramebufferTexture2D(36160, 36064, " +
                                       std::to_string(GL_TEXTURE_CUBE_MAP_POSITIVE_X + attached)) == 0;
        EXPECT_TRUE(found) << "face " << face;
    }
    SelectDisplay();
    m_Device->DestroyRenderSurface(cube);
}

TEST_F(RenderTargetGLES30Test, ResolvedDepthHidesWhatLiesBehindInTheOtherTarget)
{
    constexpr int kSize = 8;
    // With a strict less-than test, a quad is drawn only if it is nearer than the stored depth,
    // and it then stores its own.
    GfxDepthState testAndWrite = {};
    testAndWrite.depthWrite = 1;
    testAndWrite.depthFunc = kFuncLess;
    // The destination starts with the far depth everywhere.
    RenderSurfaceBase* destColor = MakeColor(kSize);
    RenderSurfaceBase* destDepth = m_Device->CreateRenderDepthSurface(0, kSize, kSize, 1, kDepthFormat24, 0);
    m_Device->SetRenderTargets(1, &destColor, destDepth);
    m_Device->SetViewport(0, 0, kSize, kSize);
    m_Device->Clear(kGfxClearAll, {0, 0, 0, 1}, 1.0f, 0);

    // The source holds a quad at depth 0.5.
    RenderSurfaceBase* sourceDepth = nullptr;
    RenderSurfaceBase* source = MakeAndSelectTarget(kSize, kSize, &sourceDepth);
    m_Device->Clear(kGfxClearAll, {0, 0, 0, 1}, 1.0f, 0);
    m_Device->SetDepthState(m_Device->CreateDepthState(testAndWrite));
    DrawImmediateQuad({1, 0, 0, 1}, 0.0f);
    // The depth of the current target is copied into destDepth. Without the copy destDepth would
    // still hold 1.0 everywhere, and the green quad below would be visible.
    m_Device->ResolveDepth(destColor, destDepth);
    EXPECT_EQ(source, m_Device->GetActiveRenderColorSurface(0)) << "the source stays the target";

    m_Device->SetRenderTargets(1, &destColor, destDepth);
    // Only colour is cleared, since clearing depth as well would wipe out the value that was just
    // copied.
    m_Device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    // A vertex z of 0.5 becomes depth 0.75, as z from -1 to 1 maps to 0 to 1. That is not less
    // than the copied 0.5, so the pixel stays black.
    DrawImmediateQuad({0, 1, 0, 1}, 0.5f); // behind the resolved depth
    EXPECT_EQ((std::vector<int>{0, 0, 0, 255}), PixelAt(Readback(kSize, kSize), kSize, 4, 4));
    // A z of -0.5 becomes depth 0.25, which passes against 0.5, so the quad turns the pixel blue.
    DrawImmediateQuad({0, 0, 1, 1}, -0.5f); // in front of it
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), PixelAt(Readback(kSize, kSize), kSize, 4, 4));

    SelectDisplay();
    for (RenderSurfaceBase* surface : {source, sourceDepth, destColor, destDepth})
        m_Device->DestroyRenderSurface(surface);
}

TEST_F(RenderTargetGLES30Test, DepthOnlyTargetsTakeNoColour)
{
    RenderSurfaceBase* depth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, kDepthFormat24, 0);
    m_Device->SetRenderTargets(0, nullptr, depth);
    GlCallRecorder recorder;
    // All buffers are asked for, but with no colour surface bound the device leaves out the colour
    // bit and clears depth and stencil alone.
    m_Device->Clear(kGfxClearAll, {1, 1, 1, 1}, 1.0f, 0);
    EXPECT_TRUE(recorder.Contains(
        GlCallRecorder::Format("Clear", static_cast<int>(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT))));
    GfxBlendState blend = {};
    blend.srcBlend = kBlendOne;
    blend.dstBlend = kBlendZero;
    blend.srcBlendAlpha = kBlendOne;
    blend.dstBlendAlpha = kBlendZero;
    // The blend state asks for all four channels. The mask of zeros below therefore comes from the
    // target that is bound and not from the state.
    blend.renderTargetWriteMask = 15;
    m_Device->SetBlendState(m_Device->CreateBlendState(blend), 0.0f);
    EXPECT_TRUE(recorder.Contains("ColorMask(0, 0, 0, 0)"));

    // Back on the display the same blend state writes colour again.
    SelectDisplay();
    // The recorder is emptied so that the expected call can only come from the next SetBlendState.
    // An equal state now gives a full mask, which shows that the mask is worked out when the state
    // is set.
    recorder.Clear();
    m_Device->SetBlendState(m_Device->CreateBlendState(blend), 0.0f);
    EXPECT_TRUE(recorder.Contains("ColorMask(1, 1, 1, 1)"));
    m_Device->DestroyRenderSurface(depth);
}

TEST_F(RenderTargetGLES30Test, DiscardInvalidatesBoundSurfacesAtOnceAndOthersWhenBound)
{
    RenderSurfaceBase* colors[2] = {MakeColor(4), MakeColor(4)};
    m_Device->SetRenderTargets(2, colors, nullptr);
    {
        GlCallRecorder recorder;
        // The second colour is part of the bound framebuffer, so it is invalidated right away and
        // no flag is left for later.
        m_Device->DiscardContents(colors[1]);
        EXPECT_EQ(1u, recorder.CountOf("InvalidateFramebuffer"));
        EXPECT_EQ(0u, static_cast<RenderSurfaceGLES30*>(colors[1])->invalidateFlags);
    }
    SelectDisplay();
    RenderSurfaceBase* alone = colors[0];
    GlCallRecorder recorder;
    // With the display bound there is no framebuffer through which to invalidate this surface, so
    // the request is kept in invalidateFlags.
    m_Device->DiscardContents(alone);
    EXPECT_EQ(0u, recorder.CountOf("InvalidateFramebuffer")) << "not bound: only marked";
    EXPECT_EQ(1u, static_cast<RenderSurfaceGLES30*>(alone)->invalidateFlags);
    // Binding the surface carries out the pending discard and resets the flag. If the flag stayed
    // set, a later bind would throw away contents drawn since.
    m_Device->SetRenderTargets(1, &alone, nullptr);
    EXPECT_EQ(1u, recorder.CountOf("InvalidateFramebuffer")) << "honoured when bound";
    EXPECT_EQ(0u, static_cast<RenderSurfaceGLES30*>(alone)->invalidateFlags);
    SelectDisplay();
    m_Device->DestroyRenderSurface(colors[0]);
    m_Device->DestroyRenderSurface(colors[1]);
}

TEST_F(RenderTargetGLES30Test, ColourFormatsOfTheTableAreCreatedOrRefused)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
    {
        SCOPED_TRACE(format);
        // The expected format comes from the same lookup that the table test covers, so this loop
        // checks that the surface really takes it.
        const GLenum internal = GetColorRenderTextureFormatGLES3(format);
        RenderSurfaceBase* surface = MakeColor(4, 1, format);
        if (internal == 0)
        {
            EXPECT_EQ(nullptr, surface) << "depth formats have no colour storage";
            continue;
        }
        ASSERT_NE(nullptr, surface);
        EXPECT_EQ(internal, static_cast<RenderSurfaceGLES30*>(surface)->GetInternalFormat());
        // A surface can be created in a format that the driver cannot render to, so completeness
        // is asked for only where the caps report support.
        if (caps.supportsRenderTextureFormat[format])
        {
            m_Device->SetRenderTargets(1, &surface, nullptr);
            EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
            SelectDisplay();
        }
        m_Device->DestroyRenderSurface(surface);
    }
    RenderSurfaceBase* srgb = MakeColor(4, 1, 0, RenderSurfaceBase::kSRGB);
    // The sRGB flag changes format 0 from GL_RGBA8 to GL_SRGB8_ALPHA8.
    EXPECT_EQ(static_cast<GLenum>(GL_SRGB8_ALPHA8), static_cast<RenderSurfaceGLES30*>(srgb)->GetInternalFormat());
    m_Device->DestroyRenderSurface(srgb);

    // Depth: a sampled shadow map is a compared depth texture, the rest depth-stencil.
    RenderSurfaceBase* shadow = m_Device->CreateRenderDepthSurface(m_Device->CreateTextureID(), 8, 8, 1, kDepthFormat16,
                                                                   RenderSurfaceBase::kShadowCompare);
    // A depth surface that is to be sampled keeps the 16 bits asked for. The plain one below, with
    // the same depth format but no texture, becomes a packed depth and stencil buffer.
    EXPECT_EQ(static_cast<GLenum>(GL_DEPTH_COMPONENT16),
              static_cast<RenderSurfaceGLES30*>(shadow)->GetInternalFormat());
    GLint compare = 0;
    // The query reads whatever texture is bound, so it relies on the new shadow map still being
    // bound after its creation.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
    EXPECT_EQ(GL_COMPARE_REF_TO_TEXTURE, compare);
    RenderSurfaceBase* plain = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, kDepthFormat16, 0);
    EXPECT_EQ(static_cast<GLenum>(GL_DEPTH24_STENCIL8), static_cast<RenderSurfaceGLES30*>(plain)->GetInternalFormat());
    RenderSurfaceBase* none = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, kDepthFormatNone, 0);
    // Asking for no depth still gives a surface object, of the dummy kind, which has to be
    // destroyed like the others.
    EXPECT_EQ(kSurfaceDummy, static_cast<RenderSurfaceGLES30*>(none)->GetKind());
    // A bit count is no depth format: refused with a message, without a GL error.
    for (uint32_t flags : {0u, static_cast<uint32_t>(RenderSurfaceBase::kShadowCompare)})
    {
        EXPECT_EQ(nullptr, m_Device->CreateRenderDepthSurface(0, 8, 8, 1, 16, flags));
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    }
    EXPECT_TRUE(m_Console.Contains("Render texture depth format 16 has no depth storage"));
    for (RenderSurfaceBase* surface : {shadow, plain, none})
        m_Device->DestroyRenderSurface(surface);
}

TEST_F(RenderTargetGLES30Test, GrabsAtAnOriginOrFromTheDisplay)
{
    RenderSurfaceBase* source = MakeColor(8);
    m_Device->SetRenderTargets(1, &source, nullptr);
    PaintRedAndGreen(8);
    RenderSurfaceBase* grab = MakeColor(4);
    {
        GlCallRecorder recorder;
        // The rectangle covers columns 4 to 7 of the source, all of them green. Grabbing from
        // column 0 instead would give red, so the pixel check below also proves that the origin is
        // used.
        m_Device->GrabIntoRenderTexture(grab, 4, 2, 4, 4);
        // One blit goes into the temporary framebuffer and one from there into the grab surface.
        EXPECT_EQ(2u, recorder.CountOf("BlitFramebuffer")) << "through the temporary resolve framebuffer";
        EXPECT_EQ(0u, recorder.CountOf("CopyTexSubImage2D"));
    }
    m_Device->SetRenderTargets(1, &grab, nullptr);
    EXPECT_EQ(kGreenPixel, PixelAt(Readback(4, 4), 4, 0, 0));

    // From the display without samples: a texture copy.
    SelectDisplay();
    PaintRedAndGreen(kWidth);
    // Painting set a square viewport of kWidth, so the display's own is put back.
    m_Device->SetViewport(0, 0, kWidth, kHeight);
    GlCallRecorder recorder;
    m_Device->GrabIntoRenderTexture(grab, 0, 0, 4, 4);
    EXPECT_EQ(1u, recorder.CountOf("CopyTexSubImage2D"));
    EXPECT_EQ(0u, recorder.CountOf("BlitFramebuffer"));
    m_Device->SetRenderTargets(1, &grab, nullptr);
    // The grab starts at column 0, which lies in the red left half of the display.
    EXPECT_EQ(kRedPixel, PixelAt(Readback(4, 4), 4, 1, 1));
    SelectDisplay();
    m_Device->DestroyRenderSurface(grab);
    m_Device->DestroyRenderSurface(source);
}

TEST_F(RenderTargetGLES30Test, TheDisplaysFramebufferIsTheOneTheDisplayLayerBound)
{
    // A display layer that renders into a framebuffer of its own.
    GLuint displayColor = 0, display = 0;
    glGenRenderbuffers(1, &displayColor);
    glBindRenderbuffer(GL_RENDERBUFFER, displayColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glGenFramebuffers(1, &display);
    glBindFramebuffer(GL_FRAMEBUFFER, display);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, displayColor);
    // The device takes the framebuffer bound at this moment as the display, so the call has to
    // come after the bind.
    m_Device->SetBackBufferActive();

    RenderSurfaceBase* depth = nullptr;
    RenderSurfaceBase* color = MakeAndSelectTarget(4, 4, &depth);
    // Another target was selected in between, so going back must bind the remembered framebuffer
    // and not simply 0.
    SelectDisplay();
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLint>(display), bound);
    m_Device->Clear(kGfxClearColor, {0, 0, 1, 1}, 1.0f, 0);
    std::vector<uint8_t> pixel(4, 0xEE);
    // The screenshot has to read from that framebuffer too, so the blue just cleared into it comes
    // back.
    ASSERT_TRUE(m_Device->CaptureScreenshot(1, 1, 1, 1, pixel.data()));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255}), pixel);

    // The default framebuffer is made the display again before the test's own is deleted.
    // Otherwise the device would keep a deleted name and bind it the next time the display is
    // selected.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Device->SetBackBufferActive();
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    glDeleteFramebuffers(1, &display);
    glDeleteRenderbuffers(1, &displayColor);
}

} // namespace
} // namespace Orvex
