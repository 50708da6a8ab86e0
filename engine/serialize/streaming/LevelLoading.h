#pragma once

// Level loading as a preload-manager operation: the loading thread reads the
// shared assets and the level's objects; the main thread then replaces the
// scene, adds to it, starts the first level, or (mode 3) there is no level and
// only the preload list is read.

#include <string>
#include <vector>

#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/serialize/streaming/AsyncOperation.h"

namespace Orvex
{
enum LevelLoadMode
{
    kLoadLevelReplace = 0,
    kLoadLevelAdditive = 1,
    kLoadFirstLevel = 2,
    kLoadPreloadListOnly = 3,
    kLoadLevelAdditiveAlternate = 5,
};

class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    PreloadLevelOperation();
    ~PreloadLevelOperation() override;

    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return !m_LevelPath.empty(); }
    bool MustCompleteNextFrame() override { return m_MustCompleteNextFrame; }
    bool GetAllowSceneActivation() override { return m_AllowSceneActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation = allow; }

    std::vector<int> m_PreloadList;
    int m_LevelIndex = -1;
    std::string m_LevelPath;
    std::string m_AssetPath;
    int m_LoadMode = kLoadLevelReplace;
    bool m_MustCompleteNextFrame = false;

private:
    void SelectLevelObjects(std::vector<int>& localIDs);

    std::atomic<bool> m_AllowSceneActivation{true};
    AwakeFromLoadQueue m_AwakeQueue;
};

// Queues a level load; the caller owns the returned reference.
PreloadLevelOperation* QueueLevelPreload(const std::string& levelPath, const std::string& assetPath, int levelIndex,
                                         int loadMode, bool mustCompleteNextFrame);
// Done at once and not queued.
PreloadLevelOperation* CreateCompletedLevelOperation();
// Start-up: loads "mainData" with "sharedassets0.assets" and waits.
void PreloadFirstLevelAndWait();

void UnloadCurrentScene();
void IntegrateReplacedLevel(const std::string& levelPath, AwakeFromLoadQueue& queue);
void IntegrateAdditiveLevel(const std::string& levelPath, AwakeFromLoadQueue& queue);
// The first loaded lightmap settings object of the queue merged into the current one, then destroyed.
void MergeAdditiveLightmaps(const AwakeFromLoadQueue& queue);
void IntegrateFirstLevel(AwakeFromLoadQueue& queue);
void IntegrateLevelObjects(const std::string& levelPath, AwakeFromLoadQueue& queue);
void CleanupAfterLevelLoad();

// The level switch's awake step for a replacing load: its argument is what
// StreamingHostHooks::completeLevelLoad was handed.
void AwakeReplacedLevel(void* loadedLevel);
// Whether a level operation is queued or in progress.
bool IsLoadingLevelOperation();

} // namespace Orvex
