#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/serialize/streaming/StreamingHost.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/core/hooks/CallbackArrays.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/serialize/persistent/SerializedFile.h"
#include "engine/serialize/streaming/PreloadData.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/shaders/procedural/ProceduralMaterialManager.h"

namespace Orvex
{
namespace
{

const float kLoadingProgressScale = 0.9f;
std::atomic<int> g_LevelOperationsInFlight{0};

// What the level switch hands to the awake step of a replacing load.
struct ReplacedLevel
{
    const std::string* levelPath;
    AwakeFromLoadQueue* queue;
};

void AwakePhysicsManagerAndDelayedCalls()
{
    if (Object* physics = GetGameManagerByIndex(kPhysicsManager))
        physics->AwakeAfterLoad(kAwakeDefault);
    if (DelayedCallManager* delayed = GetDelayedCallManager())
        delayed->Update(16);
}

} // namespace

PreloadLevelOperation::PreloadLevelOperation() : m_AwakeQueue(kMemSerialization)
{
    ++g_LevelOperationsInFlight;
}

PreloadLevelOperation::~PreloadLevelOperation()
{
    if (!IsDone())
        --g_LevelOperationsInFlight;
}

void PreloadLevelOperation::SelectLevelObjects(std::vector<int>& localIDs)
{
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    SerializedFile* file = manager.GetSerializedFile(m_LevelPath);
    if (file != nullptr)
    {
        bool additive = (m_LoadMode & ~4) == kLoadLevelAdditive;
        for (const SerializedObjectEntry& entry : file->GetObjects())
        {
            int classID = entry.classID;
            if (Object::IsDerivedFromClassID(classID, kGlobalGameManagerClassID))
                continue;
            bool levelManager = Object::IsDerivedFromClassID(classID, kLevelGameManagerClassID);
            if (!levelManager || !additive || classID == kLightmapSettingsClassID)
                localIDs.push_back(entry.localID);
        }
    }
    manager.Unlock();
}

void PreloadLevelOperation::Perform()
{
    PersistentManager& manager = GetPersistentManager();
    ProceduralMaterialManager* procedural = GetProceduralMaterialManager();
    if (procedural != nullptr)
        procedural->RaiseBatch();
    if (!m_AssetPath.empty())
    {
        int instanceID;
        {
            manager.Lock();
            instanceID = manager.GetInstanceIDForPath(m_AssetPath, 1);
            manager.Unlock();
        }
        Object* first = InstanceIDToObjectNoLoadThreadSafe(instanceID);
        if (first == nullptr)
            first = manager.LoadObjectOnLoadingThread(instanceID);
        if (first != nullptr && first->IsDerivedFrom(kPreloadDataClassID))
        {
            m_PreloadList.clear();
            for (const PPtr<Object>& asset : static_cast<PreloadData*>(first)->m_Assets)
                m_PreloadList.push_back(asset.GetInstanceID());
        }
    }
    std::vector<int> levelIDs;
    if (!m_LevelPath.empty())
        SelectLevelObjects(levelIDs);

    // The persistent manager writes progress as a plain float on this thread;
    // the main thread sees it at the end of each phase.
    float loadingProgress = 0.0f;
    LoadProgress progress;
    progress.progress = &loadingProgress;
    progress.scale = kLoadingProgressScale;
    progress.totalItems = float(m_PreloadList.size() + levelIDs.size());
    manager.LoadObjectsOnLoadingThread(m_PreloadList.data(), int(m_PreloadList.size()), &progress);
    SetProgress(loadingProgress);

    if (m_LevelPath.empty())
    {
        manager.AllowIntegrationAndWait();
        if (procedural != nullptr)
            procedural->WaitForAllPending(&progress);
        --g_LevelOperationsInFlight;
        MarkDone();
        return;
    }
    if (!m_AssetPath.empty())
        manager.LoadFileOnLoadingThread(m_AssetPath, nullptr, nullptr, -1, false, &progress);
    SetProgress(loadingProgress);
    manager.AllowIntegrationAndWait();
    {
        manager.Lock();
        std::vector<int> instanceIDs(levelIDs.size(), 0);
        manager.LoadFileOnLoadingThread(m_LevelPath, levelIDs.data(), instanceIDs.data(), int(levelIDs.size()), true,
                                        &progress);
        manager.MoveActivationQueueToAwakeQueue(m_AwakeQueue);
        manager.Unlock();
    }
    if (procedural != nullptr)
        procedural->WaitForAllPending(&progress);
    SetProgress(kLoadingProgressScale);
}

void PreloadLevelOperation::IntegrateMainThread()
{
    if (m_LevelPath.empty())
    {
        GetPersistentManager().IntegrateAllLoadedObjects();
    }
    else
    {
        switch (m_LoadMode)
        {
        case kLoadLevelReplace:
        {
            ReplacedLevel level{&m_LevelPath, &m_AwakeQueue};
            if (StreamingHostHooks& host = GetStreamingHostHooks(); host.completeLevelLoad != nullptr)
                host.completeLevelLoad(m_LevelIndex, &level);
            break;
        }
        case kLoadLevelAdditive:
        case kLoadLevelAdditiveAlternate:
            IntegrateAdditiveLevel(m_LevelPath, m_AwakeQueue);
            break;
        case kLoadFirstLevel:
            IntegrateFirstLevel(m_AwakeQueue);
            break;
        default:
            break;
        }
    }
    m_PreloadList.clear();
    m_AwakeQueue.Clear();
    --g_LevelOperationsInFlight;
    MarkDone();
}

PreloadLevelOperation* QueueLevelPreload(const std::string& levelPath, const std::string& assetPath, int levelIndex,
                                         int loadMode, bool mustCompleteNextFrame)
{
    PreloadLevelOperation* operation = new PreloadLevelOperation;
    operation->m_LevelPath = levelPath;
    operation->m_AssetPath = assetPath;
    operation->m_LevelIndex = levelIndex;
    operation->m_LoadMode = loadMode;
    operation->m_MustCompleteNextFrame = mustCompleteNextFrame;
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

PreloadLevelOperation* CreateCompletedLevelOperation()
{
    PreloadLevelOperation* operation = new PreloadLevelOperation;
    --g_LevelOperationsInFlight;
    operation->MarkDone();
    return operation;
}

void PreloadFirstLevelAndWait()
{
    PreloadLevelOperation* operation = QueueLevelPreload("mainData", "sharedassets0.assets", 0, kLoadFirstLevel, true);
    WaitForPreloadOperations();
    operation->Release();
}

bool IsLoadingLevelOperation()
{
    return g_LevelOperationsInFlight.load() > 0;
}

// Main-thread integration.

void UnloadCurrentScene()
{
    auto start = std::chrono::steady_clock::now();
    std::vector<int> gameObjects;
    Object::FindAllDerivedObjects(kGameObjectClassID, &gameObjects, false);
    std::vector<int> sceneObjects;
    for (int instanceID : gameObjects)
    {
        Object* object = InstanceIDToObjectNoLoad(instanceID);
        if (object != nullptr && !object->IsPersistent() && (object->GetHideFlags() & kHideFlagDontUnload) == 0)
            sceneObjects.push_back(instanceID);
    }
    // Roots first: each takes its children with it.
    for (int instanceID : sceneObjects)
    {
        Object* object = InstanceIDToObjectNoLoad(instanceID);
        if (object == nullptr || !object->IsDerivedFrom(kGameObjectClassID))
            continue;
        Transform* transform = static_cast<Orvex::GameObject*>(object)->QueryTransform();
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectHighLevel(object);
    }
    for (int instanceID : sceneObjects)
    {
        if (Object* object = InstanceIDToObjectNoLoad(instanceID))
            DestroyObjectHighLevel(object);
    }
    std::vector<int> managers;
    CollectLevelGameManagerIDs(managers);
    for (int instanceID : managers)
    {
        if (Object* manager = InstanceIDToObjectNoLoad(instanceID))
            DestroyObjectHighLevel(manager);
    }
    GetGlobalCallbackArrays()[kCallbackDuringLevelLoad].Invoke();
    double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    PrintConsole("UnloadTime: %f ms\n", milliseconds);
}

void IntegrateLevelObjects(const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    PersistentManager& manager = GetPersistentManager();
    if (!manager.IsExternallyLoaded(levelPath))
        manager.UnloadStream(levelPath);
    PersistentManager::AwakeThreadLoadedQueue(queue);
}

void CleanupAfterLevelLoad()
{
    const StreamingHostHooks& host = GetStreamingHostHooks();
    const auto run = [](void (*step)())
    {
        if (step != nullptr)
            step();
    };
    if (UnusedAssetCollector collect = GetUnusedAssetCollector())
        collect(true);
    run(host.clearTextMeshCache);
    run(host.collectUnusedTemporaryRenderTextures);
    run(host.invalidateDeviceState);
    // The scripts' garbage of the scene before (its large arrays among it)
    // goes now, not whenever the young collections get round to a whole one.
    if (ScriptHeapCollector collect = GetScriptHeapCollector())
        collect();
    run(host.updateParticles);
    AwakePhysicsManagerAndDelayedCalls();
    run(host.reapplyQualityLevel);
}

void IntegrateReplacedLevel(const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    queue.RegisterObjectInstanceIDs();
    SetupLevelGameManagers(queue);
    IntegrateLevelObjects(levelPath, queue);
    CleanupAfterLevelLoad();
}

void IntegrateAdditiveLevel(const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    queue.RegisterObjectInstanceIDs();
    IntegrateLevelObjects(levelPath, queue);
    MergeAdditiveLightmaps(queue);
}

void MergeAdditiveLightmaps(const AwakeFromLoadQueue& queue)
{
    for (const AwakeFromLoadQueue::Item& item : queue.GetQueue(AwakeFromLoadQueue::kManagersQueue))
    {
        Object* object = InstanceIDToObjectNoLoad(item.instanceID);
        if (object != nullptr && object->IsDerivedFrom(kLightmapSettingsClassID))
        {
            // The scene keeps one settings object: the added level's lightmaps join it.
            if (auto merge = GetStreamingHostHooks().mergeLoadedLightmaps)
                merge(*object, queue);
            DestroyObjectHighLevel(object);
            break;
        }
    }
}

void IntegrateFirstLevel(AwakeFromLoadQueue& queue)
{
    DestroyLevelGameManagers();
    queue.RegisterObjectInstanceIDs();
    SetupLevelGameManagers(queue);
    IntegrateLevelObjects("mainData", queue);
    AwakePhysicsManagerAndDelayedCalls();
    if (auto reapply = GetStreamingHostHooks().reapplyQualityLevel)
        reapply();
}

void AwakeReplacedLevel(void* loadedLevel)
{
    ReplacedLevel* level = static_cast<ReplacedLevel*>(loadedLevel);
    IntegrateReplacedLevel(*level->levelPath, *level->queue);
}

} // namespace Orvex
