#pragma once

// The component that places a game object in the scene: local position,
// rotation and scale relative to the parent, the parent, and the ordered
// children. World values are derived through the chain of parents; every
// change is announced through SendTransformChanged.

#include "engine/base/Prefetch.h"
#include "engine/base/StlAllocator.h"
#include "engine/base/math/Matrix3x3.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// What changed, carried by SendTransformChanged and "OnTransformChanged".
enum TransformChangeMask : int
{
    kPositionChanged = 0x01,
    kRotationChanged = 0x02,
    kScaleChanged = 0x08,
    kPositionRotationScaleChanged = 0x0B,
    kParentChanged = 0x20,
    kChangedAfterLoad = 0x40,
    kSiblingOrderChanged = 0x80,
};

// Bit set describing a scale: of a local scale, or combined along a chain.
enum TransformScaleKind : int
{
    kNoScaleKind = 0,
    kUniformScaleKind = 1,
    kNonUniformScaleKind = 2,
    kMirroredScaleKind = 4,
};

// How SetParent treats the moved Transform's values.
enum SetParentMode : int
{
    kWorldPositionStays = 1,
    kLocalPositionStays = 2,
};

class Transform : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(Transform, Orvex::Component, kTransformClassID)
public:
    using ChildList =
        std::vector<LazyObjectRef<Transform>, StlLabelAllocator<LazyObjectRef<Transform>, kMemDynamicArray>>;

    Transform(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    int QueryWantedMessages() override;
    void WantedMessagesChanged(int mask) override;

    // Hierarchy.
    Transform* GetParent() const { return m_Father.Get(); }
    int GetChildrenCount() const { return static_cast<int>(m_Children.size()); }
    // Null for an index outside [0, child count).
    Transform* GetChild(int index) const;
    Transform& GetRoot();
    bool IsChildOf(const Transform& other) const;
    int GetDepth() const;
    int GetSiblingIndex() const;
    bool SetParent(Transform* newParent, SetParentMode mode = kWorldPositionStays);
    void RemoveFromParent(bool notify);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    void EraseChild(Transform& child);
    Transform* Find(const char* path);
    void BroadcastMessageToHierarchy(const MessageIdentifier& message, MessageData& data);
    void SendBeforeParentChanged();
    void InvalidateCachesRecursive();
    ChildList& GetChildrenInternal() { return m_Children; }
    void SetParentInternal(Transform* parent) { m_Father = parent; }
    // Leaves its parent's child list and clears its children's parent links, with no notifications.
    void DetachFromHierarchy();

    // Local values.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    int GetLocalScaleKind() const { return m_LocalScaleKind; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    int GetLocalMatrix(Matrix4x4f& out) const;

    // World values.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    int GetPositionRotationAndScaleKind(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScaleMatrix() const;
    Vector3f GetWorldScaleLossy() const;

    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Vector3f TransformVector(const Vector3f& vector) const;
    Vector3f InverseTransformVector(const Vector3f& vector) const;

    // Cached local-to-world matrix; scaleKind receives the combined scale kind.
    const Matrix4x4f& GetLocalToWorldMatrix(int* scaleKind = nullptr);
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    int GetLocalToWorldMatrixAndResidualScale(Matrix4x4f& matrix, Matrix4x4f& residual, float& uniformScale) const;
    int GetResidualScaleMatrix(Matrix4x4f& residual);
    bool IsCacheValid() const { return m_CacheValid; }

    // World setters.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    // For a rotation that is unit up to rounding already (a simulated body's): a root keeps it as given.
    void SetPositionAndUnitRotation(const Vector3f& position, const Quaternionf& rotation);
    Vector3f GetPositionPlacingLocalPointAt(const Vector3f& worldTarget, const Vector3f& localPoint) const;
    void MoveLocalPointTo(const Vector3f& worldTarget, const Vector3f& localPoint);
    void RotateAround(const Vector3f& worldAxis, float radians);
    void RotateAroundLocal(const Vector3f& axis, float radians);

    // Setters without notification; their callers notify or invalidate afterwards.
    void SetPositionSilently(const Vector3f& position);
    void SetRotationSilently(const Quaternionf& rotation);
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    void SetWorldRotationAndScale(const Matrix3x3f& rotationAndScale);

    // Deferred setters: gather change bits until SendPendingChanges.
    void SetLocalPositionIfChanged(const Vector3f& position);
    void SetLocalRotationIfChanged(const Quaternionf& rotation);
    void SetLocalScaleIfChanged(const Vector3f& scale);
    void SendPendingChanges();
    int GetPendingChangeMask() const { return m_PendingChangeMask; }

    // Invalidates caches, sets the changed flag and tells the hierarchy.
    void SendTransformChanged(int mask);

    bool GetHasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool changed) { m_HasChanged = changed; }
    bool GetNotifyTransformChanged() const { return m_NotifyTransformChanged; }

    // Asks for what reading or setting the pose touches (the fields before the
    // cached matrix), a few objects ahead of a walk that sets thousands of poses.
    void PrefetchPose() const { PrefetchLines(this, kPoseBytes); }

protected:
    // A layout-driven subclass keeps its rectangle in place when reparented
    // with world values kept, and takes over a copied local position.
    virtual void SaveWorldLayout() {}
    virtual void RestoreWorldLayout() {}
    virtual void SetPosition2D(float, float) {}
    void SetNotifyTransformChanged(bool notify) { m_NotifyTransformChanged = notify; }

private:
    friend class Orvex::GameObject;
    void UpdateLocalScaleKind();
    int CombineScaleKinds(int kind) const;
    const Matrix4x4f& GetLocalToWorldMatrixFromDepth(int& rawKind);
    void RotateInParentSpace(const Quaternionf& delta);
    void RemoveFromParentChildList();
    // True when this transform is among its own ancestors.
    bool ParentLinkClosesCycle() const;

    // What setting a pose reads and writes (the pose, the flags, the parent and the
    // children) sits together before the cached matrix: a physics write-back of
    // thousands of bodies touches as few cache lines per transform as it can.
    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    std::uint8_t m_CachedWorldScaleKind = 0;
    bool m_CacheValid = false;
    bool m_HasChanged = false;
    std::uint8_t m_PendingChangeMask = kPositionRotationScaleChanged;
    std::uint8_t m_LocalScaleKind = 0;
    bool m_NotifyTransformChanged = false;
    LazyObjectRef<Transform> m_Father;
    ChildList m_Children;
    Matrix4x4f m_CachedWorldMatrix;

    static constexpr std::size_t kPoseBytes = 128;
};

// Resolves a path beginning with '/' (or any path) against the active game objects.
Transform* FindActiveTransformByPath(const char* path);
Orvex::GameObject* FindActiveGameObjectByPath(const char* path);
// The game object's Transform when the path names it or a descendant, else null.
Transform* MatchGameObjectPath(const char* path, Orvex::GameObject& gameObject, bool absolute);

} // namespace Orvex
