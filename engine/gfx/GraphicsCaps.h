#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace Orvex
{
enum
{
    kTextureFormatCount = 60,
    kRenderTextureFormatCount = 21,
};

// What the driver offers, filled once from the context before the device
// is constructed; everything else reads its decisions from here.
struct GraphicsCaps
{
    std::string rendererString;
    std::string vendorString;
    std::string versionString;
    std::string fixedVersionString;
    std::string driverVersionString;
    int shaderLevel = 20;
    float videoMemoryMB = 16.0f;
    int maxLights = 8;
    int maxAnisoLevel = 1;
    int maxTexImageUnits = 8;
    int maxTexCoords = 1;
    int maxTexUnits = 1;
    int maxTextureSize = 256;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128;
    int maxMRTs = 1;
    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasFixedFunction = true;
    bool hasMultiSample = false;
    bool msaaRenderToTexture = false;
    bool hasBlendSameSideColor = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSubtract = false;
    bool hasBlendMinMax = false;
    bool hasBlendLogicOps = false;
    bool hasRenderTextureMipmaps = false;
    bool supportsTextureFormat[kTextureFormatCount] = {};
    bool supportsRenderTextureFormat[kRenderTextureFormatCount] = {};
    bool has3DTexture = false;
    int npotTextureLevel = 0;
    int npotRenderTextureLevel = 0;
    bool hasSRGB = false;
    bool supportsComputeShaders = false;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool hasPackedDepthStencil = false;
    bool hasDepthStencilTexture = false;
    bool hasDepthTexture = false;
    bool hasDepthRenderTexture = false;
    bool hasShadowSamplers = false;
    bool useScreenSpaceShadows = true;
    bool beginFrameClearWorkaround = false;
    bool hasSeparateStencil = false;
    bool useRGBMLightmaps = true;
    bool hasHalfFloatVertex = false;
    bool hasFramebufferGrab = true;
    bool hasPrePassLighting = false;
    bool disableShadowCascades = false;
    int maxVertexAttribs = 0;
    int maxVaryingVectors = 0;
    int maxSamples = 0;
    int maxVertexTextureUnits = 0;
    GLenum maxSamplesQuery = 0;
    GLenum halfFloatType = 0;
    bool isPowerVR = false;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool isIntel = false;
    bool useProgramBinaryCache = false;
    bool hasUniformBuffers = false;
    bool hasDebugMarkers = false;
    bool useHighpFragmentPrecision = false;
    bool hasQCOMAlphaTest = false;
    bool hasKHRDebug = false;
    bool alphaTestGreaterWorkaround = false;
    bool immediateThroughDynamicVBO = false;
    bool clientSideIndexArrays = false;
    bool hasDepth24 = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool hasDiscardFramebuffer = false;
    bool hasHalfFloatLinear = false;
    bool hasAppleMSAA = false;
    bool hasMSRenderToTexture = false;
    bool brokenPartialColorMaskWithMSAA = false;
    bool finishWorkaroundAdrenoES2 = false;
    bool hasNVDepthNonlinear = false;
    bool hasNVDrawBuffers = false;
    // The driver's real limit (65,536 bytes on Mesa); wide enough for any.
    int maxUniformBlockSize = 0;
    int maxVertexUniformComponents = 0;
    bool useBufferMapping = false;
    bool gpuSkinningCapable = false;
    bool allowUniformBufferSkinning = false;
    bool avoidMappedDynamicChunks = false;
    bool isMaliEmulator = false;

    GraphicsCaps();
};

// The one record of the process.
GraphicsCaps& GetGraphicsCaps();
// Back to the start values (before a new set-up).
void ResetGraphicsCaps();

// Whole-word test against the driver's extension string (read once; a null
// string is retried next time).
bool HasGLExtension(const char* name);
// The same test against a given extension list.
bool ExtensionListHas(const char* list, const char* name);
// The driver's own version: what follows "OpenGL ES <version>" in
// GL_VERSION, or "n/a".
std::string ParseDriverVersion(const std::string& versionString);

void IdentifyRenderer(GraphicsCaps& caps);
void DetectMultisampleSupport(bool& outAppleMSAA, bool& outRenderToTexture, GLenum& outMaxSamplesQuery);
// The render-texture format probe: one scratch framebuffer, 8x8 depth
// buffer and texture made at the begin serve every probe until the end,
// which puts the bindings found at the begin back.
void BeginFormatProbe();
// Whether a colour texture of this format can be rendered to (between the begin and the end).
bool ProbeRenderTextureFormat(GLenum internalFormat, GLenum format, GLenum type);
void EndFormatProbe();
void InitGraphicsCapsGLES20(GraphicsCaps& caps);
void InitGraphicsCapsGLES30(GraphicsCaps& caps);
// Flags that need the device to exist.
void UpdateDerivedCaps(GraphicsCaps& caps);
// Empty: every OpenGL ES device is accepted.
std::string CheckGPUSupported();

} // namespace Orvex
