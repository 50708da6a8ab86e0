/*
 * Covers legacy animation from the stored clip to the moving object: serialised layout,
 * compression and reference remapping first, then curve editing, event ranges, attribute binding
 * and time wrapping, and last the Animation component in a small scene. Component tests add clips
 * to the component, start them by name, and step UpdateAnimation with a rising clock time or set a
 * state's time and call SampleNow. The result is mostly read back as the child's local x, since
 * the usual clip moves it in a straight line from 0 over one second. Clips are created by hand, so
 * each one has to be destroyed by its test or by AnimatedScene.
 */
#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/CompressedAnimationCurve.h"
#include "engine/animation/legacy/CurveBinding.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "engine/transfer/FieldRenaming.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex
{
namespace
{
// The variable exists so that its initialiser runs before the tests start. GoogleTest takes
// ownership of the environment, so nothing here deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterTexturesClasses, &RegisterTextClasses, &RegisterShadersClasses, &RegisterRenderClasses,
     &RegisterMeshClasses, &RegisterPlayerClassCallbacks, &RegisterLegacyAnimationClasses}));

// Takes a clip through the steps a new object needs, in order: produce, reset, name, awake. The
// caller owns the result and must pass it to DestroySingleObject.
AnimationClip& NewClip(const char* name)
{
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    clip->SetName(name);
    clip->AwakeAfterLoad(kAwakeDefault);
    return *clip;
}

// Giving both tangents of both keys the slope between the points makes the curve a straight line,
// so expected values can be worked out by hand: Linear(0, 0, 1, 10) has slope 10 and gives 5 at
// time 0.5. The two times must differ, as their difference is the divisor.
AnimationCurveFloat Linear(float t0, float v0, float t1, float v1)
{
    AnimationCurveFloat curve;
    const float slope = (v1 - v0) / (t1 - t0);
    curve.InsertKey(Keyframe<float>(t0, v0, slope, slope));
    curve.InsertKey(Keyframe<float>(t1, v1, slope, slope));
    return curve;
}

// Writes the source to memory and reads it into a fresh clip, which is then woken as after a load.
// The source is kept, so the caller has two clips to destroy.
AnimationClip& RoundTrip(AnimationClip& source)
{
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(source, bytes);
    AnimationClip& copy = NewClip("copy");
    ReadObjectFromVector(copy, bytes);
    copy.AwakeAfterLoad(kAwakeDefault);
    return copy;
}

TEST(AnimationClipFormatTest, RoundTripsPlainAndCompressed)
{
    for (bool compressed : {false, true})
    {
        AnimationClip& clip = NewClip("walk");
        const AnimationCurveFloat x = Linear(0, 0, 1, 10);
        // The three calls fill three different lists: a position component goes to the position
        // curves, a rotation component to the rotation curves, and a transform property that is
        // neither becomes a plain float curve.
        clip.SetCurve("Child", kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.x", &x);
        clip.SetCurve("Child", kTransformClassID, PPtr<MonoScript>(), "m_LocalRotation.w", &x);
        clip.SetCurve("", kTransformClassID, PPtr<MonoScript>(), "m_IsSomething", &x);
        AnimationEvent event;
        event.time = 0.5f;
        event.functionName = "Step";
        event.data = "left";
        clip.AddEvent(event);
        clip.SetCompressed(compressed);
        // The time 0.016 falls between the keys at 0 and 1, so this key has index 1. It is not a
        // whole number of hundredths, which makes the loss visible: 1.6 hundredths are cut to 1,
        // giving 0.01, where rounding would give 0.02.
        clip.GetRotationCurves()[0].curve.InsertKey(
            Keyframe<Quaternionf>(0.016f, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)));

        AnimationClip& copy = RoundTrip(clip);
        ASSERT_EQ(1u, copy.GetRotationCurves().size());
        ASSERT_EQ(1u, copy.GetPositionCurves().size());
        ASSERT_EQ(1u, copy.GetFloatCurves().size());
        EXPECT_EQ("Child", copy.GetRotationCurves()[0].path);
        // A reloaded curve has its path as text while its hash reads 0.
        EXPECT_EQ(0u, copy.GetRotationCurves()[0].hash);
        const AnimationCurveQuat& rotation = copy.GetRotationCurves()[0].curve;
        ASSERT_EQ(3, rotation.GetKeyCount());
        // Compressed key times are truncated to hundredths.
        EXPECT_FLOAT_EQ(compressed ? 0.01f : 0.016f, rotation.GetKey(1).time);
        EXPECT_FLOAT_EQ(10.0f, copy.GetPositionCurves()[0].curve.GetKey(1).value.x);
        ASSERT_EQ(1u, copy.GetEvents().size());
        EXPECT_EQ("Step", copy.GetEvents()[0].functionName);
        EXPECT_EQ("left", copy.GetEvents()[0].data);
        ASSERT_NE(nullptr, copy.GetMuscleClipRecord());
        // No muscle data was set, yet the loaded clip has a record, and its stop time matches the
        // last key at time 1.
        EXPECT_FLOAT_EQ(1.0f, copy.GetMuscleClipRecord()->m_StopTime);
        EXPECT_TRUE(copy.GetMuscleClipRecord()->m_KeepOriginalPositionY);
        EXPECT_EQ(-1, copy.GetMuscleClipRecord()->m_IndexArray.data[133]);
        DestroySingleObject(&copy);
        DestroySingleObject(&clip);
    }
}

