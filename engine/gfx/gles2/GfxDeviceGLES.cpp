/*
 * Turns the engine's blend, depth, stencil, raster, viewport, scissor and clear requests into
 * OpenGL ES calls, and skips many calls whose values the context already holds. Descriptors become
 * cached state objects with one object per distinct descriptor, so the setters can often compare
 * pointers before they compare values. The member fields shadow the context: any code here that
 * changes OpenGL directly must also update the matching shadow or mark it unknown, or a later
 * setter will wrongly skip its call. InvalidateState resets those shadows, and both the
 * constructor and the recovery of shared buffers go through it. Clears need open write masks, so
 * they either change the recorded state or put the masks back.
 */
#include "engine/gfx/gles2/GfxDeviceGLES.h"

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/HostServices.h"
#include "engine/gfx/gles2/DynamicGLES2VBO.h"
#include "engine/gfx/gles2/FixedFunctionProgramGLES.h"
#include "engine/gfx/gles2/GLES2VBO.h"
#include "engine/gfx/gles2/GlslGpuProgramGLES.h"
#include "engine/gfx/gles2/RenderSurfaceGLES.h"
#include "engine/gfx/gles2/VertexAttributesGLES2.h"

#include <GLES2/gl2ext.h>

namespace Orvex
{
namespace
{

// These tables are indexed by the engine's own codes, so the order of entries must follow the
// engine enumerations. Entry 0 doubles as the fallback that Translate uses for codes outside the
// table.
const GLenum kCompareFunctions[kFuncCount] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                              GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kBlendFactors[kBlendCount] = {GL_ZERO,
                                           GL_ONE,
                                           GL_DST_COLOR,
                                           GL_SRC_COLOR,
                                           GL_ONE_MINUS_DST_COLOR,
                                           GL_SRC_ALPHA,
                                           GL_ONE_MINUS_SRC_COLOR,
                                           GL_DST_ALPHA,
                                           GL_ONE_MINUS_DST_ALPHA,
                                           GL_SRC_ALPHA_SATURATE,
                                           GL_ONE_MINUS_SRC_ALPHA};
const GLenum kBlendOps[kBlendOpCount] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT,
                                         GL_MAX_EXT};
const GLenum kStencilOps[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                             GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
const GLenum kAlphaTestEnable = 0x0BC0; // GL_ALPHA_TEST of the QCOM extension

// A code outside the table, negative ones included, yields entry 0 instead of reading past the
// array: GL_ALWAYS for comparisons, GL_ZERO for blend factors, GL_FUNC_ADD for blend equations and
// GL_KEEP for stencil operations.
GLenum Translate(const GLenum* table, int count, int code)
{
    return code >= 0 && code < count ? table[code] : table[0];
}

// Returns the one object stored for a descriptor and runs make only when the map has none yet. The
// map keeps ownership, and its nodes do not move on later insertions, so the raw pointer stays
// valid as long as the entry does. Equal descriptors give the same pointer, which is what lets the
// setters detect an unchanged state by address.
template <typename Map, typename Descriptor, typename Make>
auto* FindOrCreate(Map& map, const Descriptor& descriptor, Make make)
{
    auto it = map.find(descriptor);
    if (it == map.end())
        it = map.emplace(descriptor, make()).first;
    return it->second.get();
}

} // namespace

GfxDeviceGLES::GfxDeviceGLES(int renderer, const char* creationMessage)
{
    // Hands out the address of a member, so the slot must be cleared again before this object goes
    // away; the destructor does that.
    SetCurrentGlProgramSlot(&m_CurrentGlProgram);
    PrintConsole("%s", creationMessage);
    m_Surfaces = std::make_unique<RenderSurfacesGLES>(*this);
    SetBackBufferColorSurface(m_Surfaces->GetBackBufferColorSurface());
    SetBackBufferDepthSurface(m_Surfaces->GetBackBufferDepthSurface());
    m_World.SetIdentity();
    m_Projection.SetIdentity();
    m_WorldView.SetIdentity();
    for (TextureUnit& unit : m_Textures)
        unit.Invalidate();
    // Virtual calls made from here during construction reach this class's versions, not the
    // overrides of a derived device, whose part does not exist yet.
    InvalidateState();
    m_Renderer = renderer;
    m_IsThreadable = true;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    m_CurrentBlendState = nullptr;
    m_CurrentStencilState = nullptr;
    m_CurrentRasterState = nullptr;
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    // Generated programs belong to this context; a later device must not see their names.
    GetFixedFunctionCache().Clear();
    ForgetSharedGlslPrograms();
    // The slot points at a member of this object and would dangle after destruction.
    SetCurrentGlProgramSlot(nullptr);
    // Buffers the owners forgot go with the device.
    while (m_VBORegistry != nullptr)
        DeleteVBO(m_VBORegistry);
}

void GfxDeviceGLES::TextureUnit::Invalidate()
{
    // The matrix and identityMatrix are reset together so that they agree, while the -1 values
    // mark bindings, combiners and texgen as unknown.
    matrix.SetIdentity();
    envColor = kUnsetColor;
    unused = 1000000.0f;
    boundName = -1;
    combColor = combAlpha = -1;
    dimension = 0;
    texGen = -1;
    identityMatrix = true;
    projected = false;
    needsPosition = needsNormal = false;
}

const DeviceDepthState* GfxDeviceGLES::DefaultDepthState(bool write)
{
    // Going through CreateDepthState gives a cached pointer that SetDepthState can later compare
    // with. kFuncDisabled stands for the depth test being off, so only the write flag differs
    // between the two variants.
    GfxDepthState state{};
    state.depthWrite = write ? 1 : 0;
    state.depthFunc = kFuncDisabled;
    return CreateDepthState(state);
}

// Makes the shadow state distrust the context. Most fields get a value that no ordinary request
// carries, such as -1, so the next setter sees a difference and issues its call. Front face and
// depth are handled the other way round: OpenGL is set to a known state here and the shadow
// records exactly that.
void GfxDeviceGLES::InvalidateState()
{
    BindPendingRenderTargets();
    if (GetGraphicsCaps().maxVertexAttribs > 0)
        DisableAllVertexAttributes();
    m_FogParams.mode = kFogUnknown;
    m_FogParams.color = kUnsetColor;
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

    m_Blending = m_SrcBlend = m_DstBlend = m_SrcBlendAlpha = m_DstBlendAlpha = -1;
    m_BlendOp = m_BlendOpAlpha = -1;
    m_ColorWriteMask = -1;
    m_AlphaFunc = -1;
    m_AlphaRef = -1.0f;
    m_Culling = -1;
    // A request for zero bias also differs from this marker, so the first raster state after a
    // reset sends its offset and turns the polygon offset off explicitly.
    m_PolygonOffsetFactor = m_PolygonOffsetUnits = -1000.0f;
    m_StencilRef = -1;
    m_ScissorEnabled = -1;
    for (int i = 0; i < 4; ++i)
        m_Viewport[i] = m_ScissorRect[i] = 0;
    m_Normalization = -1;
    m_OddNegativeScale = false;

    for (TextureUnit& unit : m_Textures)
        unit.Invalidate();
    m_TextureUnitsInUse = 0;
    m_FixedFunctionStages = 0;
    m_ActiveTextureUnit = -1;
    m_TexGenPositionMask = m_TexGenNormalMask = 0;
    // With no active program the device counts as fixed-function until shaders are set again, and
    // a program name of -1 matches no real program.
    m_ActiveProgram = nullptr;
    m_ActiveParams = nullptr;
    m_ActiveValues.clear();
    m_CurrentGlProgram = -1;
    for (int& type : m_LightTypes)
        type = kLightDirectional;
    m_ActiveLights = 0;
    m_ColorMaterial = 255;
    m_Lighting = false;
    m_SeparateSpecular = false;
    for (ColorRGBAf* colour : {&m_FFDiffuse, &m_FFAmbient, &m_FFSpecular, &m_FFEmissive, &m_Ambient, &m_Color})
        *colour = kUnsetColor;
    m_Shininess = -1.0f;
    for (int attribute = 0; attribute < GetGraphicsCaps().maxVertexAttribs; ++attribute)
        gl().DisableVertexAttribArray(static_cast<GLuint>(attribute));

    // The odd-scale flag was reset above but the user backface mode was not, so the winding is
    // sent again to match: GL_CW normally, GL_CCW while user backface mode is on.
    ApplyFrontFace();
    m_TransformDirty = 7;

    // SetDepthState works from the difference to the previous state, so the recorded object and
    // the three calls below must describe the same thing: test off, writes off. The comparison
    // function has no effect while the test is off, and a new one is sent when the test is turned
    // on.
    m_CurrentDepthState = DefaultDepthState(false);
    gl().DepthFunc(GL_NEVER);
    gl().Disable(GL_DEPTH_TEST);
    gl().DepthMask(GL_FALSE);

    BuiltinShaderParamValues& values = m_BuiltinParamValues;
    // Walks the parameter indices from emission to shininess, so these constants must stay
    // consecutive. The loop over the eight texture colours below depends on the same.
    for (int index = kBuiltinFrontMaterialEmission; index <= kBuiltinFrontMaterialShininess; ++index)
        values.SetVector(index, 1, 1, 1, 1);
    values.SetVector(kBuiltinAlphaTestReference, 0, 0, 0, 0);
    values.SetVector(kBuiltinFogColor, 0, 0, 0, 0);
    values.SetVector(kBuiltinFogParams, 0, 0, 0, 0);
    values.SetVector(kBuiltinFFColor, 1, 1, 1, 1);
    for (int unit = 0; unit < 8; ++unit)
        values.SetVector(kBuiltinTextureEnvColor0 + unit, 0, 0, 0, 0);
}

DeviceBlendState* GfxDeviceGLES::CreateBlendState(const GfxBlendState& state)
{
    return FindOrCreate(m_BlendStates, state,
                        [&] { return std::make_unique<DeviceBlendState>(DeviceBlendState{state}); });
}

DeviceDepthState* GfxDeviceGLES::CreateDepthState(const GfxDepthState& state)
{
    return FindOrCreate(m_DepthStates, state,
                        [&]
                        {
                            // The OpenGL comparison is translated once here, so SetDepthState can
                            // pass glFunc on directly.
                            return std::make_unique<DeviceDepthState>(
                                DeviceDepthState{state, Translate(kCompareFunctions, kFuncCount, state.depthFunc)});
                        });
}

DeviceStencilState* GfxDeviceGLES::CreateStencilState(const GfxStencilState& state)
{
    return FindOrCreate(
        m_StencilStates, state,
        [&]
        {
            auto object = std::make_unique<DeviceStencilState>();
            object->sourceState = state;
            // Each row is ordered as function, stencil fail, depth fail, pass, which is the order
            // SetStencilState hands the values to OpenGL. Front values land in glValues 0 to 3 and
            // back values in 4 to 7; the back depth-fail operation, for example, is side 1, op 2,
            // so index 1 * 4 + 2 = 6.
            const int32_t sides[2][4] = {
                {state.stencilFuncFront, state.stencilFailOpFront, state.stencilZFailOpFront, state.stencilPassOpFront},
                {state.stencilFuncBack, state.stencilFailOpBack, state.stencilZFailOpBack, state.stencilPassOpBack}};
            for (int side = 0; side < 2; ++side)
            {
                object->glValues[side * 4] = Translate(kCompareFunctions, kFuncCount, sides[side][0]);
                for (int op = 1; op < 4; ++op)
                    object->glValues[side * 4 + op] = Translate(kStencilOps, kStencilOpCount, sides[side][op]);
            }
            return object;
        });
}

DeviceRasterState* GfxDeviceGLES::CreateRasterState(const GfxRasterState& state)
{
    return FindOrCreate(m_RasterStates, state,
                        [&] { return std::make_unique<DeviceRasterState>(DeviceRasterState{state}); });
}

// Works in two levels: the state pointer decides whether the blend part is looked at, then each
// group of values is compared with its shadow before a call is made. A null state only forgets the
// current one and leaves OpenGL as it is, so the next real state takes the full path.
void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (state == m_CurrentBlendState && alphaRef == m_AlphaRef)
        return;
    // Must be taken before the pointer is overwritten. When only the alpha reference changed, the
    // blend part is skipped and just the alpha test is updated.
    const bool sameBlend = state == m_CurrentBlendState;
    m_CurrentBlendState = state;
    if (state == nullptr)
        return;
    const GfxBlendState& desc = state->sourceState;
    if (!sameBlend)
    {
        const GraphicsCaps& caps = GetGraphicsCaps();
        const int src = static_cast<int>(Translate(kBlendFactors, kBlendCount, desc.srcBlend));
        const int dst = static_cast<int>(Translate(kBlendFactors, kBlendCount, desc.dstBlend));
        const int srcAlpha = static_cast<int>(Translate(kBlendFactors, kBlendCount, desc.srcBlendAlpha));
        const int dstAlpha = static_cast<int>(Translate(kBlendFactors, kBlendCount, desc.dstBlendAlpha));
        const int op = static_cast<int>(Translate(kBlendOps, kBlendOpCount, desc.blendOp));
        const int opAlpha = static_cast<int>(Translate(kBlendOps, kBlendOpCount, desc.blendOpAlpha));
        // Factors one and zero give source * 1 + destination * 0, which is the source itself, so
        // blending can be switched off.
        const bool blendOff = src == GL_ONE && dst == GL_ZERO && srcAlpha == GL_ONE && dstAlpha == GL_ZERO;

        // Render-texture surfaces (which could turn the mask off) belong to
        // the render-target code; the back buffer never needs it.
        const int mask = EffectiveColorWriteMask(desc.renderTargetWriteMask);
        if (mask != m_ColorWriteMask)
        {
            // The bits are red 8, green 4, blue 2 and alpha 1. A mask of 14, for example, writes
            // the three colours and leaves alpha untouched.
            gl().ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
            m_ColorWriteMask = mask;
        }
        if (blendOff)
        {
            // The factor and equation shadows are left alone because OpenGL keeps those values
            // while blending is disabled. Enabling it again with the same factors then needs only
            // the enable call.
            if (m_Blending != 0)
            {
                gl().Disable(GL_BLEND);
                m_Blending = 0;
            }
        }
        else
        {
            if (src != m_SrcBlend || dst != m_DstBlend || srcAlpha != m_SrcBlendAlpha || dstAlpha != m_DstBlendAlpha)
            {
                gl().BlendFuncSeparate(static_cast<GLenum>(src), static_cast<GLenum>(dst),
                                       static_cast<GLenum>(srcAlpha), static_cast<GLenum>(dstAlpha));
                m_SrcBlend = src;
                m_DstBlend = dst;
                m_SrcBlendAlpha = srcAlpha;
                m_DstBlendAlpha = dstAlpha;
            }
            if (op != m_BlendOp || opAlpha != m_BlendOpAlpha)
            {
                // Minimum and maximum equations depend on a capability. Without it neither OpenGL
                // nor the shadow changes, so the shadow still names the equation that is really in
                // force.
                const bool minMax = desc.blendOp >= kBlendOpMin || desc.blendOpAlpha >= kBlendOpMin;
                if (!minMax || caps.hasBlendMinMax)
                {
                    gl().BlendEquationSeparate(static_cast<GLenum>(op), static_cast<GLenum>(opAlpha));
                    m_BlendOp = op;
                    m_BlendOpAlpha = opAlpha;
                }
            }
            if (m_Blending != 1)
            {
                gl().Enable(GL_BLEND);
                m_Blending = 1;
            }
        }
    }
    // Runs even when the blend object is unchanged, because the reference may differ. It also
    // stores the m_AlphaRef that the early return above compares with.
    ApplyBlendAlphaTest(desc.alphaTest, alphaRef);
}

