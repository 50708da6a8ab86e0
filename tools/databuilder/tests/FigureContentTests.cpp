// A generated figure: its avatar and skinned mesh written and read back as
// the player reads them, and its generic clip played by an Animator on a
// matching hierarchy.
#include "tools/databuilder/DataBuilder.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/Avatar.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/serialize/persistent/SerializedFile.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/SerializeFlags.h"
#include "tests/support/engine/ScopedTempFolder.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Orvex
{
namespace
{
// Hips one metre up, a leg hanging from it with its box below the knee-less joint.
const char* const kFigure = R"(file "sharedassets0.assets"
object 50 Avatar
  m_Name = "Figure"
  generated = "bone Hips . 0 1 0; bone Leg Hips 0.1 -0.1 0"
object 51 Mesh
  m_Name = "Figure"
  generated = "bone Hips . 0 1 0; bone Leg Hips 0.1 -0.1 0; box Hips 0.3 0.2 0.2 0 0 0; box Leg 0.1 0.8 0.1 0 -0.4 0"
object 52 AnimationClip
  m_Name = "Stride"
  generated = "swing Hips/Leg x 30 1; curve Hips localPosition.x 0 0 1 0; curve Hips localPosition.y 0 1 0.5 1.2 1 1; curve Hips localPosition.z 0 0 1 0; wrap 2; generic"
object 53 AnimatorController
  m_Name = "Figure"
  generated = "state Stride 0"
  m_AnimationClips = [ref 52]
)";

// Reads one stored object into a new instance and, after its fields are filled, wakes it with
// AwakeAfterLoad, so the tests see it ready for use. The order matters: waking before the read
// would work on the reset values. The caller gets a raw pointer and must end it with
// DestroySingleObject.
template <class T>
T* ReadBack(SerializedFile& file, int localID)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(file.ReadObjectBytes(localID, bytes));
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    ReadObjectFromVector(*object, bytes, kTransferReadFromFile | kTransferSerializedFile);
    object->AwakeAfterLoad(kAwakeDefault);
    return object;
}

// Builds the figure, writes it to disk and opens the written file before each test. Objects can
// then be taken from two places: read back from m_File, or straight from m_Builder as first built.
class FigureContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataDescription description;
        std::string error;
        ASSERT_TRUE(ParseDataDescription(kFigure, description, error)) << error;
        ASSERT_TRUE(m_Builder.Build(description, error)) << error;
        ASSERT_TRUE(m_Builder.WriteAll(m_Folder.Path(), error)) << error;
        ASSERT_TRUE(m_File.InitializeReadFromReader(
            std::make_unique<FileCacherRead>(m_Folder.Path() + "/sharedassets0.assets", 7168, 2), 0,
            kTransferReadFromFile));
    }

    // Declared first and so destroyed last, after m_File, which reads from a file in this folder.
    // m_Builder has to live as long as the test because it is asked for its objects there.
    const engine_test::ScopedTempFolder m_Folder{"orvex-figure-content"};
    DataBuilder m_Builder;
    SerializedFile m_File;
};
} // namespace

TEST_F(FigureContentTest, TheAvatarHoldsTheFigureRootAndItsBonesAtRest)
{
    Avatar* avatar = ReadBack<Avatar>(m_File, 50);
    const AvatarConstant* constant = avatar->GetAsset();
    ASSERT_NE(constant, nullptr);
    EXPECT_FALSE(avatar->IsHuman());
    const Skeleton& skeleton = *constant->m_AvatarSkeleton;
    // Two bones give three nodes: the figure's root comes first, with an empty path and no parent
    // (-1).
    ASSERT_EQ(skeleton.m_Count, 3u);
    const char* const paths[] = {"", "Hips", "Hips/Leg"};
    const int parents[] = {-1, 0, 1};
    for (std::uint32_t n = 0; n < 3; ++n)
    {
        EXPECT_EQ(skeleton.m_ID[n], ComputeAnimationId(paths[n])) << n;
        EXPECT_EQ(skeleton.m_Node[n].m_ParentId, parents[n]) << n;
    }
    // The skeleton's m_ID hashes the whole path, "Hips/Leg", while this array hashes only the last
    // name, "Leg".
    EXPECT_EQ(constant->m_SkeletonNameIDArray[2], ComputeAnimationId("Leg"));
    const xform& leg = constant->m_DefaultPose->m_X[2];
    // The rest pose is relative to the parent, so the leg keeps the offset from its bone command;
    // measured from the root, its y would be 1 - 0.1 = 0.9.
    EXPECT_FLOAT_EQ(leg.t.x, 0.1f);
    EXPECT_FLOAT_EQ(leg.t.y, -0.1f);
    EXPECT_FLOAT_EQ(leg.q.w, 1.0f);
    DestroySingleObject(avatar);
}