TEST(AnimationClipFormatTest, TypeTreeIsVersionFourWithCurveNodesAtVersionTwo)
{
    AnimationClip& clip = NewClip("tree");
    TypeTree tree;
    GenerateTypeTree(clip, tree);
    EXPECT_EQ(4, tree.m_Version);
    // An array appears in the tree as an "Array" node whose "data" child describes one element, so
    // the path has to name both to reach the element's fields.
    const TypeTree* curve = tree.FindChildByPath("m_PositionCurves.Array.data.curve");
    ASSERT_NE(nullptr, curve);
    EXPECT_EQ(2, curve->m_Version);
    const TypeTree* keys = curve->FindChildByPath("m_Curve");
    ASSERT_NE(nullptr, keys);
    EXPECT_NE(0, keys->m_MetaFlag & kMetaInternalField);
    ASSERT_NE(nullptr, tree.FindChildByPath("m_CompressedRotationCurves.Array.data.m_Times.m_BitSize"));
    ASSERT_NE(nullptr, tree.FindChildByPath("m_MuscleClip.m_Clip.data.m_Binding.data.m_ValueArray"));
    DestroySingleObject(&clip);
}

// Hands each ID back unchanged, so remapping leaves the clip as it was and the list shows which
// references were visited, in what order and with which flags.
struct RecordingIDs : GenerateIDFunctor
{
    std::vector<std::pair<int, int>> seen; // (instance ID, meta flags)
    int GenerateInstanceID(int instanceID, int metaFlags) override
    {
        seen.emplace_back(instanceID, metaFlags);
        return instanceID;
    }
};

TEST(AnimationClipFormatTest, RemappingVisitsEveryReferenceInOrder)
{
    AnimationClip& clip = NewClip("refs");
    FloatCurve floatCurve;
    // Each reference in this test gets a different ID, so a recorded number identifies the field
    // it came from.
    floatCurve.script = PPtr<MonoScript>::FromInstanceID(77);
    clip.GetFloatCurves().push_back(floatCurve);
    PPtrCurve pptrCurve;
    pptrCurve.curve.resize(1);
    pptrCurve.curve[0].value = PPtr<Object>::FromInstanceID(88);
    pptrCurve.script = PPtr<MonoScript>::FromInstanceID(89);
    clip.GetPPtrCurves().push_back(pptrCurve);
    GenericBinding binding;
    binding.script = PPtr<Object>::FromInstanceID(99);
    clip.GetBindingConstant().genericBindings.push_back(binding);
    clip.GetBindingConstant().pptrCurveMapping.push_back(PPtr<Object>::FromInstanceID(111));
    AnimationEvent event;
    event.objectReferenceParameter = PPtr<Object>::FromInstanceID(122);
    clip.AddEvent(event);

    RecordingIDs ids;
    RemapPPtrTransfer remap(0, false);
    remap.SetGenerateIDFunctor(&ids);
    clip.TransferRemapPPtr(remap);
    // The order follows the clip's layout: float curve script, then the reference curve's key
    // value before its script, then the binding's script, the curve mapping and the event's
    // object. Swapping fields in the transfer code changes this list.
    const std::vector<int> expected = {77, 88, 89, 99, 111, 122};
    ASSERT_EQ(expected.size(), ids.seen.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i], ids.seen[i].first);
        // The two references held in the binding constant, 99 and 111, are visited without the
        // internal flag; the other four carry it.
        const bool internal = expected[i] != 99 && expected[i] != 111;
        EXPECT_EQ(internal, (ids.seen[i].second & kMetaInternalField) != 0) << expected[i];
    }
    DestroySingleObject(&clip);
}

