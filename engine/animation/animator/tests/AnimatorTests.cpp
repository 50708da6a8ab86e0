/*
 * Drives Animators through their working life: playing a controller onto transforms, manager lists
 * and update modes, parameters, state jumps, rebuilds after messages, sampling, culling by
 * renderers, and clips that animate materials. Most tests add an animator to the rider's root, set
 * the Run parameter, step frames and compare the x position of the hips with the known speed of
 * the clip. Global state such as the time manager and the mode flag is changed by some tests and
 * put back by the same test.
 */
#include "engine/animation/AnimationId.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/animator/tests/RiderFixture.h"
#include "engine/animation/animator/tests/RootMotionStandIns.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/AnimatorControllerModule.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/ClipMuscleConstant.h"
#include "engine/animation/legacy/GenericValueBinding.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/animation/legacy/RendererAnimationBindings.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/core/GlobalModeFlag.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/TimeManager.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <zlib.h>

namespace Orvex
{
namespace
{
// Registering from an initialiser puts the environment in place before the tests run. GoogleTest
// takes ownership of it, so nothing here deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterTexturesClasses, &RegisterTextClasses, &RegisterShadersClasses, &RegisterRenderClasses,
     &RegisterMeshClasses, &RegisterPlayerClassCallbacks, &RegisterLegacyAnimationClasses,
     &RegisterAnimatorControllerClasses, &RegisterAnimatorClasses, &RegisterRootMotionStandIns}));

class AnimatorTest : public animation_test::RiderFixture
{
protected:
    // Hides the fixture's overload and fills in its controller. A test that needs another
    // controller names RiderFixture explicitly.
    Animator& AddAnimator(GameObject& gameObject, int updateMode = Animator::kUpdateNormal)
    {
        return RiderFixture::AddAnimator(gameObject, *m_Controller, updateMode);
    }
    // A running animator culled by its renderers, after three frames unseen.
    Animator& AddCulledRunner()
    {
        Animator& animator = AddAnimator(*m_Root);
        // The tests below show mode 1 as visible only through a seen renderer and mode 0 as
        // visible regardless.
        animator.SetCullingMode(1);
        animator.SetBool(Animator::StringToHash("Run"), true);
        // The clips keep x between 0 and 2, so a 5 that survives proves that no pose was written.
        m_Hips->QueryTransform()->SetLocalPosition(Vector3f(5, 5, 5));
        for (int f = 0; f < 3; ++f)
            Frame(animator, 0.25f);
        return animator;
    }
};
} // namespace

TEST_F(AnimatorTest, PlaysTheControllerOntoTheBoundTransformsEachFrame)
{
    // Starts away from the clip's values, so reading 0 and 1 below shows that they were written.
    m_Hips->QueryTransform()->SetLocalPosition(Vector3f(5, 5, 5));
    Animator& animator = AddAnimator(*m_Root);
    ASSERT_TRUE(animator.IsValid());
    Frame(animator, 0.25f);
    EXPECT_FLOAT_EQ(HipsX(), 0.0f) << "Idle holds x at 0";
    EXPECT_FLOAT_EQ(m_Hips->QueryTransform()->GetLocalPosition().y, 1.0f);

    EXPECT_EQ(animator.SetBool(Animator::StringToHash("Run"), true), kParameterOk);
    // Two frames take the state machine into Run, so that the distance measured later is pure Run
    // motion.
    Frame(animator, 0.25f);
    Frame(animator, 0.25f);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Run"));
    EXPECT_GT(HipsX(), 0.0f) << "Run moves the hips along x";
    const float before = HipsX();
    Frame(animator, 0.25f);
    // 0.25 s at 2 units a second gives 0.5.
    EXPECT_NEAR(HipsX() - before, 0.5f, 1e-4f) << "two units a second";
}

