/*
 * Checks with GoogleTest how clip bindings are numbered into one set and how such a set is tied to
 * real scene objects. The first test needs no scene: it builds a set from two hand-made clips and
 * reads back the per-clip index tables and the value description. The other two fill an
 * AnimationSetBindings by hand, bind it to a small root/A/B hierarchy and pass values both ways
 * through ValueArrays. Paths are relative to the root given to the binding call, so B is addressed
 * as "A/B".
 */
#include "engine/animation/AnimationId.h"
#include "engine/animation/controller/AnimationSetBindings.h"
#include "engine/animation/controller/SceneBindings.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/animation/runtime/tests/support/TestController.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

using namespace Orvex;

namespace
{
// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the environment, hence no delete here.
const auto* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment());

// Attributes 1, 2 and 3 select position, rotation and scale in these tests; they take 3, 4 and 3
// floats in the constant arrays below.
GenericBinding TransformChannel(const char* path, std::uint32_t attribute)
{
    GenericBinding binding;
    binding.path = ComputeAnimationId(path);
    binding.attribute = attribute;
    binding.classID = 4;
    return binding;
}

// The field name is hashed with the same function as the path, so attribute holds a hash here and
// not a small channel number.
GenericBinding FloatField(const char* path, const char* field)
{
    GenericBinding binding;
    binding.path = ComputeAnimationId(path);
    binding.attribute = ComputeAnimationId(field);
    binding.classID = 114;
    return binding;
}

// Copies the first n entries so that they can be compared as a vector. The table is a bare pointer
// without a length, so n must not exceed the set's bindings of that kind; a null table gives an
// empty vector, which fails the comparison instead of crashing.
std::vector<std::int16_t> Table(const AnimationSetClip& clip, BoundValueKind kind, std::size_t n)
{
    return clip.curves[kind] ? std::vector<std::int16_t>(clip.curves[kind], clip.curves[kind] + n)
                             : std::vector<std::int16_t>();
}
} // namespace

TEST(AnimationSetBindings, ConstantTransformChannelsAreNumberedAfterVaryingOnes)
{
    kinemora::memory::ChainedAllocator allocator(1u << 14);
    animation_test::ControllerBuilder builder(allocator);
    ControllerConstant* controller = builder.Controller({builder.Layer(0)}, {builder.Machine({})}, {});
    ClipConstant clipA, clipB;
    // A: Hips position varies; Prop rotation holds identity; Prop scale holds 1.
    const std::vector<GenericBinding> bindingsA{TransformChannel("Hips", 1), TransformChannel("Prop", 2),
                                                TransformChannel("Prop", 3)};
    // The identity rotation fills the first four constants and the scale the last three, in the
    // order of the bindings.
    const float constantsA[] = {0, 0, 0, 1, 1, 1, 1};
    // B: a float field varies; the same Prop rotation; Prop scale holds 2, so scale varies across clips.
    const std::vector<GenericBinding> bindingsB{FloatField("Hips", "m_Weight"), TransformChannel("Prop", 2),
                                                TransformChannel("Prop", 3)};
    const float constantsB[] = {0, 0, 0, 1, 2, 2, 2};
    // The number after each binding list is how many floats vary in that clip: three for A's
    // position, one for B's field. The constants follow them in the clip's values, which fixes the
    // indices expected below.
    AnimationSetBindings* set = BuildAnimationSetBindings(
        controller, {{&bindingsA, 3, constantsA, 7, &clipA}, {&bindingsB, 1, constantsB, 7, &clipB}}, allocator);
    ASSERT_NE(set, nullptr);

    // Five transform channels go in and three come out, because Prop's rotation and scale occur in
    // both clips and are merged.
    ASSERT_EQ(set->transformBindings.size(), 3u);
    EXPECT_EQ(set->animatedTransformCount, 2);
    EXPECT_EQ(set->transformBindings[0].attribute, 1u) << "varying: position";
    EXPECT_EQ(set->transformBindings[1].attribute, 3u) << "varying: scale";
    EXPECT_EQ(set->transformBindings[2].attribute, 2u) << "constant rotation last";
    // Only the rotation has a default. Scale is constant inside each clip, yet 1 against 2 makes
    // it vary across the set, so no single constant could stand for it.
    EXPECT_EQ(set->defaultValues, (std::vector<float>{0, 0, 0, 1}));
    ASSERT_EQ(set->floatBindings.size(), 1u);

    const AnimationSetClip& a = set->set->clips[0];
    const AnimationSetClip& b = set->set->clips[1];
    // Table entries are offsets into the clip's own values. In A the position takes 0 to 2, the
    // rotation starts at 3 and the scale at 3 + 4 = 7.
    EXPECT_EQ(Table(a, kBoundPosition, 1), std::vector<std::int16_t>{0});
    EXPECT_EQ(Table(a, kBoundRotation, 1), std::vector<std::int16_t>{3});
    EXPECT_EQ(Table(a, kBoundScale, 1), std::vector<std::int16_t>{7});
    EXPECT_EQ(Table(a, kBoundFloat, 1), std::vector<std::int16_t>{-1}) << "A lacks the float binding";
    // B has no Hips position, so -1 marks it as absent. Its one varying float sits at 0, the
    // rotation takes 1 to 4 and the scale starts at 5.
    EXPECT_EQ(Table(b, kBoundPosition, 1), std::vector<std::int16_t>{-1});
    EXPECT_EQ(Table(b, kBoundFloat, 1), std::vector<std::int16_t>{0});
    EXPECT_EQ(Table(b, kBoundScale, 1), std::vector<std::int16_t>{5});

    // The value description: floats, then transforms by kind and number.
    const ValueArrayConstant& values = *set->set->genericValues;
    ASSERT_EQ(values.m_Count, 4u);
    EXPECT_EQ(values.m_ValueArray[0].m_Type, kValueFloat);
    EXPECT_EQ(values.m_ValueArray[1].m_Type, kValuePosition);
    EXPECT_EQ(values.m_ValueArray[2].m_Type, kValueScale);
    EXPECT_EQ(values.m_ValueArray[3].m_Type, kValueQuaternion);
    EXPECT_EQ(values.m_ValueArray[3].m_ID, ComputeAnimationId("Prop"));
    DestroyAnimationSetBindings(set, allocator);
}

