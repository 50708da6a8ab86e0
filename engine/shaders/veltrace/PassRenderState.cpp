/*
 * Converts the parsed state of a pass to its runtime form and applies it to the graphics device.
 * ConvertPassState copies the state, notes the properties it refers to and makes a first set of
 * device state objects; AttachProgram then adds the GPU programs. Device states are cached by key
 * in one list, which GetDeviceStates fills and Apply searches. When a state depends on a property
 * the default sheet lacks, Apply derives the key from the current property values instead of using
 * the caller's. The pass holds one reference on each attached program and gives it back in Unload.
 */
#include "engine/shaders/veltrace/PassRenderState.h"

#include "engine/base/Hash.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/veltrace/Program.h"
#include "engine/shaders/veltrace/internal/PackedProgramValues.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "engine/shaders/veltrace/ShaderServices.h"

#include <algorithm>
#include <cstring>

namespace Orvex::Veltrace
{
namespace
{
// Accepts only ids with none of the tag bits set; -1 stands for "literal" and is ruled out first.
bool IsPlainID(int32_t id)
{
    return id != -1 && (static_cast<uint32_t>(id) & FastPropertyName::kTagMask) == 0;
}

// Drops the number beside a property reference, so {3, id 7} becomes {0, id 7}. Two references to
// one property then compare equal whatever number they were parsed with.
ValueRef Convert(const ValueRef& value)
{
    return value.id == -1 ? value : ValueRef{0.0f, value.id};
}

// The runtime order puts the comparison first, unlike the parser's, so the members can't be copied
// straight across.
RuntimeStencilOps ConvertStencil(const ParserStencilOps& ops)
{
    return {Convert(ops.comp), Convert(ops.pass), Convert(ops.fail), Convert(ops.zfail)};
}

// Turns a property value into an enum or mask within 0 to maximum. Properties can hold any float:
// with a maximum of 10, -1 gives 0, 2.9 gives 2 and 12 gives 10.
int Clamped(const ValueRef& value, const PropertySheet* sheet, int maximum)
{
    const float v = ResolveValue(value, sheet);
    if (v < 0.0f)
        return 0;
    return std::min(static_cast<int>(v), maximum);
}

// Compares references, not resolved values, so stencil operations that use a property are never
// the default, even if the property happens to hold the default number.
bool IsDefaultStencil(const RuntimeStencilOps& ops)
{
    return ops.comp == ValueRef::Literal(8) && ops.pass == ValueRef::Literal(0) && ops.fail == ValueRef::Literal(0) &&
           ops.zfail == ValueRef::Literal(0);
}

} // namespace

float ResolveValue(const ValueRef& value, const PropertySheet* sheet)
{
    return value.id == -1 ? value.value : PropertySheet::LookupFloat(sheet, value.id);
}

// A whole vector property wins over the four components, which are then not looked at.
ColorRGBAf ResolveColor(const RuntimeColor& color, const PropertySheet* sheet)
{
    if (color.vectorID != -1)
    {
        const Vector4f v = PropertySheet::LookupVector(sheet, color.vectorID);
        return {v.x, v.y, v.z, v.w};
    }
    return {ResolveValue(color.rgba[0], sheet), ResolveValue(color.rgba[1], sheet), ResolveValue(color.rgba[2], sheet),
            ResolveValue(color.rgba[3], sheet)};
}

RuntimeColor ConvertColor(const ColorRef& color)
{
    RuntimeColor result;
    // The components are reset to literals, so nothing later mistakes them for property references
    // of their own.
    if (color.vectorID != -1)
    {
        result.vectorID = color.vectorID;
        for (ValueRef& c : result.rgba)
            c = {0.0f, -1};
        return result;
    }
    for (int i = 0; i < 4; ++i)
        result.rgba[i] = Convert(color.rgba[i]);
    return result;
}

// The pass usage gets the id on each call, with its size, while the subshader list keeps each id
// once, in order of first use. Literals and tagged ids are left out.
void RecordReferencedProperty(int32_t id, int32_t size, std::vector<int32_t>& subShaderProperties,
                              PropertyUsage& passProperties)
{
    if (!IsPlainID(id))
        return;
    passProperties.Add(id, size);
    if (std::find(subShaderProperties.begin(), subShaderProperties.end(), id) == subShaderProperties.end())
        subShaderProperties.push_back(id);
}

// All fields must be converted before the device states are made at the end, because
// GetDeviceStates reads them from out. Only properties resolved directly in Apply are recorded
// here; those that shape the device state objects are gathered by CollectStateProperties.
void ConvertPassState(const ParserPassState& p, PassRenderState& out, std::vector<int32_t>& subShaderProperties,
                      PropertyUsage& passProperties)
{
    out.alphaTestReference = Convert(p.alphaTestReference);
    out.shininess = Convert(p.shininess);
    out.constantColor = ConvertColor(p.constantColor);
    out.materialDiffuse = ConvertColor(p.materialDiffuse);
    out.materialAmbient = ConvertColor(p.materialAmbient);
    out.materialSpecular = ConvertColor(p.materialSpecular);
    out.materialEmission = ConvertColor(p.materialEmission);
    out.stencilReference = Convert(p.stencilReference);
    out.lighting = p.lighting;
    out.separateSpecular = p.separateSpecular;
    out.fogStart = Convert(p.fogStart);
    out.fogEnd = Convert(p.fogEnd);
    out.fogDensity = Convert(p.fogDensity);
    out.fogColor = ConvertColor(p.fogColor);
    out.fogMode = p.fogMode;
    out.colorMaterialMode = p.colorMaterialMode;
    out.blendSrcColor = Convert(p.blendSrcColor);
    out.blendDstColor = Convert(p.blendDstColor);
    out.blendSrcAlpha = Convert(p.blendSrcAlpha);
    out.blendDstAlpha = Convert(p.blendDstAlpha);
    out.blendOpColor = Convert(p.blendOpColor);
    out.blendOpAlpha = Convert(p.blendOpAlpha);
    out.colorMask = Convert(p.colorMask);
    out.alphaTestFunction = Convert(p.alphaTestFunction);
    out.alphaToMask = Convert(p.alphaToMask);
    out.depthWrite = Convert(p.depthWrite);
    out.depthTest = Convert(p.depthTest);
    out.cullMode = Convert(p.cullMode);
    out.offsetUnits = Convert(p.offsetUnits);
    out.offsetFactor = Convert(p.offsetFactor);
    out.stencilReadMask = Convert(p.stencilReadMask);
    out.stencilWriteMask = Convert(p.stencilWriteMask);
    out.stencilOps = ConvertStencil(p.stencilOps);
    out.stencilOpsFront = ConvertStencil(p.stencilOpsFront);
    out.stencilOpsBack = ConvertStencil(p.stencilOpsBack);

    auto record = [&](const ValueRef& v, int size)
    { RecordReferencedProperty(v.id, size, subShaderProperties, passProperties); };
    auto recordColor = [&](const RuntimeColor& c)
    {
        // A whole colour counts as one 16-byte property; otherwise each component that refers to a
        // property counts as 4 bytes.
        if (c.vectorID != -1)
            RecordReferencedProperty(c.vectorID, 16, subShaderProperties, passProperties);
        else
            for (const ValueRef& v : c.rgba)
                record(v, 4);
    };
    record(out.shininess, 4);
    for (const RuntimeColor* c :
         {&out.constantColor, &out.materialDiffuse, &out.materialAmbient, &out.materialSpecular, &out.materialEmission})
        recordColor(*c);
    record(out.fogStart, 4);
    record(out.fogEnd, 4);
    record(out.fogDensity, 4);
    recordColor(out.fogColor);
    record(out.alphaTestReference, 4);
    record(out.stencilReference, 4);
    // Makes the record for key 0 with global property values. In a new pass it is the first in the
    // list, which IsBlendSupported inspects and Apply falls back to when no key matches.
    out.GetDeviceStates(0, &GetGlobalPropertySheet());
}

PassRenderState::PassRenderState()
{
    for (ValueRef* v : {&alphaTestReference, &shininess, &stencilReference, &fogStart, &fogEnd, &fogDensity})
        *v = ValueRef::Literal(0);
}

PassRenderState::~PassRenderState()
{
    Unload();
}

// Gives back the reference taken in AttachProgram. Clearing each slot lets this run again, as when
// the destructor follows an explicit call, without releasing twice.
void PassRenderState::Unload()
{
    for (Program*& program : programs)
    {
        if (program)
            program->Release();
        program = nullptr;
    }
}

// Makes the blend, depth, raster and stencil objects for one key, at most once. An existing key
// returns at once without looking at the sheet, so callers must use a different key for different
// property values. Without a device a record is still added, but its objects are not created.
void PassRenderState::GetDeviceStates(int key, const PropertySheet* sheet)
{
    for (const DeviceStateRecord& record : deviceStates)
        if (record.key == key)
            return;
    GfxDevice* device = GetGfxDevice();
    DeviceStateRecord record;
    record.key = key;
    GfxBlendState blend{};
    blend.srcBlend = Clamped(blendSrcColor, sheet, 10);
    blend.dstBlend = Clamped(blendDstColor, sheet, 10);
    blend.srcBlendAlpha = Clamped(blendSrcAlpha, sheet, 10);
    blend.dstBlendAlpha = Clamped(blendDstAlpha, sheet, 10);
    blend.blendOp = Clamped(blendOpColor, sheet, 20);
    blend.blendOpAlpha = Clamped(blendOpAlpha, sheet, 20);
    blend.renderTargetWriteMask = Clamped(colorMask, sheet, 15);
    blend.alphaTest = Clamped(alphaTestFunction, sheet, 8);
    blend.alphaToMask = ResolveValue(alphaToMask, sheet) != 0.0f;
    GfxDepthState depth{};
    depth.depthWrite = ResolveValue(depthWrite, sheet) != 0.0f;
    depth.depthFunc = Clamped(depthTest, sheet, 8);
    GfxRasterState raster{};
    raster.cullMode = Clamped(cullMode, sheet, 2);
    raster.depthBias = static_cast<int>(ResolveValue(offsetUnits, sheet));
    raster.slopeScaledDepthBias = ResolveValue(offsetFactor, sheet);
    GfxStencilState stencil{};
    // Going through int keeps the low 8 bits: 255 stays 255 and 256 becomes 0. A direct cast from
    // a float outside the byte range would be undefined.
    stencil.readMask = static_cast<uint8_t>(static_cast<int>(ResolveValue(stencilReadMask, sheet)));
    stencil.writeMask = static_cast<uint8_t>(static_cast<int>(ResolveValue(stencilWriteMask, sheet)));
    stencil.stencilFuncFront = stencil.stencilFuncBack = 8;
    RuntimeStencilOps front = stencilOpsFront;
    RuntimeStencilOps back = stencilOpsBack;
    // The general stencil block replaces the per-face one only on faces that are drawn. With back
    // culling it takes over the front and leaves the back operations as they were; with culling
    // off it takes over both. This needs the cull mode already resolved above.
    if (!IsDefaultStencil(stencilOps))
    {
        if (raster.cullMode == kCullBack || raster.cullMode == kCullOff)
            front = stencilOps;
        if (raster.cullMode == kCullFront || raster.cullMode == kCullOff)
            back = stencilOps;
    }
    // Stencil is enabled as soon as one face has operations of its own. A face left at the default
    // keeps comparison 8, set above, and its zeroed operations.
    if (!IsDefaultStencil(front))
    {
        stencil.stencilEnable = 1;
        stencil.stencilFuncFront = Clamped(front.comp, sheet, 8);
        stencil.stencilPassOpFront = Clamped(front.pass, sheet, 7);
        stencil.stencilFailOpFront = Clamped(front.fail, sheet, 7);
        stencil.stencilZFailOpFront = Clamped(front.zfail, sheet, 7);
    }
    if (!IsDefaultStencil(back))
    {
        stencil.stencilEnable = 1;
        stencil.stencilFuncBack = Clamped(back.comp, sheet, 8);
        stencil.stencilPassOpBack = Clamped(back.pass, sheet, 7);
        stencil.stencilFailOpBack = Clamped(back.fail, sheet, 7);
        stencil.stencilZFailOpBack = Clamped(back.zfail, sheet, 7);
    }
    if (device)
    {
        record.blend = device->CreateBlendState(blend);
        record.depth = device->CreateDepthState(depth);
        record.raster = device->CreateRasterState(raster);
        record.stencil = device->CreateStencilState(stencil);
    }
    deviceStates.push_back(record);
}

// Lists the properties that the device state objects depend on. The alpha test and stencil
// references are missing on purpose of the design: Apply passes them separately at bind time, so
// they need no new objects.
void PassRenderState::CollectStateProperties(const PropertySheet* defaults, std::vector<int32_t>& shaderList)
{
    stateProperties.clear();
    keyPerApply = false;
    const ValueRef* values[] = {&alphaTestFunction,
                                &blendSrcColor,
                                &blendDstColor,
                                &blendSrcAlpha,
                                &blendDstAlpha,
                                &colorMask,
                                &alphaToMask,
                                &blendOpColor,
                                &blendOpAlpha,
                                &depthWrite,
                                &depthTest,
                                &cullMode,
                                &offsetUnits,
                                &offsetFactor,
                                &stencilReadMask,
                                &stencilWriteMask,
                                &stencilOps.comp,
                                &stencilOps.pass,
                                &stencilOps.fail,
                                &stencilOps.zfail,
                                &stencilOpsFront.comp,
                                &stencilOpsFront.pass,
                                &stencilOpsFront.fail,
                                &stencilOpsFront.zfail,
                                &stencilOpsBack.comp,
                                &stencilOpsBack.pass,
                                &stencilOpsBack.fail,
                                &stencilOpsBack.zfail};
    for (const ValueRef* value : values)
    {
        if (!IsPlainID(value->id))
            continue;
        if (std::find(stateProperties.begin(), stateProperties.end(), value->id) == stateProperties.end())
            stateProperties.push_back(value->id);
        // The shader-wide list is shared between calls and only added to, while stateProperties
        // starts empty each time.
        if (std::find(shaderList.begin(), shaderList.end(), value->id) == shaderList.end())
            shaderList.push_back(value->id);
        // One property without a value in the defaults, or no defaults at all, is enough to make
        // Apply compute the key from current values.
        if (!defaults || !defaults->HasFloat(value->id))
            keyPerApply = true;
    }
}

// Returns the channels the program reads, or 0 when nothing was attached. An invalid program
// leaves the slot as it was but marks the pass, which makes IsBlendSupported fail. The caller
// keeps its own reference and must still release it.
uint32_t PassRenderState::AttachProgram(int type, Program* program)
{
    if (program == nullptr || type < 0 || type >= kProgramTypeCount)
        return 0;
    if (!program->IsValid())
    {
        hasUnusableProgram = true;
        return 0;
    }
    // Retain comes before Release so that attaching the program already in the slot can't drop its
    // last reference.
    program->Retain();
    if (programs[type])
        programs[type]->Release();
    programs[type] = program;
    return program->ChannelsRead();
}

// Tests the first device state record, so the answer reflects the property values in use when that
// record was made. With no record yet, only an unusable program makes it false.
bool PassRenderState::IsBlendSupported() const
{
    if (hasUnusableProgram)
        return false;
    if (deviceStates.empty())
        return true;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GfxBlendState& b = deviceStates.front().blend ? deviceStates.front().blend->sourceState : GfxBlendState{};
    // Concerns a source factor taken from the source colour or a destination factor taken from the
    // destination colour, which needs a device capability of its own.
    if ((b.srcBlend == kBlendSrcColor || b.srcBlend == kBlendOneMinusSrcColor || b.dstBlend == kBlendDstColor ||
         b.dstBlend == kBlendOneMinusDstColor) &&
        !caps.hasBlendSameSideColor)
        return false;
    if ((b.srcBlendAlpha != b.srcBlend || b.dstBlendAlpha != b.dstBlend || b.blendOpAlpha != b.blendOp) &&
        !caps.hasSeparateAlphaBlend)
        return false;
    // Operations 1 and 2 need subtract, 3 and 4 min/max, and 5 to 20 logic operations; 0 needs
    // nothing. The upper end matches the clamp in GetDeviceStates.
    for (int op : {b.blendOp, b.blendOpAlpha})
    {
        if ((op == 1 || op == 2) && !caps.hasBlendSubtract)
            return false;
        if ((op == 3 || op == 4) && !caps.hasBlendMinMax)
            return false;
        if (op >= 5 && op <= 20 && !caps.hasBlendLogicOps)
            return false;
    }
    return true;
}

bool PassRenderState::HasShadowVariants() const
{
    for (Program* program : programs)
        if (program && program->UsesShadowKeywords())
            return true;
    return false;
}

// Sends the whole pass to the device: fog, programs, lighting and material, colour, then the state
// objects. Returns the channel bindings of the vertex variant used, or null without a device or
// vertex variant. The pointer leads into a variant owned by a Program, possibly one of the error
// shader's, and must not outlive it.
const ChannelAssigns* PassRenderState::Apply(int key, const PropertySheet* sheet, void* shaderAsset)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return nullptr;
    // Fog mode -1 takes the scene's mode, and a resulting 0 disables fog. The fog properties are
    // looked up only when fog is on.
    const int mode = fogMode == -1 ? GetRenderLoopState().sceneFogMode : fogMode;
    if (mode != 0)
    {
        GfxFogParams fog;
        fog.mode = mode;
        fog.start = ResolveValue(fogStart, sheet);
        fog.end = ResolveValue(fogEnd, sheet);
        fog.density = ResolveValue(fogDensity, sheet);
        fog.color = ResolveColor(fogColor, sheet);
        device->EnableFog(fog);
    }
    else
        device->DisableFog();