TEST_F(AnimatorTest, ManagerListsFollowTheUpdateModeAndRefuseAnimatorsThatCannotRun)
{
    AnimatorManager& manager = *GetAnimatorManager();
    Animator& normal = AddAnimator(*m_Root, Animator::kUpdateNormal);
    GameObject& other = engine_test::NewGameObject("Other");
    Animator& physics = AddAnimator(other, Animator::kUpdatePhysics);
    GameObject& third = engine_test::NewGameObject("Third");
    Animator& unscaled = AddAnimator(third, Animator::kUpdateUnscaled);
    // Normal and unscaled animators share one list; only physics ones are kept apart.
    EXPECT_EQ(manager.GetNormalList(), (std::vector<Animator*>{&normal, &unscaled}));
    EXPECT_EQ(manager.GetPhysicsList(), std::vector<Animator*>{&physics});
    EXPECT_EQ(unscaled.NormalListIndex(), 1);

    // Removing from the middle moves the last one into its place.
    manager.Remove(normal);
    EXPECT_EQ(manager.GetNormalList(), std::vector<Animator*>{&unscaled});
    EXPECT_EQ(unscaled.NormalListIndex(), 0);
    // An index of -1 marks an animator that is in no normal list.
    EXPECT_EQ(normal.NormalListIndex(), -1);

    // Without a controller, disabled or inactive: refused.
    GameObject& bare = engine_test::NewGameObject("Bare");
    // The component is awake and on an active object, so the missing controller is what gets it
    // refused.
    Animator& noController = engine_test::AddNew<Animator>(bare);
    noController.AwakeAfterLoad(kAwakeDefault);
    manager.Add(noController);
    // Disabled but still holding its controller, this one is refused for the other reason.
    normal.SetEnabled(false);
    manager.Add(normal);
    EXPECT_EQ(manager.GetNormalList(), std::vector<Animator*>{&unscaled});

    // A controller change that drops the controller takes it out.
    physics.SetController(nullptr);
    // The animator leaves the list through SetController itself, without a call to Remove.
    EXPECT_TRUE(manager.GetPhysicsList().empty());
    EXPECT_FALSE(physics.IsValid());
    engine_test::DestroyHierarchy(other);
    engine_test::DestroyHierarchy(third);
    engine_test::DestroyHierarchy(bare);
    // The unscaled animator was the last entry, and the normal one was taken out above, so the
    // list ends empty.
    EXPECT_TRUE(manager.GetNormalList().empty()) << "destroyed animators leave the lists";
}

