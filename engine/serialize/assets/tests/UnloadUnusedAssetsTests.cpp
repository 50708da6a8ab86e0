#include "engine/base/MemoryManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/Transform.h"
#include "engine/serialize/assets/UnloadUnusedAssets.h"
#include "engine/serialize/assets/tests/AssetsTestSupport.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace Orvex
{
using engine_test::ConsoleCapture;

using namespace assetstest;
using Orvex::GameObject;

namespace
{
// A material with its texture, a loose texture nothing uses, and a bundle listing a mesh.
const char kAssets[] = R"(
file "track.assets"
object 1 Material
  m_Name = "Asphalt"
  m_Texture = ref 2
object 2 Texture2D
  m_Name = "AsphaltTexture"
object 3 Texture2D
  m_Name = "Unused"
object 4 AssetBundle
  m_Container = [ref 5]
object 5 Mesh
  m_Name = "Kerb"
)";

bool Loaded(int instanceID)
{
    return InstanceIDToObjectNoLoad(instanceID) != nullptr;
}

class UnloadUnusedAssetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteTestFiles(kAssets);
        for (int localID = 1; localID <= 5; ++localID)
            ids[localID] = InstanceIDInFile("track.assets", localID);
    }
    void TearDown() override
    {
        for (GameObject* gameObject : scene)
            DestroyObjectHighLevel(gameObject);
        UnloadUnusedAssets(true);
        for (int localID = 1; localID <= 5; ++localID)
        {
            if (Object* object = InstanceIDToObjectNoLoad(ids[localID]))
                DestroySingleObject(object);
        }
        GetPersistentManager().UnloadStream("track.assets");
        GetPersistentManager().ForgetInstanceIDsOfPath("track.assets");
    }

    Object* Load(int localID) { return InstanceIDToObject(ids[localID]); }

    Holder& SceneHolder(Object* reference)
    {
        GameObject* gameObject = ProduceObject<GameObject>();
        gameObject->Reset();
        gameObject->SetName("Renderer");
        Holder* holder = ProduceObject<Holder>();
        holder->m_Reference = reference;
        gameObject->AddComponentInternal(*holder);
        gameObject->Activate();
        scene.push_back(gameObject);
        return *holder;
    }

    int ids[6] = {};
    std::vector<GameObject*> scene;
};
} // namespace

TEST_F(UnloadUnusedAssetsTest, FreesWhatNothingReferencesAndPrintsTheReport)
{
    ASSERT_NE(Load(1), nullptr);
    ASSERT_NE(Load(2), nullptr);
    ASSERT_NE(Load(3), nullptr);
    ASSERT_TRUE(Load(1)->IsPersistent());
    SceneHolder(Load(1));
    const int before = Object::FindAllDerivedObjects(kObjectClassID, nullptr, false);

    ConsoleCapture console;
    UnloadUnusedAssets(true);
    EXPECT_TRUE(Loaded(ids[1])) << "the scene uses the material";
    EXPECT_TRUE(Loaded(ids[2])) << "the material uses the texture";
    EXPECT_FALSE(Loaded(ids[3])) << "written to the file but referenced by nothing";
    const int after = Object::FindAllDerivedObjects(kObjectClassID, nullptr, false);
    EXPECT_EQ(after, before - 1);

    const std::string expectedFirst =
        "\nUnloading 1 unused Assets to reduce memory usage. Loaded Objects now: " + std::to_string(after) + ".\n";
    EXPECT_NE(console.Text().find(expectedFirst), std::string::npos) << console.Text();
    EXPECT_TRUE(std::regex_search(console.Text(),
                                  std::regex("Total: [0-9.]+ ms \\(FindLiveObjects: [0-9.]+ ms CreateObjectMapping: "
                                             "[0-9.]+ ms MarkObjects: [0-9.]+ ms  DeleteObjects: [0-9.]+ ms\\)\n\n")))
        << console.Text();

    // Once the scene lets go, the material and its texture go too; they can be loaded again.
    DestroyObjectHighLevel(scene.back());
    scene.pop_back();
    UnloadUnusedAssets(true);
    EXPECT_FALSE(Loaded(ids[1]));
    EXPECT_FALSE(Loaded(ids[2]));
    ASSERT_NE(Load(1), nullptr);
    EXPECT_STREQ(Load(1)->GetName(), "Asphalt");
}

