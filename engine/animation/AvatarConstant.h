#pragma once

// The avatar constant: every transform an avatar drives (the skeleton, its
// stored and default poses), the optional human description (human skeleton,
// hands, handles, colliders, proportions) and the root-motion bone. One blob
// record tree in the avatar's chained allocator; fields in memory order,
// which is also the serialized order.

#include "engine/animation/OffsetPtr.h"
#include "engine/animation/Xform.h"

#include <cstdint>

namespace Orvex
{
struct Node
{
    std::int32_t m_ParentId = -1; // parent node index, -1 for the root
    std::int32_t m_AxesId = -1;   // index into the skeleton's axes, -1 for none

    static const char* GetTypeString() { return "Node"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_ParentId, "m_ParentId");
        v.Field(m_AxesId, "m_AxesId");
    }
};

struct Limit
{
    float4 m_Min{1.0f, 1.0f, 1.0f, 1.0f};     // radians per axis
    float4 m_Max{-1.0f, -1.0f, -1.0f, -1.0f}; // radians per axis

    static const char* GetTypeString() { return "Limit"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_Min, "m_Min");
        v.Field(m_Max, "m_Max");
    }
};

// A joint frame with limits.
struct Axes
{
    float4 m_PreQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_PostQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_Sgn{1.0f, 1.0f, 1.0f, 1.0f}; // only the sign bits of x, y, z count
    Limit m_Limit;
    float m_Length = 1.0f;
    std::uint32_t m_Type = 3; // angle parametrisation 0-3

    static const char* GetTypeString() { return "Axes"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_PreQ, "m_PreQ");
        v.Field(m_PostQ, "m_PostQ");
        v.Field(m_Sgn, "m_Sgn");
        v.Field(m_Limit, "m_Limit");
        v.Field(m_Length, "m_Length");
        v.Field(m_Type, "m_Type");
    }
};

// Nodes are stored parents first; node 0 is the root. One count serves m_Node and m_ID.
struct Skeleton
{
    std::uint32_t m_Count = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<std::uint32_t> m_ID; // CRC-32 of each node's path below the root
    std::uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_Count, m_Node, "m_Node");
        v.SharedArray(m_Count, m_ID, "m_ID");
        v.Array(m_AxesCount, m_AxesArray, "m_AxesArray");
    }
};

// One xform per skeleton node.
struct SkeletonPose
{
    std::uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;

    static const char* GetTypeString() { return "SkeletonPose"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_Count, m_X, "m_X");
    }
};

// Finger bones by finger (Thumb, Index, Middle, Ring, Little), then phalanx
// (Proximal, Intermediate, Distal); human skeleton node indices, -1 when absent.
struct Hand
{
    staticvector<std::int32_t, 15> m_HandBoneIndex;

    Hand();
    static const char* GetTypeString() { return "Hand"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_HandBoneIndex, "m_HandBoneIndex");
    }
};

struct Handle
{
    xform m_X;
    std::uint32_t m_ParentHumanIndex = 0xFFFFFFFFu;
    std::uint32_t m_ID = 0xFFFFFFFFu;

    static const char* GetTypeString() { return "Handle"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_X, "m_X");
        v.Field(m_ParentHumanIndex, "m_ParentHumanIndex");
        v.Field(m_ID, "m_ID");
    }
};

// A collision volume of the human description (not a physics component:
// its own C++ name keeps it apart from the physics Collider; the stream
// keeps the type name "Collider").
struct HumanCollider
{
    xform m_X;
    std::uint32_t m_Type = 1;
    std::uint32_t m_XMotionType = 0;
    std::uint32_t m_YMotionType = 0;
    std::uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0.0f;
    float m_MaxLimitX = 0.0f;
    float m_MaxLimitY = 0.0f;
    float m_MaxLimitZ = 0.0f;

    static const char* GetTypeString() { return "Collider"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_X, "m_X");
        v.Field(m_Type, "m_Type");
        v.Field(m_XMotionType, "m_XMotionType");
        v.Field(m_YMotionType, "m_YMotionType");
        v.Field(m_ZMotionType, "m_ZMotionType");
        v.Field(m_MinLimitX, "m_MinLimitX");
        v.Field(m_MaxLimitX, "m_MaxLimitX");
        v.Field(m_MaxLimitY, "m_MaxLimitY");
        v.Field(m_MaxLimitZ, "m_MaxLimitZ");
    }
};

