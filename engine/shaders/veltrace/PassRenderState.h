#pragma once

// The run-time render state of a pass: values that may refer to material
// properties, the device state objects made from them (cached per set of
// property values), the pass's GPU programs, and applying all of it.

#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/shaders/veltrace/ParseTree.h"

#include <vector>

namespace Orvex
{
class ChannelAssigns;
struct PropertyUsage;
} // namespace Orvex

namespace Orvex::Veltrace
{
class Program;
class PropertySheet;

struct RuntimeColor
{
    ValueRef rgba[4];
    int32_t vectorID = -1;
};

struct DeviceStateRecord
{
    int32_t key = 0;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
    const DeviceStencilState* stencil = nullptr;
};

// Compare function first: compare, pass, fail, depth-fail.
struct RuntimeStencilOps
{
    ValueRef comp = ValueRef::Literal(8), pass, fail, zfail;
};

class PassRenderState
{
public:
    PassRenderState();
    ~PassRenderState();
    PassRenderState(const PassRenderState&) = delete;
    PassRenderState& operator=(const PassRenderState&) = delete;

    void GetDeviceStates(int key, const PropertySheet* sheet);
    void CollectStateProperties(const PropertySheet* defaults, std::vector<int32_t>& shaderList);
    // The program's channel mask, 0 when nothing was attached.
    uint32_t AttachProgram(int type, Program* program);
    bool IsBlendSupported() const;
    bool HasShadowVariants() const;
    // The channel assignments of the chosen vertex variant, or null.
    const ChannelAssigns* Apply(int key, const PropertySheet* sheet, void* shaderAsset);
    void Unload();

    std::vector<DeviceStateRecord> deviceStates;
    ValueRef alphaTestReference, shininess;
    RuntimeColor constantColor, materialDiffuse, materialAmbient, materialSpecular, materialEmission;
    ValueRef stencilReference;
    bool lighting = false, separateSpecular = false;
    ValueRef fogStart, fogEnd, fogDensity;
    RuntimeColor fogColor;
    int32_t fogMode = -1;
    int32_t colorMaterialMode = 0;
    Program* programs[kProgramTypeCount] = {};
    bool hasUnusableProgram = false;
    std::vector<int32_t> stateProperties;
    bool keyPerApply = false;
    // The 28 state-object values.
    ValueRef blendSrcColor, blendDstColor, blendSrcAlpha, blendDstAlpha, blendOpColor, blendOpAlpha;
    ValueRef colorMask, alphaTestFunction, alphaToMask, depthWrite, depthTest, cullMode, offsetUnits, offsetFactor;
    ValueRef stencilReadMask, stencilWriteMask;
    RuntimeStencilOps stencilOps, stencilOpsFront, stencilOpsBack;
};

RuntimeColor ConvertColor(const ColorRef& color);
// Records referenced properties into the subshader list and the pass's usage.
void ConvertPassState(const ParserPassState& parsed, PassRenderState& out, std::vector<int32_t>& subShaderProperties,
                      PropertyUsage& passProperties);
// Plain property IDs only; `size` is the packed size of the value.
void RecordReferencedProperty(int32_t id, int32_t size, std::vector<int32_t>& subShaderProperties,
                              PropertyUsage& passProperties);
// MurmurHash2 of the current float values of `ids` over the sheet.
uint32_t HashFloatProperties(const std::vector<int32_t>& ids, const PropertySheet* sheet);
float ResolveValue(const ValueRef& value, const PropertySheet* sheet);
ColorRGBAf ResolveColor(const RuntimeColor& color, const PropertySheet* sheet);

} // namespace Orvex::Veltrace
