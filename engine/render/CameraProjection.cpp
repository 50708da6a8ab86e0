/*
 * Builds projection matrices, uploads the camera's shader constants and converts points between
 * world, screen, viewport and camera space. Screen points are in pixels with the camera
 * rectangle's offset included, viewport points run from 0 to 1 across it, and z is a distance
 * along the view direction, not a depth buffer value. WorldToScreenPoint and ScreenToWorldPoint do
 * the main work and report failure by returning false with a zero vector; the world-to-viewport
 * conversions and ScreenPointToRay are built on them.
 */
#include "engine/render/Camera.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/player/TimeManager.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
void SetBuiltinVector(GfxDevice& device, const char* name, float x, float y, float z, float w)
{
    int index;
    if (LookupBuiltinVectorParam(name, index))
        device.GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

void SetBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& matrix)
{
    int index;
    if (LookupBuiltinMatrixParam(name, index))
        device.GetBuiltinParamValues().SetMatrix(index, matrix);
}

// Tests the off-diagonal cells of the upper 3x3 part, so an off-centre frustum counts as skewed
// too: its shift sits in cells (0,2) and (1,2). The comparison is exact, with no tolerance.
bool IsMatrixSkewed(const Matrix4x4f& m)
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            if (row != column && m.Get(row, column) != 0.0f)
                return true;
        }
    }
    return false;
}

float Length3(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}
} // namespace

// m_OrthographicSize is half the height of the view: size 5 with aspect 1.6 spans -8 to 8 across
// and -5 to 5 up.
Matrix4x4f Camera::CalculateProjectionMatrix(float nearPlane, float farPlane) const
{
    Matrix4x4f projection;
    if (m_Orthographic)
        projection.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                            m_OrthographicSize, nearPlane, farPlane);
    else
        projection.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
    return projection;
}

Matrix4x4f Camera::GetSkyboxProjectionMatrix(float nearPlane) const
{
    if (m_ImplicitSkyboxProjection)
        return CalculateProjectionMatrix(nearPlane, m_FarClip);
    // The base frustum's extents at the camera's near plane, scaled to the new one.
    const Matrix4x4f& base = m_SkyboxProjection;
    const float n = m_NearClip, f = m_FarClip;
    // The near plane moves while the view angles stay. With m_NearClip 1, nearPlane 0.5, base
    // (0,0) 2 and base (0,2) 0.2, scale is 0.5 and width 1, so right is 0.3 and left -0.2. The
    // result then holds 1 / 0.5 = 2 and 0.1 / 0.5 = 0.2 in the same two cells.
    const float scale = nearPlane / n;
    const float width = 2.0f * n / base.Get(0, 0);
    const float height = 2.0f * n / base.Get(1, 1);
    const float right = scale * width * (base.Get(0, 2) + 1.0f) * 0.5f;
    const float left = scale * width * ((base.Get(0, 2) + 1.0f) * 0.5f - 1.0f);
    const float top = scale * height * (base.Get(1, 2) + 1.0f) * 0.5f;
    const float bottom = scale * height * ((base.Get(1, 2) + 1.0f) * 0.5f - 1.0f);
    Matrix4x4f result;
    for (float& element : result.m_Data)
        element = 0.0f;
    result.Get(0, 0) = 2.0f * nearPlane / (right - left);
    result.Get(0, 2) = (right + left) / (right - left);
    result.Get(1, 1) = 2.0f * nearPlane / (top - bottom);
    result.Get(1, 2) = (top + bottom) / (top - bottom);
    result.Get(2, 2) = -(nearPlane + f) / (f - nearPlane);
    result.Get(2, 3) = -2.0f * f * nearPlane / (f - nearPlane);
    result.Get(3, 2) = -1.0f;
    return result;
}

// For a custom matrix the near plane is row 2 plus row 3, and dividing by the length of its normal
// gives the distance. With near 1 and far 3, cells (2,2), (2,3) and (3,2) are -2, -3 and -1, so
// the result is 3 / 3 = 1. A skewed matrix falls back to m_NearClip.
float Camera::GetProjectionNear()
{
    const Matrix4x4f& p = GetProjectionMatrix();
    if (m_ImplicitProjection || IsMatrixSkewed(p))
        return m_NearClip;
    return -(p.Get(2, 3) + p.Get(3, 3)) /
           Length3(p.Get(2, 0) + p.Get(3, 0), p.Get(2, 1) + p.Get(3, 1), p.Get(2, 2) + p.Get(3, 2));
}

float Camera::GetProjectionFar()
{
    const Matrix4x4f& p = GetProjectionMatrix();
    if (m_ImplicitProjection || IsMatrixSkewed(p))
        return m_FarClip;
    // The far plane is row 3 minus row 2. The example matrix of GetProjectionNear gives 3 / |-1 +
    // 2| = 3.
    return (p.Get(3, 3) - p.Get(2, 3)) /
           Length3(p.Get(3, 0) - p.Get(2, 0), p.Get(3, 1) - p.Get(2, 1), p.Get(3, 2) - p.Get(2, 2));
}

