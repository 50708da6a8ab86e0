// Scenes and asset files whose game objects are damaged on disk: a game object
// that cannot be read is never integrated, its components go with it and the
// objects left behind hold no link to either (the suite runs under ASan too).

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

#include "engine/core/object/Object.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/player/PlayerModule.h"
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"
#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "tests/support/engine/ConsoleCapture.h"

namespace Orvex
{
namespace
{
// "Parent" (object 1) holds transform 2, whose child is transform 4 of "Child" (object 3).
std::string ParentAndChild(const std::string& pathName)
{
    return "file \"" + pathName + R"("
object 1 GameObject
  m_Name = "Parent"
  m_IsActive = 1
  m_Component[0].first = 4
  m_Component[0].second = ref 2
object 2 Transform
  m_GameObject = ref 1
  m_Children = [ref 4]
object 3 GameObject
  m_Name = "Child"
  m_IsActive = 1
  m_Component[0].first = 4
  m_Component[0].second = ref 4
object 4 Transform
  m_GameObject = ref 3
  m_Father = ref 2
)";
}

// The object table of a builder-written file: entries of 20 bytes after the
// header, the version string and four words.
std::size_t EntryOffset(int index)
{
    return 20 + std::strlen(GetEngineVersionString()) + 1 + 16 + static_cast<std::size_t>(index) * 20;
}

std::uint32_t GetWord(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// Where the first object's bytes begin (the data offset is a big-endian header word).
std::size_t FirstObjectStart(const std::vector<std::uint8_t>& bytes)
{
    const std::size_t dataOffset = (std::size_t(bytes[12]) << 24) | (std::size_t(bytes[13]) << 16) |
                                   (std::size_t(bytes[14]) << 8) | std::size_t(bytes[15]);
    return dataOffset + GetWord(bytes, EntryOffset(0) + 4);
}

struct Damage
{
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

const Damage kDamages[] = {
    {"EmptyStoredObject", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, EntryOffset(0) + 8, 0); }},
    {"ComponentCountOneTooMany", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, FirstObjectStart(bytes), 2); }},
    {"ComponentCountHuge",
     [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, FirstObjectStart(bytes), 0x40000000u); }},
};

class DamagedParentTest : public ::testing::TestWithParam<Damage>
{
protected:
    void SetUp() override { StartPlayerModule(); }
    void TearDown() override
    {
        ShutdownPlayerModule();
        GetPersistentManager().IntegrateAllLoadedObjects();
        ForgetFiles({"damaged-level", "damaged.assets"});
    }

    void WriteDamaged(const std::string& pathName)
    {
        std::vector<std::uint8_t> bytes = BuildFileBytes(ParentAndChild(pathName), pathName);
        GetParam().apply(bytes);
        WriteBytes(pathName, bytes);
    }

    static std::vector<GameObject*> LiveGameObjects()
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjectPointers(kGameObjectClassID, &objects, false);
        std::vector<GameObject*> gameObjects;
        for (Object* object : objects)
            gameObjects.push_back(static_cast<GameObject*>(object));
        return gameObjects;
    }

    static std::size_t LiveTransforms()
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjectPointers(kTransformClassID, &objects, false);
        return objects.size();
    }

    // Only the child is left, a root with its own transform.
    static void ExpectOnlyTheChildAsARoot()
    {
        const std::vector<GameObject*> left = LiveGameObjects();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_STREQ(left[0]->GetName(), "Child");
        Transform* transform = left[0]->QueryTransform();
        ASSERT_NE(transform, nullptr);
        EXPECT_EQ(transform->GetParent(), nullptr);
        EXPECT_EQ(transform->GetGameObjectPtr(), left[0]);
        EXPECT_EQ(LiveTransforms(), 1u);
    }
};
} // namespace

TEST_P(DamagedParentTest, SceneLoadDropsTheParentAndUnloadsCleanly)
{
    WriteDamaged("damaged-level");
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    PreloadLevelOperation* operation = QueueLevelPreload("damaged-level", "", 3, kLoadLevelAdditive, true);
    UpdatePreloadingPerFrame();
    ASSERT_TRUE(operation->IsDone());
    operation->Release();

    // The read reports the file as corrupted, the parent's transform goes with it.
    EXPECT_GE(log.EntriesContaining("The file '" + TestDataFolder() + "/damaged-level' is corrupted!"), 1u);
    EXPECT_EQ(log.EntriesContaining("Component Transform could not be loaded with its game object. Cleaning up!"), 1u);
    ExpectOnlyTheChildAsARoot();
    UnloadCurrentScene();
    EXPECT_TRUE(LiveGameObjects().empty());
    EXPECT_EQ(LiveTransforms(), 0u);
}

TEST_P(DamagedParentTest, AssetLoadThroughTheChildDropsTheParent)
{
    WriteDamaged("damaged.assets");
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    const int childID = GetPersistentManager().GetInstanceIDForPath("damaged.assets", 3);
    auto* child = dynamic_cast<GameObject*>(InstanceIDToObject(childID));
    ASSERT_NE(child, nullptr);
    // Asking again for the parent's objects reads nothing more.
    EXPECT_EQ(InstanceIDToObject(GetPersistentManager().GetInstanceIDForPath("damaged.assets", 1)), nullptr);
    EXPECT_EQ(InstanceIDToObject(GetPersistentManager().GetInstanceIDForPath("damaged.assets", 2)), nullptr);

    EXPECT_GE(log.EntriesContaining("The file '" + TestDataFolder() + "/damaged.assets' is corrupted!"), 1u);
    EXPECT_EQ(log.EntriesContaining("Component Transform could not be loaded with its game object. Cleaning up!"), 1u);
    ExpectOnlyTheChildAsARoot();
    DestroyObjectHighLevel(child);
    EXPECT_TRUE(LiveGameObjects().empty());
    EXPECT_EQ(LiveTransforms(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedParentTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

} // namespace Orvex
