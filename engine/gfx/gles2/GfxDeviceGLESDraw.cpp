/*
 * Records drawing state and turns it into GL calls just before a draw. Most setters only store
 * values in members and in m_BuiltinParamValues; BeforeDrawCall then refreshes the world-view
 * matrix, applies either the active GLSL program or a generated fixed-function one, and uploads
 * matrices and material properties through that program's slot table. Texture binds go to GL at
 * once and are mirrored in m_ActiveTextureUnit and m_Textures, which must match the real GL state
 * because they are used to skip calls. Set the view before the world matrix and the lights:
 * SetViewMatrix resets the world, and SetLight transforms with the current view.
 */
#include "engine/base/Log.h"
#include "engine/base/math/Matrix3x3.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/FixedFunctionProgramGLES.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "engine/gfx/gles2/GlslGpuProgramGLES.h"
#include "engine/gfx/gles2/RenderSurfaceGLES.h"
#include "engine/gfx/internal/NativeTextureMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{

// Separate bits for the matrices changed since the last use. GetWorldViewMatrix tests and clears
// the world and view bits only, as its product does not depend on the projection.
enum TransformDirty
{
    kWorldDirty = 1,
    kViewDirty = 2,
    kProjectionDirty = 4,
};

// Scales the 3x3 part by the inverse uniform scale of a uniformly scaled object.
Matrix4x4f Normalized(const Matrix4x4f& m, int normalizationMode, float inverseScale)
{
    Matrix4x4f result = m;
    // Only mode 1 rescales, and only the first three columns of the top three rows, so the
    // translation is kept. For an object scaled by 2 the inverse scale is 0.5, which brings axis
    // columns of length 2 back to length 1.
    if (normalizationMode == 1)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                result.Get(row, column) *= inverseScale;
    return result;
}

Matrix4x4f Transposed(const Matrix4x4f& m)
{
    Matrix4x4f result = m;
    result.Transpose();
    return result;
}

// Meant for matrices whose bottom row is 0 0 0 1, such as world and world-view transforms; a
// perspective projection does not qualify.
Matrix4x4f AffineInverse(const Matrix4x4f& m)
{
    Matrix4x4f result;
    Matrix4x4f::InvertAffine(m, result);
    return result;
}

} // namespace

void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    // The multiplication with the view is left to GetWorldViewMatrix, so several changes between
    // draws cost one product.
    m_TransformDirty |= kWorldDirty;
}

void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix)
{
    // The world bit is set as well because the world matrix is replaced by identity at the end of
    // this method.
    m_TransformDirty |= kWorldDirty | kViewDirty;
    m_BuiltinParamValues.SetMatrix(kBuiltinMatrixView, matrix);
    // Uses the projection stored at this moment, so a new projection has to be set before the view
    // for this product to include it.
    m_BuiltinParamValues.SetMatrix(kBuiltinMatrixViewProjection,
                                   m_BuiltinParamValues.GetMatrix(kBuiltinMatrixProjection) * matrix);
    // A world matrix set before the view is lost here; callers set it again after each view
    // change.
    m_World.SetIdentity();
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_BuiltinParamValues.SetMatrix(kBuiltinMatrixProjection, matrix);
    m_TransformDirty |= kProjectionDirty;
}

void GfxDeviceGLES::GetWorldViewMatrix(Matrix4x4f& outMatrix)
{
    // With world and projection changed the flags are 1 | 4 = 5; the test matches bit 1, the
    // product is rebuilt and 4 is left over. With only 4 set, the cached product is returned.
    if (m_TransformDirty & (kWorldDirty | kViewDirty))
    {
        // The world transform stands on the right, so it is applied to a vertex first and the view
        // second.
        m_WorldView = GetViewMatrix() * m_World;
        m_TransformDirty &= ~static_cast<uint32_t>(kWorldDirty | kViewDirty);
    }
    outMatrix = m_WorldView;
}

