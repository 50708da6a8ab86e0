/*
 * Turns light data into device state for shaders: built-in vectors and the light matrix, the
 * attenuation texture, keyword bits and fixed-function lights. SetupForwardBaseLights fills the
 * harmonics, vertex lights and main light for a base pass, while SetupAddLight sets one light on
 * its own. Both write the same colour, position and matrix parameters, so the values of the last
 * call are the ones a draw sees. Parameter indices are looked up by name once and then kept in
 * static storage. The scissor functions at the end limit drawing to a pixel rectangle.
 */
#include "engine/render/lighting/LightSetup.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/ForwardLights.h"
#include "engine/render/lighting/Light.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/textures/Texture.h"

#include <array>
#include <cmath>

namespace Orvex
{
namespace
{
int VectorIndex(const char* name)
{
    // Starts at -1, so a lookup that writes no index yields -1.
    int index = -1;
    LookupBuiltinVectorParam(name, index);
    return index;
}

int MatrixIndex(const char* name)
{
    int index = -1;
    LookupBuiltinMatrixParam(name, index);
    return index;
}

// The built-in tables are fixed, so a name's index is looked up once: these run for every draw.
enum CachedBuiltin
{
    // The enumerators index kNames in CachedVectorIndices, so both lists must keep the same order.
    kWorldSpaceLightPos0,
    kLightColor0,
    k4LightPosX0,
    k4LightPosY0,
    k4LightPosZ0,
    k4LightAtten0,
    kVertexLightColor0,
    // Four vertex light colours sit before this one and seven harmonics vectors start here, which
    // lets loops address them as base + i. With kVertexLightColor0 at 6, kSHAr is 10 and the count
    // 17.
    kSHAr = kVertexLightColor0 + 4,
    kCachedVectorCount = kSHAr + 7
};

const int* CachedVectorIndices()
{
    // The lambda runs on the first call only. The array is static, so the returned pointer stays
    // valid for later calls.
    static const auto indices = []
    {
        static const char* const kNames[kCachedVectorCount] = {
            "_WorldSpaceLightPos0", "_LightColor0",      "orvex_4LightPosX0", "orvex_4LightPosY0",
            "orvex_4LightPosZ0",    "orvex_4LightAtten0", "orvex_LightColor0", "orvex_LightColor1",
            "orvex_LightColor2",    "orvex_LightColor3",  "orvex_SHAr",        "orvex_SHAg",
            "orvex_SHAb",           "orvex_SHBr",         "orvex_SHBg",        "orvex_SHBb",
            "orvex_SHC"};
        std::array<int, kCachedVectorCount> found{};
        for (int i = 0; i < kCachedVectorCount; ++i)
            found[size_t(i)] = VectorIndex(kNames[i]);
        return found;
    }();
    return indices.data();
}

int LightMatrixIndex()
{
    static const int index = MatrixIndex("_LightMatrix0");
    return index;
}

void SetVector(CachedBuiltin which, const Vector4f& value)
{
    GetGfxDevice()->GetBuiltinParamValues().SetVector(CachedVectorIndices()[which], value);
}

// Converts r, g and b when the linear colour space is active; alpha passes through unchanged. The
// intensity is not part of the result, so callers scale it themselves.
ColorRGBAf LinearColor(const Light& light)
{
    ColorRGBAf c = light.GetColor();
    if (GetActiveColorSpace() == kColorSpaceLinear)
        c = ColorRGBAf{GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a};
    return c;
}

Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = x;
    m.Get(1, 1) = y;
    m.Get(2, 2) = z;
    return m;
}

// Position and direction share one vector, told apart by w: 0 marks a direction towards the light
// (the negated forward axis), 1 a world position.
void SetLightPositionAndMatrix(const Light& light)
{
    Vector4f position;
    if (light.GetType() == kLightDirectional)
    {
        const Vector3f f = light.GetForward();
        position = Vector4f(-f.x, -f.y, -f.z, 0);
    }
    else
    {
        const Vector3f& p = light.GetWorldPosition();
        position = Vector4f(p.x, p.y, p.z, 1);
    }
    SetVector(kWorldSpaceLightPos0, position);
    // Starts from the device's current matrix because GetLightMatrix leaves its output untouched
    // for some attenuation kinds. Writing it back then simply keeps the earlier value instead of
    // storing an unset one.
    Matrix4x4f matrix = GetGfxDevice()->GetBuiltinParamValues().GetMatrix(LightMatrixIndex());
    GetLightMatrix(light, light.GetWorldToLightMatrix(), matrix);
    GetGfxDevice()->GetBuiltinParamValues().SetMatrix(LightMatrixIndex(), matrix);
}
} // namespace