    // Read once, so that all stages choose their variant for the same keyword set.
    const uint64_t keywords = GlobalShaderKeywords().Mask();
    SubProgram* variants[kProgramTypeCount] = {};
    for (int type = 0; type < kProgramTypeCount; ++type)
        if (programs[type])
            variants[type] = programs[type]->FindVariant(keywords);
    if (variants[kProgramVertex] == nullptr && variants[kProgramFragment] && variants[kProgramFragment]->program &&
        variants[kProgramFragment]->program->GetKind() == kGpuProgramGLSL)
    {
        // No variant for these keywords: draw with the error shader's first pass.
        for (SubProgram*& v : variants)
            v = nullptr;
        if (GetShaderServices().getDefaultRuntimeShader)
            if (RuntimeShader* error = GetShaderServices().getDefaultRuntimeShader())
                if (RuntimePass* pass = error->FirstPassOfActiveSubShader())
                    for (int type = 0; type < kProgramTypeCount; ++type)
                        if (Program* p = pass->renderState.programs[type]; p && p->VariantCount() > 0)
                            variants[type] = p->Variant(0);
        if (GetShaderServices().scheduleFallbackToDefault)
            GetShaderServices().scheduleFallbackToDefault(shaderAsset);
    }

    if (!device->IsThreadable())
        device->SetShadersMainThread();
    else
    {
        // These arrays are indexed by program type, so kShaderStageCount must not be smaller than
        // kProgramTypeCount. Stages without a variant stay null.
        GpuProgram* gpuPrograms[kShaderStageCount] = {};
        GpuProgramParameters* params[kShaderStageCount] = {};
        // Owns the packed bytes that values points to; it must live until SetShadersThreadable
        // returns.
        std::vector<uint8_t> buffers[kShaderStageCount];
        const uint8_t* values[kShaderStageCount] = {};
        for (int type = 0; type < kProgramTypeCount; ++type)
        {
            if (variants[type] == nullptr)
                continue;
            gpuPrograms[type] = variants[type]->program;
            params[type] = variants[type]->parameters.get();
            PackProgramValues(*params[type], sheet, buffers[type]);
            values[type] = buffers[type].data();
        }
        static_cast<GfxThreadableDevice*>(device)->SetShadersThreadable(gpuPrograms, params, values);
    }
    device->SetFFLighting(lighting, separateSpecular, colorMaterialMode);
    // The material is sent for fixed lighting and also whenever a vertex program runs, even with
    // lighting off.
    if (lighting || variants[kProgramVertex])
        device->SetMaterial(ResolveColor(materialAmbient, sheet), ResolveColor(materialDiffuse, sheet),
                            ResolveColor(materialSpecular, sheet), ResolveColor(materialEmission, sheet),
                            ResolveValue(shininess, sheet));
    device->SetColor(ResolveColor(constantColor, sheet));
    if (keyPerApply)
    {
        // Replaces the caller's key with a hash of the current values. The first use of a
        // combination creates a record and later ones find it, so the list grows with each new
        // combination. This must come before chosen is set, since adding a record can move the
        // list and leave the pointer dangling.
        key = static_cast<int>(HashFloatProperties(stateProperties, sheet));
        GetDeviceStates(key, sheet);
    }
    // The first record serves when no key matches.
    const DeviceStateRecord* chosen = deviceStates.empty() ? nullptr : &deviceStates.front();
    for (const DeviceStateRecord& record : deviceStates)
        if (record.key == key)
        {
            chosen = &record;
            break;
        }
    if (chosen)
    {
        // The alpha reference is resolved on each apply, so a change to it needs no new blend
        // object. The stencil reference below works the same way.
        device->SetBlendState(chosen->blend, ResolveValue(alphaTestReference, sheet));
        device->SetDepthState(chosen->depth);
        device->SetRasterState(chosen->raster);
        if (GetRenderLoopState().passStencilAllowed)
            device->SetStencilState(chosen->stencil, static_cast<int>(ResolveValue(stencilReference, sheet)));
    }
    return variants[kProgramVertex] ? &variants[kProgramVertex]->channels : nullptr;
}

// Looks up each id as a float and hashes the raw bytes, so the order of ids matters and must stay
// the same for keys to be comparable. A missing value takes part with whatever the lookup returns
// for it.
uint32_t HashFloatProperties(const std::vector<int32_t>& ids, const PropertySheet* sheet)
{
    std::vector<float> values;
    values.reserve(ids.size());
    for (int32_t id : ids)
        values.push_back(PropertySheet::LookupFloat(sheet, id));
    return ComputeMurmurHash2(values.data(), values.size() * sizeof(float), 0x9747b28c);
}

} // namespace Orvex::Veltrace