TEST(SceneBindings, ConstantTransformBindingsAreTrimmedWithinATolerance)
{
    GameObject& root = engine_test::NewGameObject("root");
    GameObject& a = engine_test::NewGameObject("A", root.QueryTransform());
    GameObject& b = engine_test::NewGameObject("B", a.QueryTransform());
    // With an animated count of 0 both bindings are constant, so both may be trimmed. The six
    // defaults are A's position (1, 2, 3) followed by B's scale (1, 1, 1).
    AnimationSetBindings set;
    set.transformBindings = {{ComputeAnimationId("A"), 1}, {ComputeAnimationId("A/B"), 3}};
    set.defaultValues = {1, 2, 3, 1, 1, 1};
    set.animatedTransformCount = 0;

    struct Case
    {
        // These are the z of A's position and the z of B's scale. The other components equal their
        // constants, so one number decides each binding.
        float az, bz;
        std::int32_t written;
    } cases[] = {
        {3.000005f, 1.0f, 0},     // both within 1e-5 of their constants: trimmed
        {3.0f, 1.00002f, 2},      // the scale differs: everything up to it is written
        {3.00002f, 1.0f, 1},      // only the position differs
    };
    for (const Case& c : cases)
    {
        a.QueryTransform()->SetLocalPosition(Vector3f(1, 2, c.az));
        b.QueryTransform()->SetLocalScale(Vector3f(1, 1, c.bz));
        const auto bindings = CreateControllerBindingsFromHierarchy(set, *root.QueryTransform(), true);
        EXPECT_EQ(bindings->writtenTransformCount, c.written) << c.az << " " << c.bz;
        // The flag is expected only when nothing is left to write; trimming one of the two
        // bindings leaves it false.
        EXPECT_EQ(bindings->constantTransformsTrimmed, c.written == 0);
        const auto all = CreateControllerBindingsFromHierarchy(set, *root.QueryTransform(), false);
        EXPECT_EQ(all->writtenTransformCount, 2) << "without trimming every binding is written";
    }

    // Written values reach the transforms; defaults read them back.
    const auto bindings = CreateControllerBindingsFromHierarchy(set, *root.QueryTransform(), false);
    ASSERT_EQ(bindings->transforms[1], b.QueryTransform());
    kinemora::memory::ChainedAllocator allocator(4096);
    // The types repeat the set's bindings, one position and one scale, because a value is found by
    // its number within its kind.
    const std::uint32_t types[] = {kValuePosition, kValueScale};
    ValueArrayConstant* constant = CreateValueArrayConstantFromTypes(types, 2, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    values->m_PositionValues[0] = {4, 5, 6, 0};
    values->m_ScaleValues[0] = {2, 2, 2, 1};
    WriteTransformValues(*bindings, set, *values, nullptr);
    EXPECT_FLOAT_EQ(a.QueryTransform()->GetLocalPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(b.QueryTransform()->GetLocalScale().x, 2.0f);
    // A separate array, so that the 6 read back can only have come from the scene.
    ValueArray* defaults = CreateValueArray(*constant, allocator);
    ReadBindingDefaults(*bindings, set, *defaults);
    EXPECT_FLOAT_EQ(defaults->m_PositionValues[0].z, 6.0f);
    engine_test::DestroyHierarchy(root);
}

TEST(SceneBindings, FloatValuesAreBoundWrittenAndDroppedWithTheirObjects)
{
    GameObject& root = engine_test::NewGameObject("root");
    GameObject& a = engine_test::NewGameObject("A", root.QueryTransform());
    GameObject& b = engine_test::NewGameObject("B", a.QueryTransform());
    AnimationSetBindings set;
    set.transformBindings = {{ComputeAnimationId("A"), 1}};
    set.animatedTransformCount = 1;
    GenericBinding field, active, missing;
    GenerateGenericBinding("A/B", kTransformClassID, "m_LocalPosition.x", false, field);
    GenerateGenericBinding("A/B", kGameObjectClassID, "m_IsActive", false, active);
    // No object C exists, so this binding stays unbound but still keeps its slot in the list.
    GenerateGenericBinding("A/C", kTransformClassID, "m_LocalPosition.x", false, missing);
    set.floatBindings = {field, active, missing};

    std::unique_ptr<ControllerBindings> bindings =
        CreateControllerBindingsFromHierarchy(set, *root.QueryTransform(), false);
    ASSERT_EQ(bindings->floatValues.size(), 3u);
    // A transform field is bound to the transform component, while the active flag is bound to the
    // game object itself.
    EXPECT_EQ(bindings->floatValues[0].targetObject, b.QueryTransform());
    EXPECT_EQ(bindings->floatValues[1].targetObject, &b);
    EXPECT_EQ(bindings->floatValues[2].kind, 0) << "no transform has the path";

    kinemora::memory::ChainedAllocator allocator(4096);
    // One position for A and three floats, the unbound one included: a float value has the same
    // index as its binding.
    const std::uint32_t types[] = {kValuePosition, kValueFloat, kValueFloat, kValueFloat};
    ValueArrayConstant* constant = CreateValueArrayConstantFromTypes(types, 4, allocator);
    ValueArray* defaults = CreateValueArray(*constant, allocator);
    b.QueryTransform()->SetLocalPosition(Vector3f(7, 0, 0));
    ReadBindingDefaults(*bindings, set, *defaults);
    EXPECT_FLOAT_EQ(defaults->m_FloatValues[0], 7.0f);
    EXPECT_FLOAT_EQ(defaults->m_FloatValues[1], 1.0f) << "active";

    ValueArray* values = CreateValueArray(*constant, allocator);
    values->m_FloatValues[0] = 3.0f;
    values->m_FloatValues[1] = 0.0f;
    SetGenericFloatValues(*bindings, *values);
    EXPECT_FLOAT_EQ(b.QueryTransform()->GetLocalPosition().x, 3.0f);
    EXPECT_FALSE(b.IsActive());

    // Destroying B empties its slots; A's transform stays bound.
    engine_test::DestroyHierarchy(b);
    EXPECT_EQ(bindings->floatValues[0].kind, 0);
    EXPECT_EQ(bindings->floatValues[1].kind, 0);
    // B's transform and game object have left the watch list. A's transform remains because
    // transform binding 0 still names it.
    EXPECT_EQ(bindings->watched, std::vector<Object*>{a.QueryTransform()});
    // Must do nothing: if the slots still held their targets, this call would write through
    // pointers to destroyed objects.
    SetGenericFloatValues(*bindings, *values);
    engine_test::DestroyHierarchy(root);
    EXPECT_EQ(bindings->transforms[0], nullptr);
    EXPECT_TRUE(bindings->watched.empty());
    // Released after the scene is gone, with an empty watch list, so the destructor has no object
    // left to stop watching.
    bindings.reset();
}
