#pragma once

#include "engine/base/math/Color.h"
#include "engine/base/math/Vector4.h"
#include "engine/gfx/FogMode.h"

#include <cstdint>

namespace Orvex
{
// The device's 32-bit texture handle; 0 means none.
using TextureID = int32_t;

enum TextureDimension
{
    kTexDimNone = 0,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
};

enum PrimitiveTopology
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

// Primitives drawn from `count` vertices or indices of a topology.
int GetPrimitiveCount(int count, int topology);

enum ShaderStage
{
    kShaderStageCount = 6,
    kShaderVertex = 1,
    kShaderFragment = 2,
};

enum ClearFlags
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

enum RendererType
{
    kRendererAnyProgram = 4,
    kRendererGLES20 = 8,
    kRendererGLES20Desktop = 10,
    kRendererGLES30 = 11,
};

enum CompareFunction
{
    kFuncDisabled = 0,
    kFuncNever,
    kFuncLess,
    kFuncEqual,
    kFuncLEqual,
    kFuncGreater,
    kFuncNotEqual,
    kFuncGEqual,
    kFuncAlways,
    kFuncCount
};

enum BlendMode
{
    kBlendZero = 0,
    kBlendOne,
    kBlendDstColor,
    kBlendSrcColor,
    kBlendOneMinusDstColor,
    kBlendSrcAlpha,
    kBlendOneMinusSrcColor,
    kBlendDstAlpha,
    kBlendOneMinusDstAlpha,
    kBlendSrcAlphaSaturate,
    kBlendOneMinusSrcAlpha,
    kBlendCount
};

enum BlendOp
{
    kBlendOpAdd = 0,
    kBlendOpSub,
    kBlendOpRevSub,
    kBlendOpMin,
    kBlendOpMax,
    kBlendOpCount
};

enum StencilOp
{
    kStencilOpKeep = 0,
    kStencilOpZero,
    kStencilOpReplace,
    kStencilOpIncrSat,
    kStencilOpDecrSat,
    kStencilOpInvert,
    kStencilOpIncrWrap,
    kStencilOpDecrWrap,
    kStencilOpCount
};

enum CullMode
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

enum TexGenMode
{
    kTexGenNone = 0,
    kTexGenSphereMap,
    kTexGenObject,
    kTexGenEyeLinear,
    kTexGenCubeReflect,
    kTexGenCubeNormal,
};

// Render-state descriptors: plain records compared byte for byte, so they
// are value-initialised (zero-filled) before their fields are set.
struct GfxBlendState
{
    int32_t srcBlend;
    int32_t dstBlend;
    int32_t srcBlendAlpha;
    int32_t dstBlendAlpha;
    int32_t blendOp;
    int32_t blendOpAlpha;
    int32_t renderTargetWriteMask; // bit 3 red, 2 green, 1 blue, 0 alpha
    int32_t alphaTest;             // CompareFunction
    int32_t alphaToMask;           // part of the key; no OpenGL ES effect
};

struct GfxDepthState
{
    uint8_t depthWrite;
    uint8_t padding[3];
    int32_t depthFunc; // CompareFunction; 0 turns the test off
};

struct GfxStencilState
{
    uint8_t stencilEnable;
    uint8_t readMask;
    uint8_t writeMask;
    uint8_t padding;
    int32_t stencilFuncFront;
    int32_t stencilPassOpFront;
    int32_t stencilFailOpFront;
    int32_t stencilZFailOpFront;
    int32_t stencilFuncBack;
    int32_t stencilPassOpBack;
    int32_t stencilFailOpBack;
    int32_t stencilZFailOpBack;
};

struct GfxRasterState
{
    int32_t cullMode;
    int32_t depthBias;
    float slopeScaledDepthBias;
};

// The device objects made from them; they live as long as the device.
struct DeviceBlendState
{
    GfxBlendState sourceState;
};

struct DeviceDepthState
{
    GfxDepthState sourceState;
    uint32_t glFunc;
};

struct DeviceStencilState
{
    GfxStencilState sourceState;
    // front func, fail, depth-fail, pass; then the same for back faces
    uint32_t glValues[8];
};

struct DeviceRasterState
{
    GfxRasterState sourceState;
};

struct GfxFogParams
{
    int32_t mode = kFogDisabled;
    ColorRGBAf color;
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

struct GfxVertexLight
{
    Vector4f position; // the direction for directional lights
    Vector4f spotDirection;
    ColorRGBAf color;
    float range;
    float quadAtten;
    float spotAngle; // degrees; 0 or less: not a spot light
    int32_t type;    // 1 directional
};

enum LightType
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
};

// What a texture unit gets for one draw.
struct TextureBindingData
{
    TextureID textureID;
    int32_t reserved;
    float bias;
    uint16_t flags; // bits 0-3 dimension, 4-7 texgen mode (signed), bit 8 identity matrix
    uint8_t spare[2];
    float matrix[16];

    int Dimension() const { return flags & 0xF; }
    int TexGen() const
    {
        return static_cast<int>(static_cast<int8_t>(static_cast<uint8_t>((flags >> 4) & 0xF) << 4) >> 4);
    }
    bool IdentityMatrix() const { return (flags & 0x100) != 0; }
};
static_assert(sizeof(TextureBindingData) == 80);

// A render target as render textures, cameras and the display hold it; the
// device makes, selects and destroys it and no one else touches OpenGL
// framebuffers.
struct RenderSurfaceBase
{
    enum Flags : uint32_t
    {
        kGenerateMips = 1u << 1,
        kSRGB = 1u << 2,
        kShadowCompare = 1u << 3,
        kAutoGenerateMips = 1u << 7, // with kGenerateMips: when the target is left
    };

    TextureID textureID; // 0: a plain renderbuffer
    int32_t width;
    int32_t height;
    int32_t samples; // 1 single-sampled
    uint32_t flags;
    uint8_t colorSurface; // 1 colour, 0 depth
    uint8_t backBuffer;   // belongs to the display; never destroyed through the device
    uint8_t shouldDiscard;
    uint8_t shouldClear;
};

// Depth formats of depth surfaces.
enum DepthBufferFormat
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
};

} // namespace Orvex
