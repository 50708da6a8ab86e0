/*
 * Checks how graphics capabilities are worked out, from string helpers up to a GraphicsCaps filled
 * by a live driver. The helper and default-value tests need no context, while the TEST_P tests run
 * on the device fixture, which supplies the context and the API version. The renderer tests swap
 * the global GL dispatch table for a copy with a fake GetString, run the set-up function against
 * it and put the driver's table back. Every other GL query still reaches the real driver, so those
 * tests check only what follows from the renderer and version strings.
 */
#include "GfxTestContext.h"

#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/gfx/GraphicsCaps.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <GLES3/gl3.h>

namespace Orvex
{
namespace
{

// One extension name can be the beginning of another, so a plain substring search is not enough: a
// hit counts only if it starts and ends at a word boundary.
TEST(ExtensionList, MatchesWholeWordsOnly)
{
    // GL_EXT_texture_rgb stands before GL_EXT_texture_rg, so the search for the shorter name first
    // hits inside the longer one. It must go on from there instead of giving up, or the last word
    // would be missed.
    const char* list = "GL_OES_depth24 GL_EXT_texture_rgb GL_EXT_blend_minmax GL_EXT_texture_rg";
    EXPECT_TRUE(ExtensionListHas(list, "GL_OES_depth24"));    // first word
    EXPECT_TRUE(ExtensionListHas(list, "GL_EXT_texture_rg")); // last word, after a longer look-alike
    EXPECT_TRUE(ExtensionListHas(list, "GL_EXT_blend_minmax"));
    // Here the longer name is the only near match, so the search has to run to the end and answer
    // no.
    EXPECT_FALSE(ExtensionListHas("GL_EXT_texture_rgb GL_X", "GL_EXT_texture_rg"));
    EXPECT_FALSE(ExtensionListHas(list, "EXT_blend_minmax"));                  // not at a word start
    EXPECT_FALSE(ExtensionListHas(list, "GL_OES_depth24 GL_EXT_texture_rgb")); // a blank in the query
    EXPECT_FALSE(ExtensionListHas(list, ""));
    EXPECT_FALSE(ExtensionListHas(nullptr, "GL_OES_depth24"));
}

// The text has to read "OpenGL ES", a numeric version and then the driver's own part. "n/a" comes
// back when nothing follows the number (3.0), when "ES" is absent (4.6 Mesa), when the version is
// not a number (X.0) and for an empty string.
TEST(DriverVersion, IsWhatFollowsTheApiVersion)
{
    EXPECT_EQ("IMGSGX543-124.1", ParseDriverVersion("OpenGL ES 2.0 IMGSGX543-124.1"));
    EXPECT_EQ("Mesa 22.3.6", ParseDriverVersion("OpenGL ES 3.2 Mesa 22.3.6"));
    EXPECT_EQ("n/a", ParseDriverVersion("OpenGL ES 3.0"));
    EXPECT_EQ("n/a", ParseDriverVersion("OpenGL 4.6 Mesa"));
    EXPECT_EQ("n/a", ParseDriverVersion("OpenGL ES X.0 driver"));
    EXPECT_EQ("n/a", ParseDriverVersion(""));
}

TEST(GraphicsCaps, StartValuesBeforeAnySetUp)
{
    const GraphicsCaps caps;
    EXPECT_EQ(20, caps.shaderLevel);
    EXPECT_EQ(8, caps.maxLights);
    EXPECT_EQ(256, caps.maxTextureSize);
    EXPECT_TRUE(caps.hasFixedFunction);
    // Formats 14 and 15 lie on either side of a change in the defaults, so an entry added or
    // dropped before them shows up here.
    EXPECT_TRUE(caps.supportsTextureFormat[14]);
    EXPECT_FALSE(caps.supportsTextureFormat[15]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[7]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[9]);
    // Render texture format 0 starts as unsupported and is expected to be supported once the caps
    // are filled from a context, so set-up must turn it on.
    EXPECT_FALSE(caps.supportsRenderTextureFormat[0]);
}

using GraphicsCapsFromDriver = GfxDeviceTest;

TEST_P(GraphicsCapsFromDriver, AreFilledFromTheContext)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The expectations below are tied to Mesa's software renderer. On another driver this line
    // fails and shows the renderer string.
    EXPECT_NE(std::string::npos, caps.rendererString.find("llvmpipe")) << caps.rendererString;
    EXPECT_NE("<unknown>", caps.vendorString);
    EXPECT_EQ(caps.versionString, caps.fixedVersionString);
    EXPECT_EQ(30, caps.shaderLevel);
    EXPECT_EQ(4, caps.maxLights);
    EXPECT_GE(caps.maxTexImageUnits, 8);
    EXPECT_LE(caps.maxTexImageUnits, 32);
    // The limit must be strictly above 256, the start value, so a set-up that never asked the
    // driver would fail.
    EXPECT_GT(caps.maxTextureSize, 256);
    EXPECT_GT(caps.maxVaryingVectors, 0);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[0]);
    EXPECT_TRUE(caps.useProgramBinaryCache);
    EXPECT_FALSE(caps.isPowerVR) << "llvmpipe is no PowerVR";
    EXPECT_TRUE(caps.hasPrePassLighting);
    EXPECT_NE(nullptr, GetGlesEntryPoints().glGetProgramBinary);
}

