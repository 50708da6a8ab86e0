/*
 * Steps humanoid animators through fixed 0.1 s frames on a small rig of game objects and checks
 * what they write: bone rotations, root motion, IK results, skinning matrices and sampled clips.
 * The fixture builds the rig, avatar and controller anew for each test. A test then attaches an
 * animator with AddAnimator, sets the "Run" bool where it needs motion, and advances time through
 * Frame or UpdateAnimators. Message-receiving components and a recording physics interface sit at
 * the far end of root motion and IK, so a test can compare what they got with what the animator
 * reports. Objects with no parent come from NewObject, which hands them to TearDown.
 */
#include "engine/animation/AnimationId.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AvatarRootSearch.h"
#include "engine/animation/animator/tests/RootMotionStandIns.h"
#include "engine/animation/animator/tests/support/TestRider.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/Avatar.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/base/JobScheduler.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/player/InstalledInterfaces.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include "engine/animation/tests/support/TestAvatar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace Orvex
{
namespace standin
{
ORVEX_IMPLEMENT_STAND_IN(Rigidbody)
ORVEX_IMPLEMENT_STAND_IN(CharacterController)

void CharacterController::InitializeClass()
{
    RegisterMessageHandler<CharacterController, &CharacterController::OnAnimatorMove>(kAnimatorMoveBuiltin,
                                                                                      kMessageAnimatorMove);
}

// Claims the move by writing handled through the pointer into the sender's own struct, which is
// how the animator learns to leave the transform alone. The flag is set before the copy, so
// m_Last.handled is true as well, and a test checks that.
void CharacterController::OnAnimatorMove(MessageData& data)
{
    auto* info = data.GetObject<AnimatorMoveInfo>();
    EXPECT_FALSE(info->handled) << "no one took it before";
    info->handled = true;
    m_Last = *info;
    ++m_Calls;
}

ORVEX_IMPLEMENT_STAND_IN(IKScript)

void IKScript::InitializeClass()
{
    RegisterMessageHandler<IKScript, &IKScript::OnAnimatorIK>(kAnimatorIK, kMessageInt);
}

// Announces interest in the IK message as a mask. The IK test calls UpdateWantedMessages on the
// rider once this script has been added, before it runs a frame.
int IKScript::QueryWantedMessages()
{
    return kWantsAnimatorIK;
}

// The message's integer is the layer index. The test for an empty onLayer matters because calling
// an empty std::function throws std::bad_function_call.
void IKScript::OnAnimatorIK(MessageData& data)
{
    if (onLayer)
        onLayer(data.GetInt());
}
} // namespace standin

// The two classes with message handlers pass their InitializeClass, because that is where the
// handlers are registered. Rigidbody handles no message here and passes none.
void RegisterRootMotionStandIns()
{
    RegisterClassWithCallbacks<standin::Rigidbody>();
    RegisterClassWithCallbacks<standin::CharacterController>(&standin::CharacterController::InitializeClass);
    RegisterClassWithCallbacks<standin::IKScript>(&standin::IKScript::InitializeClass);
}

namespace
{
// Records what the animator asks of physics.
class RecordingPhysics : public IPhysics
{
public:
    // Keeps the address of the body, not a copy, so a test can check that it is the very component
    // it added. Only the last state survives, while sets counts the calls.
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override
    {
        setBody = &body;
        set = state;
        ++sets;
    }
    // Reads come from current, which SetRigidbodyState never changes. What the animator writes is
    // therefore not fed back, and it finds the same body state on every frame.
    void GetRigidbodyState(Rigidbody&, RigidbodyState& state) override { state = current; }
    Vector3f GetRigidbodyVelocity(Rigidbody&) override { return current.velocity; }
    Vector3f GetGravity() override { return Vector3f(0, -9.81f, 0); }
    // This and the mesh and collider calls below return null, zero or false, or do nothing. They
    // exist to make the class concrete, and none of them is recorded.
    platform::physics::CollisionMesh* CreateMeshFromStream(bool, platform::physics::Stream&) override
    {
        return nullptr;
    }
    void ReleaseTriangleMesh(platform::physics::CollisionMesh*) override {}
    void ReleaseConvexMesh(platform::physics::CollisionMesh*) override {}
    void SetCapsuleHeight(CapsuleCollider&, float) override {}
    int GetColliderMaterial(Collider&) override { return 0; }
    int GetMeshColliderMesh(MeshCollider&) override { return 0; }
    bool CookMesh(ICollisionMesh&, bool, const Matrix4x4f&, int, platform::physics::Stream&) override { return false; }
    platform::physics::CollisionMesh* CookAndCreateMesh(ICollisionMesh&, bool, const Matrix4x4f&, int) override
    {
        return nullptr;
    }
    platform::physics::Stream* CookMeshToStream(ICollisionMesh&, bool) override { return nullptr; }
    void DeleteStream(platform::physics::Stream*) override {}

    RigidbodyState current{Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(0, -2, 0), Vector3f(0, 0, 0)};
    RigidbodyState set{};
    Rigidbody* setBody = nullptr;
    int sets = 0;
};

Quaternionf ToQuaternion(const float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

// One minus the absolute dot product of two unit quaternions: 0 for equal rotations, growing as
// they part. The absolute value is needed because q and -q are the same rotation. Identity against
// a quarter turn about y, (0, 0.7071, 0, 0.7071), gives 1 - 0.7071 = 0.2929. For small angles the
// result is about angle squared over 8, so a limit of 1e-5 allows roughly half a degree and 1e-6
// about 0.16 degrees.
float RotationDistance(const Quaternionf& a, const Quaternionf& b)
{
    return 1.0f - std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}

// A rider figure: "Rider" holds the animator, its child "Rig" the 60-node
// test humanoid (the rig's own transform plays the skeleton's root).
class HumanoidAnimatorTest : public ::testing::Test
{
protected:
    // Builds the objects in table order, looking up the parent among those already made. A node
    // must therefore come after its parent in the table; otherwise the lookup would hit a null
    // entry of m_Bones.
    void SetUp() override
    {
        m_Rider = &engine_test::NewGameObject("Rider");
        const std::vector<animation_test::TestAvatarNode> nodes = animation_test::TestAvatarNodes();
        m_Bones.resize(nodes.size());
        // Node 0 gets the name "Rig" instead of its name in the table, and its rest transform is
        // not applied. The loop below starts at 1 for that reason, and Bone finds this object only
        // as "Rig".
        m_Bones[0] = &engine_test::NewGameObject("Rig", m_Rider->QueryTransform());
        for (std::size_t n = 1; n < nodes.size(); ++n)
        {
            m_Bones[n] = &engine_test::NewGameObject(nodes[n].name.c_str(), m_Bones[nodes[n].parent]->QueryTransform());
            const xform& rest = nodes[n].rest;
            m_Bones[n]->QueryTransform()->SetLocalPosition(Vector3f(rest.t.x, rest.t.y, rest.t.z));
            m_Bones[n]->QueryTransform()->SetLocalRotation(ToQuaternion(rest.q));
        }
        m_Avatar = &animation_test::NewTestAvatarAsset();
        m_Humanoid = animation_test::NewHumanoidRiderController();
    }
    // The game objects go first and take their animators with them, so the controller and the
    // avatar are destroyed when no animator of the fixture uses them any more. The bones need no
    // calls of their own because they hang below the rider.
    void TearDown() override
    {
        for (GameObject* extra : m_Extra)
            engine_test::DestroyHierarchy(*extra);
        engine_test::DestroyHierarchy(*m_Rider);
        animation_test::DestroyRiderController(m_Humanoid);
        DestroySingleObject(m_Avatar);
    }

    // Hierarchy flag, avatar and controller are all set before AwakeAfterLoad, so the animator
    // wakes fully configured. Pass false for hierarchy to get an animator that keeps its pose in a
    // flat buffer instead of driving child transforms. Animators made here share m_Avatar.
    Animator& AddAnimator(GameObject& gameObject, RuntimeAnimatorController& controller, bool hierarchy = true)
    {
        Animator& animator = engine_test::AddNew<Animator>(gameObject);
        animator.SetHasTransformHierarchy(hierarchy);
        animator.SetAvatar(m_Avatar);
        animator.SetController(&controller);
        animator.AwakeAfterLoad(kAwakeDefault);
        return animator;
    }
    // For objects without a parent only. TearDown destroys the whole hierarchy below each one, so
    // a child listed here too would be destroyed twice.
    GameObject& NewObject(const char* name)
    {
        m_Extra.push_back(&engine_test::NewGameObject(name));
        return *m_Extra.back();
    }
    // Goes through the same batch entry point as a list of several animators, with a list of one.
    // The step is given both as the frame delta and as the last argument.
    static void Frame(Animator& animator, float delta)
    {
        Animator* list[] = {&animator};
        Animator::UpdateAnimators(list, 1, delta, true, true, delta);
    }
    // Returns the first object with that name in table order. The std::string makes this a
    // comparison of text rather than of pointers. An unknown name throws, so a misspelt bone ends
    // the test with that name instead of passing a null transform on.
    Transform& Bone(const char* name) const
    {
        for (GameObject* bone : m_Bones)
            if (std::string(bone->GetName()) == name)
                return *bone->QueryTransform();
        throw std::runtime_error(name);
    }
    Transform& Rider() const { return *m_Rider->QueryTransform(); }
    Transform& Rig() const { return *m_Bones[0]->QueryTransform(); }
    const Skeleton& AvatarSkeleton() const { return *m_Avatar->GetAsset()->m_AvatarSkeleton; }

    GameObject* m_Rider = nullptr;
    std::vector<GameObject*> m_Bones;
    std::vector<GameObject*> m_Extra;
    Avatar* m_Avatar = nullptr;
    animation_test::RiderController m_Humanoid{};
};
} // namespace

TEST_F(HumanoidAnimatorTest, WritesTheRetargetedPoseToTheRigEachFrameAndMovesTheRiderByRootMotion)
{
    Transform& leftLeg = Bone("LeftUpperLeg");
    Transform& rightLeg = Bone("RightUpperLeg");
    Transform& spine = Bone("Spine");
    const Quaternionf rest = spine.GetLocalRotation();
    // Turns the spine a quarter turn about y, away from rest. Without this the check after the
    // first frame would also pass if the animator wrote nothing.
    spine.SetLocalRotation(Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    Animator& animator = AddAnimator(*m_Rider, *m_Humanoid.controller);
    ASSERT_TRUE(animator.IsValid());
    EXPECT_EQ(animator.GetAvatarRoot(), &Rig()) << "the rig one level below the animator is the avatar's root";

    Frame(animator, 0.1f);
    EXPECT_LT(RotationDistance(spine.GetLocalRotation(), rest), 1e-5f) << "zero muscles put the spine back at rest";
    EXPECT_NEAR(Rider().GetPosition().x, 0.0f, 1e-5f) << "idle has no root motion";
    // Taken after the idle frame and compared after all the running frames, so root motion that
    // leaked into the rig instead of the rider would show up.
    const Vector3f rigPosition = Rig().GetLocalPosition();

    animator.SetBool(Animator::StringToHash("Run"), true);
    Frame(animator, 0.1f);
    Frame(animator, 0.1f);
    const Quaternionf first = leftLeg.GetLocalRotation();
    Frame(animator, 0.1f);
    EXPECT_GT(RotationDistance(leftLeg.GetLocalRotation(), first), 1e-5f) << "the leg swings from frame to frame";
    EXPECT_GT(RotationDistance(rightLeg.GetLocalRotation(), leftLeg.GetLocalRotation()), 1e-5f);

    // Root motion: 2 m/s along x once running, world space, applied to the rider.
    const float before = Rider().GetPosition().x;
    // One step of 0.1 s at 2 m/s is 0.2 m. The position was read just before this frame, so the
    // difference covers this single step and can be compared with the animator's delta.
    Frame(animator, 0.1f);
    EXPECT_NEAR(animator.GetDeltaPosition().x, 0.2f, 0.02f);
    EXPECT_NEAR(Rider().GetPosition().x - before, animator.GetDeltaPosition().x, 1e-4f);
    EXPECT_EQ(Rig().GetLocalPosition(), rigPosition) << "the skeleton's root node is never written";
}

TEST_F(HumanoidAnimatorTest, EachIKLayerTellsItsScriptsAndSolvesTheirGoalsBeforeTheNextLayer)
{
    // A controller of this test's own, because its layer data is edited further down and it has to
    // be destroyed here.
    AnimatorController& twoLayers = animation_test::NewRiderController(*m_Humanoid.idle, *m_Humanoid.run, 2);
    Animator& animator = AddAnimator(*m_Rider, twoLayers);
    auto& script = engine_test::AddNew<standin::IKScript>(*m_Rider);
    m_Rider->UpdateWantedMessages();
    Transform& hand = Bone("LeftHand");

    // Layer and the left hand's goal weight each call found.
    std::vector<std::pair<int, float>> calls;
    bool reach = false;
    // Captures locals by reference, so no frame may run on this animator after the test body has
    // returned.
    script.onLayer = [&](int layer)
    {
        // Reaches straight into the pose the animator is working on. The weight is recorded before
        // it is changed, so calls shows what each layer found and not what the callback left
        // behind.
        HumanGoal& goal = animator.GetFrameOutput()->fullPose->m_GoalArray[kLeftHandGoal];
        calls.emplace_back(layer, goal.m_WeightT);
        if (!reach)
            return;
        // Moves the goal 0.15 up from where the pose has it and gives it full weight, so the solve
        // pulls the hand there.
        goal.m_X.t.y += 0.15f;
        goal.m_WeightT = 1.0f;
    };
    Frame(animator, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::pair<int, float>>{{0, 0.0f}, {1, 0.0f}}));
    const Vector3f still = hand.GetPosition();

    // Idle does not move: only the goals do. Each layer's goal is consumed by
    // its own solve, and the last solve reaches the written pose.
    calls.clear();
    reach = true;
    Frame(animator, 0.1f);
    // Layer 0 set the weight to 1 in this frame, yet layer 1 still finds 0. That is the proof that
    // the goal was used up between the two calls.
    EXPECT_EQ(calls, (std::vector<std::pair<int, float>>{{0, 0.0f}, {1, 0.0f}}));
    EXPECT_GT(std::sqrt(SqrMagnitude(hand.GetPosition() - still)), 0.01f) << "the hand reached for its goal";

    // A layer without its IK pass is neither told nor solved.
    const_cast<LayerConstant&>(*twoLayers.GetControllerConstant()->m_LayerArray[1]).m_IKPass = false;
    calls.clear();
    reach = false;
    Frame(animator, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::pair<int, float>>{{0, 0.0f}}));
    // The animator lives until TearDown, so it has to let go of this controller before the
    // controller is destroyed.
    animator.SetController(nullptr);
    DestroySingleObject(&twoLayers);
}

TEST_F(HumanoidAnimatorTest, OnTheWorkersAFrameGivesTheSamePoseAsOnOneThread)
{
    // A second rider with the same rig, updated in one list with the first.
    GameObject& second = NewObject("Second");
    GameObject& secondRig = engine_test::NewGameObject("Rig", second.QueryTransform());
    const std::vector<animation_test::TestAvatarNode> nodes = animation_test::TestAvatarNodes();
    // Runs parallel to the node table, so bones[n] and m_Bones[n] stand for the same node. Unlike
    // in SetUp no rest pose is applied here; the rotations compared at the end have to come from
    // the frames themselves.
    std::vector<Transform*> bones{secondRig.QueryTransform()};
    for (std::size_t n = 1; n < nodes.size(); ++n)
        bones.push_back(engine_test::NewGameObject(nodes[n].name.c_str(), bones[nodes[n].parent]).QueryTransform());
    Animator& first = AddAnimator(*m_Rider, *m_Humanoid.controller);
    Animator& other = AddAnimator(second, *m_Humanoid.controller);
    for (Animator* a : {&first, &other})
        a->SetBool(Animator::StringToHash("Run"), true);

    // Both riders end on four frames of 0.1 s. The first runs one alone before the scheduler
    // exists and three in the shared list; the other runs the same three and then one alone. Equal
    // poses therefore also show that sharing a list, and the frame at which it happens, make no
    // difference.
    Animator* list[] = {&first, &other};
    Frame(first, 0.1f); // one thread: the first rider runs a frame ahead
    CreateJobScheduler(4);
    for (int f = 0; f < 3; ++f)
        Animator::UpdateAnimators(list, 2, 0.1f, true, true, 0.1f);
    Frame(other, 0.1f);
    DestroyJobScheduler();
    // Starts at 1 because node 0 is the rig's own transform, which the animator does not write.
    for (std::size_t n = 1; n < nodes.size(); ++n)
    {
        const Transform& a = Bone(nodes[n].name.c_str());
        EXPECT_LT(RotationDistance(a.GetLocalRotation(), bones[n]->GetLocalRotation()), 1e-6f) << nodes[n].name;
    }
}

TEST_F(HumanoidAnimatorTest, WithoutApplyRootMotionTheRiderStaysWhileTheLegsRun)
{
    Animator& animator = AddAnimator(*m_Rider, *m_Humanoid.controller);
    animator.SetApplyRootMotion(false);
    animator.SetBool(Animator::StringToHash("Run"), true);
    for (int f = 0; f < 5; ++f)
        Frame(animator, 0.1f);
    // GetDeltaPosition covers the last frame only, about 0.2 m when running, not the sum of the
    // five. The next check is exact on purpose: the transform must not have been touched at all.
    EXPECT_GT(animator.GetDeltaPosition().x, 0.1f) << "the motion is still computed for physics";
    EXPECT_EQ(Rider().GetPosition().x, 0.0f);
}

TEST_F(HumanoidAnimatorTest, APhysicsComponentThatHandlesTheBuiltinMoveKeepsTheTransformStill)
{
    auto& controller = engine_test::AddNew<standin::CharacterController>(*m_Rider);
    Animator& animator = AddAnimator(*m_Rider, *m_Humanoid.controller);
    animator.SetBool(Animator::StringToHash("Run"), true);
    for (int f = 0; f < 4; ++f)
        Frame(animator, 0.1f);
    // One message per frame for four frames. m_Last holds the fourth, which is why it can be
    // compared with the animator's current delta.
    EXPECT_EQ(controller.m_Calls, 4);
    EXPECT_TRUE(controller.m_Last.handled);
    EXPECT_NEAR(controller.m_Last.deltaPosition.x, animator.GetDeltaPosition().x, 1e-6f);
    EXPECT_GT(controller.m_Last.deltaPosition.x, 0.1f);
    EXPECT_EQ(Rider().GetPosition().x, 0.0f) << "the handler moves the object, not the animator";
}

TEST_F(HumanoidAnimatorTest, ARigidbodyTakesTheRootMotionThroughThePhysicsInterface)
{
    RecordingPhysics physics;
    // The physics interface is global and the recorder lives on this test's stack. The previous
    // pointer has to be put back before the function ends, or later users would be left with a
    // dangling one.
    IPhysics* previous = GetIPhysics();
    SetIPhysics(&physics);
    auto& body = engine_test::AddNew<standin::Rigidbody>(*m_Rider);
    Animator& animator = AddAnimator(*m_Rider, *m_Humanoid.controller);
    animator.SetBool(Animator::StringToHash("Run"), true);
    for (int f = 0; f < 3; ++f)
        Frame(animator, 0.1f);
    SetIPhysics(previous);
    EXPECT_EQ(physics.sets, 3);
    // The recorder's pointer and the added component have different static types, so only their
    // addresses are compared, as void pointers.
    EXPECT_EQ(reinterpret_cast<void*>(physics.setBody), static_cast<void*>(&body));
    const Quaternionf root = animator.GetRootRotation();
    EXPECT_LT(RotationDistance(physics.set.rotation, root), 1e-6f) << "the avatar root's rotation";
    EXPECT_EQ(Rider().GetPosition().x, 0.0f) << "the body moves by velocity in the physics step";
}

TEST_F(HumanoidAnimatorTest, ModifiedAssetsReleaseTheRecordsAndTheNextFrameRebuildsThem)
{
    Animator& animator = AddAnimator(*m_Rider, *m_Humanoid.controller);
    struct Case
    {
        const char* what;
        std::function<void()> modify;
    };
    // Each entry makes a change the animator must notice without being called itself: one through
    // its avatar, the other through a clip that its controller plays.
    const Case cases[] = {
        {"avatar loaded again", [&] { m_Avatar->AwakeAfterLoad(kAwakeDefault); }},
        {"clip changed", [&] { m_Humanoid.run->NotifyUsers(kDidModifyMotion); }},
    };
    for (const Case& c : cases)
    {
        // From the second round on this also confirms that the previous case was fully rebuilt, so
        // the invalid state seen below comes from this case's change alone.
        ASSERT_TRUE(animator.IsValid()) << c.what;
        c.modify();
        EXPECT_FALSE(animator.IsValid()) << c.what;
        Frame(animator, 0.1f);
        EXPECT_TRUE(animator.IsValid()) << c.what;
    }

    // The avatar going away leaves the animator with generic bindings only.
    DestroySingleObject(m_Avatar);
    // Keeps TearDown from destroying the avatar a second time.
    m_Avatar = nullptr;
    Frame(animator, 0.1f);
    EXPECT_TRUE(animator.IsValid());
    // With no avatar there is no skeleton to match against the hierarchy, so the root falls back
    // from the rig to the animator's own transform.
    EXPECT_EQ(animator.GetAvatarRoot(), &Rider());
}

TEST_F(HumanoidAnimatorTest, AvatarRootSearchScoresPathsOrDirectChildNames)
{
    const Skeleton& skeleton = AvatarSkeleton();
    const std::uint32_t* names = m_Avatar->GetAsset()->m_SkeletonNameIDArray.Get();
    // The path state is a running checksum that can be extended name by name without hashing the
    // whole path again. It is kept uninverted: only its complement is an animation id. Appending
    // "Spine" to the state of "Hips" equals hashing "Hips/Spine", so the separator is supplied by
    // AppendPathCrc.
    const std::uint32_t hipsState = AppendPathCrc(kEmptyPathState, "Hips");
    EXPECT_EQ(~AppendPathCrc(hipsState, "Spine"), ComputeAnimationId("Hips/Spine"));

    // Paths are counted relative to the candidate. Below the rider they begin with "Rig", which
    // the skeleton does not know, so nothing matches; below the rig every node but the root itself
    // does.
    EXPECT_EQ(CountPathMatches(Rider(), skeleton, 0, kEmptyPathState), 0);
    EXPECT_EQ(CountPathMatches(Rig(), skeleton, 0, kEmptyPathState), static_cast<int>(skeleton.m_Count) - 1);
    EXPECT_EQ(FindAvatarRoot(skeleton, names, Rider(), true), &Rig()) << "the rig below the animator";
    EXPECT_EQ(FindAvatarRoot(skeleton, names, Rig(), true), &Rig()) << "the root itself wins ties";

    // Without hierarchy only direct children's names count.
    EXPECT_EQ(CountNameMatches(Rider(), skeleton, names), 0) << "the bones are grandchildren";
    EXPECT_EQ(CountNameMatches(Rig(), skeleton, names), 1) << "only Hips";
    GameObject& bare = NewObject("Bare");
    // With no match at all the search returns null rather than the start transform.
    EXPECT_EQ(FindAvatarRoot(skeleton, names, *bare.QueryTransform(), true), nullptr);
}

TEST_F(HumanoidAnimatorTest, SkinnedBonesOfAnAnimatorWithoutHierarchyReadTheFlatPose)
{
    IAnimation* animation = GetIAnimation();
    ASSERT_NE(animation, nullptr);
    GameObject& flat = NewObject("Flat");
    // Offset from the origin so that the matrices read below show whether the animator's own
    // transform is included.
    flat.QueryTransform()->SetPosition(Vector3f(5, 0, 0));
    Animator& animator = AddAnimator(flat, *m_Humanoid.controller, false);

    const std::uint32_t hashes[] = {ComputeAnimationId("Hips"), ComputeAnimationId("Hips/Spine"),
                                    ComputeAnimationId("Hips/LeftUpperLeg")};
    std::int32_t indices[3] = {};
    ASSERT_TRUE(animation->MapBoneNameHashes(animator, hashes, 3, indices));
    // Index 0 is the skeleton's root, so "Hips" comes out as 1.
    EXPECT_EQ(indices[0], 1);
    EXPECT_TRUE(animation->MapBoneNameHashes(animator, hashes, 0, indices)) << "nothing to map";

    // Before the first evaluation: the default pose at the animator's transform.
    EXPECT_EQ(animation->GetSkinningJobHandle(animator), nullptr);
    Matrix4x4f matrices[3];
    ASSERT_TRUE(animation->GetWorldMatrices(animator, indices, 3, matrices));
    // Translation sits in column 3. The x of 5 comes from the animator's transform and the height
    // of 1 from the hips in the default pose.
    EXPECT_NEAR(matrices[0].Get(0, 3), 5.0f, 1e-5f);
    EXPECT_NEAR(matrices[0].Get(1, 3), 1.0f, 1e-5f);

    animator.SetBool(Animator::StringToHash("Run"), true);
    for (int f = 0; f < 3; ++f)
        Frame(animator, 0.1f);
    void* handle = animation->GetSkinningJobHandle(animator);
    ASSERT_NE(handle, nullptr) << "evaluated: the flat pose is ready";
    ASSERT_TRUE(animation->GetWorldMatrices(animator, indices, 3, matrices));
    // The object started at x = 5, and up to three frames of root motion at about 0.2 m each carry
    // it past 5.1.
    EXPECT_GT(matrices[0].Get(0, 3), 5.1f) << "the hips ride along with root motion";

    // Offsets the three binds by 0, -0.1 and -0.2, and gives the root a translation of its own. A
    // bind paired with the wrong bone, or a root that was left out, would then change the output.
    Matrix4x4f root, binds[3], out[3];
    root.SetTranslate(Vector3f(1, 2, 3));
    for (int i = 0; i < 3; ++i)
        binds[i].SetTranslate(Vector3f(0, -0.1f * static_cast<float>(i), 0));
    animation->RunSkinningJob(handle, indices, root, 3, binds, out);
    for (int i = 0; i < 3; ++i)
    {
        // The order is part of the contract: bind first, then the bone's world matrix, then the
        // given root, as column vectors are read from right to left.
        const Matrix4x4f expected = root * matrices[i] * binds[i];
        for (int e = 0; e < 16; ++e)
            EXPECT_NEAR(out[i].m_Data[e], expected.m_Data[e], 1e-5f) << i << ":" << e;
    }
}

TEST_F(HumanoidAnimatorTest, BoneMappingStopsAtTheFirstUnknownHashOrRefusesAnimatorsWithAHierarchy)
{
    IAnimation* animation = GetIAnimation();
    GameObject& flat = NewObject("Flat");
    Animator& animator = AddAnimator(flat, *m_Humanoid.controller, false);
    const std::uint32_t hashes[] = {ComputeAnimationId("Hips"), ComputeAnimationId("Hips/Tail"),
                                    ComputeAnimationId("Hips/Spine")};
    // Filled with -7, which is no valid index, so entries that were never written can be told
    // apart. "Hips" maps to 1, "Hips/Tail" fails, and "Hips/Spine" stays at -7 although the
    // skeleton has it.
    std::int32_t indices[3] = {-7, -7, -7};
    {
        engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
        EXPECT_FALSE(animation->MapBoneNameHashes(animator, hashes, 3, indices));
        EXPECT_EQ(console.EntriesContaining("do not match the skeleton of the Avatar(Rider)"), 1u);
    }
    EXPECT_EQ(indices[0], 1);
    EXPECT_EQ(indices[2], -7) << "entries after the failing one stay unwritten";

    Animator& withHierarchy = AddAnimator(*m_Rider, *m_Humanoid.controller);
    // Only the first hash, "Hips", is passed, and it mapped fine above. The refusal is therefore
    // due to the hierarchy, and it comes without a log entry. The earlier capture ended with its
    // block, so this one starts empty.
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    EXPECT_FALSE(animation->MapBoneNameHashes(withHierarchy, hashes, 1, indices));
    EXPECT_TRUE(console.Entries().empty());
}

TEST_F(HumanoidAnimatorTest, SamplingAClipOnTheAnimatorsObjectWritesBelowTheAvatarRoot)
{
    Animator& animator = AddAnimator(*m_Rider, *m_Humanoid.controller);
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    clip->SetName("Pose");
    clip->AwakeAfterLoad(kAwakeDefault);
    // Builds a straight line by giving both keys the slope between them. From (0, 0) to (1, 10)
    // the slope is 10, so sampling at 0.5 gives 5. The two times must differ, since the slope
    // divides by t1 - t0.
    auto line = [](float t0, float v0, float t1, float v1)
    {
        AnimationCurveFloat curve;
        const float slope = (v1 - v0) / (t1 - t0);
        curve.InsertKey(Keyframe<float>(t0, v0, slope, slope));
        curve.InsertKey(Keyframe<float>(t1, v1, slope, slope));
        return curve;
    };
    const AnimationCurveFloat x = line(0, 0, 1, 10);
    // Its value of 7 would be plain to see on the spine if a curve with a single key were applied;
    // the check below expects 0.
    AnimationCurveFloat single;
    single.InsertKey(Keyframe<float>(0, 7, 0, 0));
    const AnimationCurveFloat zero = line(0, 0, 1, 0);
    // Paths below the rig: only the avatar root makes them resolve.
    clip->SetCurve("Hips", kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.x", &x);
    clip->SetCurve("Hips/Spine", kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.z", &single);
    // All four components stay at zero, which makes a quaternion of no length that cannot be
    // normalized.
    for (const char* c : {"m_LocalRotation.x", "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"})
        clip->SetCurve("Hips/Spine/Chest", kTransformClassID, PPtr<MonoScript>(), c, &zero);
    // A unit quaternion other than identity, so finding the identity afterwards proves that the
    // sampler wrote the chest.
    Bone("Chest").SetLocalRotation(Quaternionf(0.6f, 0.0f, 0.0f, 0.8f));
    clip->SetAnimationType(AnimationClip::kGeneric);
    // The one-key curve is stored in the clip all the same; it is passed over only when sampling.
    ASSERT_EQ(clip->GetPositionCurves().size(), 2u);

    ASSERT_TRUE(animator.SampleAnimation(*clip, 0.5f));
    EXPECT_NEAR(Bone("Hips").GetLocalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Bone("Spine").GetLocalPosition().z, 0.0f, 1e-6f) << "a one-key curve is not sampled";
    const Quaternionf chest = Bone("Chest").GetLocalRotation();
    EXPECT_EQ(chest.w, 1.0f) << "a vanishing quaternion samples as the identity";
    EXPECT_EQ(chest.x, 0.0f);
    DestroySingleObject(clip);
}

TEST_F(HumanoidAnimatorTest, SamplingAHumanoidClipRetargetsThatMomentOntoTheRig)
{
    Animator& animator = AddAnimator(*m_Rider, *m_Humanoid.controller);
    Transform& leftLeg = Bone("LeftUpperLeg");
    Transform& rightLeg = Bone("RightUpperLeg");
    ASSERT_TRUE(animator.SampleAnimation(*m_Humanoid.run, 0.25f));
    const Quaternionf forward = leftLeg.GetLocalRotation();
    EXPECT_GT(RotationDistance(forward, rightLeg.GetLocalRotation()), 1e-4f) << "the legs swing apart";
    ASSERT_TRUE(animator.SampleAnimation(*m_Humanoid.run, 0.75f));
    EXPECT_GT(RotationDistance(forward, leftLeg.GetLocalRotation()), 1e-4f) << "half a cycle later";
    // Goes back to the first moment after sampling another one, to show that the result depends on
    // the time alone and not on the pose left by the previous call.
    ASSERT_TRUE(animator.SampleAnimation(*m_Humanoid.run, 0.25f));
    EXPECT_LT(RotationDistance(forward, leftLeg.GetLocalRotation()), 1e-6f) << "the same moment, the same pose";
    EXPECT_EQ(Rider().GetPosition().x, 0.0f) << "sampling moves no root";
    EXPECT_TRUE(animator.IsValid()) << "the animator's own records are untouched";

    // Has to come last: from here on the clip is refused and the call returns false, so no further
    // sampling of it would work in this test.
    m_Humanoid.run->SetAnimationType(AnimationClip::kLegacy);
    EXPECT_FALSE(animator.SampleAnimation(*m_Humanoid.run, 0.25f)) << "legacy clips are the caller's";
}

} // namespace Orvex
