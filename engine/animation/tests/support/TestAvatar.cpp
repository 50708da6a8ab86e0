/*
 * Builds a humanoid avatar of 60 nodes for the animation tests, from one list of named nodes with
 * parents, default transforms and body bone slots. The list is made first and feeds two results: a
 * plain node description, and a full avatar constant with skeleton, default pose, axes, and human
 * and hand mappings. Since both run the same generator, equal options give equal node indices.
 */
#include "engine/animation/tests/support/TestAvatar.h"

#include "engine/animation/AnimationId.h"

#include <cmath>
#include <string>
#include <vector>

namespace Orvex
{
namespace animation_test
{
namespace
{
// One entry of the generated list; parent is an index into that same list, or -1 for the root.
struct NodeSpec
{
    std::string name;
    int parent;
    float4 t;
    float4 q;
    int bone; // human body bone slot or -1
};

float4 AxisAngle(float x, float y, float z, float angle)
{
    // The axis has to be of unit length, or the result is not a unit quaternion.
    const float s = std::sin(angle * 0.5f);
    return {x * s, y * s, z * s, std::cos(angle * 0.5f)};
}

// Lists the nodes with each parent ahead of its children and records in hands the node index of
// every finger joint, left hand first. Finger nodes carry no body bone slot, so hands is what ties
// them to the human later.
std::vector<NodeSpec> MakeNodes(const TestAvatarOptions& o, int hands[2][15])
{
    std::vector<NodeSpec> n;
    // Returns the new node's index, which the calls below pass on as a parent.
    auto add = [&](const std::string& name, int parent, float4 t, float4 q, int bone)
    {
        n.push_back({name, parent, t, q, bone});
        return static_cast<int>(n.size()) - 1;
    };
    const float4 id = kQuatIdentity;
    const int root = add("", -1, {0, 0, 0, 0}, id, -1);
    const int hips = add("Hips", root, {0, 1.0f, 0, 0}, AxisAngle(0, 1, 0, 0.1f), kHips);
    const int spine = add("Spine", hips, {0, 0.1f, 0, 0}, AxisAngle(1, 0, 0, 0.05f), kSpine);
    // When the chest or neck is left out, whatever would hang from it attaches to the nearest node
    // above: without both, head and shoulders sit directly on the spine.
    int top = spine;
    if (o.withChest)
        top = add("Chest", spine, {0, 0.2f, 0.01f, 0}, AxisAngle(1, 0, 0, -0.05f), kChest);
    int headParent = top;
    if (o.withNeck)
        headParent = add("Neck", top, {0, 0.25f, 0, 0}, id, kNeck);
    const int head = add("Head", headParent, {0, 0.1f, 0.02f, 0}, AxisAngle(1, 0, 0, 0.05f), kHead);
    add("LeftEye", head, {-0.03f, 0.08f, 0.08f, 0}, id, kLeftEye);
    add("RightEye", head, {0.03f, 0.08f, 0.08f, 0}, id, kRightEye);
    add("Jaw", head, {0, 0.02f, 0.05f, 0}, id, kJaw);
    for (int side = 0; side < 2; ++side)
    {
        // Negative x is the left side; multiplying the x offsets and the arm angles by sx mirrors
        // the limbs.
        const float sx = side == 0 ? -1.0f : 1.0f;
        const std::string s = side == 0 ? "Left" : "Right";
        const int upper = add(s + "UpperLeg", hips, {0.1f * sx, -0.05f, 0, 0}, AxisAngle(1, 0, 0, -0.1f),
                              side == 0 ? kLeftUpperLeg : kRightUpperLeg);
        const int lower = add(s + "LowerLeg", upper, {0, -0.42f, 0, 0}, AxisAngle(1, 0, 0, 0.25f),
                              side == 0 ? kLeftLowerLeg : kRightLowerLeg);
        const int foot =
            add(s + "Foot", lower, {0, -0.42f, 0, 0}, AxisAngle(1, 0, 0, -0.1f), side == 0 ? kLeftFoot : kRightFoot);
        add(s + "Toes", foot, {0, -0.05f, 0.12f, 0}, id, side == 0 ? kLeftToes : kRightToes);
    }
    for (int side = 0; side < 2; ++side)
    {
        const float sx = side == 0 ? -1.0f : 1.0f;
        const std::string s = side == 0 ? "Left" : "Right";
        const int shoulder =
            add(s + "Shoulder", top, {0.05f * sx, 0.2f, 0, 0}, id, side == 0 ? kLeftShoulder : kRightShoulder);
        const int upper = add(s + "UpperArm", shoulder, {0.1f * sx, 0, 0, 0}, AxisAngle(0, 0, 1, -0.2f * sx),
                              side == 0 ? kLeftUpperArm : kRightUpperArm);
        const int lower = add(s + "LowerArm", upper, {0.28f * sx, 0, 0, 0}, AxisAngle(0, 1, 0, 0.3f * sx),
                              side == 0 ? kLeftLowerArm : kRightLowerArm);
        const int hand = add(s + "Hand", lower, {0.25f * sx, 0, 0, 0}, id, side == 0 ? kLeftHand : kRightHand);
        for (int f = 0; f < 5; ++f)
        {
            int parent = hand;
            for (int p = 0; p < 3; ++p)
            {
                // The first joint starts 0.08 out from the hand, and the five fingers fan out
                // along z from -0.04 to 0.04. Later joints sit 0.025 beyond the one before.
                const float4 t = p == 0 ? float4(0.08f * sx, 0, 0.02f * (f - 2), 0) : float4(0.025f * sx, 0, 0, 0);
                parent = add(s + "Finger" + std::to_string(f) + "_" + std::to_string(p), parent, t,
                             AxisAngle(0, 0, 1, 0.1f), -1);
                // Three joints per finger fill slots 0 to 14; the middle joint of finger 2, for
                // example, lands in 3 * 2 + 1 = 7.
                hands[side][3 * f + p] = parent;
            }
        }
    }
    // Pads the list to 60 nodes with a chain below the hips. With chest and neck there are 55
    // nodes before it, so five props are added; without both there are seven. The node count thus
    // does not depend on the options.
    int prop = hips;
    while (n.size() < 60)
        prop = add("Prop" + std::to_string(n.size()), prop, {0, 0, -0.05f, 0}, id, -1);
    return n;
}

std::string PathOf(const std::vector<NodeSpec>& nodes, int i)
{
    // The root contributes nothing, not even a slash, so the spine's path is Hips/Spine.
    if (nodes[i].parent < 0)
        return "";
    const std::string parent = PathOf(nodes, nodes[i].parent);
    return parent.empty() ? nodes[i].name : parent + "/" + nodes[i].name;
}
} // namespace

std::vector<TestAvatarNode> TestAvatarNodes(const TestAvatarOptions& options)
{
    // MakeNodes has to have somewhere to write the finger indices, but they are not part of this
    // result.
    int hands[2][15];
    std::vector<TestAvatarNode> out;
    for (const NodeSpec& spec : MakeNodes(options, hands))
        out.push_back({spec.name, spec.parent, {spec.t, spec.q, {1, 1, 1, 1}}});
    return out;
}

// Matches a skeleton node's id only when given the full path from below the root, such as
// Hips/Spine; the bare name matches the name id instead.
std::uint32_t TestNodeId(const char* path)
{
    return ComputeAnimationId(path);
}

// The records made here come from avatar's own allocator, so the returned constant must not be
// used after avatar is gone.
AvatarConstant* BuildTestAvatar(AvatarData& avatar, const TestAvatarOptions& options)
{
    kinemora::memory::Allocator& a = avatar.GetAllocator();
    int hands[2][15];
    const std::vector<NodeSpec> nodes = MakeNodes(options, hands);
    const std::uint32_t count = static_cast<std::uint32_t>(nodes.size());

    AvatarConstant* constant = avatar.BuildSkeletonConstant(count);
    Skeleton* skeleton = constant->m_AvatarSkeleton.Get();
    SkeletonPose* pose = constant->m_AvatarSkeletonPose.Get();
    std::uint32_t* nameIds = constant->m_SkeletonNameIDArray.Get();

    // Every node but the root and the props gets axes: muscled bones and fingers.
    std::vector<Axes> axes;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const NodeSpec& spec = nodes[i];
        skeleton->m_Node[i].m_ParentId = spec.parent;
        skeleton->m_ID[i] = ComputeAnimationId(PathOf(nodes, static_cast<int>(i)));
        nameIds[i] = ComputeAnimationId(spec.name);
        pose->m_X[i].t = spec.t;
        pose->m_X[i].q = spec.q;
        // The hips are skipped as well. Skipped nodes keep the default m_AxesId.
        if (i == 0 || spec.name.rfind("Prop", 0) == 0 || spec.bone == kHips)
            continue;
        Axes ax;
        ax.m_PostQ = QuatNormalize(AxisAngle(0.0f, 0.6f, 0.8f, 0.3f));
        // As m_PostQ is a unit quaternion, m_PreQ times its conjugate gives spec.q again.
        ax.m_PreQ = QuatMul(spec.q, ax.m_PostQ); // zero muscles give the default rotation
        ax.m_Limit.m_Min = {-0.6f, -0.5f, -0.9f, 0.0f};
        ax.m_Limit.m_Max = {0.7f, 0.4f, 1.1f, 0.0f};
        ax.m_Sgn = {1.0f, -1.0f, 1.0f, 1.0f};
        ax.m_Length = spec.bone == kLeftFoot || spec.bone == kRightFoot ? 0.1f : 0.2f;
        ax.m_Type = options.axesType;
        // Taken before the push, the size is the slot the record is about to get.
        skeleton->m_Node[i].m_AxesId = static_cast<std::int32_t>(axes.size());
        axes.push_back(ax);
    }
    skeleton->m_AxesCount = static_cast<std::uint32_t>(axes.size());
    // The number of axes is known only after the loop, so the records are gathered in a vector and
    // copied into the avatar here.
    skeleton->m_AxesArray = a.ConstructArray<Axes>(skeleton->m_AxesCount);
    for (std::size_t i = 0; i < axes.size(); ++i)
        skeleton->m_AxesArray[i] = axes[i];

