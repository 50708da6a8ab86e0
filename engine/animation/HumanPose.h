#pragma once

// A humanoid pose independent of any skeleton: body root, four IK goals,
// look-at target, two hand poses and the 52 muscle values. The operations
// are the ones layer and clip evaluation apply: construct, reset, copy
// (whole or by mask), add, subtract, weight, blend, override and additive
// layering, mirroring and folding the muscles of missing optional bones.

#include "engine/animation/AvatarConstant.h"
#include "engine/animation/Xform.h"

#include <cstdint>

namespace Orvex
{
constexpr int kMuscleCount = 52;
constexpr int kFingerValueCount = 20;
constexpr int kGoalCount = 4;

enum HumanGoalIndex
{
    kLeftFootGoal = 0,
    kRightFootGoal,
    kLeftHandGoal,
    kRightHandGoal
};

struct alignas(16) HumanGoal
{
    xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;

    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_X, "m_X");
        v.Field(m_WeightT, "m_WeightT");
        v.Field(m_WeightR, "m_WeightR");
    }
};

// Finger values finger by finger, four each: "1 Stretched", "Spread", "2 Stretched", "3 Stretched".
struct alignas(16) HandPose
{
    xform m_GrabX;
    float m_DoFArray[kFingerValueCount] = {};
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_GrabX, "m_GrabX");
        v.Field(m_DoFArray, "m_DoFArray");
        v.Field(m_Override, "m_Override");
        v.Field(m_CloseOpen, "m_CloseOpen");
        v.Field(m_InOut, "m_InOut");
        v.Field(m_Grab, "m_Grab");
    }
};

struct alignas(16) HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight; // clamp, body, head, eyes
    HumanGoal m_GoalArray[kGoalCount];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    float m_DoFArray[kMuscleCount] = {};

    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_RootX, "m_RootX");
        v.Field(m_LookAtPosition, "m_LookAtPosition");
        v.Field(m_LookAtWeight, "m_LookAtWeight");
        v.Field(m_GoalArray, "m_GoalArray");
        v.Field(m_LeftHandPose, "m_LeftHandPose");
        v.Field(m_RightHandPose, "m_RightHandPose");
        v.Field(m_DoFArray, "m_DoFArray");
    }
};

// 59 element bits: 0 root, 1-52 muscles, 53-56 goals, 57 left fingers, 58 right fingers.
struct HumanPoseMask
{
    std::uint32_t word0 = 0;
    std::uint32_t word1 = 0;

    bool Test(int bit) const { return ((bit < 32 ? word0 : word1) >> (bit & 31)) & 1u; }
    void Set(int bit, bool on)
    {
        std::uint32_t& word = bit < 32 ? word0 : word1;
        word = on ? word | (1u << (bit & 31)) : word & ~(1u << (bit & 31));
    }
    bool operator==(const HumanPoseMask&) const = default;

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(word0, "word0");
        v.Field(word1, "word1");
    }
};

constexpr int kMaskRootBit = 0;
constexpr int kMaskFirstMuscleBit = 1;
constexpr int kMaskFirstGoalBit = 53;
constexpr int kMaskLeftFingersBit = 57;
constexpr int kMaskRightFingersBit = 58;

void ConstructHumanPose(HumanPose& pose);
void ResetHumanPose(HumanPose& pose);
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly);
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void SetFullHumanPoseMask(HumanPoseMask& mask);
bool MaskHasAllLegMuscles(const HumanPoseMask& mask);
void AddHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b);
void SubtractHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b);
void ScaleHumanPose(HumanPose& out, const HumanPose& pose, float weight);
void BlendHumanPoses(HumanPose& out, const HumanPose* const* poses, const float* weights, int count);
void OverrideHumanPose(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask);
void AddHumanPoseWeighted(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask);
// Left and right exchanged across the x = 0 plane, in place.
void MirrorHumanPose(HumanPose& pose);
// Moves the muscles of a missing neck, chest or shoulder onto their neighbours.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose);

} // namespace Orvex