TEST_P(GraphicsCapsFromDriver, FollowTheDeviceVersionNotTheDriverVersion)
{
    // The driver reports a newer OpenGL ES whatever was asked for.
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (ApiVersion() == 2)
    {
        EXPECT_EQ(kRendererGLES20, m_Device->GetRenderer());
        EXPECT_FALSE(caps.hasUniformBuffers);
        EXPECT_FALSE(caps.has3DTexture);
        EXPECT_TRUE(caps.hasRenderTextureMipmaps);
        EXPECT_TRUE(caps.disableShadowCascades);
        EXPECT_EQ(0, caps.maxUniformBlockSize);
        EXPECT_EQ(static_cast<GLenum>(0x8D61), caps.halfFloatType);
        // The entry point stays null on an ES 2 device, even though the driver could supply it, so
        // code that tests the pointer agrees with hasUniformBuffers.
        EXPECT_EQ(nullptr, GetGlesEntryPoints().glGetActiveUniformBlockiv);
        EXPECT_EQ(caps.hasPackedDepthStencil, caps.hasSeparateStencil);
    }
    else
    {
        EXPECT_EQ(kRendererGLES30, m_Device->GetRenderer());
        EXPECT_TRUE(caps.hasUniformBuffers);
        EXPECT_TRUE(caps.has3DTexture);
        EXPECT_TRUE(caps.useHighpFragmentPrecision);
        // GLES 3.0 guarantees at least 16 vertex attributes, so a value of 11 or less can only
        // come from a cap set by the engine.
        EXPECT_LE(caps.maxVertexAttribs, 11);
        // Mesa's limit is 65,536 bytes: it must survive as it is.
        EXPECT_GE(caps.maxUniformBlockSize, 65536);
        EXPECT_EQ(static_cast<GLenum>(GL_HALF_FLOAT), caps.halfFloatType);
        EXPECT_TRUE(caps.supportsTextureFormat[34]);
        EXPECT_NE(nullptr, GetGlesEntryPoints().glGetActiveUniformBlockiv);
    }
}

TEST_P(GraphicsCapsFromDriver, FormatProbesShareOneScratchFramebufferAndPutTheBindingsBack)
{
    // A framebuffer of the test's own is bound first. With 0 bound, a probe that merely reset the
    // binding to 0 would look as if it had restored it.
    GLuint mine = 0;
    glGenFramebuffers(1, &mine);
    glBindFramebuffer(GL_FRAMEBUFFER, mine);
    GlCallRecorder recorder;
    BeginFormatProbe();
    EXPECT_TRUE(ProbeRenderTextureFormat(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5));
    EXPECT_TRUE(ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4));
    EXPECT_TRUE(ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE));
    EndFormatProbe();
    // Three formats are probed, yet each kind of object is generated once: the probes between
    // begin and end reuse the same scratch objects.
    EXPECT_EQ(1u, recorder.CountOf("GenFramebuffers"));
    EXPECT_EQ(1u, recorder.CountOf("GenRenderbuffers"));
    EXPECT_EQ(1u, recorder.CountOf("GenTextures"));
    EXPECT_EQ(1u, recorder.CountOf("DeleteFramebuffers"));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLint>(mine), bound);
    // The same format succeeded a moment ago, so the false answer comes from being outside the
    // begin and end pair and not from the format.
    EXPECT_FALSE(ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE)) << "no probe outside begin and end";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &mine);
}