const Matrix4x4f& GfxDeviceGLES::GetViewMatrix() const
{
    return m_BuiltinParamValues.GetMatrix(kBuiltinMatrixView);
}

void GfxDeviceGLES::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_Lighting = on;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = static_cast<uint8_t>(colorMaterial);
}

void GfxDeviceGLES::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                const ColorRGBAf& emissive, float shininess)
{
    // Alpha is forced to 1 for these three colours; only the diffuse colour keeps the alpha it was
    // given.
    m_FFAmbient = {ambient.r, ambient.g, ambient.b, 1.0f};
    m_FFSpecular = {specular.r, specular.g, specular.b, 1.0f};
    m_FFEmissive = {emissive.r, emissive.g, emissive.b, 1.0f};
    m_FFDiffuse = diffuse;
    // Maps 0..1 to an exponent of 0..128 and clamps outside that range: 0.5 gives 64, 2 gives 128
    // and -1 gives 0.
    m_Shininess = shininess < 0.0f ? 0.0f : std::min(shininess, 1.0f) * 128.0f;
}

void GfxDeviceGLES::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    // Immediate vertices drawn after a pass take its constant colour.
    ImmediateColor(color.r, color.g, color.b, color.a);
}

void GfxDeviceGLES::SetAmbient(const ColorRGBAf& ambient)
{
    m_Ambient = ambient;
    m_BuiltinParamValues.SetVector(kBuiltinLightModelAmbient, ambient);
}

void GfxDeviceGLES::DisableLights(int startLight)
{
    // The first disabled light is also the number of active ones. A negative start is stored as it
    // is; the loop and ApplyFixedFunctionProgram each raise it to 0 for their own use.
    m_ActiveLights = std::min(startLight, GetGraphicsCaps().maxLights);
    for (int light = std::max(m_ActiveLights, 0); light < kMaxVertexLights; ++light)
    {
        // Unused slots get a valid direction (w is 0) and a black colour, so a shader that still
        // reads them adds no light and sees no leftovers from an earlier pass.
        m_BuiltinParamValues.SetVector(kBuiltinLightPosition0 + light, 0, 0, 1, 0);
        m_BuiltinParamValues.SetVector(kBuiltinLightColor0 + light, 0, 0, 0, 0);
    }
}

void GfxDeviceGLES::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light >= kMaxVertexLights)
        return;
    m_LightTypes[light] = data.type;
    BuiltinShaderParamValues& values = m_BuiltinParamValues;
    // Lights are stored in view space, using the view of this moment. A later SetViewMatrix does
    // not convert them again, so lights have to be set after it.
    const Matrix4x4f& view = GetViewMatrix();
    values.SetVector(kBuiltinLightColor0 + light, data.color);

    const Vector3f position(data.position.x, data.position.y, data.position.z);
    // A directional light is a vector with w 0, negated so that it points towards the light; the
    // translation of the view must not affect it. Other lights are points with w 1 and get the
    // full transform.
    if (data.type == kLightDirectional)
        values.SetVector(kBuiltinLightPosition0 + light, Vector4f(-view.MultiplyVector3(position), 0.0f));
    else
        values.SetVector(kBuiltinLightPosition0 + light, Vector4f(view.MultiplyPoint3(position), 1.0f));

    const float rangeSquared = data.range * data.range;
    if (data.spotAngle > 0.0f)
    {
        const Vector3f direction(data.spotDirection.x, data.spotDirection.y, data.spotDirection.z);
        values.SetVector(kBuiltinSpotDirection0 + light, Vector4f(-view.MultiplyVector3(direction), 0.0f));
        // The spot angle is the full cone in degrees, so half of it is the angle from the axis to
        // the edge. For 60 degrees cosHalf is cos 30 = 0.866, cosQuarter is cos 15 = 0.966 and
        // falloff is about 10; (cosine - cosHalf) * falloff is then 0 at the edge and 1 from 15
        // degrees inwards.
        const float radians = data.spotAngle * static_cast<float>(M_PI) / 180.0f;
        const float cosHalf = std::cos(radians * 0.5f);
        const float cosQuarter = std::cos(radians * 0.25f);
        // For a very narrow cone both cosines can round to the same float; the fallback of 1
        // avoids a division by zero.
        const float falloff = cosQuarter != cosHalf ? 1.0f / (cosQuarter - cosHalf) : 1.0f;
        values.SetVector(kBuiltinLightAtten0 + light, cosHalf, falloff, data.quadAtten, rangeSquared);
    }
    else
    {
        values.SetVector(kBuiltinSpotDirection0 + light, 0, 0, 1, 0);
        // -1 is the smallest possible cosine, so no direction lies outside this cone and the light
        // shines all round.
        values.SetVector(kBuiltinLightAtten0 + light, -1.0f, 1.0f, data.quadAtten, rangeSquared);
    }
}