// Human body bone slots (index of the per-bone arrays).
enum HumanBone
{
    kHips = 0,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
    kHumanBoneCount
};

struct Human
{
    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose; // default local pose of the human skeleton
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    std::uint32_t m_HandlesCount = 0;
    OffsetPtr<Handle> m_Handles;
    std::uint32_t m_ColliderCount = 0;
    OffsetPtr<HumanCollider> m_ColliderArray;
    staticvector<std::int32_t, kHumanBoneCount> m_HumanBoneIndex; // node per body bone, -1 missing
    staticvector<float, kHumanBoneCount> m_HumanBoneMass;
    staticvector<std::int32_t, kHumanBoneCount> m_ColliderIndex;
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    Human();
    static const char* GetTypeString() { return "Human"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_RootX, "m_RootX");
        v.Pointer(m_Skeleton, "m_Skeleton");
        v.Pointer(m_SkeletonPose, "m_SkeletonPose");
        v.Pointer(m_LeftHand, "m_LeftHand");
        v.Pointer(m_RightHand, "m_RightHand");
        v.Array(m_HandlesCount, m_Handles, "m_Handles");
        v.Array(m_ColliderCount, m_ColliderArray, "m_ColliderArray");
        v.Field(m_HumanBoneIndex, "m_HumanBoneIndex");
        v.Field(m_HumanBoneMass, "m_HumanBoneMass");
        v.Field(m_ColliderIndex, "m_ColliderIndex");
        v.Field(m_Scale, "m_Scale");
        v.Field(m_ArmTwist, "m_ArmTwist");
        v.Field(m_ForeArmTwist, "m_ForeArmTwist");
        v.Field(m_UpperLegTwist, "m_UpperLegTwist");
        v.Field(m_LegTwist, "m_LegTwist");
        v.Field(m_ArmStretch, "m_ArmStretch");
        v.Field(m_LegStretch, "m_LegStretch");
        v.Field(m_FeetSpacing, "m_FeetSpacing");
        v.Field(m_HasLeftHand, "m_HasLeftHand");
        v.Field(m_HasRightHand, "m_HasRightHand");
        v.Align();
    }
};

// Default relative masses of the body bones, before normalising by their sum.
extern const float kHumanBoneDefaultMass[kHumanBoneCount];

struct AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    std::uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<std::uint32_t> m_SkeletonNameIDArray; // CRC-32 of each node's own name
    OffsetPtr<Human> m_Human;
    std::uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<std::int32_t> m_HumanSkeletonIndexArray; // human node -> avatar node
    std::uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<std::int32_t> m_HumanSkeletonReverseIndexArray; // avatar node -> human node
    std::int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    std::uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<std::int32_t> m_RootMotionSkeletonIndexArray;

    static const char* GetTypeString() { return "AvatarConstant"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Pointer(m_AvatarSkeleton, "m_AvatarSkeleton");
        v.Pointer(m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
        v.Pointer(m_DefaultPose, "m_DefaultPose");
        v.Array(m_SkeletonNameIDCount, m_SkeletonNameIDArray, "m_SkeletonNameIDArray");
        v.Pointer(m_Human, "m_Human");
        v.Array(m_HumanSkeletonIndexCount, m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray");
        v.Array(m_HumanSkeletonReverseIndexCount, m_HumanSkeletonReverseIndexArray, "m_HumanSkeletonReverseIndexArray");
        v.Field(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
        v.Field(m_RootMotionBoneX, "m_RootMotionBoneX");
        v.Pointer(m_RootMotionSkeleton, "m_RootMotionSkeleton");
        v.Pointer(m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
        v.Array(m_RootMotionSkeletonIndexCount, m_RootMotionSkeletonIndexArray, "m_RootMotionSkeletonIndexArray");
        v.Align();
    }
};

// Whether the indices inside a constant stay inside their arrays: parents
// before children, axes and bone indices within their skeletons, poses as
// long as their skeletons. The runtime relies on it and does not check again.
bool IsAvatarConstantConsistent(const AvatarConstant& constant);

} // namespace Orvex