TEST_F(AnimatorTest, PhysicsModeRunsInTheFixedStepAndTheOthersOncePerFrame)
{
    auto* time = ProduceObject<TimeManager>();
    // The passes below take their time steps from the manager in the context. The test takes it
    // out again before destroying it, so the context does not keep a dead pointer.
    SetManagerPtrInContext(kTimeManager, time);
    time->SetFixedDeltaTime(0.02f);
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // The hooks are called directly below, so a missing one has to stop the test here.
    ASSERT_TRUE(hooks.animatorFixedFirstPass && hooks.animatorFixedSecondPass && hooks.animatorFirstPass &&
                hooks.animatorSecondPass);

    Animator& frameAnimator = AddAnimator(*m_Root, Animator::kUpdateNormal);
    GameObject& other = engine_test::NewGameObject("Other");
    GameObject& otherHips = engine_test::NewGameObject("Hips", other.QueryTransform());
    Animator& fixedAnimator = AddAnimator(other, Animator::kUpdatePhysics);
    // Both animators want to run, so the one that stays still does so because of its update mode.
    for (Animator* a : {&frameAnimator, &fixedAnimator})
        a->SetBool(Animator::StringToHash("Run"), true);

    // Fixed steps: only the physics animator moves, and only once both passes ran.
    hooks.animatorFixedFirstPass();
    EXPECT_FLOAT_EQ(otherHips.QueryTransform()->GetLocalPosition().x, 0.0f) << "the first pass writes nothing";
    hooks.animatorFixedSecondPass();
    // With the step above this makes five fixed steps of 0.02 s, 0.1 s in all.
    for (int i = 0; i < 4; ++i)
    {
        hooks.animatorFixedFirstPass();
        hooks.animatorFixedSecondPass();
    }
    EXPECT_GT(otherHips.QueryTransform()->GetLocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(HipsX(), 0.0f) << "the frame animator waits for the frame steps";

    // A frame with time passing moves the frame animator.
    time->Update();
    // The pause between the two updates guarantees a frame delta above 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    time->Update();
    ASSERT_GT(time->GetDeltaTime(), 0.0f);
    // Several frames are needed because the animator still has to get from Idle into Run.
    for (int i = 0; i < 3; ++i)
    {
        hooks.animatorFirstPass();
        hooks.animatorSecondPass();
    }
    EXPECT_GT(HipsX(), 0.0f);

    engine_test::DestroyHierarchy(other);
    // The context lets go of the manager before it is destroyed.
    SetManagerPtrInContext(kTimeManager, nullptr);
    DestroySingleObject(time);
}

TEST_F(AnimatorTest, UnscaledModeTakesRealTimeOnlyWhileTheWorldPlays)
{
    Animator& animator = AddAnimator(*m_Root, Animator::kUpdateUnscaled);
    animator.SetBool(Animator::StringToHash("Run"), true);
    Animator* list[] = {&animator};
    // One step is two calls: the first runs only the first pass, the second only the second pass,
    // both with the same deltas.
    const auto step = [&](float scaled, float unscaled)
    {
        Animator::UpdateAnimators(list, 1, scaled, true, false, unscaled);
        Animator::UpdateAnimators(list, 1, scaled, false, true, unscaled);
    };
    // Time scale 0: the scaled delta is 0, real time still passes.
    step(0.0f, 0.25f);
    step(0.0f, 0.25f);
    const float moved = HipsX();
    EXPECT_GT(moved, 0.0f);

    // Flag 0 stands for a world that is not playing. The animator then falls back to the scaled
    // delta, which is 0 here, so the hips stay put.
    SetGlobalModeFlag(0);
    step(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(HipsX(), moved) << "outside play the frame delta (0) is used";
    // The flag is global, so it must be back at 1 before the test ends; the last step also shows
    // that motion resumes.
    SetGlobalModeFlag(1);
    step(0.0f, 0.25f);
    EXPECT_GT(HipsX(), moved);
}

TEST_F(AnimatorTest, ParameterOperationsReportTheirErrorCodes)
{
    Animator& animator = AddAnimator(*m_Root);
    const std::int32_t speed = Animator::StringToHash("Speed");
    const std::int32_t run = Animator::StringToHash("Run");
    const std::int32_t jump = Animator::StringToHash("Jump");
    const std::int32_t missing = Animator::StringToHash("missing");
    struct Case
    {
        const char* what;
        // The calls run while the array is built, from top to bottom. By the time of the reads
        // further down, Speed is therefore 0.5 and the Jump trigger is set.
        int result, expected;
    } cases[] = {
        {"float on float", animator.SetFloat(speed, 0.5f), kParameterOk},
        {"float on bool", animator.SetFloat(run, 1.0f), kParameterTypeMismatch},
        {"bool on float", animator.SetBool(speed, true), kParameterTypeMismatch},
        {"bool on trigger", animator.SetTrigger(jump), kParameterOk},
        {"missing", animator.SetBool(missing, true), kParameterDoesNotExist},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    bool value = true;
    // A trigger can be read as a bool, just as the table shows it being set without a type
    // mismatch.
    EXPECT_EQ(animator.GetBool(jump, value), kParameterOk);
    EXPECT_TRUE(value);
    EXPECT_EQ(animator.GetBool(speed, value), kParameterTypeMismatch);
    // value was true before the failing call, so false here shows that the error path writes it.
    EXPECT_FALSE(value) << "false on every error";
    float f = 0.0f;
    EXPECT_EQ(animator.GetFloat(speed, f), kParameterOk);
    EXPECT_FLOAT_EQ(f, 0.5f);

    GameObject& bare = engine_test::NewGameObject("Bare");
    // This animator has no controller, so it has no parameters to look up and reports that before
    // any type or name error.
    Animator& invalid = engine_test::AddNew<Animator>(bare);
    EXPECT_EQ(invalid.SetFloat(speed, 1.0f), kAnimatorNotValid);
    EXPECT_EQ(invalid.GetBool(run, value), kAnimatorNotValid);
    engine_test::DestroyHierarchy(bare);

    // Identifiers are the CRC-32 of the name as a signed int; "" and null give 0.
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_EQ(Animator::StringToHash(nullptr), 0);
    const char* name = "Base Layer.Run";
    // 14 is the length of "Base Layer.Run" without its terminator. The unsigned CRC is only
    // reinterpreted as signed, so the bits are the same.
    EXPECT_EQ(Animator::StringToHash(name),
              static_cast<std::int32_t>(crc32(0, reinterpret_cast<const Bytef*>(name), 14)));
}

TEST_F(AnimatorTest, GotoStateJumpsOnTheNextFrameAndRejectsBadLayers)
{
    Animator& animator = AddAnimator(*m_Root);
    // One frame first, so that the layer has a current state before the queries.
    Frame(animator, 0.1f);
    const std::int32_t run = Animator::StringToHash("Run");
    AnimatorStateInfo next;
    EXPECT_FALSE(animator.GetAnimatorStateInfo(0, false, next)) << "no transition: no next state";
    EXPECT_EQ(next.nameHash, 0) << "the caller's record stays untouched";

    {
        engine_test::ConsoleCapture console;
        // Layer -1 means that the layer is to be found from the state. An unknown state leaves it
        // at -1, which is why both messages appear.
        animator.GotoState(-1, Animator::StringToHash("Nowhere"), 0.0f, 0.0f, 0.0f);
        EXPECT_TRUE(console.Contains("Animator.GotoState: State could not be found"));
        EXPECT_TRUE(console.Contains("Invalid Layer Index"));
        console.Clear();
        // The state is known here, so the complaint concerns the layer alone.
        animator.GotoState(3, run, 0.0f, 0.0f, 0.0f);
        EXPECT_TRUE(console.Contains("Invalid Layer Index"));
    }

    animator.GotoState(-1, run, 0.5f, 0.0f, 0.0f);
    // A frame of zero length carries out the jump without advancing time, so the normalised time
    // is still the requested 0.5.
    Frame(animator, 0.0f);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(info.nameHash, run);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    // Half of the clip's way from 0 to 2 gives x = 1.0.
    EXPECT_NEAR(HipsX(), 1.0f, 1e-4f) << "half way through Run";

    // Play unless already playing: the running state keeps its time.
    Frame(animator, 0.1f);
    // Negative infinity means no requested time, so a state that is already playing is not
    // restarted.
    animator.GotoState(0, run, -std::numeric_limits<float>::infinity(), 0.0f, 0.0f);
    Frame(animator, 0.1f);
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, info));
    // 0.5 from the jump plus two frames of 0.1 in a clip of one second gives 0.7.
    EXPECT_NEAR(info.normalizedTime, 0.7f, 1e-4f);
}

TEST_F(AnimatorTest, ModifyMessagesReleaseTheRecordsAndTheNextUpdateRebuildsThem)
{
    Animator& animator = AddAnimator(*m_Root);
    // The three messages are tried on one animator, so each round depends on the rebuild at the
    // end of the one before.
    for (const MessageIdentifier* message : {&kDidModifyAvatar, &kDidModifyAnimatorController, &kDidModifyMotion})
    {
        ASSERT_TRUE(animator.IsValid());
        MessageData data;
        SendMessageToObject(animator, *message, data);
        // The records go as soon as the message arrives, not at the next update.
        EXPECT_FALSE(animator.IsValid()) << message->name;
        Frame(animator, 0.1f);
        EXPECT_TRUE(animator.IsValid()) << "rebuilt before use";
    }
}

} // namespace Orvex