void GfxDeviceGLES::DisableFog()
{
    // The fog colour is kept. With the mode disabled, BeforeDrawCall leaves the fog vectors alone,
    // and the mode also becomes part of the fixed-function key.
    if (m_FogParams.mode != kFogDisabled)
    {
        m_FogParams.mode = kFogDisabled;
        m_FogParams.density = 0.0f;
    }
}

void GfxDeviceGLES::SetTexGenBits(int unit)
{
    // Copies the unit's two flags into the device-wide masks, setting or clearing just this bit:
    // unit 3 is mask 8. There is no range check here; SetTexture and SetTextureTransform check the
    // unit before calling.
    const uint32_t bit = 1u << unit;
    m_TexGenPositionMask =
        m_Textures[unit].needsPosition ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask = m_Textures[unit].needsNormal ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

void GfxDeviceGLES::ActivateTextureUnit(int unit)
{
    // The cached unit saves a GL call, so code that calls glActiveTexture directly has to update
    // m_ActiveTextureUnit too.
    if (unit == m_ActiveTextureUnit)
        return;
    gl().ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    m_ActiveTextureUnit = unit;
}

void GfxDeviceGLES::ForgetTextureUnitBinding(int unit)
{
    // Needed after a unit was rebound without SetTexture: a stale record could match the next
    // requested name and make SetTexture skip the bind.
    if (unit >= 0 && unit < kMaxTextureUnits)
        m_Textures[unit].Invalidate();
}

void GfxDeviceGLES::SetTexture(int, int unit, int, TextureID texture, int dimension, float)
{
    if (unit < 0 || unit >= kMaxTextureUnits)
        return;
    const GLuint name = FindNativeTextureName(texture);
    // The unit is switched before the early return below because SetTextureParams sets parameters
    // on the active unit straight after this call, even when the texture was already bound.
    if (unit != m_ActiveTextureUnit)
    {
        gl().ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        m_ActiveTextureUnit = unit;
    }
    TextureUnit& record = m_Textures[unit];
    // A matching name is trusted only for units counted as in use. Beyond that count the rest must
    // still run, so that the count, the dimension and the masks are brought up to date.
    if (unit < m_TextureUnitsInUse && record.boundName == static_cast<int32_t>(name))
        return;
    if (dimension == kTexDimCube)
        gl().BindTexture(GL_TEXTURE_CUBE_MAP, name);
    else if (dimension == kTexDim2D)
        gl().BindTexture(GL_TEXTURE_2D, name);
    else if (dimension == kTexDim3D && GetGraphicsCaps().has3DTexture)
        gl().BindTexture(GL_TEXTURE_3D, name);
    // This only ever raises the count: binding unit 3 while 2 units are in use makes it 4.
    // SetTextureUnits lowers it again.
    m_TextureUnitsInUse = std::max(m_TextureUnitsInUse, unit + 1);
    record.boundName = static_cast<int32_t>(name);
    record.dimension = dimension;
    // -1 marks a unit with no texgen mode yet. Left in place, it would reach the default case of
    // UploadTextureMatrices and log an error.
    if (record.texGen == -1)
        record.texGen = kTexGenNone;
    SetTexGenBits(unit);
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                     bool hasMipMaps)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // A volume texture the device cannot bind has no parameters to set; setting
    // them anyway would change the 2D texture left on unit 0.
    if (dimension == kTexDim3D && !caps.has3DTexture)
        return;
    // The GL name is made on first use and registered before the bind, since SetTexture looks it
    // up by the texture ID.
    if (FindNativeTextureName(texture) == 0)
    {
        GLuint name = 0;
        gl().GenTextures(1, &name);
        RegisterNativeTextureName(texture, name);
    }
    // TexParameteri acts on the texture bound to the active unit, so the texture goes onto unit 0
    // first.
    SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    const GLenum target = dimension == kTexDimCube ? GL_TEXTURE_CUBE_MAP
                          : dimension == kTexDim3D ? 0x806F /* GL_TEXTURE_3D */
                                                   : GL_TEXTURE_2D;
    if (caps.hasAnisoFilter)
        gl().TexParameteri(target, 0x84FE /* GL_TEXTURE_MAX_ANISOTROPY_EXT */,
                           std::min(caps.maxAnisoLevel, anisoLevel));
    const GLint wrapMode = wrap == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl().TexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    gl().TexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    if (dimension == kTexDim3D)
        gl().TexParameteri(target, 0x8072 /* GL_TEXTURE_WRAP_R */, wrapMode);
    if (filter == 2 && !hasMipMaps)
        filter = 1;
    const GLint magnify = filter != 0 ? GL_LINEAR : GL_NEAREST;
    static const GLint kMipFilters[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    // Without mipmaps the minifying filter must not be a mipmap one, or GL treats the texture as
    // incomplete. Filter 1 gives GL_LINEAR_MIPMAP_NEAREST with mipmaps and plain GL_LINEAR
    // without; the clamp keeps the table index within 0..2.
    const GLint minify = hasMipMaps ? kMipFilters[std::clamp(filter, 0, 2)] : magnify;
    gl().TexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    gl().TexParameteri(target, GL_TEXTURE_MIN_FILTER, minify);
    GetRealGfxDevice()->SetTexture(kShaderFragment, 0, 0, 0, kTexDim2D, std::numeric_limits<float>::infinity());
}

void GfxDeviceGLES::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kMaxTextureUnits)
        return;
    TextureUnit& record = m_Textures[unit];
    record.texGen = texGen;
    // These flags tell which vertex data the generated coordinates are computed from, so that
    // geometry without its own texture coordinates can still supply it.
    record.needsPosition = texGen == kTexGenObject || texGen == kTexGenEyeLinear;
    record.needsNormal = texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal;
    if (identity || matrix == nullptr)
        record.matrix.SetIdentity();
    else
        std::copy(matrix, matrix + 16, record.matrix.GetPtr());
    record.identityMatrix = identity;
    record.projected = false;
    if (dimension == kTexDim2D && !identity)
    {
        const Matrix4x4f& m = record.matrix;
        // Elements 3, 7, 11 and 15 are the bottom row of the column-major matrix. If they are 0 0
        // 0 1, a q of 1 stays 1 and no divide is needed; with m[11] at 1, q becomes r + 1 and the
        // lookup has to be projective.
        record.projected = m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f;
    }
    SetTexGenBits(unit);
}