TEST_F(UnloadUnusedAssetsTest, RootsBeyondTheScene)
{
    // Kept with hide flag 4, with everything it references.
    Material* kept = ProduceObject<Material>();
    kept->SetHideFlags(kHideFlagDontUnload);
    kept->m_Texture = Load(2);
    // A run-time mesh nothing references, and one a game manager references.
    Mesh* runtimeMesh = ProduceObject<Mesh>();
    const int runtimeMeshID = runtimeMesh->GetInstanceID();
    Material* managerHeld = ProduceObject<Material>();
    Mesh* managerMesh = ProduceObject<Mesh>();
    managerHeld->m_Other = managerMesh;
    SetManagerPtrInContext(kNavMeshSettingsManager, managerHeld);
    // The bundle survives but is not traversed: the mesh it lists goes.
    ASSERT_NE(Load(4), nullptr);
    ASSERT_NE(Load(5), nullptr);

    UnloadUnusedAssets(true);
    EXPECT_TRUE(Loaded(kept->GetInstanceID()));
    EXPECT_TRUE(Loaded(ids[2]));
    EXPECT_FALSE(Loaded(runtimeMeshID));
    EXPECT_TRUE(Loaded(managerMesh->GetInstanceID()));
    EXPECT_TRUE(Loaded(ids[4]));
    EXPECT_FALSE(Loaded(ids[5]));
    ASSERT_NE(Load(5), nullptr) << "loadable again while the bundle's file is known";

    SetManagerPtrInContext(kNavMeshSettingsManager, nullptr);
    DestroySingleObject(managerHeld);
    DestroySingleObject(managerMesh);
    DestroySingleObject(kept);
}

TEST_F(UnloadUnusedAssetsTest, ScriptStaticsKeepWhatTheyReach)
{
    static int heldID = 0;
    ASSERT_NE(Load(3), nullptr);
    heldID = ids[3];
    GetUnusedAssetScriptHooks().markScriptStatics = [](GenerateIDFunctor& mark) { mark.GenerateInstanceID(heldID, 0); };
    UnloadUnusedAssets(false);
    EXPECT_FALSE(Loaded(ids[3])) << "scripts are not searched";
    ASSERT_NE(Load(3), nullptr);
    UnloadUnusedAssets(true);
    EXPECT_TRUE(Loaded(ids[3]));
    GetUnusedAssetScriptHooks() = UnusedAssetScriptHooks{};
}

TEST_F(UnloadUnusedAssetsTest, LargeFileInstanceIDsGiveTheSameResult)
{
    // Hand out file instance IDs until they pass the direct-array limit; the last one gets an object.
    int highest = 0;
    int localID = 0;
    while (highest < 64000)
        highest = InstanceIDInFile("far.assets", ++localID);
    WriteTestFiles("file \"far.assets\"\nobject " + std::to_string(localID) +
                   " Material\n  m_Texture = ref \"track.assets\" 3\n");
    Object* far = InstanceIDToObject(highest);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(Load(3), nullptr);
    ASSERT_NE(Load(2), nullptr);
    SceneHolder(far);
    UnloadUnusedAssets(true);
    EXPECT_TRUE(Loaded(highest));
    EXPECT_TRUE(Loaded(ids[3]));
    EXPECT_FALSE(Loaded(ids[2]));
    DestroyObjectHighLevel(scene.back());
    scene.pop_back();
    UnloadUnusedAssets(true);
    EXPECT_FALSE(Loaded(highest));
    GetPersistentManager().UnloadStream("far.assets");
    GetPersistentManager().ForgetInstanceIDsOfPath("far.assets");
}

