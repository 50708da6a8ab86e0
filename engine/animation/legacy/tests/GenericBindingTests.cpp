/*
 * Follows an animation curve's text address (path, class, attribute) as it becomes a hashed
 * GenericBinding and then a BoundValue that reads and writes a live object. Generation alone does
 * not prove that a target exists; that shows when the binding is bound to a transform, where -1
 * means refused and other codes tell what kind of value was found. Renderer and blend shape
 * attributes go through handlers in a shared registry, so those tests hold a RendererBindings
 * guard for as long as they generate and bind.
 */
#include "engine/animation/legacy/GenericValueBinding.h"
#include "engine/animation/legacy/RendererAnimationBindings.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/scripting/AnimationBinding.h"
#include "engine/shaders/FastPropertyName.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace Orvex
{
namespace
{
// Scope guard for the shared handler registry. A failing ASSERT returns from the test early, and
// the destructor still unregisters, so handlers do not leak into the next test.
struct RendererBindings
{
    RendererBindings() { RegisterRendererAnimationBindings(); }
    ~RendererBindings() { UnregisterRendererAnimationBindings(); }
};

TEST(GenericBindingTest, PathAndFieldHashesAreZlibCrc32)
{
    GenericBinding binding;
    GenerateGenericBinding("Body/Arm", kTransformClassID, "m_LocalPosition.x", false, binding);
    const char path[] = "Body/Arm";
    // The length 8 counts the characters of "Body/Arm" without the terminating zero; hashing the
    // zero as well would give a different CRC.
    EXPECT_EQ(crc32(0L, reinterpret_cast<const Bytef*>(path), 8), binding.path);
    EXPECT_EQ(AnimationHash("m_LocalPosition.x"), binding.attribute);
    // Zero means that no special handler claimed the attribute, so it is treated as an ordinary
    // field.
    EXPECT_EQ(0, binding.customType);
}

TEST(GenericBindingTest, ValueCodes)
{
    GameObject& root = engine_test::NewGameObject("root");
    GameObject& child = engine_test::NewGameObject("child", root.QueryTransform());
    BoundValue bound;

    // A child's active flag is a boolean value; the root's own is never bound.
    GenericBinding active;
    GenerateGenericBinding("child", kGameObjectClassID, "m_IsActive", false, active);
    EXPECT_EQ(100001, BindGenericFloatBinding(active, *child.QueryTransform(), bound));
    // The CRC-32 of an empty path is 0, so the edited binding now addresses the root itself.
    active.path = 0;
    EXPECT_EQ(-1, BindGenericFloatBinding(active, *root.QueryTransform(), bound));

    // A float field found through the type tree.
    GenericBinding position;
    GenerateGenericBinding("child", kTransformClassID, "m_LocalPosition.x", false, position);
    BoundValue field;
    ASSERT_EQ(100002, BindGenericFloatBinding(position, *child.QueryTransform(), field));
    // The return value tells whether the stored value changed: the first write of 3 does, the
    // repeated one does not.
    EXPECT_TRUE(SetBoundFloat(field, 3.0f));
    EXPECT_FALSE(SetBoundFloat(field, 3.0f));
    EXPECT_FLOAT_EQ(3.0f, child.QueryTransform()->GetLocalPosition().x);

    // Animator curves are consumed by the animator; references on native classes are unbound.
    GenericBinding animator;
    animator.classID = kAnimatorClassID;
    BoundValue untouched;
    EXPECT_EQ(100002, BindGenericFloatBinding(animator, *root.QueryTransform(), untouched));
    // The animator binding answers with the float code but leaves the BoundValue unfilled, so the
    // code alone does not mean there is something to write to.
    EXPECT_EQ(0, untouched.kind);
    EXPECT_EQ(-1, BindGenericPPtrBinding(position, *child.QueryTransform(), untouched));

    GenericBinding missing;
    GenerateGenericBinding("child", kTransformClassID, "m_NoSuchField", false, missing);
    // The misspelt field still hashes without complaint; it fails here because no field of the
    // transform matches the hash.
    EXPECT_EQ(-1, BindGenericFloatBinding(missing, *child.QueryTransform(), untouched));
    engine_test::DestroyHierarchy(root);
}

TEST(GenericBindingTest, MaterialPropertyCurveWritesTheRendererBlock)
{
    RendererBindings handlers;
    FastPropertyName color("_Color");
    GameObject& object = engine_test::NewGameObject("lit");
    engine_test::AddNew<MeshRenderer>(object);
    GenericBinding binding;
    GenerateGenericBinding("", kMeshRendererClassID, "material._Color.r", false, binding);
    ASSERT_EQ(kBindRendererMaterialProperty, binding.customType);
    // The binding was generated for the mesh renderer class, but it is bound under the base
    // renderer class.
    binding.classID = kRendererClassID;
    BoundValue bound;
    ASSERT_EQ(100002, BindGenericFloatBinding(binding, *object.QueryTransform(), bound));
    SetBoundFloat(bound, 0.25f);
    EXPECT_FLOAT_EQ(0.25f, GetBoundFloat(bound));
    auto* renderer = object.QueryComponent<MeshRenderer>();
    // No material is assigned to this renderer, so the value read back above can only come from
    // the renderer's own property block, which the write has created.
    ASSERT_NE(nullptr, renderer->GetCustomProperties());
    EXPECT_NE(0u, renderer->GetCustomPropertiesHash());

    // Two letters after the dot, or a reference curve, are refused.
    GenericBinding refused;
    GenerateGenericBinding("", kRendererClassID, "material._Color.rg", false, refused);
    EXPECT_EQ(0, refused.customType);
    GenerateGenericBinding("", kRendererClassID, "material._Color.r", true, refused);
    EXPECT_EQ(0, refused.customType);
    engine_test::DestroyHierarchy(object);
}

TEST(GenericBindingTest, MaterialSlotReferenceCurveAnswersTheMaterialClass)
{
    RendererBindings handlers;
    GameObject& object = engine_test::NewGameObject("slots");
    auto& renderer = engine_test::AddNew<MeshRenderer>(object);
    // Two slots are needed for index 1 to exist.
    renderer.SetMaterialCount(2);
    GenericBinding binding;
    GenerateGenericBinding("", kMeshRendererClassID, "m_Materials.Array.data[1]", true, binding);
    ASSERT_EQ(kBindRendererMaterialSlot, binding.customType);
    // For a material slot the attribute holds the index from the brackets, not a hash: "data[1]"
    // gives 1.
    EXPECT_EQ(1u, binding.attribute);
    binding.classID = kRendererClassID;
    BoundValue bound;
    // A reference binding answers with the class of object it accepts, where a float binding
    // answers with a value code.
    EXPECT_EQ(kMaterialClassID, BindGenericPPtrBinding(binding, *object.QueryTransform(), bound));
    EXPECT_EQ(0, GetBoundPPtr(bound));

    // The same attribute on a float curve is not a material slot.
    GenerateGenericBinding("", kMeshRendererClassID, "m_Materials.Array.data[1]", false, binding);
    EXPECT_EQ(0, binding.customType);
    engine_test::DestroyHierarchy(object);
}

TEST(GenericBindingTest, BlendShapeCurveBindsByTheChannelNameCrc)
{
    RendererBindings handlers;
    Mesh& mesh = *ProduceObject<Mesh>(kMemGeometry);
    mesh.Reset();
    mesh.AwakeAfterLoad(kAwakeCreatedOrCloned);
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.SetVertices(positions, 3);
    BlendShapeData shapes;
    // Two sparse vertex entries, one for each shape: the first shape starts at entry 0 and the
    // second at entry 1. "blink" is the second channel, which is why its weight is read at index 1
    // below.
    shapes.vertices = {{{0, 0, 2}, {}, {}, 1}, {{0, 0, -4}, {}, {}, 2}};
    shapes.shapes = {{0, 1, false, false}, {1, 1, false, false}};
    shapes.channels = {{"smile", 0, 0, 1}, {"blink", 0, 1, 1}};
    shapes.fullWeights = {100, 100};
    ASSERT_TRUE(mesh.SetBlendShapeData(shapes));
    GameObject& object = engine_test::NewGameObject("face");
    auto& renderer = engine_test::AddNew<SkinnedMeshRenderer>(object);
    renderer.SetSharedMesh(&mesh);
    renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);

    GenericBinding binding;
    GenerateGenericBinding("", kSkinnedMeshRendererClassID, "blendShape.blink", false, binding);
    ASSERT_EQ(kBindBlendShapeHandler, binding.customType);
    EXPECT_EQ(AnimationHash("blink"), binding.attribute);
    BoundValue bound;
    ASSERT_EQ(100002, BindGenericFloatBinding(binding, *object.QueryTransform(), bound));
    SetBoundFloat(bound, 40.0f);
    EXPECT_FLOAT_EQ(40.0f, renderer.GetBlendShapeWeight(1));
    EXPECT_FLOAT_EQ(0.0f, renderer.GetBlendShapeWeight(0));

    // No channel is called "frown", so the CRC of the name matches nothing and binding is refused.
    GenerateGenericBinding("", kSkinnedMeshRendererClassID, "blendShape.frown", false, binding);
    EXPECT_EQ(-1, BindGenericFloatBinding(binding, *object.QueryTransform(), bound));
    engine_test::DestroyHierarchy(object);
    // The mesh goes after the hierarchy because the renderer still refers to it until then.
    DestroySingleObject(&mesh);
}

TEST(GenericBindingTest, LaterRegistrationOfAKindReplacesTheHandler)
{
    RendererBindings handlers;
    IAnimationBinding* before = GetAnimationBindingRegistry().FindByKind(kBindRendererMaterialSlot);
    ASSERT_NE(nullptr, before);
    // Registering the kind under another class moves it: the lookup by the old class then finds
    // nothing, while the lookup by kind alone still finds the handler.
    GetAnimationBindingRegistry().Register(kMeshRendererClassID, kBindRendererMaterialSlot, before);
    EXPECT_EQ(nullptr, GetAnimationBindingRegistry().Find(kRendererClassID, kBindRendererMaterialSlot));
    EXPECT_EQ(before, GetAnimationBindingRegistry().FindByKind(kBindRendererMaterialSlot));
    // Puts the handler back under the renderer class before the guard unregisters at the end of
    // the scope.
    GetAnimationBindingRegistry().Register(kRendererClassID, kBindRendererMaterialSlot, before);
}

} // namespace
} // namespace Orvex