TimeShaderParams CalculateTimeShaderParams(double seconds)
{
    const float t = static_cast<float>(seconds);
    // The remainders in double, so that they keep their precision late in a long session.
    const double pi = 3.14159265358979323846;
    const auto rem = [&](double k) { return static_cast<float>(std::fmod(k * seconds, pi)); };
    return TimeShaderParams{Vector4f(t / 20.0f, t, 2.0f * t, 3.0f * t),
                            Vector4f(std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t)),
                            Vector4f(std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t)),
                            Vector4f(rem(1), rem(2), rem(3), rem(4))};
}

void Camera::SetCameraShaderParams()
{
    GfxDevice& device = *GetGfxDevice();
    const Vector3f position = GetPosition();
    SetBuiltinVector(device, "_WorldSpaceCameraPos", position.x, position.y, position.z, 0.0f);
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    SetBuiltinMatrix(device, "_WorldToCamera", GetWorldToCameraMatrix());
    SetBuiltinMatrix(device, "_CameraToWorld", cameraToWorld);

    if (TimeManager* time = GetTimeManager())
    {
        const TimeShaderParams params = CalculateTimeShaderParams(time->GetCurTime());
        for (const auto& [name, value] : {std::pair{"_Time", params.time}, std::pair{"_SinTime", params.sinTime},
                                          std::pair{"_CosTime", params.cosTime}, std::pair{"_PiTime", params.piTime}})
            SetBuiltinVector(device, name, value.x, value.y, value.z, value.w);
        // The clamp keeps the reciprocals between 5 and 200, even when a frame has a delta of 0.
        const float dt = std::clamp(time->GetDeltaTime(), 0.005f, 0.2f);
        const float sdt = std::clamp(time->GetSmoothDeltaTime(), 0.005f, 0.2f);
        SetBuiltinVector(device, "orvex_DeltaTime", dt, 1.0f / dt, sdt, 1.0f / sdt);
    }
    const float n = GetProjectionNear();
    const float f = GetProjectionFar();
    SetBuiltinVector(device, "_ProjectionParams", device.GetInvertProjectionMatrix() ? -1.0f : 1.0f, n, f, 1.0f / f);
    // For a perspective depth z from 0 to 1, 1 / (x * z + y) is the fraction of the far distance,
    // and the last two components give the distance itself in the same way. With n 0.5 and f 100
    // the vector is (-199, 200, -1.99, 2): z 0 gives 0.005 and 0.5, z 1 gives 1 and 100.
    SetBuiltinVector(device, "_ZBufferParams", 1.0f - f / n, f / n, (1.0f - f / n) / f, (f / n) / f);
    const Rectf rect = GetPixelRect(true);
    SetBuiltinVector(device, "_ScreenParams", rect.width, rect.height, 1.0f + 1.0f / rect.width,
                     1.0f + 1.0f / rect.height);
    // A gamma value of 0.5 is about 0.214 in linear space; the base of the power is (0.5 + 0.055)
    // / 1.055 from the sRGB curve.
    const float grey = GetActiveColorSpace() == kColorSpaceLinear ? std::pow(0.5260664f, 2.4f) : 0.5f;
    SetBuiltinVector(device, "orvex_ColorSpaceGrey", grey, grey, grey, 0.5f);

    UpdateWorldClipPlaneParams();
}

// A point behind a perspective camera still returns true: w is negative there, so x and y come out
// mirrored and the depth is negative. Callers that care have to test the sign of out.z.
bool Camera::WorldToScreenPoint(const Vector3f& p, Vector3f& out)
{
    const RectInt v = RectfToRectInt(GetPixelRect(true));
    const Matrix4x4f& m = GetWorldToClipMatrix();
    const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3);
    const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
    {
        out = Vector3f(0, 0, 0);
        return false;
    }
    const Matrix4x4f& view = GetWorldToCameraMatrix();
    const float depth = -(view.Get(2, 0) * p.x + view.Get(2, 1) * p.y + view.Get(2, 2) * p.z + view.Get(2, 3));
    out = Vector3f(v.x + v.width * (x / w + 1.0f) * 0.5f, v.y + v.height * (y / w + 1.0f) * 0.5f, depth);
    return true;
}