ORVEX_GFX_DEVICE_TEST_SUITE(GraphicsCapsFromDriver);

} // namespace

namespace
{

// The real driver with its identification replaced.
const char* g_FakeRenderer = "";
const char* g_FakeVersion = "";

// GetString in the dispatch table is a plain function pointer and can carry no state, so the texts
// come from the two globals. Names other than renderer and version go to the driver.
const GLubyte* GL_APIENTRY FakeGetString(GLenum name)
{
    if (name == GL_RENDERER)
        return reinterpret_cast<const GLubyte*>(g_FakeRenderer);
    if (name == GL_VERSION)
        return reinterpret_cast<const GLubyte*>(g_FakeVersion);
    return DriverGlDispatch().GetString(name);
}

// One row: the two strings to report, the API version that picks the set-up function, and the
// expected precision flag and driver version. The strings are literals, so the globals still point
// at live text after the loop.
struct RendererCase
{
    const char* renderer;
    const char* version;
    int apiVersion;
    bool highp;
    const char* driverVersion;
};

using GraphicsCapsForRenderers = GfxDeviceTest;

TEST_P(GraphicsCapsForRenderers, VendorFlagsFollowTheRendererString)
{
    // The Mali rows differ in precision: Mali-400 on ES 2 expects no highp, Mali-T628 on ES 3
    // does, so the vendor name alone does not decide it.
    const RendererCase cases[] = {
        {"NVIDIA Tegra 3", "OpenGL ES 2.0 14.01002", 2, true, "14.01002"},
        {"Mali-400 MP", "OpenGL ES 2.0", 2, false, "n/a"},
        {"Adreno (TM) 320", "OpenGL ES 2.0 V@14.0", 2, true, "V@14.0"},
        {"Mali-T628", "OpenGL ES 3.0 v1.r4p0", 3, true, "v1.r4p0"},
    };
    for (const RendererCase& c : cases)
    {
        SCOPED_TRACE(c.renderer);
        g_FakeRenderer = c.renderer;
        g_FakeVersion = c.version;
        // Starting from a full copy of the driver's table keeps every other entry callable during
        // set-up.
        GlDispatch fake = DriverGlDispatch();
        fake.GetString = &FakeGetString;
        SetGlDispatch(fake);
        // Each row gets fresh caps, so a flag set for one renderer cannot leak into the next.
        GraphicsCaps caps;
        // The row's own version picks the function, whatever version the device under the test was
        // made with.
        if (c.apiVersion == 3)
            InitGraphicsCapsGLES30(caps);
        else
            InitGraphicsCapsGLES20(caps);
        SetGlDispatch(DriverGlDispatch());

        EXPECT_EQ(c.renderer, caps.rendererString);
        EXPECT_EQ(c.driverVersion, caps.driverVersionString);
        EXPECT_EQ(c.highp, caps.useHighpFragmentPrecision);
        const std::string renderer = c.renderer;
        EXPECT_EQ(renderer.find("Mali") != std::string::npos, caps.isMali);
        EXPECT_EQ(renderer.find("Adreno") != std::string::npos, caps.isAdreno);
        EXPECT_FALSE(caps.isPowerVR);
        // The workaround flags are checked for the ES 2 rows only. Tegra expects just client-side
        // index arrays, Mali-400 adds immediate mode through a dynamic buffer, and Adreno 320
        // expects all four.
        if (c.apiVersion == 2)
        {
            EXPECT_EQ(caps.isAdreno, caps.alphaTestGreaterWorkaround);
            EXPECT_EQ(caps.isMali || caps.isAdreno, caps.immediateThroughDynamicVBO);
            EXPECT_TRUE(caps.clientSideIndexArrays);
            EXPECT_EQ(caps.isAdreno, caps.finishWorkaroundAdrenoES2);
        }
    }
}

ORVEX_GFX_DEVICE_TEST_SUITE(GraphicsCapsForRenderers);

} // namespace

} // namespace Orvex