void GfxDeviceGLES::ApplyBlendAlphaTest(int alphaTest, float alphaRef)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // With the workaround active, a "greater" test with a very small reference is treated as no
    // test: 0.005 disables it, 0.5 keeps it. A float 0.01 is slightly below the double 0.01, so it
    // counts as small too.
    if (caps.alphaTestGreaterWorkaround && alphaTest == kFuncGreater && static_cast<double>(alphaRef) <= 0.01)
        alphaTest = kFuncDisabled;
    const GlesEntryPoints& entryPoints = GetGlesEntryPoints();
    // The fixed alpha test is not part of OpenGL ES 2.0, so it is used only when the extension is
    // reported and its entry point was loaded.
    if (caps.hasQCOMAlphaTest && entryPoints.glAlphaFuncQCOM != nullptr &&
        (alphaTest != m_AlphaFunc || alphaRef != m_AlphaRef))
    {
        if (alphaTest != kFuncDisabled)
        {
            entryPoints.glAlphaFuncQCOM(Translate(kCompareFunctions, kFuncCount, alphaTest), alphaRef);
            gl().Enable(kAlphaTestEnable);
        }
        else
            gl().Disable(kAlphaTestEnable);
    }
    // Shaders read the reference through "_glesAlphaTestReference".
    m_AlphaFunc = static_cast<int8_t>(alphaTest);
    // Stored whether or not the extension exists, since GetAlphaRef and the early return in
    // SetBlendState read it.
    m_AlphaRef = alphaRef;
}