bool GfxDeviceGLES::IsPositionRequiredForTexGen(int unit) const
{
    // Texgen belongs to the fixed-function path, so with a GLSL program active the answer is false
    // whatever the unit's record says. IsNormalRequiredForTexGen follows the same rule.
    if (unit < 0 || unit >= m_TextureUnitsInUse || m_ActiveProgram != nullptr)
        return false;
    return m_Textures[unit].needsPosition;
}

bool GfxDeviceGLES::IsNormalRequiredForTexGen(int unit) const
{
    if (unit < 0 || unit >= m_TextureUnitsInUse || m_ActiveProgram != nullptr)
        return false;
    return m_Textures[unit].needsNormal;
}

void GfxDeviceGLES::SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                                         GpuProgramParameters* const params[kShaderStageCount],
                                         const uint8_t* const values[kShaderStageCount])
{
    GpuProgram* program = programs[kShaderVertex];
    // Only the vertex slot is examined; its program and parameters then serve all stages in
    // BeforeDrawCall. The kind test is what makes the downcast below valid.
    if (program != nullptr && program->GetKind() == kGpuProgramGLSL && params[kShaderVertex] != nullptr)
    {
        m_ActiveProgram = static_cast<GlslGpuProgramGLES*>(program);
        m_FixedFunctionStages = 0;
        m_ActiveParams = params[kShaderVertex];
        const uint8_t* prepared = values[kShaderVertex];
        // The prepared values are copied, so the caller may reuse its buffer, which must hold at
        // least this many bytes. Without one, a zeroed block of the same size is used, so that
        // applying the program still has a full block to read.
        const size_t size = static_cast<size_t>(m_ActiveParams->GetValuesSize());
        if (prepared != nullptr)
            m_ActiveValues.assign(prepared, prepared + size);
        else
            m_ActiveValues.assign(size, 0);
    }
    else
    {
        // With no active program, the next BeforeDrawCall takes the fixed-function path.
        m_ActiveProgram = nullptr;
        m_ActiveParams = nullptr;
        m_ActiveValues.clear();
    }
}

