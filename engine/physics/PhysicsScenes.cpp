/*
 * Owns the kit's SDK object and its scenes: the main scene, a persistent scene that outlives level
 * changes, and cloth scenes created on demand. Start-up creates the SDK and scenes before the
 * controller manager and the services, and shutdown withdraws what depends on the kit before
 * releasing it. After a level load an empty main scene is replaced by a fresh one, with the physic
 * materials and the manager's reports carried over. The getters return null while the kit is not
 * running.
 */
#include "engine/base/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsServices.h"
#include "engine/transfer/FieldRenaming.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"

#include <algorithm>
#include <string>
#include <thread>

namespace Orvex
{
namespace
{
using namespace platform::physics;

constexpr int kKitDebugWarning = 206;

// The kit's diagnostics into the engine log.
class ErrorStream final : public OutputStream
{
public:
    void ReportError(int code, const char* message, const char* file, int line) override
    {
        if (code == kKitDebugWarning)
            return;
        ReportLogEntry(message, 0, file, line, kLogModeError);
    }
    void Print(const char* message) override { ReportLogEntry(message, 0, "", 0, kLogModeInfo); }
};

ErrorStream g_ErrorStream;
Sdk* g_Sdk = nullptr;
Scene* g_MainScene = nullptr;
Scene* g_PersistentScene = nullptr;
std::vector<Scene*> g_ClothScenes;

void CreateScenes()
{
    SceneDesc desc;
    desc.gravity = {0.0f, -9.81f, 0.0f};
    // ResetSceneAfterLevelLoad comes through here again, when the persistent scene still exists
    // and must be kept.
    if (g_PersistentScene == nullptr)
        g_PersistentScene = g_Sdk->CreateScene(desc);
    g_MainScene = g_Sdk->CreateScene(desc);
    g_MainScene->SetTiming(1.0f, 8, true);

    // Slots start as null and ChooseClothScene fills them on first use. After a level change the
    // array is not empty, so scenes still in use keep their slots.
    if (g_ClothScenes.empty())
        g_ClothScenes.assign(ClothSceneSlotsFor(std::max(1u, std::thread::hardware_concurrency())), nullptr);

    // Actor group 0 reports nothing, 1 start and end of touch, 2 also touching.
    constexpr std::uint32_t kReports[3] = {0, kContactStartTouch | kContactEndTouch,
                                           kContactStartTouch | kContactEndTouch | kContactTouch};
    // A pair reports what either of its groups asks for: group 0 against group 1 reports start and
    // end of touch, and group 0 against group 2 reports touching as well.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            g_MainScene->SetActorGroupPairFlags(i, j, kReports[i] | kReports[j]);
    g_MainScene->SetGroupCollisionFlag(3, 3, false);

    MaterialDesc plain;
    plain.dirOfAnisotropy = {1.0f, 0.0f, 0.0f};
    g_MainScene->CreateMaterial(plain);
    plain.flags = kMaterialDisableFriction;
    g_MainScene->CreateMaterial(plain);
}

// keepOccupied: scenes that still simulate cloth stay, their cloths' owners keep pointing into them.
void ReleaseClothScenes(bool keepOccupied)
{
    for (Scene*& scene : g_ClothScenes)
    {
        if (scene == nullptr || (keepOccupied && scene->GetClothCount() != 0))
            continue;
        g_Sdk->ReleaseScene(*scene);
        // The slot itself stays in the array as null, so ChooseClothScene can create a new scene
        // in it.
        scene = nullptr;
    }
}

struct SavedMaterial
{
    PhysicMaterial* material;
    MaterialDesc desc;
};

// Takes the physic materials out of the main scene and returns what is needed to create them
// again. A material live in the scene is described by the kit's own values, others by the
// description the object makes. Index 0 is left in the scene, since it is the fallback for
// materials that cannot be created.
std::vector<SavedMaterial> SaveSceneMaterials()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(kPhysicMaterialClassID, &objects, false);
    std::vector<SavedMaterial> saved;
    for (Object* object : objects)
    {
        auto* material = static_cast<PhysicMaterial*>(object);
        SavedMaterial entry{material, material->MakeKitDesc()};
        if (material->GetMaterialIndex() > 0 && g_MainScene->HasMaterial(material->GetMaterialIndex()))
        {
            entry.desc = g_MainScene->SaveMaterial(material->GetMaterialIndex());
            g_MainScene->ReleaseMaterial(material->GetMaterialIndex());
        }
        material->SetKitMaterial(-1, false);
        saved.push_back(entry);
    }
    return saved;
}
} // namespace