namespace Orvex
{
TEST_F(AnimatorTest, SamplingAGenericClipWritesItsValuesAtThatTime)
{
    Animator& animator = AddAnimator(*m_Root);
    m_Hips->QueryTransform()->SetLocalPosition(Vector3f(5, 5, 5));
    // Samples the run clip while the controller is in Idle. No frame is stepped, so the new
    // position comes from this call alone.
    ASSERT_TRUE(animator.SampleAnimation(*m_Rider.run, 0.5f));
    EXPECT_NEAR(HipsX(), 1.0f, 1e-4f) << "half way from 0 to 2";
    EXPECT_NEAR(m_Hips->QueryTransform()->GetLocalPosition().y, 1.0f, 1e-5f);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, info));
    // Sampling writes the pose without moving the state machine.
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Idle")) << "the controller's own state is untouched";
}

TEST_F(AnimatorTest, CulledByRenderersTheStateMachinesRunButNoPoseIsWritten)
{
    // The runner has no renderer yet, and a culled animator without one counts as unseen.
    Animator& animator = AddCulledRunner();
    EXPECT_FALSE(animator.IsVisible()) << "no renderer in the hierarchy";
    EXPECT_FLOAT_EQ(HipsX(), 5.0f) << "an invisible animator writes nothing";
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, info));
    // The parameter was set before the unseen frames, so reaching Run shows that transitions were
    // evaluated while culled.
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Run")) << "the state machine went on";

    // A renderer added to the animator's object counts once it is seen.
    MeshRenderer& renderer = engine_test::AddNew<MeshRenderer>(*m_Root);
    // The renderer exists but has not been reported visible, so this frame still writes nothing.
    Frame(animator, 0.25f);
    EXPECT_FLOAT_EQ(HipsX(), 5.0f);
    renderer.RendererBecameVisible();
    Frame(animator, 0.25f);
    // Only the change is checked: any x that the clips produce differs from 5.
    EXPECT_NE(HipsX(), 5.0f);

    // Deactivation drops the renderers; activation collects them again.
    m_Root->SetActive(false);
    // The renderer kept its visible state meanwhile, so collecting it again is enough to make the
    // animator visible.
    m_Root->SetActive(true);
    EXPECT_TRUE(animator.IsVisible());

    animator.SetCullingMode(0);
    // With mode 0 the only renderer is out of view and the animator still counts as visible.
    renderer.RendererBecameInvisible();
    EXPECT_TRUE(animator.IsVisible()) << "always animate";
}
} // namespace Orvex