TEST(AnimationClipFormatTest, IdentityQuaternionPacksToKnownBytes)
{
    AnimationCurveQuat curve;
    curve.InsertKey(Keyframe<Quaternionf>(0, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)));
    CompressedAnimationCurve record;
    CompressedAnimationCurve::CompressQuaternionCurve(record, curve);
    // One quaternion takes four bytes. The exact bytes are pinned because stored clips depend on
    // this packing staying the same.
    ASSERT_EQ(4u, record.m_Values.m_Data.size());
    const std::uint8_t expected[] = {0xFB, 0xF7, 0xDF, 0x7F};
    EXPECT_EQ(0, std::memcmp(expected, record.m_Values.m_Data.data(), 4));
    AnimationCurveQuat decoded;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressQuaternionCurve(record, decoded));
    // The packing loses precision: an exact 0 comes back as a small negative number, and w lands
    // just below 1, in keeping with unit length. Comparing decoded rotations for equality would
    // therefore fail.
    EXPECT_NEAR(-0.0019569f, decoded.GetKey(0).value.x, 1e-6f);
    EXPECT_NEAR(-0.00097752f, decoded.GetKey(0).value.y, 1e-7f);
    EXPECT_NEAR(0.9999971f, decoded.GetKey(0).value.w, 1e-6f);
}

TEST(AnimationClipFormatTest, DamagedCompressedCurveFailsWithAnError)
{
    AnimationClip& clip = NewClip("damaged");
    std::vector<CompressedAnimationCurve> records(1);
    AnimationCurveQuat curve;
    curve.InsertKey(Keyframe<Quaternionf>(0, Quaternionf(0, 0, 0, 1)));
    curve.InsertKey(Keyframe<Quaternionf>(1, Quaternionf(0, 0, 0, 1)));
    CompressedAnimationCurve::CompressQuaternionCurve(records[0], curve);
    // Only the count of times is changed, and the packed data still holds two keys. Decompression
    // has to compare the count with the data and return false instead of reading past the end.
    records[0].m_Times.m_NumItems = 1000; // more keys than the stream holds
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    EXPECT_FALSE(clip.DecompressRotationCurves(records));
    EXPECT_NE(std::string::npos, capture.Text().find("damaged"));
    DestroySingleObject(&clip);
}

TEST(AnimationClipFormatTest, OldCompressionFieldNameIsRenamed)
{
    // Fills the renaming table that is looked up next.
    AnimationClip::InitializeClass();
    // The lookup takes a class and one field name and gives the set of names that are matched with
    // it.
    const std::set<std::string>* renamed = GetFieldRenamingTable().Find("AnimationClip", "m_UseCompression");
    ASSERT_NE(nullptr, renamed);
    EXPECT_EQ(1u, renamed->count("m_Compressed"));
}

TEST(AnimationClipTest, TimeRangeRules)
{
    AnimationClip& empty = NewClip("empty");
    // A clip without curves gets the range 0 to 1, so its length is 1 and not 0.
    EXPECT_EQ(std::make_pair(0.0f, 1.0f), empty.GetTimeRange());
    EXPECT_FLOAT_EQ(1.0f, empty.GetLength());

    AnimationClip& late = NewClip("late");
    const AnimationCurveFloat x = Linear(0.5f, 0, 2, 1);
    late.SetCurve("", 114, PPtr<MonoScript>(), "value", &x);
    EXPECT_FLOAT_EQ(0.5f, late.GetTimeRange().first);
    // The length is the end of the range, not its span: keys at 0.5 and 2 give 2, not 1.5.
    EXPECT_FLOAT_EQ(2.0f, late.GetLength());

    AnimationClip& pptr = NewClip("pptr");
    pptr.GetPPtrCurves().emplace_back();
    pptr.GetPPtrCurves()[0].curve.resize(2);
    pptr.GetPPtrCurves()[0].curve[1].time = 1;
    // The curve list was edited directly, so the clip is told about the change before its range is
    // read.
    pptr.NotifyModified();
    // For reference curves the range runs one sixtieth of a second past the last key, so the key
    // at 1 is given time to show.
    EXPECT_FLOAT_EQ(1.0f + 1.0f / 60.0f, pptr.GetTimeRange().second);
    DestroySingleObject(&empty);
    DestroySingleObject(&late);
    DestroySingleObject(&pptr);
}