int GfxDeviceGLES::GetFogVariantProgram(GpuProgram* program, int fogMode, GpuProgramParameters& params,
                                        ChannelAssigns& channels)
{
    // Returns 0, meaning no variant, for a null program or one of another kind, which could not be
    // cast below.
    if (program == nullptr || program->GetKind() != kGpuProgramGLSL)
        return 0;
    return static_cast<GlslGpuProgramGLES*>(program)->CreateFogVariant(fogMode, params, channels);
}

void GfxDeviceGLES::SetTextureUnits(int count, const TextureBindingData* bindings, const ColorRGBAf* colors,
                                    const uint32_t* colorCombiners, const uint32_t* alphaCombiners)
{
    const int maxUnits = std::min(GetGraphicsCaps().maxTexUnits, static_cast<int>(kMaxTextureUnits));
    // Extra units are dropped and a negative count becomes 0. All four arrays need at least n
    // entries.
    const int n = std::clamp(count, 0, maxUnits);
    for (int unit = 0; unit < n; ++unit)
    {
        const TextureBindingData& binding = bindings[unit];
        SetTexture(kShaderFragment, unit, unit, binding.textureID, binding.Dimension(), binding.bias);
        // Texture matrices and texgen modes exist for the first eight units only, the same eight
        // that UploadTextureMatrices serves.
        if (unit <= 7)
            SetTextureTransform(unit, binding.Dimension(), binding.TexGen(), binding.IdentityMatrix(), binding.matrix);
        TextureUnit& record = m_Textures[unit];
        record.envColor = colors[unit];
        record.combColor = static_cast<int32_t>(colorCombiners[unit]);
        record.combAlpha = static_cast<int32_t>(alphaCombiners[unit]);
    }
    // Set exactly, after the loop, because SetTexture can only raise the count; units left from a
    // larger setup drop out here.
    m_TextureUnitsInUse = n;
    m_FixedFunctionStages = n;
    // An earlier setup may have left bits on the units now unused. Going from four units to one
    // clears bits 1 to 3, so stale texgen no longer asks for positions or normals.
    for (int unit = n; unit < maxUnits; ++unit)
    {
        m_TexGenPositionMask &= ~(1u << unit);
        m_TexGenNormalMask &= ~(1u << unit);
    }
    // Texture stages and a GLSL program exclude each other; a program left here would win in
    // BeforeDrawCall.
    m_ActiveProgram = nullptr;
    m_ActiveParams = nullptr;
    m_ActiveValues.clear();
    if (m_ActiveTextureUnit != 0)
    {
        gl().ActiveTexture(GL_TEXTURE0);
        m_ActiveTextureUnit = 0;
    }
}