// An object met again after it is marked is not looked up a second time: what
// it references must still be followed once, for file and run-time IDs alike.
TEST_F(UnloadUnusedAssetsTest, ObjectsReferencedManyTimesAreKeptWithWhatTheyReference)
{
    ASSERT_NE(Load(1), nullptr);
    ASSERT_NE(Load(2), nullptr);
    ASSERT_NE(Load(3), nullptr);
    Material* shared = ProduceObject<Material>();
    Material* behind = ProduceObject<Material>();
    Mesh* deepest = ProduceObject<Mesh>();
    Mesh* loose = ProduceObject<Mesh>();
    Material* second = ProduceObject<Material>();
    shared->m_Other = behind;
    behind->m_Other = deepest;
    second->m_Other = shared;
    second->m_Texture = Load(2);
    const int sharedID = shared->GetInstanceID(), behindID = behind->GetInstanceID();
    const int deepestID = deepest->GetInstanceID(), looseID = loose->GetInstanceID();
    const int secondID = second->GetInstanceID();
    ASSERT_LT(sharedID, 0);
    SceneHolder(shared);
    SceneHolder(Load(1));
    SceneHolder(shared);
    SceneHolder(second);
    SceneHolder(Load(1));

    UnloadUnusedAssets(true);
    for (int kept : {sharedID, behindID, deepestID, secondID, ids[1], ids[2]})
        EXPECT_TRUE(Loaded(kept)) << kept;
    EXPECT_FALSE(Loaded(looseID));
    EXPECT_FALSE(Loaded(ids[3]));

    // A second collection finds the same: nothing of the first run's lookups is kept.
    UnloadUnusedAssets(true);
    for (int kept : {sharedID, behindID, deepestID, secondID, ids[1], ids[2]})
        EXPECT_TRUE(Loaded(kept)) << kept;

    while (!scene.empty())
    {
        DestroyObjectHighLevel(scene.back());
        scene.pop_back();
    }
    UnloadUnusedAssets(true);
    for (int gone : {sharedID, behindID, deepestID, secondID, ids[1], ids[2]})
        EXPECT_FALSE(Loaded(gone)) << gone;
}

TEST_F(UnloadUnusedAssetsTest, ScriptObjectsWithoutAGameObjectAreAssets)
{
    static std::vector<int> told;
    told.clear();
    GetUnusedAssetScriptHooks().willFreeBehaviour = [](Object& behaviour)
    { told.push_back(behaviour.GetInstanceID()); };
    ASSERT_NE(Load(2), nullptr);
    MonoBehaviour* loose = ProduceObject<MonoBehaviour>();
    loose->m_Script = Load(2);
    const int looseID = loose->GetInstanceID();
    SceneHolder(nullptr);
    MonoBehaviour* attached = ProduceObject<MonoBehaviour>();
    attached->m_Script = Load(2);
    scene.back()->AddComponentInternal(*attached);

    UnloadUnusedAssets(true);
    EXPECT_FALSE(Loaded(looseID));
    EXPECT_EQ(told, std::vector<int>{looseID}) << "told before it is freed";
    EXPECT_TRUE(Loaded(attached->GetInstanceID()));
    EXPECT_TRUE(Loaded(ids[2])) << "reached through the attached script component";
    GetUnusedAssetScriptHooks() = UnusedAssetScriptHooks{};
}

#if defined(__GLIBC__)
namespace
{
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
} // namespace

// A level's load leaves free blocks between live ones in the C library's
// heap; they stay resident until the unload after the load gives them back.
// Under AddressSanitizer the blocks never reach that heap: its allocator
// keeps freed ones in its quarantine on purpose, so there is nothing to give.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(UnloadUnusedAssetsTest, GivesTheHeapPagesALoadFreedBackToTheSystem)
{
    constexpr std::size_t kBlock = 64 * 1024, kBlocks = 1024; // 64 MiB, each block below the heap's mapping size
    const long before = ResidentBytes();
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i)
        std::memset(blocks.emplace_back(std::malloc(kBlock)), 1, kBlock);
    void* live = std::malloc(kBlock); // after them: the heap's top cannot shrink past it
    // Seen from outside: the compiler may not leave the blocks out.
    asm volatile("" : : "r"(blocks.data()), "r"(live) : "memory");
    for (void* block : blocks)
        std::free(block);
    const long freed = ResidentBytes();
    ASSERT_GT(freed - before, 48l << 20) << "the freed blocks stay resident on their own";

    UnloadUnusedAssets(true);
    WaitForFreedHeapPagesReturned(); // the give-back runs beside the caller
    EXPECT_LT(ResidentBytes() - before, 16l << 20);
    std::free(live);
}
#endif
#endif

} // namespace Orvex