    Human* human = a.Construct<Human>();
    // The human points at the avatar's own skeleton and pose instead of a reduced copy, which is
    // why the index maps below are the identity.
    human->m_Skeleton = skeleton;
    human->m_SkeletonPose = pose;
    // Slots without a node, such as the chest when it is switched off, keep their default index.
    for (std::uint32_t i = 0; i < count; ++i)
        if (nodes[i].bone >= 0)
            human->m_HumanBoneIndex[nodes[i].bone] = static_cast<std::int32_t>(i);
    Hand* left = a.Construct<Hand>();
    Hand* right = a.Construct<Hand>();
    for (int k = 0; k < 15; ++k)
    {
        left->m_HandBoneIndex[k] = hands[0][k];
        right->m_HandBoneIndex[k] = hands[1][k];
    }
    human->m_LeftHand = left;
    human->m_RightHand = right;
    human->m_HasLeftHand = human->m_HasRightHand = true;

    constant->m_Human = human;
    std::int32_t* map = a.ConstructArray<std::int32_t>(count);
    std::int32_t* reverse = a.ConstructArray<std::int32_t>(count);
    for (std::uint32_t i = 0; i < count; ++i)
        map[i] = reverse[i] = static_cast<std::int32_t>(i);
    constant->m_HumanSkeletonIndexCount = constant->m_HumanSkeletonReverseIndexCount = count;
    constant->m_HumanSkeletonIndexArray = map;
    constant->m_HumanSkeletonReverseIndexArray = reverse;
    // Just the hips and the root get an entry in this table, under the same path ids the skeleton
    // uses.
    avatar.GetTOS()[skeleton->m_ID[1]] = "Hips";
    avatar.GetTOS()[skeleton->m_ID[0]] = "";
    return constant;
}

} // namespace animation_test
} // namespace Orvex