TEST_F(FigureContentTest, TheSkinnedMeshFollowsEachBoxBoneFromItsBindPose)
{
    Mesh* mesh = ReadBack<Mesh>(m_File, 51);
    ASSERT_EQ(mesh->GetVertexCount(), 48u) << "two boxes of 24 corners";
    ASSERT_EQ(mesh->GetSkin().size(), 48u);
    ASSERT_EQ(mesh->GetBindposes().size(), 2u);
    // The mesh lists only the bones that have boxes and leaves out the root, so Hips is index 0
    // here but 1 in the avatar's skeleton. The names are hashes of full paths.
    EXPECT_EQ(mesh->GetBoneNameHashes(),
              (std::vector<std::uint32_t>{ComputeAnimationId("Hips"), ComputeAnimationId("Hips/Leg")}));
    EXPECT_EQ(mesh->GetRootBoneNameHash(), ComputeAnimationId("Hips"));
    std::vector<Vector3f> positions(48);
    mesh->ExtractVertexArray(positions.data());
    for (std::uint32_t v = 0; v < 48; ++v)
    {
        const BoneInfluence& skin = mesh->GetSkin()[v];
        // Vertices follow the order of the box commands: the first 24 belong to the Hips box, the
        // rest to the Leg box.
        const int bone = v < 24 ? 0 : 1;
        EXPECT_EQ(skin.boneIndex[0], bone) << v;
        EXPECT_FLOAT_EQ(skin.weight[0], 1.0f) << v;
        // In the bone's own space each box sits where it was described.
        const Vector3f local = mesh->GetBindposes()[bone].MultiplyPoint3(positions[v]);
        // Centre and half height come from the box commands. Every corner lies on the top or
        // bottom of its box, so its distance from the centre is exactly half the height. For the
        // leg, whose joint is at y 0.9, the box reaches from 0.1 to 0.9; the bind pose turns this
        // into -0.8 to 0, which is -0.4 plus or minus 0.4.
        const float centreY = bone == 0 ? 0.0f : -0.4f;
        const float halfY = bone == 0 ? 0.1f : 0.4f;
        EXPECT_NEAR(std::fabs(local.y - centreY), halfY, 1e-5f) << v;
    }
    DestroySingleObject(mesh);
}

TEST_F(FigureContentTest, AnAnimatorPlaysTheGenericClipOntoTheFigureBones)
{
    auto* clip = static_cast<AnimationClip*>(m_Builder.FindObject("sharedassets0.assets", 52));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetAnimationType(), AnimationClip::kGeneric);
    ASSERT_NE(clip->GetMuscleClip(), nullptr);
    EXPECT_EQ(clip->GetMuscleClip()->m_Clip.m_FrameCount, 31) << "a second at 30 frames, both ends";
    // "wrap 2" in the clip's commands becomes the loop flag of the generic clip.
    EXPECT_TRUE(clip->GetMuscleClip()->m_LoopTime);

    auto* controller = static_cast<AnimatorController*>(m_Builder.FindObject("sharedassets0.assets", 53));
    ASSERT_NE(controller, nullptr);
    // The controller comes straight from the builder, so it is woken here; ReadBack already does
    // this for the avatar.
    controller->AwakeAfterLoad(kAwakeDefault);
    Avatar* avatar = ReadBack<Avatar>(m_File, 50);

    // Names and nesting must match the bone paths, since the clip addresses "Hips" and "Hips/Leg"
    // below the object that carries the Animator.
    GameObject& figure = engine_test::NewGameObject("Figure");
    GameObject& hips = engine_test::NewGameObject("Hips", figure.QueryTransform());
    GameObject& leg = engine_test::NewGameObject("Leg", hips.QueryTransform());
    Animator& animator = engine_test::AddNew<Animator>(figure);
    // Avatar and controller are set before the Animator wakes, so that both are in place when it
    // gets ready to play.
    animator.SetAvatar(avatar);
    animator.SetController(controller);
    animator.AwakeAfterLoad(kAwakeDefault);
    ASSERT_TRUE(animator.IsValid());
    Animator* list[] = {&animator};
    // Five steps of 0.05 seconds bring the clip to 0.25 seconds.
    for (int i = 0; i < 5; ++i)
        Animator::UpdateAnimators(list, 1, 0.05f, true, true, 0.05f);

    // A quarter of the swing's period: 30 degrees about x; the hips on their way up.
    const Quaternionf q = leg.QueryTransform()->GetLocalRotation();
    // A quaternion holds half the angle: 30 degrees become 15, so x is about 0.259 and w about
    // 0.966.
    const float half = 15.0f * 3.14159265f / 180.0f;
    EXPECT_NEAR(q.x, std::sin(half), 2e-3f);
    EXPECT_NEAR(q.w, std::cos(half), 2e-3f);
    EXPECT_NEAR(q.y, 0.0f, 1e-4f);
    // The hips rise from 1 to 1.2 within half a second, so midway they are near 1.1; the bound
    // leaves room for the shape of the curve.
    EXPECT_GT(hips.QueryTransform()->GetLocalPosition().y, 1.05f);

    // The hierarchy goes first because its Animator still refers to the avatar.
    engine_test::DestroyHierarchy(figure);
    DestroySingleObject(avatar);
}

} // namespace Orvex
