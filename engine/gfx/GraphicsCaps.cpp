/*
 * Works out what the current GL context can do and stores it as flags, limits and format tables in
 * one shared GraphicsCaps. The ES 2.0 and ES 3.0 set-ups each load entry points, identify the
 * renderer, read the common limits and then fill in their own features, with later steps reading
 * flags set by earlier ones. ES 2.0 relies mostly on extension names and on test framebuffers for
 * render formats, while ES 3.0 takes more for granted. UpdateDerivedCaps combines finished flags,
 * so it belongs after either set-up. The queries need a current context.
 */
#include "engine/gfx/GraphicsCaps.h"

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/gfx/HostServices.h"
#include "engine/gfx/internal/ProgramBinaryCache.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

namespace Orvex
{
namespace
{

// GetGraphicsCaps hands out a reference to this object, and ResetGraphicsCaps assigns over it in
// place, so references already held stay valid and see the new values.
GraphicsCaps g_Caps;
std::string g_Extensions;
// Becomes true only after a successful read, so a failed glGetString is tried again on the next
// call. ResetGraphicsCaps does not touch this cached text.
bool g_ExtensionsRead = false;

const char* ExtensionString()
{
    if (!g_ExtensionsRead)
    {
        const GLubyte* text = gl().GetString(GL_EXTENSIONS);
        if (text == nullptr)
            return nullptr;
        g_Extensions = reinterpret_cast<const char*>(text);
        g_ExtensionsRead = true;
    }
    return g_Extensions.c_str();
}

std::string GetGLString(GLenum name)
{
    const GLubyte* text = gl().GetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "<unknown>";
}

int GetGLInteger(GLenum name, int fallback = 0)
{
    // The fallback is loaded first because GL writes nothing when it rejects the enum. An unknown
    // query therefore returns the fallback instead of an uninitialised value.
    GLint value = fallback;
    gl().GetIntegerv(name, &value);
    return value;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

int NextPowerOfTwo(int value)
{
    // Rounds up and keeps exact powers: 3000 gives 4096, 4096 stays 4096. Zero and negative values
    // give 1.
    int power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// Limits and flags both set-ups read the same way.
void InitSharedLimits(GraphicsCaps& caps)
{
    caps.shaderLevel = 30;
    caps.maxLights = 4;
    caps.hasAnisoFilter = HasGLExtension("GL_EXT_texture_filter_anisotropic");
    // The enum belongs to the extension, so it is queried only when that is present; 1 means no
    // anisotropic filtering.
    caps.maxAnisoLevel = caps.hasAnisoFilter ? GetGLInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;

    // An impossible count that shows whether the query wrote anything. No answer gives 32 units,
    // whereas a reported 0 is raised to 1 and a reported 80 is cut to 32.
    const int kUnchanged = -12345;
    int units = GetGLInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, kUnchanged);
    units = units == kUnchanged ? 32 : std::clamp(units, 1, 32);
    caps.maxTexImageUnits = caps.maxTexCoords = caps.maxTexUnits = units;

    caps.maxTextureSize = GetGLInteger(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = GetGLInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.maxRenderTextureSize = GetGLInteger(GL_MAX_RENDERBUFFER_SIZE);
    caps.hasBlendSameSideColor = caps.hasSeparateAlphaBlend = caps.hasBlendSubtract = true;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.useScreenSpaceShadows = false;
    caps.useRGBMLightmaps = false;
    caps.supportsRenderTextureFormat[0] = true;
}

void InitCompressedFormats(GraphicsCaps& caps)
{
    // The S3TC extension covers slots 10 to 12 at once; without it each slot depends on its own
    // narrower extensions. These assignments replace the true values the constructor put there,
    // and slot 13 keeps its default.
    const bool s3tc = HasGLExtension("GL_EXT_texture_compression_s3tc");
    caps.supportsTextureFormat[10] = s3tc || HasGLExtension("GL_EXT_texture_compression_dxt1");
    caps.supportsTextureFormat[11] = s3tc || HasGLExtension("GL_CHROMIUM_texture_compression_dxt3") ||
                                     HasGLExtension("GL_ANGLE_texture_compression_dxt3");
    caps.supportsTextureFormat[12] = s3tc || HasGLExtension("GL_CHROMIUM_texture_compression_dxt5") ||
                                     HasGLExtension("GL_ANGLE_texture_compression_dxt5");
    caps.supportsTextureFormat[14] = HasGLExtension("GL_APPLE_texture_format_BGRA8888") ||
                                     HasGLExtension("GL_EXT_texture_format_BGRA8888") ||
                                     HasGLExtension("GL_IMG_texture_format_BGRA8888");
    const bool pvrtc = HasGLExtension("GL_IMG_texture_compression_pvrtc");
    for (int format = 30; format <= 33; ++format)
        caps.supportsTextureFormat[format] = pvrtc;
    caps.supportsTextureFormat[35] = caps.supportsTextureFormat[36] =
        HasGLExtension("GL_AMD_compressed_ATC_texture") || HasGLExtension("GL_ATI_texture_compression_atitc");
}

} // namespace

GraphicsCaps::GraphicsCaps()
{
    // Slots 0 to 14 start out as supported, so a set-up has to switch off explicitly those the
    // device lacks.
    for (int format = 0; format <= 14; ++format)
        supportsTextureFormat[format] = true;
    // The ES 2.0 set-up never assigns render formats 7 and 9 and so depends on these defaults. The
    // ES 3.0 set-up overwrites both.
    supportsRenderTextureFormat[7] = true;
    supportsRenderTextureFormat[9] = true;
}

GraphicsCaps& GetGraphicsCaps()
{
    return g_Caps;
}

void ResetGraphicsCaps()
{
    g_Caps = GraphicsCaps();
}

// Looks for a whole word in a space-separated list, since many extension names are prefixes of
// longer ones. Searching "GL_EXT_sRGB_write_control GL_EXT_sRGB" for "GL_EXT_sRGB" rejects the
// first hit, which is followed by an underscore, and accepts the second, which ends the list.
bool ExtensionListHas(const char* list, const char* name)
{
    // A name containing a space could match across two neighbouring entries, and an empty one
    // would match at every position, so both are refused.
    if (list == nullptr || name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* hit = std::strstr(list, name); hit != nullptr; hit = std::strstr(hit + 1, name))
    {
        // Testing for the start of the list first keeps hit[-1] from reading before the string.
        const bool startsWord = hit == list || hit[-1] == ' ';
        const bool endsWord = hit[length] == ' ' || hit[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

bool HasGLExtension(const char* name)
{
    // When the extension string can't be read, the list is null and every extension counts as
    // absent.
    return ExtensionListHas(ExtensionString(), name);
}

std::string ParseDriverVersion(const std::string& versionString)
{
    std::istringstream words(versionString);
    // Expects "OpenGL ES <number>" and returns what follows: "OpenGL ES 3.2 build 7" gives "build
    // 7". "OpenGL ES-CM 1.1" fails on its second word and gives "n/a", as does a string with
    // nothing after the number.
    std::string api, es, version;
    if (!(words >> api >> es >> version) || api != "OpenGL" || es != "ES" || version[0] < '0' || version[0] > '9')
        return "n/a";
    std::string rest;
    std::getline(words, rest);
    const size_t start = rest.find_first_not_of(' ');
    return start == std::string::npos ? "n/a" : rest.substr(start);
}

// Reads hasMultiSample and maxSamplesQuery and looks at the loaded entry points, so the caller
// must have settled all three beforehand. The vendor flags set here steer many later choices in
// both set-ups.
void IdentifyRenderer(GraphicsCaps& caps)
{
    caps.rendererString = GetGLString(GL_RENDERER);
    caps.vendorString = GetGLString(GL_VENDOR);
    caps.versionString = GetGLString(GL_VERSION);
    caps.fixedVersionString = caps.versionString;
    caps.driverVersionString = ParseDriverVersion(caps.versionString);

    const int memoryMB = GetPhysicalMemoryMB();
    // An estimate taken from system memory: 3000 MB rounds up to 4096 and a quarter of that, 1024,
    // is stored. When the memory size is unknown the previous value stays.
    if (memoryMB > 0)
        caps.videoMemoryMB = static_cast<float>(NextPowerOfTwo(memoryMB) / 4);

    caps.maxVertexAttribs = GetGLInteger(GL_MAX_VERTEX_ATTRIBS);
    caps.maxVaryingVectors = GetGLInteger(GL_MAX_VARYING_VECTORS);
    caps.maxVertexTextureUnits = GetGLInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
    // Zero means that no multisample extension chose its own query enum, so the core one is used.
    if (caps.maxSamplesQuery == 0)
        caps.maxSamplesQuery = GL_MAX_SAMPLES;
    if (caps.hasMultiSample)
        caps.maxSamples = GetGLInteger(caps.maxSamplesQuery);

    // Vendor work-arounds go by what the renderer says it is.
    caps.isPowerVR = Contains(caps.rendererString, "PowerVR");
    // These are case-sensitive substring tests. A renderer that matches none of them, including
    // the "<unknown>" placeholder, leaves every vendor flag false.
    caps.isMali = Contains(caps.rendererString, "Mali");
    caps.isAdreno = Contains(caps.rendererString, "Adreno");
    caps.isTegra = Contains(caps.rendererString, "Tegra");
    caps.isIntel = Contains(caps.rendererString, "Intel");
    caps.beginFrameClearWorkaround = true;

    const GlesEntryPoints& entryPoints = GetGlesEntryPoints();
    // A driver may list an extension without its functions resolving, so a flag needs both the
    // name and non-null pointers. Code that checks the flag can then call through them.
    caps.hasDebugMarkers = HasGLExtension("GL_EXT_debug_marker") && entryPoints.glPushGroupMarkerEXT != nullptr &&
                           entryPoints.glPopGroupMarkerEXT != nullptr;
    caps.hasQCOMAlphaTest = HasGLExtension("GL_QCOM_alpha_test") && entryPoints.glAlphaFuncQCOM != nullptr;
    caps.hasKHRDebug = HasGLExtension("GL_KHR_debug") && entryPoints.glDebugMessageControl != nullptr &&
                       entryPoints.glDebugMessageCallback != nullptr;

    PrintConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintConsole("Version:  %s\n", caps.versionString.c_str());
    if (const char* extensions = ExtensionString())
        PrintLongText(extensions);
    else
        PrintConsole("glGetString(GL_EXTENSIONS) - failure");
}

// Loads the functions of whichever multisample extensions are present. `outMaxSamplesQuery` is
// written only on success, so the caller's initial value survives otherwise, and IdentifyRenderer
// treats zero as not chosen. If both the Apple and the render-to-texture functions load, the
// latter's storage function and query enum replace Apple's.
void DetectMultisampleSupport(bool& outAppleMSAA, bool& outRenderToTexture, GLenum& outMaxSamplesQuery)
{
    GlesExtensionEntryPoints& entryPoints = GetGlesExtensionEntryPoints();
    outAppleMSAA = false;
    outRenderToTexture = false;
    if (HasGLExtension("GL_APPLE_framebuffer_multisample"))
    {
        void* storage = GetGLEntryPoint("glRenderbufferStorageMultisampleAPPLE");
        void* resolve = GetGLEntryPoint("glResolveMultisampleFramebufferAPPLE");
        // Storage and resolve are useful only as a pair, so one missing function turns the feature
        // off and clears both pointers.
        if (storage != nullptr && resolve != nullptr)
        {
            entryPoints.renderbufferStorageMultisample =
                reinterpret_cast<decltype(entryPoints.renderbufferStorageMultisample)>(storage);
            entryPoints.glResolveMultisampleFramebufferAPPLE =
                reinterpret_cast<decltype(entryPoints.glResolveMultisampleFramebufferAPPLE)>(resolve);
            outAppleMSAA = true;
            outMaxSamplesQuery = 0x8D57;
        }
        else
        {
            entryPoints.renderbufferStorageMultisample = nullptr;
            entryPoints.glResolveMultisampleFramebufferAPPLE = nullptr;
        }
    }
    // The IMG variant wins when both are listed. The same flag picks the function names and the
    // query enum, which differ between the two, so they must stay in step.
    const bool img = HasGLExtension("GL_IMG_multisampled_render_to_texture");
    if (img || HasGLExtension("GL_EXT_multisampled_render_to_texture"))
    {
        void* storage =
            GetGLEntryPoint(img ? "glRenderbufferStorageMultisampleIMG" : "glRenderbufferStorageMultisampleEXT");
        void* attach =
            GetGLEntryPoint(img ? "glFramebufferTexture2DMultisampleIMG" : "glFramebufferTexture2DMultisampleEXT");
        if (storage != nullptr && attach != nullptr)
        {
            entryPoints.renderbufferStorageMultisample =
                reinterpret_cast<decltype(entryPoints.renderbufferStorageMultisample)>(storage);
            entryPoints.framebufferTexture2DMultisample =
                reinterpret_cast<decltype(entryPoints.framebufferTexture2DMultisample)>(attach);
            outRenderToTexture = true;
            outMaxSamplesQuery = img ? 0x9135 : 0x8D57;
        }
        else
        {
            entryPoints.renderbufferStorageMultisample = nullptr;
            entryPoints.framebufferTexture2DMultisample = nullptr;
        }
    }
}

namespace
{
// State carried from BeginFormatProbe through the probes to EndFormatProbe. A zero framebuffer
// means that no probe is open.
struct FormatProbe
{
    GLint previousFramebuffer = 0, previousRenderbuffer = 0;
    GLuint framebuffer = 0, depth = 0, texture = 0;
};
FormatProbe g_FormatProbe;
} // namespace

void BeginFormatProbe()
{
    FormatProbe& probe = g_FormatProbe;
    // The bindings must be saved before the calls below replace them, since EndFormatProbe
    // restores from these values.
    gl().GetIntegerv(GL_FRAMEBUFFER_BINDING, &probe.previousFramebuffer);
    gl().GetIntegerv(GL_RENDERBUFFER_BINDING, &probe.previousRenderbuffer);
    gl().GenFramebuffers(1, &probe.framebuffer);
    gl().BindFramebuffer(GL_FRAMEBUFFER, probe.framebuffer);
    gl().GenRenderbuffers(1, &probe.depth);
    gl().BindRenderbuffer(GL_RENDERBUFFER, probe.depth);
    // The 8x8 size matches the texture in ProbeRenderTextureFormat; ES 2.0 calls a framebuffer
    // incomplete when its attachments differ in size.
    gl().RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    gl().GenTextures(1, &probe.texture);
}

// Tests a format by giving the shared texture new storage in that format, attaching it with the
// depth buffer and asking the driver whether the framebuffer is complete. It must run between
// BeginFormatProbe and EndFormatProbe, with the probe framebuffer still bound; outside that span
// it returns false.
bool ProbeRenderTextureFormat(GLenum internalFormat, GLenum format, GLenum type)
{
    const FormatProbe& probe = g_FormatProbe;
    if (probe.framebuffer == 0)
        return false;
    gl().BindTexture(GL_TEXTURE_2D, probe.texture);
    // Only mip level 0 is supplied, and GL's default minifying filter expects a full mip chain.
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl().TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), 8, 8, 0, format, type, nullptr);
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, probe.texture, 0);
    gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, probe.depth);
    const bool complete = gl().CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The 2D texture binding of the active unit ends up as 0, not as it was before, so later code
    // has to bind its own texture.
    gl().BindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

void EndFormatProbe()
{
    FormatProbe& probe = g_FormatProbe;
    if (probe.framebuffer == 0)
        return;
    // Detaching acts on the bound framebuffer, so it has to come before the previous one is bound
    // again.
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    gl().BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(probe.previousFramebuffer));
    gl().BindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(probe.previousRenderbuffer));
    // Deleted after the old bindings are back, because deleting a bound object would reset that
    // binding to 0.
    gl().DeleteFramebuffers(1, &probe.framebuffer);
    gl().DeleteRenderbuffers(1, &probe.depth);
    gl().DeleteTextures(1, &probe.texture);
    // Clearing the names makes a second EndFormatProbe do nothing and later probes return false
    // until a new begin.
    probe = FormatProbe{};
}

// Fills the caps for an ES 2.0 context, where nearly every feature is optional. The order matters:
// entry points come first, multisample detection feeds IdentifyRenderer, and the vendor flags from
// there decide the work-arounds below.
void InitGraphicsCapsGLES20(GraphicsCaps& caps)
{
    InitGlesEntryPointsGLES20();
    const GlesEntryPoints& entryPoints = GetGlesEntryPoints();
    const GlesExtensionEntryPoints& extensionEntryPoints = GetGlesExtensionEntryPoints();

    DetectMultisampleSupport(caps.hasAppleMSAA, caps.hasMSRenderToTexture, caps.maxSamplesQuery);
    caps.msaaRenderToTexture = caps.hasMSRenderToTexture;
    caps.hasMultiSample = caps.hasAppleMSAA || caps.hasMSRenderToTexture;
    IdentifyRenderer(caps);
    caps.halfFloatType = GL_HALF_FLOAT_OES;
    // The extension test comes first, so the cache is not initialised at all on drivers without
    // it.
    caps.useProgramBinaryCache = HasGLExtension("GL_OES_get_program_binary") && InitProgramBinaryCache(caps);
    caps.hasUniformBuffers = false;
    caps.useHighpFragmentPrecision = caps.isTegra || caps.isAdreno;

    InitSharedLimits(caps);
    caps.hasNVDrawBuffers = HasGLExtension("GL_NV_draw_buffers") && HasGLExtension("GL_NV_fbo_color_attachments") &&
                            extensionEntryPoints.glDrawBuffersNV != nullptr;
    // Without the extension maxMRTs keeps its earlier value. With it, the reported count is held
    // between 1 and 4.
    if (caps.hasNVDrawBuffers)
        caps.maxMRTs = std::clamp(GetGLInteger(0x8824 /* GL_MAX_DRAW_BUFFERS_NV */, 1), 1, 4);
    caps.hasMipLevelBias = HasGLExtension("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = HasGLExtension("GL_APPLE_texture_max_level");
    caps.hasBlendMinMax = HasGLExtension("GL_EXT_blend_minmax");
    caps.hasRenderTextureMipmaps = true;
    caps.has3DTexture = false;
    const bool npot = HasGLExtension("GL_OES_texture_npot") || HasGLExtension("GL_ARB_texture_non_power_of_two");
    // Core ES 2.0 allows non-power-of-two textures only with clamping and no mipmaps, which is
    // level 1; either extension lifts that to 2.
    caps.npotTextureLevel = caps.npotRenderTextureLevel = npot ? 2 : 1;
    caps.hasSRGB = HasGLExtension("GL_EXT_sRGB") && HasGLExtension("GL_NV_sRGB_formats");
    caps.hasPackedDepthStencil = HasGLExtension("GL_OES_packed_depth_stencil");
    // Adreno needs one more sign of support: packed depth-stencil counts there only when the cube
    // map depth extension is also listed. Other renderers need just the packed format.
    caps.hasDepthStencilTexture =
        caps.hasPackedDepthStencil && !(caps.isAdreno && !HasGLExtension("GL_OES_depth_texture_cube_map"));
    caps.hasDepthTexture = HasGLExtension("GL_OES_depth_texture") || HasGLExtension("GL_GOOGLE_depth_texture");
    caps.hasDepthRenderTexture = caps.hasDepthStencilTexture && caps.hasDepthTexture;
    caps.hasShadowSamplers = HasGLExtension("GL_EXT_shadow_samplers");
    caps.hasSeparateStencil = caps.hasPackedDepthStencil;
    caps.hasHalfFloatVertex = HasGLExtension("GL_OES_vertex_half_float");
    caps.disableShadowCascades = true;
    if (caps.hasMultiSample)
        caps.maxSamples = GetGLInteger(caps.maxSamplesQuery);
    caps.alphaTestGreaterWorkaround = caps.isPowerVR || caps.isAdreno;
    // Both branches turn on client-side index arrays. They differ in immediateThroughDynamicVBO,
    // which ends up true for PowerVR, Adreno and Mali and false for other renderers.
    if (caps.isPowerVR || caps.isAdreno)
        caps.immediateThroughDynamicVBO = caps.clientSideIndexArrays = true;
    else
    {
        caps.immediateThroughDynamicVBO = caps.isMali;
        caps.clientSideIndexArrays = true;
    }
    caps.hasDepth24 = HasGLExtension("GL_OES_depth24");
    // The map and unmap functions come from two different tables, and both must have loaded before
    // mapping is offered.
    caps.hasMapBuffer = HasGLExtension("GL_OES_mapbuffer") && extensionEntryPoints.glMapBufferOES != nullptr &&
                        entryPoints.glUnmapBuffer != nullptr;
    caps.hasMapBufferRange = HasGLExtension("GL_EXT_map_buffer_range") && entryPoints.glMapBufferRange != nullptr &&
                             entryPoints.glUnmapBuffer != nullptr;
    caps.hasDiscardFramebuffer =
        HasGLExtension("GL_EXT_discard_framebuffer") && extensionEntryPoints.glDiscardFramebufferEXT != nullptr;
    caps.hasHalfFloatLinear = HasGLExtension("GL_OES_texture_half_float_linear");
    caps.brokenPartialColorMaskWithMSAA = false; // only one tablet generation's driver needed it
    // Tests the version the context reports, so an Adreno whose string begins "OpenGL ES 3" does
    // not get this work-around.
    caps.finishWorkaroundAdrenoES2 = caps.isAdreno && Contains(caps.versionString, "OpenGL ES 2");
    caps.hasNVDepthNonlinear = HasGLExtension("GL_NV_depth_nonlinear");

    // Switches off three slots the constructor had left on.
    caps.supportsTextureFormat[5] = caps.supportsTextureFormat[8] = caps.supportsTextureFormat[9] = false;
    InitCompressedFormats(caps);
    caps.supportsTextureFormat[34] = HasGLExtension("GL_OES_compressed_ETC1_RGB8_texture");

    bool* rt = caps.supportsRenderTextureFormat;
    const bool halfFloat =
        HasGLExtension("GL_OES_texture_half_float") && HasGLExtension("GL_EXT_color_buffer_half_float");
    const bool fullFloat = HasGLExtension("GL_OES_texture_float") && HasGLExtension("GL_EXT_color_buffer_float");
    const bool rg = HasGLExtension("GL_EXT_texture_rg");
    // Every probe below must stay inside this begin and end pair. The extension tests stand before
    // each && so that formats the driver does not know are never handed to it. The two
    // 16-bit-per-channel RGBA and RG cases use halfFloatType, which must already be set.
    BeginFormatProbe();
    rt[1] = caps.hasDepthTexture;
    rt[2] = halfFloat && ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, caps.halfFloatType);
    rt[3] = caps.hasShadowSamplers;
    rt[4] = ProbeRenderTextureFormat(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    rt[5] = ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    rt[6] = ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
    rt[8] = false;
    rt[10] = false;
    rt[11] = fullFloat && ProbeRenderTextureFormat(GL_RGBA, GL_RGBA, GL_FLOAT);
    rt[12] = fullFloat && rg && ProbeRenderTextureFormat(GL_RG_EXT, GL_RG_EXT, GL_FLOAT);
    rt[13] = halfFloat && rg && ProbeRenderTextureFormat(GL_RG_EXT, GL_RG_EXT, caps.halfFloatType);
    rt[14] = fullFloat && rg && ProbeRenderTextureFormat(GL_RED_EXT, GL_RED_EXT, GL_FLOAT);
    rt[15] = halfFloat && rg && ProbeRenderTextureFormat(GL_RED_EXT, GL_RED_EXT, caps.halfFloatType);
    EndFormatProbe();
    rt[16] = rg;
}

// Fills the caps for an ES 3.0 context, where much that ES 2.0 offers through extensions is core
// and is set without asking. Extensions are still consulted for debug tools, anisotropy,
// compressed formats and float render targets.
void InitGraphicsCapsGLES30(GraphicsCaps& caps)
{
    InitGlesEntryPointsGLES30();
    // Set before IdentifyRenderer, which reads the sample limit only when this is true.
    caps.hasMultiSample = true;
    IdentifyRenderer(caps);
    // Has to follow IdentifyRenderer, which stores the raw limit: 16 becomes 11, while a smaller
    // count is kept.
    caps.maxVertexAttribs = std::min(caps.maxVertexAttribs, 11);
    caps.halfFloatType = GL_HALF_FLOAT;
    caps.useProgramBinaryCache = InitProgramBinaryCache(caps);
    caps.hasUniformBuffers = true;
    caps.useHighpFragmentPrecision = true;

    InitSharedLimits(caps);
    // Never more than 4 targets, however many attachments the driver reports; a failed query gives
    // 1.
    caps.maxMRTs = std::min(GetGLInteger(GL_MAX_COLOR_ATTACHMENTS, 1), 4);
    caps.hasMipLevelBias = caps.hasMipMaxLevel = true;
    caps.hasBlendMinMax = true;
    caps.hasRenderTextureMipmaps = false;
    caps.has3DTexture = true;
    caps.npotTextureLevel = caps.npotRenderTextureLevel = 2;
    caps.hasSRGB = false;
    caps.hasPackedDepthStencil = caps.hasDepthStencilTexture = caps.hasDepthTexture = true;
    caps.hasDepthRenderTexture = caps.hasShadowSamplers = caps.hasSeparateStencil = true;
    caps.hasHalfFloatVertex = true;
    caps.disableShadowCascades = false;
    caps.maxSamplesQuery = GL_MAX_SAMPLES;
    caps.maxSamples = GetGLInteger(GL_MAX_SAMPLES);
    caps.maxUniformBlockSize = GetGLInteger(GL_MAX_UNIFORM_BLOCK_SIZE);
    caps.maxVertexUniformComponents = GetGLInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS);
    // Adreno is steered away from mapped buffers: mapping and uniform buffer skinning are off
    // there and avoidMappedDynamicChunks is on. Other renderers get the reverse.
    caps.useBufferMapping = !caps.isAdreno;
    caps.gpuSkinningCapable = true;
    caps.allowUniformBufferSkinning = !caps.isAdreno;
    caps.avoidMappedDynamicChunks = caps.isAdreno;
    caps.isMaliEmulator = Contains(caps.rendererString, "Mali OpenGL ES Emulator");

    InitCompressedFormats(caps);
    // ES 3.0 requires ETC2, whose decoders also read ETC1 data, so the extension that the ES 2.0
    // set-up checks for this slot is not needed.
    caps.supportsTextureFormat[34] = true;
    for (int format = 41; format <= 47; ++format)
        caps.supportsTextureFormat[format] = true;
    // One extension decides all twelve slots from 48 to 59.
    const bool astc = HasGLExtension("GL_KHR_texture_compression_astc_ldr");
    for (int format = 48; format <= 59; ++format)
        caps.supportsTextureFormat[format] = astc;

    bool* rt = caps.supportsRenderTextureFormat;
    const bool colorBufferFloat = HasGLExtension("GL_EXT_color_buffer_float");
    // These render formats are taken as given, with no framebuffer probe. Slots 17 to 19 are set
    // only here, so after the ES 2.0 set-up they keep their initial values.
    for (int format : {1, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19})
        rt[format] = true;
    rt[10] = false;
    // The float group stands or falls with a single extension. Slot 9 was on by default and is
    // turned off here when the extension is missing.
    for (int format : {2, 9, 11, 12, 13, 14, 15})
        rt[format] = colorBufferFloat;
}

void UpdateDerivedCaps(GraphicsCaps& caps)
{
    const int memoryMB = GetPhysicalMemoryMB();
    // A memory size of 0 means unknown and is allowed through, while a known 300 MB fails and 450
    // MB just passes. The remaining conditions read flags from the set-ups, so call this again
    // after changing shaderLevel or any of them.
    caps.hasPrePassLighting = caps.shaderLevel >= 30 && caps.hasRenderToTexture &&
                              caps.supportsRenderTextureFormat[1] && caps.hasDepthStencilTexture &&
                              caps.hasSeparateStencil && (memoryMB >= 450 || memoryMB == 0);
}

std::string CheckGPUSupported()
{
    return std::string();
}

} // namespace Orvex