// Sends only the difference between the old and new descriptor. Going from disabled to a
// comparison enables the test and sets the function, going between two comparisons sets only the
// function, and going to disabled just turns the test off. A null state is ignored and the current
// one stays.
void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    if (state == nullptr || state == m_CurrentDepthState)
        return;
    const DeviceDepthState* previous = m_CurrentDepthState;
    // -1 stands for "no known state", which differs from the real functions and so forces the test
    // to be enabled or disabled explicitly.
    const int oldFunc = previous != nullptr ? previous->sourceState.depthFunc : -1;
    const int newFunc = state->sourceState.depthFunc;
    if (oldFunc != newFunc)
    {
        if (newFunc != kFuncDisabled)
        {
            if (oldFunc == kFuncDisabled || oldFunc == -1)
                gl().Enable(GL_DEPTH_TEST);
            gl().DepthFunc(state->glFunc);
        }
        else
            gl().Disable(GL_DEPTH_TEST);
    }
    if (previous == nullptr || previous->sourceState.depthWrite != state->sourceState.depthWrite)
        gl().DepthMask(state->sourceState.depthWrite ? GL_TRUE : GL_FALSE);
    m_CurrentDepthState = state;
}

// The reference value is not part of the cached object, so both object and reference must match
// for the call to be skipped. As with blending, null only forgets the current state, and the next
// real one is sent in full.
void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_CurrentStencilState && stencilRef == m_StencilRef)
        return;
    m_CurrentStencilState = state;
    if (state == nullptr)
        return;
    const GfxStencilState& desc = state->sourceState;
    if (desc.stencilEnable)
        gl().Enable(GL_STENCIL_TEST);
    else
        gl().Disable(GL_STENCIL_TEST);
    const uint32_t* v = state->glValues;
    if (GetGraphicsCaps().hasSeparateStencil)
    {
        gl().StencilFuncSeparate(GL_FRONT, v[0], stencilRef, desc.readMask);
        gl().StencilOpSeparate(GL_FRONT, v[1], v[2], v[3]);
        gl().StencilFuncSeparate(GL_BACK, v[4], stencilRef, desc.readMask);
        gl().StencilOpSeparate(GL_BACK, v[5], v[6], v[7]);
    }
    else
    {
        // Without separate stencil support the front values apply to both faces and the back
        // values are not used.
        gl().StencilFunc(v[0], stencilRef, desc.readMask);
        gl().StencilOp(v[1], v[2], v[3]);
    }
    // The write mask is shared by both faces. Clear changes it too, and therefore drops the
    // recorded stencil state so that this line runs again.
    gl().StencilMask(desc.writeMask);
    m_StencilRef = stencilRef;
}