FixedFunctionProgramCache& GfxDeviceGLES::GetFixedFunctionCache()
{
    return GetFixedFunctionCacheGLES20();
}

void GfxDeviceGLES::ApplyFixedFunctionProgram()
{
    FixedFunctionState state;
    state.lighting = m_Lighting;
    state.specular = m_SeparateSpecular;
    // m_ColorMaterial is an unsigned byte, so -1 given to SetFFLighting is held as 255; it is
    // turned into 0 here.
    state.colorMaterial = m_ColorMaterial == 255 ? 0 : m_ColorMaterial;
    state.lightCount = std::max(m_ActiveLights, 0);
    for (int light = 0; light < 8; ++light)
        state.lightTypes[light] = m_LightTypes[light];
    // Vertex colour and topology belong to the coming draw, so they have to be known before
    // BeforeDrawCall runs.
    state.vertexColor = GetNextDrawVertexColor();
    state.topology = GetNextDrawTopology();
    state.alphaFunc = m_AlphaFunc < 0 ? 0 : m_AlphaFunc;
    state.stageCount = std::min(m_FixedFunctionStages, 8);
    for (int unit = 0; unit < state.stageCount; ++unit)
    {
        const TextureUnit& record = m_Textures[unit];
        state.stages[unit] = {static_cast<uint32_t>(record.combColor),
                              static_cast<uint32_t>(record.combAlpha),
                              record.dimension,
                              record.texGen,
                              record.identityMatrix,
                              record.projected};
    }
    FixedFunctionStateKey key;
    // The key selects the generated program, so state that changes the shader's code has to go
    // into it. Plain values such as colours travel through m_BuiltinParamValues instead and need
    // no new program.
    BuildFixedFunctionStateKey(state, m_FogParams.mode, key);
    // With uniform blocks the generated programs keep their matrices in "_ffTransform" and "_ffUVTransform".
    FixedFunctionProgram& program =
        GetFixedFunctionCache().GetProgram(key, GetFixedFunctionGlslVersion(), UsesUniformBlocks());
    program.Apply(m_BuiltinParamValues);
    // These point into the cached program and are read later in the same BeforeDrawCall, so the
    // program must stay in the cache until then.
    m_FixedFunctionIndices = &program.GetParams().GetBuiltinParams();
    m_FixedFunctionParams = &program.GetParams();
}

void GfxDeviceGLES::BeforeDrawCall(bool)
{
    BindPendingRenderTargets();
    Matrix4x4f worldView;
    // Called for its effect on m_WorldView, which the upload methods below read directly; the
    // local copy is not used again.
    GetWorldViewMatrix(worldView);

    BuiltinShaderParamValues& values = m_BuiltinParamValues;
    if (m_Lighting)
    {
        values.SetVector(kBuiltinFrontMaterialEmission, m_FFEmissive);
        values.SetVector(kBuiltinFrontMaterialAmbient, m_FFAmbient);
        values.SetVector(kBuiltinFrontMaterialDiffuse, m_FFDiffuse);
        values.SetVector(kBuiltinFrontMaterialSpecular, m_FFSpecular);
        values.SetVector(kBuiltinFrontMaterialShininess, m_Shininess, m_Shininess, m_Shininess, m_Shininess);
    }
    if (m_FogParams.mode > kFogDisabled)
    {
        values.SetVector(kBuiltinFogColor, m_FogParams.color);
        values.SetVector(kBuiltinFogParams, ComputeGlesFogParams(m_FogParams));
    }
    values.SetVector(kBuiltinAlphaTestReference, m_AlphaRef, m_AlphaRef, m_AlphaRef, m_AlphaRef);

    const BuiltinShaderParamIndices* indices = &m_DefaultBuiltinParamIndices;
    if (m_ActiveProgram != nullptr)
    {
        // The program is applied before any upload, because glUniform calls write to the program
        // in use.
        m_ActiveProgram->ApplyGpuProgramGLES(*m_ActiveParams, m_ActiveValues.data(), *this);
        indices = &m_ActiveParams->GetBuiltinParams();
    }
    else
    {
        // Passes without programs are drawn by the fixed-function programs,
        // which read these.
        values.SetVector(kBuiltinFFColor, m_Color);
        // Stored before ApplyFixedFunctionProgram, which hands m_BuiltinParamValues to the
        // program; set later, they would miss this draw.
        for (int unit = 0; unit < std::min(m_TextureUnitsInUse, 8); ++unit)
            values.SetVector(kBuiltinTextureEnvColor0 + unit, m_Textures[unit].envColor);
        ApplyFixedFunctionProgram();
        indices = m_FixedFunctionIndices;
    }
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        m_BuiltinParamIndices[stage] = indices;

    // Blocks are prepared before the first write to them and flushed after the last. A new upload
    // belongs between these two calls.
    PrepareUniformBlocks(m_ActiveProgram != nullptr ? m_ActiveParams : m_FixedFunctionParams);
    UploadPerDrawMatrices(*indices);
    const BuiltinParameterSlot& scale = indices->slots[kPerDrawVectorScaleSlot];
    if (scale.IsUsed() && m_ActiveProgram != nullptr)
        m_ActiveProgram->SetUniformByColumns(scale.location, scale.rows, m_InverseScale.GetPtr());
    UploadTextureMatrices(*indices);
    // Runs after the program's own values were applied, so per-draw properties override them.
    ApplyMaterialProperties();
    FlushUniformBlocks();
}