namespace Orvex
{
TEST_F(AnimatorTest, ARendererSeenAgainBringsItsCulledAnimatorUpToDateAtOnceWhileTheWorldPlays)
{
    auto* time = ProduceObject<TimeManager>();
    SetManagerPtrInContext(kTimeManager, time);
    time->Update();
    // As in the fixed-step test, the pause makes the frame delta positive, which the assertion
    // below confirms before anything depends on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    time->Update();
    ASSERT_GT(time->GetDeltaTime(), 0.0f);

    // The renderer is there before the animator is added, so the animator picks it up as it
    // starts; the culling test above covers the opposite order.
    MeshRenderer& renderer = engine_test::AddNew<MeshRenderer>(*m_Root);
    Animator& animator = AddCulledRunner();
    ASSERT_FLOAT_EQ(HipsX(), 5.0f) << "culled";

    renderer.RendererBecameVisible();
    // No Frame call lies between the message and this check, so the pose can only come from the
    // visibility change.
    EXPECT_NE(HipsX(), 5.0f) << "evaluated when seen, before any frame step";

    // Outside play a renderer coming into view waits for the next frame step.
    renderer.RendererBecameInvisible();
    // The marker has to be set again, because the evaluation above overwrote it.
    m_Hips->QueryTransform()->SetLocalPosition(Vector3f(5, 5, 5));
    SetGlobalModeFlag(0);
    renderer.RendererBecameVisible();
    EXPECT_FLOAT_EQ(HipsX(), 5.0f);
    // Back to playing, for the sake of the tests that follow.
    SetGlobalModeFlag(1);

    // A destroyed renderer leaves the animator culled and unwatched.
    DestroyObjectHighLevel(&renderer);
    // The renderer was last reported visible, so a stale entry for it would keep the animator
    // visible here.
    EXPECT_FALSE(animator.IsVisible());
    // Cleared first, destroyed second, so that the context holds no dangling manager.
    SetManagerPtrInContext(kTimeManager, nullptr);
    DestroySingleObject(time);
}
namespace
{
// A clip of one second holding, on "Hips", the red of the renderer's
// material colour (from red0 to red1) and the renderer's first material
// (index into references).
AnimationClip& NewTintClip(const char* name, float red0, float red1, float material,
                           const std::vector<PPtr<Object>>& references)
{
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    clip->SetName(name);
    clip->SetAnimationType(AnimationClip::kGeneric);
    GenericBinding red, slot;
    GenerateGenericBinding("Hips", kMeshRendererClassID, "material._Color.r", false, red);
    // The flag true marks the second binding as an object reference: its curve value is an index
    // into references, not a number to write.
    GenerateGenericBinding("Hips", kMeshRendererClassID, "m_Materials.Array.data[0]", true, slot);
    clip->GetBindingConstant().genericBindings = {red, slot};
    clip->GetBindingConstant().pptrCurveMapping = references;
    auto muscle = std::make_unique<ClipMuscleConstant>();
    MuscleClipData& data = muscle->m_Clip;
    data.m_CurveCount = 2;
    data.m_FrameCount = 2;
    data.m_SampleRate = 1.0f;
    // Samples are stored frame by frame with two curves each: red and material at 0 s, then at 1
    // s. The material index is the same in both frames, so blending between them cannot produce a
    // fraction.
    data.m_SampleArray = {red0, material, red1, material};
    muscle->m_StopTime = 1.0f;
    muscle->m_LoopTime = true;
    // The clip takes over ownership of the muscle data.
    clip->SetMuscleClip(std::move(muscle), 1);
    return *clip;
}

// The renderer handlers, as the legacy module's start registers them.
struct RendererHandlers
{
    // Registration is tied to the object's lifetime, so the handlers are removed even when a
    // failed assertion leaves the test early.
    RendererHandlers() { RegisterRendererAnimationBindings(); }
    ~RendererHandlers() { UnregisterRendererAnimationBindings(); }
};

// The caller has to destroy the returned material.
Material& NewPlainMaterial()
{
    auto* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return *material;
}

// Reads the colour through the same kind of binding that the clips use. The path is empty because
// the lookup starts at the object itself, while the clips start at the animator's root and need
// "Hips".
float RendererRed(GameObject& gameObject)
{
    GenericBinding red;
    GenerateGenericBinding("", kMeshRendererClassID, "material._Color.r", false, red);
    BoundValue bound;
    EXPECT_EQ(BindGenericFloatBinding(red, *gameObject.QueryTransform(), bound), 100002);
    return GetBoundFloat(bound);
}
} // namespace

TEST_F(AnimatorTest, ClipsDriveMaterialPropertiesAndReferencesAndSkipDestroyedTargets)
{
    // Declared first and so destroyed last; the handlers stay registered while the animator and
    // the renderer are in use.
    const RendererHandlers handlers;
    Material& first = NewPlainMaterial();
    Material& second = NewPlainMaterial();
    const std::vector<PPtr<Object>> references = {PPtr<Object>(&first), PPtr<Object>(&second)};
    // Idle moves red from 0.25 to 0.75 and names material 0; Run holds red at 1 and names material
    // 1. Both share one reference list.
    AnimationClip& idle = NewTintClip("Idle", 0.25f, 0.75f, 0.0f, references);
    AnimationClip& run = NewTintClip("Run", 1.0f, 1.0f, 1.0f, references);
    AnimatorController& controller = animation_test::NewRiderController(idle, run);
    auto& renderer = engine_test::AddNew<MeshRenderer>(*m_Hips);
    // The clips write to material slot 0, so the renderer needs that slot, and the renderer itself
    // has to exist before the animator binds to it.
    renderer.SetMaterialCount(1);

    // The qualified call reaches the overload that takes a controller, which the derived class
    // hides.
    Animator& animator = RiderFixture::AddAnimator(*m_Root, controller);
    ASSERT_TRUE(animator.IsValid());
    Frame(animator, 0.25f);
    const float idleRed = RendererRed(*m_Hips);
    EXPECT_GE(idleRed, 0.25f);
    EXPECT_LT(idleRed, 0.75f);
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), first.GetInstanceID());
    Frame(animator, 0.25f);
    // Red climbs by 0.5 in one second, so a frame of 0.25 s adds 0.125. Only half a second has
    // been played, so the loop has not started over.
    EXPECT_NEAR(RendererRed(*m_Hips) - idleRed, 0.125f, 1e-4f) << "half a unit a second";

    animator.SetBool(Animator::StringToHash("Run"), true);
    // Two frames finish the change to Run, whose constant red of 1 is then read without any blend.
    Frame(animator, 0.25f);
    Frame(animator, 0.25f);
    EXPECT_FLOAT_EQ(RendererRed(*m_Hips), 1.0f);
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), second.GetInstanceID());

    // The destroyed renderer's slots are dropped; the animator goes on.
    DestroyObjectHighLevel(&renderer);
    // The animator keeps its bindings to the renderer's values across the destruction, and this
    // frame checks that stepping on does not invalidate it.
    Frame(animator, 0.25f);
    EXPECT_TRUE(animator.IsValid());
    // The animator drops the controller before the controller and its clips are destroyed below,
    // so it is not left playing dead objects.
    animator.SetController(nullptr);
    for (Object* object : std::initializer_list<Object*>{&controller, &idle, &run, &first, &second})
        DestroySingleObject(object);
}

} // namespace Orvex