void SetLightColor(const Light& light, float scale)
{
    const ColorRGBAf& c = light.GetFinalColor();
    SetVector(kLightColor0, Vector4f(c.r * scale, c.g * scale, c.b * scale, c.a * scale));
    Object* object = InstanceIDToObjectNoLoad(light.GetAttenuationTextureID());
    // The colour is already set by now; if the texture object isn't in memory, the previous
    // "_LightTexture0" binding stays.
    if (object == nullptr)
        return;
    static const FastPropertyName lightTexture("_LightTexture0");
    SetGlobalShaderTexture(lightTexture, *static_cast<Texture*>(object));
}

void SetLightKeyword(const Light& light)
{
    ShaderKeywordSet& keywords = GlobalShaderKeywords();
    // Clearing the five bits first keeps the type keyword of an earlier light from staying on
    // beside the new one.
    for (int bit = 0; bit < 5; ++bit)
        keywords.Disable(bit);
    keywords.Enable(light.GetKeywordIndex());
}

void GetLightMatrix(const Light& light, const Matrix4x4f& worldToLight, Matrix4x4f& out)
{
    switch (light.GetAttenuationKind())
    {
    case kAttenuationPoint:
    {
        // Dividing by the range puts the edge of the light at length 1: with range 10, a point 5
        // units away lands at length 0.5.
        const float s = 1.0f / light.GetRange();
        out = Scale(s, s, s) * worldToLight;
        break;
    }
    case kAttenuationDirectionalCookie:
    {
        // The rightmost factor applies first: into light space, then scaled, then moved by half.
        // With cookie size 10, x from -5 to 5 becomes 0 to 1. The zero z scale drops the depth, so
        // the cookie repeats unchanged along the light's direction.
        const float s = 1.0f / light.GetCookieSize();
        Matrix4x4f translate;
        translate.SetIdentity();
        translate.Get(0, 3) = 0.5f;
        translate.Get(1, 3) = 0.5f;
        out = translate * Scale(s, s, 0) * worldToLight;
        break;
    }
    case kAttenuationSpot:
    {
        // Replaces w by 2 z / cotangent, so that x / w and y / w run from -0.5 to 0.5 across the
        // cone. For a 90 degree spot the cotangent is 1 and a point on the edge has x = z, giving
        // z / 2z = 0.5. The uniform range scale cancels in that division but still brings z to 1
        // at the range.
        Matrix4x4f projection;
        projection.SetIdentity();
        projection.Get(3, 2) = 2.0f / light.GetCotanHalfSpotAngle();
        projection.Get(3, 3) = 0.0f;
        const float s = 1.0f / light.GetRange();
        out = projection * Scale(s, s, s) * worldToLight;
        break;
    }
    default:
        break;
    }
}

// Folds nine coefficients per channel into vectors for a polynomial in the normal: out[0..2] hold
// the linear and constant terms, out[3..5] four quadratic terms, and out[6] the last quadratic
// term of all three channels.
void ComputeSHConstants(const float sh[9][3], Vector4f out[7])
{
    const float a = 1.7724539f;
    const float k1 = std::sqrt(3.0f) / (3.0f * a);
    const float k2 = std::sqrt(5.0f) / (16.0f * a);
    const float k3 = 1.0f / (2.0f * a);
    const float k4 = std::sqrt(15.0f) / (8.0f * a);
    for (int c = 0; c < 3; ++c)
    {
        // Coefficient 6 belongs to k2 (3 z z - 1). Its constant part, -k2, is folded into w here
        // and its square part, 3 k2, goes into the z of the next vector, so the two lines must
        // change together.
        out[c] = Vector4f(-k1 * sh[3][c], -k1 * sh[1][c], k1 * sh[2][c], k3 * sh[0][c] - k2 * sh[6][c]);
        out[3 + c] = Vector4f(k4 * sh[4][c], -k4 * sh[5][c], 3.0f * k2 * sh[6][c], -k4 * sh[7][c]);
    }
    out[6] = Vector4f(k4 / 2 * sh[8][0], k4 / 2 * sh[8][1], k4 / 2 * sh[8][2], 1.0f);
}

void SetSHConstants(const float sh[9][3])
{
    Vector4f values[7];
    ComputeSHConstants(sh, values);
    for (int i = 0; i < 7; ++i)
        SetVector(CachedBuiltin(kSHAr + i), values[i]);
}