void GfxDeviceGLES::UploadPerDrawMatrices(const BuiltinShaderParamIndices& indices)
{
    const BuiltinParameterSlot* slots = indices.slots;
    // The w component holds the inverse uniform scale that Normalized expects.
    const float inverseScale = m_InverseScale.w;
    const Matrix4x4f& projection = m_BuiltinParamValues.GetMatrix(kBuiltinMatrixProjection);
    // The used test is repeated here, although UploadBuiltinMatrix makes it too, to save the
    // product when no shader reads it.
    if (slots[kPerDrawMatrixMVP].IsUsed())
        UploadBuiltinMatrix(slots[kPerDrawMatrixMVP], projection * m_WorldView);
    UploadBuiltinMatrix(slots[kPerDrawMatrixMV], m_WorldView);
    if (slots[kPerDrawMatrixTransposeMV].IsUsed())
        UploadBuiltinMatrix(slots[kPerDrawMatrixTransposeMV], Transposed(m_WorldView));
    // For a rotation with uniform scale 2, normalizing leaves the pure rotation, whose inverse
    // transpose is itself, so normals keep their length.
    if (slots[kPerDrawMatrixInvTransMV].IsUsed())
        UploadBuiltinMatrix(slots[kPerDrawMatrixInvTransMV],
                     Transposed(AffineInverse(Normalized(m_WorldView, m_Normalization, inverseScale))));
    UploadBuiltinMatrix(slots[kPerDrawMatrixObjectToWorld], m_World);
    if (slots[kPerDrawMatrixWorldToObject].IsUsed())
        UploadBuiltinMatrix(slots[kPerDrawMatrixWorldToObject],
                     AffineInverse(Normalized(m_World, m_Normalization, inverseScale)));
    if (slots[kPerDrawMatrixNormal].IsUsed())
    {
        Matrix3x3f normal;
        normal.SetFromMatrix4x4(Normalized(m_WorldView, m_Normalization, inverseScale));
        // 36 bytes are nine floats. If the slot is not in a block, or the block write reports
        // failure, the matrix is sent as an ordinary uniform.
        if (slots[kPerDrawMatrixNormal].constantBuffer == -1 ||
            !WriteUniformBlockData(slots[kPerDrawMatrixNormal], normal.m_Data, 36))
            gl().UniformMatrix3fv(slots[kPerDrawMatrixNormal].location, 1, GL_FALSE, normal.m_Data);
    }
}

