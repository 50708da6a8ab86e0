// Animation clips and Animation components written by the data builder and
// read back as the player reads them.
#include "tools/databuilder/DataBuilder.h"

#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/serialize/persistent/SerializedFile.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/SerializeFlags.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Orvex
{
namespace
{
// The generated value is a list of commands split by semicolons. In "spin Body y 2" the 2 is the
// length of one full turn in seconds, and a curve command gives time and value pairs after the
// path and property.
const char* const kClips = R"(file "sharedassets0.assets"
object 20 AnimationClip
  m_Name = "CoinSpin"
  generated = "spin Body y 2; curve Body localPosition.y 0 0.6 1 0.9 2 0.6; wrap 2; compressed"
object 21 Animation
  m_Animation = ref 20
  m_Animations = [ref 20]
  m_WrapMode = 2
  m_CullingType = 3
)";

// Creates an empty object of type T, resets it and fills it from the stored bytes of localID.
// AwakeAfterLoad is not called, so the getters show what was read and nothing worked out on
// waking. The pointer carries its own deleter because these objects are destroyed through
// DestroySingleObject, not delete.
template <class T>
std::unique_ptr<T, void (*)(T*)> ReadObject(const std::string& path, int localID)
{
    SerializedFile file;
    EXPECT_TRUE(
        file.InitializeReadFromReader(std::make_unique<FileCacherRead>(path, 7168, 2), 0, kTransferReadFromFile));
    T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    std::vector<std::uint8_t> bytes;
    file.ReadObjectBytes(localID, bytes);
    ReadObjectFromVector(*object, bytes, kTransferReadFromFile | kTransferSerializedFile);
    return {object, [](T* o) { DestroySingleObject(o); }};
}

TEST(AnimationContentTest, GeneratedClipAndComponentSurviveTheBuiltFile)
{
    const engine_test::ScopedTempFolder folder{"orvex-animation-content"};
    DataDescription description;
    std::string error;
    ASSERT_TRUE(ParseDataDescription(kClips, description, error)) << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    ASSERT_TRUE(builder.WriteAll(folder.Path(), error)) << error;
    const std::string path = folder.Path() + "/sharedassets0.assets";

    const auto clip = ReadObject<AnimationClip>(path, 20);
    EXPECT_STREQ("CoinSpin", clip->GetName());
    EXPECT_TRUE(clip->GetCompressed());
    EXPECT_EQ(2, clip->GetWrapMode());
    ASSERT_EQ(1u, clip->GetRotationCurves().size());
    ASSERT_EQ(1u, clip->GetPositionCurves().size());
    const AnimationCurveQuat& spin = clip->GetRotationCurves()[0].curve;
    // One turn in 2 seconds is keyed at each quarter, both ends included: 0, 0.5, 1, 1.5 and 2
    // seconds. Key 3 is therefore at 1.5.
    ASSERT_EQ(5, spin.GetKeyCount());
    EXPECT_FLOAT_EQ(1.5f, spin.GetKey(3).time);
    // A half turn about y has the quaternion y part sin(90 degrees) = 1. The sign is dropped
    // because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(1.0f, std::fabs(spin.GetKey(2).value.y), 0.01f); // half a turn
    EXPECT_EQ("Body", clip->GetPositionCurves()[0].path);

    const auto animation = ReadObject<Animation>(path, 21);
    EXPECT_EQ(2, animation->GetWrapMode());
    EXPECT_EQ(1, animation->GetCullingType()); // 3 is stored as 1
    ASSERT_EQ(1, animation->GetClipCount());
}

TEST(AnimationContentTest, BadClipCommandsAreRefused)
{
    // Each pair holds the commands and a fragment of the error they must cause. "generic" is
    // refused both when there is no curve to convert and when a curve drives another property,
    // such as m_Alpha.
    const char* const cases[][2] = {
        {"wobble Body", "unknown clip command 'wobble'"},
        {"spin Body w 2", "spin needs an axis"},
        {"curve Body localPosition.y 0 1", "at least two keys"},
        {"swing Body w 30 1", "swing needs a path, an axis"},
        {"swing Body x 30 0", "swing needs a path, an axis"},
        {"generic; wrap 2", "generic takes position and rotation curves"},
        {"curve Body m_Alpha 0 0 1 1; generic", "generic takes position and rotation curves"},
    };
    for (const auto& bad : cases)
    {
        const std::string text =
            std::string("file \"a\"\nobject 1 AnimationClip\n  generated = \"") + bad[0] + "\"\n";
        DataDescription description;
        std::string error;
        // Parsing has to succeed here: the commands are still plain text to the parser and are
        // interpreted only by Build.
        ASSERT_TRUE(ParseDataDescription(text, description, error)) << error;
        DataBuilder builder;
        EXPECT_FALSE(builder.Build(description, error)) << bad[0];
        EXPECT_NE(error.find(bad[1]), std::string::npos) << error;
    }
}

} // namespace
} // namespace Orvex