// Unlike the other setters this one does not return early on an equal pointer; culling and depth
// bias are each compared by value with their shadows.
void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state)
{
    m_CurrentRasterState = state;
    if (state == nullptr)
        return;
    const GfxRasterState& desc = state->sourceState;
    if (desc.cullMode != m_Culling)
    {
        // Any mode other than back or front turns culling off.
        if (desc.cullMode == kCullBack || desc.cullMode == kCullFront)
        {
            gl().CullFace(desc.cullMode == kCullBack ? GL_BACK : GL_FRONT);
            gl().Enable(GL_CULL_FACE);
        }
        else
            gl().Disable(GL_CULL_FACE);
        m_Culling = desc.cullMode;
    }
    const float factor = desc.slopeScaledDepthBias;
    const float units = static_cast<float>(desc.depthBias);
    if (factor != m_PolygonOffsetFactor || units != m_PolygonOffsetUnits)
    {
        gl().PolygonOffset(factor, units);
        // The offset is enabled only if at least one of the two terms is not zero.
        if (factor == 0.0f && units == 0.0f)
            gl().Disable(GL_POLYGON_OFFSET_FILL);
        else
            gl().Enable(GL_POLYGON_OFFSET_FILL);
        m_PolygonOffsetFactor = factor;
        m_PolygonOffsetUnits = units;
    }
}