void GfxDeviceGLES::UploadBuiltinMatrix(const BuiltinParameterSlot& slot, const Matrix4x4f& value)
{
    if (!slot.IsUsed())
        return;
    // In a block the location is the matrix's offset there, never a uniform location.
    if (slot.constantBuffer != -1)
        WriteUniformBlockData(slot, value.GetPtr(), 64);
    else
        gl().UniformMatrix4fv(slot.location, 1, GL_FALSE, value.GetPtr());
}

void GfxDeviceGLES::UploadTextureMatrices(const BuiltinShaderParamIndices& indices)
{
    for (int unit = 0; unit < 8; ++unit)
    {
        const BuiltinParameterSlot& slot = indices.slots[kPerDrawMatrixTexture0 + unit];
        if (!slot.IsUsed())
            continue;
        Matrix4x4f matrix;
        // Identity is the default, so a slot that the program reads gets a defined matrix even if
        // its unit is not in use.
        matrix.SetIdentity();
        const TextureUnit& record = m_Textures[unit];
        if (unit < m_TextureUnitsInUse)
        {
            switch (record.texGen)
            {
            case kTexGenEyeLinear:
                // The vertex position goes to eye space first, and the unit's own matrix is
                // applied to the result.
                matrix = record.matrix * m_WorldView;
                break;
            case kTexGenCubeReflect:
            case kTexGenCubeNormal:
            {
                matrix = m_WorldView;
                // The length of the world matrix's first column is the object's scale, assuming it
                // is uniform. At scale 2 the first three columns, elements 0 to 11, are halved; a
                // zero length skips the division.
                const float length =
                    std::sqrt(m_World[0] * m_World[0] + m_World[1] * m_World[1] + m_World[2] * m_World[2]);
                if (length > 0.0f)
                    for (int i = 0; i < 12; ++i)
                        matrix[i] /= length;
                // Normals and reflection vectors are directions, so the translation must not shift
                // them.
                matrix[12] = matrix[13] = matrix[14] = 0.0f;
                break;
            }
            case kTexGenNone:
            case kTexGenSphereMap:
            case kTexGenObject:
                if (!record.identityMatrix)
                    matrix = record.matrix;
                break;
            // An unknown mode is logged, and the identity matrix is still uploaded below.
            default:
                ErrorStringFormat("Unknown TexGen mode %d", record.texGen);
                break;
            }
        }
        UploadBuiltinMatrix(slot, matrix);
    }
}

void GfxDeviceGLES::ApplyMaterialProperties()
{
    if (m_ActiveProgram != nullptr && m_ActiveParams != nullptr)
    {
        for (const CustomPropertyBlock::Property& property : m_MaterialProperties)
        {
            FastPropertyName name;
            name.id = property.name;
            // All properties share one float array; each one's data begins at its own offset.
            const float* data = &m_MaterialPropertyValues[static_cast<uint32_t>(property.valueOffset)];
            if (property.textureDimension != 0)
            {
                if (const auto* texture = m_ActiveParams->FindTextureParam(name, property.textureDimension))
                    SetTexture(kShaderFragment, texture->index, texture->samplerIndex,
                               CustomPropertyBlock::TextureIDFromValue(data[0]), texture->dimension,
                               std::numeric_limits<float>::infinity());
                continue;
            }
            const GpuProgramParameters::ValueParameter* param = m_ActiveParams->FindParam(name);
            // A name the program lacks, or one with another row count, is skipped, so a vector is
            // never written to a matrix parameter.
            if (param == nullptr || param->rows != property.rows)
                continue;
            if (param->rows == 4)
                gl().UniformMatrix4fv(param->location, 1, GL_FALSE, data);
            else if (param->rows == 1)
                m_ActiveProgram->SetUniformByColumns(param->location, param->columns, data, param->type);
        }
    }
    // Cleared even when no program consumed them: properties last for one draw and must not leak
    // into the next.
    m_MaterialProperties.clear();
    m_MaterialPropertyValues.clear();
}

} // namespace Orvex