int ClothSceneSlotsFor(unsigned processors)
{
    // 0 or 1 processors give one slot, 4 give 16, and 8 or more give the maximum of 32.
    return processors < 2 ? 1 : static_cast<int>(std::min(4u * processors, 32u));
}

std::vector<Scene*>& GetClothScenes()
{
    return g_ClothScenes;
}

// Returns the first scene without cloth, creating it if its slot is null, so new cloths spread out
// until every slot is occupied. After that the scene with the fewest particles wins: loads of 300,
// 120 and 450 pick the second, and a tie keeps the earlier one.
Scene* ChooseClothScene()
{
    if (g_Sdk == nullptr)
        return nullptr;
    Scene* chosen = nullptr;
    int least = 0;
    for (Scene*& slot : g_ClothScenes)
    {
        if (slot == nullptr)
        {
            SceneDesc desc;
            desc.gravity = {0.0f, -9.81f, 0.0f};
            slot = g_Sdk->CreateScene(desc);
            slot->SetTiming(1.0f, 8, true);
        }
        if (slot->GetClothCount() == 0)
            return slot;
        int load = 0;
        for (int i = 0; i < slot->GetClothCount(); ++i)
            load += slot->GetCloth(i)->GetNumberOfParticles();
        if (chosen == nullptr || load < least)
        {
            chosen = slot;
            least = load;
        }
        if (least == 0)
            break;
    }
    return chosen;
}

Sdk* GetPhysicsSDK()
{
    return g_Sdk;
}

Scene* GetMainScene()
{
    return g_MainScene;
}

Scene* GetPersistentScene()
{
    return g_PersistentScene;
}

void InitializePhysics()
{
    RegisterFieldRenaming("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    g_Sdk = Sdk::Create(&g_ErrorStream);
    if (g_Sdk == nullptr)
    {
        ReportLogEntry("Couldn't load physics", 0, "", __LINE__, kLogModeFatal);
        return;
    }
    CreateScenes();
    CreateControllerManager();
    InstallPhysicsServices();
}

void CleanupPhysics()
{
    RemovePhysicsServices();
    if (g_Sdk == nullptr)
        return;
    // The returned list is dropped: the call is made to release the kit materials and reset each
    // material's index while the main scene still exists.
    SaveSceneMaterials();
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->RemoveReports();
    ReleaseControllerManager();
    ReleaseClothScenes(false);
    g_ClothScenes.clear();
    g_Sdk->Release(); // releases the main and persistent scenes with it
    g_Sdk = nullptr;
    g_MainScene = nullptr;
    g_PersistentScene = nullptr;
}

void ResetSceneAfterLevelLoad()
{
    // Cloth in the main scene is kept like actors: its owners point into the scene.
    if (g_Sdk == nullptr || g_MainScene->GetActorCount() != 0 || g_MainScene->GetClothCount() != 0)
        return;
    // Materials and reports must leave the old scene before it is released, because both reach it
    // through g_MainScene.
    std::vector<SavedMaterial> saved = SaveSceneMaterials();
    PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr)
        manager->RemoveReports();
    ReleaseClothScenes(true);
    g_Sdk->ReleaseScene(*g_MainScene);
    g_MainScene = nullptr;
    CreateScenes();
    if (manager != nullptr)
        manager->InstallReports();
    for (SavedMaterial& entry : saved)
    {
        const int index = g_MainScene->CreateMaterial(entry.desc);
        if (index < 0)
        {
            ReportLogEntry((std::string("Invalid physics material ") + entry.material->GetName()).c_str(), 0, "",
                           __LINE__, kLogModeError);
            // A rejected material falls back to the scene's material 0 instead of keeping the
            // index of the released scene.
            entry.material->SetKitMaterial(0, false);
        }
        else
        {
            entry.material->SetKitMaterial(index, true);
        }
        entry.material->AwakeAfterLoad(kAwakeDefault);
    }
    if (manager != nullptr)
        manager->AwakeAfterLoad(kAwakeDefault);
}

} // namespace Orvex