// Expects block.lights to hold the additive lights first and the vertex lights right after them,
// hence the addLightCount offset below.
void SetupForwardBaseLights(const ForwardLightsBlock& block)
{
    SetSHConstants(block.sh);
    // Unused slots keep a zero colour and so add no light, whatever their position and
    // attenuation.
    float posX[4] = {}, posY[4] = {}, posZ[4] = {}, atten[4] = {1, 1, 1, 1};
    ColorRGBAf colors[4] = {};
    for (int i = 0; i < block.vertexLightCount && i < 4; ++i)
    {
        const Light& light = *block.lights[block.addLightCount + i]->light;
        float s = 2.0f * light.GetIntensity();
        // The first vertex light takes over what the last additive light gives up: a
        // lastAddLightBlend of 0.75 leaves it a quarter of its strength. Otherwise the last vertex
        // light is faded by its own blend.
        if (i == 0 && block.lastAddLightBlend != 1.0f)
            s *= 1.0f - block.lastAddLightBlend;
        else if (i == block.vertexLightCount - 1)
            s *= block.lastVertexLightBlend;
        const ColorRGBAf c = LinearColor(light);
        colors[i] = ColorRGBAf{c.r * s, c.g * s, c.b * s, c.a * s};
        // Falls with the square of the range: range 5 gives 1, range 10 gives 0.25.
        atten[i] = 25.0f / (light.GetRange() * light.GetRange());
        posX[i] = light.GetWorldPosition().x;
        posY[i] = light.GetWorldPosition().y;
        posZ[i] = light.GetWorldPosition().z;
    }
    constexpr int vertexLightOn = kKeywordVertexLightOn;
    if (block.vertexLightCount > 0)
    {
        SetVector(k4LightPosX0, Vector4f(posX[0], posX[1], posX[2], posX[3]));
        SetVector(k4LightPosY0, Vector4f(posY[0], posY[1], posY[2], posY[3]));
        SetVector(k4LightPosZ0, Vector4f(posZ[0], posZ[1], posZ[2], posZ[3]));
        SetVector(k4LightAtten0, Vector4f(atten[0], atten[1], atten[2], atten[3]));
        for (int i = 0; i < 4; ++i)
            SetVector(CachedBuiltin(kVertexLightColor0 + i),
                      Vector4f(colors[i].r, colors[i].g, colors[i].b, colors[i].a));
        GlobalShaderKeywords().Enable(vertexLightOn);
    }
    else
        GlobalShaderKeywords().Disable(vertexLightOn);

    if (block.mainLight != nullptr)
    {
        const Light& light = *block.mainLight->light;
        const Vector3f f = light.GetForward();
        SetVector(kWorldSpaceLightPos0, Vector4f(-f.x, -f.y, -f.z, 0));
        // Read first for the same reason as in SetLightPositionAndMatrix: a main light without a
        // cookie may leave the matrix unwritten.
        Matrix4x4f matrix = GetGfxDevice()->GetBuiltinParamValues().GetMatrix(LightMatrixIndex());
        GetLightMatrix(light, light.GetWorldToLightMatrix(), matrix);
        GetGfxDevice()->GetBuiltinParamValues().SetMatrix(LightMatrixIndex(), matrix);
        SetLightKeyword(light);
        SetLightColor(light, 1.0f);
    }
    else
        SetVector(kLightColor0, Vector4f(0, 0, 0, 0));
}

void SetupAddLight(const Light& light, float scale)
{
    SetLightPositionAndMatrix(light);
    SetLightKeyword(light);
    SetLightColor(light, scale);
}

void SetupVertexLights(const std::vector<const ActiveLight*>& lights)
{
    GfxDevice& device = *GetGfxDevice();
    // Slots are filled in list order, so lights past the device's limit are dropped from the end:
    // with 8 slots and 11 lights, the last three are skipped.
    const int n = std::min(GetGraphicsCaps().maxLights, static_cast<int>(lights.size()));
    for (int i = 0; i < n; ++i)
        lights[i]->light->SetupVertexLight(i, lights[i]->visibilityFade);
    device.DisableLights(n);
}

} // namespace Orvex

namespace Orvex
{
// The rectangle is in fractions of the viewport. For x 0.25 and width 0.5 in a viewport 800 wide
// at x 100, the scissor starts at 200 + 100 = 300 and is 400 wide.
void SetScissorToLightRect(const float rect[4], const int viewport[4], bool relativeToViewport)
{
    GfxDevice& device = *GetGfxDevice();
    Rectf pixels{rect[0] * viewport[2], rect[1] * viewport[3], rect[2] * viewport[2], rect[3] * viewport[3]};
    if (!relativeToViewport)
    {
        pixels.x += static_cast<float>(viewport[0]);
        pixels.y += static_cast<float>(viewport[1]);
    }
    RectInt r = RectfToRectInt(pixels);
    // Devices that count rows from the top see the rectangle mirrored when drawing to the screen.
    if (RenderTexture::GetActive() == nullptr &&
        (!device.UsesOpenGLTextureCoords() || device.GetInvertProjectionMatrix()))
    {
        // Mirrors the already rounded rectangle. On a window 600 high, y 300 with height 150
        // becomes 600 - 300 - 150 = 150, and the height stays the same.
        const int screenHeight = static_cast<int>(GetRenderManager().GetWindowRect().height);
        r.y = screenHeight - r.y - r.height;
    }
    device.SetScissorRect(r.x, r.y, r.width, r.height);
}

// pixelRect is read only when the mode is on.
void SetScissorMode(bool on, const int pixelRect[4])
{
    GfxDevice& device = *GetGfxDevice();
    if (on)
        device.SetScissorRect(pixelRect[0], pixelRect[1], pixelRect[2], pixelRect[3]);
    else
        device.DisableScissor();
}

} // namespace Orvex
