// World values of a Transform derived through its parents, the cached
// local-to-world matrix, the world setters and the change notification.

#include "engine/base/math/MatrixKernels.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

#include <cmath>

namespace Orvex
{
using Orvex::GameObject;

namespace
{
// This one threshold is compared with lengths in NormalizeSafe and InverseOrZero, with squared
// lengths in the axis checks of the rotate methods, and in squared form with squared distances in
// the IfChanged setters.
constexpr float kEpsilon = 1e-5f;
constexpr float kScaleKindTolerance = 1e-4f;
constexpr float kDegreesToRadians = 0.017453294f;
constexpr float kRadiansToDegrees = 57.295776f;
constexpr int kMaxCachedChain = 31; // the Transform and 30 stale ancestors

// Equals the inverse rotation for a unit quaternion; for another length the result is off by the
// squared length.
Quaternionf Conjugate(const Quaternionf& q)
{
    return Quaternionf(-q.x, -q.y, -q.z, q.w);
}

// Divides by the length; identity when shorter than the threshold.
Quaternionf NormalizeSafe(const Quaternionf& q)
{
    const float squared = Dot(q, q);
    // Most rotations a simulation hands back are unit to the last bit: the root of 1 is 1 and a
    // division by 1 changes no bit, so they are kept as they are.
    if (squared == 1.0f)
        return q;
    const float length = std::sqrt(squared);
    // A quaternion this short has no usable direction, and dividing by a length of zero would fill
    // the rotation with non-finite values.
    if (length < kEpsilon)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

// Unlike NormalizeSafe this has no zero-length guard, so the argument must have a length. Both
// callers pass the product of a stored rotation and an AxisAngle result.
Quaternionf Normalize(const Quaternionf& q)
{
    const float length = std::sqrt(Dot(q, q));
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

// R(q) * v for a unit quaternion.
Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // These are the rows of the rotation matrix of q times v. With q = (0, 0, 0.7071, 0.7071), a
    // quarter turn about z, zz and wz are both 1, so (1, 0, 0) becomes (0, 1, 0).
    return Vector3f((1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                    (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                    (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z);
}

Vector3f Scale(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}

float InverseOrZero(float s)
{
    return std::fabs(s) <= kEpsilon ? 0.0f : 1.0f / s;
}

// Undoes a scale; an axis scaled to (almost) nothing maps to 0 rather than infinity.
Vector3f InverseScale(const Vector3f& v, const Vector3f& scale)
{
    return Scale(v, Vector3f(InverseOrZero(scale.x), InverseOrZero(scale.y), InverseOrZero(scale.z)));
}

// The right-hand matrix acts on a point first, so a parent's matrix goes in as a and the child's
// as b.
Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MatrixProduct4x4(&a, &b, &out);
    return out;
}

// The axis must have unit length, otherwise the result is not a unit quaternion; callers normalize
// it first.
Quaternionf AxisAngle(const Vector3f& axis, float radians)
{
    const float half = radians * 0.5f;
    const float s = std::sin(half);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

// OR in a node's local kind, with the mirror bit toggled instead.
int AccumulateScaleKind(int kind, int localKind)
{
    // Two mirrors cancel, hence the XOR. Combining 6 (non-uniform and mirrored) with another 6
    // gives (6 | 2) ^ 4 = 2: still non-uniform, no longer mirrored.
    return (kind | (localKind & ~kMirroredScaleKind)) ^ (localKind & kMirroredScaleKind);
}

// Keeps the two scale bits exclusive in a reported kind: a uniform 1 combined with a non-uniform 2
// gives 3, which becomes 2.
int ClearUniformIfNonUniform(int kind)
{
    return (kind & kNonUniformScaleKind) ? kind & ~kUniformScaleKind : kind;
}

// Strips position and rotation from the left of the world matrix, so that TR * residual gives the
// world matrix back. What remains is scale plus any shear from rotated children under non-uniform
// scale.
Matrix4x4f ResidualScale(const Matrix4x4f& world, const Vector3f& position, const Quaternionf& rotation)
{
    Matrix4x4f inverseTR;
    inverseTR.SetTRInverse(position, rotation);
    Matrix4x4f residual = Multiply(inverseTR, world);
    // Elements 12 to 14 hold the translation. The position passed in is the one already inside the
    // world matrix, so clearing them removes rounding remnants.
    residual[12] = residual[13] = residual[14] = 0.0f;
    return residual;
}
} // namespace

// --- Scale kinds ------------------------------------------------------------------

void Transform::UpdateLocalScaleKind()
{
    const Vector3f& s = m_LocalScale;
    // Neighbouring axes are compared, x with y and y with z, so x and z may differ by almost twice
    // the tolerance and still count as uniform.
    if (std::fabs(s.x - s.y) < kScaleKindTolerance && std::fabs(s.y - s.z) < kScaleKindTolerance)
    {
        // (1, 1, 1) gives no kind and (2, 2, 2) gives uniform. (-1, -1, -1) counts as non-uniform
        // and mirrored, because no rotation with a positive factor can express it.
        if (std::fabs(s.x - 1.0f) < kScaleKindTolerance)
            m_LocalScaleKind = kNoScaleKind;
        else
            m_LocalScaleKind = s.x < 0.0f ? kNonUniformScaleKind | kMirroredScaleKind : kUniformScaleKind;
    }
    else
    {
        // The sign of the product tells a mirror from a half turn: (-1, 1, 1) is mirrored, while
        // (-1, -1, 1) flips two axes and is plain non-uniform.
        m_LocalScaleKind = s.x * s.y * s.z < 0.0f ? kNonUniformScaleKind | kMirroredScaleKind : kNonUniformScaleKind;
    }
}

// Turns an ORed kind into the final one. OR cannot tell one mirror from two, so when the mirror
// bit is set the chain is walked again and the bit toggled per node; without that bit no walk is
// needed.
int Transform::CombineScaleKinds(int kind) const
{
    if (kind & kMirroredScaleKind)
    {
        int combined = kind & ~kMirroredScaleKind;
        for (const Transform* t = this; t; t = t->GetParent())
            combined = AccumulateScaleKind(combined, t->m_LocalScaleKind);
        kind = combined;
    }
    return ClearUniformIfNonUniform(kind);
}

// --- Reading world values -----------------------------------------------------------

Vector3f Transform::GetPosition() const
{
    // Starts from the local position without this Transform's own rotation and scale, which affect
    // its children but not its own origin. Under a parent at (10, 0, 0) with scale 2, a local (1,
    // 0, 0) ends at (12, 0, 0).
    Vector3f p = m_LocalPosition;
    for (const Transform* a = GetParent(); a; a = a->GetParent())
        p = Rotate(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
    return p;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf r = m_LocalRotation;
    // The parent multiplies from the left because its rotation is applied after the child's.
    // Scale, mirroring included, has no influence, and the product is not renormalized.
    for (const Transform* a = GetParent(); a; a = a->GetParent())
        r = a->m_LocalRotation * r;
    return r;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    for (const Transform* a = GetParent(); a; a = a->GetParent())
    {
        position = Rotate(a->m_LocalRotation, Scale(a->m_LocalScale, position)) + a->m_LocalPosition;
        rotation = a->m_LocalRotation * rotation;
    }
}

// Gathers all three values in one walk without reading or filling the matrix cache. The mirror bit
// is toggled at every node here, so CombineScaleKinds is not needed.
int Transform::GetPositionRotationAndScaleKind(Vector3f& position, Quaternionf& rotation) const
{
    int kind = m_LocalScaleKind;
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    for (const Transform* a = GetParent(); a; a = a->GetParent())
    {
        position = Rotate(a->m_LocalRotation, Scale(a->m_LocalScale, position)) + a->m_LocalPosition;
        rotation = a->m_LocalRotation * rotation;
        kind = AccumulateScaleKind(kind, a->m_LocalScaleKind);
    }
    return ClearUniformIfNonUniform(kind);
}

// Recurses to the root and multiplies rotation times scale downwards, leaving positions out. The
// result can contain shear when a rotated child sits under a non-uniform scale.
Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(m_LocalRotation, m);
    Matrix3x3f scale;
    scale.SetScale(m_LocalScale);
    m *= scale;
    if (const Transform* parent = GetParent())
    {
        Matrix3x3f world = parent->GetWorldRotationAndScale();
        world *= m;
        return world;
    }
    return m;
}

Matrix3x3f Transform::GetWorldScaleMatrix() const
{
    Matrix3x3f inverseRotation;
    // Removing the world rotation from the left leaves the scale as seen along this Transform's
    // own axes, with shear in the off-diagonal elements.
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    inverseRotation *= GetWorldRotationAndScale();
    return inverseRotation;
}

Vector3f Transform::GetWorldScaleLossy() const
{
    const Matrix3x3f g = GetWorldScaleMatrix();
    // The off-diagonal shear is dropped, so the result is exact only when there is none. A scale
    // of 3 under a parent scaled by 2 reads as 6.
    return Vector3f(g.Get(0, 0), g.Get(1, 1), g.Get(2, 2));
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    // The walk starts at this Transform, so its own scale and rotation apply, unlike in
    // GetPosition. Passing (0, 0, 0) gives the same point as GetPosition.
    for (const Transform* t = this; t; t = t->GetParent())
        p = Rotate(t->m_LocalRotation, Scale(t->m_LocalScale, p)) + t->m_LocalPosition;
    return p;
}

Vector3f Transform::TransformVector(const Vector3f& vector) const
{
    Vector3f v = vector;
    // No position is added, so the result depends on scale and rotation alone. TransformDirection
    // leaves out the scale as well and keeps the length.
    for (const Transform* t = this; t; t = t->GetParent())
        v = Rotate(t->m_LocalRotation, Scale(t->m_LocalScale, v));
    return v;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return Rotate(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return Rotate(Conjugate(GetRotation()), direction);
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    // The outermost parent is undone first by recursion, then the local steps in reverse order:
    // position, rotation, scale. With position (10, 0, 0) and scale 2, the world point (12, 0, 0)
    // gives 12 - 10 = 2, then 1.
    Vector3f p = GetParent() ? GetParent()->InverseTransformPoint(point) : point;
    p = Rotate(Conjugate(m_LocalRotation), p - m_LocalPosition);
    return m_LocalScaleKind != kNoScaleKind ? InverseScale(p, m_LocalScale) : p;
}

Vector3f Transform::InverseTransformVector(const Vector3f& vector) const
{
    Vector3f v = GetParent() ? GetParent()->InverseTransformVector(vector) : vector;
    v = Rotate(Conjugate(m_LocalRotation), v);
    return m_LocalScaleKind != kNoScaleKind ? InverseScale(v, m_LocalScale) : v;
}

// --- Matrices ----------------------------------------------------------------------------

int Transform::GetLocalMatrix(Matrix4x4f& out) const
{
    // A scale within tolerance of one is left out entirely, which matches the inverse methods:
    // they also skip the scale for this kind.
    if (m_LocalScaleKind == kNoScaleKind)
        out.SetTR(m_LocalPosition, m_LocalRotation);
    else
        out.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return m_LocalScaleKind;
}

// Fills the cache of this Transform alone, walking up with no limit on depth until a valid
// ancestor or the root; stale ancestors on the way stay stale. rawKind is the plain OR of the
// kinds when computed, but the stored combined kind when the cache was valid.
const Matrix4x4f& Transform::GetLocalToWorldMatrixFromDepth(int& rawKind)
{
    if (m_CacheValid)
    {
        rawKind = m_CachedWorldScaleKind;
        return m_CachedWorldMatrix;
    }
    Matrix4x4f matrix;
    int kind = GetLocalMatrix(matrix);
    for (Transform* a = GetParent(); a; a = a->GetParent())
    {
        if (a->m_CacheValid)
        {
            // A valid ancestor's matrix already covers everything above it, so the walk can end
            // here.
            matrix = Multiply(a->m_CachedWorldMatrix, matrix);
            kind |= a->m_CachedWorldScaleKind;
            break;
        }
        Matrix4x4f local;
        kind |= a->GetLocalMatrix(local);
        matrix = Multiply(local, matrix);
    }
    m_CachedWorldMatrix = matrix;
    m_CachedWorldScaleKind = static_cast<std::uint8_t>(CombineScaleKinds(kind));
    m_CacheValid = true;
    rawKind = kind;
    return m_CachedWorldMatrix;
}

// The returned reference points into this object and its contents change at the next
// recomputation, so copy it to keep a value. A valid cache relies on SendTransformChanged having
// cleared the flag on this Transform and its descendants after each change.
const Matrix4x4f& Transform::GetLocalToWorldMatrix(int* scaleKind)
{
    if (!m_CacheValid)
    {
        // Only the stale part of the chain is computed, at most 31 entries at a time, without recursion.
        Transform* chain[kMaxCachedChain];
        int count = 0;
        chain[count++] = this;
        Transform* base = nullptr;
        for (Transform* a = GetParent(); a; a = a->GetParent())
        {
            // When the array is full, the next ancestor becomes the base even if stale. With 40
            // stale Transforms in line, 31 go into the array and the 32nd is computed from itself
            // and the 8 above it.
            if (a->m_CacheValid || count == kMaxCachedChain)
            {
                base = a;
                break;
            }
            chain[count++] = a;
        }
        int kind = 0;
        if (base && !base->m_CacheValid)
            base->GetLocalToWorldMatrixFromDepth(kind);
        const Matrix4x4f* baseMatrix = base ? &base->m_CachedWorldMatrix : nullptr;
        int baseKind = base ? base->m_CachedWorldScaleKind : 0;
        // Runs from the topmost entry down, because each matrix is built on the one stored just
        // before it.
        for (int i = count - 1; i >= 0; --i)
        {
            Transform* entry = chain[i];
            Matrix4x4f local;
            // The OR keeps a mirror bit once seen, even if a later mirror cancels it.
            // CombineScaleKinds then recounts from this entry upwards, so the stored kind is right
            // for each entry.
            kind |= entry->GetLocalMatrix(local) | baseKind;
            entry->m_CachedWorldMatrix = baseMatrix ? Multiply(*baseMatrix, local) : local;
            entry->m_CachedWorldScaleKind = static_cast<std::uint8_t>(entry->CombineScaleKinds(kind));
            entry->m_CacheValid = true;
            baseMatrix = &entry->m_CachedWorldMatrix;
            baseKind = entry->m_CachedWorldScaleKind;
        }
    }
    if (scaleKind)
        *scaleKind = m_CachedWorldScaleKind;
    return m_CachedWorldMatrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f n;
    // The local matrix is translation, rotation, then scale, so its inverse is the rigid inverse
    // with the inverse scale applied on the left. That scales the rows, the translation column
    // included.
    n.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_LocalScaleKind != kNoScaleKind)
    {
        const float d[3] = {InverseOrZero(m_LocalScale.x), InverseOrZero(m_LocalScale.y),
                            InverseOrZero(m_LocalScale.z)};
        for (int column = 0; column < 4; ++column)
        {
            for (int row = 0; row < 3; ++row)
                n.Get(row, column) *= d[row];
        }
    }
    if (const Transform* parent = GetParent())
        n = Multiply(n, parent->GetWorldToLocalMatrix());
    return n;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    // The position still includes the ancestors' scales; just the axes of the resulting matrix are
    // free of scale.
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTR(position, rotation);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTRInverse(position, rotation);
    return m;
}

// Splits the world matrix for callers that can handle a uniform factor but not a general scale.
// Under uniform scales of 2 and 3 the matrix keeps its scale, uniformScale is 6 and the residual
// is the identity.
int Transform::GetLocalToWorldMatrixAndResidualScale(Matrix4x4f& matrix, Matrix4x4f& residual,
                                                     float& uniformScale) const
{
    uniformScale = m_LocalScale.x;
    int kind = GetLocalMatrix(matrix);
    for (const Transform* a = GetParent(); a; a = a->GetParent())
    {
        Matrix4x4f local;
        a->GetLocalMatrix(local);
        matrix = Multiply(local, matrix);
        uniformScale *= a->m_LocalScale.x;
        kind = AccumulateScaleKind(kind, a->m_LocalScaleKind);
    }
    // Mirrored scales come here too, since UpdateLocalScaleKind sets the mirror bit together with
    // the non-uniform one. The x factors multiplied so far mean nothing in this case and are
    // replaced by 1.
    if (kind & kNonUniformScaleKind)
    {
        Vector3f position;
        Quaternionf rotation;
        GetPositionAndRotation(position, rotation);
        // Must run before the matrix is overwritten below, as it needs the full world matrix.
        // Afterwards matrix * residual equals that world matrix.
        residual = ResidualScale(matrix, position, rotation);
        matrix.SetTR(position, rotation);
        uniformScale = 1.0f;
    }
    else
    {
        residual.SetIdentity();
    }
    return ClearUniformIfNonUniform(kind);
}

int Transform::GetResidualScaleMatrix(Matrix4x4f& residual)
{
    int kind = 0;
    const Matrix4x4f world = GetLocalToWorldMatrix(&kind);
    // A uniform scale also goes into the residual here, unlike in
    // GetLocalToWorldMatrixAndResidualScale; the identity is returned just for a chain without
    // scale.
    if ((kind & (kUniformScaleKind | kNonUniformScaleKind)) == 0)
    {
        residual.SetIdentity();
        return kind;
    }
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    residual = ResidualScale(world, position, rotation);
    return kind;
}

// --- Setters ---------------------------------------------------------------------------------

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    m_LocalRotation = NormalizeSafe(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    Quaternionf rotation;
    // The conversion works in radians, so 90 degrees goes in as about 1.5708.
    EulerToQuaternion(rotation, degrees * kDegreesToRadians);
    SetLocalRotation(rotation);
}

Vector3f Transform::GetLocalEulerAngles() const
{
    Vector3f radians;
    QuaternionToEuler(radians, NormalizeSafe(m_LocalRotation));
    return radians * kRadiansToDegrees;
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    // The kind must follow the scale before anyone is notified, because GetLocalMatrix and the
    // inverse methods choose their path by it.
    UpdateLocalScaleKind();
    SendTransformChanged(kPositionRotationScaleChanged);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = NormalizeSafe(rotation);
    m_LocalScale = scale;
    UpdateLocalScaleKind();
    SendTransformChanged(kPositionRotationScaleChanged);
}

// Converts into the parent's space and leaves the cached matrix and change flags alone, so the old
// matrix stays in use until the caller notifies or invalidates.
void Transform::SetPositionSilently(const Vector3f& position)
{
    m_LocalPosition = GetParent() ? GetParent()->InverseTransformPoint(position) : position;
}

void Transform::SetRotationSilently(const Quaternionf& rotation)
{
    // World rotation is parent * local, so the local one is the parent's inverse times the wanted
    // rotation.
    const Quaternionf local = GetParent() ? Conjugate(GetParent()->GetRotation()) * rotation : rotation;
    m_LocalRotation = NormalizeSafe(local);
}

void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    // Every simulated body's pose lands here each step: a root's is stored with one look at the parent.
    if (GetParent() == nullptr)
    {
        m_LocalPosition = position;
        m_LocalRotation = NormalizeSafe(rotation);
        return;
    }
    // The order of these two calls does not matter: both depend on the parent's values and neither
    // reads what the other writes.
    SetPositionSilently(position);
    SetRotationSilently(rotation);
}

void Transform::SetPosition(const Vector3f& position)
{
    SetPositionSilently(position);
    SendTransformChanged(kPositionChanged);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    SetRotationSilently(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    // Stores the result at whatever length it has. A non-unit rotation also distorts points passed
    // through Rotate, so the caller answers for the length.
    m_LocalRotation = GetParent() ? Conjugate(GetParent()->GetRotation()) * rotation : rotation;
    SendTransformChanged(kRotationChanged);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationSilently(position, rotation);
    SendTransformChanged(kPositionChanged | kRotationChanged);
}

void Transform::SetPositionAndUnitRotation(const Vector3f& position, const Quaternionf& rotation)
{
    // Under a parent the local rotation is a product that gathers rounding, so it takes the
    // normalizing path.
    if (GetParent() != nullptr)
    {
        SetPositionAndRotation(position, rotation);
        return;
    }
    m_LocalPosition = position;
    m_LocalRotation = rotation;
    SendTransformChanged(kPositionChanged | kRotationChanged);
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& rotationAndScale)
{
    // With the local scale set to one, the world matrix holds the parents' part and this
    // Transform's rotation alone. Its inverse times the target leaves the needed local scale on
    // the diagonal: 6 under a parent scale of 2 gives 3. The local rotation is kept, so it must be
    // set beforehand.
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f x = GetWorldRotationAndScale();
    x.Invert();
    x *= rotationAndScale;
    m_LocalScale = Vector3f(x.Get(0, 0), x.Get(1, 1), x.Get(2, 2));
    UpdateLocalScaleKind();
}

Vector3f Transform::GetPositionPlacingLocalPointAt(const Vector3f& worldTarget, const Vector3f& localPoint) const
{
    // The bracket is the offset from origin to point, which moving does not change. With the
    // origin at x = 5, the point at 7 and the target at 10, the result is 10 - (7 - 5) = 8.
    return worldTarget - (TransformPoint(localPoint) - GetPosition());
}

void Transform::MoveLocalPointTo(const Vector3f& worldTarget, const Vector3f& localPoint)
{
    SetPosition(GetPositionPlacingLocalPointAt(worldTarget, localPoint));
}

void Transform::RotateInParentSpace(const Quaternionf& delta)
{
    // Multiplying from the left turns about axes of the parent's space. Renormalizing stops
    // rounding from building up over repeated small turns.
    m_LocalRotation = Normalize(delta * m_LocalRotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::RotateAroundLocal(const Vector3f& axis, float radians)
{
    if (Dot(axis, axis) <= kEpsilon)
        return;
    RotateInParentSpace(AxisAngle(Orvex::Normalize(axis), radians));
}

void Transform::RotateAround(const Vector3f& worldAxis, float radians)
{
    // The axis is brought into this Transform's own space, so the turn is multiplied from the
    // right, which equals a turn about the world axis. The position stays, so the pivot is the
    // Transform's origin.
    const Vector3f axis = InverseTransformDirection(worldAxis);
    if (Dot(axis, axis) <= kEpsilon)
        return;
    m_LocalRotation = Normalize(m_LocalRotation * AxisAngle(Orvex::Normalize(axis), radians));
    SendTransformChanged(kRotationChanged);
}

// --- Deferred setters and notification ---------------------------------------------------

void Transform::SetLocalPositionIfChanged(const Vector3f& position)
{
    if (SqrMagnitude(position - m_LocalPosition) < kEpsilon * kEpsilon)
        return;
    // The cached matrix stays as it was until SendPendingChanges, so world matrices read in
    // between still show the old pose.
    m_LocalPosition = position;
    m_PendingChangeMask |= kPositionChanged;
}

void Transform::SetLocalRotationIfChanged(const Quaternionf& rotation)
{
    const Quaternionf& r = m_LocalRotation;
    const Quaternionf difference(rotation.x - r.x, rotation.y - r.y, rotation.z - r.z, rotation.w - r.w);
    const Quaternionf sum(rotation.x + r.x, rotation.y + r.y, rotation.z + r.z, rotation.w + r.w);
    // q and -q are the same rotation.
    if (Dot(difference, difference) < kEpsilon * kEpsilon || Dot(sum, sum) < kEpsilon * kEpsilon)
        return;
    // Stored as given, without the normalization SetLocalRotation does.
    m_LocalRotation = rotation;
    m_PendingChangeMask |= kRotationChanged;
}

void Transform::SetLocalScaleIfChanged(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) < kEpsilon * kEpsilon)
        return;
    m_LocalScale = scale;
    UpdateLocalScaleKind();
    m_PendingChangeMask |= kScaleChanged;
}

void Transform::SendPendingChanges()
{
    // SendTransformChanged visits all descendants and merges their own pending bits, so searching
    // the children is needed just when nothing is pending here.
    if (m_PendingChangeMask != 0)
    {
        SendTransformChanged(m_PendingChangeMask);
        return;
    }
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        if (Transform* child = GetChild(i))
            child->SendPendingChanges();
    }
}

void Transform::SendTransformChanged(int mask)
{
    // Bits left by the deferred setters join this notification and are cleared, so they are not
    // reported a second time.
    const int changes = mask | m_PendingChangeMask;
    m_PendingChangeMask = 0;
    // Cleared before any message goes out, so a receiver that asks for this Transform's matrix
    // gets a newly computed one.
    m_CacheValid = false;
    m_HasChanged = true;
    if (m_NotifyTransformChanged || (changes & kParentChanged))
    {
        GameObject* gameObject = GetGameObjectPtr();
        if (m_NotifyTransformChanged && gameObject)
        {
            MessageData data = MessageData::Int(changes);
            gameObject->SendMessageAny(kTransformChanged, data);
        }
        if ((changes & (kParentChanged | kSiblingOrderChanged)) && gameObject)
        {
            // Activation is settled first, so receivers of the parent message find it already
            // re-evaluated.
            gameObject->ReevaluateActivation();
            MessageData empty;
            gameObject->SendMessageAny(kTransformParentChanged, empty);
        }
    }
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        // A parent's turn or scale also moves its children, so the position bit is added: a
        // rotation change 0x02 arrives at them as 0x03. The other bits, such as the parent change,
        // pass down unchanged.
        if (Transform* child = GetChild(i))
            child->SendTransformChanged(changes | kPositionChanged);
    }
}

} // namespace Orvex