// Sends the winding without checking a shadow, so its callers test for a change first. Two flips
// cancel out: with both flags set the result is GL_CW again.
void GfxDeviceGLES::ApplyFrontFace()
{
    // Front faces are clockwise unless exactly one flip applies.
    gl().FrontFace(m_OddNegativeScale != m_UserBackface ? GL_CCW : GL_CW);
}

void GfxDeviceGLES::SetUserBackfaceMode(bool enable)
{
    if (enable == m_UserBackface)
        return;
    m_UserBackface = enable;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetNormalizationBackface(int mode, bool oddNegativeScale)
{
    // The mode is only recorded here and read back through GetNormalizationMode. It is stored
    // before the early return because it can change while the scale sign stays the same.
    m_Normalization = mode;
    if (oddNegativeScale == m_OddNegativeScale)
        return;
    m_OddNegativeScale = oddNegativeScale;
    ApplyFrontFace();
}

// OpenGL clears obey the write masks, so each buffer's mask is opened first and the recorded state
// is changed to match. The draw state is not put back; the next setters must do that. The scissor
// test is left alone, so an enabled scissor limits the cleared area.
void GfxDeviceGLES::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    BindPendingRenderTargets();
    GLbitfield bits = 0;
    // A depth-only target takes no colour.
    if (!ActiveTargetHasColor())
        clearFlags &= ~static_cast<uint32_t>(kGfxClearColor);
    if (clearFlags & kGfxClearColor)
    {
        if (m_ColorWriteMask != 15)
        {
            gl().ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_ColorWriteMask = 15;
            // The next SetBlendState must not be skipped for an equal pointer, or the mask the
            // material asked for would stay fully open.
            m_CurrentBlendState = nullptr;
        }
        gl().ClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth)
    {
        // Records precisely what the following calls establish, test off and writes on, so the
        // next SetDepthState computes its difference from the truth.
        m_CurrentDepthState = DefaultDepthState(true);
        gl().DepthFunc(GL_NEVER);
        gl().Disable(GL_DEPTH_TEST);
        gl().DepthMask(GL_TRUE);
        gl().ClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearStencil)
    {
        // The stencil test and mask are overwritten here, so the old state object no longer
        // describes the context and is forgotten together with its reference.
        m_CurrentStencilState = nullptr;
        m_StencilRef = -1;
        gl().Disable(GL_STENCIL_TEST);
        gl().StencilMask(255);
        gl().ClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // The bits may be zero, for instance when only colour was requested on a depth-only target.
    // OpenGL then clears nothing.
    gl().Clear(bits);
}

// Opens only the masks that are not known to be open, clears, and restores them from the recorded
// states, leaving the current state pointers untouched. This lets it run after a draw's state has
// been set, where Clear would disturb depth, stencil and blending.
void GfxDeviceGLES::ClearKeepingDrawState(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    BindPendingRenderTargets();
    if (!ActiveTargetHasColor())
        clearFlags &= ~static_cast<uint32_t>(kGfxClearColor);
    // A mask the device does not know is left as the clear set it, and known from then on.
    const bool scissored = m_ScissorEnabled != 0;
    // An unknown scissor state (-1) is treated as enabled, because a scissor left on would cut the
    // clear short.
    if (scissored)
        gl().Disable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    // Also true for an unknown mask of -1, so the mask is opened in that case too.
    const bool colorMasked = (clearFlags & kGfxClearColor) != 0 && m_ColorWriteMask != 15;
    if (clearFlags & kGfxClearColor)
    {
        if (colorMasked)
            gl().ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl().ClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // True only when a known state has depth writes off. That is the one case in which the mask
    // must be closed again; with no known state it is opened and left open.
    const bool depthKept = m_CurrentDepthState != nullptr && !m_CurrentDepthState->sourceState.depthWrite;
    if (clearFlags & kGfxClearDepth)
    {
        if (m_CurrentDepthState == nullptr || depthKept)
            gl().DepthMask(GL_TRUE);
        gl().ClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    const DeviceStencilState* stencilState = m_CurrentStencilState;
    const bool stencilKept = stencilState != nullptr && stencilState->sourceState.writeMask != 255;
    if (clearFlags & kGfxClearStencil)
    {
        if (stencilState == nullptr || stencilKept)
            gl().StencilMask(255);
        gl().ClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    gl().Clear(bits);
    if (colorMasked)
    {
        // A known mask is put back: 14 is opened for the clear and returns to 14. An unknown one
        // stays open and is recorded as 15.
        if (m_ColorWriteMask >= 0)
        {
            const int mask = m_ColorWriteMask;
            gl().ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        }
        else
            m_ColorWriteMask = 15;
    }
    if ((clearFlags & kGfxClearDepth) && depthKept)
        gl().DepthMask(GL_FALSE);
    if ((clearFlags & kGfxClearStencil) && stencilKept)
        gl().StencilMask(stencilState->sourceState.writeMask);
    // A scissor known to be on is enabled again. One that was unknown has really been disabled
    // above, so it is now recorded as off.
    if (m_ScissorEnabled == 1)
        gl().Enable(GL_SCISSOR_TEST);
    else if (scissored)
        m_ScissorEnabled = 0;
}

// Keeps two copies: m_Viewport answers GetViewport and is zeroed by InvalidateState, while the
// saved copy survives that and is applied when a framebuffer is bound. With no target bound, the
// OpenGL call is left to that later moment.
void GfxDeviceGLES::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    m_SavedViewport[0] = x;
    m_SavedViewport[1] = y;
    m_SavedViewport[2] = width;
    m_SavedViewport[3] = height;
    if (IsRenderTargetBound())
        gl().Viewport(x, y, width, height);
}

void GfxDeviceGLES::GetViewport(int outRect[4]) const
{
    for (int i = 0; i < 4; ++i)
        outRect[i] = m_Viewport[i];
}

void GfxDeviceGLES::SetScissorRect(int x, int y, int width, int height)
{
    // Enabling goes to OpenGL at once, whereas the rectangle below waits for a bound target just
    // as the viewport does.
    if (m_ScissorEnabled != 1)
    {
        gl().Enable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 1;
    }
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
    m_SavedScissor[0] = x;
    m_SavedScissor[1] = y;
    m_SavedScissor[2] = width;
    m_SavedScissor[3] = height;
    if (IsRenderTargetBound())
        gl().Scissor(x, y, width, height);
}

void GfxDeviceGLES::DisableScissor()
{
    // An unknown state also sends the disable, after which the scissor is known to be off.
    if (m_ScissorEnabled != 0)
    {
        gl().Disable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 0;
    }
}

// Reports the last rectangle set even after DisableScissor, which does not clear it; callers need
// IsScissorEnabled to know whether it applies.
void GfxDeviceGLES::GetScissorRect(int outRect[4]) const
{
    for (int i = 0; i < 4; ++i)
        outRect[i] = m_ScissorRect[i];
}

void GfxDeviceGLES::EndFrame()
{
    EndFrameRenderTargets();
    m_UploadSynchronised = false;
    m_InsideFrame = false;
}

void GfxDeviceGLES::PresentFrameImpl()
{
    ReportFrameStatsAndPresent();
}

void GfxDeviceGLES::FinishRendering()
{
    // Blocks until OpenGL has completed all commands issued so far.
    gl().Finish();
}

void GfxDeviceGLES::CleanupSharedBuffers()
{
    // Vertex buffers are marked lost and uploaded again by their owners;
    // textures and render surfaces re-create their own objects; programs
    // are rebuilt by their shaders.
    if (VBO* first = m_VBORegistry)
    {
        // The registry is a circular list, so the walk ends on returning to the first buffer, not
        // at a null link. The first one is handled before the test, which also covers a list with
        // a single entry.
        VBO* vbo = first;
        do
        {
            vbo->MarkBuffersLost();
            vbo = vbo->registryNext;
        } while (vbo != first);
    }
    if (m_DynamicVBO)
        m_DynamicVBO->Recreate();
    m_Immediate.ForgetBuffers();
    m_Surfaces->CleanupSharedBuffers();
    GetFixedFunctionCache().Clear();
    // Comes last so that whatever the steps above bound or deleted, the shadow state does not keep
    // describing it.
    InvalidateState();
}

} // namespace Orvex