bool Camera::ScreenToWorldPoint(const Vector3f& p, Vector3f& out)
{
    const RectInt v = RectfToRectInt(GetPixelRect(true));
    const float nx = (p.x - v.x) * 2.0f / v.width - 1.0f;
    const float ny = (p.y - v.y) * 2.0f / v.height - 1.0f;
    Matrix4x4f inverse;
    Matrix4x4f::InvertFull(GetWorldToClipMatrix(), inverse);
    const float w = inverse.Get(3, 0) * nx + inverse.Get(3, 1) * ny + inverse.Get(3, 2) * 0.95f + inverse.Get(3, 3);
    out = Vector3f(0, 0, 0);
    if (std::fabs(w) <= 1e-7f)
        return false;
    // Depth 0.95 merely picks one point on the pixel's line of sight. The point is moved along
    // that line to the wanted distance below, so the choice does not affect the result beyond
    // rounding.
    const Vector3f unprojected = inverse.MultiplyPoint3(Vector3f(nx, ny, 0.95f));
    const Vector3f point(unprojected.x / w, unprojected.y / w, unprojected.z / w);
    const Vector3f position = GetPosition();
    const Matrix4x4f& view = GetWorldToCameraMatrix();
    const Vector3f forward(-view.Get(2, 0), -view.Get(2, 1), -view.Get(2, 2));
    const Vector3f offset(point.x - position.x, point.y - position.y, point.z - position.z);
    const float d = offset.x * forward.x + offset.y * forward.y + offset.z * forward.z;
    if (std::fabs(d) < 1e-6f)
        return false;
    // Perspective lines of sight meet at the camera position, so the offset from it is scaled;
    // orthographic ones run parallel, so the point slides along forward. If d is 5 and p.z is 10,
    // scale is 2 and move is 5.
    if (!m_Orthographic)
    {
        const float scale = p.z / d;
        out = Vector3f(position.x + offset.x * scale, position.y + offset.y * scale, position.z + offset.z * scale);
    }
    else
    {
        const float move = p.z - d;
        out = Vector3f(point.x + forward.x * move, point.y + forward.y * move, point.z + forward.z * move);
    }
    return true;
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& p) const
{
    const Rectf rect = GetPixelRect(true);
    return Vector3f((p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height, p.z);
}

Vector3f Camera::ViewportToScreenPoint(const Vector3f& p) const
{
    const Rectf rect = GetPixelRect(true);
    return Vector3f(rect.width * p.x + rect.x, rect.height * p.y + rect.y, p.z);
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& p)
{
    Vector3f screen;
    WorldToScreenPoint(p, screen);
    return ScreenToViewportPoint(screen);
}

// A point that cannot be unprojected comes back as the world origin, since the return value has no
// room for a failure.
Vector3f Camera::ViewportToWorldPoint(const Vector3f& p)
{
    Vector3f world;
    ScreenToWorldPoint(ViewportToScreenPoint(p), world);
    return world;
}

// The origin lies at the near clip distance under the pixel, and a perspective direction runs from
// there to a second point 1000 units deeper. If a needed point cannot be unprojected, the ray
// starts at the camera position with the fixed direction (0, 0, 1), so it still has unit length.
void Camera::ScreenPointToRay(const Vector3f& p, Vector3f& origin, Vector3f& direction)
{
    Vector3f far;
    const bool nearOk = ScreenToWorldPoint(Vector3f(p.x, p.y, m_NearClip), origin);
    if (m_Orthographic)
    {
        const Matrix4x4f& view = GetWorldToCameraMatrix();
        direction = Vector3f(-view.Get(2, 0), -view.Get(2, 1), -view.Get(2, 2));
    }
    else if (nearOk && ScreenToWorldPoint(Vector3f(p.x, p.y, m_NearClip + 1000.0f), far))
    {
        direction = Vector3f(far.x - origin.x, far.y - origin.y, far.z - origin.z);
    }
    else
    {
        origin = GetPosition();
        direction = Vector3f(0, 0, 1);
        return;
    }
    if (!nearOk)
    {
        origin = GetPosition();
        direction = Vector3f(0, 0, 1);
        return;
    }
    const float length = Length3(direction.x, direction.y, direction.z);
    if (length > 0.0f)
        direction = Vector3f(direction.x / length, direction.y / length, direction.z / length);
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& p)
{
    const float nearPlane = GetProjectionNear(), farPlane = GetProjectionFar();
    Matrix4x4f inverse;
    Matrix4x4f::InvertFull(GetProjectionMatrix(), inverse);
    const Vector3f ndc(2.0f * p.x - 1.0f, 2.0f * p.y - 1.0f, 2.0f * (p.z - nearPlane) / farPlane - 1.0f);
    const float w = inverse.Get(3, 0) * ndc.x + inverse.Get(3, 1) * ndc.y + inverse.Get(3, 2) * ndc.z + inverse.Get(3, 3);
    // With w near 0 the division is avoided and the point is put on the view axis at the depth
    // asked for.
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0, 0, p.z);
    const Vector3f unprojected = inverse.MultiplyPoint3(ndc) / w;
    return Vector3f(unprojected.x, unprojected.y, p.z);
}

// Measures between the two bottom corners of the rectangle in world space, so the camera's
// rotation does not matter.
float Camera::GetFarPlaneWidth()
{
    const Rectf rect = GetPixelRect(true);
    Vector3f left, right;
    ScreenToWorldPoint(Vector3f(rect.x, rect.y, m_FarClip), left);
    ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, m_FarClip), right);
    return Magnitude(right - left);
}

} // namespace Orvex