TEST(AnimationClipTest, SetCurveMergeRules)
{
    AnimationClip& clip = NewClip("merge");
    const AnimationCurveFloat x = Linear(0, 1, 1, 2);
    const AnimationCurveFloat y = Linear(0, 5, 2, 7);
    clip.SetCurve("a", kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.x", &x);
    ASSERT_EQ(1u, clip.GetPositionCurves().size());
    // Setting x alone already creates a three-component curve, with the missing components at 0.
    EXPECT_EQ(0.0f, clip.GetPositionCurves()[0].curve.GetKey(0).value.y);
    // Merging y into the existing curve joins the key times: x has keys at 0 and 1, y at 0 and 2,
    // so the result has three keys, and the last takes its y of 7 straight from the new curve.
    clip.SetCurve("a", kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.y", &y);
    const AnimationCurveVec3& merged = clip.GetPositionCurves()[0].curve;
    ASSERT_EQ(3, merged.GetKeyCount()); // 0, 1 and the new time 2
    EXPECT_FLOAT_EQ(7.0f, merged.GetKey(2).value.y);

    // A rect transform's position property is a plain float curve.
    clip.SetCurve("r", kRectTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.x", &x);
    EXPECT_EQ(1u, clip.GetFloatCurves().size());

    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    // A null curve means removal, but the three components share one curve, so a single one cannot
    // be taken out. The call logs an error and changes nothing; the name without a component, used
    // further down, removes the whole curve.
    clip.SetCurve("a", kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.y", nullptr);
    EXPECT_NE(std::string::npos, capture.Text().find("Can't remove individual position animation curve"));
    EXPECT_EQ(1u, clip.GetPositionCurves().size());
    clip.SetCurve("a", kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition", nullptr);
    EXPECT_TRUE(clip.GetPositionCurves().empty());

    clip.SetAnimationType(AnimationClip::kGeneric);
    // Once the clip is no longer of the legacy type, SetCurve adds nothing and logs a message. The
    // same capture is still collecting, so both messages are found in its text.
    clip.SetCurve("b", kTransformClassID, PPtr<MonoScript>(), "m_LocalScale.x", &x);
    EXPECT_TRUE(clip.GetScaleCurves().empty());
    EXPECT_NE(std::string::npos, capture.Text().find("non Legacy"));
    DestroySingleObject(&clip);
}

TEST(AnimationClipTest, AddEventGoesBeforeEqualTimes)
{
    AnimationClip& clip = NewClip("events");
    AnimationEvent a, b;
    a.time = b.time = 0.5f;
    a.functionName = "A";
    b.functionName = "B";
    clip.AddEvent(a);
    // Added second at the same time, B ends up in front of A, so events with equal times are
    // stored in the reverse of the order they were added.
    clip.AddEvent(b);
    EXPECT_EQ("B", clip.GetEvents()[0].functionName);
    DestroySingleObject(&clip);
}

TEST(AnimationClipTest, EventsInRangeForwardAndWrapped)
{
    AnimationClip& clip = NewClip("range");
    // Puts the given times straight into the event list, bypassing AddEvent, so they stay in the
    // order written and should be given in ascending order. The result holds the list positions of
    // the events that fired, found from each event's distance to the start of the storage.
    auto fired = [&](float from, float to, std::vector<float> times) {
        clip.GetEvents().clear();
        for (float t : times)
        {
            AnimationEvent event;
            event.time = t;
            clip.GetEvents().push_back(event);
        }
        std::vector<std::size_t> out;
        clip.ForEventsInRange(from, to, [&](AnimationEvent& e) { out.push_back(&e - clip.GetEvents().data()); });
        return out;
    };
    // Forward from 0: the first event at exactly 0 fires, a second one at 0 does not.
    EXPECT_EQ((std::vector<std::size_t>{0, 2}), fired(0.0f, 0.5f, {0.0f, 0.0f, 0.5f}));
    // Wrapped: only events strictly after the start or strictly before the end.
    EXPECT_EQ((std::vector<std::size_t>{2}), fired(0.9f, 0.1f, {0.1f, 0.5f, 0.95f}));
    // Equal bounds make an empty range, so an update in which no time passes does not fire the
    // event at the current position.
    EXPECT_TRUE(fired(0.3f, 0.3f, {0.3f}).empty());
    DestroySingleObject(&clip);
}

TEST(CurveBindingTest, MaterialAttributeParsing)
{
    struct Case
    {
        const char* attribute;
        bool binds;
        std::uint32_t kind, component;
        std::intptr_t index;
    };
    // The index is the material slot, 0 when the name has no leading bracket. Scale and offset
    // share one four-component value with scale first, so scale.y is component 1 and offset.x is
    // component 2. A slot without a property name, as in "[1]", does not bind.
    const Case cases[] = {
        {"[2]._Color.a", true, kBindMaterialColor, 3, 2}, {"_Color.red", false, 0, 0, 0},
        {"_Color.green", true, kBindMaterialColor, 1, 0}, {"_MainTex.scale.y", true, kBindMaterialScaleOffset, 1, 0},
        {"_MainTex.offset.x", true, kBindMaterialScaleOffset, 2, 0}, {"_Glossiness", true, kBindMaterialFloat, 0, 0},
        {"[1]", false, 0, 0, 0},
    };
    // The object has no renderer or material: these attributes bind from their text alone.
    GameObject& go = engine_test::NewGameObject("materials");
    for (const Case& c : cases)
    {
        void* target = nullptr;
        std::uint32_t bindType = 0;
        EXPECT_EQ(c.binds, BindCurveAttribute(kMaterialClassID, go, c.attribute, target, bindType)) << c.attribute;
        if (!c.binds)
            continue;
        EXPECT_EQ(c.kind, BindKindOf(bindType)) << c.attribute;
        // The component sits in the top four bits of the bind type, beside the kind that
        // BindKindOf extracts.
        EXPECT_EQ(c.component, bindType >> 28) << c.attribute;
        // For material curves the target pointer carries the slot number itself, not an address,
        // so it must not be dereferenced.
        EXPECT_EQ(c.index, reinterpret_cast<std::intptr_t>(target)) << c.attribute;
    }
    engine_test::DestroyHierarchy(go);
}

TEST(CurveBindingTest, BoolTargetsFromFloatsAndHashFloor)
{
    std::uint8_t flag = 0;
    BoundCurve bound;
    bound.bindType = kBindBool;
    bound.target = &flag;
    // A float counts as true when its magnitude is above 0.001, whatever its sign; exactly 0.001
    // is still false. The flag is shared by the cases, so the third one also shows that a 1 is set
    // back to 0.
    const std::pair<float, int> cases[] = {{0.0011f, 1}, {-0.002f, 1}, {0.001f, 0}, {0.0f, 0}};
    for (auto [value, expected] : cases)
    {
        SetBoundFloatValue(bound, value);
        EXPECT_EQ(expected, flag) << value;
    }
    CurveID id;
    id.ComputeHash();
    // A default curve ID hashes to 4, not to 0.
    EXPECT_EQ(4u, id.hash);
}

TEST(AnimationStateTest, WrapTimeByMode)
{
    struct Case
    {
        float t;
        int mode;
        float expected;
    };
    // The range is 0 to 1 throughout. At exactly 1 repeat is back at 0, while bounce is at its far
    // end; at 1.25 bounce is on its way back, 2 - 1.25 = 0.75. Repeat also wraps negative times,
    // so -0.25 gives 0.75. Once clamps -0.25 to 0, hold-end clamps 3 to 1, and the default mode
    // leaves 3 as it is.
    const Case cases[] = {
        {1.0f, kWrapRepeat, 0.0f}, {1.0f, kWrapBounce, 1.0f},  {1.25f, kWrapRepeat, 0.25f},
        {1.25f, kWrapBounce, 0.75f}, {-0.25f, kWrapOnce, 0.0f}, {3.0f, kWrapHoldEnd, 1.0f},
        {3.0f, kWrapDefault, 3.0f}, {-0.25f, kWrapRepeat, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, WrapTime(c.t, 0.0f, 1.0f, c.mode), 1e-6f) << c.t << " mode " << c.mode;
}

// A scene with a root carrying an Animation and a child moved by the clip.
struct AnimatedScene
{
    // Members are initialised in the order of declaration, and both the child and the component
    // need the root, so it has to stay first.
    GameObject& root = engine_test::NewGameObject("root");
    GameObject& child = engine_test::NewGameObject("Child", root.QueryTransform());
    Animation& animation = engine_test::AddNew<Animation>(root);
    std::vector<AnimationClip*> clips;

    // Adds a clip that moves the child's x from 0 to the given value in one second, so at time t
    // within that second x is t times the value. The clip goes into the component's list for
    // playing and into the scene's own list for destruction.
    AnimationClip& AddMoveClip(const char* name, float to, int wrapMode)
    {
        AnimationClip& clip = NewClip(name);
        const AnimationCurveFloat x = Linear(0, 0, 1, to);
        clip.SetCurve("Child", kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.x", &x);
        clip.SetWrapMode(wrapMode);
        animation.GetAnimations().emplace_back(&clip);
        clips.push_back(&clip);
        return clip;
    }
    float ChildX() const { return child.QueryTransform()->GetLocalPosition().x; }

    ~AnimatedScene()
    {
        // The hierarchy goes first, so the component that refers to the clips is gone before they
        // are destroyed.
        engine_test::DestroyHierarchy(root);
        for (AnimationClip* clip : clips)
            DestroySingleObject(clip);
    }
};

TEST(AnimationComponentTest, MovesChildAsTheCurvePredictsAndEndsOnLastPose)
{
    AnimatedScene scene;
    scene.AddMoveClip("move", 10, kWrapOnce);
    ASSERT_TRUE(scene.animation.PlayByName("move", kPlayLayerOnly));
    AnimationState* state = scene.animation.FindState("move");
    ASSERT_NE(nullptr, state);
    for (int frame = 1; frame <= 29; ++frame)
    {
        // The argument is the clock time, not the step since the last call: frame 15 passes 0.5
        // and expects x to be 5.
        scene.animation.UpdateAnimation(frame / 30.0);
        EXPECT_NEAR(10.0f * frame / 30.0f, scene.ChildX(), 1e-3f) << frame;
    }
    // This update jumps past the end at 1 second. The final pose must be applied before the state
    // is switched off, or the child would stay at about 9.67, where frame 29 left it.
    scene.animation.UpdateAnimation(31 / 30.0);
    EXPECT_FLOAT_EQ(10.0f, scene.ChildX());
    EXPECT_FALSE(state->IsEnabled());
}

TEST(AnimationComponentTest, CulledComponentAnimatesOnlyWhileARendererIsVisible)
{
    AnimatedScene scene;
    scene.AddMoveClip("move", 10, kWrapRepeat);
    auto& renderer = engine_test::AddNew<MeshRenderer>(scene.child);
    scene.animation.SetCullingType(3); // stored as 1
    EXPECT_EQ(1, scene.animation.GetCullingType());
    scene.animation.PlayByName("move", kPlayLayerOnly);
    // Membership in the manager's list decides whether the component gets updates. Playing does
    // not add it while it is culled and no renderer is visible.
    EXPECT_FALSE(scene.animation.GetManagerNode().IsInList());

    // The renderer sits on the child and the component on the root, so a change of visibility has
    // to reach the component from further down the hierarchy.
    renderer.RendererBecameVisible();
    EXPECT_TRUE(scene.animation.GetManagerNode().IsInList());
    renderer.RendererBecameInvisible();
    EXPECT_FALSE(scene.animation.GetManagerNode().IsInList());

    // Type 0 does not depend on visibility, so the component rejoins the list although the
    // renderer is still invisible.
    scene.animation.SetCullingType(0);
    EXPECT_TRUE(scene.animation.GetManagerNode().IsInList());
}

TEST(AnimationComponentTest, MaterialColourCurveDrivesTheRenderersOwnMaterial)
{
    AnimatedScene scene;
    auto* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    const FastPropertyName color("_Color");
    // No shader here: the saved colour is the value that is read back.
    material->GetSavedProperties().colors[color] = SavedColor(ColorRGBAf{0, 0, 1, 1});
    auto& renderer = engine_test::AddNew<MeshRenderer>(scene.child);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(material, 0);

    AnimationClip& clip = NewClip("tint");
    const AnimationCurveFloat red = Linear(0, 0, 1, 1);
    clip.SetCurve("Child", kMaterialClassID, PPtr<MonoScript>(), "_Color.r", &red);
    scene.animation.GetAnimations().emplace_back(&clip);
    scene.clips.push_back(&clip);
    scene.animation.PlayByName("tint", kPlayLayerOnly);
    scene.animation.FindState("tint")->SetTime(0.5f);
    // Applies the pose at the time just set without moving the clock, so red is exactly 0.5.
    scene.animation.SampleNow();

    Material* used = renderer.GetMaterial(0);
    // Animating must not alter the shared material. The renderer ends up with its own instance,
    // which takes the animated red and keeps the original blue of 1, while the red of the shared
    // material stays 0.
    ASSERT_NE(material, used); // the renderer's own instance
    EXPECT_FLOAT_EQ(0.5f, used->GetSavedProperties().colors[color].r);
    EXPECT_FLOAT_EQ(1.0f, used->GetSavedProperties().colors[color].b);
    EXPECT_FLOAT_EQ(0.0f, material->GetSavedProperties().colors[color].r);
    // The instance and the original are separate objects, and neither is in the scene's clip list,
    // so both are destroyed by hand.
    DestroySingleObject(used);
    DestroySingleObject(material);
}

TEST(AnimationComponentTest, UnknownNameFailsAndQueuedClonesAreNamedAndRemoved)
{
    AnimatedScene scene;
    scene.AddMoveClip("move", 10, kWrapRepeat);
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    EXPECT_FALSE(scene.animation.PlayByName("missing", kPlayLayerOnly));
    EXPECT_NE(std::string::npos, capture.Text().find("couldn't be found"));

    scene.animation.PlayByName("move", kPlayLayerOnly);
    // Stopping everything also removes the waiting clone, so the five rounds leave just the
    // original state; clones left behind would bring the count to 6. The clone pointer must not be
    // used after StopAll.
    for (int i = 0; i < 5; ++i)
    {
        AnimationState* clone = scene.animation.QueueByName("move", 0, kQueueAfterLayer, kPlayLayerOnly);
        ASSERT_NE(nullptr, clone);
        EXPECT_EQ("move - Queued Clone", clone->GetName());
        scene.animation.StopAll();
    }
    EXPECT_EQ(1, scene.animation.GetStateCount());
}

TEST(AnimationComponentTest, HoldEndNeverStops)
{
    AnimatedScene scene;
    scene.AddMoveClip("hold", 10, kWrapHoldEnd);
    scene.animation.PlayByName("hold", kPlayLayerOnly);
    AnimationState* state = scene.animation.FindState("hold");
    for (int frame = 1; frame <= 90; ++frame)
        scene.animation.UpdateAnimation(frame / 30.0);
    EXPECT_TRUE(state->IsEnabled());
    // After 90 frames the state's own time has reached 3 seconds and goes on growing, while the
    // wrapped time stays at the end of the clip, so the last pose is applied on each update.
    EXPECT_FLOAT_EQ(1.0f, state->GetWrappedTime());
    EXPECT_NEAR(3.0, state->GetTime(), 1e-4);
    EXPECT_FLOAT_EQ(10.0f, scene.ChildX());
}

TEST(AnimationComponentTest, QueuedPlaysWaitForTheirLayer)
{
    AnimatedScene scene;
    scene.AddMoveClip("loop", 10, kWrapRepeat);
    scene.AddMoveClip("once", 20, kWrapOnce);
    scene.animation.PlayByName("loop", kPlayLayerOnly);
    // Queueing returns a clone at once, but the clone stays disabled until its turn comes.
    AnimationState* clone = scene.animation.QueueByName("once", 0, kQueueAfterLayer, kPlayLayerOnly);
    ASSERT_NE(nullptr, clone);
    // A looping state never ends, so the queued play waits.
    for (int frame = 1; frame <= 60; ++frame)
        scene.animation.UpdateAnimation(frame / 30.0);
    EXPECT_FALSE(clone->IsEnabled());
    EXPECT_FALSE(scene.animation.IsPlayingName("once"));

    // Stopping the loop lets it start on the next update; only its clone plays then.
    scene.animation.StopByName("loop");
    scene.animation.UpdateAnimation(61 / 30.0);
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_TRUE(scene.animation.IsPlayingName("once"));
    // The name counts as playing through the clone; the state that belongs to the clip itself was
    // never started.
    EXPECT_FALSE(scene.animation.FindState("once")->IsEnabled());

    // Removing the clip object deletes its clones too.
    const int before = scene.animation.GetStateCount();
    // The second clip added is "once". Two states go with it, its own and the clone, while the
    // clip object remains for the scene to destroy.
    scene.animation.RemoveClipObject(*scene.clips[1]);
    EXPECT_EQ(before - 2, scene.animation.GetStateCount());
}

TEST(AnimationComponentTest, CrossFadeWeightsOverTime)
{
    AnimatedScene scene;
    scene.AddMoveClip("a", 10, kWrapRepeat);
    scene.AddMoveClip("b", 20, kWrapRepeat);
    scene.animation.PlayByName("a", kPlayLayerOnly);
    // Brings the clock to 0 before the fade starts, so that the update at 0.25 falls a quarter of
    // the way through the one-second fade.
    scene.animation.UpdateAnimation(0);
    scene.animation.CrossFadeByName("b", 1.0f, kPlayLayerOnly);
    AnimationState* a = scene.animation.FindState("a");
    AnimationState* b = scene.animation.FindState("b");
    scene.animation.UpdateAnimation(0.25);
    EXPECT_NEAR(0.75f, a->GetWeight(), 1e-4f);
    EXPECT_NEAR(0.25f, b->GetWeight(), 1e-4f);
    scene.animation.UpdateAnimation(1.25);
    // A state that has been faded out completely is disabled and not merely left at weight 0.
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_FLOAT_EQ(1.0f, b->GetWeight());
}

TEST(AnimationComponentTest, BlendRules)
{
    AnimatedScene scene;
    scene.AddMoveClip("low", 10, kWrapRepeat);
    scene.AddMoveClip("high", 20, kWrapRepeat);
    AnimationState* low = scene.animation.FindState("low");
    AnimationState* high = scene.animation.FindState("high");

    high->SetLayer(1);

    // One state at weight 0.3 applies in full (fades of length 0 finish on the next step).
    scene.animation.BlendByName("low", 0.3f, 0);
    scene.animation.UpdateAnimation(0.01);
    EXPECT_FLOAT_EQ(0.3f, low->GetWeight());
    // Set after the update, because an update moves the state's time forward; SampleNow then uses
    // exactly 0.5.
    low->SetTime(0.5f);
    scene.animation.SampleNow();
    // The clip gives 5 at half time, and the child gets all of it. Scaling by the weight would
    // give 1.5.
    EXPECT_NEAR(5.0f, scene.ChildX(), 1e-4f);

    // Layer 1 at 0.5 over layer 0 at 1 gives 0.5 / 0.5.
    low->SetWeight(1, false);
    scene.animation.BlendByName("high", 0.5f, 0);
    scene.animation.UpdateAnimation(0.02);
    low->SetTime(0.5f);
    high->SetTime(0.5f);
    scene.animation.SampleNow();
    // The upper layer takes its share of 0.5 first and leaves 0.5 for the lower one: half of 10
    // plus half of 5 is 7.5.
    EXPECT_NEAR(0.5f * 5.0f + 0.5f * 10.0f, scene.ChildX(), 1e-3f);
}

TEST(AnimationComponentTest, ManyStatesBlendTheSameOnBothPaths)
{
    // 32 weighted states fit the active slots; a 33rd sends the blend down
    // the per-curve path. Equal weights give the plain average either way.
    for (int count : {32, 33})
    {
        AnimatedScene scene;
        for (int i = 0; i < count; ++i)
            scene.AddMoveClip(("s" + std::to_string(i)).c_str(), static_cast<float>(i), kWrapRepeat);
        for (int i = 0; i < count; ++i)
            scene.animation.BlendByName("s" + std::to_string(i), 1, 0);
        // The fades have length 0, so this update brings the states to their full weight of 1.
        scene.animation.UpdateAnimation(0.01);
        for (int i = 0; i < count; ++i)
            scene.animation.FindState("s" + std::to_string(i))->SetTime(0.5f);
        scene.animation.SampleNow();
        // At half time clip i gives 0.5 * i, and the average of 0 to count - 1 is (count - 1) / 2.
        // That makes 7.75 for 32 states and 8 for 33. The weights add up to the count, so the
        // blend has to divide by their sum.
        const float mean = 0.5f * static_cast<float>(count - 1) / 2.0f;
        EXPECT_NEAR(mean, scene.ChildX(), 1e-3f) << count;
    }
}

TEST(AnimationComponentTest, OppositeQuaternionsBlendToTheSameRotation)
{
    AnimatedScene scene;
    for (float sign : {1.0f, -1.0f})
    {
        AnimationClip& clip = NewClip(sign > 0 ? "q" : "minusq");
        AnimationCurveQuat curve;
        // Negating all four components describes the same rotation, here 90 degrees about y.
        // Adding the two with equal weights would cancel to zero, so the blend has to bring them
        // to the same sign first.
        const Quaternionf q(0, sign * 0.7071068f, 0, sign * 0.7071068f);
        curve.InsertKey(Keyframe<Quaternionf>(0, q));
        curve.InsertKey(Keyframe<Quaternionf>(1, q));
        clip.GetRotationCurves().push_back({"Child", curve, 0});
        clip.NotifyModified();
        scene.animation.GetAnimations().emplace_back(&clip);
        scene.clips.push_back(&clip);
    }
    scene.animation.BlendByName("q", 1, 0);
    scene.animation.BlendByName("minusq", 1, 0);
    scene.animation.UpdateAnimation(0.01);
    const Quaternionf r = scene.child.QueryTransform()->GetLocalRotation();
    // Either sign of the result is the same rotation, so magnitudes are compared.
    EXPECT_NEAR(0.7071068f, std::fabs(r.y), 1e-4f);
    EXPECT_NEAR(0.7071068f, std::fabs(r.w), 1e-4f);
}

} // namespace
} // namespace Orvex
